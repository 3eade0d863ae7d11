#!/usr/bin/env python3
"""Formulas over large ranges, under the CPython harness, beside LibreOffice
Calc headless on the same book when `soffice` is installed.

Cases: =SUM(A1:A1000000) on a sheet of 1,000 values; a reference with a
huge row number; a book of 100,000 values in column A (and B) with 1,000
formulas =SUM(A1:A100000), =COUNTIF(A1:A100000,">k") and
=AVERAGEIFS(A1:A100000,B1:B100000,">k") over them. For each: the first
full recalculation, a one-cell edit's recalculation and the peak resident
size of this process. LibreOffice's figure is the whole command-line
conversion of the same book (written as a flat OpenDocument sheet) to CSV:
start-up, load, recalculation and save.

Usage: large_ranges.py DOC.krf"""
import os
import re
import resource
import shutil
import subprocess
import sys
import tempfile
import time
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "app"))
from harness import App  # noqa: E402


def peak_mb():
    return resource.getrusage(resource.RUSAGE_SELF).ru_maxrss // 1024


def run(g, cells, edit):
    raw = g["_raw"]
    raw.clear()
    raw.update(cells)
    t0 = time.perf_counter()
    g["recalc"]()
    first = time.perf_counter() - t0
    raw[edit[0]] = edit[1]
    t0 = time.perf_counter()
    if g["_recalc_cell"](edit[0]) is None:
        g["recalc"]()
    return first, time.perf_counter() - t0


def fods(cells, path):
    # A flat OpenDocument spreadsheet holding the cells (numbers and formulas).
    rows = {}
    for k, v in cells.items():
        col = ord(k[0]) - 65
        rows.setdefault(int(k[1:]), {})[col] = v
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
           'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
           'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
           'xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2" office:version="1.2" '
           'office:mimetype="application/vnd.oasis.opendocument.spreadsheet">',
           '<office:body><office:spreadsheet><table:table table:name="Sheet1">']
    last = 0
    for r in sorted(rows):
        if r > last + 1:
            out.append('<table:table-row table:number-rows-repeated="%d"/>' % (r - last - 1))
        out.append("<table:table-row>")
        prev = -1
        for c in sorted(rows[r]):
            if c > prev + 1:
                out.append('<table:table-cell table:number-columns-repeated="%d"/>' % (c - prev - 1))
            v = rows[r][c]
            if v.startswith("="):
                # OpenFormula: bracketed references, ";" between arguments.
                f = re.sub(r"([A-Z]+[0-9]+):([A-Z]+[0-9]+)", r"[.\1:.\2]", v[1:]).replace(",", ";")
                out.append('<table:table-cell table:formula="of:=%s"/>' % escape(f, {'"': "&quot;"}))
            else:
                out.append('<table:table-cell office:value-type="float" office:value="%s"/>' % v)
            prev = c
        out.append("</table:table-row>")
        last = r
    out.append("</table:table></office:spreadsheet></office:body></office:document>")
    with open(path, "w") as f:
        f.write("\n".join(out))


def libreoffice(cells, work):
    soffice = shutil.which("soffice")
    if not soffice:
        return None
    src = os.path.join(work, "book.fods")
    fods(cells, src)
    t0 = time.perf_counter()
    subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + work + "/lo",
                    "--convert-to", "csv", "--outdir", work, src],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - t0


def main():
    with tempfile.TemporaryDirectory() as work:
        g = App(sys.argv[1], work).g
        small = {"A%d" % i: str(i) for i in range(1, 1001)}
        big = {"A%d" % i: str(i % 97) for i in range(1, 100001)}
        big.update({"B%d" % i: str(i % 13) for i in range(1, 100001)})
        for i in range(1, 1001):
            big["D%d" % i] = ["=SUM(A1:A100000)", '=COUNTIF(A1:A100000,">%d")' % (i % 90),
                              '=AVERAGEIFS(A1:A100000,B1:B100000,">%d")' % (i % 12)][i % 3]
        cases = [
            ("=SUM(A1:A1000000) on 1,000 values", {**small, "J1": "=SUM(A1:A1000000)"}, ("A5", "7"), False),
            ("=3:100000000000000000000", {**small, "J2": "=3:100000000000000000000"}, ("A5", "8"), False),
            ("100,000 values, 1,000 SUM/COUNTIF/AVERAGEIFS", big, ("A5", "50"), True),
        ]
        print("| case | first full recalc | one-cell edit | peak RSS | LibreOffice (start, load, recalc, save CSV) |")
        print("|---|---|---|---|---|")
        for name, cells, edit, peer in cases:
            first, inc = run(g, cells, edit)
            lo = libreoffice(cells, work) if peer else None
            print("| %s | %.0f ms | %.0f ms | %d MB | %s |" % (
                name, first * 1e3, inc * 1e3, peak_mb(), "%.2f s" % lo if lo is not None else "-"))


if __name__ == "__main__":
    main()
