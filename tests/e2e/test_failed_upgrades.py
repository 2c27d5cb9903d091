"""A failed upgrade never loses the working installation. From a working
3.1.0.5, silent upgrades to 3.1.0.6 meet a payload whose last block fails
its check, a disk that fills while they extract, a file that can be
neither written nor moved, and the death of the process at moments spread
over the whole run. After each, the machine is as it was (files byte for
byte, registry, uninstall entries, shortcuts) — or, for a death after the
point of no return, the next run completes the upgrade — the client starts
from its shortcut, and no backup or journal is left anywhere."""
import signal
import subprocess

import pytest

import machine_state
import payload
import winebox
from failed_runs import (COMPLETED, FAILED_TAIL, ROLLED_BACK, BackgroundRun, assert_intact,
                         client_starts_from_its_shortcut,
                         damaged_near_the_end, end_started_programs, fill_at_first_file, installer_pids, log_length,
                         messages_since, resume_stopped)
from ram_drive import ram_drive

OLD = winebox.INSTALLER
NEW = payload.variant("3.1.0.6")
D = "C:\\Program Files (x86)\\我的 应用\\Kivo"



def install_old(box, d=D):
    assert box.install(f'-silence "{d}"', installer=OLD).code == 0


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

def test_last_block_failing_its_check_restores_everything(box, tmp_path):
    install_old(box)
    before = machine_state.snapshot(box, D)
    start = log_length(box)
    damaged = damaged_near_the_end(NEW, tmp_path / "KivoMixerSetup-3.1.0.6.exe")
    assert box.install(f'-silence "{D}"', installer=damaged).code == -5
    msgs = messages_since(box, start)
    assert any(m.startswith("MixerSetupDecompressor::extractArchive, extraction failed, error is ") for m in msgs)
    assert msgs[-2:] == FAILED_TAIL
    assert_intact(box, before, D)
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
    assert_intact(box, before, D)
    assert client_starts_from_its_shortcut(box)


# --- a disk that fills while the run extracts --------------------------------

@pytest.fixture
def small_drive(box, tmp_path):
    """Drive T: of the machine: a RAM disk of its own, 64 MiB."""
    with ram_drive(box, tmp_path / "t-drive", "64m") as mount:
        yield mount


def test_disk_filling_while_extracting_restores_everything(box, small_drive):
    d = "T:\\伴侣 Apps\\Kivo"
    install_old(box, d)
    before = machine_state.snapshot(box, d)
    run = BackgroundRun(box, NEW, f'-silence "{d}"')
    filler = fill_at_first_file(run, small_drive)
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
        assert_intact(box, before, D)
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
