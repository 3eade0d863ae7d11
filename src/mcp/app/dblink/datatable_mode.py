# Data Table mode: the grid as a read-only window over a large table kept in
# the columnar engine, rows paged in on demand; the sheet's own cells stay
# untouched underneath. Each sheet may host its own table.

_DT_MAX = 1000000
_DT_COLS = 52
_DT_SEP = chr(31)

_dt_id = None
_dt_on = False
_dt_headers = []
_dt_numeric = []
_dt_uniq = {}
_dt_sel = {}
_dt_conds = {}
_dt_isnum = {}
_dt_dates = {}
_dt_filters_on = False
_dt_sort = [None, True]
_dt_lastrow = None
_dt_lastcol = None
_dt_undo = []
_dt_redo = []
_dt_dirty = False
_dt_by_sheet = {}

_DT_NEED = "Open a data table first (Data ▸ Data Table)."


def _dt_state():
    return {"_dt_id": _dt_id, "_dt_on": _dt_on, "_dt_headers": _dt_headers, "_dt_numeric": _dt_numeric,
            "_dt_uniq": _dt_uniq, "_dt_sel": _dt_sel, "_dt_conds": _dt_conds, "_dt_isnum": _dt_isnum,
            "_dt_dates": _dt_dates, "_dt_filters_on": _dt_filters_on, "_dt_sort": _dt_sort,
            "_dt_lastrow": _dt_lastrow, "_dt_lastcol": _dt_lastcol, "_dt_undo": _dt_undo,
            "_dt_redo": _dt_redo, "_dt_dirty": _dt_dirty}


def _dt_set_state(st):
    # globals() is a copy in this runtime, so each field is assigned by name.
    global _dt_id, _dt_on, _dt_headers, _dt_numeric, _dt_uniq, _dt_sel, _dt_conds, _dt_isnum
    global _dt_dates, _dt_filters_on, _dt_sort, _dt_lastrow, _dt_lastcol, _dt_undo, _dt_redo, _dt_dirty
    _dt_id = st.get("_dt_id")
    _dt_on = bool(st.get("_dt_on"))
    _dt_headers = st.get("_dt_headers") or []
    _dt_numeric = st.get("_dt_numeric") or []
    _dt_uniq = st.get("_dt_uniq") or {}
    _dt_sel = st.get("_dt_sel") or {}
    _dt_conds = st.get("_dt_conds") or {}
    _dt_isnum = st.get("_dt_isnum") or {}
    _dt_dates = st.get("_dt_dates") or {}
    _dt_filters_on = bool(st.get("_dt_filters_on"))
    _dt_sort = st.get("_dt_sort") or [None, True]
    _dt_lastrow = st.get("_dt_lastrow")
    _dt_lastcol = st.get("_dt_lastcol")
    _dt_undo = st.get("_dt_undo") or []
    _dt_redo = st.get("_dt_redo") or []
    _dt_dirty = bool(st.get("_dt_dirty"))


@_hooked
def _dt_mode_on():
    return _dt_on


def _dt_stash_sheet():
    if _dt_id is None:
        _dt_by_sheet.pop(_cur, None)
        return
    _dt_by_sheet[_cur] = _dt_state()


def _dt_restore_sheet(name):
    _dt_set_state(_dt_by_sheet.get(name) or {})


@_hooked
def _dt_view_leave():
    _dt_stash_sheet()


@_hooked
def _dt_view_reopen():
    _dt_restore_sheet(_cur)
    if _dt_on:
        _dt_show("")


@_hooked
def _db_tables_close():
    # A workbook was opened or made: every sheet's table goes.
    _dt_stash_sheet()
    for st in list(_dt_by_sheet.values()):
        if st.get("_dt_id") is not None:
            _db_close_quiet(st["_dt_id"])
    _dt_by_sheet.clear()
    _dt_set_state({})


def _dt_info():
    return _dtmod.info(_dt_id)


@_hooked
def _dt_status(message=""):
    inf = _dt_info()
    t = (message + "  " if message else "") + "Data Table: " + format(int(inf["view"]), ",") + " of " \
        + format(int(inf["rows"]), ",") + " rows"
    if _dt_sort[0] is not None and _dt_sort[0] < len(_dt_headers):
        t += " · sorted by " + _dt_headers[_dt_sort[0]] + (" ↑" if _dt_sort[1] else " ↓")
    if any(v is not None for v in _dt_sel.values()) or _dt_conds:
        t += " · filtered"
    if _dt_dirty:
        t += " · edited (Save Table As… to keep)"
    t += " · click a header to sort, ▾ to filter" if _dt_filters_on \
        else " · click a header to sort · Data ▸ Filter for filters"
    _status(t)


