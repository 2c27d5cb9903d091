"""The installer's wizard as a person meets it: started without options on a
virtual desktop with a compositing manager, driven with real xdotool clicks
and keys, photographed at every step (build/windows/wizard-shots/).

Positions are window pixels of the 610 x 460 main window (its content sits
11 pixels in) and of the 351 x 192 check window at 100 %; at other display
scales the session maps them (desktop.Session).
"""
import contextlib
import shutil
import subprocess
import time

import desktop
import golden
import payload
import winebox

SHOTS = winebox.BUILD / "wizard-shots"
LARGE = payload.variant("large")
MAIN = (610, 460)
CHECK = (351, 192)
TITLE = "Kivo Mixer"
MUTEX = "{F990D2B8-6CAE-AAAE-539B-21B38122ACA7}"
KIVO_KEY = r"HKEY_CURRENT_USER\Software\tarlan\kivomixer"
KIVO_COM_KEY = r"HKEY_CURRENT_USER\Software\tarlan\com.kivo.kivomixer"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\KivoMixer"
CLSID_KEY = r"HKEY_CLASSES_ROOT\CLSID\{6B0A3E55-1F7C-4C0B-9E52-3A5C8E1D7F21}\InprocServer32"
SHELL_FOLDERS = r"HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Explorer\User Shell Folders"

# Main window.
INSTALL = (305, 384)          # "立即安装", later "同  意" in the licence view
INSTALL_FACE = (235, 372)     # a point of that button away from its caption
WELCOME = (40, 95, 320, 80)  # the welcome page's name and slogan
LICENCE_CHECK = (38, 311)
LINK = (210, 313)
FINISH = (305, 264)           # "马上体验"
TITLE_CLOSE = (582, 24)
BAR = (33, 403, 545)          # progress bar: left x, middle row y, length
LICENCE_SCROLL_THUMB = (573, 80)
# Message box (330 x 170 panel centred in the content).
BOX_OK = (267, 280)
BOX_CANCEL = (355, 280)
BOX_PANEL = (305, 200)
BOX_TEXT = (145, 185, 325, 60)  # the box's icon and message
# Beside the panel, over the install button: the box (a see-through layer
# for hit testing) lets clicks over the window's surface drag the window,
# while over a control it takes them itself.
BESIDE_BOX = (305, 384)
BOX_BORDER = (137, 230)       # inside the border band left of the panel
# Check window.
CHECK_CANCEL = (267, 149)
CHECK_RETRY = (175, 149)
CHECK_TEXT = (40, 60, 280, 50)  # its message


class Wizard(desktop.Session):
    """The installer started without options, the way a double-click starts it."""

    def __init__(self, box, desk, name, installer=winebox.INSTALLER, *args):
        box.hold_event(winebox.START_EVENT, signaled=True)
        exe = box.put(installer, f"C:\\users\\{box.user}\\Downloads\\新 下载")
        super().__init__(box, desk, SHOTS / name, exe, *args)
        self.main = None

    def wait_main(self) -> str:
        """The main window, once it shows the welcome page: its picture
        and texts as the reference shows them, and the install button."""
        self.main = self.wait_window(TITLE, size=MAIN, seconds=90)
        shots = []

        # The reference pictures are 100 % renderings: at other scales the
        # texts are drawn anew, at their own size.
        compare = self.dpi == winebox.BASE_DPI

        def welcome_shown():
            shots[:] = [self.shot("_welcome")]
            return is_blue(self.pixel(shots[0], *INSTALL_FACE)) and (
                not compare or golden.refreshing() or golden.matches(shots[0], WELCOME, "welcome"))

        winebox.wait_for(welcome_shown, 30)
        assert is_blue(self.pixel(shots[0], *INSTALL_FACE)), "no install button on the main window"
        if compare:
            golden.assert_matches(shots[0], WELCOME, "welcome")
        return self.main

    def keep_log(self):
        """The installer's log beside the screenshots (UTF-8)."""
        try:
            (self.shots / "setupV2.log.txt").write_text("\n".join(self.box.log_messages()) + "\n", encoding="utf-8")
        except (FileNotFoundError, AssertionError):
            pass

    def shot(self, name: str):
        return self.screenshot(name, self.main)

    def pixel(self, path, x, y):
        """The colour at logical window pixel (x, y) of a screenshot."""
        return desktop.pixel(path, *self.device(x, y))

    def press(self, point, pause=0.6):
        self.click(self.main, *point, pause=pause)

    def log_has(self, text: str) -> bool:
        try:
            return any(text in m for m in self.box.log_messages())
        except (FileNotFoundError, AssertionError):
            return False

    def wait_log(self, text: str, seconds: float = 120):
        assert winebox.wait_for(lambda: self.log_has(text), seconds), f"log never said {text!r}"


def is_blue(rgb) -> bool:
    r, g, b = rgb
    return b > 180 and r < 90


def is_grey(rgb) -> bool:
    return max(rgb) - min(rgb) < 20 and 150 < rgb[0] < 230


def assert_single_button_notice(w, notice):
    """A message box is really drawn on |notice|: the white panel, dark text
    beside the icon, and one button ("确定") where cancel sits, with bare
    panel where OK would be."""
    assert w.pixel(notice, *BOX_PANEL) == (255, 255, 255), "no notice"
    text = sum(1 for y in range(200, 224) for rgb in desktop.row_pixels(notice, 285, y, 80) if max(rgb) < 150)
    assert text > 100, "the notice has no text"
    assert all(rgb == (255, 255, 255) for rgb in desktop.row_pixels(notice, 200, BOX_OK[1], 100)), "an OK button"
    assert any(rgb != (255, 255, 255) for rgb in desktop.row_pixels(notice, 310, BOX_CANCEL[1], 90)), "no button"


