"""The payload's blocks decoded on several threads: whatever the number of
decoding threads (KIVO_EXTRACT_THREADS), a silent run writes the same log,
lays the same bytes down, and fails on a damaged block as one thread does."""
import hashlib
import re

import pytest

import failed_runs
import payload
import winebox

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
