"""The accessibility client (testing/acc_client) run inside a Wine box:
the accessible tree of the toolkit's windows as text, default actions by
name, and the WinEvents the windows raise. Trees are kept under
build/windows/acc-trees/ (look at them).
"""
import re
import subprocess
import time
from dataclasses import dataclass

import winebox

ACC_CLIENT = winebox.SETUPV2 / "testing" / "acc_client" / "acc_client.exe"
TREES = winebox.BUILD / "acc-trees"
WINDOW_CLASS = "TlWindowClass"
OPERABLE = ("push button", "check button", "link", "scroll bar", "editable text")

_WINDOW = re.compile(r'^window "(.*)" size=(\d+),(\d+)$')
_NODE = re.compile(r'^( *)(.+?) "(.*?)"(?: value="(.*?)")? states=(\S+) at=(?:none|(-?\d+),(-?\d+) size=(\d+),(\d+))'
                   r'(?: unwalked=\d+)?$')


@dataclass
class Node:
    depth: int
    role: str
    name: str
    value: str
    states: set
    at: tuple          # x, y, width, height in window pixels; None: no location

    @property
    def shown(self) -> bool:
        return not ({"invisible", "offscreen"} & self.states)

    @property
    def available(self) -> bool:
        return self.shown and "unavailable" not in self.states


@dataclass
class Window:
    title: str
    size: tuple
    nodes: list

    def named(self, name: str, role: str = None) -> list:
        return [n for n in self.nodes if n.name == name and (role is None or n.role == role)]

    def node(self, name: str, role: str = None) -> Node:
        found = self.named(name, role)
        assert len(found) == 1, (name, role, found)
        return found[0]

    def names(self) -> list:
        return [n.name for n in self.nodes[1:] if n.shown]


def parse(text: str) -> list:
    windows = []
    for line in text.splitlines():
        m = _WINDOW.match(line)
        if m:
            windows.append(Window(m.group(1), (int(m.group(2)), int(m.group(3))), []))
            continue
        m = _NODE.match(line)
        if m and windows:
            at = None if m.group(6) is None else tuple(int(m.group(i)) for i in range(6, 10))
            states = set() if m.group(5) == "-" else set(m.group(5).split(","))
            windows[-1].nodes.append(Node(len(m.group(1)) // 2 - 1, m.group(2), m.group(3), m.group(4) or "",
                                          states, at))
    return windows


def check_operable(window: Window):
    """Every operable node that shows has a role, a name and a place
    inside its window."""
    width, height = window.size
    for node in window.nodes:
        if node.role not in OPERABLE or not node.shown:
            continue
        assert node.name, f"nameless {node.role} in {window.title}"
        assert node.at is not None, node
        x, y, w, h = node.at
        assert w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= width and y + h <= height, node


def _ink(raw: bytes) -> int:
    """How many pixels of raw RGB stand out (by more than 24 in a channel)
    from the region's commonest colour: text, a glyph, a face's edge."""
    pixels = [raw[i:i + 3] for i in range(0, len(raw) - 2, 3)]
    ground = max(set(pixels), key=pixels.count)
    return sum(1 for p in pixels if max(abs(p[k] - ground[k]) for k in range(3)) > 24)


