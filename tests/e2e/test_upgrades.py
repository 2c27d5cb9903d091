"""Release after release, silently: over a working 3.1.0.5, the installer
of a higher version (upgrade), the same one (repair) and a lower one
(downgrade) each lay their version over D, keep the user's data, point
the registry, the uninstall entry and the shortcuts at what ran, report
its version, leave no backup or journal, and an uninstall afterwards
leaves a clean machine. A drive without room for the payload is refused
before anything is written."""
import re
import xml.etree.ElementTree as ElementTree

import pytest

import machine_state
from ram_drive import ram_drive
import payload
import winebox

D = "C:\\Program Files (x86)\\我的 应用\\Kivo"
MAC = "0012345678ABCD1765000000"
MINE = {"file_path": "/aurae/music/我的歌.mp3", "file_md5": "0" * 32, "duration": "61",
        "type": "1", "user": "1", "name": "我的歌"}
END_LINE = "Uninstall end, exit code is 0"


def write_user_data(box):
    """A user who has used the client: an identifier and a song of their own."""
    user = box.host_path(machine_state.user_data(box))
    (user / "aurae").mkdir(parents=True, exist_ok=True)
    (user / "setup.ini").write_bytes(f"macId={MAC}\r\n".encode())
    (user / "aurae" / "auraelist.xml").write_text(
        '<?xml version="1.0" encoding="utf-8"?>\n<aurae>\n  <music>\n    <file '
        + " ".join(f'{k}="{v}"' for k, v in MINE.items()) + ' />\n  </music>\n</aurae>\n', encoding="utf-8")


def user_music(box):
    path = box.host_path(machine_state.user_data(box) + "\\aurae\\auraelist.xml")
    node = ElementTree.fromstring(path.read_bytes()).find("music")
    return [dict(f.attrib) for f in node.findall("file")]


def app_files(version):
    """The application folder the installer of |version| carries."""
    base = payload.SAMPLE_APP if version == "3.1.0.5" else payload.VARIANTS / f"app-{version}"
    return {p.relative_to(base).as_posix(): p.read_bytes() for p in base.rglob("*") if p.is_file()}


@pytest.mark.parametrize("installer,version", [
    pytest.param(payload.variant("3.1.0.6"), "3.1.0.6", id="upgrade"),
    pytest.param(winebox.INSTALLER, "3.1.0.5", id="repair"),
    pytest.param(payload.variant("3.1.0.4"), "3.1.0.4", id="downgrade"),
])
def test_silent_run_over_an_installation_leaves_what_ran(box, stats_server, installer, version):
    write_user_data(box)
    assert box.install(f'-silence "{D}"').code == 0
    start = len(box.log_messages())
    before = machine_state.files(box, D)

    assert box.install(f'-silence "{D}"', installer=installer).code == 0
    msgs = box.log_messages()[start:]
    assert f"MixerSetupDecompressor, version found in {D}\\ is 3.1.0.5, installing {version}." in msgs

    # Every file of what ran, byte for byte, laid over D; the older version
    # folder stays for the client, which NeedCleanOldVersion tells to clean.
    for rel, data in app_files(version).items():
        assert box.host_path(D + "\\" + rel.replace("/", "\\")).read_bytes() == data, rel
    after = machine_state.files(box, D)
    assert {rel for rel in before if rel.startswith("3.1.0.5/")} <= set(after)
    assert box.host_path(D + "\\KivoMixer.exe").read_bytes() == app_files(version)[f"{version}/KivoMixer.exe"]
    ini = box.host_path(machine_state.user_data(box) + "\\setup.ini").read_bytes().decode("ascii")
    assert f"macId={MAC}\r\n" in ini and "NeedCleanOldVersion=1" in ini
    assert user_music(box) == [MINE]

    client = f"{D}\\{version}\\KivoMixer.exe"
    assert box.reg_values(machine_state.KIVO_KEY)["kivoMixerFile"] == ("REG_SZ", client)
    entry = box.reg_values(machine_state.UNINSTALL_KEYS[0])
    assert entry["DisplayVersion"] == ("REG_SZ", version)
    assert entry["UninstallString"] == ("REG_SZ", f'"{D}\\Uninstall.exe"')
    links = {link: box.read_link(link)["target"] for link in machine_state.link_paths(box)}
    assert sorted(set(links.values())) == sorted({client, D + "\\Uninstall.exe"})
    assert stats_server.paths[-1] == f"/KivoMixerInstall.php?mac={MAC}&version={version}&installed=1"
    assert machine_state.leftovers(box, D) == []

    # An uninstall afterwards takes everything, both version folders too.
    assert box.run(D + "\\Uninstall.exe", "-silence").code == 0
    assert winebox.wait_for(lambda: box.log_path("unistV2.log").exists() and
                            box.log_messages("unistV2.log").count(END_LINE) >= 2)
    assert not box.host_path(D).exists()
    assert box.reg_values(machine_state.KIVO_KEY) == {}
    assert box.reg_export(machine_state.UNINSTALL_KEYS[0]) == ""
    assert not any(box.host_path(link).exists() for link in machine_state.link_paths(box))
    assert machine_state.leftovers(box, D) == []


def test_uninstall_removes_what_an_interrupted_upgrade_left(box):
    """A run that died leaves its backups beside D and its journal; the
    uninstaller takes them away with the installation."""
    assert box.install(f'-silence "{D}"').code == 0
    parent = box.host_path(D).parent
    backups = parent / "Kivo.kivo-rollback"
    backups.mkdir()
    (backups / "1").write_bytes(b"the old client, set aside")
    journal = box.host_path(machine_state.user_data(box) + "\\setup\\" + machine_state.JOURNAL)
    text = (f"kivo-journal 1\r\nbegin\t{D}\\\t{D}.kivo-rollback\r\n"
            f"moved\t{D}\\3.1.0.5\\KivoMixer.exe\t{D}.kivo-rollback\\1\r\ncommit\r\n")
    journal.write_bytes(b"\xff\xfe" + text.encode("utf-16-le"))
    assert box.run(D + "\\Uninstall.exe", "-silence").code == 0
    assert winebox.wait_for(lambda: box.log_path("unistV2.log").exists() and
                            box.log_messages("unistV2.log").count(END_LINE) >= 2)
    assert not box.host_path(D).exists()
    assert machine_state.leftovers(box, D) == []
    assert f"discardInterruptedRun, removed what an interrupted installation into {D}\\ left." in \
        box.log_messages("unistV2.log")


@pytest.fixture
def tiny_drive(box, tmp_path):
    """Drive T: of the machine: a 1 MiB RAM disk, less than the payload needs."""
    with ram_drive(box, tmp_path / "t-drive", "1m") as mount:
        yield mount


def test_drive_without_room_is_refused_before_anything_is_written(box, tiny_drive):
    assert box.install("-silence T:\\Kivo").code == -3
    msgs = box.log_messages()
    assert re.fullmatch(r"MixerSetupControl::runSilentDecompress, [\d.]+ MB free on T:\\Kivo, [\d.]+ MB needed\.",
                        msgs[-2]), msgs[-2]
    assert msgs[-1] == "Quit application, exit code is -3"
    assert list(tiny_drive.iterdir()) == []
    assert not list(box.host_path(machine_state.user_data(box) + "\\setup").glob("install.journal*"))
