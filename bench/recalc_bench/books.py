#!/usr/bin/env python3
"""Four generated workbooks, opened and edited through build/bin/sarnet-mcp,
through the same application under the CPython harness, and converted by
LibreOffice Calc headless, in one run.

Books (SCALE multiplies rows; SCALES=1,10 runs both; SCALES=0.1 a tenth of
the new books):
  chain   A1=1, A2..A{10000s} =A{n-1}+1
  sums    A1:A{1000s} numbers, B1:B{1000s} =SUM($A$1:$A${1000s})+A{n}
  bigrange A1:A{100000s} numbers, B1:B{1000s} cycling =SUM(A..)/n,
          =COUNTIF(A..,">n"), =AVERAGEIFS(A..,A..,">n")
  mixed   A1:C{1000s} numbers, numbers, regions; D..M 10 formulas a row:
          A*B, IF(B>50,A,-A), ROUND(A/7,2), C&"-"&A, MAX(B1:Bn),
          SUMIF(C..,Cn,B..), VLOOKUP(An,A..B,2,FALSE), LEN(C)+MOD(A,3),
          AVERAGE(Bn:Bn+10), INDEX(B..,MATCH(An,A..,0))
  ifs     A1:C{50000s} numbers, amounts, colours; E1:E{1000s}
          =SUMIFS(B..,C..,"green",A..,">n")
  lookups A1:D{50000s} keys, numbers, colours, amounts; E..I {5000s} rows:
          a key, VLOOKUP exact, XLOOKUP, INDEX/MATCH of it, SUMIFS as ifs
  consts  A1:A{5000s} numbers; B..AN =MOD(left+k,17), k 2..40
  steps   A1:A{5000s} numbers; B..AN =left+1 and =ROUND(left*1.01,2) in turn
  sheets  S1 numbers in A1:B{5000s}; S2..S20 =S{k-1}!An*1.01+S{k-1}!Bn,
          =MOD(S{k-1}!Bn+2,17) (the edit and the read are of the first
          sheet's numbers)
  model   Price, Volume, Revenue, Cost, Margin, Running: {500s} products by
          50 months, the month's sums below three of them (the edit and
          the read are of prices)

Each book is written once as .xlsx (numbers, shared texts and formulas
without cached values). Measured:
  open    open_workbook of the file (import and recalculation), one call:
          wall clock and the process's CPU seconds (steadier on a loaded
          machine)
  edit    write_cells of one input cell, then read_range of ten rows of its
          dependents; the first round after the open (which may build what
          the open left for edits) and the best of EDITS (default 3) rounds,
          wall clock / CPU
  peak    the process's peak resident size (the server; the harness runs in
          a process of its own for this)
  LibreOffice: `soffice --convert-to csv` of the same file (every sheet
          written, for a book of several), less the same
          conversion of a one-cell book (its start-up), the best of ROUNDS
          of each taken in turn,
          wall clock and CPU seconds; the CSV is checked against the
          server's values.

The harness runs under $PYTHON, else /usr/bin/python3.

Usage: books.py [SERVER [DOC.krf]]   (BOOKS=chain,sums picks books;
SOFFICE= leaves LibreOffice out; ROUNDS=3 keeps the best of three runs of
each, LibreOffice's one-cell start-up measured between its conversions)
Not run in CI."""
import json
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "bench", "sarnet_server"))
sys.path.insert(0, os.path.join(ROOT, "tests", "app"))
if sys.argv[1:2] != ["--harness"]:
    from run import Server, DOC  # noqa: E402

EDITS = int(os.environ.get("EDITS", "3"))
REGIONS = ["North", "South", "East", "West"]


def split_key(k):
    # (column index from 0, row) of a cell key.
    i = 0
    while k[i].isalpha():
        i += 1
    col = 0
    for ch in k[:i]:
        col = col * 26 + ord(ch) - 64
    return col - 1, int(k[i:])


