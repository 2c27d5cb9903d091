#!/usr/bin/env python3
"""Wizard against silent extraction of one installer, in one Wine prefix.

    wizard-vs-silent.py TEMPLATE_PREFIX SCRATCH INSTALLER RUNS

Both runs are timed the same way, from the host, by watching the
installer's log grow (polled every 5 ms):
  silent: from "Check result is CR_Success" to
          "MixerSetupControl::onDecompressFinish, DR_Success."
  wizard: from "MixerMainWindow::onNextClicked, current page is 0" (the
          click on "立即安装") to the same DR_Success line,
so the figure is the extraction itself (clean-up, archive walk, writing,
progress messages and the repaints they cause), without start-up, check
or the post-install steps. The wizard runs in a virtual display with a
compositing manager and is clicked with xdotool; it is ended with its
title bar's close button on the finish page. Prints one line per run and
the medians.
"""
import statistics
import sys
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

import desktop  # noqa: E402
import winebox  # noqa: E402

DONE = "MixerSetupControl::onDecompressFinish, DR_Success."
INSTALL = (305, 384)
TITLE_CLOSE = (582, 24)


class LogWatch:
    """Times at which lines first appear in the installer's log."""

    def __init__(self, box):
        self.box = box
        self.seen = 0

    def wait_for(self, text: str, seconds: float = 600) -> float:
        deadline = time.time() + seconds
        while time.time() < deadline:
            now = time.time()
            try:
                messages = self.box.log_messages()
            except (FileNotFoundError, AssertionError, UnicodeDecodeError):
                messages = []
            if any(text in m for m in messages[self.seen:]):
                self.seen = len(messages)
                return now
            time.sleep(0.005)
        raise TimeoutError(text)

    def reset(self):
        try:
            self.box.log_path().unlink()
        except FileNotFoundError:
            pass
        self.seen = 0


def clean(box, windows_dir: str):
    import shutil
    shutil.rmtree(box.host_path(windows_dir), ignore_errors=True)


def main(argv):
    template, scratch, installer, runs = Path(argv[1]).resolve(), Path(argv[2]).resolve(), Path(argv[3]), int(argv[4])
    import shutil
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    box = winebox.WineBox(template, scratch)
    desk = desktop.Desktop(scratch / "desktop")
    watch = LogWatch(box)
    box.hold_event(winebox.START_EVENT, signaled=True)
    exe = box.put(installer, "C:\\bench")
    target = box.default_install_dir
    silent, wizard = [], []
    try:
        for run in range(runs):
            clean(box, target)
            watch.reset()
            proc = desktop.Session(box, desk, scratch / "shots", exe, "-silence")
            start = watch.wait_for("Check result is CR_Success")
            end = watch.wait_for(DONE)
            assert proc.wait(600) == 0
            silent.append(end - start)

            clean(box, target)
            watch.reset()
            w = desktop.Session(box, desk, scratch / "shots", exe)
            main_window = w.wait_window("Kivo Mixer", size=(610, 460), seconds=120)
            time.sleep(1.5)
            w.click(main_window, *INSTALL, pause=0)
            start = watch.wait_for("MixerMainWindow::onNextClicked, current page is 0")
            end = watch.wait_for(DONE)
            watch.wait_for("MixerMainWindow::onNextClicked, current page is 1")
            time.sleep(0.5)
            w.click(main_window, *TITLE_CLOSE)
            assert w.wait(120) == 0
            wizard.append(end - start)
            print(f"run {run + 1}: silent {silent[-1]:6.2f} s   wizard {wizard[-1]:6.2f} s", flush=True)
    finally:
        desk.close()
        box.close()
    s, w = statistics.median(silent), statistics.median(wizard)
    print(f"median of {runs}: silent extraction {s:.2f} s, wizard extraction {w:.2f} s, wizard/silent {w / s:.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
