# CSV import and export of the current sheet.
#
# The export writes what the cells show, as text a spreadsheet program reads
# back unchanged (a byte-order mark for UTF-8, a quote before texts that
# would read as formulas). The import writes fields as raw texts from A1 and
# asks before it reads formulas or replaces cells; fields beyond the sheet's
# last column are left out and counted, never stored off the sheet.

_CSV_SHEET_MAX = 100000


def _csv_cell(s):
    if "," in s or '"' in s or "\n" in s or "\r" in s:
        return '"' + s.replace('"', '""') + '"'
    return s


def _csv_field(v):
    t = _celltext(v)
    if isinstance(v, str) and t[:1] in ("=", "+", "-", "@"):
        return "'" + t
    return t


def _csv_text():
    # The current sheet as CSV text; "" when the sheet has no raw cell.
    keys = [_split(k) for k in _raw if _KEY_RE.match(k)]
    if not keys:
        return ""
    c0 = min(c for c, _r in keys)
    c1 = max(c for c, _r in keys)
    r0 = min(r for _c, r in keys)
    r1 = max(r for _c, r in keys)
    lines = []
    for r in range(r0, r1 + 1):
        lines.append(",".join(_csv_cell(_csv_field(_val.get(_join(c, r), ""))) for c in range(c0, c1 + 1)))
    return "\ufeff" + "\n".join(lines)


def mExportCSV_Click():
    path = saveFileDialog("sheet.csv")
    if not path:
        return
    text = _csv_text()
    writeFile(path, text)
    rows = text.count("\n") + 1 if text else 0
    msgbox("Exported " + str(rows) + " rows.")


def _csv_delim(txt):
    counts = {",": 0, ";": 0, "\t": 0}
    q = False
    for ch in txt[:4000]:
        if ch == '"':
            q = not q
        elif not q and ch in counts:
            counts[ch] += 1
    best = ","
    for d in (",", ";", "\t"):
        if counts[d] > counts[best]:
            best = d
    return best


def _parse_csv(txt, delim=None, quoted=None):
    # quoted, when given, receives (record, field) of every field that was
    # written in double quotes.
    txt = txt.replace("\r\n", "\n").replace("\r", "\n")
    if txt.startswith("\ufeff"):
        txt = txt[1:]
    if delim is None:
        delim = _csv_delim(txt)
    rows = []
    rec = []
    field = []
    q = False
    i = 0
    n = len(txt)
    while i < n:
        ch = txt[i]
        if q:
            if ch == '"':
                if i + 1 < n and txt[i + 1] == '"':
                    field.append('"')
                    i += 1
                else:
                    q = False
            else:
                field.append(ch)
        elif ch == '"':
            q = True
            if quoted is not None:
                quoted.add((len(rows), len(rec)))
        elif ch == delim:
            rec.append("".join(field))
            field = []
        elif ch == "\n":
            rec.append("".join(field))
            field = []
            rows.append(rec)
            rec = []
        else:
            field.append(ch)
        i += 1
    if field or rec:
        rec.append("".join(field))
        rows.append(rec)
    return rows


def _text_formula(t):
    return '="' + t.replace('"', '"&CHAR(34)&"') + '"'


def _csv_import(path):
    # Returns what the import did: "" for nothing, else a short word.
    txt = readFile(path)
    if not txt:
        return ""
    if txt.count("\n") > _CSV_SHEET_MAX:
        # The sheet is never touched: the file goes to the Data Table mode,
        # where the application has one (nothing happens without it).
        if _hook("_dt_open", path):
            _hook("_dt_status", "Big CSV — opened as a READ-ONLY Data Table instead of the sheet.")
            return "table"
        return ""
    quoted = set()
    rows = _parse_csv(txt, quoted=quoted)
    nform = sum(1 for rec in rows for f in rec[:NCOLS] if f.startswith("="))
    as_formulas = False
    if nform:
        k = _choose_index("This CSV file has " + str(nform) + " cell" + ("" if nform == 1 else "s")
                          + " that start with = (formulas).\n\nRead them as formulas only when you trust the file.",
                          ["As Text", "As Formulas"])
        if k == -1:
            return ""
        as_formulas = k == 1
    taken = 0
    for i, rec in enumerate(rows):
        for j, f in enumerate(rec[:NCOLS]):
            if f and _raw.get(_join(j, i + 1)):
                taken += 1
    if taken:
        k = _choose_index("The import writes from A1 and replaces " + str(taken) + " cell"
                          + ("" if taken == 1 else "s") + " that have content.", ["Replace Them", "Cancel"])
        if k != 0:
            return ""
    _checkpoint()
    beyond = 0
    for i, rec in enumerate(rows[:NROWS]):
        beyond += sum(1 for f in rec[NCOLS:] if f)
        for j, f in enumerate(rec[:NCOLS]):
            if not f:
                continue
            if f.startswith("="):
                _raw[_join(j, i + 1)] = f if as_formulas else _text_formula(f)
            else:
                # A quoted field is text as written: "01234" keeps its zero.
                _raw[_join(j, i + 1)] = _lit_raw(f) if (i, j) in quoted else f
    beyond += sum(1 for rec in rows[NROWS:] for f in rec if f)
    recalc()
    _repaint()
    if _active:
        setText("FormulaBar", _raw.get(_active, ""))
    if beyond:
        _status(str(beyond) + " field(s) beyond column " + _collet(NCOLS - 1) + " or row " + str(NROWS)
                + " were left out")
    return "sheet"


def mImportCSV_Click():
    path = openFileDialog("*.csv")
    if path:
        _csv_import(path)
