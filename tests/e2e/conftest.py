import os
import shutil
import sys
from pathlib import Path

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))
import winebox  # noqa: E402


@pytest.fixture(scope="session")
def template_prefix():
    prefix = Path(os.environ.get("KIVO_WINE_TEMPLATE", winebox.ROOT / "build" / "wine" / "template"))
    return winebox.boot_template(prefix)


@pytest.fixture
def dpi():
    """The display's DPI of the test's machine: 96 (100 %). A test module
    parametrises "dpi" to run its tests at other display scales."""
    return winebox.BASE_DPI


@pytest.fixture
def box(template_prefix, tmp_path, dpi):
    """A fresh Wine machine for this test, its display at |dpi| before any
    program starts; removed afterwards."""
    b = winebox.WineBox(template_prefix, tmp_path, dpi)
    yield b
    b.close()
    shutil.rmtree(tmp_path, ignore_errors=True)


@pytest.fixture
def stats_server():
    """Records the statistics requests of the test build's installer."""
    import stats_server as module
    server = module.StatsServer()
    yield server
    server.close()


@pytest.fixture(scope="session")
def virtual_desktop(tmp_path_factory):
    """The one virtual desktop of the run (desktop.py). Starting X, its
    backdrop and the compositing manager costs seconds, and every window
    test sees the same screen."""
    import desktop
    d = desktop.Desktop(tmp_path_factory.mktemp("desktop"))
    yield d
    d.close()


@pytest.fixture
def desk(box, virtual_desktop):
    """The virtual desktop, with every program of this test's machine on
    it: the first program that needs a window starts Wine's desktop
    process on its display, and later windows of the machine are made
    through that process, so a program started without the display (a
    silent installation) would leave later windows nowhere."""
    box.env["DISPLAY"] = virtual_desktop.display
    virtual_desktop.reset()
    return virtual_desktop


@pytest.fixture
def wizards(box, desk):
    """Starts the installer's wizard by name (its screenshots' folder);
    every wizard started is ended and its log kept beside its pictures."""
    import wizard_session
    started = []

    def start(name, installer=winebox.INSTALLER, *args):
        w = wizard_session.Wizard(box, desk, name, installer, *args)
        started.append(w)
        return w

    start.desk = desk
    yield start
    for w in started:
        w.kill()
        w.keep_log()


@pytest.fixture
def client(box, desk):
    """The accessibility client, run in this test's machine."""
    import acc
    return acc.AccClient(box, box.env)


@pytest.fixture(scope="session")
def silent_reference(template_prefix, tmp_path_factory):
    """What a silent installation of an installer into a directory leaves
    on a fresh machine (wizard_session.installed_state), made once per
    installer and directory for the whole run."""
    import wizard_session
    made = {}

    def reference(d: str, installer: Path = winebox.INSTALLER) -> dict:
        key = (str(installer), d)
        if key not in made:
            silent_box = winebox.WineBox(template_prefix, tmp_path_factory.mktemp("silent"))
            try:
                assert silent_box.install(f'-silence "{d}"', installer=installer).code == 0
                made[key] = wizard_session.installed_state(silent_box, d)
            finally:
                silent_box.close()
        return made[key]

    return reference
