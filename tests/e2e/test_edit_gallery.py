"""The toolkit's edit field on a desktop: the edit gallery under Xvfb with a
compositing manager, typed into with real xdotool input and photographed
with ImageMagick.

Screenshots stay in the build folder (edit-gallery-shots/).
"""
import re
import time

import pytest

import desktop as virtual_desktop
import winebox
from demo_run import DemoRun, Shot

GALLERY = winebox.SETUPV2 / "testing" / "edit_gallery" / "edit_gallery.exe"
SHOTS = winebox.BUILD / "edit-gallery-shots"
SELECTION = (51, 153, 255)  # the edit text item's selection colour

pytestmark = pytest.mark.skipif(virtual_desktop.tools_missing(),
                                reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")


def utf16_hex(text: str) -> str:
    return "".join(f"{ord(c):04x}" for c in text) or "-"


class EditGallery(DemoRun):
    """One run of the edit gallery in a Wine box on the virtual desktop."""

    def __init__(self, box, display, *args):
        super().__init__(box, display, GALLERY, "edit-gallery.out", "point outside", "Edit gallery", args)

    def click(self, point: str, dx: int = 0):
        self.move(point, dx)
        time.sleep(0.3)
        self.xdotool("click", "1")
        time.sleep(0.4)

    def keys(self, *names: str):
        for name in names:
            self.xdotool("key", name)
            time.sleep(0.1)

    def wait_state(self, field: str, cursor: int, anchor: int, text: str, seconds: float = 15) -> bool:
        want = f"text {field} {cursor} {anchor} {utf16_hex(text)}"
        return winebox.wait_for(lambda: self.last(f"text {field} ") == want, seconds)

    def caret(self, field: str) -> tuple:
        _, _, x, top, bottom = self.last(f"caret {field} ").split()
        return self.origin[0] + int(x), self.origin[1] + int(top), self.origin[1] + int(bottom)

    def shot(self, name: str) -> Shot:
        return Shot(self.screenshot(SHOTS, name))


@pytest.fixture
def edit_gallery(box, desk):
    runs = []

    def start(*args):
        g = EditGallery(box, desk.display, *args)
        runs.append(g)
        return g

    yield start
    for g in runs:
        g.close()


def caret_drawn(shot: Shot, caret: tuple) -> bool:
    x, top, bottom = caret
    middle = (top + bottom) // 2
    return any(sum(shot.pixel(x + dx, middle + dy)) < 250 for dx in (0, 1) for dy in (-2, 0, 2))


def selection_pixels(shot: Shot, g: EditGallery, field: str) -> int:
    x, y = g.at(field)
    count = 0
    for px in range(x - 150, x + 150):
        r, gr, b = shot.pixel(px, y)
        if abs(r - SELECTION[0]) <= 10 and abs(gr - SELECTION[1]) <= 10 and abs(b - SELECTION[2]) <= 10:
            count += 1
    return count


def test_typing_selecting_copying_and_pasting_with_real_input(edit_gallery):
    g = edit_gallery()
    g.click("first")
    g.xdotool("type", "--delay", "80", "Hello world")
    assert g.wait_state("first", 11, 11, "Hello world"), g.last("text first")
    typed = g.shot("edit-1-typed")
    assert selection_pixels(typed, g, "first") == 0

    # Shift+arrows select from the end backwards.
    g.keys(*["shift+Left"] * 5)
    assert g.wait_state("first", 6, 11, "Hello world"), g.last("text first")
    time.sleep(0.3)
    word = selection_pixels(g.shot("edit-2-shift-selection"), g, "first")
    assert word > 20

    # Copied and pasted into the second field.
    g.keys("ctrl+c")
    g.click("second")
    g.keys("ctrl+v")
    assert g.wait_state("second", 5, 5, "world"), g.last("text second")

    # A mouse drag from the start of the first field over its whole text.
    g.move("first-start")
    time.sleep(0.3)
    g.xdotool("mousedown", "1")
    time.sleep(0.3)
    for dx in (20, 60, 120, 200):
        g.move("first-start", dx)
        time.sleep(0.15)
    g.xdotool("mouseup", "1")
    assert g.wait_state("first", 11, 0, "Hello world"), g.last("text first")
    time.sleep(0.3)
    dragged = g.shot("edit-3-drag-selection")
    # The whole line is selected now: a band about twice the word's.
    assert selection_pixels(dragged, g, "first") > 1.5 * word

    # Typing replaces the selection; the copy goes after the pasted word.
    g.keys("ctrl+c")
    g.click("second", 140)
    g.keys("End", "space", "ctrl+v")
    assert g.wait_state("second", 17, 17, "world Hello world"), g.last("text second")
    time.sleep(0.3)
    g.shot("edit-4-pasted")
    # The typed "d"s went into the fields, not to the Done button's shortcut.
    assert "focus none" not in g.output()


def test_a_long_line_scrolls_to_keep_the_caret_in_view(edit_gallery):
    g = edit_gallery()
    g.click("first")
    line = "The quick brown fox jumps over the lazy dog, twice over"
    g.xdotool("type", "--delay", "40", line)
    assert g.wait_state("first", len(line), len(line), line), g.last("text first")
    left, right = g.at("first-start")[0], g.at("first-right")[0]
    x, _, _ = g.caret("first")
    assert left < x <= right, (left, x, right)
    time.sleep(0.4)
    end = g.shot("edit-scroll-1-end")
    g.keys("Home")
    assert g.wait_state("first", 0, 0, line)
    x, _, _ = g.caret("first")
    assert left <= x <= left + 4, (left, x)
    time.sleep(0.4)
    home = g.shot("edit-scroll-2-home")
    # The line's start came back into the field: its left end shows other glyphs.
    fx, fy = g.at("first-start", 3)
    assert end.region(fx, fy - 8, 40, 16) != home.region(fx, fy - 8, 40, 16)


def test_the_caret_blinks_in_the_focused_field_and_stops_when_focus_leaves(edit_gallery):
    g = edit_gallery()
    g.click("first")
    g.xdotool("type", "--delay", "80", "blink")
    assert g.wait_state("first", 5, 5, "blink")
    caret = g.caret("first")
    seen = []
    for i in range(8):
        seen.append(caret_drawn(g.shot(f"edit-blink-{i}"), caret))
        time.sleep(0.23)
    assert True in seen and False in seen, (seen, caret, g.origin, g.last("caret first"))

    g.click("done")
    assert winebox.wait_for(lambda: "focus none" in g.output(), 10)
    time.sleep(0.8)
    stopped = [caret_drawn(g.shot(f"edit-stopped-{i}"), caret) for i in range(4) if time.sleep(0.3) is None]
    assert stopped == [False] * 4, stopped
    # With no field focused, D is the Done button's shortcut again.
    g.keys("d")
    assert winebox.wait_for(lambda: g.output().count("focus none") == 2, 10), g.output()


def test_an_idle_window_with_an_unfocused_edit_uses_no_cpu(edit_gallery):
    g = edit_gallery("--cpu-seconds", "6")
    g.click("first")
    g.xdotool("type", "--delay", "80", "idle")
    assert g.wait_state("first", 4, 4, "idle")
    # "Done" takes the focus away; the gallery then measures six idle seconds.
    g.click("done")
    assert winebox.wait_for(lambda: "cpu ms" in g.output(), 30), g.output()
    used, wall = map(float, re.search(r"cpu ms (\d+) over (\d+) ms", g.output()).groups())
    print(f"idle edit gallery: {used:.0f} ms of CPU over {wall:.0f} ms")
    # Measured here: about 40 ms idle, about 220 ms with the caret still
    # blinking (a repaint every 600 ms); a busy loop takes a whole core.
    assert used <= 0.02 * wall, (used, wall)
