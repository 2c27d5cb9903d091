#!/usr/bin/env python3
"""Runs the installer's wizard in a virtual display the way a person does -
welcome, licence, install, finish - and photographs every page.

    wizard-tour.py TEMPLATE_PREFIX SCRATCH_DIR SHOTS_DIR [DOCS_DIR]

It clicks with xdotool on a virtual desktop (Xvfb and a compositing
manager), saves check-window.png, welcome.png, licence.png, progress.png and
finish.png in SHOTS_DIR, lets the finish page start the installed client,
and prints "exit code: N". With DOCS_DIR it also photographs the welcome
page at 150 % display scale (welcome-150.png, from a second machine whose
display runs at 144 DPI) and copies the pictures to DOCS_DIR. The Wine
machine of the tour is left in SCRATCH_DIR/prefix for the caller to
inspect.

It exits non-zero when a page does not come (or is not the page it should
be) in time, or when the installer's exit code is not 0: a tour that
photographs a blank window is a failed tour.
"""
import shutil
import subprocess
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import desktop  # noqa: E402
import winebox  # noqa: E402

MAIN = (610, 460)
CHECK = (351, 192)
INSTALL = (305, 384)
LINK = (210, 313)
FINISH = (305, 264)


class TourFailed(Exception):
    pass


def _blue(c) -> bool:
    return c[2] > 180 and c[0] < 90


def welcome_shown(session, shot: Path) -> bool:
    """The welcome page as a person recognises it: the blue banner, the
    white body below it and the blue "立即安装" button with its light
    lettering (the licence page has a grey banner; a window that has not
    painted yet shows the backdrop)."""
    def mean(*region):
        return desktop.region_mean(shot, *session.device_rect(*region))

    banner = mean(10, 40, 340, 60)
    body = mean(20, 265, 570, 20)
    edge = mean(210, 364, 30, 40)
    text = mean(265, 372, 80, 24)
    return (_blue(banner) and min(body) > 240 and _blue(edge)
            and sum(text) - sum(edge) > 40)


def start_installer(box, desk, shots: Path):
    """The installer started from the user's downloads on |box|, as a user
    starts it (the start event already set), in a session on |desk|."""
    box.hold_event(winebox.START_EVENT, signaled=True)
    exe = box.put(winebox.INSTALLER, f"C:\\users\\{box.user}\\Downloads")
    return desktop.Session(box, desk, shots, exe)


def photograph_welcome(template: Path, scratch: Path, desk, shots: Path, name: str, dpi: int):
    """The welcome page on a fresh machine whose display runs at |dpi|."""
    box = winebox.WineBox(template, scratch, dpi)
    session = None
    try:
        session = start_installer(box, desk, shots)
        main_window = session.wait_window("Kivo Mixer", size=MAIN, seconds=90)
        expect(winebox.wait_for(lambda: welcome_shown(session, session.screenshot(name, main_window)), 30),
               f"the welcome page at {dpi} DPI was not shown within 30 s (see {name}.png)")
        time.sleep(1.0)
        session.screenshot(name, main_window)
    finally:
        if session is not None:
            session.kill()
        box.close()


def expect(done: bool, what: str):
    if not done:
        raise TourFailed(what)


def main(argv):
    template, scratch, shots = (Path(a).resolve() for a in argv[1:4])
    docs = Path(argv[4]).resolve() if len(argv) > 4 else None
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    shutil.rmtree(shots, ignore_errors=True)
    box = winebox.WineBox(template, scratch)
    desk = desktop.Desktop(scratch / "desktop")
    session = None
    code = None
    try:
        session = start_installer(box, desk, shots)
        check = session.wait_window("Kivo Mixer", size=CHECK, seconds=90)
        session.screenshot("check-window", check)
        main_window = session.wait_window("Kivo Mixer", size=MAIN, seconds=90)
        # Its first picture follows the window by a moment.
        expect(winebox.wait_for(lambda: welcome_shown(session, session.screenshot("welcome", main_window)), 30),
               "the welcome page was not shown within 30 s (see welcome.png)")
        time.sleep(1.0)
        expect(welcome_shown(session, session.screenshot("welcome", main_window)),
               "the welcome page changed into something else (see welcome.png)")
        session.hover(main_window, *LINK)
        session.click(main_window, *LINK, pause=1.0)
        session.screenshot("licence", main_window)
        session.click(main_window, *INSTALL)  # "同  意"
        session.click(main_window, *INSTALL, pause=0.05)  # "立即安装"
        session.screenshot("progress", main_window)

        def finished():
            try:
                return any("current page is 1" in m for m in box.log_messages())
            except (FileNotFoundError, AssertionError):
                return False

        expect(winebox.wait_for(finished, 300), "the finish page did not come within 300 s")
        time.sleep(0.8)
        session.screenshot("finish", main_window)
        session.click(main_window, *FINISH)
        code = session.wait(120)
        if docs is not None:
            photograph_welcome(template, scratch / "150", desk, shots, "welcome-150", 144)
    except (TourFailed, AssertionError, subprocess.TimeoutExpired) as failure:
        print(f"tour failed: {failure or type(failure).__name__}")
        return 1
    finally:
        if session is not None:
            session.kill()
        desk.close()
        box.close()
    if docs is not None:
        docs.mkdir(parents=True, exist_ok=True)
        for name in ("check-window", "welcome", "licence", "progress", "finish", "welcome-150"):
            shutil.copyfile(shots / f"{name}.png", docs / f"wizard-{name}.png")
    print(f"screenshots: {shots}")
    print(f"exit code: {code}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
