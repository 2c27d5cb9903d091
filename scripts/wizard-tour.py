#!/usr/bin/env python3
"""Runs the installer's wizard in a virtual display the way a person does -
welcome, licence, install, finish - and photographs every page.

    wizard-tour.py TEMPLATE_PREFIX SCRATCH_DIR SHOTS_DIR [DOCS_DIR]

It clicks with xdotool on a virtual desktop (Xvfb and a compositing
manager), saves check-window.png, welcome.png, licence.png, progress.png and
finish.png in SHOTS_DIR (and copies them to DOCS_DIR when given), lets the
finish page start the installed client, and prints "exit code: N". The
Wine machine is left in SCRATCH_DIR/prefix for the caller to inspect.
"""
import shutil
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
        box.hold_event(winebox.START_EVENT, signaled=True)
        exe = box.put(winebox.INSTALLER, f"C:\\users\\{box.user}\\Downloads")
        session = desktop.Session(box, desk, shots, exe)
        check = session.wait_window("Kivo Mixer", size=CHECK, seconds=90)
        session.screenshot("check-window", check)
        main_window = session.wait_window("Kivo Mixer", size=MAIN, seconds=90)
        # Its first picture follows the window by a moment.
        winebox.wait_for(lambda: desktop.pixel(session.screenshot("welcome", main_window), 300, 120)
                         != desktop.BACKDROP, 30)
        time.sleep(1.0)
        session.screenshot("welcome", main_window)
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

        winebox.wait_for(finished, 300)
        time.sleep(0.8)
        session.screenshot("finish", main_window)
        session.click(main_window, *FINISH)
        code = session.wait(120)
    finally:
        if session is not None:
            session.kill()
        desk.close()
        box.close()
    if docs is not None:
        docs.mkdir(parents=True, exist_ok=True)
        for name in ("check-window", "welcome", "licence", "progress", "finish"):
            shutil.copyfile(shots / f"{name}.png", docs / f"wizard-{name}.png")
    print(f"screenshots: {shots}")
    print(f"exit code: {code}")
    return 0 if code == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
