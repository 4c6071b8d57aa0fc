#!/usr/bin/env python3
"""Writes the demo answers of the factoring platform for the single window's
contra-recibos of branch 9, unit 4, publication folio 45 (db/demo/6E...):
the discounted documents and the documents not discounted, each as an Excel
97-2003 workbook (.xls), an Office Open XML workbook (.xlsx) and a pipe text
(.txt, every field closed by "|", CR LF line ends). The three forms of one
answer hold the same rows; the workbooks have a title row first.

    python3 make_answer_files.py FOLDER
"""
import datetime
import os
import struct
import sys
import zipfile


class D:
    """A date cell."""
    def __init__(self, y, m, d):
        self.date = datetime.date(y, m, d)

    def serial(self):
        return (self.date - datetime.date(1899, 12, 30)).days

    def text(self):
        return self.date.strftime("%d/%m/%Y")


BANK = " banco prueba factoraje "
DISCOUNTED_TITLES = ["Intermediario", "Fecha de operacion", "Moneda", "Proveedor", "Nombre",
                     "Documento", "Fecha de emision", "Vencimiento", "Tipo", "Importe", "Porcentaje",
                     "Estatus", "Tasa", "Numero de documento", "Fecha de pago"]
DISCOUNTED = [
    [BANK, D(2026, 12, 10), "MN", 4, "TRANSPORTES DEMO", "09040045/9101", D(2026, 12, 1),
     D(2027, 1, 15), "N", 1500.5, 100, "OPERADO", 1.25, 700000000009101, D(2027, 1, 15)],
    [BANK, D(2026, 12, 10), "MN", 4, "TRANSPORTES DEMO", "09040045/9102", D(2026, 12, 1),
     D(2027, 1, 15), "N", 200, 100, "OPERADO", 1.25, 700000000009102, D(2027, 1, 15)],
    # one cent off the contra-recibo's amount: listed, not applied
    [BANK, D(2026, 12, 10), "MN", 4, "TRANSPORTES DEMO", "09040045/9103", D(2026, 12, 1),
     D(2027, 1, 15), "N", 75.26, 100, "OPERADO", 1.25, 700000000009103, D(2027, 1, 15)],
]
NOT_DISCOUNTED_TITLES = ["Epo", "Documento", "Moneda", "Emision", "Vencimiento", "Tipo", "Importe",
                         "Estatus", "C9", "C10", "C11", "C12", "C13", "C14", "C15", "Proveedor",
                         "RFC", "Dias", "C19", "Monto", "Numero de documento", "Fecha", "C23", "C24"]
NOT_DISCOUNTED = [
    ["VELMORA", "09040045/9104", "MN", D(2026, 12, 1), D(2027, 1, 15), "N", 310, "NEGOCIABLE",
     "", "", "", "", "", "", "", 2, " GOLJ750315QX2 ", 45, "", 310, 700000000009104, D(2027, 1, 15), "0", ""],
    # names no contra-recibo: listed as "Archivo:"
    ["VELMORA", "09040045/9199", "MN", D(2026, 12, 1), D(2027, 1, 15), "N", 99, "NEGOCIABLE",
     "", "", "", "", "", "", "", 2, "GOLJ750315QX2", 45, "", 99, 700000000009199, D(2027, 1, 15), "0", ""],
]


def cell_text(v):
    if isinstance(v, D):
        return v.text()
    if isinstance(v, float):
        return "%.2f" % v
    return str(v)


# ---------- pipe text ----------
def write_txt(path, rows):
    with open(path, "wb") as f:
        for row in rows:
            f.write(("".join(cell_text(v) + "|" for v in row) + "\r\n").encode("cp1252"))


# ---------- .xlsx ----------
def col_name(c):
    s = ""
    c += 1
    while c:
        c, r = divmod(c - 1, 26)
        s = chr(65 + r) + s
    return s


def write_xlsx(path, titles, rows):
    def xml_escape(t):
        return t.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    sheet_rows = []
    for r, row in enumerate([titles] + rows):
        cells = []
        for c, v in enumerate(row):
            ref = "%s%d" % (col_name(c), r + 1)
            if isinstance(v, D):
                cells.append('<c r="%s" s="1"><v>%d</v></c>' % (ref, v.serial()))
            elif isinstance(v, (int, float)):
                cells.append('<c r="%s"><v>%s</v></c>' % (ref, repr(v)))
            elif v != "":
                cells.append('<c r="%s" t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>'
                             % (ref, xml_escape(v)))
        sheet_rows.append('<row r="%d">%s</row>' % (r + 1, "".join(cells)))
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>'
            '</Types>',
        "_rels/.rels":
            '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/officeDocument" Target="xl/workbook.xml"/></Relationships>' % rel,
        "xl/workbook.xml":
            '<?xml version="1.0" encoding="UTF-8"?><workbook %s xmlns:r="%s"><sheets>'
            '<sheet name="Hoja1" sheetId="1" r:id="rId1"/></sheets></workbook>' % (ns, rel),
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            '<Relationship Id="rId1" Type="%s/worksheet" Target="worksheets/sheet1.xml"/>'
            '<Relationship Id="rId2" Type="%s/styles" Target="styles.xml"/></Relationships>' % (rel, rel),
        "xl/styles.xml":
            '<?xml version="1.0" encoding="UTF-8"?><styleSheet %s><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>'
            '<fills count="1"><fill><patternFill patternType="none"/></fill></fills><borders count="1"><border/></borders>'
            '<cellStyleXfs count="1"><xf/></cellStyleXfs><cellXfs count="2"><xf/><xf numFmtId="14" applyNumberFormat="1"/></cellXfs>'
            '</styleSheet>' % ns,
        "xl/worksheets/sheet1.xml":
            '<?xml version="1.0" encoding="UTF-8"?><worksheet %s><sheetData>%s</sheetData></worksheet>'
            % (ns, "".join(sheet_rows)),
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, (2026, 12, 1, 0, 0, 0)), text.encode("utf-8"), zipfile.ZIP_DEFLATED)


