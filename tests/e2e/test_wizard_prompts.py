"""The wizard's questions and notices, each scenario run once per way of
operating it (drivers.py: mouse, keyboard, accessible tree) and ended the
same way: the check window telling that an installer runs, the exit
question, the extraction failure notice and the question about a running
client. Screenshots: build/windows/wizard-shots/<driver>-*; the texts are
compared with golden/ (see golden.py).
"""
import time

import pytest

import desktop
import drivers
import golden
import payload
import winebox
from wizard_session import (BOX_CANCEL, BOX_OK, BOX_PANEL, BOX_TEXT, CHECK_CANCEL, CHECK_TEXT, KIVO_KEY, SHOTS,
                            check_window_while_installer_runs, is_blue, setup_ini)

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")


@pytest.fixture(params=drivers.NAMES)
def driver(request):
    d = drivers.make(request.param, request)
    yield d
    d.done()


def test_check_window_tells_that_an_installer_runs(box, wizards, driver):
    with check_window_while_installer_runs(box, wizards, f"{driver.name}-second-wizard",
                                           "1-already-running") as (w, check, told):
        golden.assert_matches(told, CHECK_TEXT, "check-installer-runs")
        assert is_blue(w.pixel(told, CHECK_CANCEL[0] - 30, CHECK_CANCEL[1])), "the button is not the confirm button"
        driver.confirm_check_window(w, check)
        assert w.wait() == 0
        assert not w.log_has("Check result is CR_Success")


def test_exit_question_cancel_keeps_and_ok_ends(box, wizards, driver):
    w = wizards(f"{driver.name}-exit-question")
    driver.welcome(w)
    welcome = w.shot("0-welcome")
    driver.ask_to_exit(w)
    driver.box_shown(w, ["确定要退出安装吗？", "确定", "取消"], "exit-question")
    asked = w.shot("1-question")
    assert w.pixel(asked, *BOX_PANEL) == (255, 255, 255), "no message box"
    golden.assert_matches(asked, BOX_TEXT, "box-exit-question")
    driver.answer(w, "cancel", "取消")
    time.sleep(0.5)
    cancelled = w.shot("2-cancelled")
    assert desktop.differing_pixels(cancelled, welcome, 11, 40, 588, 400) < 100, "the box stayed"
    assert w.running() and "IfInstalled" not in setup_ini(box)
    driver.ask_to_exit(w)
    driver.box_shown(w, ["确定要退出安装吗？", "确定", "取消"], "exit-question-again")
    driver.answer(w, "ok", "确定")
    assert w.wait() == 0
    assert setup_ini(box).get("IfInstalled") == "1"


def test_extraction_failure_is_a_notice_whose_button_ends_the_program(box, wizards, driver):
    w = wizards(f"{driver.name}-extraction-failed", payload.variant("corrupt"))
    driver.welcome(w)
    driver.install(w)
    w.wait_log("post message MSG_QUIT_SETUP")
    driver.box_shown(w, ["解压文件失败，请检查安装目录是否有写入权限。", "确定"], "notice-extraction-failed")
    time.sleep(0.8)
    notice = w.shot("1-notice")
    assert w.pixel(notice, *BOX_PANEL) == (255, 255, 255), "no notice"
    # One button only: OK reaches to where cancel would end.
    assert is_blue(w.pixel(notice, BOX_OK[0] - 25, BOX_OK[1])) and is_blue(w.pixel(notice, BOX_CANCEL[0] + 20, BOX_CANCEL[1]))
    golden.assert_matches(notice, BOX_TEXT, "box-extraction-failed")
    driver.answer(w, "only", "确定")
    assert w.wait() == 0
    assert setup_ini(box).get("IfInstalled") == "1"
    assert box.reg_values(KIVO_KEY) == {}


@pytest.mark.parametrize("answer", ["continue", "cancel"])
def test_running_client_is_asked_about(box, wizards, driver, answer):
    d = box.default_install_dir
    # The installer looks for the client at D\KivoMixer.exe.
    client = box.put(payload.SAMPLE_APP / "3.1.0.5" / "KivoMixer.exe", d)
    running = desktop.Session(box, wizards.desk, SHOTS / f"{driver.name}-client", client)
    try:
        assert winebox.wait_for(box.host_path(d + "\\KivoMixer.starts.txt").exists, 30), "the client did not start"
        time.sleep(1.0)  # it makes its window right after
        w = wizards(f"{driver.name}-client-running-{answer}")
        driver.welcome(w)
        driver.install(w)
        w.wait_log("post message MSG_KIVO_RUNNING")
        driver.box_shown(w, ["检测到Kivo伴侣正在运行，[继续]将关闭Kivo伴侣，\\n[取消]退出安装。", "继续", "取消"],
                         "client-running")
        time.sleep(0.8)
        asked = w.shot("1-asked")
        assert w.pixel(asked, *BOX_PANEL) == (255, 255, 255), "no question"
        assert is_blue(w.pixel(asked, BOX_OK[0] - 25, BOX_OK[1])), "no 继续 button"
        golden.assert_matches(asked, BOX_TEXT, "box-client-running")
        if answer == "continue":
            driver.answer(w, "ok", "继续")
            w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
            running.wait(30)  # the wizard closed it
            w.shot("2-finished")
            driver.close(w)
            assert w.wait() == 0
            assert box.host_path(d + "\\3.1.0.5\\KivoMixer.exe").exists()
            assert box.reg_values(KIVO_KEY) != {}
        else:
            driver.answer(w, "cancel", "取消")
            assert w.wait() == 0
            assert running.running(), "the client was closed although the user cancelled"
            assert box.tree(d + "\\3.1.0.5") == []
            assert box.reg_values(KIVO_KEY) == {}
    finally:
        running.kill()
