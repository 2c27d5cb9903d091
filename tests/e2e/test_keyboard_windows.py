"""The installer's wizard and the uninstaller's windows operated with the
keyboard alone: xdotool key presses into the activated window, never a
pointer move or a click. Each run ends as its mouse-driven twin in
test_wizard.py and test_uninstall_windows.py ends; the screenshots
(build/windows/wizard-shots/keyboard-*, uninstall-shots/keyboard-*) show
the focus ring - look at them.
"""
import time

import pytest

import desktop
import test_uninstall as base
import test_uninstall_windows as uw
import winebox
from test_uninstall import END_LINE
from wizard_session import BOX_PANEL, FINISH, INSTALL_FACE, assert_installed_as_silently, is_blue, is_grey, setup_ini

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

ACCENT = (27, 146, 229)
WHITE = (255, 255, 255)
# Wizard (window pixels): around the licence check box, the install
# button's left end and the title bar's close button, where the ring lies.
CHECK_RING = (24, 296, 110, 30)
INSTALL_RING = (196, 355, 16, 60)
CLOSE_RING = (560, 4, 44, 40)
# Uninstaller: left of "确定" / "完成".
CONFIRM_RING = (89, 128, 8, 40)
FINISH_RING = (132, 128, 8, 40)


def ring(shot, before, box, colour=ACCENT) -> int:
    """How many more pixels of the ring's accent colour (or |colour|) |box|
    (x, y, w, h) holds in |shot| than in |before| (the buttons share that
    blue; on the blue title bar the ring's white inner line shows)."""
    return uw.near(shot, colour, *box, tolerance=12) - uw.near(before, colour, *box, tolerance=12)


def test_wizard_installs_with_the_keyboard_alone(box, wizards, stats_server, silent_reference):
    w = wizards("keyboard-install")
    w.wait_main()
    welcome = w.shot("0-welcome")

    # Tab: the close button first (the top row), then the licence check box.
    w.key(w.main, "Tab")
    on_close = w.shot("1-tab-close")
    assert ring(on_close, welcome, CLOSE_RING, WHITE) > 40, "no ring around the close button"
    assert ring(on_close, welcome, CHECK_RING) == 0
    w.key(w.main, "Tab")
    on_check = w.shot("2-tab-licence-check")
    assert ring(on_check, welcome, CHECK_RING) > 80, "no ring around the licence check box"
    assert ring(on_check, welcome, CLOSE_RING, WHITE) == 0, "the old ring stayed"

    # Space unticks and ticks the agreement; the install button follows.
    w.key(w.main, "space")
    off = w.shot("3-space-unchecked")
    assert is_grey(w.pixel(off, *INSTALL_FACE))
    w.key(w.main, "space")
    assert is_blue(w.pixel(w.shot("4-space-checked"), *INSTALL_FACE))

    # Shift+Tab and Tab again land on the same check box; Tab then the link.
    w.key(w.main, "shift+Tab")
    w.key(w.main, "Tab")
    assert ring(w.shot("5-back-and-forth"), welcome, CHECK_RING) > 80
    w.key(w.main, "Tab")
    assert ring(w.shot("6-tab-link"), welcome, CHECK_RING) == 0
    w.key(w.main, "Return")
    licence = w.shot("7-licence-view")
    assert w.pixel(licence, 300, 120) != w.pixel(welcome, 300, 120), "Enter on the link did not open the licence"
    # Nothing of the licence view has the focus: Enter is its "同  意".
    w.key(w.main, "Return")
    back = w.shot("8-agreed")
    assert w.pixel(back, 300, 120) == w.pixel(welcome, 300, 120), "Enter did not agree"
    assert is_blue(w.pixel(back, *INSTALL_FACE))

    # Alt+F4 asks; Esc is the question's cancel and the wizard stays.
    w.key(w.main, "alt+F4")
    asked = w.shot("9-exit-question")
    assert w.pixel(asked, *BOX_PANEL) == (255, 255, 255), "no message box"
    w.key(w.main, "Tab")
    w.shot("10-question-tab")
    w.key(w.main, "Escape")
    kept = w.shot("11-question-escaped")
    assert w.running() and w.pixel(kept, *BOX_PANEL) == w.pixel(welcome, *BOX_PANEL)
    assert "IfInstalled" not in setup_ini(box)

    # Tab onto "立即安装" shows its ring; Enter installs.
    for _ in range(5):
        w.key(w.main, "Tab")
    on_install = w.shot("12-tab-install")
    assert ring(on_install, welcome, INSTALL_RING) > 30, "no ring around the install button"
    w.key(w.main, "Return")
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
    assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("13-finish"), *FINISH)), 15)
    # Nothing has the focus on the finish page: Enter is "马上体验".
    w.key(w.main, "Return")
    assert w.wait() == 0
    assert_installed_as_silently(box, stats_server, silent_reference)


