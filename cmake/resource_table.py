#!/usr/bin/env python3
"""Writes a C++ source holding a compiled-in resource table: three parallel
arrays (byte counts, zero-terminated ASCII names, all bytes back to back in
table order) and a TlResourceTable named SYMBOL that points at them.

usage: resource_table.py OUTPUT.cpp SYMBOL NAME=FILE [NAME=FILE ...]
"""
import sys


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
    names, blobs = [], []
    for pair in pairs:
        name, sep, path = pair.partition("=")
        if not sep:
            raise SystemExit("resource_table.py: expected NAME=FILE, got %r" % pair)
        names.append(c_string(name))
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
    out.append("alignas(8) const unsigned char kData[] = {\n")
    if not data:
        data_rows = ["0"]
    else:
        data_rows = [",".join(str(b) for b in data[i:i + 32]) for i in range(0, len(data), 32)]
    out.append(",\n".join(data_rows))
    out.append("\n};\n\n}  // namespace\n\n")
    out.append("extern const TlResourceTable %s = {%d, kSizes, kNames, kData};\n" % (symbol, count))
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
