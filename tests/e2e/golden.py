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


# --- drawn at the display's own resolution -----------------------------------
EDGE = 64  # a step of grey between neighbours that counts as an edge


def _grey(path: Path, region: tuple = None) -> tuple:
    """Width, height and the grey levels (rows of bytes) of a picture or of
    |region| (x, y, w, h) of it."""
    crop = [] if region is None else ["-crop", "{2}x{3}+{0}+{1}".format(*region), "+repage"]
    size = subprocess.run(["convert", str(path), *crop, "-format", "%w %h", "info:"], capture_output=True, text=True,
                          check=True).stdout.split()
    w, h = int(size[0]), int(size[1])
    raw = subprocess.run(["convert", str(path), *crop, "-colorspace", "Gray", "-depth", "8", "gray:-"],
                         capture_output=True, check=True).stdout
    return w, h, [raw[y * w:(y + 1) * w] for y in range(h)]


def _enlarged(rows: list, factor: int) -> list:
    """Each pixel repeated |factor| times across and down (nearest neighbour)."""
    out = []
    for row in rows:
        wide = bytes(v for v in row for _ in range(factor))
        out.extend([wide] * factor)
    return out


def _edge_positions(rows: list) -> set:
    """The x positions between two pixels where some row steps by an edge."""
    return {x for row in rows for x in range(len(row) - 1) if abs(row[x + 1] - row[x]) > EDGE}


def finer_than_reference(shot: Path, region: tuple, name: str, factor: int) -> tuple:
    """How |region| of |shot| (device pixels, |factor| times the region of
    golden/|name|.png, a 100 % rendering) differs from that reference
    enlarged with nearest neighbour: the share of its pixels that differ by
    an edge, and its distinct edge positions along the rows against the
    enlarged reference's. A 100 % picture merely enlarged differs nowhere
    and has no edge inside an enlarged pixel; text and pictures drawn at the
    finer resolution put edges at positions in between."""
    rw, rh, reference = _grey(FOLDER / f"{name}.png")
    w, h, rows = _grey(shot, region)
    assert (w, h) == (rw * factor, rh * factor), ((w, h), (rw, rh), factor)
    enlarged = _enlarged(reference, factor)
    differ = sum(1 for a, b in zip(rows, enlarged) for p, q in zip(a, b) if abs(p - q) > EDGE)
    return differ / (w * h), len(_edge_positions(rows)), len(_edge_positions(enlarged))


def assert_finer_than_reference(shot: Path, region: tuple, name: str, factor: int):
    """|region| of |shot| is drawn at |factor| times the resolution of
    golden/|name|.png, not enlarged from it (finer_than_reference): at least
    0.2 % of its pixels differ from the enlarged reference by an edge (an
    enlarged one: none, or a few hundredths of a per cent where smoothing
    made an edge), and it has a quarter more distinct edge positions."""
    differ, positions, enlarged_positions = finer_than_reference(shot, region, name, factor)
    kept = crop(shot, region, shot.with_name(f"{shot.stem}.{name}-x{factor}.png"))
    assert differ >= 0.002 and positions >= 1.25 * enlarged_positions, (
        f"{kept} looks like golden/{name}.png enlarged: {differ:.1%} of its pixels differ, "
        f"{positions} edge positions against {enlarged_positions}")
