"""Toolkit windows on a desktop: the demo's frame window under Xvfb with a
compositing manager (partial alpha blends only with one), driven with
xdotool and photographed with ImageMagick.

Screenshots stay in the build folder (toolkit-window-shots/); look at them
when a test fails, and now and then when it passes.
"""
import re
import subprocess
import time
from pathlib import Path

import pytest

import desktop as virtual_desktop
import winebox
from demo_run import DemoRun

DEMO = winebox.SETUPV2 / "testing" / "toolkit_demo" / "toolkit_demo.exe"
SHOTS = winebox.BUILD / "toolkit-window-shots"
SCREEN = virtual_desktop.SCREEN
BACKDROP = virtual_desktop.BACKDROP  # the desktop colour behind the window
WINDOW = (610, 460)

pytestmark = pytest.mark.skipif(virtual_desktop.tools_missing(),
                                reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")





class Demo(DemoRun):
    """One run of the toolkit demo in a Wine box on the virtual desktop."""

    def __init__(self, box, display, *args):
        # The first picture is pushed right after the window shows.
        super().__init__(box, display, DEMO, "demo.out", "ready", "Toolkit demo", args, settle=0.5)

    def drag(self, point: str, dx: int, dy: int):
        x, y, _, _ = self.geometry()
        px, py = self.points[point]
        self.xdotool("mousemove", str(x + px), str(y + py))
        time.sleep(0.3)
        self.xdotool("mousedown", "1")
        time.sleep(0.3)
        for step in (1, 2, 3):
            self.xdotool("mousemove", str(x + px + dx * step // 3), str(y + py + dy * step // 3))
            time.sleep(0.15)
        self.xdotool("mouseup", "1")
        time.sleep(0.6)

    def click(self, point: str):
        x, y, _, _ = self.geometry()
        px, py = self.points[point]
        self.xdotool("mousemove", str(x + px), str(y + py))
        time.sleep(0.3)
        self.xdotool("click", "1")

    def screenshot(self, name: str) -> Path:
        return super().screenshot(SHOTS, name)


@pytest.fixture
def demo_factory(box, desk):
    demos = []

    def start(*args):
        d = Demo(box, desk.display, *args)
        demos.append(d)
        return d

    yield start
    for d in demos:
        d.close()


def pixel(path: Path, x: int, y: int) -> tuple:
    text = subprocess.run(["convert", str(path), "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                          capture_output=True, text=True, check=True).stdout
    m = re.search(r"\((\d+),(\d+),(\d+)", text)
    assert m, text
    return tuple(int(v) for v in m.groups())


def test_window_appears_centred_with_a_translucent_shadow_and_opaque_content(demo_factory):
    demo = demo_factory()
    x, y, w, h = demo.geometry()
    assert (w, h) == WINDOW
    # Centred on the work area (the whole virtual screen here).
    assert (x, y) == ((SCREEN[0] - WINDOW[0]) // 2, (SCREEN[1] - WINDOW[1]) // 2)
    shot = demo.screenshot("centred")

    # Outside the window: the desktop itself.
    assert pixel(shot, x - 20, y + 200) == BACKDROP
    # The shadow band: the desktop darkened, neither untouched nor black.
    sx, sy = demo.points["shadow"]
    shadow = pixel(shot, x + sx, y + sy)
    assert all(0 < s < b for s, b in zip(shadow, BACKDROP)), shadow
    # The content: exactly the demo picture's colour at that place, so no
    # desktop shows through it. The picture starts at the content margin.
    cx, cy = demo.points["content"]
    px, py = cx - 5, cy - 5
    expected = (40 + px * 120 // 600, 90 + py * 100 // 450, 160 + (px + py) * 60 // 1050)
    assert pixel(shot, x + cx, y + cy) == expected


@pytest.mark.parametrize("point,moves", [
    ("surface", True),             # kind 1: the frame window's surface drags the window
    ("control", False),            # kind 0: a control keeps the press
    ("badge-over-control", False), # kind 2 is looked through, here onto the control
    ("badge-over-surface", True),  # ... and here onto the surface
])
def test_drag_moves_the_window_only_from_a_surface(demo_factory, point, moves):
    demo = demo_factory()
    before = demo.geometry()
    demo.drag(point, 60, 40)
    after = demo.geometry()
    if moves:
        assert after[:2] == (before[0] + 60, before[1] + 40), (before, after)
        demo.screenshot(f"dragged-{point}")
    else:
        assert after == before
    assert demo.proc.poll() is None, "the demo ended during the drag"


@pytest.mark.parametrize("args,code", [((), 0), (("--quit-code", "7"), 7)])
def test_alt_f4_ends_the_message_loop_with_the_exit_code(demo_factory, args, code):
    demo = demo_factory(*args)
    demo.xdotool("windowfocus", "--sync", demo.window)
    time.sleep(0.3)
    demo.xdotool("key", "alt+F4")
    assert demo.wait() == code
    assert f"exit {code}" in demo.output()


def test_closing_the_last_window_ends_the_program(demo_factory):
    demo = demo_factory()
    demo.click("close")
    assert demo.wait() == 0
    assert "exit 0" in demo.output()


def count_pixels(path: Path, x: int, y: int, w: int, h: int, condition: str) -> int:
    text = subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-fx",
                           f"({condition})?1:0", "-format", "%[fx:round(mean*w*h)]", "info:"],
                          capture_output=True, text=True, check=True).stdout
    return int(text.strip())


def test_partial_repaints_of_a_moving_item_leave_no_trail(demo_factory):
    # The demo moves a yellow dot along the bottom of its picture every 16 ms;
    # each step repaints only the dot's old and new places.
    demo = demo_factory("--animate")
    time.sleep(1.5)
    shot = demo.screenshot("moving")
    x, y, _, _ = demo.geometry()
    yellow = "r>0.8 && g>0.7 && b<0.5"
    band = count_pixels(shot, x + 5, y + 5 + 395, 600, 50, yellow)
    # One dot, not a smear of its past places (nor nothing at all).
    assert 60 < band < 1200, band
    # The rest of the picture is untouched by it.
    assert count_pixels(shot, x + 5, y + 5 + 60, 600, 300, yellow) == 0
