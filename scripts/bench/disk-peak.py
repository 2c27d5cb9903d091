#!/usr/bin/env python3
"""Samples the used bytes of the file system holding DIR every 2 ms, for
the payload benchmark's upgrade runs. Give it a file system of its own (a
small tmpfs under the install directory): then every byte it counts is the
installer's, and a rename, which moves no byte, shows as none.

    disk-peak.py DIR READY_FILE

It writes READY_FILE once it holds its first sample (start the program to
watch after that), samples until SIGTERM, then prints one line:

    baseline peak first_ms full_ms settled_ms stop_ms

baseline: the used bytes at the start; peak: the most seen. Times in ms on
the host's clock since the first sample: the first change; the first sample
within 1 MiB of the peak (the new files are all written); the first sample
from then on within 1 MiB of the last level (whatever was kept beside them
is dropped again); the stop. A time that never came is -1.
"""
import os
import signal
import sys
import time

MIB = 1 << 20


def used(path):
    s = os.statvfs(path)
    return (s.f_blocks - s.f_bfree) * s.f_frsize


def summary(changes, stop):
    """changes: (ms, used) at the start and at every change of level."""
    baseline = changes[0][1]
    peak = max(u for _, u in changes)
    last = changes[-1][1]
    first = next((t for t, u in changes if u != baseline), -1)
    full = next((t for t, u in changes if u >= peak - MIB), -1)
    settled = next((t for t, u in changes if t >= full and abs(u - last) <= MIB), -1)
    return baseline, peak, first, full, settled, stop


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    directory, ready = argv[1], argv[2]
    stopping = []
    signal.signal(signal.SIGTERM, lambda *_: stopping.append(True))
    start = time.monotonic()
    changes = [(0, used(directory))]
    with open(ready, "w"):
        pass
    while not stopping:
        time.sleep(0.002)
        now = used(directory)
        if now != changes[-1][1]:
            changes.append((round((time.monotonic() - start) * 1000), now))
    stop = round((time.monotonic() - start) * 1000)
    print(*summary(changes, stop))


if __name__ == "__main__":
    main(sys.argv)
