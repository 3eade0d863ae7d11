# The macro runner: the namespace a macro sees, the run itself (one undo
# step, one recalculation and one repaint at the end), the check of the
# formulas the macro wrote, its output, the macro guide and the examples.
#
# A run is bounded: past its wall time (SARNET_MCP_MACRO_SECONDS, default
# 50 s, below the 60 s a common client waits for an answer) the code stops like any other failure and the workbook keeps what
# it wrote before; the interpreter's depth limit ends endless recursion.

_macro_log = []
_MACRO_SECONDS = 50.0

_MACRO_UI_FNS = [
    "showForm", "hideForm", "setData", "setText", "getText", "setValue", "getValue",
    "setControlClass", "setCodeEditor", "setDragReorder", "editCell", "setAutocomplete",
    "setHiddenRows", "setFilterMode", "setVisible", "setEnabled", "setBackColor",
    "setForeColor", "setFontBold", "setFontSize", "setLeft", "setTop", "setWidth",
    "setHeight", "PopupMenu", "every", "after", "cancel", "userForm", "ideWindow",
]

# The form and its controls: never reachable from user code.
_MACRO_UI_NAMES = ["Form1"] + sorted(
    n for n, v in list(globals().items())
    if not n.startswith("_") and type(v).__name__.lstrip("_") == "Control")

_IFERR_BROKEN = ("#NAME?", "#VALUE!", "#REF!", "#ERR")
_IFERR_HEAD_RX = re.compile(r"=\s*(?:IFERROR|IFNA)\s*\(", re.I)
_IFERR_REST_RX = re.compile(r'(?:[^()"]|"[^"]*"|\([^()"]*\))*\)\s*\Z')
_MACRO_IDENT_RX = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")


def _mlog(*values):
    _macro_log.append(" ".join(_macro_text(v) for v in values))


def _macro_text(v):
    return _m_plain(v if isinstance(v, str) else str(v))


def _macro_blocked(name):
    def blocked(*args, **kwargs):
        raise Exception(name + "() is not available in macros — they script the sheet, not the app UI")
    return blocked


def _macro_sum(items, start=0):
    return sum((x for x in items if x is not None and not (isinstance(x, str) and x == "")), start)


def _m_recalc():
    # The chart functions draw from computed values: the closing
    # recalculation has not run yet.
    global _m_stale
    recalc()
    _m_stale = False


def _macro_chart(name, fresh):
    # A chart function of the macro namespace, forwarded to the chart
    # feature when the application has it.
    def call(*args, **kwargs):
        # What a chart keeps outlives the run: plain values only.
        args = _m_plain(list(args))
        kwargs = _m_plain(dict(kwargs))
        if fresh:
            _m_recalc()
        f = globals().get(name)
        return f(*args, **kwargs) if f is not None else None
    return call


def _macro_plot_opt(key):
    def call(t=True):
        t = _m_plain(t)
        if isinstance(t, str):
            t = t.strip() or None
        f = globals().get("_pl_setopt")
        return f(key, t) if f is not None else None
    return call


def _macro_cells(r, c=None):
    if c is None:
        return Cell(r)
    return Cell(_join(int(c) - 1, int(r)))


def _macro_selection():
    if _selrange:
        r0, c0, r1, c1 = _selrange
        return Range(_join(c0, r0 + 1), _join(c1, r1 + 1))
    return Range(_active or "A1")