def _dt_header_cells():
    cells = []
    for h in _dt_headers[:_DT_COLS]:
        cell = {"v": h, "bold": True, "bg": "#4472C4", "fg": "#ffffff"}
        if _dt_filters_on:
            if h in _dt_uniq:
                sel = _dt_sel.get(h)
                cell["list"] = list(_dt_uniq[h])
                cell["field"] = h
                cell["sel"] = list(sel) if sel is not None else list(_dt_uniq[h])
            else:
                cell["cond"] = h
                cell["active"] = h in _dt_conds
        cells.append(cell)
    while len(cells) < _DT_COLS:
        cells.append({"v": ""})
    return cells


def _dt_show(message=""):
    inf = _dt_info()
    setGridRows("Sheet", min(inf["view"], _DT_MAX) + 1, True)
    setDataRows("Sheet", {"0": _dt_header_cells()})
    _dt_status(message)


def _dt_adopt(tid, message=""):
    global _dt_id, _dt_on, _dt_headers, _dt_numeric, _dt_filters_on, _dt_sort
    global _dt_uniq, _dt_sel, _dt_conds, _dt_isnum, _dt_dates, _dt_undo, _dt_redo, _dt_dirty
    if _dt_id is not None and _dt_id != tid and not _dt_linked(_dt_id):
        _db_close_quiet(_dt_id)
    _dt_id = tid
    _dt_undo, _dt_redo, _dt_dirty = [], [], False
    inf = _dtmod.info(tid)
    _dt_headers = [str(h) for h in inf["headers"]]
    _dt_numeric = [bool(x) for x in inf["numeric"]]
    _dt_uniq, _dt_sel, _dt_conds, _dt_isnum, _dt_dates = {}, {}, {}, {}, {}
    _dt_filters_on = False
    for i, h in enumerate(_dt_headers[:_DT_COLS]):
        _dt_kind(h, _dt_numeric[i] if i < len(_dt_numeric) else False)
    _dt_sort = [None, True]
    _dt_on = True
    _hook("_charts_fold")
    _hook("_pivot_panel_hide")
    if len(_dt_headers) > _DT_COLS:
        message += " (first " + str(_DT_COLS) + " of " + str(len(_dt_headers)) + " columns)"
    _dt_show(message)


def _dt_linked(tid):
    return any(link.get("id") == tid for link in _db_links.values())


_DT_ISO = re.compile(r"\d{4}-\d{2}-\d{2}")


def _dt_kind(h, numeric):
    _dt_isnum[h] = numeric
    vals = [str(v) for v in (_dtmod.unique(_dt_id, h, 60) or [])]
    first = vals[:10]
    _dt_dates[h] = (not numeric) and bool(first) and all(_DT_ISO.match(v) for v in first)
    if not _dt_dates[h] and 1 < len(vals) <= 50:
        _dt_uniq[h] = vals


@_hooked
def _dt_open(path):
    try:
        tid = _dtmod.load_csv(path)
    except Exception as e:
        msgbox("Could not open the CSV: " + (str(e) or type(e).__name__))
        return False
    alias = _db_autolink(path)
    _dt_adopt(tid, 'Linked as "' + alias + '" for DB formulas.')
    return True


def mDtOpen_Click():
    path = openFileDialog("*.csv")
    if path:
        _dt_open(path)


def mDtOpenSaved_Click():
    path = openFileDialog("*.kdt")
    if not path:
        return
    try:
        tid = _dtmod.open(path)
    except Exception as e:
        msgbox("Could not open the table: " + (str(e) or type(e).__name__))
        return
    alias = _db_autolink(path)
    _dt_adopt(tid, 'Linked as "' + alias + '" for DB formulas.')


def _dt_row_texts(row):
    out = ["" if v is None else _celltext(v) for v in list(row)[:_DT_COLS]]
    return out + [""] * (_DT_COLS - len(out))


def Sheet_RowsNeeded(a, b):
    a, b = int(a), int(b)
    if not _dt_on:
        _hook("_sheet_rows_needed", a, b)
        return
    a = max(1, a)
    if b <= a:
        return
    rows = _dtmod.rows(_dt_id, a - 1, b - a)
    setDataRows("Sheet", {str(a + i): _dt_row_texts(r) for i, r in enumerate(rows)})


def _dt_apply_filters():
    _dtmod.clear_filters(_dt_id)
    for h, allowed in _dt_sel.items():
        if allowed is not None:
            _dtmod.set_filter(_dt_id, h, "in", _DT_SEP.join(allowed))
    for h, (op, val) in _dt_conds.items():
        _dtmod.set_filter(_dt_id, h, op, val)


