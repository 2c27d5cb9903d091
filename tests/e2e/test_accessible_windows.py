"""The installer's wizard and the uninstaller's windows driven only through
their accessible trees, by names, with the accessibility client
(testing/acc_client) running beside them in the same Wine box: no
coordinates, no clicks. They must end exactly as the mouse-driven tests
end. The printed tree of every page and prompt is kept under
build/windows/acc-trees/, and so are the WinEvents the client heard.
"""
import subprocess

import pytest

import acc
import desktop
import test_uninstall as base
import test_uninstall_windows as uninstall_windows
import wizard_session as wizard
import winebox

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

PROBE = winebox.SETUPV2 / "testing" / "acc_probe" / "acc_probe.exe"
WIZARD = "Kivo Mixer安装"
LINK = "《Kivo伴侣许可及服务协议》"
LICENCE_CHECK = "我已阅读并同意"
DECODER_CHECK = "安装视频解码器"


def test_wizard_installs_through_the_accessible_tree(box, wizards, client, stats_server, silent_reference):
    events = acc.Events(client, "wizard-install")
    w = wizards("acc-install")
    try:
        welcome = client.wait_tree(WIZARD, "立即安装", keep="wizard-welcome")
        w.main = w.wait_window(wizard.TITLE, size=wizard.MAIN)
        acc.assert_painted(welcome, w.shot("welcome"))
        assert welcome.nodes[0].role == "client" and welcome.nodes[0].name == WIZARD
        assert welcome.node("关闭", "push button").available
        assert welcome.node("立即安装", "push button").available
        assert welcome.node(LINK, "link").available
        for name in (LICENCE_CHECK, DECODER_CHECK):
            assert "checked" in welcome.node(name, "check button").states
        # Reading order: the title bar, the options, the button.
        names = welcome.names()
        assert names.index("关闭") < names.index(LICENCE_CHECK) < names.index(DECODER_CHECK) < names.index("立即安装")

        client.do(WIZARD, LINK, role="link")
        licence = client.wait_tree(WIZARD, "同  意", keep="wizard-licence")
        acc.assert_painted(licence, w.shot("licence"))
        pane = [n for n in licence.nodes if n.role == "pane"]
        assert len(pane) == 1
        inside = licence.nodes[licence.nodes.index(pane[0]) + 1:]
        assert any(n.role == "static text" and len(n.name) > 40 for n in inside), "no licence text"
        assert any(n.role == "scroll bar" and n.value == "0%" and "focused" in n.states for n in inside)
        assert not licence.named(LICENCE_CHECK) and not licence.named("立即安装")
        client.do(WIZARD, "同  意")
        client.wait_tree(WIZARD, "立即安装")

        client.do(WIZARD, LICENCE_CHECK, role="check button")
        unchecked = client.wait_tree(WIZARD, LICENCE_CHECK, keep="wizard-welcome-unchecked")
        acc.assert_painted(unchecked, w.shot("welcome-unchecked"))
        assert "checked" not in unchecked.node(LICENCE_CHECK).states
        assert "unavailable" in unchecked.node("立即安装").states, "the install button is blocked"
        client.do(WIZARD, LICENCE_CHECK, role="check button")
        assert "unavailable" not in client.tree(WIZARD)[0].node("立即安装").states

        client.do(WIZARD, "立即安装")
        finish = client.wait_tree(WIZARD, "马上体验", keep="wizard-finish", wait=120)
        assert finish.node("关闭").available
        assert finish.node("安装完成", "static text").shown
        acc.assert_painted(finish, w.shot("finish"))
        client.do(WIZARD, "马上体验")
        assert w.wait(60) == 0
    finally:
        lines = events.stop()

    # The page changes were announced: the licence view, and the finish page.
    assert acc.heard(lines, "show", role="pane")
    assert acc.heard(lines, "show", role="push button", name="同  意")
    assert acc.heard(lines, "hide", role="check button", name=LICENCE_CHECK)
    assert acc.heard(lines, "state", role="check button", name=LICENCE_CHECK)
    assert acc.heard(lines, "show", role="static text", name="安装完成")

    # The same end as the mouse-driven wizard: the client started once,
    # the flags and the statistics, the same installation as a silent one.
    d = box.default_install_dir
    client_starts = box.host_path(d + "\\3.1.0.5\\KivoMixer.starts.txt")
    assert winebox.wait_for(client_starts.exists)
    assert client_starts.read_text(encoding="utf-8").splitlines() == [f'"{d}\\3.1.0.5\\KivoMixer.exe" "-reg"']
    flags = wizard.setup_ini(box)
    assert flags.get("ReRudiPluginInstalled") == "1" and flags.get("macId")
    assert f"/KivoMixerInstall.php?mac={flags['macId']}&version=3.1.0.5&installed=1" in stats_server.paths
    assert wizard.installed_state(box, d) == silent_reference(d)


def test_progress_is_announced(box, wizards, client):
    w = wizards("acc-progress", wizard.LARGE)
    client.wait_tree(WIZARD, "立即安装")
    events = acc.Events(client, "wizard-progress")
    try:
        client.do(WIZARD, "立即安装")
        # The bar is named by the text above it: the file being extracted.
        progress = client.wait_tree(WIZARD, lambda name: name.startswith("正在解压文件："), role="progress bar",
                                    keep="wizard-progress")
        assert not progress.named("关闭") and not progress.named("立即安装")
        client.wait_tree(WIZARD, "马上体验", wait=180)
    finally:
        lines = events.stop()
    values = [line.split('value="')[1].split('"')[0] for line in lines
              if line.startswith("value ") and 'role="progress bar"' in line]
    numbers = [int(v.rstrip("%")) for v in values]
    assert numbers == sorted(numbers), numbers
    assert len(set(numbers)) >= 3, f"fewer than three progress steps were heard: {numbers}"
    assert any(line.startswith("name ") and "正在解压文件" in line for line in lines), "the file being extracted"
    client.do(WIZARD, "关闭")
    assert w.wait(60) == 0