def chain(s):
    n = 10000 * s
    cells = {"A1": 1}
    for r in range(2, n + 1):
        cells["A%d" % r] = "=A%d+1" % (r - 1)
    return cells, ("A1", ["2", "3"]), "A%d:A%d" % (n - 9, n)


def sums(s):
    n = 1000 * s
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = r
        cells["B%d" % r] = "=SUM($A$1:$A$%d)+A%d" % (n, r)
    return cells, ("A%d" % (n // 2), ["7", "8"]), "B1:B10"


def bigrange(s):
    n = 100000 * s
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = (r * 37) % 1000
    for i in range(1, 1000 * s + 1):
        k = i % 3
        if k == 0:
            f = "=SUM(A1:A%d)/%d" % (n, i)
        elif k == 1:
            f = '=COUNTIF(A1:A%d,">%d")' % (n, i % 1000)
        else:
            f = '=AVERAGEIFS(A1:A%d,A1:A%d,">%d")' % (n, n, i % 1000)
        cells["B%d" % i] = f
    return cells, ("A5", ["50", "51"]), "B1:B10"


def mixed(s):
    n = 1000 * s
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = (r * 7919) % n + 1
        cells["B%d" % r] = (r * 31) % 101
        cells["C%d" % r] = REGIONS[r % 4]
        cells["D%d" % r] = "=A%d*B%d" % (r, r)
        cells["E%d" % r] = "=IF(B%d>50,A%d,-A%d)" % (r, r, r)
        cells["F%d" % r] = "=ROUND(A%d/7,2)" % r
        cells["G%d" % r] = '=C%d&"-"&A%d' % (r, r)
        cells["H%d" % r] = "=MAX($B$1:B%d)" % r
        cells["I%d" % r] = "=SUMIF($C$1:$C$%d,C%d,$B$1:$B$%d)" % (n, r, n)
        cells["J%d" % r] = "=VLOOKUP(A%d,$A$1:$B$%d,2,FALSE)" % (r, n)
        cells["K%d" % r] = "=LEN(C%d)+MOD(A%d,3)" % (r, r)
        cells["L%d" % r] = "=AVERAGE(B%d:B%d)" % (r, r + 10)
        cells["M%d" % r] = "=INDEX($B$1:$B$%d,MATCH(A%d,$A$1:$A$%d,0))" % (n, r, n)
    return cells, ("B5", ["70", "20"]), "D1:M10"


COLOURS = ["green", "red", "blue", "amber", "grey"]


def ifs(s):
    # SUMIFS with a text and a number criterion over one table, each
    # formula its own number.
    n = int(50000 * s)
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = (r * 7919) % 1000
        cells["B%d" % r] = ((r * 31) % 10000) / 100
        cells["C%d" % r] = COLOURS[r % 5]
    for i in range(1, int(1000 * s) + 1):
        cells["E%d" % i] = '=SUMIFS($B$1:$B$%d,$C$1:$C$%d,"green",$A$1:$A$%d,">%d")' % (n, n, n, i % 1000)
    return cells, ("B5", ["70", "20"]), "E1:E10"


def lookups(s):
    # A keyed table read by exact VLOOKUP, XLOOKUP and INDEX/MATCH, and
    # summed by SUMIFS, a quarter of the formulas each.
    n = int(50000 * s)
    m = int(5000 * s)
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = "K%06d" % ((r * 7919) % n)
        cells["B%d" % r] = (r * 13) % 1000
        cells["C%d" % r] = COLOURS[r % 5]
        cells["D%d" % r] = ((r * 31) % 10000) / 100
    for i in range(1, m + 1):
        cells["E%d" % i] = "K%06d" % ((i * 104729) % n)
        cells["F%d" % i] = "=VLOOKUP(E%d,$A$1:$B$%d,2,FALSE)" % (i, n)
        cells["G%d" % i] = "=XLOOKUP(E%d,$A$1:$A$%d,$D$1:$D$%d)" % (i, n, n)
        cells["H%d" % i] = "=INDEX($D$1:$D$%d,MATCH(E%d,$A$1:$A$%d,0))" % (n, i, n)
        cells["I%d" % i] = '=SUMIFS($D$1:$D$%d,$C$1:$C$%d,"green",$B$1:$B$%d,">%d")' % (n, n, n, i % 1000)
    return cells, ("B5", ["70", "20"]), "F1:I10"


def consts(s):
    # 39 columns filled down, each =MOD(left+k,17) with its own constant k.
    n = int(5000 * s)
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = r
        left = "A"
        for j in range(39):
            col = _col_name(j + 1)
            cells["%s%d" % (col, r)] = "=MOD(%s%d+%d,17)" % (left, r, j + 2)
            left = col
    return cells, ("A1", ["2", "3"]), "B1:K1"


def steps(s):
    # 39 columns filled down, each reading the one on its left: =left+1 in
    # the odd ones, =ROUND(left*1.01,2) in the even ones.
    n = int(5000 * s)
    cells = {}
    for r in range(1, n + 1):
        cells["A%d" % r] = r
        for j in range(39):
            left, col = _col_name(j), _col_name(j + 1)
            cells["%s%d" % (col, r)] = ("=%s%d+1" if j % 2 == 0 else "=ROUND(%s%d*1.01,2)") % (left, r)
    return cells, ("A1", ["2", "3"]), "B1:K1"


def sheets(s):
    # 20 sheets: S1 holds numbers, each later one 5,000 rows of two
    # formulas reading the sheet before it.
    n = int(5000 * s)
    cells = {}
    for r in range(1, n + 1):
        cells["S1!A%d" % r] = r % 97
        cells["S1!B%d" % r] = r % 13
    for k in range(2, 21):
        for r in range(1, n + 1):
            cells["S%d!A%d" % (k, r)] = "=S%d!A%d*1.01+S%d!B%d" % (k - 1, r, k - 1, r)
            cells["S%d!B%d" % (k, r)] = "=MOD(S%d!B%d+2,17)" % (k - 1, r)
    return cells, ("A1", ["2", "3"]), "A1:B10"


def model(s):
    # A monthly model over six sheets, 500 products (rows 2..) by 50 months
    # (B..AY): prices; volumes, revenue, cost and margin from them; running
    # margins; the month's sums below revenue, cost and margin.
    n = int(500 * s)
    cells = {}
    for j in range(50):
        c = _col_name(j + 1)
        for r in range(2, n + 2):
            cells["Price!%s%d" % (c, r)] = (r * 7 + j) % 90 + 10
        for r in range(2, n + 2):
            cells["Volume!%s%d" % (c, r)] = "=ROUND(Price!%s%d*1.5,0)+7" % (c, r)
    for sheet, f in (("Revenue", "=Price!{c}{r}*Volume!{c}{r}"), ("Cost", "=Revenue!{c}{r}*0.6+10"),
                     ("Margin", "=Revenue!{c}{r}-Cost!{c}{r}")):
        for j in range(50):
            c = _col_name(j + 1)
            for r in range(2, n + 2):
                cells["%s!%s%d" % (sheet, c, r)] = f.format(c=c, r=r)
            cells["%s!%s%d" % (sheet, c, n + 2)] = "=SUM(%s2:%s%d)" % (c, c, n + 1)
    for j in range(50):
        c = _col_name(j + 1)
        for r in range(2, n + 2):
            cells["Running!%s%d" % (c, r)] = ("=Margin!B%d" % r if j == 0 else
                                              "=%s%d+Margin!%s%d" % (_col_name(j), r, c, r))
    return cells, ("B2", ["50", "60"]), "B2:K2"


def _col_name(i):
    # Column letters of a column index from 0.
    out = ""
    i += 1
    while i:
        i, d = divmod(i - 1, 26)
        out = chr(65 + d) + out
    return out


BOOKS = {"chain": chain, "sums": sums, "bigrange": bigrange, "mixed": mixed,
         "ifs": ifs, "lookups": lookups, "consts": consts, "sheets": sheets, "model": model,
         "steps": steps}


def write_xlsx(cells, path):
    # The smallest package both readers take: numbers inline, texts shared,
    # formulas without a cached value. A key "S2!A1" puts its cell on sheet
    # S2 (the sheets in the order first met), any other on Sheet1.
    sheets = {}
    strings = []
    sidx = {}
    for k, v in cells.items():
        name, _, key = k.rpartition("!")
        col, row = split_key(key)
        sheets.setdefault(name or "Sheet1", {}).setdefault(row, []).append((col, key, v))
    parts = []
    for rows in sheets.values():
        out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
               '<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>']
        for r in sorted(rows):
            out.append('<row r="%d">' % r)
            for _c, k, v in sorted(rows[r]):
                if isinstance(v, str) and v.startswith("="):
                    out.append('<c r="%s"><f>%s</f></c>' % (k, escape(v[1:])))
                elif isinstance(v, str):
                    j = sidx.get(v)
                    if j is None:
                        j = sidx[v] = len(strings)
                        strings.append(v)
                    out.append('<c r="%s" t="s"><v>%d</v></c>' % (k, j))
                else:
                    out.append('<c r="%s"><v>%s</v></c>' % (k, v))
            out.append("</row>")
        out.append("</sheetData></worksheet>")
        parts.append("".join(out))
    sst = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
           '<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="%d" uniqueCount="%d">'
           % (len(strings), len(strings))]
    sst.extend("<si><t>%s</t></si>" % escape(t) for t in strings)
    sst.append("</sst>")
    ns = "http://schemas.openxmlformats.org/"
    n = len(parts)
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<Types xmlns="%spackage/2006/content-types">'
                   '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
                   '<Default Extension="xml" ContentType="application/xml"/>'
                   '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
                   % ns
                   + "".join('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % (i + 1)
                             for i in range(n))
                   + '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
                   '</Types>')
        z.writestr("_rels/.rels",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<Relationships xmlns="%spackage/2006/relationships">'
                   '<Relationship Id="rId1" Type="%sofficeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>'
                   '</Relationships>' % (ns, ns))
        z.writestr("xl/workbook.xml",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<workbook xmlns="%sspreadsheetml/2006/main" xmlns:r="%sofficeDocument/2006/relationships"><sheets>'
                   % (ns, ns)
                   + "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (escape(name), i + 1, i + 1)
                             for i, name in enumerate(sheets))
                   + '</sheets></workbook>')
        z.writestr("xl/_rels/workbook.xml.rels",
                   '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
                   '<Relationships xmlns="%spackage/2006/relationships">' % ns
                   + "".join('<Relationship Id="rId%d" Type="%sofficeDocument/2006/relationships/worksheet" Target="worksheets/sheet%d.xml"/>'
                             % (i + 1, ns, i + 1) for i in range(n))
                   + '<Relationship Id="rId%d" Type="%sofficeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
                   '</Relationships>' % (n + 1, ns))
        for i, part in enumerate(parts):
            z.writestr("xl/worksheets/sheet%d.xml" % (i + 1), part)
        z.writestr("xl/sharedStrings.xml", "".join(sst))


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def cpu_of(pid):
    # CPU seconds of a process's threads so far, from the scheduler's
    # nanosecond counts (/proc's user and system times come in 10 ms ticks,
    # too coarse for a 20 ms open); the server's threads live as long as it.
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
            total += int(f.read().split()[0])
    return total / 1e9


