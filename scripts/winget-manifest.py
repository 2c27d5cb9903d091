#!/usr/bin/env python3
"""Writes the checksum and the Windows package manager's manifests of one
released installer:

  INSTALLER.sha256                                  (sha256sum's format)
  OUT/<identifier>/<version>/<identifier>.yaml                  version
  OUT/<identifier>/<version>/<identifier>.installer.yaml        installer
  OUT/<identifier>/<version>/<identifier>.locale.<locale>.yaml  default locale

  winget-manifest.py --facts FACTS.json --exit-codes setup_types.h --installer EXE --out OUT

FACTS is what the build knows about the product (identifier, version,
names, publisher, addresses: cmake/KivoRelease.cmake writes it). The exit
codes are read from the installer's own enumeration, so that the manifest
promises exactly the codes the program returns.
"""
import argparse
import hashlib
import json
import re
import sys
from pathlib import Path

import yaml

MANIFEST_VERSION = "1.6.0"
LOCALE = "zh-CN"  # the users run Chinese Windows
SILENT = "-silence"
# winget appends this, with the user's --location in place of <INSTALLPATH>,
# to the Silent switch: "-silence" followed by the quoted directory (the
# installer keeps blanks inside quotes together). A second "-silence" here
# would be taken for the directory.
INSTALL_LOCATION = '"<INSTALLPATH>"'

# What each failing exit code means to the package manager, by the name of
# the enumerator in setup_types.h. kExitClientRunning is left out: no run
# ends with it.
RESPONSES = {
    "kExitSetupExist": "installInProgress",      # another installer is running
    "kExitSetupInvalid": "systemNotSupported",   # the installer is judged unfit for this machine
    # The path test and the free-space check share -3. winget passes a
    # location only when its user gives one; its own runs fail here for
    # want of room.
    "kExitInvalidPath": "diskFull",
    "kExitDecompressFailed": "contactSupport",   # the package is damaged: a new download does not help
    "kExitVirtualCamUsing": "fileInUse",         # other programs hold the virtual camera filter
}


def exit_codes(header: Path) -> dict:
    """Enumerator name -> value of enum SetupExitCode."""
    text = header.read_text(encoding="utf-8")
    body = re.search(r"enum\s+SetupExitCode\s*\{(.*?)\};", text, re.S)
    if not body:
        raise SystemExit(f"{header}: no enum SetupExitCode")
    return {name: int(value) for name, value in re.findall(r"(k\w+)\s*=\s*(-?\d+)", body.group(1))}


def sha256(path: Path) -> str:
    digest = hashlib.sha256()
    with path.open("rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest().upper()


def manifests(facts: dict, codes: dict, installer_sha256: str) -> dict:
    """File name -> (schema type, content) of the three manifests."""
    identifier, version = facts["identifier"], facts["version"]
    head = {"PackageIdentifier": identifier, "PackageVersion": version}
    missing = sorted(set(RESPONSES) - set(codes))
    if missing:
        raise SystemExit(f"exit codes missing from the installer: {', '.join(missing)}")
    expected = [{"InstallerReturnCode": codes[name], "ReturnResponse": response}
                for name, response in sorted(RESPONSES.items(), key=lambda item: -codes[item[0]])]
    installer = dict(head)
    installer.update({
        "InstallerLocale": LOCALE,
        "Platform": ["Windows.Desktop"],
        "MinimumOSVersion": "10.0.0.0",
        "InstallerType": "exe",
        # The uninstall entry is written below HKLM and the program asks for
        # elevation itself: a machine installation to the package manager
        # (whose user scope means no elevation and an entry below HKCU).
        "Scope": "machine",
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "InstallerSwitches": {
            "Silent": SILENT,
            "SilentWithProgress": SILENT,
            "InstallLocation": INSTALL_LOCATION,
        },
        "ExpectedReturnCodes": expected,
        "UpgradeBehavior": "install",
        "ElevationRequirement": "elevatesSelf",
        "AppsAndFeaturesEntries": [{
            "DisplayName": facts["display_name"],
            "Publisher": facts["publisher"],
            "DisplayVersion": version,
            "ProductCode": facts["product_code"],
        }],
        "Installers": [{
            "Architecture": "x86",
            "InstallerUrl": facts["installer_url"],
            "InstallerSha256": installer_sha256,
        }],
        "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION,
    })
    locale = dict(head)
    locale.update({
        "PackageLocale": LOCALE,
        "Publisher": facts["publisher"],
        "PublisherUrl": facts["publisher_site"],
        "PackageName": facts["product_name"],
        "PackageUrl": facts["publisher_site"],
        "License": "Proprietary",
        "ShortDescription": f"{facts['product_name']}: the mixer application and its virtual camera",
        "ManifestType": "defaultLocale",
        "ManifestVersion": MANIFEST_VERSION,
    })
    version_manifest = dict(head)
    version_manifest.update({
        "DefaultLocale": LOCALE,
        "ManifestType": "version",
        "ManifestVersion": MANIFEST_VERSION,
    })
    return {
        f"{identifier}.yaml": ("version", version_manifest),
        f"{identifier}.installer.yaml": ("installer", installer),
        f"{identifier}.locale.{LOCALE}.yaml": ("defaultLocale", locale),
    }


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--facts", type=Path, required=True)
    parser.add_argument("--exit-codes", type=Path, required=True)
    parser.add_argument("--installer", type=Path, required=True)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()

    facts = json.loads(args.facts.read_text(encoding="utf-8"))
    digest = sha256(args.installer)
    Path(str(args.installer) + ".sha256").write_text(f"{digest.lower()}  {args.installer.name}\n",
                                                     encoding="ascii")
    folder = args.out / facts["identifier"] / facts["version"]
    folder.mkdir(parents=True, exist_ok=True)
    for name, (kind, content) in manifests(facts, exit_codes(args.exit_codes), digest).items():
        text = (f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{kind}.{MANIFEST_VERSION}"
                ".schema.json\n\n" + yaml.safe_dump(content, allow_unicode=True, sort_keys=False))
        (folder / name).write_text(text, encoding="utf-8")
    print(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
