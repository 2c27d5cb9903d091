#!/usr/bin/env python3
"""Builds an installed-looking directory for the uninstall benchmark: FILES
files spread evenly over FOLDERS folders (nested up to three deep below the
version folder VERSION), sizes of 100 bytes to 8 KB, plus what makes it
plainly an installation of this product (Launcher.xml with its byte-order
mark and VERSION/KivoMixer.exe, both counted among the FILES).

    make-install-tree.py OUT_DIR [FILES [FOLDERS [VERSION]]]
        (default 10000 500 3.1.0.5)

Deterministic: the same arguments give the same tree. OUT_DIR is replaced."""
import random
import shutil
import sys
from pathlib import Path


def main():
    out = Path(sys.argv[1])
    files = int(sys.argv[2]) if len(sys.argv) > 2 else 10000
    folders = int(sys.argv[3]) if len(sys.argv) > 3 else 500
    version_name = sys.argv[4] if len(sys.argv) > 4 else "3.1.0.5"
    rng = random.Random(7)
    if out.exists():
        shutil.rmtree(out)
    version = out / version_name
    # Folder i lies below folder i // 8 (the first ones below the version), so
    # the tree has breadth and some depth, as an application's data has.
    paths = [version]
    for i in range(1, folders):
        parent = paths[(i - 1) // 8] if i > 8 else version
        paths.append(parent / f"data{i:03d}")
    for p in paths:
        p.mkdir(parents=True, exist_ok=True)
    (out / "Launcher.xml").write_bytes(
        b"\xef\xbb\xbf<Launcher><Version>" + version_name.encode() + b"</Version></Launcher>\r\n")
    (version / "KivoMixer.exe").write_bytes(b"MZ" + bytes(1022))
    blob = rng.randbytes(8192)
    for n in range(files - 2):
        folder = paths[n % folders]
        size = rng.randint(100, 8192)
        (folder / f"file{n:05d}.dat").write_bytes(blob[:size])


if __name__ == "__main__":
    main()