def test_check_window_lists_camera_users_and_retries(box, wizards, client):
    with wizard.camera_filter_holders(box):
        first = box.hold_mutex(wizard.MUTEX)  # keeps the check window up
        try:
            w = wizards("acc-camera-users")
            client.wait_tree(WIZARD, "确定")
            out = box.wine(box.put(winebox.TEST_HELPER, "C:\\kivo-test"), "post-message", "KivoMixerSetup.exe", "1136")
            assert b"posted=1" in out.stdout, out
            listed = client.wait_tree(WIZARD, "重试", keep="check-window-camera-users")
            assert listed.node("帮助", "push button").available
            assert listed.node("取消", "push button").available
            # The mapped name of QQ.exe, the other holder by its file name.
            said = "检测到以下程序正在使用kivo伴侣虚拟摄像头，\\n请先关闭以下程序后再重新运行安装程序。\\n[{}]"
            lists = [said.format(users) for users in ("腾讯QQ\\nkivo_test_helper.exe", "kivo_test_helper.exe\\n腾讯QQ")]
            assert [n.name for n in listed.nodes if n.role == "static text" and n.shown and n.name in lists], \
                "the users are not listed"
            box.release(first)
            first = None
            client.do(WIZARD, "重试")
            client.wait_tree(WIZARD, "立即安装")
            client.do(WIZARD, "关闭")
            assert w.wait(60) == 0
        finally:
            if first is not None:
                box.release(first)


PROMPT = uninstall_windows.PROMPT_TITLE
PROGRESS = uninstall_windows.MAIN_TITLE


def test_uninstall_through_the_accessible_tree(box, desk, client):
    base.installed(box)
    uninstall_windows.spread_files(box, 8000)
    events = acc.Events(client, "uninstall")
    session = uninstall_windows.Uninstall(box, desk, "acc-confirm")
    try:
        prompt = client.wait_tree(PROMPT, "确定", keep="uninstall-prompt")
        assert prompt.names() == ["Kivo伴侣卸载", "关闭", "确定卸载Kivo伴侣吗？", "确定", "取消"]
        acc.assert_painted(prompt, session.screenshot("prompt", session.wait_prompt()))
        client.do(PROMPT, "确定")
        assert session.wait(90) == 0

        # While the files go, every call into the busy window is slow under
        # Wine (the server is busy deleting): the list's lines are counted,
        # not read.
        progress = client.wait_tree(PROGRESS, "正在卸载Kivo伴侣......", role="progress bar", keep="uninstall-progress",
                                    depth=1)
        assert not uninstall_windows.finished(box), "the deletion ended before its window could be read"
        assert "unavailable" in progress.node("取消", "push button").states
        assert not progress.named("关闭")
        finished = client.wait_tree(PROGRESS, "完成", keep="uninstall-finished", wait=180)
        assert finished.node("卸载完毕", "static text").shown
        assert finished.node("关闭").available
        assert not [n for n in finished.nodes if n.role == "progress bar" and n.shown]
        acc.assert_painted(finished, session.screenshot("finished", session.wait_main()))
        # Every file line's change is announced too: the recorder may still
        # be reading those when the window is finished. It must hear the
        # button's new name before the window goes.
        assert events.wait_heard("name", role="push button", name="完成"), "the button's new name was not heard"
        client.do(PROGRESS, "完成")
        msgs = base.wait_for_runs(box, 2)
    finally:
        session.kill()
        lines = events.stop()
    assert msgs.count(base.END_LINE) == 2
    uninstall_windows.removed(box)
    assert acc.heard(lines, "value", role="progress bar")
    assert acc.heard(lines, "name", role="push button", name="完成")
    assert acc.heard(lines, "show", role="static text", name="卸载完毕")


def test_uninstall_running_client_notice(box, desk, client):
    base.installed(box)
    running = base.start_client(box, base.D + "\\KivoMixer.exe")
    session = uninstall_windows.Uninstall(box, desk, "acc-running")
    try:
        client.do(PROMPT, "确定")
        notice = client.wait_tree(PROMPT, "重试", keep="uninstall-prompt-running")
        assert not notice.named("确定卸载Kivo伴侣吗？")
        assert notice.node("取消").available
        client.do(PROMPT, "取消")
        assert session.wait(60) == 0
    finally:
        session.kill()
        if running.poll() is None:
            running.kill()
    assert not any(m.startswith("para is") for m in base.uninstall_log(box))
    uninstall_windows.intact(box)


def test_objects_cross_processes_under_this_wine(box, desk):
    """The ground the rest stands on: an object one process answers
    WM_GETOBJECT with is used from another (marshalled by oleacc), and its
    calls run on the answering window's thread."""
    probe = box.put(PROBE, "C:\\kivo-test\\probe")
    env = dict(box.env, DISPLAY=desk.display)
    server = subprocess.Popen(["wine", probe, "serve"], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        out = "C:\\kivo-test\\probe\\client.txt"
        code = subprocess.run(["wine", probe, "client", out], env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120).returncode
        text = box.host_path(out).read_text(encoding="utf-8")
        assert code == 0, text
        assert "get_accName hr=0x00000000 探针窗口" in text
    finally:
        server.kill()
        server.wait(timeout=30)