def _dt_iso_week(year, week):
    # Monday and Sunday of an ISO week as ISO dates; week 1 holds 4 January.
    jan4 = datetime.date(year, 1, 4)
    monday = jan4 - datetime.timedelta(days=jan4.weekday()) + datetime.timedelta(weeks=week - 1)
    return monday.isoformat(), (monday + datetime.timedelta(days=6)).isoformat()


def _dt_parse_cond(field, text):
    # [operator, value], or None to remove the condition.
    t = str(text or "").strip()
    if not t:
        return None
    low = t.lower()
    for op in ("contains", "startswith"):
        if low.startswith(op):
            return [op, t[len(op):].strip()]
    for op in (">=", "<=", "!=", ">", "<", "="):
        if t.startswith(op):
            return [op, t[len(op):].strip()]
    if _dt_dates.get(field):
        m = re.fullmatch(r"(\d{4})-?[Ww](\d{1,2})", t)
        if m:
            lo, hi = _dt_iso_week(int(m.group(1)), int(m.group(2)))
            return ["range", lo + _DT_SEP + hi]
        return ["startswith", t]
    return ["=", t]


def _dt_need():
    if _dt_id is None or not _dt_on:
        msgbox(_DT_NEED)
        return False
    return True


def _dt_refresh(message=""):
    _dt_apply_filters()
    if _dt_sort[0] is not None:
        _dtmod.sort(_dt_id, _dt_sort[0], _dt_sort[1])
    _dt_show(message)


def Sheet_CondFilter(row, col, field):
    if not _dt_on:
        return
    field = str(field)
    if _dt_dates.get(field):
        hint = "year: 2025 · month: 2025-10 · week: 2025-W31 · range: >= 2025-06-01 · blank clears"
    elif _dt_isnum.get(field):
        hint = "e.g. > 500 · <= 100 · = 42 · blank clears"
    else:
        hint = "e.g. contains latte · startswith A · = Espresso · blank clears"
    cur = _dt_conds.get(field)
    text = inputbox("Filter " + field + " — " + hint, (cur[0] + " " + cur[1]) if cur else "")
    if text is not None:
        _dt_cond_apply(field, text)


def _dt_cond_apply(field, text):
    got = _dt_parse_cond(field, text)
    if got is None:
        _dt_conds.pop(field, None)
    else:
        _dt_conds[field] = got
    _dt_refresh()


@_hooked
def _dt_list_filter(field, chosen):
    field = str(field)
    picked = _pivot_chosen(chosen)
    allv = _dt_uniq.get(field) or []
    _dt_sel[field] = None if len(picked) >= len(allv) else list(picked)
    _dt_refresh()


@_hooked
def _dt_filter_toggle():
    global _dt_filters_on
    _dt_filters_on = not _dt_filters_on
    _dt_show("Filters " + ("ON." if _dt_filters_on else "off."))


@_hooked
def _dt_clear_filters():
    _dt_sel.clear()
    _dt_conds.clear()
    _dt_refresh("Filters cleared.")


@_hooked
def _dt_cell_click(row, col):
    global _dt_lastrow, _dt_lastcol
    if row == 0:
        if col >= len(_dt_headers):
            return
        if _dt_sort[0] == col:
            _dt_sort[1] = not _dt_sort[1]
        else:
            _dt_sort[0] = col
            _dt_sort[1] = True
        _dtmod.sort(_dt_id, col, _dt_sort[1])
        _dt_show()
        return
    _dt_lastrow = row
    _dt_lastcol = col


def _dt_set(view_row, col, text):
    global _dt_dirty
    absrow, old = _dtmod.set_cell(_dt_id, view_row, col, text)
    _dt_undo.append([absrow, col, old, text])
    del _dt_undo[:-500]
    _dt_redo.clear()
    _dt_dirty = True


@_hooked
def _dt_cell_edit(row, col, text):
    if row == 0:
        _status("Headers are not editable.")
        return
    try:
        _dt_set(row - 1, col, str(text))
    except Exception as e:
        Sheet_RowsNeeded(row, row + 1)
        _status("Edit failed: " + (str(e) or type(e).__name__))
        return
    Sheet_RowsNeeded(row, row + 1)
    _dt_status()


def _dt_undo_edit():
    global _dt_dirty
    if not _dt_undo:
        _status("Nothing to undo.")
        return
    absrow, col, old, new = _dt_undo.pop()
    _dtmod.set_cell_abs(_dt_id, absrow, col, old)
    _dt_redo.append([absrow, col, old, new])
    _dt_dirty = True
    _dt_show("Undid the table edit.")