def _macro_ns():
    ns = {}
    for name, f in _BUILTINS.items():
        ns[name.upper()] = f
    ns.update(_funcs)
    for name in _MACRO_UI_FNS:
        ns[name] = _macro_blocked(name)
    for name in _MACRO_UI_NAMES:
        ns[name] = None
    ns.update({
        "Cell": Cell, "Range": Range,
        "cell": lambda ref: Cell(ref), "rng": lambda a, b=None: Range(a, b),
        "Cells": _macro_cells, "sum": _macro_sum,
        "Rows": _MRowsFn(None, NROWS), "Columns": _MRowsFn(None, NCOLS),
        "Column": lambda name: _m_column(name),
        "xlUp": -4162, "xlDown": -4121, "xlToLeft": -4159, "xlToRight": -4161,
        "Worksheets": Worksheets, "Sheet": Worksheets, "Sheets": Worksheets,
    })
    for name in _sheetnames:
        if _MACRO_IDENT_RX.match(name) and name not in ns:
            ns[name] = Worksheets(name)
    ns["ActiveCell"] = Cell(_active or "A1")
    ns["Selection"] = _macro_selection()
    ns["log"] = _mlog
    ns["print"] = _mlog
    for name, target, fresh in (("Plot", "_macro_plot", True), ("PlotFx", "_macro_plot_fx", True),
                                ("PlotSurface", "_macro_surface", True), ("Plot3D", "_macro_scatter3d", True),
                                ("PlotPie", "_macro_pie", True), ("PlotlyPlot", "_macro_plotly", True),
                                ("PlotDelete", "mChartDelete_Click", False)):
        ns[name] = _macro_chart(target, fresh)
    for name, key in (("PlotTitle", "title"), ("PlotXLabel", "xlabel"), ("PlotYLabel", "ylabel"),
                      ("PlotLegend", "legend")):
        ns[name] = _macro_plot_opt(key)
    ns["sheet"] = _cur
    for mod in ("math", "statistics", "datetime", "re", "json", "random"):
        ns[mod] = __import__(mod)
    _mod_names_for(ns)
    _hook("_uf_names_for", ns)
    return ns


def _macro_seconds():
    # The wall time of one run: SARNET_MCP_MACRO_SECONDS when it is a
    # positive number.
    try:
        s = float(os.environ.get("SARNET_MCP_MACRO_SECONDS", ""))
    except ValueError:
        return _MACRO_SECONDS
    return s if s > 0 and s == s else _MACRO_SECONDS


class _UserCodeFailed(Exception):
    pass


def _user_code(f):
    # f() as user code where the runtime offers it: with module instances
    # of its own, so what the code patches in them dies with the call. A
    # failure leaves as its text, made inside: the exception is the code's
    # own object, and its methods must not run after the call.
    run = getattr(sys, "_user_run", None)
    if run is None:
        return f()

    def inside():
        try:
            return f(), None
        except BaseException as e:
            if isinstance(e, (KeyboardInterrupt, GeneratorExit)):
                raise
            return None, _m_plain(str(e) or type(e).__name__)

    value, failure = run(inside)
    if failure is not None:
        raise _UserCodeFailed(failure)
    return value


def _macro_exec(code):
    # The namespace is built inside the bound: the workbook's modules run
    # while it is built.
    compiled = compile(code, "<macro>", "exec")
    run = lambda: _user_code(lambda: exec(compiled, _macro_ns()))
    bounded = getattr(sys, "_bounded_call", None)
    if bounded is None:
        run()
        return
    s = _macro_seconds()
    bounded(run, s,
            "the macro was stopped after " + _celltext(float(s)) +
            " s, its time limit (SARNET_MCP_MACRO_SECONDS sets it)")


def _m_store_copy(s):
    raw = s.get("raw") if isinstance(s, dict) else None
    style = s.get("style") if isinstance(s, dict) else None
    return (dict(raw) if isinstance(raw, dict) else {}, dict(style) if isinstance(style, dict) else {})


def _m_changed(before, raw, style):
    raw0, style0 = before
    n = 0
    for k in set(raw0) | set(raw) | set(style0) | set(style):
        if raw0.get(k) != raw.get(k) or (style0.get(k) or {}) != (style.get(k) or {}):
            n += 1
    return n


def _iferr_inner(f):
    # The first argument of a formula that is, as a whole, one IFERROR or
    # IFNA call; None for any other formula.
    m = _IFERR_HEAD_RX.match(f)
    if not m:
        return None
    depth = 1
    i = m.end()
    n = len(f)
    while i < n:
        ch = f[i]
        if ch == '"':
            j = f.find('"', i + 1)
            if j < 0:
                return None
            i = j
        elif ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth == 0:
                return None
        elif ch == "," and depth == 1:
            if _IFERR_REST_RX.match(f, i + 1):
                return f[m.end():i]
            return None
        i += 1
    return None


def _iferr_hidden(ref, f):
    # What the first argument of an IFERROR/IFNA hides: a broken formula's
    # code (and why), or "" when it works or fails the usual way.
    _rc_cache_check()
    try:
        v = _rc_run(_cur, ref, f.strip(), False)
    except Exception as e:
        code = _err_code(e)
        if code in _IFERR_BROKEN:
            return code + " (" + (str(e) or type(e).__name__) + ")"
        return ""
    if isinstance(v, str) and v in _IFERR_BROKEN:
        return v
    return ""


