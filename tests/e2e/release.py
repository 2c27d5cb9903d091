"""What a release build leaves: the build's settings, the release folder
(installer, checksum, package manager manifests) and the signed installer
of the throw-away certificate, with the tools that read them."""
import re
import shutil
import subprocess
from pathlib import Path

import yaml

import payload
import winebox

RELEASE = winebox.BUILD / "release"
SIGNED_DIR = payload.VARIANTS / "signed"
SIGNED = SIGNED_DIR / "KivoMixerSetup-signed.exe"
SIGNED_UNINSTALLER = SIGNED_DIR / "uninstaller" / "Uninstall.exe"
TEST_ROOT = SIGNED_DIR / "cert.pem"  # the throw-away certificate, self-signed


def build_setting(name: str) -> str:
    """A cache variable of the build the tests run against."""
    text = (winebox.BUILD / "CMakeCache.txt").read_text(encoding="utf-8")
    m = re.search(rf"^{re.escape(name)}:[A-Z]+=(.*)$", text, re.M)
    assert m, f"{name} is not in the build's cache"
    return m.group(1)


def manifests(version: str, identifier: str) -> dict:
    """Manifest type -> parsed content, of the three manifest files."""
    folder = RELEASE / "manifests" / identifier / version
    out = {}
    for path in sorted(folder.glob("*.yaml")):
        content = yaml.safe_load(path.read_text(encoding="utf-8"))
        out[content["ManifestType"]] = dict(content, _file=path.name)
    return out


def verify(program: Path, trusted_root: Path = TEST_ROOT) -> subprocess.CompletedProcess:
    """osslsigncode's verdict on a program's signature, trusting only
    |trusted_root| (None: the system's certificate bundle)."""
    args = ["osslsigncode", "verify"]
    if trusted_root is not None:
        args += ["-CAfile", str(trusted_root)]
    return subprocess.run(args + ["-in", str(program)], capture_output=True, text=True)


def extract_from_resource(installer: Path, entry: str, into: Path) -> Path:
    """One entry of the payload that |installer| carries: its ZIP resource
    101 taken out of the program by 7-Zip, then the entry out of that."""
    seven = shutil.which("7zz") or shutil.which("7z")
    subprocess.run([seven, "x", "-y", "-tPE", f"-o{into}", str(installer), ".rsrc/ZIP/101"], check=True,
                   capture_output=True)
    subprocess.run([seven, "x", "-y", f"-o{into / 'payload'}", str(into / ".rsrc" / "ZIP" / "101"), entry],
                   check=True, capture_output=True)
    return into / "payload" / entry
