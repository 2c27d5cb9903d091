"""Both programs at the display scales people use: 100, 125, 150 and 200 %
(the display's DPI 96, 120, 144 and 192, set before the programs start).
Every window opens at its logical size times the scale, draws its text and
pictures at that resolution rather than enlarging a 100 % picture, and
takes real clicks, the keyboard and the accessible objects' locations at
the scaled places.

Positions below are logical (100 %) window pixels; the sessions map them
to the display (desktop.Session), and every wait for a window asks for its
logical size times the scale, within a pixel. Screenshots:
build/windows/wizard-shots/scale-DPI-*/ and uninstall-shots/scale-DPI-*/
(look at them).
"""
import subprocess
import time

import pytest

import desktop
import drivers
import golden
import test_uninstall as base
import test_uninstall_windows as uw
import winebox
from test_uninstall import END_LINE
from wizard_session import (BAR, BOX_CANCEL, BOX_PANEL, BOX_TEXT, CHECK_CANCEL, CHECK_TEXT, FINISH, INSTALL,
                            INSTALL_FACE, LARGE, LINK, TITLE_CLOSE, WELCOME, assert_installed_as_silently,
                            check_window_while_installer_runs, is_blue)

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

DPIS = (96, 120, 144, 192)
WHITE = (255, 255, 255)
PAGE = (300, 120)  # a point of the page that the licence view covers
# Regions whose 100 % renderings are in golden/: at 200 % each must be drawn
# anew, finer (golden.assert_finer_than_reference).
FINER = {
    "welcome": WELCOME,                           # the page's name and slogan
    "box-exit-question": BOX_TEXT,                # the question's icon and text
    "check-installer-runs": CHECK_TEXT,           # the check window's message
    "uninstall-question": uw.QUESTION_TEXT,       # the uninstaller's question
}


def uninstaller_ended(box, u, main, d: str):
    """After the finished window's button: both runs of the uninstaller (the
    one it restarts from its copy too) end with their end line, its window
    goes and nothing of the installation in |d| is left."""
    try:
        msgs = base.wait_for_runs(box, 2)
        assert u.wait_no_window(main)
    finally:
        u.kill()
    assert msgs.count(END_LINE) == 2
    uw.removed(box, directory=d)


def check_finer(session, shot, name: str):
    """At 200 %: the region |name| of |shot| drawn at twice the resolution
    of its 100 % reference; at 100 %: the reference itself."""
    if session.dpi == 2 * winebox.BASE_DPI:
        golden.assert_finer_than_reference(shot, session.device_rect(*FINER[name]), name, 2)
    elif session.dpi == winebox.BASE_DPI:
        golden.assert_matches(shot, FINER[name], name)


def near(session, shot, colour, region, tolerance) -> int:
    """uw.near over a logical region, and the count in 100 % pixels."""
    count = uw.near(shot, colour, *session.device_rect(*region), tolerance=tolerance)
    return count * winebox.BASE_DPI ** 2 // session.dpi ** 2


@pytest.mark.parametrize("dpi", DPIS)
def test_every_window_at_the_display_scale(box, wizards, desk, dpi):
    """The mouse at the scaled places through every window: the check window
    telling that an installer runs, the wizard's pages and its exit
    question, then the uninstaller's question and progress window."""
    with check_window_while_installer_runs(box, wizards, f"scale-{dpi}-check", "check-window") as (w, check, told):
        assert is_blue(w.pixel(told, CHECK_CANCEL[0] - 30, CHECK_CANCEL[1])), "no confirm button"
        check_finer(w, told, "check-installer-runs")
        w.click(check, *CHECK_CANCEL)
        assert w.wait() == 0

    w = wizards(f"scale-{dpi}-pages", LARGE)
    w.wait_main()
    welcome = w.shot("1-welcome")
    assert is_blue(w.pixel(welcome, *INSTALL_FACE))
    check_finer(w, welcome, "welcome")
    w.hover(w.main, *LINK)
    w.press(LINK)
    licence = w.shot("2-licence")
    assert w.pixel(licence, *PAGE) != w.pixel(welcome, *PAGE), "the link did not open the licence view"
    w.press(INSTALL)  # "同  意"
    assert w.pixel(w.shot("3-agreed"), *PAGE) == w.pixel(welcome, *PAGE), "the agree button did not"
    w.key(w.main, "alt+F4")
    asked = w.shot("4-exit-question")
    assert w.pixel(asked, *BOX_PANEL) == WHITE, "no message box"
    check_finer(w, asked, "box-exit-question")
    w.press(BOX_CANCEL)
    assert w.pixel(w.shot("5-question-cancelled"), *BOX_PANEL) != WHITE, "the cancel button did not"
    w.press(INSTALL, pause=0.05)
    progress = w.shot("6-progress")
    assert not w.log_has("current page is 1"), "the extraction ended before its page could be seen"
    left, row, length = BAR
    bar = desktop.row_pixels(progress, *w.device(left, row), desktop.scaled(length, dpi))
    assert sum(1 for rgb in bar if rgb != WHITE) > len(bar) // 2, "no progress bar"
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1", 180)
    assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("7-finish"), *FINISH)), 15)
    w.press(TITLE_CLOSE)
    assert w.wait() == 0

    d = box.default_install_dir
    uw.spread_files(box, 2500, d)
    u = uw.Uninstall(box, desk, f"scale-{dpi}", application=d + "\\Uninstall.exe")
    try:
        prompt = u.wait_prompt()
        u.pointer_away()
        question = u.screenshot("1-question", prompt)
        assert near(u, question, uw.QUESTION_BLUE, uw.QUESTION_BOX, 20) > 300, "no question icon"
        check_finer(u, question, "uninstall-question")
        u.click(prompt, *uw.CONFIRM)
        u.pointer_away()
        assert u.wait(90) == 0
        main = u.wait_main()
        deleting = u.screenshot("2-deleting", main)
        assert not uw.finished(box), "the deletion ended before its window could be seen"
        assert (near(u, deleting, uw.BAR_GROUND, uw.BAR, 8) + near(u, deleting, uw.QUESTION_BLUE, uw.BAR, 20)
                > 500), "no progress bar"
        assert near(u, deleting, (102, 102, 102), uw.LIST, 30) > 20, "no file lines"
        assert winebox.wait_for(lambda: uw.finished(box), 180)
        time.sleep(0.8)
        done = u.screenshot("3-finished", main)
        assert near(u, done, uw.WARNING_ORANGE, uw.FINISH_ICON, 20) > 300, "no finish icon"
        u.hover(main, *uw.FINISH)
        u.click(main, *uw.FINISH)
    except BaseException:
        u.kill()
        raise
    uninstaller_ended(box, u, main, d)


