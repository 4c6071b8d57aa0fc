#!/usr/bin/env python3
"""Writes a tiny Excel 97-2003 workbook (BIFF8 in a compound file) with one
sheet of collections lines: a title row, then identifier, series and number;
or, with "amounts", a sheet of amounts with more than six significant digits.

    python3 make_collections_xls.py collections.xls
    python3 make_collections_xls.py amounts.xls amounts
"""
import struct
import sys

ROWS = [
    ["Identificador", "Serie", "Folio"],
    ["L1", "FPC", 202],          # the number as a number
    ["L2", " FPG ", "00000201"],  # the number as text, the series with blanks
]

AMOUNTS = [
    ["Importe", "Pagado"],
    [12345.67, 1234567.89],
    [0.0001, -98765.4321],
]

def record(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data

def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))

def workbook_stream():
    texts = []
    for row in ROWS:
        for v in row:
            if isinstance(v, str) and v not in texts:
                texts.append(v)
    sst = struct.pack("<II", sum(isinstance(v, str) for r in ROWS for v in r), len(texts))
    for t in texts:
        sst += struct.pack("<HB", len(t), 0) + t.encode("latin-1")
    cells = b""
    for r, row in enumerate(ROWS):
        for c, v in enumerate(row):
            if isinstance(v, str):
                cells += record(0x00FD, struct.pack("<HHHI", r, c, 15, texts.index(v)))
            else:
                cells += record(0x0203, struct.pack("<HHHd", r, c, 15, float(v)))
    xf = struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0)
    xfs = b"".join(record(0x00E0, xf) for _ in range(16))
    sheet_name = b"Hoja1"
    # Globals, with the sheet's offset patched in once known.
    head = bof(0x0005) + record(0x0042, struct.pack("<H", 1200)) + xfs
    boundsheet_len = 4 + 4 + 2 + 2 + len(sheet_name)
    tail = record(0x00FC, sst) + record(0x000A)
    sheet_offset = len(head) + boundsheet_len + len(tail)
    globals_ = head + record(0x0085, struct.pack("<IBBBB", sheet_offset, 0, 0, len(sheet_name), 0) + sheet_name) + tail
    dims = record(0x0200, struct.pack("<IIHHH", 0, len(ROWS), 0, max(len(r) for r in ROWS), 0))
    sheet = bof(0x0010) + dims + cells + record(0x000A)
    stream = globals_ + sheet
    # Streams under 4096 bytes would live in the mini stream: pad past it.
    return stream + b"\0" * max(0, 4096 - len(stream))

def compound_file(stream):
    sector = 512
    n = (len(stream) + sector - 1) // sector
    # Sector 0 the FAT, 1 the directory, 2 on the Workbook stream's chain.
    fat = [0xFFFFFFFD, 0xFFFFFFFE] + [3 + i if i < n - 1 else 0xFFFFFFFE for i in range(n)]
    fat += [0xFFFFFFFF] * (sector // 4 - len(fat))
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    header += struct.pack("<I", 0) + struct.pack("<I", 0xFFFFFFFF) * 108
    def entry(name, kind, start, size, child=0xFFFFFFFF):
        raw = name.encode("utf-16-le") + b"\0\0" if name else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 16 + b"\0" * 4 +
                b"\0" * 16 + struct.pack("<IIxxxx", start, size))
    directory = entry("Root Entry", 5, 0xFFFFFFFE, 0, child=1) + entry("Workbook", 2, 2, len(stream))
    directory += entry("", 0, 0, 0) * 2
    body = struct.pack("<%dI" % (sector // 4), *fat) + directory + stream.ljust(n * sector, b"\0")
    return header + body

if __name__ == "__main__":
    if len(sys.argv) > 2 and sys.argv[2] == "amounts":
        ROWS = AMOUNTS
    with open(sys.argv[1], "wb") as f:
        f.write(compound_file(workbook_stream()))
