#!/usr/bin/env python3
"""Compares an installed tree with what the installation promises:

  - every file of the application folder, byte for byte, at its place in D;
  - D\\Uninstall.exe: this build's uninstaller;
  - the documented copies: D\\KivoMixer.exe and D\\Microsoft.VC90.CRT\\...
    from the version folder, and D\\Stable\\ with the filter and codecs.

Prints one verdict line, and what differs when something does. Files the
installed programs write on their own (no promise covers them) are listed
but do not count as a difference.

  check-installation.py [--version VERSION] APP_DIR UNINSTALLER INSTALL_DIR

VERSION is the application's version folder; by default the one APP_DIR's
Launcher.xml names.
"""
import argparse
import filecmp
import sys
from pathlib import Path

from launcher_xml import named_version

STABLE = ("KivoVirtualCam.ax", "mpasplitter.ax", "avcodec-53.dll", "swscale-2.dll", "avutil-51.dll")


def promised(app: Path, uninstaller: Path, version_name: str) -> dict:
    """Relative path in D -> the file whose bytes it must have (None: a folder)."""
    files = {}
    for p in sorted(app.rglob("*")):
        files[p.relative_to(app).as_posix()] = p if p.is_file() else None
    files["Uninstall.exe"] = uninstaller
    files["install"] = None  # the archive's root entry, an empty folder
    version = app / version_name
    files["KivoMixer.exe"] = version / "KivoMixer.exe"
    runtime = version / "Microsoft.VC90.CRT"
    if runtime.is_dir():
        for p in sorted(runtime.rglob("*")):
            files["Microsoft.VC90.CRT/" + p.relative_to(runtime).as_posix()] = p if p.is_file() else None
        files["Microsoft.VC90.CRT"] = None
    files["Stable"] = None
    for name in STABLE:
        if (version / name).is_file():
            files["Stable/" + name] = version / name
    return files


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--version", help="the version folder (default: what APP_DIR/Launcher.xml names)")
    parser.add_argument("app", type=Path, metavar="APP_DIR")
    parser.add_argument("uninstaller", type=Path, metavar="UNINSTALLER")
    parser.add_argument("target", type=Path, metavar="INSTALL_DIR")
    args = parser.parse_args()
    app, uninstaller, target = args.app, args.uninstaller, args.target
    version = args.version or named_version(app)
    if not version:
        print(f"check-installation: {app}/Launcher.xml names no version; give --version", file=sys.stderr)
        return 2
    if not target.is_dir():
        print(f"installation: MISSING, {target} does not exist")
        return 1
    expected = promised(app, uninstaller, version)
    problems = []
    for rel, source in expected.items():
        placed = target / rel
        if source is None:
            if not placed.is_dir():
                problems.append(f"missing folder  {rel}")
        elif not placed.is_file():
            problems.append(f"missing         {rel}")
        elif not filecmp.cmp(source, placed, shallow=False):
            problems.append(f"different bytes {rel}")
    extra = sorted(p.relative_to(target).as_posix() for p in target.rglob("*")
                   if p.relative_to(target).as_posix() not in expected)
    if problems:
        print(f"installation: DIFFERS from what it promises ({len(problems)} problems):")
        for line in problems:
            print("  " + line)
    else:
        print(f"installation: matches what it promises ({len(expected)} files and folders: "
              f"the application folder {app} of version {version}, Uninstall.exe, the copies in D and D\\Stable)")
    for rel in extra:
        print(f"  written by the installed programs, not from the payload: {rel}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
