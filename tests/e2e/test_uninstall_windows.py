"""The uninstaller's two windows as a person uses them, after a real
installation: the question, the running-client notice, the progress
window and its end, driven with real xdotool clicks on a virtual desktop
with a compositing manager and photographed at every step
(build/windows/uninstall-shots/; look at them).

Positions are window pixels of the 351 x 193 windows (their content sits
11 pixels in).
"""
import re
import subprocess
import time

import pytest

import desktop
import golden
import winebox
import test_uninstall as base
from test_uninstall import D, KIVO_KEY, KIVO_COM_KEY, UNINSTALL_KEY, CLSID_SERVER, END_LINE

pytestmark = pytest.mark.skipif(desktop.tools_missing(), reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")

SHOTS = winebox.BUILD / "uninstall-shots"
SIZE = (351, 193)
PROMPT_TITLE = "KivoMixer 卸载"
MAIN_TITLE = "KivoMixer卸载"
CLOSE = (324, 24)
CONFIRM = (135, 148)
CANCEL = (219, 148)
FINISH = (178, 148)
QUESTION_ICON = (11 + 80 + 18, 11 + 34 + 32 + 18)
QUESTION_BLUE = (27, 146, 229)
QUESTION_BOX = (QUESTION_ICON[0] - 15, QUESTION_ICON[1] - 15, 30, 30)
TEXT_ROW = (11 + 34 + 32 + 18)          # the question's and the status text's row
WARNING_ORANGE = (245, 166, 35)
FINISH_ICON = (11 + 100 + 3, 11 + 34 + 32 + 3, 30, 30)
BAR_GROUND = (230, 234, 238)
BAR = (240, 11 + 34 + 32 + 17, 90, 12)     # the bar's right part (the status text is 17 high)
NOTICE_LAST_LINE = (90, 112, 220, 14)
LIST = (43, 118, 290, 16)               # the file lines' area: x, y, width, height
# Text regions compared with golden/ (see golden.py).
QUESTION_TEXT = (130, TEXT_ROW - 12, 200, 24)
FINISHED_TEXT = (140, TEXT_ROW - 14, 140, 28)
NOTICE_TEXT = (80, 50, 260, 80)


class Uninstall(desktop.Session):
    """Uninstall.exe started the way a double-click (or Programs and
    Features) starts it: through CreateProcess with exactly |line|."""

    def __init__(self, box, desk, name, line=None, application=D + "\\Uninstall.exe"):
        helper = box.put(winebox.TEST_HELPER, "C:\\kivo-test")
        line = line or f'"{application}"'
        super().__init__(box, desk, SHOTS / name, helper, "run", application, line)

    def wait_prompt(self) -> str:
        return self.wait_window(PROMPT_TITLE, size=SIZE, seconds=90)

    def wait_main(self) -> str:
        return self.wait_window(MAIN_TITLE, size=SIZE, seconds=90)

    def pointer_away(self):
        """The pointer off every window, so that pictures show no hover."""
        self.xdotool("mousemove", "2", "2")
        time.sleep(0.4)


def intact(box):
    """Files, filter, registry values, uninstall entry and shortcuts of the
    installation are all there."""
    assert box.host_path(D + "\\3.1.0.5\\KivoMixer.exe").exists()
    assert box.host_path(D + "\\Uninstall.exe").exists()
    assert box.reg_values(KIVO_KEY) != {}
    assert box.reg_values(KIVO_COM_KEY) != {}
    assert box.reg_export(UNINSTALL_KEY) != ""
    for link in base.links(box)[0]:
        assert box.host_path(link).exists(), link


def removed(box, filter_too=True, directory=D):
    """The installation in |directory| is gone; the filter's registration
    too unless only the copy ran (the first process removes that)."""
    assert not box.host_path(directory).exists()
    if filter_too:
        assert winebox.wait_for(lambda: box.reg_values(CLSID_SERVER) == {})
    assert box.reg_values(KIVO_KEY) == {}
    assert box.reg_values(KIVO_COM_KEY) == {}
    assert box.reg_export(UNINSTALL_KEY) == ""
    files, group = base.links(box)
    for link in files:
        assert not box.host_path(link).exists(), link
    assert not box.host_path(group).exists()


def near(shot, colour, x, y, w, h, tolerance=40):
    """How many pixels of a rectangle of a screenshot lie within
    |tolerance| of |colour| in every channel."""
    raw = subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return sum(1 for i in range(0, len(raw) - 2, 3)
               if all(abs(raw[i + k] - colour[k]) <= tolerance for k in range(3)))


def dark_pixels(shot, x, y, w, h):
    """Pixels of the windows' dark text (51, 51, 51) in a rectangle."""
    return near(shot, (51, 51, 51), x, y, w, h)


def bar_pixels(shot):
    """Pixels of the bar's fill or ground in its right part."""
    return near(shot, BAR_GROUND, *BAR, tolerance=8) + near(shot, QUESTION_BLUE, *BAR, tolerance=20)


def ask_shot(session, name):
    window = session.wait_prompt()
    session.pointer_away()
    assert_question(session.screenshot(name, window))
    return window


def assert_question(shot):
    # White ground, the question icon and a line of dark text beside it.
    assert desktop.pixel(shot, 40, 120) == (255, 255, 255)
    assert near(shot, QUESTION_BLUE, *QUESTION_BOX, tolerance=20) > 300
    golden.assert_matches(shot, QUESTION_TEXT, "uninstall-question")


def assert_hover_face(plain, hovered, button):
    """The button at |button| (its caption's centre) wears its hover face
    in |hovered| and its normal one in |plain|: the face beside the
    caption changed colour, and nothing else of the window did."""
    x, y = button
    before, after = desktop.pixel(plain, x - 25, y), desktop.pixel(hovered, x - 25, y)
    assert max(abs(a - b) for a, b in zip(before, after)) > 20, f"no hover face: {before} -> {after}"
    assert desktop.differing_pixels(plain, hovered, 0, 0, SIZE[0], y - 20) == 0, "more than the button changed"


def spread_files(box, count, directory=D):
    """Gives the installation in |directory| |count| more small files, so
    that its deletion takes long enough to be watched."""
    folder = box.host_path(directory + "\\3.1.0.5\\res\\cache")
    folder.mkdir(parents=True, exist_ok=True)
    for i in range(count):
        (folder / f"片段{i:05d}.dat").write_bytes(b"x" * 64)


def finished(box):
    return "Clean finish, stop timer." in base.uninstall_log(box)


@pytest.mark.parametrize("button", ["cancel", "close"])
def test_question_answered_no_removes_nothing(box, desk, button):
    base.installed(box)
    session = Uninstall(box, desk, f"ask-{button}")
    try:
        window = ask_shot(session, "prompt-ask")
        session.hover(window, *CONFIRM)
        hovered = session.screenshot("prompt-ask-hover", window)
        assert_hover_face(session.shots / "prompt-ask.png", hovered, CONFIRM)
        session.click(window, *(CANCEL if button == "cancel" else CLOSE))
        assert session.wait(60) == 0
        assert session.wait_no_window(window)
    finally:
        session.kill()
    msgs = base.uninstall_log(box)
    assert "MixerUninstallControl::uninstall, run model is 0." in msgs
    assert not any(m.startswith("para is") for m in msgs)
    assert msgs.count(END_LINE) == 1
    intact(box)


def test_confirmed_uninstall_shows_progress_and_finish(box, desk):
    base.installed(box)
    spread_files(box, 2500)
    session = Uninstall(box, desk, "confirm")
    try:
        window = ask_shot(session, "prompt-ask")
        session.click(window, *CONFIRM)
        session.pointer_away()
        # The first process ends once the check has passed and the copy runs.
        assert session.wait(90) == 0

        main = session.wait_main()
        shot = session.screenshot("main-progress", main)
        msgs = base.uninstall_log(box)
        assert "MixerUninstallControl::uninstall, run model is 2." in msgs
        assert f'para is -delete -path "{D}"' in msgs
        assert any(m.startswith("rect is: ") for m in msgs)
        assert not finished(box), "the deletion ended before the window could be seen"
        # Status text, the bar and at least one file line under it.
        # The bar (its fill and its ground) and no finish icon yet.
        assert bar_pixels(shot) > 500
        assert near(shot, WARNING_ORANGE, *FINISH_ICON, tolerance=20) == 0
        assert near(shot, (102, 102, 102), *LIST, tolerance=30) > 20

        # Nothing closes it while it deletes: no close button, the button disabled.
        session.click(main, *CLOSE)
        session.click(main, *FINISH)
        assert not finished(box), "the deletion ended before the clicks could be tried on it"
        assert main in session.visible_windows(MAIN_TITLE), "a click closed the window while it deleted"

        session.pointer_away()
        assert winebox.wait_for(lambda: finished(box), 180)
        time.sleep(0.8)
        done = session.screenshot("main-finished", main)
        # The finish icon and "卸载完毕" where the status and the bar were.
        assert near(done, WARNING_ORANGE, *FINISH_ICON, tolerance=20) > 300
        golden.assert_matches(done, FINISHED_TEXT, "uninstall-finished")
        assert bar_pixels(done) == 0
        session.hover(main, *FINISH)
        session.screenshot("main-finished-hover", main)
        session.click(main, *FINISH)
        msgs = base.wait_for_runs(box, 2)
        assert session.wait_no_window(main)
    finally:
        session.kill()
    assert msgs.count(END_LINE) == 2
    removed(box)


@pytest.mark.parametrize("arguments", [
    "-SILENCE",                     # options keep their case: not silent
    '-delete -path "C:\\no such folder"',  # falls back to the own folder
], ids=["capitals", "missing-directory"])
def test_first_process_models_that_ask(box, desk, arguments):
    base.installed(box)
    session = Uninstall(box, desk, "models", line=f'"{D}\\Uninstall.exe" {arguments}')
    try:
        session.click(session.wait_prompt(), *CONFIRM)
        assert session.wait(90) == 0
        main = session.wait_main()
        assert winebox.wait_for(lambda: finished(box), 120)
        time.sleep(0.8)
        session.click(main, *FINISH)
        msgs = base.wait_for_runs(box, 2)
    finally:
        session.kill()
    assert "MixerUninstallControl::uninstall, run model is 0." in msgs
    assert f"MixerUninstallControl::_initPath, current path is : {D}\\" in msgs
    assert f'para is -delete -path "{D}"' in msgs
    assert "MixerUninstallControl::uninstall, run model is 2." in msgs
    removed(box)


@pytest.mark.parametrize("arguments", [f'-delete -path="{D}"', f'-delete -path "{D}"'],
                         ids=["equals", "blank"])
def test_the_copy_takes_a_quoted_directory_with_blanks(box, desk, arguments):
    base.installed(box)
    copy = box.put(winebox.UNINSTALLER, "C:\\kivo-test\\copy")
    session = Uninstall(box, desk, "copy", line=f'"{copy}" {arguments}', application=copy)
    try:
        main = session.wait_main()
        assert winebox.wait_for(lambda: finished(box), 120)
        time.sleep(0.8)
        session.click(main, *FINISH)
        assert session.wait(60) == 0
    finally:
        session.kill()
    msgs = base.uninstall_log(box)
    assert "MixerUninstallControl::uninstall, run model is 2." in msgs
    assert f"MixerFileCleaner::setPath, path is {D}\\." in msgs
    removed(box, filter_too=False)


def test_finished_window_closes_with_its_close_button(box, desk):
    base.installed(box)
    session = Uninstall(box, desk, "close-after-finish")
    try:
        session.click(session.wait_prompt(), *CONFIRM)
        main = session.wait_main()
        assert winebox.wait_for(lambda: finished(box), 120)
        time.sleep(0.8)
        session.click(main, *CLOSE)
        base.wait_for_runs(box, 2)
        assert session.wait_no_window(main)
    finally:
        session.kill()
    removed(box)


@pytest.mark.parametrize("answer", ["retry", "cancel"])
def test_running_client_notice(box, desk, answer):
    base.installed(box)
    client = base.start_client(box, D + "\\KivoMixer.exe")
    session = Uninstall(box, desk, f"running-{answer}")
    try:
        window = session.wait_prompt()
        session.click(window, *CONFIRM)
        session.pointer_away()
        # The check finds the client: the window comes back in state 1 with
        # the three-line notice where the question was.
        shots = []

        def notice_shown():
            if window not in session.visible_windows(PROMPT_TITLE):
                return False
            shots[:] = [session.screenshot("prompt-running", window)]
            # The notice's third line lies below the question's only one.
            return dark_pixels(shots[0], *NOTICE_LAST_LINE) > 40

        assert winebox.wait_for(notice_shown, 30)
        assert session.geometry(window)[2:] == SIZE
        # The question and its icon are gone; the warning icon is there.
        assert near(shots[0], QUESTION_BLUE, *QUESTION_BOX, tolerance=20) == 0
        golden.assert_matches(shots[0], NOTICE_TEXT, "uninstall-client-running")
        if answer == "cancel":
            session.click(window, *CANCEL)
            assert session.wait(60) == 0
            msgs = base.uninstall_log(box)
            assert not any(m.startswith("para is") for m in msgs)
            intact(box)
            return
        client.kill()
        client.wait(timeout=30)
        session.click(window, *CONFIRM)  # "重试"
        assert session.wait(90) == 0
        main = session.wait_main()
        assert winebox.wait_for(lambda: finished(box), 120)
        time.sleep(0.8)
        session.click(main, *FINISH)
        base.wait_for_runs(box, 2)
    finally:
        session.kill()
        if client.poll() is None:
            client.kill()
    removed(box)


def test_uninstall_entry_strings(box, desk):
    """What Programs and Features runs: UninstallString asks first;
    QuietUninstallString removes without a window."""
    base.installed(box)
    entry = box.reg_values(UNINSTALL_KEY)
    loud = entry["UninstallString"][1]
    quiet = entry["QuietUninstallString"][1]
    assert loud == f'"{D}\\Uninstall.exe"'

    session = Uninstall(box, desk, "entry", line=loud)
    try:
        ask_shot(session, "prompt-from-entry")
        session.click(session.wait_prompt(), *CANCEL)
        assert session.wait(60) == 0
    finally:
        session.kill()
    intact(box)

    m = re.fullmatch(r'"([^"]+)"\s*(.*)', quiet)
    assert m, quiet
    assert box.run(m.group(1), m.group(2)).code == 0
    msgs = base.wait_for_runs(box, 3)
    removed(box)
    # Silent: models 1 and 3, and no progress window was ever built (its
    # construction logs where its status text lies).
    assert "MixerUninstallControl::uninstall, run model is 1." in msgs
    assert "MixerUninstallControl::uninstall, run model is 3." in msgs
    assert not any(m.startswith("rect is: ") for m in msgs)