def _macro_formula_errors(before_raw):
    out = []
    pre = _cur + "!"
    for ref, t in list(_raw.items()):
        if len(out) >= 4:
            break
        if not isinstance(t, str) or not t.startswith("=") or before_raw.get(ref) == t:
            continue
        det = _errdet.get(pre + ref)
        v = _val.get(ref, "")
        vt = _celltext(v)
        if det or _ERRSTR(v):
            out.append(ref + " " + t + " gives " + vt + (": " + det if det else ""))
            continue
        inner = _iferr_inner(t)
        if inner is not None:
            hid = _iferr_hidden(ref, inner)
            if hid:
                out.append(ref + " " + t + " hides an error: " + hid)
    return out


def _macro_run(code):
    global _m_stale, _m_cleared, _m_del_rows
    del _macro_log[:]
    _m_stale = False
    _m_cleared = set()
    _m_del_rows = set()
    live = _m_store_copy({"raw": _raw, "style": _style})
    others = {n: _m_store_copy(s) for n, s in _sheets.items() if n != _cur}
    # A macro may write any sheet: the step holds the whole book.
    _checkpoint_book()
    error = ""
    deleted = 0
    try:
        _macro_exec(code)
        for r in sorted(_m_del_rows, reverse=True):
            _structural(True, r, True, quiet=True)
            deleted += 1
    except BaseException as e:
        if isinstance(e, (KeyboardInterrupt, GeneratorExit)):
            raise
        error = str(e) or type(e).__name__
        deleted = 0
    recalc()
    _hook("_pl_live_refresh", None, None)
    _m_stale = False
    errors = [] if error else _macro_formula_errors(live[0])
    changed = _m_changed(live, _raw, _style)
    for name, s in _sheets.items():
        if name != _cur:
            raw, style = _m_store_copy(s)
            changed += _m_changed(others.get(name, ({}, {})), raw, style)
    _repaint()
    return {"error": error, "log": list(_macro_log), "changed": changed,
            "formula_errors": errors, "deleted_rows": deleted}


def _macro_out_text(rec):
    if rec["error"]:
        return "⚠ " + rec["error"]
    text = "\n".join(rec["log"]) if rec["log"] else "Macro ran. ✓"
    # A run that wrote failing formulas says so: the caller reads only this.
    if rec["formula_errors"]:
        text += "\nFormulas the macro wrote that fail:\n" + "\n".join(rec["formula_errors"])
    return text


def mRun_Click():
    mode = globals().get("_mp_mode", "macro")
    if mode == "module":
        MacroOut.text = _mod_run_panel()
    elif mode == "funcs":
        ok, msg = _py_apply(MacroCode.text)
        if ok:
            _mark_dirty()
        MacroOut.text = msg
    elif mode == "form":
        _hook("_uf_show_current")
    else:
        MacroOut.text = _macro_out_text(_macro_run(MacroCode.text))