def local_appdata_on(box, folder: str):
    """Moves the wizard's default directory: Wine takes the registered local
    application-data folder, so the wizard installs below |folder|."""
    box.wine("reg", "add", SHELL_FOLDERS, "/v", "Local AppData", "/t", "REG_EXPAND_SZ", "/d", folder, "/f")
    return folder + "\\tarlan\\kivomixer"


def installed_state(box, d: str) -> dict:
    """What an installation leaves besides the installer's own records."""
    # The wizard's check writes the filter into Check first; a silent run
    # makes only the single-instance test.
    tree = [p for p in box.tree(d)
            if not p.endswith((".starts.txt", "installstat.txt")) and p.split("/")[0] != "Check"]
    regs = {}
    for key in (KIVO_KEY, KIVO_COM_KEY, UNINSTALL_KEY):
        values = box.reg_values(key)
        values.pop("EstimatedSize", None)
        regs[key] = values
    assert winebox.wait_for(lambda: box.reg_values(CLSID_KEY) != {})
    links = {}
    for link in (f"C:\\users\\{box.user}\\Desktop\\Kivo伴侣.lnk",
                 box.appdata + "\\Microsoft\\Windows\\Start Menu\\Programs\\Kivo伴侣\\卸载Kivo伴侣.lnk"):
        links[link] = box.read_link(link)
    return {"tree": tree, "registry": regs, "filter": box.reg_values(CLSID_KEY), "links": links}


def setup_ini(box) -> dict:
    path = box.host_path(box.appdata + "\\tarlan\\kivomixer\\setup.ini")
    if not path.exists():
        return {}
    lines = path.read_bytes().decode("gbk").splitlines()
    return dict(line.split("=", 1) for line in lines if "=" in line)


def assert_installed_as_silently(box, stats_server, silent_reference, version="3.1.0.5",
                                 installer=winebox.INSTALLER):
    """After "马上体验": the client of |version| started with -reg, the flags
    and the report written, and the machine as a silent installation of the
    same payload leaves a fresh one."""
    d = box.default_install_dir
    client_starts = box.host_path(d + f"\\{version}\\KivoMixer.starts.txt")
    assert winebox.wait_for(client_starts.exists)
    assert client_starts.read_text(encoding="utf-8").splitlines() == [f'"{d}\\{version}\\KivoMixer.exe" "-reg"']
    flags = setup_ini(box)
    assert flags.get("ReRudiPluginInstalled") == "1" and flags.get("macId")
    # (Other installers on this host may report to the same port meanwhile.)
    assert f"/KivoMixerInstall.php?mac={flags['macId']}&version={version}&installed=1" in stats_server.paths
    wizard_state = installed_state(box, d)
    # The same payload installed silently on a fresh machine.
    silent_state = silent_reference(d, installer)
    only_wizard = set(wizard_state["tree"]) - set(silent_state["tree"])
    only_silent = set(silent_state["tree"]) - set(wizard_state["tree"])
    assert not only_wizard and not only_silent, (only_wizard, only_silent)
    assert silent_state == wizard_state


@contextlib.contextmanager
def camera_filter_holders(box):
    """Two programs that hold the camera filter while the block runs: one the
    display-name map knows (QQ.exe), one it does not (kivo_test_helper.exe)."""
    ax = box.put(payload.SAMPLE_APP / "3.1.0.5" / "KivoVirtualCam.ax", "C:\\kivo-test\\cam")
    holders = []
    try:
        for exe in (box.put(winebox.TEST_HELPER, "C:\\kivo-test"),
                    box.put(winebox.TEST_HELPER, "C:\\kivo-test\\qq").replace("kivo_test_helper.exe", "QQ.exe")):
            if exe.endswith("QQ.exe"):
                shutil.copy2(winebox.TEST_HELPER, box.host_path(exe))
            proc = subprocess.Popen(["wine", exe, "hold-library", ax], env=box.env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            holders.append(proc)
            assert proc.stdout.readline().decode().strip() == "ready"
        yield
    finally:
        for proc in holders:
            proc.stdin.close()
            proc.wait(timeout=30)


def answer_back_to_welcome(w, welcome):
    """Answers a welcome-page notice with its one button: the wizard still
    runs and shows the welcome page as it was before (|welcome|)."""
    w.press(BOX_CANCEL)
    back = w.shot("2-answered")
    assert w.running()
    assert w.pixel(back, *BOX_PANEL) == w.pixel(welcome, *BOX_PANEL), "the notice stayed"
    assert is_blue(w.pixel(back, *INSTALL_FACE)), "not the welcome page's install button"
    assert desktop.differing_pixels(back, welcome, 20, 40, 570, 380) < 100, "the welcome page changed"


@contextlib.contextmanager
def check_window_while_installer_runs(box, wizards, name: str, shot: str):
    """A wizard started while another installer holds the mutex: its check
    window telling so, once the check's log line is written and the window
    has settled, photographed as |shot|. Yields (session, window, shot); the
    mutex is let go afterwards."""
    first = box.hold_mutex(MUTEX)
    try:
        w = wizards(name)
        check = w.wait_window(TITLE, size=CHECK)
        w.wait_log("Check result is CR_SetupExist")
        time.sleep(0.8)
        yield w, check, w.screenshot(shot, check)
    finally:
        box.release(first)

