"""The toolkit's widgets on a desktop: the widget gallery under Xvfb with a
compositing manager, driven with real xdotool input and photographed with
ImageMagick.

Screenshots stay in the build folder (widget-gallery-shots/); the tests
check pixels in them, and a person can look at them.
"""
import time

import pytest

import desktop as virtual_desktop
import winebox
from demo_run import DemoRun, Shot

GALLERY = winebox.SETUPV2 / "testing" / "widget_gallery" / "widget_gallery.exe"
SHOTS = winebox.BUILD / "widget-gallery-shots"
BACKDROP = virtual_desktop.BACKDROP

# Border colours of the built-in button pictures (tlgui:btn_4word_*,
# tlgui:button_disable): the left edge of a button shows its state.
NORMAL_EDGE = (200, 205, 210)
HOVER_EDGE = (27, 146, 229)
PRESSED_EDGE = (20, 120, 190)
DISABLED_EDGE = (218, 221, 224)
FILL_RED = (232, 17, 35)  # tlgui:close_hover, the gallery's fill picture

pytestmark = pytest.mark.skipif(virtual_desktop.tools_missing(),
                                reason="needs Xvfb, xcompmgr, xdotool, ImageMagick")





def distance(a, b) -> int:
    return max(abs(p - q) for p, q in zip(a, b))


class Gallery(DemoRun):
    """One run of the gallery in a Wine box on the virtual desktop."""

    def __init__(self, box, display, *args):
        super().__init__(box, display, GALLERY, "gallery.out", "point fitting", "Widget gallery", args)

    def click(self, point: str, button: str = "1", pause: float = 0.4):
        self.move(point)
        time.sleep(0.3)
        self.xdotool("click", button)
        time.sleep(pause)

    def shot(self, name: str) -> Shot:
        return Shot(self.screenshot(SHOTS, name))

    def wait_last(self, prefix: str, start: str, seconds: float = 10) -> bool:
        return winebox.wait_for(lambda: self.last(prefix).startswith(start), seconds)


@pytest.fixture
def gallery(box, desk):
    runs = []

    def start(*args):
        g = Gallery(box, desk.display, *args)
        runs.append(g)
        return g

    yield start
    for g in runs:
        g.close()


def test_push_button_hover_fades_press_shows_and_clicks_once(gallery):
    # Fades eight times slower (the gallery slows the animation clock), so
    # that a screenshot catches one half-way.
    g = gallery("--slow-motion", "8")
    edge = g.at("button-probe")
    g.move("outside")
    time.sleep(0.5)
    before = g.shot("button-1-normal").pixel(*edge)
    assert distance(before, NORMAL_EDGE) <= 12, before

    g.move("button")
    time.sleep(0.45)  # the 150 ms fade-in takes 1.2 s here
    during = g.shot("button-2-hover-fading").pixel(*edge)
    time.sleep(1.5)
    after = g.shot("button-3-hover").pixel(*edge)
    assert distance(after, HOVER_EDGE) <= 12, after
    assert distance(during, NORMAL_EDGE) > 12 and distance(during, HOVER_EDGE) > 12, (before, during, after)

    g.xdotool("mousedown", "1")
    time.sleep(0.4)
    pressed = g.shot("button-4-pressed").pixel(*edge)
    assert distance(pressed, PRESSED_EDGE) <= 12, pressed
    g.xdotool("mouseup", "1")
    assert g.wait_line("click button 1")
    time.sleep(0.5)
    assert g.lines("click button") == ["click button 1"]


def test_disabled_button_shows_its_picture_and_sends_no_click(gallery):
    g = gallery()
    g.click("disabled")
    g.click("disabled")
    shot = g.shot("button-5-disabled")
    assert distance(shot.pixel(*g.at("disabled-probe")), DISABLED_EDGE) <= 12, shot.pixel(*g.at("disabled-probe"))
    g.click("button")  # a control that does answer, to know the clicks arrived
    assert g.wait_line("click button 1")
    assert g.lines("click disabled") == []


