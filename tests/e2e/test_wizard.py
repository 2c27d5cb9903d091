"""The installer's wizard as a person uses it: started without options on a
virtual desktop with a compositing manager, driven with real xdotool clicks
and keys, photographed at every step (build/windows/wizard-shots/)."""
import re
import time

import pytest

import desktop
import golden
import winebox
from wizard_session import (BAR, BESIDE_BOX, BOX_BORDER, BOX_CANCEL, BOX_PANEL, BOX_TEXT, CHECK, CHECK_RETRY, FINISH, INSTALL,
                            INSTALL_FACE, LARGE, LICENCE_CHECK, LICENCE_SCROLL_THUMB, LINK, MAIN, MUTEX, TITLE,
                            TITLE_CLOSE, answer_back_to_welcome, assert_installed_as_silently,
                            assert_single_button_notice, camera_filter_holders, is_blue, is_grey, local_appdata_on,
                            setup_ini)

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

CAMERA_USERS = (20, 40, 320, 86)  # the check window's list of the programs using the camera


def filled_length(path) -> int:
    """How far the progress bar's blue fill reaches (pixels from its left)."""
    left, row, length = BAR
    out = desktop.row_pixels(path, left, row, length)
    reach = 0
    for i, rgb in enumerate(out):
        if is_blue(rgb):
            reach = i + 1
    return reach


def test_wizard_installs_as_the_silent_installation_does(box, wizards, stats_server, silent_reference):
    w = wizards("install")
    check = w.wait_window(TITLE, size=CHECK)
    w.screenshot("1-check-window", check)
    main = w.wait_main()
    x, y, _, _ = w.geometry(main)
    assert (x, y) == ((desktop.SCREEN[0] - MAIN[0]) // 2, (desktop.SCREEN[1] - MAIN[1]) // 2)
    assert w.wait_no_window(check), "the check window stays after the main window came"
    welcome = w.shot("2-welcome")
    assert is_blue(w.pixel(welcome, *INSTALL_FACE))

    w.press(INSTALL, pause=0.1)
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
    # The page is drawn a moment after it is switched to.
    assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("3-finish"), *FINISH)), 15)
    finish = w.shot("3-finish")
    assert is_blue(w.pixel(finish, 205, 155)), "no finish icon"
    assert is_blue(w.pixel(finish, *FINISH))
    w.press(FINISH)
    assert w.wait() == 0
    assert_installed_as_silently(box, stats_server, silent_reference)


def test_progress_page_follows_the_extraction(box, wizards):
    w = wizards("progress", installer=LARGE)
    w.wait_main()
    w.press(INSTALL, pause=0.05)
    shots = []
    deadline = time.time() + 120
    while time.time() < deadline and not w.log_has("MSG_DECOMPRESS_FINISH"):
        shots.append(w.shot(f"progress-{len(shots):02d}"))
        if len(shots) == 3:
            w.key(w.main, "alt+F4")  # nothing on the progress page
    fills = [filled_length(path) for path in shots]
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
    distinct = sorted(set(f for f in fills if f > 0))
    assert fills == sorted(fills), f"the bar went back: {fills}"
    assert len(distinct) >= 3, f"fewer than three fill steps were seen: {fills}"
    time.sleep(0.8)
    w.key(w.main, "alt+F4")  # nothing on the finish page either
    finish = w.shot("finish-after-alt-f4")
    assert w.running() and is_blue(w.pixel(finish, *FINISH))
    # A question would cast its border's shadow on the white page.
    assert w.pixel(finish, *BOX_BORDER) == (255, 255, 255), "a question was asked on the finish page"
    w.press(TITLE_CLOSE)
    assert w.wait() == 0


