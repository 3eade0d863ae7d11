# Row groups and hidden rows, manual page breaks and Page Break Preview,
# tables and defined names, and Text to Columns.

_pb_preview = False
_IDENT_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
_CELLISH_RE = re.compile(r"[A-Za-z]{1,3}[0-9]+\Z")


def _name_ok(name):
    return bool(_IDENT_RE.match(name)) and not _CELLISH_RE.match(name)


def _ask_name(prompt, default, invalid):
    # The typed name, or None (cancelled, empty, or refused with `invalid`).
    name = inputbox(prompt, default)
    name = str(name).strip() if name is not None else ""
    if name and not _name_ok(name):
        msgbox(invalid)
        return None
    return name or None


# Row groups ------------------------------------------------------------------

def mGroupRows_Click():
    if not _selrange:
        _status("Select two or more rows, then Data ▸ Group Rows.")
        return
    r0, r1 = _selrange[0] + 1, _selrange[2] + 1
    if r1 <= r0:
        _status("Select at least two rows to group.")
        return
    for g in _outline:
        if isinstance(g, dict) and int(g["r0"]) == r0 and int(g["r1"]) == r1:
            _status("Those rows are already grouped.")
            return
    _checkpoint()
    _outline.append({"r0": r0, "r1": r1, "collapsed": False})
    _repaint()
    _status("Grouped rows " + str(r0) + "–" + str(r1) + " — click the − in column A to collapse.")


def mUngroupRows_Click():
    row = _selrange[0] + 1 if _selrange else (_split(_active)[1] if _active else None)
    g = _outline_group_at(row) if row else None
    if g is None:
        _status("No group covers the selection.")
        return
    _checkpoint()
    _outline.remove(g)
    _apply_filters()
    _repaint()


def _outline_all(collapsed):
    if not _outline:
        return
    _checkpoint()
    for g in _outline:
        if isinstance(g, dict):
            g["collapsed"] = collapsed
    _apply_filters()
    _repaint()


def mCollapseAll_Click():
    _outline_all(True)


def mExpandAll_Click():
    _outline_all(False)


def mHideRows_Click():
    box = _sel_box()
    if box is None:
        return
    _checkpoint()
    _hidden_rows.update(range(box[1] - 1, box[3]))
    _apply_filters()
    _repaint()


def mUnhideRows_Click():
    if not _hidden_rows:
        return
    _checkpoint()
    _hidden_rows.clear()
    _apply_filters()
    _repaint()


# Page breaks -----------------------------------------------------------------

def _pb_paint():
    _menu_text("mPageBreakPreview", "Normal View" if _pb_preview else "Page Break Preview")


_PB_DIM = "linear-gradient(rgba(128,128,128,0.18),rgba(128,128,128,0.18))"
_PB_EDGE = "linear-gradient(#2b6cff,#2b6cff) "


@_hooked
def _pb_view_on():
    return _pb_preview


_pb_measure = None    # (sheet, the grid's measure of it) for the preview; None until it answers
_pb_rows = set()      # 1-based rows that start a printed page, manual and automatic
_pb_cols = set()      # 0-based columns that start one


def Sheet_PbMeasured(text=""):
    # The grid measured itself: the automatic breaks follow its sizes, as
    # printing cuts the pages.
    global _pb_measure
    _pb_measure = (_cur, _pr_measure_read(text))
    if _pb_preview:
        _repaint()


def _pb_sizes():
    # Until the grid answers for this sheet, its own sizes stand in for the
    # measure.
    if _pb_measure is not None and _pb_measure[0] == _cur:
        return _pb_measure[1]
    return {"cols": [_colw.get(str(c), _COL_PX) for c in range(NCOLS)], "rows": dict(_rowh)}


@_hooked
def _pb_prepare():
    # Before a repaint in Page Break Preview: the rows and columns where the
    # printed pages start, and the last row to paint (the printed range, the
    # print area and the manual breaks extend the painted rows).
    global _pb_rows, _pb_cols
    _pb_rows, _pb_cols = set(_rowbreaks), set(_colbreaks)
    _stash()
    plan = _pr_plan(_cur, _sheets[_cur], True, _pb_sizes(), _pagesetup, _pr_paper(_pagesetup))
    last = max(_rowbreaks) if _rowbreaks else 0
    if plan:
        _pb_rows.update(block[0] + 1 for block in plan["rows"][1:])
        _pb_cols.update(block[0] for block in plan["cols"][1:])
        last = max(last, plan["rows"][-1][-1] + 1)
    if _print_area:
        last = max(last, int(_print_area[2]) + 1)
    return last


@_hooked
def _pb_cell(r, c):
    # In Page Break Preview: (background layers, the edges the user may
    # drag: "h" below, "v" right, "hv" both, or ""), or None for a cell the
    # preview leaves alone. Cells outside the print area are dimmed; a page
    # edge runs inside the cells above and left of each break.
    if not _pb_preview:
        return None
    layers = []
    drag = ""
    if (r + 2) in _pb_rows:
        layers.append(_PB_EDGE + _SIDE_POS["b"].format(w="2px") + " no-repeat")
        if (r + 2) in _rowbreaks:
            drag += "h"
    if (c + 1) in _pb_cols:
        layers.append(_PB_EDGE + _SIDE_POS["r"].format(w="2px") + " no-repeat")
        if (c + 1) in _colbreaks:
            drag += "v"
    a = _print_area
    if a and not (int(a[0]) <= r <= int(a[2]) and int(a[1]) <= c <= int(a[3])):
        layers.append(_PB_DIM)
    if not layers:
        return None
    return ", ".join(layers), drag