def test_check_box_toggles_and_sends_its_event(gallery):
    g = gallery()
    x, y = g.at("checkbox-icon")
    g.move("outside")
    time.sleep(0.3)
    unchecked = g.shot("checkbox-1-unchecked").region(x - 8, y - 8, 16, 16)
    g.click("checkbox")
    assert g.wait_line("checkbox 1 1")
    g.move("outside")
    time.sleep(0.4)
    checked = g.shot("checkbox-2-checked").region(x - 8, y - 8, 16, 16)
    assert checked != unchecked
    g.click("checkbox")
    assert g.wait_line("checkbox 0 2")
    g.move("outside")
    time.sleep(0.4)
    assert g.shot("checkbox-3-unchecked-again").region(x - 8, y - 8, 16, 16) == unchecked
    assert len(g.lines("checkbox ")) == 2


def test_progress_bars_clamp_their_values(gallery):
    g = gallery()
    assert "bar 0 set -0.40 value 0.00 fill 0" in g.output()
    assert "bar 1 set 0.50 value 0.50 fill 128" in g.output()
    assert "bar 2 set 1.70 value 1.00 fill 256" in g.output()
    shot = g.shot("progress-1-start")
    assert distance(shot.pixel(*g.at("bar-low-fill")), FILL_RED) > 60
    assert distance(shot.pixel(*g.at("bar-mid-fill")), FILL_RED) <= 20
    assert distance(shot.pixel(*g.at("bar-mid-empty")), FILL_RED) > 60
    assert distance(shot.pixel(*g.at("bar-high-fill")), FILL_RED) <= 20

    for _ in range(5):
        g.click("plus", pause=0.3)
    assert g.wait_line("progress 1.00")
    values = [line.split()[1] for line in g.lines("progress ")]
    assert values == ["0.30", "0.60", "0.90", "1.00", "1.00"]
    full = g.shot("progress-2-stepped-full")
    assert distance(full.pixel(*g.at("stepped-probe")), FILL_RED) <= 20
    for _ in range(4):
        g.click("minus", pause=0.3)
    assert winebox.wait_for(lambda: len(g.lines("progress ")) == 9, 10)
    assert g.lines("progress ")[-1] == "progress 0.00 fill 0"


def test_scroll_area_scrolls_by_wheel_drag_and_track_and_clips(gallery):
    g = gallery()
    assert "track 168" in g.output()
    area = (*g.at("scroll-content", -80, -80), 200, 200)
    top = g.shot("scroll-1-top")
    below = g.at("scroll-below-area")
    backdrop_below = top.pixel(*below)

    # Wheel: the gallery gives the area focus (its bar takes it); three
    # notches down over the content.
    g.move("scroll-content")
    for _ in range(3):
        g.xdotool("click", "5")
        time.sleep(0.2)
    assert g.wait_last("scroll ", "scroll 0.30")
    wheeled = g.shot("scroll-2-wheeled")
    assert wheeled.region(*area) != top.region(*area)
    assert wheeled.pixel(*below) == backdrop_below  # clipped: nothing below the area

    # Back up, then drag the thumb by the whole track.
    for _ in range(5):
        g.xdotool("click", "4")
        time.sleep(0.15)
    assert g.wait_last("scroll ", "scroll 0.00")
    g.move("scroll-thumb")
    time.sleep(0.3)
    g.xdotool("mousedown", "1")
    time.sleep(0.3)
    for step in range(1, 5):
        g.move("scroll-thumb", 0, 168 * step // 4)
        time.sleep(0.2)
    g.xdotool("mouseup", "1")
    assert g.wait_last("scroll ", "scroll 1.00")
    bottom = g.shot("scroll-3-dragged-to-end")
    assert bottom.region(*area) != top.region(*area)
    assert bottom.pixel(*below) == backdrop_below

    # Back to the top with the wheel, then one click on the track below the
    # thumb: one step.
    for _ in range(12):
        g.xdotool("click", "4")
        time.sleep(0.1)
    assert g.wait_last("scroll ", "scroll 0.00")
    count = len(g.lines("scroll "))
    g.click("scroll-track-low")
    assert g.wait_last("scroll ", "scroll 0.10")
    g.click("scroll-thumb", pause=0.6)  # on the thumb: nothing
    assert g.lines("scroll ")[-1].startswith("scroll 0.10")
    assert len(g.lines("scroll ")) == count + 1
    g.shot("scroll-4-track-step")

    # The area whose content fits has no bar.
    assert "fitting-bars none" in g.output()
