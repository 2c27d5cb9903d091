"""One comparable picture of what a user's machine holds of an
installation: every file below the install directory's parent (path and
SHA-256), the user's effect list, the registry values the installer writes,
both uninstall entries and the shortcuts' targets. Tests take it before a
run that must fail and compare it after."""
import hashlib
from pathlib import PureWindowsPath

KIVO_KEY = r"HKEY_CURRENT_USER\Software\tarlan\kivomixer"
KIVO_COM_KEY = r"HKEY_CURRENT_USER\Software\tarlan\com.kivo.kivomixer"
# A 32-bit installer's HKLM\Software writes land in the 32-bit view; what
# reg.exe shows of the other view is kept in the picture as well.
UNINSTALL_KEYS = (
    r"HKEY_LOCAL_MACHINE\Software\Wow6432Node\Microsoft\Windows\CurrentVersion\Uninstall\KivoMixer",
    r"HKEY_LOCAL_MACHINE\Software\Microsoft\Windows\CurrentVersion\Uninstall\KivoMixer",
)
JOURNAL = "install.journal"
BACKUP_MARK = "kivo-rollback"


def start_menu(box) -> str:
    return box.appdata + "\\Microsoft\\Windows\\Start Menu"


def link_paths(box) -> list:
    group = start_menu(box) + "\\Programs\\Kivo伴侣"
    return [f"C:\\users\\{box.user}\\Desktop\\Kivo伴侣.lnk", group + "\\Kivo伴侣.lnk",
            start_menu(box) + "\\Kivo伴侣.lnk", group + "\\卸载Kivo伴侣.lnk"]


def host_path(box, windows_path: str):
    """The Linux path of a path on any drive of the machine (C: or one the
    test mapped under dosdevices)."""
    p = PureWindowsPath(windows_path)
    if p.drive.upper() == "C:":
        return box.host_path(windows_path)
    return box.prefix.joinpath("dosdevices", p.drive.lower(), *p.parts[1:])


def files(box, windows_dir: str, skip=()) -> dict:
    """Relative path -> SHA-256 (or "<dir>") of everything below a folder."""
    base = host_path(box, windows_dir)
    out = {}
    if not base.exists():
        return out
    for p in sorted(base.rglob("*")):
        rel = p.relative_to(base).as_posix()
        if any(rel == s or rel.startswith(s + "/") for s in skip):
            continue
        out[rel] = "<dir>" if p.is_dir() else hashlib.sha256(p.read_bytes()).hexdigest()
    return out


def user_data(box) -> str:
    return box.appdata + "\\tarlan\\kivomixer"


def snapshot(box, d: str) -> dict:
    parent = str(PureWindowsPath(d).parent)
    return {
        "files": files(box, parent),
        "aurae": files(box, user_data(box) + "\\aurae"),
        "registry": {key: box.reg_values(key) for key in (KIVO_KEY, KIVO_COM_KEY, *UNINSTALL_KEYS)},
        "links": {link: box.read_link(link) for link in link_paths(box)},
    }


def leftovers(box, d: str) -> list:
    """Backups and journals a run left: anything below D's parent whose name
    carries the backup mark, and any journal in the setup folder."""
    parent = host_path(box, str(PureWindowsPath(d).parent))
    found = [p for p in parent.rglob("*") if BACKUP_MARK in p.name] if parent.exists() else []
    setup = box.host_path(user_data(box) + "\\setup")
    if setup.exists():
        found += [p for p in setup.iterdir() if p.name.startswith(JOURNAL)]
    return found


def differences(before: dict, after: dict) -> list:
    """What changed, readably (for assertion messages)."""
    out = []
    for part in before:
        a, b = before[part], after[part]
        if a == b:
            continue
        if part in ("files", "aurae"):
            out += [f"{part}: {k}: {a.get(k)} -> {b.get(k)}" for k in sorted(set(a) | set(b)) if a.get(k) != b.get(k)]
        else:
            out.append(f"{part}: {a} -> {b}")
    return out