def _pb_on(on):
    # Turning the preview on asks the grid to measure itself, so that the
    # automatic breaks are where printing cuts the pages.
    global _pb_preview, _pb_measure
    was = _pb_preview
    _pb_preview = on
    _pb_paint()
    if on and not was:
        _pb_measure = None
        measureGrid("Sheet", "[]", "Sheet_PbMeasured")


def mPageBreakPreview_Click():
    _pb_on(not _pb_preview)
    if _pb_preview:
        _status("Page Break Preview — blue lines are page boundaries; drag one to move it.")
    _repaint()


def mInsertPageBreak_Click():
    if not _active:
        _status("Select a cell, then Insert ▸ Page Break.")
        return
    c, r = _split(_active)
    _checkpoint()
    if r > 1 and r not in _rowbreaks:
        _rowbreaks.append(r)
        _rowbreaks.sort()
    if c > 0 and c not in _colbreaks:
        _colbreaks.append(c)
        _colbreaks.sort()
    _pb_on(True)
    _repaint()
    _status("Page break inserted at " + _active + ".")


def mRemovePageBreak_Click():
    if not _active:
        _status("Select a cell on a page break, then Insert ▸ Remove Page Break.")
        return
    c, r = _split(_active)
    if r not in _rowbreaks and c not in _colbreaks:
        _status("No manual page break at " + _active + ".")
        return
    _checkpoint()
    if r in _rowbreaks:
        _rowbreaks.remove(r)
    if c in _colbreaks:
        _colbreaks.remove(c)
    _repaint()
    _status("Page break removed at " + _active + ".")


def mResetPageBreaks_Click():
    _checkpoint()
    del _rowbreaks[:]
    del _colbreaks[:]
    _repaint()
    _status("All manual page breaks cleared.")


def Sheet_PageBreakDrag(kind, old, new):
    # kind "row" (rows that start a page, 1-based) or "col" (0-based).
    try:
        old, new = int(old), int(new)
    except (TypeError, ValueError):
        return
    is_row = kind == "row"
    store = _rowbreaks if is_row else _colbreaks
    if old not in store:
        return
    _checkpoint()
    store.remove(old)
    first = 1 if is_row else 0
    if new <= first:
        msg = "Page break removed"
    else:
        if new not in store:
            store.append(new)
            store.sort()
        msg = ("Page break moved to above row " + str(new)) if is_row else (
            "Page break moved to left of column " + _colname(new))
    _repaint()
    _status(msg + ". Drag a blue line to move a page break.")


# Tables and names --------------------------------------------------------------

def mInsertTable_Click():
    if not _selrange or _selrange[2] <= _selrange[0]:
        _status("Select the table's cells: a header row and at least one data row.")
        return
    r0, c0, r1, c1 = _selrange
    name = _ask_name("Table name:", "Table1",
                     "Invalid table name — use letters/digits/_ and not a cell address like B2.")
    if name is None:
        return
    if name in _book_tables() or name in _names:
        msgbox("That name is already in use.")
        return
    hr = r0 + 1
    cols = {}
    for i, c in enumerate(range(c0, c1 + 1)):
        k = _join(c, hr)
        v = _val.get(k, "")
        t = _celltext(v) if v not in ("", None) else _raw.get(k, "")
        cols[t or "Column" + str(i + 1)] = i
    _checkpoint()
    _tables[name] = {"hr": hr, "c0": c0, "dr1": r1 + 1, "c1": c1, "cols": cols}
    recalc()
    _repaint()


def mInsertName_Click():
    if not _active and not _selrange:
        _status("Select a cell first.")
        return
    name = _ask_name("Name for this cell/range (letters, digits, _):", "",
                     "Invalid name — use letters/digits/_ and not a cell address like B2.")
    if name is None:
        return
    if _selrange:
        r0, c0, r1, c1 = _selrange
        ref = _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1)
    else:
        ref = _active
    _checkpoint()
    _names[name] = ref
    recalc()
    _repaint()


def mTextToColumns_Click():
    if _selrange:
        c, r0, r1 = _selrange[1], _selrange[0] + 1, _selrange[2] + 1
    elif _active:
        c, r = _split(_active)
        r0 = r1 = r
        while r0 > 1 and _raw.get(_join(c, r0 - 1)):
            r0 -= 1
        while r1 < NROWS and _raw.get(_join(c, r1 + 1)):
            r1 += 1
    else:
        _status("Select the column to split first.")
        return
    if _locked_refusal("Text to Columns"):
        return
    d = inputbox("Split at which delimiter?", ",")
    if d is None:
        return
    d = str(d) or ","
    _checkpoint()
    for r in range(r0, r1 + 1):
        t = _raw.get(_join(c, r), "")
        if not t or t.startswith("=") or d not in t:
            continue
        for i, piece in enumerate(t.split(d)):
            if c + i >= NCOLS:
                break
            k = _join(c + i, r)
            piece = piece.strip()
            if piece:
                _raw[k] = piece
            else:
                _raw.pop(k, None)
    recalc()
    _repaint()