# ---------- .xls (BIFF8 in a compound file) ----------
def record(rid, data=b""):
    return struct.pack("<HH", rid, len(data)) + data


def bof(kind):
    return record(0x0809, struct.pack("<HHHHII", 0x0600, kind, 0x0DBB, 0x07CC, 0, 6))


def workbook_stream(rows):
    texts = []
    for row in rows:
        for v in row:
            if isinstance(v, str) and v != "" and v not in texts:
                texts.append(v)
    count = sum(isinstance(v, str) and v != "" for r in rows for v in r)
    sst = struct.pack("<II", count, len(texts))
    for t in texts:
        sst += struct.pack("<HB", len(t), 0) + t.encode("latin-1")
    cells = b""
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if isinstance(v, D):
                cells += record(0x0203, struct.pack("<HHHd", r, c, 16, float(v.serial())))
            elif isinstance(v, str):
                if v != "":
                    cells += record(0x00FD, struct.pack("<HHHI", r, c, 15, texts.index(v)))
            else:
                cells += record(0x0203, struct.pack("<HHHd", r, c, 15, float(v)))
    style = struct.pack("<HHHBBBBIIH", 0, 0, 0xFFF5, 0x20, 0, 0, 0, 0, 0, 0x20C0)
    plain = struct.pack("<HHHBBBBIIH", 0, 0, 0x0001, 0x20, 0, 0, 0, 0, 0, 0x20C0)
    dated = struct.pack("<HHHBBBBIIH", 0, 14, 0x0001, 0x20, 0, 0, 0x04, 0, 0, 0x20C0)
    xfs = b"".join(record(0x00E0, style) for _ in range(15)) + record(0x00E0, plain) + record(0x00E0, dated)
    font = record(0x0031, struct.pack("<HHHHHBBBB", 200, 0, 0x7FFF, 400, 0, 0, 0, 0, 0) + struct.pack("<BB", 5, 0) + b"Arial")
    fonts = font * 5
    sheet_name = b"Hoja1"
    head = bof(0x0005) + record(0x0042, struct.pack("<H", 1252)) + record(0x0022, struct.pack("<H", 0)) + fonts + xfs
    boundsheet_len = 4 + 4 + 2 + 2 + len(sheet_name)
    tail = record(0x00FC, sst) + record(0x000A)
    sheet_offset = len(head) + boundsheet_len + len(tail)
    globals_ = head + record(0x0085, struct.pack("<IBBBB", sheet_offset, 0, 0, len(sheet_name), 0) + sheet_name) + tail
    dims = record(0x0200, struct.pack("<IIHHH", 0, len(rows), 0, max(len(r) for r in rows), 0))
    sheet = bof(0x0010) + dims + cells + record(0x000A)
    stream = globals_ + sheet
    return stream + b"\0" * max(0, 4096 - len(stream))


def compound_file(stream):
    sector = 512
    n = (len(stream) + sector - 1) // sector
    fat_sectors = 1
    while 2 + n > fat_sectors * 128 - 0:
        fat_sectors += 1
    # sectors 0..f-1 the FAT, f the directory, f+1 on the Workbook stream
    fat = [0xFFFFFFFD] * fat_sectors + [0xFFFFFFFE]
    first = fat_sectors + 1
    fat += [first + 1 + i if i < n - 1 else 0xFFFFFFFE for i in range(n)]
    fat += [0xFFFFFFFF] * (fat_sectors * 128 - len(fat))
    header = b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16
    header += struct.pack("<HHHHH", 0x3E, 3, 0xFFFE, 9, 6) + b"\0" * 6
    header += struct.pack("<IIIIIIIII", 0, fat_sectors, fat_sectors, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE, 0)
    difat = list(range(fat_sectors)) + [0xFFFFFFFF] * (109 - fat_sectors)
    header += struct.pack("<109I", *difat)

    def entry(name, kind, start, size, child=0xFFFFFFFF):
        raw = name.encode("utf-16-le") + b"\0\0" if name else b""
        return (raw.ljust(64, b"\0") + struct.pack("<HBB", len(raw), kind, 1) +
                struct.pack("<III", 0xFFFFFFFF, 0xFFFFFFFF, child) + b"\0" * 16 + b"\0" * 4 +
                b"\0" * 16 + struct.pack("<IIxxxx", start, size))
    directory = entry("Root Entry", 5, 0xFFFFFFFE, 0, child=1) + entry("Workbook", 2, first, len(stream))
    directory += entry("", 0, 0, 0) * 2
    body = struct.pack("<%dI" % len(fat), *fat) + directory + stream.ljust(n * sector, b"\0")
    return header + body


def write_xls(path, titles, rows):
    with open(path, "wb") as f:
        f.write(compound_file(workbook_stream([titles] + rows)))


if __name__ == "__main__":
    out = sys.argv[1]
    for name, titles, rows in (("FB45_descontados", DISCOUNTED_TITLES, DISCOUNTED),
                               ("FB45_no_descontados", NOT_DISCOUNTED_TITLES, NOT_DISCOUNTED)):
        write_txt(os.path.join(out, name + ".txt"), rows)
        write_xlsx(os.path.join(out, name + ".xlsx"), titles, rows)
        write_xls(os.path.join(out, name + ".xls"), titles, rows)
