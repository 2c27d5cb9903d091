"""A failed upgrade never loses the working installation. From a working
3.1.0.5, silent upgrades to 3.1.0.6 meet a payload whose last block fails
its check, a disk that fills while they extract, a file that can be
neither written nor moved, and the death of the process at moments spread
over the whole run. After each, the machine is as it was (files byte for
byte, registry, uninstall entries, shortcuts) — or, for a death after the
point of no return, the next run completes the upgrade — the client starts
from its shortcut, and no backup or journal is left anywhere."""
import os
import signal
import subprocess
import threading
import time
import zlib
from pathlib import Path

import pytest

import machine_state
from ram_drive import ram_drive
import payload
import winebox

OLD = winebox.INSTALLER
NEW = payload.variant("3.1.0.6")
D = "C:\\Program Files (x86)\\我的 应用\\Kivo"
FAILED_TAIL = ["MixerSetupControl::onDecompressFinish, DR_DecompressInstallFailed.",
               "Quit application, exit code is -5"]
ROLLED_BACK = "InstallTransaction::recover, an interrupted run into {d}\\ was rolled back."
COMPLETED = "InstallTransaction::recover, an interrupted run into {d}\\ had committed: completed."

pytestmark = pytest.mark.skipif(not NEW.exists(), reason="the 3.1.0.6 installer is built by the windows preset")


def messages_since(box, start: int) -> list:
    try:
        return box.log_messages()[start:]
    except (FileNotFoundError, AssertionError):  # not there yet, or a line half written
        return []


def log_length(box) -> int:
    return len(messages_since(box, 0))


def installer_pids(box, installer: Path) -> list:
    """The Unix processes of this machine's running installer."""
    pids = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            cmdline = (entry / "cmdline").read_bytes()
            environ = (entry / "environ").read_bytes()
        except OSError:
            continue
        if installer.name.encode() in cmdline and f"WINEPREFIX={box.prefix}".encode() in environ.split(b"\0"):
            pids.append(int(entry.name))
    return pids


def end_started_programs(box, d):
    """Ends what the killed installer had started from the installation (the
    statistics program): Wine leaves a program whose parent died while
    starting it hanging, with its file in use, where Windows would let it
    run to its end. A program still running from an old file keeps that
    file until it ends; the next start removes it then (the busy-file test
    of test_payload_install shows it)."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            cmdline = (entry / "cmdline").read_bytes().decode("utf-8", "replace")
            environ = (entry / "environ").read_bytes()
        except OSError:
            continue
        if d in cmdline and f"WINEPREFIX={box.prefix}".encode() in environ.split(b"\0"):
            os.kill(int(entry.name), signal.SIGKILL)


def resume_stopped(box):
    """Lets every process of this machine that the stepping left stopped go
    on (a program the installer had just started, caught between its fork
    and its own start)."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
            environ = (entry / "environ").read_bytes()
        except (OSError, IndexError):
            continue
        if state == "T" and f"WINEPREFIX={box.prefix}".encode() in environ.split(b"\0"):
            os.kill(int(entry.name), signal.SIGCONT)


class BackgroundRun:
    """The installer started silently in the background and driven in small
    steps: it runs a few milliseconds at a time (stopped with SIGSTOP in
    between) until its log shows a given line, so that a test acts at that
    moment of the run, not some time after it."""

    STEP_SECONDS = 0.003

    def __init__(self, box, installer: Path, arguments: str):
        self.box = box
        self.installer = installer
        self.start = log_length(box)
        self.result = None
        # Every process ever stopped: a program the installer starts is
        # forked from it and may be caught before it has become itself.
        self.touched = set()
        self.thread = threading.Thread(target=self._run, args=(arguments,), daemon=True)
        self.thread.start()

    def _run(self, arguments):
        try:
            self.result = self.box.install(arguments, installer=self.installer)
        except AssertionError:
            self.result = None  # killed: no exit code to report

    def signal(self, number):
        """Signals the installer's processes; SIGCONT also every process
        stopped on the way, SIGKILL also lets those go on."""
        pids = installer_pids(self.box, self.installer)
        targets = set(pids) | (self.touched if number == signal.SIGCONT else set())
        self.touched |= set(pids)
        for pid in targets:
            try:
                os.kill(pid, number)
            except ProcessLookupError:
                pass
        if number == signal.SIGKILL:
            for pid in self.touched - set(pids):
                try:
                    os.kill(pid, signal.SIGCONT)
                except ProcessLookupError:
                    pass
        return pids

    def advance_until(self, predicate, seconds: float = 120) -> list:
        """Returns the run's log lines once one satisfies |predicate|; the
        installer is stopped then (resume it with SIGCONT)."""
        deadline = time.time() + seconds
        log = self.box.log_path()
        size = -1
        seen = []
        while time.time() < deadline:
            if log.exists() and log.stat().st_size != size:
                size = log.stat().st_size
                seen = messages_since(self.box, self.start)
                if predicate(seen):
                    self.signal(signal.SIGSTOP)
                    return messages_since(self.box, self.start)
            if not self.thread.is_alive():
                break
            # Only the run's stretch after the check is stepped: the start-up
            # waits (for the client's event, the font, ...) run free.
            if any(m.startswith("Check result is ") for m in seen) and self.signal(signal.SIGCONT):
                time.sleep(self.STEP_SECONDS)
                self.signal(signal.SIGSTOP)
            else:
                time.sleep(0.01)
        self.signal(signal.SIGCONT)
        raise AssertionError(f"the log never showed the line; its last lines: {seen[-5:]!r}")

    def join(self):
        self.thread.join(timeout=300)
        assert not self.thread.is_alive()
        return self.result