def assert_painted(window: Window, shot, only_dialog: bool = False):
    """Each operable node that shows is drawn where it says it is: its
    rectangle of |shot| (the window's screenshot) holds a face, an edge or
    text, not an even patch of ground. With |only_dialog|, the nodes of
    the dialog alone (the box covers the window's other items)."""
    nodes = window.nodes
    if only_dialog:
        start = [i for i, n in enumerate(nodes) if n.role == "dialog"]
        assert len(start) == 1, nodes
        depth = nodes[start[0]].depth
        inside = []
        for n in nodes[start[0] + 1:]:
            if n.depth <= depth:
                break
            inside.append(n)
        nodes = inside
    checked = 0
    for node in nodes:
        if node.role not in OPERABLE or not node.shown:
            continue
        x, y, w, h = node.at
        raw = subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
                             capture_output=True, check=True).stdout
        ink = _ink(raw)
        assert ink >= max(8, w * h // 50), f"nothing drawn for {node.role} {node.name!r} at {node.at} ({ink} px)"
        checked += 1
    assert checked, f"no operable node shows in {window.title}"


class AccClient:
    def __init__(self, box, env: dict):
        self.box = box
        self.env = env
        self.exe = box.put(ACC_CLIENT, "C:\\kivo-test\\acc")
        self.runs = 0
        TREES.mkdir(parents=True, exist_ok=True)

    def _run(self, *args, seconds: float = 30):
        self.runs += 1
        out = f"C:\\kivo-test\\acc\\out-{self.runs}.txt"
        proc = subprocess.run(["wine", self.exe, *args, "--out", out], env=self.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=seconds + 60)
        path = self.box.host_path(out)
        return proc.returncode, path.read_text(encoding="utf-8") if path.exists() else ""

    def tree(self, title: str, keep: str = None, wait: float = 30) -> list:
        """The windows of |title| as the client sees them; kept as
        acc-trees/|keep|.txt, and checked."""
        code, text = self._run("tree", "--class", WINDOW_CLASS, "--title", title, "--wait", str(wait),
                               seconds=wait)
        assert code == 0, text
        if keep:
            (TREES / f"{keep}.txt").write_text(text, encoding="utf-8")
        windows = parse(text)
        assert windows, text
        for window in windows:
            check_operable(window)
        return windows

    def wait_tree(self, title: str, name, keep: str = None, role: str = None, wait: float = 60,
                  depth: int = None) -> Window:
        """The window of |title| once a node |name| (of |role|) shows in it;
        |name| may also be a test of the name (a name that changes as the
        window goes on); with |depth|, objects that deep are not walked
        into."""
        named = name if callable(name) else (lambda text: text == name)
        deadline = time.time() + wait
        limit = ["--depth", str(depth)] if depth is not None else []
        while True:
            code, text = self._run("tree", "--class", WINDOW_CLASS, "--title", title, "--wait", str(wait), *limit,
                                   seconds=wait)
            if any(any(named(n.name) and n.shown and (role is None or n.role == role) for n in window.nodes)
                   for window in parse(text)):
                # A walk is many calls, and the window went on meanwhile:
                # the node showed at the end of this one, so read it again
                # for a tree of one moment.
                code, text = self._run("tree", "--class", WINDOW_CLASS, "--title", title, *limit, seconds=wait)
                for window in parse(text):
                    if any(named(n.name) and n.shown and (role is None or n.role == role) for n in window.nodes):
                        if keep:
                            (TREES / f"{keep}.txt").write_text(text, encoding="utf-8")
                        check_operable(window)
                        return window
            assert time.time() < deadline, f"no {name!r} in {title!r}:\n{text}"
            time.sleep(0.2)

    def wait_name(self, title: str, name: str, role: str = None, wait: float = 60):
        args = ["wait-name", "--class", WINDOW_CLASS, "--title", title, "--name", name, "--wait", str(wait)]
        if role:
            args += ["--role", role]
        code, text = self._run(*args, seconds=wait)
        assert code == 0, text

    def do(self, title: str, name: str, role: str = None, wait: float = 30):
        """The default action of the available node |name| (a click)."""
        args = ["do", "--class", WINDOW_CLASS, "--title", title, "--name", name, "--wait", str(wait)]
        if role:
            args += ["--role", role]
        code, text = self._run(*args, seconds=wait)
        assert code == 0, text
        time.sleep(0.3)


    def close(self, title: str):
        """The system's close command for the window (what Alt+F4 sends)."""
        code, text = self._run("close", "--class", WINDOW_CLASS, "--title", title, "--wait", "30")
        assert code == 0, text
        time.sleep(0.3)


class Events:
    """A WinEvent recorder running beside the programs until stopped."""

    def __init__(self, client: AccClient, name: str):
        self.client = client
        self.name = name
        folder = "C:\\kivo-test\\acc"
        self.out = f"{folder}\\events-{name}.txt"
        self.ready = client.box.host_path(f"{folder}\\events-{name}.ready")
        self.stop_file = client.box.host_path(f"{folder}\\events-{name}.stop")
        for p in (self.ready, self.stop_file):
            if p.exists():
                p.unlink()
        self.proc = subprocess.Popen(
            ["wine", client.exe, "events", "--class", WINDOW_CLASS, "--out", self.out,
             "--ready", f"{folder}\\events-{name}.ready", "--stop", f"{folder}\\events-{name}.stop",
             "--seconds", "600"],
            env=client.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        assert winebox.wait_for(self.ready.exists, 30), "the event recorder did not start"

    def lines(self) -> list:
        """What the recorder has written so far (it writes as it goes, a
        line per event, and may run behind a flood of them)."""
        path = self.client.box.host_path(self.out)
        try:
            return path.read_text(encoding="utf-8", errors="replace").splitlines()
        except FileNotFoundError:
            return []

    def wait_heard(self, event: str, seconds: float = 60, **fields) -> bool:
        """Whether a line of |event| with |fields| is recorded within
        |seconds| (heard() on lines() until then)."""
        return winebox.wait_for(lambda: heard(self.lines(), event, **fields), seconds)

    def stop(self) -> list:
        """The recorded lines (also kept as acc-trees/events-NAME.txt)."""
        self.stop_file.write_text("")
        try:
            self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        text = self.client.box.host_path(self.out).read_text(encoding="utf-8")
        (TREES / f"events-{self.name}.txt").write_text(text, encoding="utf-8")
        return text.splitlines()


def heard(lines: list, event: str, **fields) -> bool:
    """Whether a line of |event| carries all |fields| (role="push button",
    name="..." ...)."""
    for line in lines:
        if not line.startswith(event + " "):
            continue
        if all(f'{key}="{value}"' in line for key, value in fields.items()):
            return True
    return False
