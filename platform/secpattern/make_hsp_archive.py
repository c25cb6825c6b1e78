#!/usr/bin/env python3
"""Writes the pattern archive the tests and the demo install: "hspbin/<code><NN>.bin" for every
model code of the subfilter library's table and the pattern numbers 01 and 02, each a sequence
of ten density records (a tag byte, the code's place in the table, so entries can be told
apart; a 4-byte little-endian length; the pattern as hexadecimal text). Record r of pattern p
has a dot at (row, column) when (row + column * 3 + p) is a multiple of 2 * (r + 4), so each
record of a pair has its own, light density. The zip is the same bytes on
every run."""
import struct
import sys
import zipfile

# The twenty codes of secpattern/HspModelCodes.cpp.
CODES = ["1vH", "1wH", "2vH", "2wH", "3gH", "4hH", "4kH", "5vH", "5wH", "6bH", "6cH",
         "7aH", "7bH", "7cH", "7dH", "7eH", "8lH", "9cH", "9dH", "0zH"]
SIZE = 240
RECORDS = 10


def pattern(record, number):
    rows = []
    for row in range(SIZE):
        bits = 0
        for column in range(SIZE):
            bits = bits << 1 | (1 if (row + column * 3 + number) % (2 * (record + 4)) == 0 else 0)
        rows.append(bits.to_bytes(SIZE // 8, "big"))
    return b"".join(rows)


def records(number):
    return [pattern(record, number).hex().encode() for record in range(RECORDS)]


def entry(tag, texts):
    out = bytearray()
    for text in texts:
        out += bytes([tag]) + struct.pack("<I", len(text)) + text
    return bytes(out)


def main(path):
    texts = {number: records(number) for number in (1, 2)}
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as zf:
        for tag, code in enumerate(CODES):
            for number, text in texts.items():
                data = entry(tag, text)
                info = zipfile.ZipInfo("hspbin/%s%02d.bin" % (code, number), date_time=(2020, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                zf.writestr(info, data)


if __name__ == "__main__":
    main(sys.argv[1])
