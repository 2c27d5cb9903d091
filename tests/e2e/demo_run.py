"""One run of a toolkit demo program (the toolkit demo, the widget and edit
galleries) in a Wine box on the virtual desktop: the program prints its
points of interest ("point NAME X Y", window-relative) and what happens to
its widgets on stdout; the tests drive it with xdotool and read its
screenshots."""
import re
import subprocess
import time
from pathlib import Path

import desktop as virtual_desktop
import winebox

SCREEN = virtual_desktop.SCREEN


class Shot:
    """One screenshot, its pixels read once through ImageMagick."""

    def __init__(self, path: Path):
        self.path = path
        self.raw = subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"], capture_output=True,
                                  check=True).stdout

    def pixel(self, x: int, y: int) -> tuple:
        i = (y * SCREEN[0] + x) * 3
        return tuple(self.raw[i:i + 3])

    def region(self, x: int, y: int, w: int, h: int) -> bytes:
        return b"".join(self.raw[((y + r) * SCREEN[0] + x) * 3:((y + r) * SCREEN[0] + x + w) * 3] for r in range(h))


class DemoRun:
    """Starts |exe| with |args|, waits until its output holds |ready| and its
    window titled |title| shows, then lets its first picture settle for
    |settle| seconds. |origin| is where the window stood then."""

    def __init__(self, box, display, exe: Path, out_name: str, ready: str, title: str, args=(),
                 settle: float = 0.8):
        self.env = dict(box.env, DISPLAY=display)
        self.out = open(box.prefix.parent / out_name, "w+b")
        self.proc = subprocess.Popen(["wine", str(exe), *args], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=self.out, stderr=subprocess.DEVNULL)
        assert winebox.wait_for(lambda: ready in self.output(), 60), self.output()
        self.points = {name: (int(x), int(y))
                       for name, x, y in re.findall(r"point (\S+) (-?\d+) (-?\d+)", self.output())}
        found = []

        def visible():
            found[:] = self.xdotool("search", "--onlyvisible", "--name", title).split()
            return bool(found)

        assert winebox.wait_for(visible, 30), f"the window {title!r} never became visible"
        self.window = found[0]
        time.sleep(settle)
        self.origin = self.geometry()[:2]

    def output(self) -> str:
        self.out.flush()
        self.out.seek(0)
        return self.out.read().decode("utf-8", "replace")

    def lines(self, prefix: str) -> list:
        return [line for line in self.output().splitlines() if line.startswith(prefix)]

    def last(self, prefix: str) -> str:
        lines = self.lines(prefix)
        return lines[-1] if lines else ""

    def wait_line(self, text: str, seconds: float = 10) -> bool:
        return winebox.wait_for(lambda: text in self.output(), seconds)

    def xdotool(self, *args) -> str:
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=60).stdout

    def geometry(self) -> tuple:
        """Where the window is now: x, y, width, height."""
        text = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def at(self, point: str, dx: int = 0, dy: int = 0) -> tuple:
        px, py = self.points[point]
        return self.origin[0] + px + dx, self.origin[1] + py + dy

    def move(self, point: str, dx: int = 0, dy: int = 0):
        x, y = self.at(point, dx, dy)
        self.xdotool("mousemove", str(x), str(y))

    def screenshot(self, folder: Path, name: str) -> Path:
        folder.mkdir(parents=True, exist_ok=True)
        path = folder / f"{name}.png"
        subprocess.run(["import", "-window", "root", str(path)], env=self.env, check=True, timeout=30)
        return path

    def wait(self, seconds: float = 30) -> int:
        return self.proc.wait(timeout=seconds)

    def close(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=30)
        self.out.close()
