#!/usr/bin/env python3
"""Turns an application folder into the installer's payload archive.

    pack-payload.py pack --version VERSION APP_DIR UNINSTALLER OUT.7z
        APP_DIR holds what lands in the install directory (Launcher.xml,
        VERSION/KivoMixer.exe, ...). UNINSTALLER (this build's Uninstall.exe)
        is added as Uninstall.exe. Every entry goes under the root label
        install/, with a directory entry for every folder including install
        itself, compressed with LZMA and BCJ2 in solid blocks.

    pack-payload.py check-app --version VERSION APP_DIR
        Refuses an application folder that is not of VERSION: one without
        VERSION/KivoMixer.exe, or whose Launcher.xml names another version.
        pack runs this check first.

    pack-payload.py check --version VERSION ARCHIVE
        Refuses an archive whose layout the installer cannot use.

VERSION is the version the installer installs (KIVO_PRODUCT_VERSION): it
makes the version folder and reports itself as that version, so an
application of another version would be installed under the wrong name.

Blocks are limited to 8 MiB of unpacked data. The installer decodes blocks
on up to four threads ahead of the one that writes them and holds at most
one decoded block per thread plus the one being written, so the limit bounds
its peak memory whatever the size of the application. It is small so that
the first block arrives early (writing starts while the others decode) and
so that an application of a few tens of MB still makes enough blocks to keep
every decoding thread busy: on the 45 MB benchmark application 8 MiB blocks
pack 1.7 % larger than 32 MiB ones.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from launcher_xml import version_infos

ROOT = "install"
SEVEN_ZIP = shutil.which("7zz") or shutil.which("7z")

COMPRESSION = ["-t7z", "-m0=BCJ2", "-m1=LZMA:d24", "-m2=LZMA:d19", "-m3=LZMA:d19",
               "-mb0s0:1", "-mb0s1:2", "-mb0s2:3", "-ms=8m", "-mmt=2", "-bd", "-y"]


def fail(message):
    print(f"pack-payload: {message}", file=sys.stderr)
    sys.exit(1)


def archive_entries(archive):
    """(path, is_directory) of every entry, as the archive stores them."""
    out = subprocess.run([SEVEN_ZIP, "l", "-slt", "-ba", archive], capture_output=True, text=True)
    if out.returncode != 0:
        fail(f"{archive} is not a readable 7z archive:\n{out.stdout}{out.stderr}")
    entries, path = [], None
    for line in out.stdout.splitlines():
        if line.startswith("Path = "):
            path = line[len("Path = "):]
        elif line.startswith("Attributes = ") and path is not None:
            entries.append((path, line[len("Attributes = "):].startswith("D")))
            path = None
    return entries


def required(version):
    return (f"{ROOT}/Uninstall.exe", f"{ROOT}/{version}/KivoMixer.exe")


def check(archive, version):
    entries = archive_entries(archive)
    names = {p for p, _ in entries}
    outside = [p for p, _ in entries if p != ROOT and not p.startswith(ROOT + "/")]
    if outside:
        fail(f"{archive}: entries outside the root folder '{ROOT}/': {outside[:5]}")
    if (ROOT, True) not in entries:
        fail(f"{archive}: no directory entry '{ROOT}'")
    missing = [r for r in required(version) if r not in names]
    if missing:
        fail(f"{archive}: the payload lacks {', '.join(missing)}")
    dirs = {p for p, d in entries if d}
    for p, _ in entries:
        parent = p.rsplit("/", 1)[0] if "/" in p else None
        if parent and parent not in dirs:
            fail(f"{archive}: no directory entry for '{parent}'")


def check_app(app_dir, version):
    app = Path(app_dir)
    if not app.is_dir():
        fail(f"application folder {app_dir} does not exist")
    if not (app / version / "KivoMixer.exe").is_file():
        others = sorted(p.parent.name for p in app.glob("*/KivoMixer.exe"))
        holds = f" (it holds {', '.join(o + '/KivoMixer.exe' for o in others)})" if others else ""
        fail(f"{app_dir} has no {version}/KivoMixer.exe{holds}: not an application folder "
             f"of version {version}")
    launcher = app / "Launcher.xml"
    if not launcher.is_file():
        fail(f"{app_dir} has no Launcher.xml: the installed programs could not tell its version")
    named = [(attribute, info[attribute]) for info in version_infos(launcher)
             for attribute in ("No", "Path") if attribute in info]
    if not named:
        fail(f"{launcher} names no version (no VersionInfo element with No or Path)")
    for attribute, value in named:
        if value != version:
            fail(f"{launcher} names version {value} (VersionInfo {attribute}), but the installer "
                 f"installs version {version}")


def pack(app_dir, uninstaller, out, version):
    check_app(app_dir, version)
    if not os.path.isfile(uninstaller):
        fail(f"uninstaller {uninstaller} does not exist")
    with tempfile.TemporaryDirectory() as stage:
        root = os.path.join(stage, ROOT)
        shutil.copytree(app_dir, root, symlinks=False)
        shutil.copyfile(uninstaller, os.path.join(root, "Uninstall.exe"))
        tmp_out = os.path.join(stage, "payload.7z")
        res = subprocess.run([SEVEN_ZIP, "a", *COMPRESSION, tmp_out, ROOT], cwd=stage,
                             capture_output=True, text=True)
        if res.returncode != 0:
            fail(f"7z failed:\n{res.stdout}{res.stderr}")
        check(tmp_out, version)
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        shutil.move(tmp_out, out)


def main(argv):
    parser = argparse.ArgumentParser(prog="pack-payload.py", description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    for name, operands in (("pack", ("APP_DIR", "UNINSTALLER", "OUT")), ("check-app", ("APP_DIR",)),
                           ("check", ("ARCHIVE",))):
        command = commands.add_parser(name)
        command.add_argument("--version", required=True, help="the version the installer installs")
        for operand in operands:
            command.add_argument(operand)
    args = parser.parse_args(argv[1:])
    if args.command == "check-app":
        check_app(args.APP_DIR, args.version)
        return
    if not SEVEN_ZIP:
        fail("neither 7zz nor 7z is installed (Debian packages 7zip, p7zip-full)")
    if args.command == "pack":
        pack(args.APP_DIR, args.UNINSTALLER, args.OUT, args.version)
    else:
        check(args.ARCHIVE, args.version)


if __name__ == "__main__":
    main(sys.argv)
