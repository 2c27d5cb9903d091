"""A drive of a Wine machine backed by a RAM disk of its own (tmpfs), for
runs that must meet a full or a too small disk."""
import contextlib
import os
import subprocess

import pytest


@contextlib.contextmanager
def ram_drive(box, where, size: str, letter: str = "t"):
    """Mounts a tmpfs of |size| (e.g. "64m") at |where| and maps it as drive
    |letter|: of |box|; unmounted afterwards. Skips without root."""
    if os.geteuid() != 0:
        pytest.skip("mounting a RAM disk needs root")
    where.mkdir()
    subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", str(where)], check=True)
    (box.prefix / "dosdevices" / f"{letter}:").symlink_to(where)
    try:
        yield where
    finally:
        subprocess.run(["umount", "-l", str(where)], check=False)