def children_cpu():
    r = resource.getrusage(resource.RUSAGE_CHILDREN)
    return r.ru_utime + r.ru_stime


def run_server(path, edit, read):
    root = os.path.dirname(path)
    tmp = tempfile.mkdtemp(prefix="sarnet-bench-tmp-")
    s = Server(root, tmp)
    s.send("initialize", {})
    c0 = cpu_of(s.p.pid)
    t0 = time.perf_counter()
    s.tool("open_workbook", {"path": path})
    t_open = time.perf_counter() - t0
    c_open = cpu_of(s.p.pid) - c0
    opened = json.loads(s.tool("read_range", {"range": read})["content"][0]["text"])["values"]
    key, texts = edit
    best = None
    for i in range(EDITS):
        c0 = cpu_of(s.p.pid)
        t0 = time.perf_counter()
        s.tool("write_cells", {"cells": {key: texts[i % 2]}})
        got = s.tool("read_range", {"range": read})
        t = (time.perf_counter() - t0, cpu_of(s.p.pid) - c0)
        if i == 0:
            first = t
        best = t if best is None else min(best, t)
    values = json.loads(got["content"][0]["text"])["values"]
    peak = peak_kib(s.p.pid)
    s.close()
    shutil.rmtree(tmp, ignore_errors=True)
    return (t_open, c_open), (first, best), peak, values, opened


