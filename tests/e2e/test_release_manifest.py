"""The release artefacts: the installer under its versioned name, its
checksum, and package manager manifests that follow the manifest schema
(1.6.0) and promise what the installer really does: its switches, its exit
codes, the uninstall entry it writes, its hash."""
import hashlib
import re

import pytest

import release
import winebox

IDENTIFIER = "Tarlan.KivoMixer"
UNINSTALL_KEY = r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall"

# The schema's rules for the values this build fills in.
_NAME_PART = r'[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}'
IDENTIFIER_RULE = (re.compile(rf"^{_NAME_PART}(\.{_NAME_PART}){{1,7}}$"), 128)
VERSION_RULE = (re.compile(r'^[^\\/:\*\?"<>\|\x01-\x1f]+$'), 128)
SHA256_RULE = (re.compile(r"^[A-Fa-f0-9]{64}$"), 64)
SWITCH_RULE = (re.compile(r"^.+$", re.S), 512)
URL_RULE = (re.compile(r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$"), 2048)
RETURN_RESPONSES = {
    "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency",
    "diskFull", "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport",
    "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser",
    "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported", "custom"}

# The installer's documented failing exit codes and what they tell.
DOCUMENTED_CODES = {
    -1: "installInProgress",    # another installer is running
    -2: "systemNotSupported",   # judged unfit to install
    -3: "diskFull",             # install directory unusable or without room
    -5: "contactSupport",       # the package is damaged
    -6: "fileInUse",            # the virtual camera filter is in use
}


def follows(value, rule) -> bool:
    pattern, longest = rule
    return isinstance(value, str) and len(value) <= longest and pattern.match(value) is not None


@pytest.mark.parametrize("value, rule, ok", [
    ("Tarlan.KivoMixer", IDENTIFIER_RULE, True),
    ("KivoMixer", IDENTIFIER_RULE, False),          # one part
    ("Tarlan..KivoMixer", IDENTIFIER_RULE, False),  # an empty part
    ("Tarlan.Kivo Mixer", IDENTIFIER_RULE, False),  # a blank
    ("Tarlan." + "K" * 33, IDENTIFIER_RULE, False),  # a part of 33 characters
    ("3.1.0.5", VERSION_RULE, True),
    ("3.1/0.5", VERSION_RULE, False),
    ("3" * 129, VERSION_RULE, False),
    ("a" * 64, SHA256_RULE, True),
    ("g" * 64, SHA256_RULE, False),
    ("x" * 513, SWITCH_RULE, False),
])
def test_schema_rules(value, rule, ok):
    assert follows(value, rule) == ok


@pytest.fixture(scope="module")
def version():
    return release.build_setting("KIVO_PRODUCT_VERSION")


@pytest.fixture(scope="module")
def manifests(version):
    found = release.manifests(version, IDENTIFIER)
    assert set(found) == {"version", "installer", "defaultLocale"}, sorted(found)
    return found


@pytest.fixture(scope="module")
def artefact(version):
    return release.RELEASE / f"KivoMixerSetup-{version}.exe"


def test_release_folder_holds_the_installer_and_its_checksum(artefact):
    assert sorted(p.name for p in release.RELEASE.iterdir() if p.is_file() and p.suffix != ".stamp") == \
        [artefact.name, artefact.name + ".sha256"]
    # The build's installer, under its versioned name.
    assert artefact.read_bytes() == winebox.INSTALLER.read_bytes()
    digest = hashlib.sha256(artefact.read_bytes()).hexdigest()
    assert (release.RELEASE / (artefact.name + ".sha256")).read_text(encoding="ascii") == \
        f"{digest}  {artefact.name}\n"


def test_manifests_identify_the_package_and_its_schema(manifests, version):
    assert manifests["version"]["_file"] == f"{IDENTIFIER}.yaml"
    assert manifests["installer"]["_file"] == f"{IDENTIFIER}.installer.yaml"
    locale = manifests["version"]["DefaultLocale"]
    assert manifests["defaultLocale"]["_file"] == f"{IDENTIFIER}.locale.{locale}.yaml"
    assert manifests["defaultLocale"]["PackageLocale"] == locale
    for content in manifests.values():
        assert content["PackageIdentifier"] == IDENTIFIER and follows(IDENTIFIER, IDENTIFIER_RULE)
        assert content["PackageVersion"] == version and follows(content["PackageVersion"], VERSION_RULE)
        assert content["ManifestVersion"] == "1.6.0"
    required = {"version": {"DefaultLocale"},
                "defaultLocale": {"Publisher", "PackageName", "License", "ShortDescription"},
                "installer": {"Installers"}}
    for kind, fields in required.items():
        assert fields <= set(manifests[kind]), (kind, fields - set(manifests[kind]))
    site = release.build_setting("KIVO_PUBLISHER_SITE")
    assert manifests["defaultLocale"]["PublisherUrl"] == site


def test_installer_manifest_describes_the_installer(manifests, artefact, version):
    m = manifests["installer"]
    assert m["InstallerType"] == "exe"
    assert m["Scope"] == "machine"
    assert m["ElevationRequirement"] == "elevatesSelf"
    assert m["UpgradeBehavior"] == "install"
    assert set(m["InstallModes"]) == {"interactive", "silent", "silentWithProgress"}
    [installer] = m["Installers"]
    assert installer["Architecture"] == "x86"
    assert follows(installer["InstallerSha256"], SHA256_RULE)
    assert installer["InstallerSha256"].lower() == hashlib.sha256(artefact.read_bytes()).hexdigest()
    assert follows(installer["InstallerUrl"], URL_RULE)
    assert installer["InstallerUrl"] == f"{release.build_setting('KIVO_DOWNLOAD_HOST')}/{artefact.name}"
    switches = m["InstallerSwitches"]
    assert switches["Silent"] == switches["SilentWithProgress"] == "-silence"
    assert "<INSTALLPATH>" in switches["InstallLocation"]
    for value in switches.values():
        assert follows(value, SWITCH_RULE), value


def test_expected_return_codes_are_the_documented_ones(manifests):
    m = manifests["installer"]
    codes = {e["InstallerReturnCode"]: e["ReturnResponse"] for e in m["ExpectedReturnCodes"]}
    assert len(codes) == len(m["ExpectedReturnCodes"]), "a code listed twice"
    assert codes == DOCUMENTED_CODES
    assert set(codes.values()) <= RETURN_RESPONSES
    # 0 is the package manager's own success code: the schema allows no
    # code 0 in either list, and the installer has no other success code.
    assert not m.get("InstallerSuccessCodes")


def winget_command_line(switches, location=None) -> str:
    """The arguments the package manager gives an exe installer: the silent
    switch, then the location switch with the path in place of its token."""
    line = switches["Silent"]
    if location is not None:
        line += " " + switches["InstallLocation"].replace("<INSTALLPATH>", location)
    return line


@pytest.mark.parametrize("location", [None, "C:\\Program Files (x86)\\Kivo 伴侣"], ids=["default", "location"])
def test_installer_does_what_the_manifest_promises(box, manifests, artefact, version, location):
    m = manifests["installer"]
    result = box.install(winget_command_line(m["InstallerSwitches"], location), installer=artefact)
    assert result.code == 0
    d = location or box.default_install_dir
    assert box.host_path(f"{d}\\{version}\\KivoMixer.exe").is_file()

    [entry] = m["AppsAndFeaturesEntries"]
    values = box.reg_values(f"{UNINSTALL_KEY}\\{entry['ProductCode']}")
    assert values, f"no uninstall entry named {entry['ProductCode']}"
    for name in ("DisplayName", "Publisher", "DisplayVersion"):
        assert values[name] == ("REG_SZ", entry[name]), name
    assert entry["DisplayVersion"] == version
    assert values["InstallLocation"][1].rstrip("\\") == d
