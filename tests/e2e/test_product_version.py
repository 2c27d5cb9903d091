"""The product version is a build input: the packer refuses an application
of another version, the configure refuses a version that is not one, and
the installers built for other versions install and report those."""
import subprocess
import sys
from pathlib import Path

import pytest

import payload
import winebox

PACKER = winebox.ROOT / "scripts" / "pack-payload.py"
CHECK_INSTALLATION = winebox.ROOT / "scripts" / "check-installation.py"
D = "C:\\Program Files (x86)\\Kivo 伴侣"
KIVO_KEY = r"HKEY_CURRENT_USER\Software\tarlan\kivomixer"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\KivoMixer"

BOM = b"\xef\xbb\xbf"


def launcher(no, path, quote='"'):
    return (BOM + b'<?xml version="1.0" encoding="utf-8"?>\r\n<LauncherInfo>\r\n  <VersionInfo No=' +
            f"{quote}{no}{quote} Path={quote}{path}{quote}".encode() + b' Enable="1"/>\r\n</LauncherInfo>\r\n')


def make_app(root: Path, client_folder, launcher_bytes):
    """An application folder as small as the packer's checks allow."""
    root.mkdir()
    if launcher_bytes is not None:
        (root / "Launcher.xml").write_bytes(launcher_bytes)
    if client_folder:
        (root / client_folder).mkdir()
        (root / client_folder / "KivoMixer.exe").write_bytes(b"MZ")
    return root


def packer(*args):
    return subprocess.run([sys.executable, str(PACKER), *map(str, args)], capture_output=True, text=True)


@pytest.mark.parametrize("client_folder,launcher_bytes,message", [
    pytest.param("3.1.0.6", launcher("3.1.0.5", "3.1.0.5"),
                 "names version 3.1.0.5 (VersionInfo No), but the installer installs version 3.1.0.6",
                 id="launcher-of-another-version"),
    pytest.param("3.1.0.6", launcher("3.1.0.6", "3.1.0.5"),
                 "names version 3.1.0.5 (VersionInfo Path), but the installer installs version 3.1.0.6",
                 id="path-of-another-version"),
    pytest.param("3.1.0.6", launcher("3.1.0.5", "3.1.0.6", quote=""),
                 "names version 3.1.0.5 (VersionInfo No)", id="unquoted-attributes"),
    pytest.param("3.1.0.5", launcher("3.1.0.6", "3.1.0.6"),
                 "has no 3.1.0.6/KivoMixer.exe (it holds 3.1.0.5/KivoMixer.exe): not an application "
                 "folder of version 3.1.0.6", id="client-in-another-version-folder"),
    pytest.param(None, launcher("3.1.0.6", "3.1.0.6"), "has no 3.1.0.6/KivoMixer.exe: not an application",
                 id="no-client"),
    pytest.param("3.1.0.6", None, "has no Launcher.xml", id="no-launcher"),
    pytest.param("3.1.0.6", BOM + b"<LauncherInfo></LauncherInfo>\r\n", "names no version",
                 id="launcher-without-version"),
])
def test_packer_refuses_an_application_of_another_version(tmp_path, client_folder, launcher_bytes, message):
    app = make_app(tmp_path / "app", client_folder, launcher_bytes)
    checked = packer("check-app", "--version", "3.1.0.6", app)
    assert checked.returncode == 1
    assert message in checked.stderr
    # The build packs with the same check first: nothing is written.
    uninstaller = tmp_path / "Uninstall.exe"
    uninstaller.write_bytes(b"MZ")
    packed = packer("pack", "--version", "3.1.0.6", app, uninstaller, tmp_path / "out.7z")
    assert packed.returncode == 1 and message in packed.stderr
    assert not (tmp_path / "out.7z").exists()


def test_packer_takes_an_application_of_its_version(tmp_path):
    app = make_app(tmp_path / "app", "3.1.0.6", launcher("3.1.0.6", "3.1.0.6"))
    assert packer("check-app", "--version", "3.1.0.6", app).returncode == 0
    uninstaller = tmp_path / "Uninstall.exe"
    uninstaller.write_bytes(b"MZ")
    assert packer("pack", "--version", "3.1.0.6", app, uninstaller, tmp_path / "out.7z").returncode == 0
    assert "install/3.1.0.6/KivoMixer.exe" in payload.entries(tmp_path / "out.7z")
    # The archive check holds it to the version it is given.
    refused = packer("check", "--version", "3.1.0.5", tmp_path / "out.7z")
    assert refused.returncode == 1 and "lacks install/3.1.0.5/KivoMixer.exe" in refused.stderr