_MACRO_DOC = """Sarnet macro guide (Tools > Macros). Macros are Python (korvo): the standard library works, and math, statistics, datetime, re, json and random are already imported.

CELLS AND RANGES
  Cell("B2").value = 42             one cell; Cell("B2").value reads it back
  Cells(1, 1).value = "Name"        row, column (1-based): Cells(1, 1) is A1
  Range("A1:C10")  Range("A1", "C10")   a block, by one or two corners
  Range("2:13")  Range("D:D")      whole rows / whole columns (the used part)
  ActiveCell, Selection             the focused cell and the selected block
  Worksheets("Data").Range("A1:B5") another sheet (also Worksheets("Data").Cell("A1"))

TABLES BY HEADER NAME (row 1 holds the headers) - the easy way to read data
  for row in Rows():                each data row as {header: value}
      if row["Units"] > 10:
          row["Status"] = "big"     writes the cell; a new header makes a new column
          row.cell("Units").bold()  the row's Cell under a header
  row.delete()                      deletes the row when the macro ends
  row["_row"]                       the row number
  Column("Price").number("cur")     the data cells under a header
  for c in Column("Units"):
      if c.value > 20: c.fill("#ffeb9c")   highlight cells above 20

CELL PROPERTIES (read and write)
  .value                            the value (a number, text, TRUE/FALSE, a date)
  .formula = "=SUM(A1:A9)"          Excel syntax
  .row  .column  .address           1-based row and column, "B7"
  .offset(1, 0)                     one row down
  VBA aliases: .Value .Formula .Row .Column .Offset .End(xlDown)

FORMATTING (each returns the cell or range, so calls chain)
  .bold()  .italic()  .underline()  .fill("#fff2cc")  .color("#c00000")
  .fontSize(14)  .align("center")  .border()  .number("cur")  .number("pct")
  .note("checked")  .hyperlink("https://example.com")  .clear()  .clear_contents()
  Cell("A1").bold().fill("#ddebf7")

RANGES
  for c in Range("A2:A9"): ...      each cell in turn
  Range("B2:B9").value = 0          one value into every cell
  Range("A2:A4").value = [1, 2, 3]  a list fills the cells in order
  Range("F2:F13").formula = "=D2*E2"   fills the block as Excel does (D3*E3 ...)
  .values()  .sum()  .count()  .avg()  .max()  .min()
  Range("A1:D20").sort("Units", descending=True)   by a header or a column
  Range("A1:A50").find("West")      the first matching cell, or None
  Range("A1:D1").copy("Sheet2!A1")  copies values, formulas and formats
  Range("A5:D5").delete()           deletes the rows when the macro ends
  Reads see what the macro wrote before. Empty cells read as "". A date cell
  reads as a date object; writing a date (or an ISO date text) back keeps it a date.

OUTPUT AND CHARTS
  log("total", 42)  print(...)      lines shown after the run
  Plot("A2:A50", "B2:B50,C2:C50")   an X-Y chart of columns
  PlotTitle("Sales")  PlotXLabel("day")  PlotYLabel("units")
  PlotFx("sin(x)/x", -10, 10)  PlotPie("A2:B6")  PlotSurface("A1:N14")  Plot3D("A2:C41")

RULES
  Formulas use Excel syntax; more than 400 Excel functions work, plus
  AI("prompt", cells...) when the assistant is on. Only Excel works inside a .formula.
  Do not wrap a formula in IFERROR to hide a mistake: Sarnet checks each formula.
  A new column gets its header in row 1 first.
  A percent is a fraction: 0.25 with .number("pct"), never multiplied by 100;
  a total is a SUM of the data rows.
  Rows copied to another sheet need a counter for the next free row.
  The macro runs, then the workbook recalculates and repaints once.
  Macros script the sheet only: no windows, files dialogs or app UI.

EXAMPLE: totals by region in H1:I5, bold header
totals = {}
for row in Rows():
    totals[row["Region"]] = totals.get(row["Region"], 0) + row["Sales"]
Cells(1, 8).value = "Region"
Cells(1, 9).value = "Total"
Range("H1:I1").bold().fill("#ddebf7")
for i, (region, total) in enumerate(sorted(totals.items()), start=2):
    Cells(i, 8).value = region
    Cells(i, 9).value = total

EXAMPLE: a formula column (live: it follows the data), numbered rows, a copy to Sheet2
last = Range("A1").end(xlDown).row
Cell("E1").value = "Total"
Range("E2:E" + str(last)).formula = "=C2*D2"
Cell("F1").value = "No"
Range("F2:F" + str(last)).value = range(1, last)
Range("A1:F" + str(last)).copy("Sheet2!A1")

EXAMPLE: a Revenue column, the rows sorted by it, a chart
for row in Rows():
    row["Revenue"] = row["Units"] * row["Price"]
Range("A1").end(xlDown)
Range("A1:" + Cell("A1").end(xlToRight).address[:-1] + str(len(Rows()) + 1)).sort("Revenue", descending=True)
Plot("A2:A" + str(len(Rows()) + 1), "E2:E" + str(len(Rows()) + 1))
PlotTitle("Revenue")
"""


_EX_NAMES = ["Multiplication table", "Sales report + totals", "Highlight the maximum",
             "Damped oscillator + plot", "Use the active selection", "Pie chart (budget)",
             "3D surface (ripple)", "3D scatter (helix)", "Plotly 3D surface"]