def _dt_redo_edit():
    global _dt_dirty
    if not _dt_redo:
        _status("Nothing to redo.")
        return
    absrow, col, old, new = _dt_redo.pop()
    _dtmod.set_cell_abs(_dt_id, absrow, col, new)
    _dt_undo.append([absrow, col, old, new])
    _dt_dirty = True
    _dt_show("Redid the table edit.")


# Undo and Redo reach the table's edit lists under these names.
_hooks["_dt_undo"] = _dt_undo_edit
_hooks["_dt_redo"] = _dt_redo_edit


@_hooked
def _dt_paste(text):
    if not text:
        _status("Clipboard is empty.")
        return
    if _dt_lastrow is None:
        _status("Click a table cell first, then paste.")
        return
    view = _dt_info()["view"]
    lines = [ln for ln in re.split(r"\r\n|\r|\n", text) if ln]
    for i, line in enumerate(lines):
        r = _dt_lastrow - 1 + i
        if r >= view:
            break
        for j, field in enumerate(line.split("\t")):
            c = _dt_lastcol + j
            if c >= len(_dt_headers):
                break
            _dt_set(r, c, field)
    _dt_show()


def mDtSaveAs_Click():
    global _dt_dirty
    if not _dt_need():
        return
    path = saveFileDialog("table.kdt")
    if not path:
        return
    try:
        _dtmod.save(_dt_id, path)
    except Exception as e:
        msgbox("Could not save the table: " + (str(e) or type(e).__name__))
        return
    _dt_dirty = False
    _dt_status("Table saved to " + _db_basename(path) + ".")


def mDtJoin_Click():
    if not _dt_need():
        return
    path = openFileDialog("*.csv")
    if not path:
        return
    other = None
    try:
        other = _dtmod.load_csv(path)
        oh = [str(h) for h in _dtmod.info(other)["headers"]]
        k1 = str(inputbox("Key column in the CURRENT table:\n" + ", ".join(_dt_headers[:20]), _dt_headers[0]) or "")
        k2 = str(inputbox("Matching key column in the joined file:\n" + ", ".join(oh[:20]), oh[0] if oh else "") or "")
        new = _dtmod.join(_dt_id, k1.strip(), other, k2.strip())
    except Exception as e:
        if other is not None:
            _db_close_quiet(other)
        msgbox("Join failed: " + (str(e) or type(e).__name__))
        return
    _db_close_quiet(other)
    _dt_adopt(new, "Joined — matched columns appended (unmatched rows stay blank).")


def mDtSummarize_Click():
    global _dt_on
    if not _dt_need():
        return
    keys = [k.strip() for k in str(inputbox("Group by column (several: separate with commas):",
                                            _dt_headers[0]) or "").split(",") if k.strip()]
    val = str(inputbox("Value column:", _dt_headers[-1]) or "").strip()
    agg = str(inputbox("Aggregate: sum, count, avg, min or max", "sum") or "").strip().lower()
    try:
        rows = _dtmod.group_by(_dt_id, keys[0] if len(keys) == 1 else keys, val, agg)
    except Exception as e:
        msgbox("Summarize failed: " + (str(e) or type(e).__name__))
        return
    _dt_on = False
    _checkpoint()
    heads = keys + [agg + " of " + val]
    for j, h in enumerate(heads[:NCOLS]):
        _raw[_join(j, 1)] = _lit_raw(h)
        _style[_join(j, 1)] = dict(_style.get(_join(j, 1)) or {}, bold=True)
    for i, row in enumerate(list(rows)[:NROWS - 1]):
        for j, v in enumerate(list(row)[:NCOLS]):
            t = "" if v is None else _celltext(v)
            if t:
                _raw[_join(j, i + 2)] = t if not isinstance(v, str) else _lit_raw(t)
    recalc()
    _repaint()
    _status("Summary on the sheet: " + str(len(rows)) + " groups (" + agg + " of " + val + " by "
            + " + ".join(keys) + "). Data ▸ Data Table ▸ Reopen Table View brings the table back.")


