#!/usr/bin/env python3
"""Lists the tests that a CTest run skipped (its --output-junit file) and
fails when there are any: a GTEST_SKIP on the machine the set-up made is a
broken machine, not an optional test.

    ctest_skips.py JUNIT_XML
"""
import sys
import xml.etree.ElementTree as ET


def skipped(path: str) -> list:
    names = []
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.find("skipped") is not None or case.get("status") in ("notrun", "disabled"):
            names.append(case.get("name"))
    return names


def main(argv) -> int:
    names = skipped(argv[1])
    for name in names:
        print(f"skipped: {name}")
    if names:
        print(f"strict run: {len(names)} skipped test program(s) fail this layer")
    return 1 if names else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
