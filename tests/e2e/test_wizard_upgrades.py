"""The wizard over a working installation. Clicked through over 3.1.0.5 it
leaves exactly a fresh installation of the version that ran, with the user's
data kept; when the run fails (a damaged payload, a file that can be neither
written nor moved, a drive filling up) it says so and leaves the machine as
it was; on a drive too small it says so before anything is written; killed
half way, the next installer start rolls its run back."""
import contextlib
import os
import signal
import subprocess
import time
import xml.etree.ElementTree as ElementTree

import pytest

import desktop
import machine_state
import payload
import winebox
from failed_runs import (FIRST_INSTALLED_FILE, ROLLED_BACK, SteppedRun, assert_intact,
                         client_starts_from_its_shortcut, damaged_near_the_end, end_started_programs, fill_at_first_file,
                         installer_pids, log_length, messages_since, resume_stopped)
from ram_drive import ram_drive
from test_uninstall import wait_for_runs
from wizard_session import (answer_back_to_welcome, BOX_CANCEL, BOX_OK, BOX_PANEL, FINISH, INSTALL, KIVO_COM_KEY, KIVO_KEY,
                            TITLE_CLOSE, UNINSTALL_KEY, assert_installed_as_silently, assert_single_button_notice,
                            is_blue, local_appdata_on)

OLD = winebox.INSTALLER
NEW = payload.variant("3.1.0.6")
FAILURE_NOTICE = "post message MSG_QUIT_SETUP"
MY_SONG = {"file_path": "/aurae/music/我的歌.mp3", "file_md5": "0" * 32, "duration": "61",
           "type": "1", "user": "1", "name": "我的歌"}

needs_root = pytest.mark.skipif(os.geteuid() != 0, reason="making files immutable and mounting drives need root")
pytestmark = [
    pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick"),
]


def install_old(box, d):
    assert box.install(f'-silence "{d}"', installer=OLD).code == 0


def user_list(box):
    return box.host_path(machine_state.user_data(box) + "\\aurae\\auraelist.xml")


def music(box) -> list:
    node = ElementTree.fromstring(user_list(box).read_bytes()).find("music")
    return [] if node is None else [dict(f.attrib) for f in node.findall("file")]


def add_my_song(box):
    """The user's own music entry, added to the list an installation made."""
    tree = ElementTree.parse(user_list(box))
    root = tree.getroot()
    section = root.find("music")
    if section is None:
        section = ElementTree.SubElement(root, "music")
    ElementTree.SubElement(section, "file", MY_SONG)
    tree.write(user_list(box), encoding="utf-8", xml_declaration=True)


def without_check(state: dict) -> dict:
    """A snapshot without the filter copy the wizard's check writes into
    D\\Check when it starts, before any install."""
    files = {k: v for k, v in state["files"].items() if "/Check" not in "/" + k.split("/", 1)[-1]}
    # The uninstall entry's size counts that copy as well.
    registry = {key: {name: value for name, value in values.items() if name != "EstimatedSize"}
                for key, values in state["registry"].items()}
    return dict(state, files=files, registry=registry)


def wizard_dir_on(box, mount) -> str:
    """The wizard's default directory moved onto drive T: (|mount|)."""
    # Wine takes another folder when the registered one does not exist.
    (mount / "Local").mkdir()
    return local_appdata_on(box, "T:\\Local")


def click_through(w):
    w.wait_main()
    w.press(INSTALL, pause=0.1)
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
    # The page is drawn a moment after it is switched to.
    assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("1-finish"), *FINISH)), 15), "no finish page"
    w.press(FINISH)
    assert w.wait() == 0


# --- upgrade, repair and downgrade ------------------------------------------

@pytest.mark.parametrize("version", [pytest.param("3.1.0.6", id="upgrade"), pytest.param("3.1.0.5", id="repair"),
                                     pytest.param("3.1.0.4", id="downgrade")])