_EX_BY_NAME = {
    "Multiplication table": """# A 10 x 10 multiplication table with bold, filled headers
for i in range(1, 11):
    Cells(1, i + 1).value = i
    Cells(i + 1, 1).value = i
    for j in range(1, 11):
        Cells(i + 1, j + 1).value = i * j
Range("B1:K1").bold().fill("#ddebf7")
Range("A2:A11").bold().fill("#ddebf7")
log("10 x 10 table in A1:K11")
""",
    "Sales report + totals": """# Items, a quantity x price formula column and a total
Range("A1:D1").value = ["Item", "Qty", "Price", "Amount"]
items = [("Pens", 12, 1.5), ("Paper", 5, 4.25), ("Ink", 3, 19.9)]
for i, (name, qty, price) in enumerate(items, start=2):
    Cells(i, 1).value = name
    Cells(i, 2).value = qty
    Cells(i, 3).value = price
Range("D2:D4").formula = "=B2*C2"
Cell("C5").value = "Total"
Cell("D5").formula = "=SUM(D2:D4)"
Range("C2:D5").number("cur")
Range("A1:D1").bold().fill("#4472c4").color("#ffffff")
log("Total:", round(Cell("D5").value, 2))
""",
    "Highlight the maximum": """# Six values; the largest is bold, filled and noted
Range("A1:A6").value = [12, 45, 7, 38, 45.5, 3]
top = None
for c in Range("A1:A6"):
    if top is None or c.value > top.value:
        top = c
top.bold().fill("#ffeb9c").note("the maximum")
log("maximum", top.value, "in", top.address)
""",
    "Damped oscillator + plot": """# y = e^(-t/3) sin(5t) with its envelopes, as live formulas
Range("A1:D1").value = ["t", "y(t)", "env+", "env-"]
Range("A1:D1").bold()
for i in range(180):
    r = i + 2
    Cell("A" + str(r)).value = round(i * 12 / 180, 4)
Range("B2:B181").formula = "=EXP(-A2/3)*SIN(5*A2)"
Range("C2:C181").formula = "=EXP(-A2/3)"
Range("D2:D181").formula = "=-EXP(-A2/3)"
Range("F1:F3").value = ["peak", "RMS", "mean"]
Cell("G1").formula = "=MAX(B2:B181)"
Cell("G2").formula = "=SQRT(SUMSQ(B2:B181)/180)"
Cell("G3").formula = "=ROUND(AVERAGE(B2:B181), 6)"
Plot("A2:A181", "B2:B181,C2:C181,D2:D181")
PlotTitle("Damped oscillator")
log("peak", round(Cell("G1").value, 4))
""",
    "Use the active selection": """# Works on whatever is selected
log("active cell:", ActiveCell.address)
log("selection:", len(Selection), "cells, sum", Selection.sum())
Selection.border().fill("#e2efda")
ActiveCell.note("the active cell")
""",
    "Pie chart (budget)": """# A budget and its pie chart
Range("A1:B1").value = ["Category", "Amount"]
budget = [("Rent", 1200), ("Food", 450), ("Transport", 180), ("Fun", 220), ("Savings", 400)]
for i, (name, amount) in enumerate(budget, start=2):
    Cells(i, 1).value = name
    Cells(i, 2).value = amount
Range("B2:B6").number("cur")
PlotPie("A2:B6")
log("budget total", Range("B2:B6").sum())
""",
    "3D surface (ripple)": """# sin(r)/r on a 14 x 14 grid
for i in range(14):
    for j in range(14):
        x = (i - 6.5) * 0.8
        y = (j - 6.5) * 0.8
        r = math.hypot(x, y)
        Cells(i + 1, j + 1).value = round(math.sin(r) / r, 5)
PlotSurface("A1:N14")
""",
    "3D scatter (helix)": """# x, y, z of a helix, 40 points
Range("A1:C1").value = ["x", "y", "z"]
for k in range(40):
    t = k * 0.3
    Cells(k + 2, 1).value = round(math.cos(t), 5)
    Cells(k + 2, 2).value = round(math.sin(t), 5)
    Cells(k + 2, 3).value = round(t / 4, 5)
Plot3D("A2:C41")
""",
    "Plotly 3D surface": """# A 24 x 24 surface passed straight to Plotly
z = [[math.sin(i / 4) * math.cos(j / 4) for j in range(24)] for i in range(24)]
PlotlyPlot([{"type": "surface", "z": z}], {"title": "sin x cos"})
log("24 x 24 surface")
""",
}