def mDtCopyToSheet_Click():
    global _dt_on
    if not _dt_need():
        return
    view = _dt_info()["view"]
    n = min(view, NROWS - 1)
    _dt_on = False
    _checkpoint()
    for j, h in enumerate(_dt_headers[:NCOLS]):
        _raw[_join(j, 1)] = _lit_raw(h)
        _style[_join(j, 1)] = dict(_style.get(_join(j, 1)) or {}, bold=True)
    start = 0
    while start < n:
        chunk = _dtmod.rows(_dt_id, start, min(50000, n - start))
        if not chunk:
            break
        for i, row in enumerate(chunk):
            for j, v in enumerate(list(row)[:NCOLS]):
                t = "" if v is None else _celltext(v)
                if t:
                    _raw[_join(j, start + i + 2)] = t
        start += len(chunk)
    recalc()
    _repaint()
    _status("Copied " + str(start) + " rows (+headers) into the sheet."
            + (" View was truncated to the sheet cap." if view > n else ""))


def mDtAddRow_Click():
    global _dt_dirty
    if not _dt_need():
        return
    i = _dtmod.append_row(_dt_id)
    _dt_dirty = True
    _dt_show("Blank row added at the end (row " + str(int(i) + 1) + " — active filters may hide it).")


def mDtDeleteRows_Click():
    global _dt_undo, _dt_redo, _dt_dirty
    if not _dt_need():
        return
    rows = []
    if _selrange:
        r0, _c0, r1, _c1 = _selrange
        rows = [r - 1 for r in range(max(1, min(r0, r1)), max(r0, r1) + 1)]
    elif _dt_lastrow:
        rows = [_dt_lastrow - 1]
    if not rows:
        _status("Click or drag-select the row(s) to delete first.")
        return
    if not confirm("Delete " + str(len(rows)) + " row(s) from the table?\nThis cannot be undone."):
        return
    n = _dtmod.delete_rows(_dt_id, rows)
    _dt_undo, _dt_redo = [], []
    _dt_dirty = True
    _dt_show("Deleted " + str(n) + " row(s).")


def mDtExport_Click():
    if not _dt_need():
        return
    path = saveFileDialog("view.csv")
    if not path:
        return
    try:
        n = _dtmod.save_csv(_dt_id, path)
    except Exception as e:
        msgbox("Could not export: " + (str(e) or type(e).__name__))
        return
    _dt_status("Exported " + str(n) + " rows (current view) to " + _db_basename(path) + ".")


def mDtReopen_Click():
    if _dt_id is None:
        _status("No table loaded — Data ▸ Data Table ▸ Open Data Table (CSV)…")
        return
    if _dt_on:
        _dt_status()
        return
    _dt_adopt(_dt_id)


def mDtClose_Click():
    global _dt_on
    if not _dt_on:
        _status("No data table is open.")
        return
    _dt_on = False
    setGridRows("Sheet", NROWS, False)
    _hook("_charts_show")
    _repaint()
    _status("Data table closed — back to the sheet.")


def mDtCalcColumn_Click():
    global _dt_dirty
    if not _dt_need():
        return
    name = str(inputbox("New column name:", "calc") or "").strip()
    if not name:
        return
    cols = [h for h in _dt_headers if re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", h)]
    if not cols:
        msgbox("No identifier-named columns to reference (rename headers to letters/underscores).")
        return
    expr = str(inputbox("korvo expression using the columns as variables:\n" + ", ".join(cols[:20])
                        + "\ne.g. amount*1.19  or  \"big\" if amount > 100 else \"small\"", "") or "").strip()
    if not expr:
        return
    try:
        fn = _wall_fn(expr, _BUILTINS, cols)
    except NameError as e:
        bad = re.search(r"'([^']*)'", str(e))
        msgbox("Bad expression: " + (bad.group(1) if bad else str(e)) + " is not a column or a sheet function.")
        return
    except Exception as e:
        msgbox("Bad expression: " + (str(e) or type(e).__name__))
        return
    total = _dt_info()["rows"]
    idx = [_dt_headers.index(c) for c in cols]
    out = []
    failed = 0
    start = 0
    while start < total:
        chunk = _dtmod.rows_typed(_dt_id, start, 50000, True)
        if not chunk:
            break
        for row in chunk:
            try:
                out.append(fn(*[row[i] for i in idx]))
            except Exception:
                out.append("")
                failed += 1
        start += len(chunk)
    try:
        _dtmod.add_column(_dt_id, name, out)
    except Exception as e:
        msgbox("Could not add the column: " + (str(e) or type(e).__name__))
        return
    inf = _dt_info()
    _dt_headers[:] = [str(h) for h in inf["headers"]]
    _dt_numeric[:] = [bool(x) for x in inf["numeric"]]
    pos = _dt_headers.index(name) if name in _dt_headers else _DT_COLS
    if pos < _DT_COLS:
        _dt_kind(name, _dt_numeric[pos])
    _dt_dirty = True
    _dt_show("Added " + name + "." + (" " + str(failed) + " rows errored (blank)." if failed else ""))
