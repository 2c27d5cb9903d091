"""Small reference pictures of window regions (tests/e2e/golden/): a text,
a page's picture. A region of a screenshot matches its reference when few
of its pixels differ by more than a font smoothing's wobble; a blank,
garbled or different text does not.

KIVO_REFRESH_GOLDEN=1 rewrites the references from the run's screenshots
instead of comparing (look at each rewritten picture before committing).
"""
import os
import subprocess
from pathlib import Path

FOLDER = Path(__file__).resolve().parent / "golden"
FUZZ = "12%"  # per-pixel colour distance still counted as equal


def refreshing() -> bool:
    return os.environ.get("KIVO_REFRESH_GOLDEN") == "1"


def crop(shot: Path, region: tuple, target: Path) -> Path:
    x, y, w, h = region
    subprocess.run(["convert", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-strip", str(target)],
                   check=True)
    return target


def differing(shot: Path, region: tuple, reference: Path) -> int:
    """How many pixels of |region| of |shot| differ from |reference|."""
    x, y, w, h = region
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", FUZZ,
                          "(", str(shot), "-crop", f"{w}x{h}+{x}+{y}", "+repage", ")", str(reference), "null:"],
                         capture_output=True, text=True)
    assert out.returncode in (0, 1), out.stderr
    return int(float(out.stderr.split()[0]))


def assert_matches(shot: Path, region: tuple, name: str, tolerance: float = 0.01):
    """|region| (x, y, w, h) of |shot| shows what golden/|name|.png shows:
    at most |tolerance| of its pixels differ. The region as it came is kept
    beside the screenshot for a look when it does not."""
    reference = FOLDER / f"{name}.png"
    if refreshing():
        FOLDER.mkdir(exist_ok=True)
        crop(shot, region, reference)
        return
    assert reference.exists(), f"no golden/{name}.png: make it with KIVO_REFRESH_GOLDEN=1"
    x, y, w, h = region
    found = differing(shot, region, reference)
    if found > tolerance * w * h:
        kept = crop(shot, region, shot.with_name(f"{shot.stem}.{name}.png"))
        raise AssertionError(f"{found} of {w * h} pixels differ from golden/{name}.png (see {kept})")


def matches(shot: Path, region: tuple, name: str, tolerance: float = 0.01) -> bool:
    """assert_matches as a question, for waits (never refreshes)."""
    reference = FOLDER / f"{name}.png"
    x, y, w, h = region
    return reference.exists() and differing(shot, region, reference) <= tolerance * w * h