@pytest.mark.parametrize("name", sorted(FINER))
@pytest.mark.parametrize("enlarge", ["-scale", "-resize"], ids=["nearest", "smooth"])
def test_an_enlarged_100_percent_picture_is_not_taken_for_200(tmp_path, name, enlarge):
    """The 200 % check tells a 100 % picture merely enlarged - pixel for
    pixel, or smoothed as a system stretches the windows of programs that
    do not scale themselves - from one drawn at 200 %."""
    enlarged = tmp_path / f"{name}.png"
    subprocess.run(["convert", str(golden.FOLDER / f"{name}.png"), enlarge, "200%", str(enlarged)], check=True)
    width, height = FINER[name][2:]
    with pytest.raises(AssertionError, match="enlarged"):
        golden.assert_finer_than_reference(enlarged, (0, 0, 2 * width, 2 * height), name, 2)


@pytest.mark.parametrize("dpi", [144])
@pytest.mark.parametrize("way", ["located", "keyboard"])
def test_installation_and_uninstallation_at_150_percent(box, wizards, desk, stats_server, silent_reference, request,
                                                        dpi, way):
    """The whole wizard installation and the interactive uninstallation,
    once with real clicks where the accessible objects' locations say, once
    with the keyboard alone; each ends as the silent installation and the
    mouse-driven uninstallation end."""
    driver = drivers.make(way, request)
    try:
        w = wizards(f"scale-{dpi}-{way}")
        driver.welcome(w)
        driver.ask_to_exit(w)
        driver.box_shown(w, ["确定要退出安装吗？", "确定", "取消"], f"scale-{dpi}-exit-question")
        driver.answer(w, "cancel", "取消")
        time.sleep(0.5)
        assert w.running() and w.pixel(w.shot("1-question-cancelled"), *BOX_PANEL) != WHITE, "the box stayed"
        driver.install(w)
        w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
        assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("2-finish"), *FINISH)), 15)
        driver.finish(w)
        assert w.wait() == 0
        assert_installed_as_silently(box, stats_server, silent_reference)
    finally:
        driver.done()
    box.kill_all()  # the client that the finish page started

    d = box.default_install_dir
    u = uw.Uninstall(box, desk, f"scale-{dpi}-{way}", application=d + "\\Uninstall.exe")

    def press(window, title, name):
        if way == "keyboard":
            # The close button comes first in the tab order, then the button.
            for key in ("Tab", "Tab", "Return"):
                u.key(window, key)
        else:
            drivers.click_node(driver.client, u, window, title, name, role="push button")

    try:
        prompt = u.wait_prompt()
        u.screenshot("1-question", prompt)
        press(prompt, uw.PROMPT_TITLE, "确定")
        assert u.wait(90) == 0
        main = u.wait_main()
        assert winebox.wait_for(lambda: uw.finished(box), 180)
        time.sleep(0.8)
        u.screenshot("2-finished", main)
        press(main, uw.MAIN_TITLE, "完成")
    except BaseException:
        u.kill()
        raise
    uninstaller_ended(box, u, main, d)