def test_wizard_over_3105_leaves_a_fresh_installation_of_its_version(box, wizards, stats_server, silent_reference,
                                                                     version):
    installer = OLD if version == "3.1.0.5" else payload.variant(version)
    d = box.default_install_dir
    install_old(box, d)
    mac = box.stored_mac_id()
    add_my_song(box)
    stats_server.paths.clear()
    start = log_length(box)

    click_through(wizards(f"over-3.1.0.5-{version}", installer))

    assert f"MixerSetupDecompressor, version found in {d}\\ is 3.1.0.5, installing {version}." in \
        messages_since(box, start)
    # Files, registry, filter and shortcuts as a fresh machine gets them; the
    # report and the client's first start name the new version.
    assert_installed_as_silently(box, stats_server, silent_reference, version, installer)
    if version != "3.1.0.5":
        assert not box.host_path(d + "\\3.1.0.5").exists()
    assert box.stored_mac_id() == mac
    assert MY_SONG in music(box)
    assert box.reg_values(UNINSTALL_KEY)["DisplayVersion"] == ("REG_SZ", version)
    assert box.reg_values(KIVO_KEY)["kivoMixerFile"] == ("REG_SZ", f"{d}\\{version}\\KivoMixer.exe")
    for link in machine_state.link_paths(box)[:3]:
        assert box.read_link(link)["target"] == f"{d}\\{version}\\KivoMixer.exe", link
    assert machine_state.leftovers(box, d) == []

    # The uninstaller removes the whole of it, once the client "马上体验"
    # started is closed (a running program's file cannot go).
    end_started_programs(box, d)
    assert box.run(d + "\\Uninstall.exe", "-silence").code == 0
    wait_for_runs(box, 2)
    assert not box.host_path(d).exists(), box.tree(d)
    for key in (KIVO_KEY, KIVO_COM_KEY):
        assert box.reg_values(key) == {}, key
    assert box.reg_export(UNINSTALL_KEY) == ""
    assert not any(box.host_path(link).exists() for link in machine_state.link_paths(box))
    assert machine_state.leftovers(box, d) == []


# --- runs that fail ---------------------------------------------------------

class WizardRun(SteppedRun):
    """A wizard's run stepped from the click on its install button."""

    def __init__(self, w, installer):
        super().__init__(w.box, installer, log_length(w.box))
        self.wizard = w

    def running(self) -> bool:
        return self.wizard.running()

    def press(self, point):
        """Clicks |point| with the installer stopped: the click waits in its
        queue and is taken in the first step, so nothing it starts runs
        unwatched between the click and the first look at the log (a small
        payload is laid in less time than a click takes to return)."""
        self.signal(signal.SIGSTOP)
        self.wizard.press(point, pause=0.0)


def damaged_payload(box, tmp_path):
    return damaged_near_the_end(NEW, tmp_path / NEW.name), None


def immutable_launcher_list(box, tmp_path):
    # The new payload rewrites it: the run cannot write it, nor move it aside.
    locked = box.host_path(box.default_install_dir + "\\Launcher.xml")
    subprocess.run(["chattr", "+i", str(locked)], check=True)
    return NEW, lambda: subprocess.run(["chattr", "-i", str(locked)], check=True)


FAILURES = [
    pytest.param(damaged_payload, None, id="last-block-damaged"),
    pytest.param(immutable_launcher_list, None, id="immutable-file"),
    pytest.param(None, "64m", id="drive-fills"),
]


@needs_root
@pytest.mark.parametrize("make_fault,drive_size", FAILURES)
def test_failed_wizard_upgrade_tells_and_leaves_the_old_installation(box, wizards, tmp_path, make_fault,
                                                                     drive_size):
    with ram_drive(box, tmp_path / "t-drive", drive_size) if drive_size else contextlib.nullcontext() as mount:
        d = wizard_dir_on(box, mount) if mount else box.default_install_dir
        install_old(box, d)
        installer, undo = make_fault(box, tmp_path) if make_fault else (NEW, None)
        try:
            w = wizards(f"failed-{make_fault.__name__ if make_fault else 'drive-fills'}", installer)
            w.wait_main()
            # After the check's own copy of the filter: what the run must keep.
            before = machine_state.snapshot(box, d)
            run = WizardRun(w, installer)
            if mount:
                run.press(INSTALL)
                filler = fill_at_first_file(run, mount)
            else:
                w.press(INSTALL, pause=0.0)
            w.wait_log(FAILURE_NOTICE)
            time.sleep(0.8)
            notice = w.shot("1-notice")
            assert w.running()
            assert_failure_notice(w, notice)
            assert "MixerSetupControl::onDecompressFinish, DR_DecompressInstallFailed." in \
                messages_since(box, run.start)
            w.press(BOX_CANCEL)
            assert w.wait() == 0
        finally:
            if undo:
                undo()
        if mount:
            filler.unlink()
        assert_intact(box, before, d)
        assert client_starts_from_its_shortcut(box)