def configure(tmp_path, *settings):
    return subprocess.run(["cmake", "--preset", "windows", "-S", str(winebox.ROOT), "-B", str(tmp_path / "b"),
                           *settings], capture_output=True, text=True, cwd=winebox.ROOT)


@pytest.mark.parametrize("version,message", [
    ("3.1", 'KIVO_PRODUCT_VERSION is "3.1": it must be four dot-separated decimal numbers'),
    ("3.1.0.5-beta", 'KIVO_PRODUCT_VERSION is "3.1.0.5-beta": it must be four dot-separated'),
    ("3.1.0.65536", "65536 does not fit a version record"),
])
def test_configure_refuses_a_version_that_is_not_one(tmp_path, version, message):
    result = configure(tmp_path, f"-DKIVO_PRODUCT_VERSION={version}")
    assert result.returncode != 0
    assert message in " ".join(result.stderr.split())


def test_configure_refuses_a_payload_folder_of_another_version(tmp_path):
    app = make_app(tmp_path / "app", "3.1.0.5", launcher("3.1.0.5", "3.1.0.5"))
    result = configure(tmp_path, "-DKIVO_PRODUCT_VERSION=3.1.0.6", f"-DKIVO_PAYLOAD_APP_DIR={app}")
    assert result.returncode != 0
    text = " ".join(result.stderr.split())
    assert "KIVO_PAYLOAD_APP_DIR does not fit KIVO_PRODUCT_VERSION 3.1.0.6" in text
    assert "has no 3.1.0.6/KivoMixer.exe (it holds 3.1.0.5/KivoMixer.exe)" in text


@pytest.mark.parametrize("version", ["3.1.0.6", "3.1.0.4"])
def test_installer_of_another_version_installs_and_reports_it(box, stats_server, version):
    ini = box.host_path(box.appdata + "\\tarlan\\kivomixer\\setup.ini")
    ini.parent.mkdir(parents=True, exist_ok=True)
    ini.write_bytes(b"macId=0200AABBCCDDEE1765432100\r\n")
    assert box.install(f'-silence "{D}"', installer=payload.variant(version)).code == 0

    # Laid down as that version's application promises, nothing of 3.1.0.5.
    check = subprocess.run([sys.executable, str(CHECK_INSTALLATION), str(payload.VARIANTS / f"app-{version}"),
                            str(winebox.UNINSTALLER), str(box.host_path(D))], capture_output=True, text=True)
    assert check.returncode == 0, check.stdout
    assert box.host_path(f"{D}\\{version}\\KivoMixer.exe").is_file()
    assert not box.host_path(f"{D}\\3.1.0.5").exists()

    assert box.reg_values(UNINSTALL_KEY)["DisplayVersion"] == ("REG_SZ", version)
    assert box.reg_values(KIVO_KEY)["kivoMixerFile"] == ("REG_SZ", f"{D}\\{version}\\KivoMixer.exe")
    record = box.host_path(winebox.INSTALLSTAT_RECORD)
    assert winebox.wait_for(record.exists)
    assert record.read_text(encoding="utf-8").splitlines()[0] == \
        f'"{D}\\{version}\\installstat.exe" ""|{version}|1|i|0|1|""'
    # Other test runs on this host may report to the same port: ours carry our identifier.
    assert [p for p in stats_server.paths if "mac=0200AABBCCDDEE1765432100" in p] == [
        f"/KivoMixerInstall.php?mac=0200AABBCCDDEE1765432100&version={version}&installed=1"]


def test_uninstaller_finds_the_statistics_program_of_the_installed_version(box):
    assert box.install(f'-silence "{D}"', installer=payload.variant("3.1.0.6")).code == 0
    assert box.run(D + "\\Uninstall.exe", "-silence").code == 0
    end = "Uninstall end, exit code is 0"
    log = "unistV2.log"
    assert winebox.wait_for(lambda: box.log_path(log).exists() and box.log_messages(log).count(end) >= 2)
    # Its own version (3.3.0.0) is what it reports; the program it starts
    # is the installation's.
    assert f"MixerFileCleaner::_startInstallstat, path is {D}\\3.1.0.6\\installstat.exe, " \
           'parameter is "|3.3.0.0|1|u|"' in box.log_messages(log)
    assert not box.host_path(f"{D}\\3.1.0.6").exists()
