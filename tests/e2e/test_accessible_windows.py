"""The installer's wizard and the uninstaller's windows driven only through
their accessible trees, by names, with the accessibility client
(testing/acc_client) running beside them in the same Wine box: no
coordinates, no clicks. They must end exactly as the mouse-driven tests
end. The printed tree of every page and prompt is kept under
build/windows/acc-trees/, and so are the WinEvents the client heard.
"""
import time

import pytest

import acc
import desktop
import payload
import test_uninstall as base
import test_uninstall_windows as uninstall_windows
import test_wizard as wizard
import winebox

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

WIZARD = "Kivo Mixer安装"
LINK = "《Kivo伴侣许可及服务协议》"
LICENCE_CHECK = "我已阅读并同意"
DECODER_CHECK = "安装视频解码器"


@pytest.fixture(scope="module")
def desk(tmp_path_factory):
    d = desktop.Desktop(tmp_path_factory.mktemp("desktop"))
    yield d
    d.close()


@pytest.fixture
def client(box, desk):
    box.env["DISPLAY"] = desk.display
    return acc.AccClient(box, box.env)


@pytest.fixture
def wizards(box, desk):
    started = []

    def start(name, installer=winebox.INSTALLER, *args):
        w = wizard.Wizard(box, desk, f"acc-{name}", installer, *args)
        started.append(w)
        return w

    yield start
    for w in started:
        w.kill()
        w.keep_log()


def test_wizard_installs_through_the_accessible_tree(box, wizards, client, stats_server, template_prefix, tmp_path):
    events = acc.Events(client, "wizard-install")
    w = wizards("install")
    try:
        welcome = client.wait_tree(WIZARD, "立即安装", keep="wizard-welcome")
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
        assert "checked" not in unchecked.node(LICENCE_CHECK).states
        assert "unavailable" in unchecked.node("立即安装").states, "the install button is blocked"
        client.do(WIZARD, LICENCE_CHECK, role="check button")
        assert "unavailable" not in client.tree(WIZARD)[0].node("立即安装").states

        client.do(WIZARD, "立即安装")
        finish = client.wait_tree(WIZARD, "马上体验", keep="wizard-finish", wait=120)
        assert finish.node("关闭").available
        assert finish.node("安装完成", "static text").shown
        w.main = w.wait_window(wizard.TITLE, size=wizard.MAIN)
        w.shot("finish")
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
    wizard_state = wizard.installed_state(box, d)
    silent_box = winebox.WineBox(template_prefix, tmp_path / "silent")
    try:
        assert silent_box.install(f'-silence "{d}"').code == 0
        assert wizard.installed_state(silent_box, d) == wizard_state
    finally:
        silent_box.close()