def assert_failure_notice(w, notice):
    """The extraction-failure notice is drawn: the white panel, its text, and
    one button, wide, reaching from OK's place to cancel's."""
    assert w.pixel(notice, *BOX_PANEL) == (255, 255, 255), "no notice"
    text = sum(1 for y in range(185, 235) for rgb in desktop.row_pixels(notice, 160, y, 290) if max(rgb) < 150)
    assert text > 150, "the notice has no text"
    assert is_blue(w.pixel(notice, BOX_CANCEL[0] + 20, BOX_CANCEL[1])), "no button"
    assert is_blue(w.pixel(notice, BOX_OK[0] + 20, BOX_OK[1])), "two buttons or none"


# --- a drive too small ---------------------------------------------------------

def wizard_on_tiny_drive(box, wizards, mount):
    d = wizard_dir_on(box, mount)
    w = wizards("drive-too-small")
    w.wait_main()
    w.wait_log(f"Initialized setup path is {d}")
    welcome = w.shot("0-welcome")
    # The check has put its copy of the filter into D\Check by now.
    checked = machine_state.files(box, "T:\\")
    w.press(INSTALL)
    w.wait_log("MixerMainWindow::_showPrompt, current page is 0, type is")
    time.sleep(0.8)
    notice = w.shot("1-disk-full")
    assert_single_button_notice(w, notice)  # "磁盘空间不足", "确定"
    answer_back_to_welcome(w, welcome)
    assert machine_state.files(box, "T:\\") == checked
    assert [p for p in checked if p.startswith("Local/tarlan/kivomixer/") and "/Check" not in p] == []
    w.press(TITLE_CLOSE)
    assert w.wait() == 0
    return d


def silent_on_tiny_drive(box, wizards, mount):
    d = "T:\\Kivo"
    start = log_length(box)
    assert box.install(f"-silence {d}", installer=NEW).code == -3
    assert any(m.startswith("MixerSetupControl::runSilentDecompress, ") and m.endswith(" MB needed.")
               for m in messages_since(box, start))
    assert machine_state.files(box, "T:\\") == {}, "written on the drive"
    return d


@needs_root
@pytest.mark.parametrize("run", [wizard_on_tiny_drive, silent_on_tiny_drive], ids=["wizard", "silent"])
def test_drive_too_small_is_told_before_anything_is_written(box, wizards, tmp_path, run):
    with ram_drive(box, tmp_path / "t-drive", "1m") as mount:
        start = log_length(box)
        d = run(box, wizards, mount)
        msgs = messages_since(box, start)
        assert not any(m.startswith(FIRST_INSTALLED_FILE) for m in msgs)
        assert machine_state.leftovers(box, d) == []
        assert box.reg_values(KIVO_KEY) == {}


# --- the wizard killed half way ------------------------------------------------

@pytest.fixture(scope="module")
def silently_upgraded(template_prefix, tmp_path_factory):
    """A silent upgrade of 3.1.0.5 in the wizard's directory that nothing
    disturbed."""
    box = winebox.WineBox(template_prefix, tmp_path_factory.mktemp("reference"))
    try:
        install_old(box, box.default_install_dir)
        assert box.install(f'-silence "{box.default_install_dir}"', installer=NEW).code == 0
        return machine_state.snapshot(box, box.default_install_dir)
    finally:
        box.close()


def test_wizard_killed_while_extracting_is_rolled_back_by_the_next_start(box, wizards, silently_upgraded):
    d = box.default_install_dir
    install_old(box, d)
    w = wizards("killed", NEW)
    w.wait_main()
    run = WizardRun(w, NEW)
    run.press(INSTALL)
    seen = run.advance_until(lambda ms: any(m.startswith(FIRST_INSTALLED_FILE) for m in ms))
    w.shot("1-extracting")
    assert not any(m.startswith("InstallTransaction::commit") for m in seen)
    run.signal(signal.SIGKILL)
    resume_stopped(box)
    assert winebox.wait_for(lambda: not installer_pids(box, NEW), 30)
    end_started_programs(box, d)
    # Half laid: set-aside files and the journal are there.
    assert machine_state.leftovers(box, d) != []

    start = log_length(box)
    assert box.install(f'-silence "{d}"', installer=NEW).code == 0
    assert ROLLED_BACK.format(d=d) in messages_since(box, start)
    after = without_check(machine_state.snapshot(box, d))
    expected = without_check(silently_upgraded)
    assert after == expected, machine_state.differences(expected, after)
    assert machine_state.leftovers(box, d) == []
    assert client_starts_from_its_shortcut(box)
