"""Both programs run elevated: a program planted where a bare name would be
looked up first (beside the installer in the user's Downloads folder, in
the user-writable install directory) must never run. The filter is still
registered and unregistered, by the system's regsvr32."""
import winebox
from test_uninstall import CLSID_SERVER, D, installed, run_silently

RECORD = "C:\\kivo-test\\planted-regsvr32.txt"


def plant(box, windows_dir):
    box.env["KIVO_PLANTED_RECORD"] = RECORD
    return box.put(winebox.PLANTED_REGSVR32, windows_dir)


def test_regsvr32_beside_the_installer_never_runs(box):
    plant(box, f"C:\\users\\{box.user}\\Downloads\\新 下载")
    assert box.install(f'-silence "{D}"').code == 0
    assert winebox.wait_for(lambda: box.reg_values(CLSID_SERVER) != {})
    server = box.reg_values(CLSID_SERVER)[""][1]
    assert server.lower() == (D + "\\Stable\\KivoVirtualCam.ax").lower()
    assert f'MixerSetupCore::RegsvrAxCom, run regsvr32 -s "{D}\\Stable\\KivoVirtualCam.ax", result is 33.' \
        in box.log_messages()
    assert not box.host_path(RECORD).exists()


def test_regsvr32_in_the_install_directory_never_runs(box):
    installed(box)
    plant(box, D)
    msgs = run_silently(box)
    assert f'KivoUninstallCore::unRegsvrAxComM, order is regsvr32 -s -u "{D}\\Stable\\KivoVirtualCam.ax"' in msgs
    assert "KivoUninstallCore::unRegsvrAxComM, ret is 33" in msgs
    assert winebox.wait_for(lambda: box.reg_values(CLSID_SERVER) == {})
    assert not box.host_path(RECORD).exists()