def test_message_box_keeps_tab_inside_and_enter_is_ok(box, wizards):
    w = wizards("keyboard-question")
    w.wait_main()
    w.key(w.main, "alt+F4")
    asked = w.shot("0-asked")
    shots = []
    # OK has the focus once the box shows (its ring only after a Tab):
    # cancel, the box's close button, OK, then round again - never the
    # window's items below the box.
    for i in range(4):
        w.key(w.main, "Tab")
        shots.append(w.shot(f"{i + 1}-tab"))
        assert desktop.differing_pixels(asked, shots[-1], 11, 43, 588, 80) == 0, "a ring beside the box"
        assert desktop.differing_pixels(asked, shots[-1], 11, 330, 588, 119) == 0, "a ring beside the box"
    assert desktop.differing_pixels(shots[0], asked, 0, 0, 610, 460) > 0, "no ring in the box"
    assert desktop.differing_pixels(shots[0], shots[3], 0, 0, 610, 460) == 0, "Tab did not come round in three"
    assert desktop.differing_pixels(shots[1], shots[2], 0, 0, 610, 460) > 0
    # Back on cancel: Shift+Tab to OK.
    w.key(w.main, "shift+Tab")
    assert desktop.differing_pixels(w.shot("4-back-on-ok"), shots[2], 0, 0, 610, 460) == 0
    w.key(w.main, "Return")
    assert w.wait() == 0
    assert setup_ini(box).get("IfInstalled") == "1"


def test_escape_before_the_installation_asks_as_alt_f4_does(box, wizards):
    w = wizards("keyboard-escape")
    w.wait_main()
    welcome = w.shot("0-welcome")
    w.key(w.main, "Escape")
    asked = w.shot("1-escape-asks")
    assert w.running() and w.pixel(asked, *BOX_PANEL) == (255, 255, 255), "Esc did not ask"
    # Esc again is the question's cancel: the wizard stays.
    w.key(w.main, "Escape")
    kept = w.shot("2-question-escaped")
    assert w.running() and w.pixel(kept, *BOX_PANEL) == w.pixel(welcome, *BOX_PANEL)
    # The licence view (Tab past the close button and the check box to the
    # link) asks too; Enter is the question's OK and ends the wizard.
    for _ in range(3):
        w.key(w.main, "Tab")
    w.key(w.main, "Return")
    licence = w.shot("3-licence-view")
    assert w.pixel(licence, 300, 120) != w.pixel(welcome, 300, 120), "the licence view did not open"
    w.key(w.main, "Escape")
    assert w.pixel(w.shot("4-licence-escape-asks"), *BOX_PANEL) == (255, 255, 255), "Esc did not ask"
    assert w.running()
    w.key(w.main, "Return")
    assert w.wait() == 0
    assert setup_ini(box).get("IfInstalled") == "1"
    assert box.tree(box.default_install_dir + "\\3.1.0.5") == []


def test_uninstall_with_the_keyboard_alone(box, desk):
    base.installed(box)
    uw.spread_files(box, 2500)
    session = uw.Uninstall(box, desk, "keyboard")
    try:
        window = session.wait_prompt()
        asked = session.screenshot("0-question", window)
        uw.assert_question(asked)
        # The close button, then "确定".
        session.key(window, "Tab")
        session.key(window, "Tab")
        on_confirm = session.screenshot("1-tab-confirm", window)
        assert ring(on_confirm, asked, CONFIRM_RING) > 20, "no ring around 确定"
        session.key(window, "Return")
        assert session.wait(90) == 0

        main = session.wait_main()
        deleting = session.screenshot("2-deleting", main)
        assert not uw.finished(box), "the deletion ended before its window could be seen"
        assert uw.bar_pixels(deleting) > 500, "no progress bar while it deletes"
        # (Enter and Esc do nothing while it deletes - the button disabled,
        # the close button hidden - but the end may come between two key
        # presses, and then Esc rightly closes: the unit tests cover that.)

        assert winebox.wait_for(lambda: uw.finished(box), 180)
        time.sleep(0.8)
        done = session.screenshot("3-finished", main)
        assert uw.near(done, uw.WARNING_ORANGE, *uw.FINISH_ICON, tolerance=20) > 300
        # The close button that came with the end, then "完成".
        session.key(main, "Tab")
        session.key(main, "Tab")
        assert ring(session.screenshot("4-finished-tab", main), done, FINISH_RING) > 20, "no ring around 完成"
        session.key(main, "Return")  # "完成"
        msgs = base.wait_for_runs(box, 2)
        assert session.wait_no_window(main)
    finally:
        session.kill()
    assert msgs.count(END_LINE) == 2
    uw.removed(box)


def test_uninstall_question_escape_is_the_close_button(box, desk):
    base.installed(box)
    session = uw.Uninstall(box, desk, "keyboard-escape")
    try:
        window = session.wait_prompt()
        session.key(window, "Escape")
        assert session.wait(60) == 0
        assert session.wait_no_window(window)
    finally:
        session.kill()
    msgs = base.uninstall_log(box)
    assert not any(m.startswith("para is") for m in msgs)
    assert msgs.count(END_LINE) == 1
    uw.intact(box)
