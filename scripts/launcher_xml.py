"""What an application folder's Launcher.xml says about its version.

The installed programs read Launcher.xml with a lenient reader (attributes
may be unquoted), so this does not insist on well-formed XML either."""
import re
from pathlib import Path

_VERSION_INFO = re.compile(rb"<VersionInfo\b([^>]*)>")
_ATTRIBUTE = re.compile(rb"""([A-Za-z_][\w.-]*)\s*=\s*("[^"]*"|'[^']*'|[^\s/>]+)""")


def version_infos(launcher: Path) -> list:
    """The attributes of every VersionInfo element, in document order, as
    dicts of str to str."""
    infos = []
    for element in _VERSION_INFO.finditer(launcher.read_bytes()):
        attributes = {}
        for name, value in _ATTRIBUTE.findall(element.group(1)):
            if value[:1] in (b'"', b"'"):
                value = value[1:-1]
            attributes[name.decode("utf-8", "replace")] = value.decode("utf-8", "replace")
        infos.append(attributes)
    return infos


def named_version(app_dir: Path):
    """The version folder the application folder's Launcher.xml names
    first (its Path, else its No), or None."""
    launcher = Path(app_dir) / "Launcher.xml"
    if not launcher.is_file():
        return None
    for info in version_infos(launcher):
        named = info.get("Path") or info.get("No")
        if named:
            return named
    return None
