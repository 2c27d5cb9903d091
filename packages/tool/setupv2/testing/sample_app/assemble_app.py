#!/usr/bin/env python3
"""Lays the sample application of one version down (without its programs,
which the build copies in after):

    assemble_app.py FILES VERSION OUT_DIR

FILES/app/ goes to OUT_DIR, FILES/version/ to OUT_DIR/VERSION; OUT_DIR is
replaced. A file named *.in is a template: it lands without the .in, with
@KIVO_APP_VERSION@ replaced by VERSION and every other byte kept (the
byte-order mark and CRLF line ends of Launcher.xml matter to the programs
that read it)."""
import shutil
import sys
from pathlib import Path

PLACEHOLDER = b"@KIVO_APP_VERSION@"


def lay_down(source: Path, destination: Path, version: str) -> None:
    for path in sorted(source.rglob("*")):
        target = destination / path.relative_to(source)
        if path.is_dir():
            target.mkdir(parents=True, exist_ok=True)
        elif path.suffix == ".in":
            target.with_suffix("").write_bytes(path.read_bytes().replace(PLACEHOLDER, version.encode()))
        else:
            shutil.copyfile(path, target)


def main(argv):
    if len(argv) != 4:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    files, version, out = Path(argv[1]), argv[2], Path(argv[3])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    (out / version).mkdir()
    lay_down(files / "app", out, version)
    lay_down(files / "version", out / version, version)


if __name__ == "__main__":
    main(sys.argv)