def install_old(box, d=D):
    assert box.install(f'-silence "{d}"', installer=OLD).code == 0


def client_starts_from_its_shortcut(box):
    """The desktop shortcut's target is a program that runs (the sample
    client records each start beside itself)."""
    target = box.read_link(machine_state.link_paths(box)[0])["target"]
    record = machine_state.host_path(box, target).parent / "KivoMixer.starts.txt"
    before = record.read_bytes() if record.exists() else b""
    client = subprocess.Popen(["wine", target], env=box.env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return winebox.wait_for(lambda: record.exists() and record.read_bytes() != before, 60)
    finally:
        client.kill()


def assert_intact(box, before, d=D):
    after = machine_state.snapshot(box, d)
    assert after == before, machine_state.differences(before, after)
    assert machine_state.leftovers(box, d) == []


@pytest.fixture(scope="module")
def upgraded(template_prefix, tmp_path_factory):
    """The machine an upgrade that nothing disturbed leaves: what a
    completed run must equal."""
    box = winebox.WineBox(template_prefix, tmp_path_factory.mktemp("reference"))
    try:
        install_old(box)
        assert box.install(f'-silence "{D}"', installer=NEW).code == 0
        state = machine_state.snapshot(box, D)
    finally:
        box.close()
    return state


def test_reference_upgrade_is_a_complete_new_version(upgraded, box):
    files = upgraded["files"]
    # Silent: laid over D, the older version folder stays for the client.
    assert "Kivo/3.1.0.6/KivoMixer.exe" in files and "Kivo/3.1.0.5/KivoMixer.exe" in files
    uninstall = upgraded["registry"][machine_state.UNINSTALL_KEYS[0]]
    assert uninstall["DisplayVersion"] == ("REG_SZ", "3.1.0.6")
    assert all(link["target"].startswith(D + "\\") for link in upgraded["links"].values())
    assert upgraded["links"][machine_state.link_paths(box)[0]]["target"] == D + "\\3.1.0.6\\KivoMixer.exe"


# --- a payload whose last solid block fails its check ------------------------

def damaged_near_the_end(installer: Path, out: Path) -> Path:
    """A copy of |installer| whose packed stream has one byte flipped 16
    bytes before its end: the archive opens, and the last block fails."""
    data = bytearray(installer.read_bytes())
    at = -1
    while True:
        at = data.find(b"7z\xbc\xaf\x27\x1c", at + 1)
        assert at >= 0, "no archive in the installer"
        header = bytes(data[at + 12:at + 32])
        if zlib.crc32(header) == int.from_bytes(data[at + 8:at + 12], "little"):
            break  # a real start header, not the signature in the program's own code
    packed_end = at + 32 + int.from_bytes(data[at + 12:at + 20], "little")
    data[packed_end - 16] ^= 0xFF
    out.write_bytes(bytes(data))
    return out


def test_last_block_failing_its_check_restores_everything(box, tmp_path):
    install_old(box)
    before = machine_state.snapshot(box, D)
    start = log_length(box)
    damaged = damaged_near_the_end(NEW, tmp_path / "KivoMixerSetup-3.1.0.6.exe")
    assert box.install(f'-silence "{D}"', installer=damaged).code == -5
    msgs = messages_since(box, start)
    assert any(m.startswith("MixerSetupDecompressor::extractArchive, extraction failed, error is ") for m in msgs)
    assert msgs[-2:] == FAILED_TAIL
    assert_intact(box, before)
    assert client_starts_from_its_shortcut(box)


# --- a file of the old installation that can be neither written nor moved ----

def test_immutable_file_fails_the_run_and_restores_everything(box):
    install_old(box)
    before = machine_state.snapshot(box, D)
    locked = box.host_path(D + "\\Launcher.xml")
    subprocess.run(["chattr", "+i", str(locked)], check=True)
    try:
        start = log_length(box)
        assert box.install(f'-silence "{D}"', installer=NEW).code == -5
        msgs = messages_since(box, start)
        assert any(m.startswith(f"CDiskOutputer::writeEntryFile, cannot open {D}\\Launcher.xml") for m in msgs), msgs
        assert msgs[-2:] == FAILED_TAIL
    finally:
        subprocess.run(["chattr", "-i", str(locked)], check=True)
    assert_intact(box, before)
    assert client_starts_from_its_shortcut(box)


# --- a disk that fills while the run extracts --------------------------------

@pytest.fixture
def small_drive(box, tmp_path):
    """Drive T: of the machine: a RAM disk of its own, 64 MiB."""
    with ram_drive(box, tmp_path / "t-drive", "64m") as mount:
        yield mount


def fill(mount: Path) -> Path:
    """Takes every free byte of the drive."""
    filler = mount / "filler"
    with open(filler, "wb", buffering=0) as f:
        st = os.statvfs(mount)
        os.posix_fallocate(f.fileno(), 0, st.f_bavail * st.f_frsize)
        try:  # whatever a block's rounding left
            while True:
                f.write(b"\0" * 512)
        except OSError:
            pass
    return filler


def test_disk_filling_while_extracting_restores_everything(box, small_drive):
    d = "T:\\伴侣 Apps\\Kivo"
    install_old(box, d)
    before = machine_state.snapshot(box, d)
    run = BackgroundRun(box, NEW, f'-silence "{d}"')
    seen = run.advance_until(lambda ms: any(m.startswith("CDiskOutputer::output, file is install/") for m in ms))
    try:
        assert not any("onDecompressFinish" in m for m in seen)
        filler = fill(small_drive)
    finally:
        run.signal(signal.SIGCONT)
    result = run.join()
    assert result is not None and result.code == -5
    assert messages_since(box, run.start)[-2:] == FAILED_TAIL
    filler.unlink()
    assert_intact(box, before, d)
    assert client_starts_from_its_shortcut(box)


# --- the process killed at moments spread over the run -----------------------

MOMENTS = [
    # (id, what the log shows when the kill comes, kill the whole machine)
    ("first-file", lambda ms: ms.count_output >= 1, False),
    ("early-files", lambda ms: ms.count_output >= 5, False),
    ("middle-files", lambda ms: ms.count_output >= ms.total // 2, False),
    ("middle-files-power-cut", lambda ms: ms.count_output >= ms.total // 2, True),
    ("last-file", lambda ms: ms.count_output >= ms.total, False),
    ("rearranging", lambda ms: ms.has("MixerSetupCore::doAfterDecompress, decompress finished."), False),
    ("committed", lambda ms: ms.has_prefix("InstallTransaction::commit"), False),
    ("shortcuts-made", lambda ms: ms.has("MixerSetupCore::_do3XUpdate begin."), False),
    ("reported", lambda ms: ms.has_prefix("MixerSetupCore::sendInstallStastics"), False),
]


class Seen:
    """What the killed run's log shows so far."""

    def __init__(self, messages, total):
        self.messages = messages
        self.total = total
        self.count_output = sum(1 for m in messages if m.startswith("CDiskOutputer::output, file is "))

    def has(self, line):
        return line in self.messages

    def has_prefix(self, prefix):
        return any(m.startswith(prefix) for m in self.messages)


def journal_state(box):
    """None without a journal; else whether it records the commit."""
    path = box.host_path(machine_state.user_data(box) + "\\setup\\" + machine_state.JOURNAL)
    if not path.exists():
        return None
    return "\ncommit\r" in "\n" + path.read_bytes().decode("utf-16-le", "replace").replace("\ufeff", "")


@pytest.mark.parametrize("moment,reached,power_cut", [pytest.param(*m, id=m[0]) for m in MOMENTS])
def test_killed_run_is_finished_by_the_next_start(box, upgraded, moment, reached, power_cut):
    install_old(box)
    total = sum(1 for m in box.log_messages() if m.startswith("CDiskOutputer::output, file is "))
    before = machine_state.snapshot(box, D)

    run = BackgroundRun(box, NEW, f'-silence "{D}"')
    run.advance_until(lambda ms: reached(Seen(ms, total)))
    if power_cut:
        box.kill_all()
        run.signal(signal.SIGCONT)  # what it started and had stopped (killed with the rest)
    else:
        run.signal(signal.SIGKILL)
    resume_stopped(box)
    run.join()
    assert winebox.wait_for(lambda: not installer_pids(box, NEW), 30)
    end_started_programs(box, D)
    committed = journal_state(box)

    if committed is False:
        # Died before its point of no return: the next start rolls it back
        # first (this one then stops at its path test), and the machine is
        # as it was.
        start = log_length(box)
        assert box.install("-silence Q:\\Kivo", installer=NEW).code == -3
        assert ROLLED_BACK.format(d=D) in messages_since(box, start)
        assert_intact(box, before)
        assert client_starts_from_its_shortcut(box)
        # (The client's start record is the one file it adds.)
        box.host_path(D + "\\3.1.0.5\\KivoMixer.starts.txt").unlink()

    start = log_length(box)
    assert box.install(f'-silence "{D}"', installer=NEW).code == 0
    if committed:
        assert COMPLETED.format(d=D) in messages_since(box, start)
    after = machine_state.snapshot(box, D)
    assert after == upgraded, machine_state.differences(upgraded, after)
    assert machine_state.leftovers(box, D) == []
    assert client_starts_from_its_shortcut(box)
