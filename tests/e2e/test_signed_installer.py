"""A signed build: the installer and the uninstaller it carries bear valid
Authenticode signatures (SHA-256, with the product's description and web
address) of the build's throw-away certificate, a changed byte breaks them,
and the signed installer installs silently and by wizard exactly as the
unsigned one does."""
import subprocess
import sys

import pytest

import desktop
import payload
import release
import winebox
from wizard_session import CHECK, FINISH, INSTALL, INSTALL_FACE, TITLE, assert_installed_as_silently, is_blue

CHECK_INSTALLATION = winebox.ROOT / "scripts" / "check-installation.py"


def flip_byte(source, target, where):
    data = bytearray(source.read_bytes())
    data[int(len(data) * where)] ^= 0x01
    target.write_bytes(bytes(data))
    return target


def assert_signed(program, description):
    result = release.verify(program)
    assert result.returncode == 0, result.stdout + result.stderr
    text = result.stdout
    assert "Message digest algorithm  : SHA256" in text
    assert f"Text description: {description}" in text
    assert f"URL description: {release.build_setting('KIVO_PUBLISHER_SITE')}" in text
    assert "Signature verification: ok" in text


def test_installer_and_the_uninstaller_it_carries_are_signed(tmp_path):
    assert_signed(release.SIGNED, "Kivo伴侣 安装程序")
    packed = release.extract_from_resource(release.SIGNED, "install/Uninstall.exe", tmp_path)
    assert_signed(packed, "Kivo伴侣 卸载程序")
    # The very program that was signed, not a copy signed after packing.
    assert packed.read_bytes() == release.SIGNED_UNINSTALLER.read_bytes()


@pytest.mark.parametrize("program, trusted_root", [
    # One byte of the payload resource, one of the code.
    (lambda tmp: flip_byte(release.SIGNED, tmp / "payload-byte.exe", 0.5), release.TEST_ROOT),
    (lambda tmp: flip_byte(release.SIGNED, tmp / "code-byte.exe", 0.02), release.TEST_ROOT),
    # Unchanged, but judged by roots that do not hold the test certificate.
    (lambda tmp: release.SIGNED, None),
    # The unsigned build's installer.
    (lambda tmp: winebox.INSTALLER, release.TEST_ROOT),
], ids=["payload-byte", "code-byte", "untrusted-root", "unsigned"])
def test_verification_fails(tmp_path, program, trusted_root):
    result = release.verify(program(tmp_path), trusted_root)
    assert result.returncode != 0, result.stdout


def test_signed_installer_installs_silently_as_the_unsigned_one(box, template_prefix, tmp_path):
    d = "C:\\Program Files (x86)\\Kivo 伴侣"
    assert box.install(f'-silence "{d}"', installer=release.SIGNED).code == 0
    check = subprocess.run([sys.executable, str(CHECK_INSTALLATION), str(payload.SAMPLE_APP),
                            str(release.SIGNED_UNINSTALLER), str(box.host_path(d))], capture_output=True, text=True)
    assert check.returncode == 0, check.stdout
    installed = box.host_path(d + "\\Uninstall.exe")
    assert_signed(installed, "Kivo伴侣 卸载程序")

    # The unsigned installer on a fresh machine leaves the same tree.
    unsigned = winebox.WineBox(template_prefix, tmp_path / "unsigned")
    try:
        assert unsigned.install(f'-silence "{d}"').code == 0
        assert unsigned.tree(d) == box.tree(d)
    finally:
        unsigned.close()


@pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")
def test_signed_installer_installs_by_wizard_as_silently(box, wizards, stats_server, silent_reference):
    w = wizards("signed-install", release.SIGNED)
    w.wait_window(TITLE, size=CHECK)
    w.wait_main()
    assert is_blue(w.pixel(w.shot("1-welcome"), *INSTALL_FACE))
    w.press(INSTALL, pause=0.1)
    w.wait_log("MixerMainWindow::onNextClicked, current page is 1")
    assert winebox.wait_for(lambda: is_blue(w.pixel(w.shot("2-finish"), *FINISH)), 15)
    w.press(FINISH)
    assert w.wait() == 0
    assert_installed_as_silently(box, stats_server, silent_reference, installer=release.SIGNED)
    assert_signed(box.host_path(box.default_install_dir + "\\Uninstall.exe"), "Kivo伴侣 卸载程序")

