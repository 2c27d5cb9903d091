"""A virtual desktop for window tests: Xvfb with a plain backdrop and a
compositing manager (partial alpha blends only with one), and a program
running on it in a Wine box, driven with xdotool and photographed with
ImageMagick.

Screenshots go to the build folder; look at them.
"""
import math
import os
import re
import subprocess
import time
from pathlib import Path

import winebox

SCREEN = (1280, 1024)
BACKDROP = (58, 110, 165)


def tools_missing() -> bool:
    import shutil
    return not all(shutil.which(t) for t in ("Xvfb", "xcompmgr", "xdotool", "import", "display"))


def _free_display() -> int:
    n = 300 + os.getpid() % 300
    while Path(f"/tmp/.X11-unix/X{n}").exists() or Path(f"/tmp/.X{n}-lock").exists():
        n += 1
    return n


class Desktop:
    """Xvfb + backdrop window + xcompmgr; .display is the DISPLAY value."""

    def __init__(self, scratch: Path):
        n = _free_display()
        self.display = f":{n}"
        self._procs = [subprocess.Popen(
            ["Xvfb", self.display, "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
        assert winebox.wait_for(lambda: Path(f"/tmp/.X11-unix/X{n}").exists(), 10), "Xvfb did not start"
        env = dict(os.environ, DISPLAY=self.display)
        scratch.mkdir(parents=True, exist_ok=True)
        backdrop = scratch / "backdrop.png"
        subprocess.run(["convert", "-size", f"{SCREEN[0]}x{SCREEN[1]}", "xc:rgb({},{},{})".format(*BACKDROP),
                        str(backdrop)], check=True)
        self._env = env
        self._backdrop_args = ["display", "-geometry", f"{SCREEN[0]}x{SCREEN[1]}+0+0", str(backdrop)]
        self._procs.append(subprocess.Popen(self._backdrop_args, env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        self._procs.append(subprocess.Popen(["xcompmgr"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        time.sleep(1.5)

    def reset(self):
        """The desktop as a fresh one is, for the next test: the backdrop
        showing (keys that reached its viewer may have ended it) and the
        pointer at the screen's centre. Without a window manager keys go to
        the window under the pointer: left over the backdrop by an earlier
        test, they would reach the picture viewer instead of a program."""
        if self._procs[1].poll() is not None:
            print(f"the backdrop had ended ({self._procs[1].returncode}): shown again")
            self._procs[1] = subprocess.Popen(self._backdrop_args, env=self._env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL)
            time.sleep(1.0)
        subprocess.run(["xdotool", "mousemove", str(SCREEN[0] // 2), str(SCREEN[1] // 2)],
                       env=dict(os.environ, DISPLAY=self.display), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def close(self):
        for p in reversed(self._procs):
            p.terminate()
            try:
                p.wait(timeout=10)
            except subprocess.TimeoutExpired:
                p.kill()


def scaled(value: float, dpi: int) -> int:
    """A logical coordinate or length (a window pixel at 96 DPI) as a device
    pixel at |dpi|: rounded half up, as the programs round."""
    return math.floor(value * dpi / winebox.BASE_DPI + 0.5)


class Session:
    """One Windows program started in |box| on |desktop|.

    Positions and sizes given to it are logical: the window pixels the
    programs have at 96 DPI (100 %). They are mapped here, and only here,
    to the device pixels of the box's display scale; click_device takes
    device pixels as they are (what an accessible object's location says).
    """

    def __init__(self, box, desktop: Desktop, shots: Path, windows_exe: str, *args: str):
        self.box = box
        self.dpi = box.dpi
        self.shots = shots
        self.shots.mkdir(parents=True, exist_ok=True)
        self.env = dict(box.env, DISPLAY=desktop.display)
        self.proc = subprocess.Popen(["wine", windows_exe, *args], env=self.env, stdin=subprocess.DEVNULL,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    # --- logical to device pixels -------------------------------------------------
    def device(self, x: float, y: float) -> tuple:
        return scaled(x, self.dpi), scaled(y, self.dpi)

    def device_rect(self, x: float, y: float, w: float, h: float) -> tuple:
        """A logical rectangle in device pixels, edge by edge."""
        left, top = self.device(x, y)
        right, bottom = self.device(x + w, y + h)
        return left, top, right - left, bottom - top

    # --- X -----------------------------------------------------------------
    def xdotool(self, *args) -> str:
        return subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                              timeout=30).stdout

    def visible_windows(self, title: str) -> list:
        return self.xdotool("search", "--onlyvisible", "--name", title).split()

    def wait_window(self, title: str, size: tuple = None, seconds: float = 60) -> str:
        """The X id of a visible window with |title| (and, when given, the
        logical |size|, e.g. (610, 460), times the display scale: exactly at
        100 %, else within a pixel, the rounding of a half); waits for it."""
        found = []
        seen = set()
        if size is not None:
            want = self.device(*size)
        slack = 0 if self.dpi == winebox.BASE_DPI else 1

        def ready():
            # --sync returns as soon as a window shows, so that short-lived
            # windows (the check window lives about a second) are not missed.
            try:
                ids = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title],
                                     env=self.env, capture_output=True, text=True, timeout=2).stdout.split()
            except subprocess.TimeoutExpired:
                ids = []
            for w in ids:
                try:
                    got = self.geometry(w)[2:]
                except KeyError:  # gone meanwhile
                    continue
                seen.add(got)
                if size is None or (abs(got[0] - want[0]) <= slack and abs(got[1] - want[1]) <= slack):
                    found[:] = [w]
                    return True
            return False

        assert winebox.wait_for(ready, seconds), (
            f"no visible window {title!r}" + (f" of {want[0]} x {want[1]} at {self.dpi} DPI" if size else "")
            + f"; seen: {sorted(seen)}")
        time.sleep(0.6)  # the first picture is pushed right after the window shows
        return found[0]

    def wait_no_window(self, window: str, seconds: float = 30) -> bool:
        return winebox.wait_for(lambda: window not in self.xdotool("search", "--onlyvisible", "--name", "").split(),
                                seconds)

    def geometry(self, window: str) -> tuple:
        text = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in text.splitlines() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def click(self, window: str, x: int, y: int, button: int = 1, pause: float = 0.5):
        """A real click at logical window-relative pixels."""
        self.click_device(window, *self.device(x, y), button=button, pause=pause)

    def click_device(self, window: str, x: int, y: int, button: int = 1, pause: float = 0.5):
        """A real click at window-relative device pixels."""
        wx, wy, _, _ = self.geometry(window)
        self.xdotool("mousemove", str(wx + x), str(wy + y))
        time.sleep(0.25)
        self.xdotool("click", str(button))
        time.sleep(pause)

    def hover(self, window: str, x: int, y: int):
        x, y = self.device(x, y)
        wx, wy, _, _ = self.geometry(window)
        self.xdotool("mousemove", str(wx + x), str(wy + y))
        time.sleep(0.4)

    def drag(self, window: str, x: int, y: int, dx: int, dy: int):
        x, y = self.device(x, y)
        dx, dy = scaled(dx, self.dpi), scaled(dy, self.dpi)
        wx, wy, _, _ = self.geometry(window)
        self.xdotool("mousemove", str(wx + x), str(wy + y))
        time.sleep(0.3)
        self.xdotool("mousedown", "1")
        time.sleep(0.3)
        for step in (1, 2, 3, 4):
            self.xdotool("mousemove", str(wx + x + dx * step // 4), str(wy + y + dy * step // 4))
            time.sleep(0.15)
        self.xdotool("mouseup", "1")
        time.sleep(0.5)

    def key(self, window: str, keys: str):
        self.xdotool("windowactivate", "--sync", window)
        time.sleep(0.3)
        self.xdotool("key", keys)
        time.sleep(0.5)

    def screenshot(self, name: str, window: str = None) -> Path:
        """The whole screen, or (with |window|) the window's rectangle cut
        from it, so that translucency over the backdrop shows."""
        path = self.shots / f"{name}.png"
        full = self.shots / f"{name}.screen.png"
        subprocess.run(["import", "-window", "root", str(full)], env=self.env, check=True, timeout=30)
        if window is None:
            full.rename(path)
            return path
        x, y, w, h = self.geometry(window)
        subprocess.run(["convert", str(full), "-crop", f"{w}x{h}+{x}+{y}", "+repage", str(path)], check=True)
        full.unlink()
        return path

    # --- the program ---------------------------------------------------------
    def wait(self, seconds: float = 60) -> int:
        """The exit code, signed (Wine reports it modulo 256)."""
        code = self.proc.wait(timeout=seconds)
        return code - 256 if code > 127 else code

    def running(self) -> bool:
        return self.proc.poll() is None

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait(timeout=30)


def pixel(path: Path, x: int, y: int) -> tuple:
    text = subprocess.run(["convert", str(path), "-format", f"%[pixel:p{{{x},{y}}}]", "info:"],
                          capture_output=True, text=True, check=True).stdout
    grey = re.search(r"gray\((\d+)\)", text)  # ImageMagick names an even grey so
    if grey:
        return (int(grey.group(1)),) * 3
    m = re.search(r"\((\d+),(\d+),(\d+)", text)
    assert m, text
    return tuple(int(v) for v in m.groups())


def region_mean(path: Path, x: int, y: int, w: int, h: int) -> tuple:
    """The mean colour (0-255 per channel) of a rectangle of a picture."""
    text = subprocess.run(["convert", str(path), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-resize", "1x1!",
                           "-format", "%[pixel:p{0,0}]", "info:"], capture_output=True, text=True,
                          check=True).stdout
    m = re.search(r"\(([\d.]+)%?,([\d.]+)%?,([\d.]+)", text)
    assert m, text
    values = [float(v) for v in m.groups()]
    if "%" in text:
        values = [v * 2.55 for v in values]
    return tuple(round(v) for v in values)


def row_pixels(path: Path, x: int, y: int, length: int) -> list:
    """The colours of |length| pixels of one row, from (x, y) rightwards."""
    out = subprocess.run(["convert", str(path), "-crop", f"{length}x1+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                         capture_output=True, check=True).stdout
    return [tuple(out[i:i + 3]) for i in range(0, len(out) - 2, 3)]


def differing_pixels(a: Path, b: Path, x: int, y: int, w: int, h: int) -> int:
    """How many pixels of a rectangle differ between two pictures."""
    crop = ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    out = subprocess.run(["compare", "-metric", "AE", "(", str(a), *crop, ")", "(", str(b), *crop, ")", "null:"],
                         capture_output=True, text=True)
    return int(float(out.stderr.split()[0]))
