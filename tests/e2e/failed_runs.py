"""Helpers for runs that must fail or die without losing a working
installation: the installer stepped a few milliseconds at a time and stopped
at a chosen line of its log, a payload damaged near its end, a small drive of
its own that can be filled, and the checks that the machine is as it was."""
import os
import signal
import subprocess
import threading
import time
import zlib
from pathlib import Path

import machine_state
import winebox

FAILED_TAIL = ["MixerSetupControl::onDecompressFinish, DR_DecompressInstallFailed.",
               "Quit application, exit code is -5"]
ROLLED_BACK = "InstallTransaction::recover, an interrupted run into {d}\\ was rolled back."
COMPLETED = "InstallTransaction::recover, an interrupted run into {d}\\ had committed: completed."
FIRST_INSTALLED_FILE = "CDiskOutputer::output, file is install/"


def messages_since(box, start: int) -> list:
    try:
        return box.log_messages()[start:]
    except (FileNotFoundError, AssertionError):  # not there yet, or a line half written
        return []


def log_length(box) -> int:
    return len(messages_since(box, 0))


def _this_machine(entry: Path, box) -> bool:
    return f"WINEPREFIX={box.prefix}".encode() in (entry / "environ").read_bytes().split(b"\0")


def installer_pids(box, installer: Path) -> list:
    """The Unix processes of this machine's running installer."""
    pids = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if installer.name.encode() in (entry / "cmdline").read_bytes() and _this_machine(entry, box):
                pids.append(int(entry.name))
        except OSError:
            continue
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
            if d in cmdline and _this_machine(entry, box):
                os.kill(int(entry.name), signal.SIGKILL)
        except OSError:
            continue


def resume_stopped(box):
    """Lets every process of this machine that the stepping left stopped go
    on (a program the installer had just started, caught between its fork
    and its own start)."""
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
            if state == "T" and _this_machine(entry, box):
                os.kill(int(entry.name), signal.SIGCONT)
        except (OSError, IndexError):
            continue


class SteppedRun:
    """A running installer driven in small steps: it runs a few milliseconds
    at a time (stopped with SIGSTOP in between) until its log shows a given
    line, so that a test acts at that moment of the run, not some time after
    it. Subclasses say how the installer was started and whether it still
    runs."""

    STEP_SECONDS = 0.003

    def __init__(self, box, installer: Path, start: int, stepping_from: str = None):
        self.box = box
        self.installer = installer
        self.start = start
        # Steps begin once the run's log shows a line starting so (None: at
        # once); what comes before runs free.
        self.stepping_from = stepping_from
        # Every process ever stopped: a program the installer starts is
        # forked from it and may be caught before it has become itself.
        self.touched = set()

    def running(self) -> bool:
        raise NotImplementedError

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
            if not self.running():
                break
            stepping = self.stepping_from is None or any(m.startswith(self.stepping_from) for m in seen)
            if stepping and self.signal(signal.SIGCONT):
                time.sleep(self.STEP_SECONDS)
                self.signal(signal.SIGSTOP)
            else:
                time.sleep(0.01)
        self.signal(signal.SIGCONT)
        raise AssertionError(f"the log never showed the line; its last lines: {seen[-5:]!r}")


class BackgroundRun(SteppedRun):
    """The installer started silently in the background, stepped once its
    check is done (the start-up waits for the client's event, the font, ...
    run free)."""

    def __init__(self, box, installer: Path, arguments: str):
        super().__init__(box, installer, log_length(box), stepping_from="Check result is ")
        self.result = None
        self.thread = threading.Thread(target=self._run, args=(arguments,), daemon=True)
        self.thread.start()

    def _run(self, arguments):
        try:
            self.result = self.box.install(arguments, installer=self.installer)
        except AssertionError:
            self.result = None  # killed: no exit code to report

    def running(self) -> bool:
        return self.thread.is_alive()

    def join(self):
        self.thread.join(timeout=300)
        assert not self.thread.is_alive()
        return self.result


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


def assert_intact(box, before, d):
    after = machine_state.snapshot(box, d)
    assert after == before, machine_state.differences(before, after)
    assert machine_state.leftovers(box, d) == []


def packed_range(data: bytes) -> tuple:
    """Where the payload's packed streams lie in an installer's bytes: (start,
    end), found by the archive's start header (whose checksum tells it from
    the signature bytes in the program's own code)."""
    at = -1
    while True:
        at = data.find(b"7z\xbc\xaf\x27\x1c", at + 1)
        assert at >= 0, "no archive in the installer"
        header = bytes(data[at + 12:at + 32])
        if zlib.crc32(header) == int.from_bytes(data[at + 8:at + 12], "little"):
            return at + 32, at + 32 + int.from_bytes(data[at + 12:at + 20], "little")


def damaged_at(installer: Path, out: Path, fraction: float) -> Path:
    """A copy of |installer| with one packed byte flipped at |fraction| of
    the packed streams: the archive opens, and the block there fails."""
    data = bytearray(installer.read_bytes())
    start, end = packed_range(data)
    data[start + int((end - start) * fraction)] ^= 0xFF
    out.write_bytes(bytes(data))
    return out


def damaged_near_the_end(installer: Path, out: Path) -> Path:
    """A copy of |installer| whose packed stream has one byte flipped 16
    bytes before its end: the archive opens, and the last block fails."""
    data = bytearray(installer.read_bytes())
    _, end = packed_range(data)
    data[end - 16] ^= 0xFF
    out.write_bytes(bytes(data))
    return out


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


def fill_at_first_file(run, mount: Path) -> Path:
    """Steps |run| to its first extracted file, takes every free byte of the
    drive at |mount| there, and lets the run go on into the full disk."""
    seen = run.advance_until(lambda ms: any(m.startswith(FIRST_INSTALLED_FILE) for m in ms))
    try:
        assert not any("onDecompressFinish" in m for m in seen), "the extraction ended before the disk was filled"
        return fill(mount)
    finally:
        run.signal(signal.SIGCONT)