def test_licence_box_licence_view_and_agree(box, wizards):
    w = wizards("licence")
    w.wait_main()
    w.press(LICENCE_CHECK)
    off = w.shot("1-unchecked")
    assert is_grey(w.pixel(off, *INSTALL_FACE))
    w.press(INSTALL)  # greyed: nothing happens
    assert w.pixel(w.shot("2-install-ignored"), 300, 120) == w.pixel(off, 300, 120)
    assert not w.log_has("onNextClicked")
    w.press(LICENCE_CHECK)
    on = w.shot("3-checked-again")
    assert is_blue(w.pixel(on, *INSTALL_FACE))
    # Under the pointer the install button wears its hover face.
    w.hover(w.main, *INSTALL)
    hovered = w.pixel(w.shot("3-install-hover"), *INSTALL_FACE)
    assert is_blue(hovered) and hovered != w.pixel(on, *INSTALL_FACE), f"no hover face: {hovered}"

    w.hover(w.main, *LINK)
    w.press(LINK)
    licence = w.shot("4-licence-view")
    assert w.pixel(licence, 300, 120) != w.pixel(on, 300, 120), "the licence view did not open"
    # Drag the thumb down, then wheel further down (the licence view gives
    # its scroll bar the focus, and the wheel goes to the focused item).
    w.drag(w.main, *LICENCE_SCROLL_THUMB, 0, 120)
    dragged = w.shot("5-licence-thumb-dragged")
    assert desktop.differing_pixels(dragged, licence, 30, 60, 500, 240) > 1000, "the thumb did not scroll"
    for _ in range(3):
        w.click(w.main, 300, 200, button=5, pause=0.2)
    wheeled = w.shot("6-licence-wheeled")
    assert desktop.differing_pixels(wheeled, dragged, 30, 60, 500, 240) > 1000, "the wheel did not scroll"
    w.press(INSTALL)  # "同  意"
    back = w.shot("7-agreed")
    assert w.pixel(back, 300, 120) == w.pixel(on, 300, 120)
    assert is_blue(w.pixel(back, *INSTALL_FACE)), "the check box state changed"
    w.press(TITLE_CLOSE)
    assert w.wait() == 0


def test_message_box_blinks_beside_its_panel_and_answers_once(box, wizards):
    w = wizards("message-box")
    w.wait_main()
    w.key(w.main, "alt+F4")
    shown = w.shot("0-shown")
    border_on = w.pixel(shown, *BOX_BORDER)
    # The border toggles every 33 ms for one second, and a screenshot takes
    # about 200 ms: the four or five shots that fall into the second can
    # all catch the same phase. Staggered shots make that unlikely; a
    # second press (after the first blink has ended) makes it rarer still.
    for attempt in range(3):
        w.press(BESIDE_BOX, pause=0.0)
        states = []
        for i in range(6):
            states.append(w.pixel(w.shot(f"1-blink-{attempt}-{i}"), *BOX_BORDER))
            time.sleep(0.035 * (i % 2))
        time.sleep(1.0)
        if len(set(states)) >= 2:
            break
    after = w.shot("2-after-blink")
    assert len(set(states)) >= 2, f"the border did not blink: {states}"
    assert w.pixel(after, *BOX_BORDER) == border_on, "the border must end visible"
    # A double click on cancel answers once: the program keeps running.
    wx, wy, _, _ = w.geometry(w.main)
    w.xdotool("mousemove", str(wx + BOX_CANCEL[0]), str(wy + BOX_CANCEL[1]))
    time.sleep(0.3)
    w.xdotool("click", "--repeat", "2", "--delay", "80", "1")
    time.sleep(0.8)
    assert w.running()
    assert w.pixel(w.shot("3-answered"), *BOX_PANEL) != (255, 255, 255)


def test_fifty_message_boxes_leave_no_gui_objects_behind(box, wizards):
    w = wizards("fifty-boxes")
    w.wait_main()
    helper = box.put(winebox.TEST_HELPER, "C:\\kivo-test")

    def counts():
        out = box.wine(helper, "gui-objects", "KivoMixerSetup.exe").stdout.decode()
        m = re.search(r"gdi=(\d+) user=(\d+) private=(\d+)", out)
        assert m, out
        return tuple(int(v) for v in m.groups())

    def prompts():
        return box.log_messages().count("MixerMainWindow::_showNotice, current page is 0, type is 0")

    w.key(w.main, "alt+F4")
    w.press(BOX_CANCEL)
    before = counts()
    asked = prompts()
    for _ in range(50):
        w.xdotool("key", "alt+F4")
        time.sleep(0.35)
        w.press(BOX_CANCEL, pause=0.3)
    time.sleep(1.0)
    after = counts()
    assert w.running()
    # Each Alt+F4 opened a box (and each cancel closed it, or the next
    # Alt+F4 would have found one open and asked nothing).
    assert prompts() - asked == 50
    print(f"gui objects before {before[:2]} after {after[:2]}; private bytes {before[2]} -> {after[2]}")
    # Wine answers GetGuiResources with 0; then only the memory can tell.
    assert after[:2] == before[:2], (before, after)
    assert after[2] - before[2] < 1 << 20, (before, after)