# The harness's interpreter: $PYTHON, else the system's CPython, built with
# profile guidance and link-time optimisation as distributions ship it (a
# version manager's own build in PATH can run a quarter slower, which would
# flatter the ratio).
HARNESS_PYTHON = os.environ.get("PYTHON") or (
    "/usr/bin/python3" if os.path.exists("/usr/bin/python3") else sys.executable)


def run_harness(path, edit, read):
    # In a process of its own, so that its peak size is its own.
    cmd = [HARNESS_PYTHON, os.path.abspath(__file__), "--harness", DOC, path, json.dumps([edit, read])]
    out = subprocess.run(cmd, capture_output=True, text=True, check=True).stdout
    return json.loads(out.strip().splitlines()[-1])


def harness_main(doc, path, spec):
    from harness import App  # noqa: E402
    from run_transcripts import server_json  # noqa: E402
    (key, texts), read = json.loads(spec)
    with tempfile.TemporaryDirectory() as work:
        app = App(doc, work)
        c0 = time.process_time()
        t0 = time.perf_counter()
        app.call("open", server_json({"path": path}))
        t_open = (time.perf_counter() - t0, time.process_time() - c0)
        opened = json.loads(app.call("read", server_json({"range": read})))["values"]
        best = None
        for i in range(EDITS):
            c0 = time.process_time()
            t0 = time.perf_counter()
            app.call("write", server_json({"cells": {key: texts[i % 2]}}))
            got = app.call("read", server_json({"range": read}))
            t = (time.perf_counter() - t0, time.process_time() - c0)
            if i == 0:
                first = t
            best = t if best is None else min(best, t)
    peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    print(json.dumps([t_open, (first, best), peak, json.loads(got)["values"], opened]))


