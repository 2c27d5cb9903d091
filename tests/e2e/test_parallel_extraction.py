"""The payload's blocks decoded on several threads: whatever the number of
decoding threads (KIVO_EXTRACT_THREADS), a silent run writes the same log,
lays the same bytes down, and fails on a damaged block, a full disk or its
own death as one thread does: the working installation is kept."""
import hashlib
import re
import signal

import pytest

import failed_runs
import machine_state
import payload
import winebox
from failed_runs import (FAILED_TAIL, ROLLED_BACK, BackgroundRun, assert_intact, fill_at_first_file,
                         installer_pids, log_length, messages_since, resume_stopped)
from ram_drive import ram_drive

LARGE = payload.variant("large")  # about 120 MB: several solid blocks
TARGET = "C:\\Program Files (x86)\\Kivo 伴侣"


def run_with_threads(template_prefix, folder, installer, threads: int):
    box = winebox.WineBox(template_prefix, folder)
    box.env["KIVO_EXTRACT_THREADS"] = str(threads)
    try:
        result = box.install(f'-silence "{TARGET}"', installer=installer, timeout=600)
        root = box.host_path(TARGET)
        digests = {p.relative_to(root).as_posix(): hashlib.sha256(p.read_bytes()).hexdigest()
                   for p in sorted(root.rglob("*")) if p.is_file()} if root.exists() else {}
        # The machine id ends in a fresh random part per machine.
        log = [re.sub(r"mac=[0-9A-F]+", "mac=<id>", m) for m in box.log_messages()]
        return result.code, log, digests
    finally:
        box.close()


def test_several_threads_write_the_same_log_and_bytes_as_one(template_prefix, tmp_path):
    code1, log1, files1 = run_with_threads(template_prefix, tmp_path / "one", LARGE, 1)
    code4, log4, files4 = run_with_threads(template_prefix, tmp_path / "four", LARGE, 4)
    assert code1 == code4 == 0
    assert len(files1) > 100
    assert files4 == files1
    # Every line, in order, time stamps aside: the progress of each entry
    # and every step after the extraction.
    assert log4 == log1
    assert sum(m.startswith("CDiskOutputer::output, file is ") for m in log1) == len(payload.entries(
        payload.VARIANTS / "large.7z"))


@pytest.mark.parametrize("where,fraction", [("middle", 0.5), ("last", 0.97)])
def test_a_damaged_block_fails_on_several_threads_as_on_one(template_prefix, tmp_path, where, fraction):
    damaged = failed_runs.damaged_at(LARGE, tmp_path / f"KivoMixerSetup-{where}.exe", fraction)
    code1, log1, files1 = run_with_threads(template_prefix, tmp_path / "one", damaged, 1)
    code4, log4, files4 = run_with_threads(template_prefix, tmp_path / "four", damaged, 4)
    assert code1 == code4 == -5
    failure = [m for m in log1 if m.startswith("MixerSetupDecompressor::extractArchive, extraction failed")]
    assert failure and failure == [m for m in log4 if m.startswith("MixerSetupDecompressor::extractArchive")]
    # The failed first installation is rolled back whole either way.
    assert files1 == files4 == {}
    assert log4[-2:] == log1[-2:] == ["MixerSetupControl::onDecompressFinish, DR_DecompressInstallFailed.",
                                      "Quit application, exit code is -5"]


# --- over a working installation, with four threads --------------------------

def many_threads(box):
    box.env["KIVO_EXTRACT_THREADS"] = "4"
    return box


def test_disk_filling_on_several_threads_restores_everything(box, tmp_path):
    with ram_drive(box, tmp_path / "t-drive", "192m") as mount:
        d = "T:\\伴侣 Apps\\Kivo"
        assert box.install(f'-silence "{d}"').code == 0
        before = machine_state.snapshot(box, d)
        run = BackgroundRun(many_threads(box), LARGE, f'-silence "{d}"')
        filler = fill_at_first_file(run, mount)
        result = run.join()
        assert result is not None and result.code == -5
        assert messages_since(box, run.start)[-2:] == FAILED_TAIL
        filler.unlink()
        assert_intact(box, before, d)


def test_killed_while_several_threads_decode_is_rolled_back_by_the_next_start(box):
    assert box.install(f'-silence "{TARGET}"').code == 0
    before = machine_state.snapshot(box, TARGET)
    total = len(payload.entries(payload.VARIANTS / "large.7z"))
    run = BackgroundRun(many_threads(box), LARGE, f'-silence "{TARGET}"')
    run.advance_until(lambda ms: sum(m.startswith("CDiskOutputer::output, file is ") for m in ms) >= total // 2)
    run.signal(signal.SIGKILL)
    resume_stopped(box)
    run.join()
    assert winebox.wait_for(lambda: not installer_pids(box, LARGE), 30)
    start = log_length(box)
    assert box.install("-silence Q:\\Kivo").code == -3
    assert ROLLED_BACK.format(d=TARGET) in messages_since(box, start)
    assert_intact(box, before, TARGET)
