# File ▸ New from Template: ready-made worksheets written into the current
# sheet as one undoable step, and File ▸ Workbook Statistics.

_TPL_HEAD = {"bold": True, "bg": "#e8eef7"}


def _tpl_apply(cells, styles):
    _checkpoint()
    for key, text in cells.items():
        _raw[key] = str(text)
    for key, add in styles.items():
        st = dict(_style.get(key) or {})
        st.update(add)
        _style[key] = st
    recalc()
    _repaint()
    _status("Template inserted — Undo (Cmd+Z) removes it.")


def _tpl_row(cells, styles, row, texts, style=None):
    for c, t in enumerate(texts):
        if t is None:
            continue
        key = _join(c, row)
        cells[key] = t
        if style:
            styles[key] = dict(style)


def mTplBudget_Click():
    cells, styles = {}, {}
    _tpl_row(cells, styles, 1, ["Category", "Planned", "Actual", "Difference"], _TPL_HEAD)
    rows = (("Rent", 1200, 1200), ("Groceries", 400, 435), ("Transport", 150, 140), ("Utilities", 120, 118),
            ("Entertainment", 100, 82), ("Savings", 300, 300))
    for i, (name, plan, actual) in enumerate(rows, 2):
        _tpl_row(cells, styles, i, [name, str(plan), str(actual), "=B" + str(i) + "-C" + str(i)])
    _tpl_row(cells, styles, 8, ["Total", "=SUM(B2:B7)", "=SUM(C2:C7)", "=SUM(D2:D7)"], {"bold": True})
    for r in range(2, 9):
        for col in "BCD":
            styles.setdefault(col + str(r), {})["fmt"] = "cur"
    _tpl_apply(cells, styles)


def mTplLoan_Click():
    cells = {"A1": "Loan calculator", "A3": "Amount", "B3": "250000", "A4": "Rate (%/yr)", "B4": "5.5",
             "A5": "Years", "B5": "30", "A7": "Monthly payment", "B7": "=-PMT(B4/100/12,B5*12,B3)",
             "A8": "Total paid", "B8": "=B7*B5*12", "A9": "Total interest", "B9": "=B8-B3"}
    styles = {"A1": {"bold": True}, "B3": {"fmt": "cur"}, "B7": {"bold": True, "fmt": "cur"}, "B8": {"fmt": "cur"},
              "B9": {"fmt": "cur"}}
    _tpl_apply(cells, styles)


def mTplGrades_Click():
    cells, styles = {}, {}
    _tpl_row(cells, styles, 1, ["Student", "HW1", "HW2", "Exam", "Average"], _TPL_HEAD)
    rows = (("Ana", "8", "9", "7.5"), ("Ben", "6", "7", "8"), ("Cara", "9", "10", "9.5"), ("Dan", "7", "6", "6.5"))
    for i, row in enumerate(rows, 2):
        _tpl_row(cells, styles, i, list(row) + ["=AVERAGE(B" + str(i) + ":D" + str(i) + ")"])
    _tpl_row(cells, styles, 7, ["Class average", None, None, None, "=AVERAGE(E2:E5)"], None)
    styles["A7"] = {"bold": True}
    styles["E7"] = {"bold": True}
    _tpl_apply(cells, styles)


_TPL_RECALC_ROWS = (
    ("double the input", "=B3*2", "=B3+B3"),
    ("add the input", "=B6+B3", "=3*B3"),
    ("multiply by input", "=B7*B3", "=3*B3*B3"),
    ("SUM over a range", "=SUM(B6:B8)", "=B6+B7+B8"),
    ("AVERAGE over a range", "=AVERAGE(B6:B8)", "=(B6+B7+B8)/3"),
    ("MAX over a range", "=MAX(B6:B8)", "=IF(B6>B7,IF(B6>B8,B6,B8),IF(B7>B8,B7,B8))"),
    ("forward reference", "=B15*2", "=B3*2"),
    ("chain of chains", "=B12+B8", "=C12+C8"),
)


def mTplRecalc_Click():
    # Each row computes a value two independent ways; B15 sits below the
    # formula that reads it, so only a dependency-ordered recalculation
    # gets row 12 right.
    cells = {"A1": "Recalculation check", "A2": "Change the input in B3 — every check below must stay OK.",
             "A3": "Input", "B3": "10", "A15": "(helper for the forward reference)", "B15": "=B3",
             "A17": "RESULT", "B17": '=IF(COUNTIF(D6:D13,"OK")=8,"ALL OK","RECALC PROBLEM")'}
    styles = {"A1": {"bold": True, "fs": 15}, "A2": {"fg": "#5a6b85"}, "A3": {"bold": True},
              "B3": {"bold": True, "bg": "#fff3cd"}, "A15": {"fg": "#8893a7"}, "A17": {"bold": True},
              "B17": {"bold": True, "fs": 14}}
    _tpl_row(cells, styles, 5, ["What is tested", "Value", "Expected", "Check"], _TPL_HEAD)
    for i, (what, value, expected) in enumerate(_TPL_RECALC_ROWS, 6):
        r = str(i)
        _tpl_row(cells, styles, i, [what, value, expected, '=IF(ABS(B' + r + "-C" + r + ')<0.000001,"OK","FAIL")'])
    _tpl_apply(cells, styles)


_STATS_FN_RX = re.compile(r"([A-Za-z_][A-Za-z0-9_.]*)\s*\(")


def mStats_Click():
    _stash()
    used = formulas = notes = 0
    uses = {}
    for name in _sheetnames:
        s = _sheets.get(name)
        if not isinstance(s, dict):
            continue
        raw = s.get("raw") or {}
        used += len(raw)
        notes += len(s.get("notes") or {})
        for text in raw.values():
            t = str(text)
            if not t.startswith("="):
                continue
            formulas += 1
            for m in _STATS_FN_RX.finditer(t):
                fn = m.group(1).upper()
                if fn in _BUILTINS:
                    uses[fn] = uses.get(fn, 0) + 1
    lines = ["Workbook statistics:", "", "Sheets: " + str(len(_sheetnames)), "Used cells: " + str(used),
             "Formulas: " + str(formulas), "Notes: " + str(notes), "Named ranges: " + str(len(_names)),
             "Saved macros: " + str(len(_macros))]
    if uses:
        # sorted() is stable: ties keep the order of first appearance.
        top = sorted(uses.items(), key=lambda kv: -kv[1])[:5]
        lines.append("Top functions: " + ", ".join(n + " (" + str(c) + ")" for n, c in top))
    msgbox("\n".join(lines))
