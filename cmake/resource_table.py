#!/usr/bin/env python3
"""Writes a C++ source holding a compiled-in resource table: four parallel
arrays (byte counts, zero-terminated ASCII names, display scales in
per-mille, all bytes back to back in table order) and a TlResourceTable
named SYMBOL that points at them.

usage: resource_table.py OUTPUT.cpp SYMBOL NAME[@SCALE]=FILE ...

SCALE is the picture's display scale in per-mille (1000, the default, for
1x); several entries may share a name when their scales differ.
"""
import sys

BASE_SCALE = 1000


def split_scale(key):
    name, at, scale = key.rpartition("@")
    if not at:
        return key, BASE_SCALE
    if not scale.isdigit() or not 0 < int(scale) <= 0xFFFF:
        raise SystemExit("resource_table.py: bad scale in %r" % key)
    return name, int(scale)


def c_string(name):
    if not name or any(ord(c) < 0x20 or ord(c) > 0x7E or c in '"\\' for c in name):
        raise SystemExit("resource_table.py: name must be printable ASCII without quotes: %r" % name)
    return '"%s"' % name


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    output, symbol, pairs = sys.argv[1], sys.argv[2], sys.argv[3:]
    if not symbol.isidentifier():
        raise SystemExit("resource_table.py: not a C++ name: %r" % symbol)
    names, scales, blobs = [], [], []
    seen = set()
    for pair in pairs:
        key, sep, path = pair.partition("=")
        if not sep:
            raise SystemExit("resource_table.py: expected NAME=FILE, got %r" % pair)
        name, scale = split_scale(key)
        if (name, scale) in seen:
            raise SystemExit("resource_table.py: %r twice at scale %d" % (name, scale))
        seen.add((name, scale))
        names.append(c_string(name))
        scales.append(scale)
        with open(path, "rb") as f:
            blobs.append(f.read())
    data = b"".join(blobs)
    out = []
    out.append("// Generated at build time by cmake/resource_table.py; not edited by hand.\n")
    out.append('#include <cstdint>\n\n#include "toolkit/io/tl_resource_table.h"\n\nnamespace {\n\n')
    count = len(names)
    # A C++ array cannot be empty: an empty table still gets one element,
    # which the count keeps out of reach.
    out.append("const std::uint32_t kSizes[] = {%s};\n" % (", ".join(str(len(b)) for b in blobs) or "0"))
    out.append("const char* const kNames[] = {\n%s\n};\n" % (",\n".join("    " + n for n in names) or '    ""'))
    out.append("const std::uint16_t kScales[] = {%s};\n" % (", ".join(str(v) for v in scales) or "0"))
    out.append("alignas(8) const unsigned char kData[] = {\n")
    if not data:
        data_rows = ["0"]
    else:
        data_rows = [",".join(str(b) for b in data[i:i + 32]) for i in range(0, len(data), 32)]
    out.append(",\n".join(data_rows))
    out.append("\n};\n\n}  // namespace\n\n")
    out.append("extern const TlResourceTable %s = {%d, kSizes, kNames, kData, kScales};\n" % (symbol, count))
    text = "".join(out)
    try:
        with open(output, "r", encoding="ascii") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(output, "w", encoding="ascii") as f:
        f.write(text)


if __name__ == "__main__":
    main()