def test_title_bar_close_ends_without_asking(box, wizards):
    w = wizards("title-close")
    w.wait_main()
    w.press(TITLE_CLOSE)
    assert w.wait() == 0
    assert "IfInstalled" not in setup_ini(box)
    assert box.tree(box.default_install_dir + "\\3.1.0.5") == []


def test_invalid_install_directory_is_refused_and_the_wizard_stays(box, wizards):
    # The wizard installs under the local application-data folder. Wine
    # falls back to a valid folder when the registered one cannot be made,
    # so register one that exists on a drive with no free space (procfs):
    # the path test refuses it.
    (box.prefix / "dosdevices" / "p:").symlink_to("/proc")
    local_appdata_on(box, "P:\\sys")
    w = wizards("invalid-directory")
    w.wait_main()
    w.wait_log("Initialized setup path is P:\\sys\\tarlan\\kivomixer")
    welcome = w.shot("0-welcome")
    w.press(INSTALL)
    w.wait_log("MixerMainWindow::_showPrompt, current page is 0, type is 0")
    time.sleep(0.8)
    notice = w.shot("1-invalid-path")
    # "安装路径非法" beside the question icon, and one button ("确定").
    assert_single_button_notice(w, notice)
    golden.assert_matches(notice, BOX_TEXT, "box-invalid-path")
    answer_back_to_welcome(w, welcome)
    assert not w.log_has("MixerSetupDecompressor::execute")
    assert box.tree(box.default_install_dir) == []
    assert box.tree("C:\\Program Files\\tarlan") == []
    w.press(TITLE_CLOSE)
    assert w.wait() == 0


def test_camera_users_are_listed_and_retry_checks_again(box, wizards):
    with camera_filter_holders(box):
        first = box.hold_mutex(MUTEX)  # keeps the check window up
        w = wizards("camera-users")
        check = w.wait_window(TITLE, size=CHECK)
        w.wait_log("Check result is CR_SetupExist")
        out = box.wine(box.put(winebox.TEST_HELPER, "C:\\kivo-test"), "post-message", "KivoMixerSetup.exe", "1136")
        assert b"posted=1" in out.stdout, out
        time.sleep(1.0)
        listed = w.screenshot("1-camera-users", check)
        # "[腾讯QQ" (QQ.exe by its mapped name) and "kivo_test_helper.exe]".
        golden.assert_matches(listed, CAMERA_USERS, "check-camera-users")
        assert is_blue(w.pixel(listed, CHECK_RETRY[0] - 30, CHECK_RETRY[1])), "no retry button"
        box.release(first)
        w.click(check, *CHECK_RETRY)
        w.wait_log("Check result is CR_Success")
        w.wait_main()
        w.press(TITLE_CLOSE)
        assert w.wait() == 0


def test_option_in_capitals_starts_the_wizard(box, wizards):
    w = wizards("capitals", winebox.INSTALLER, "-SILENCE", "C:\\Kivo")
    w.wait_main()
    msgs = box.log_messages()
    assert "MixerSetupControl::startSetup, install model is 0." in msgs
    assert f"Initialized setup path is {box.default_install_dir}" in msgs
    assert not any("silence mode" in m for m in msgs)
    # The wizard's check writes the filter into D\Check first, and nothing else.
    assert box.tree(box.default_install_dir) == ["Check", "Check/KivoVirtualCam.ax"]
    assert box.tree("C:\\Kivo") == []
    w.press(TITLE_CLOSE)
    assert w.wait() == 0
