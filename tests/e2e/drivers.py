"""The three ways a person operates the wizard: the mouse (real clicks at
window pixels), the keyboard alone (keys into the activated window) and
an accessibility client (default actions by name, no coordinates; or,
Located, real clicks where the objects' locations say). A
scenario written once against this interface runs with each, and its end
is checked the same way whichever drove it.
"""
import acc
from wizard_session import BOX_CANCEL, BOX_OK, CHECK_CANCEL, FINISH, INSTALL, MAIN, TITLE, TITLE_CLOSE

NAMES = ("mouse", "keyboard", "accessible")
WIZARD = "Kivo Mixer安装"  # the windows' name in the accessible tree


class Mouse:
    name = "mouse"

    def __init__(self, request):
        pass

    def welcome(self, w):
        w.wait_main()

    def confirm_check_window(self, w, check: str):
        w.click(check, *CHECK_CANCEL)  # "确定" stands where cancel does

    def ask_to_exit(self, w):
        w.key(w.main, "alt+F4")

    def install(self, w):
        w.press(INSTALL, pause=0.1)

    def finish(self, w):
        w.press(FINISH)

    def close(self, w):
        w.press(TITLE_CLOSE)

    def box_shown(self, w, texts: list, keep: str):
        """A box over the main window shows |texts| (its message, then its
        buttons' captions); only the accessible tree can read them."""

    def answer(self, w, button: str, caption: str):
        """Answers the box over the main window with its |button| ("ok",
        "cancel"; a notice's only button stands where cancel does),
        captioned |caption|."""
        w.press(BOX_OK if button == "ok" else BOX_CANCEL)

    def done(self):
        """Ends the driver; what it heard is checked here."""


class Keyboard(Mouse):
    name = "keyboard"

    def confirm_check_window(self, w, check: str):
        w.key(check, "Return")

    def install(self, w):
        # Nothing has the focus on a fresh welcome page: Enter is its
        # default button.
        w.key(w.main, "Return")

    def finish(self, w):
        w.key(w.main, "Return")

    def close(self, w):
        # The close button comes first in the tab order.
        w.key(w.main, "Tab")
        w.key(w.main, "Return")

    def answer(self, w, button: str, caption: str):
        # Enter is a box's first button, Esc its cancel. A notice comes
        # while the focus may still sit on the hidden install button, which
        # then takes Enter: Tab first, onto the notice's only button.
        if button == "only":
            w.key(w.main, "Tab")
        w.key(w.main, "Return" if button in ("ok", "only") else "Escape")


class Accessible(Mouse):
    name = "accessible"

    def __init__(self, request):
        self.client = request.getfixturevalue("client")
        self.events = None
        self.boxes = 0
        self.label = request.node.name

    def welcome(self, w):
        self.client.wait_tree(WIZARD, "立即安装")
        self.events = acc.Events(self.client, self.label)
        # The pictures the end checks take.
        w.main = w.wait_window(TITLE, size=MAIN)

    def confirm_check_window(self, w, check: str):
        told = self.client.wait_tree(WIZARD, "确定", keep=f"{self.label}-check-window")
        assert told.node("Kivo伴侣安装程序已经在运行。", "static text").shown
        assert told.node("关闭", "push button").available
        acc.assert_painted(told, w.screenshot("check-window-tree", check))
        self.client.do(WIZARD, "确定")

    def ask_to_exit(self, w):
        self.client.close(WIZARD)

    def install(self, w):
        self.client.do(WIZARD, "立即安装")

    def finish(self, w):
        self.client.do(WIZARD, "马上体验")

    def close(self, w):
        self.client.do(WIZARD, "关闭")

    def box_shown(self, w, texts: list, keep: str):
        shown = self.client.wait_tree(WIZARD, texts[-1], role="push button", keep=f"{self.label}-{keep}")
        check_modal(shown)
        inside = dialog(shown)
        assert [n.name for n in inside[1:]] == ["关闭", *texts]
        acc.assert_painted(shown, w.shot(f"{keep}-tree"), only_dialog=True)
        self.boxes += 1

    def answer(self, w, button: str, caption: str):
        self.client.do(WIZARD, caption, role="push button")

    def done(self):
        if self.events is None:
            return
        lines = self.events.stop()
        shown = [line for line in lines if line.startswith("show ") and 'role="dialog" name="提示"' in line]
        assert len(shown) >= self.boxes, "a box was not announced"


class Located(Accessible):
    """The accessible tree read for places: each button is clicked for real
    at the centre of the location its object gives (device pixels), so a
    location that is not where the item is drawn - at any display scale -
    misses."""
    name = "located"

    def confirm_check_window(self, w, check: str):
        click_node(self.client, w, check, WIZARD, "确定")

    def install(self, w):
        click_node(self.client, w, w.main, WIZARD, "立即安装", pause=0.1)

    def finish(self, w):
        click_node(self.client, w, w.main, WIZARD, "马上体验")

    def close(self, w):
        click_node(self.client, w, w.main, WIZARD, "关闭")

    def answer(self, w, button: str, caption: str):
        click_node(self.client, w, w.main, WIZARD, caption, role="push button")


def click_node(client, session, window: str, title: str, name: str, role: str = None, pause: float = 0.6,
               wait: float = 60):
    """A real click at the centre of the shown node |name| (of |role|) of
    the window |title|, |window| on the desktop, where its accessible
    location says it is. The tree's window is the X window's size."""
    tree = client.wait_tree(title, name, role=role, wait=wait)
    assert tree.size == session.geometry(window)[2:], (tree.size, session.geometry(window))
    nodes = [n for n in tree.named(name, role) if n.available]
    assert len(nodes) == 1, (name, role, tree.nodes)
    x, y, width, height = nodes[0].at
    session.click_device(window, x + width // 2, y + height // 2, pause=pause)


def make(name: str, request):
    return {"mouse": Mouse, "keyboard": Keyboard, "accessible": Accessible, "located": Located}[name](request)


def dialog(window: acc.Window) -> list:
    """The dialog node and the nodes inside it."""
    start = [i for i, n in enumerate(window.nodes) if n.role == "dialog"]
    assert len(start) == 1, window.nodes
    depth = window.nodes[start[0]].depth
    inside = [window.nodes[start[0]]]
    for n in window.nodes[start[0] + 1:]:
        if n.depth <= depth:
            break
        inside.append(n)
    return inside


def check_modal(window: acc.Window):
    """Nothing outside the dialog can be operated while it shows."""
    inside = dialog(window)
    for n in window.nodes[1:]:
        if n not in inside and n.role in acc.OPERABLE and n.shown:
            assert "unavailable" in n.states, n
    assert inside[0].name == "提示"
