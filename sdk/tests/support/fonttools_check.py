#!/usr/bin/python3
"""Reads a font file with fontTools as an independent reader: decompiles every table, checks
every table checksum and the whole file's sum, and prints the tables read, one tag a line,
then "sums ok"."""
import struct
import sys

from fontTools.ttLib import TTFont


def main(path):
    data = open(path, "rb").read()
    font = TTFont(path, checkChecksums=2)
    for tag in font.reader.keys():
        font[tag].ensureDecompiled() if hasattr(font[tag], "ensureDecompiled") else None
        print(tag)
    padded = data + b"\0" * (-len(data) % 4)
    total = sum(struct.unpack(">%dI" % (len(padded) // 4), padded)) & 0xFFFFFFFF
    if total != 0xB1B0AFBA:
        print("file sum %08X" % total)
        return 1
    print("sums ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