# Each open is taken ROUNDS times (a process each) and the least time of each
# measure kept: single runs on a shared machine move by up to half.
ROUNDS = int(os.environ.get("ROUNDS", "1"))


def best_of(run):
    best = None
    for _ in range(ROUNDS):
        o, e, p, values, opened = run()
        if best is None:
            best = [o, e, p, values, opened]
            continue
        best[0] = (min(best[0][0], o[0]), min(best[0][1], o[1]))
        best[1] = tuple((min(b[0], x[0]), min(b[1], x[1])) for b, x in zip(best[1], e))
        best[2] = max(best[2], p)
    return best


def soffice_program():
    # SOFFICE names the program; SOFFICE= (empty) leaves LibreOffice out.
    got = os.environ.get("SOFFICE")
    return shutil.which("soffice") if got is None else got


# The CSV filter's options that write every sheet to a file of its own
# (name-Sheet.csv), so that a book of several sheets is computed whole.
CSV_ALL_SHEETS = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,false,false,false,-1"


def libreoffice(path, work, first=None):
    # first: the first sheet's name, when every sheet is to be written.
    soffice = soffice_program()
    if not soffice:
        return None, None
    outdir = os.path.join(work, "csv")
    os.makedirs(outdir, exist_ok=True)
    c0 = children_cpu()
    t0 = time.perf_counter()
    subprocess.run([soffice, "--headless", "-env:UserInstallation=file://" + work + "/lo",
                    "--convert-to", CSV_ALL_SHEETS if first else "csv", "--outdir", outdir, path],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    t = (time.perf_counter() - t0, children_cpu() - c0)
    name = os.path.splitext(os.path.basename(path))[0] + ("-" + first if first else "") + ".csv"
    with open(os.path.join(outdir, name)) as f:
        lines = f.read().splitlines()
    return t, lines


def csv_cell(lines, key):
    col, row = split_key(key)
    cells = lines[row - 1].split(",")
    return cells[col] if col < len(cells) else ""


def loadavg():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


def main():
    # A scale below 1 makes a smaller book of the same shape (only the
    # books that take one: ifs, lookups, consts).
    scales = [float(x) if "." in x else int(x) for x in os.environ.get("SCALES", "1").split(",")]
    names = os.environ.get("BOOKS", "chain,sums,bigrange,mixed").split(",")
    work = tempfile.mkdtemp(prefix="sarnet-books-")
    try:
        lo_start = None
        empty = os.path.join(work, "empty.xlsx")
        if soffice_program():
            write_xlsx({"A1": 1}, empty)
            libreoffice(empty, work)  # makes the profile
            starts = [libreoffice(empty, work)[0] for _ in range(2)]
            lo_start = (min(t[0] for t in starts), min(t[1] for t in starts))
            print("LibreOffice start-up (one-cell book): %.2f s, %.2f s CPU" % lo_start)
        print("Times are wall clock / CPU seconds of the process (LibreOffice: less its start-up);"
              " the open ratio is of CPU seconds.")
        print("| book | sarnet-mcp open | first edit + read | edit + read | peak | harness open"
              " | first edit + read | edit + read | peak | open ratio | LibreOffice | load |")
        print("|---|---|---|---|---|---|---|---|---|---|---|---|")
        for scale in scales:
            for name in names:
                cells, edit, read = BOOKS[name](scale)
                label = "%s%s" % (name, "" if scale == 1 else " x%s" % scale)
                path = os.path.join(work, "%s%s.xlsx" % (name, scale))
                write_xlsx(cells, path)
                names = list(dict.fromkeys(k.rpartition("!")[0] for k in cells))
                first = names[0] if len(names) > 1 else None
                del cells
                load0 = loadavg()
                so, se, sp, sv, sopen = best_of(lambda: run_server(path, edit, read))
                ho, he, hp, hv, hopen = best_of(lambda: run_harness(path, edit, read))
                lo = "-"
                if lo_start is not None:
                    # Its start-up alone moves by seconds on a loaded machine:
                    # the best of ROUNDS conversions of the book and of the
                    # one-cell book, taken in turn, so both see the same load.
                    t = start = None
                    for _ in range(ROUNDS):
                        got, lines = libreoffice(path, work, first)
                        t = got if t is None else (min(t[0], got[0]), min(t[1], got[1]))
                        got = libreoffice(empty, work)[0]
                        start = got if start is None else (min(start[0], got[0]), min(start[1], got[1]))
                    lo = "%.3f / %.3f s" % (t[0] - start[0], t[1] - start[1])
                    # The LibreOffice figure counts only when it computed.
                    key = read.split(":")[0]
                    mine = sopen[0][0]
                    theirs = csv_cell(lines, key)
                    try:
                        same = abs(float(theirs) - float(mine)) < 1e-6 * max(1.0, abs(float(mine)))
                    except ValueError:
                        same = str(theirs) == str(mine)
                    if not same:
                        lo += " (differs at %s: %r, ours %r)" % (key, theirs, mine)
                if sv != hv or sopen != hopen:
                    label += " (server and harness differ!)"
                ms = lambda t: "%.0f / %.0f ms" % (t[0] * 1e3, t[1] * 1e3)
                print("| %s | %.3f / %.3f s | %s | %s | %d MB | %.3f / %.3f s | %s | %s | %d MB"
                      " | %.2f | %s | %s-%s |"
                      % (label, so[0], so[1], ms(se[0]), ms(se[1]), sp // 1024, ho[0], ho[1],
                         ms(he[0]), ms(he[1]), hp // 1024, so[1] / ho[1], lo, load0, loadavg()), flush=True)
                os.unlink(path)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--harness":
        harness_main(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        main()
