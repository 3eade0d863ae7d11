# The sheet's view settings: column widths and row heights, hidden lines,
# the header menus of column letters and row numbers, frozen panes, zoom,
# Show Formulas, gridlines and the cell and block context menus.

_COL_PX = 64
_ROW_PX = 20
_hd_kind = None    # the header menu's "col" or "row", and its clicked index
_hd_index = 0


@_hooked
def _apply_sizes():
    setColumnWidths("Sheet", json.dumps(_colw))
    setRowHeights("Sheet", json.dumps(_rowh))
    setHiddenColumns("Sheet", json.dumps(sorted(_hidcols)))
    _hook("_filters_apply")


def _number_answer(text):
    try:
        return float(str(text).strip().replace(",", "."))
    except ValueError:
        return None


def _lines(kind):
    # The 0-based columns or rows the header command acts on: the selected
    # ones, else the active cell's, else the clicked header's.
    if _selrange:
        r0, c0, r1, c1 = _selrange
        return list(range(c0, c1 + 1)) if kind == "col" else list(range(r0, r1 + 1))
    if _active:
        c, r = _split(_active)
        return [c] if kind == "col" else [r - 1]
    return [_hd_index] if _hd_kind == kind else []


# Per kind: the prompt, the size when unset (pixels), pixels to the unit
# asked in and back, the largest answer and the two refusals.
_SIZE_ASK = {
    "col": ("Column width (characters):", _COL_PX, lambda px: (px - 5) / 7, lambda n: n * 7 + 5, 255,
            "The column width must be between 0 and 255 characters.",
            "Type a number of characters, for example 8.43."),
    "row": ("Row height (points):", _ROW_PX, lambda px: px * 0.75, lambda n: n / 0.75, 409,
            "The row height must be between 0 and 409 points.", "Type a number of points, for example 15."),
}


def _set_size(kind, lines):
    # 0 hides the lines; other answers store pixels.
    if not lines:
        return
    prompt, unset, shown, stored, top, too_big, not_number = _SIZE_ASK[kind]
    sizes, hidden = (_colw, _hidcols) if kind == "col" else (_rowh, _hidden_rows)
    answer = inputbox(prompt, _celltext(round(shown(sizes.get(str(lines[0]), unset)), 2)))
    if answer is None or str(answer).strip() == "":
        return
    n = _number_answer(answer)
    if n is None:
        _status(not_number)
        return
    if not (0 <= n <= top):
        _status(too_big)
        return
    for x in lines:
        if n == 0:
            hidden.add(x)
        else:
            hidden.discard(x)
            sizes[str(x)] = int(round(stored(n)))
    _apply_sizes()
    _mark_dirty()


def mColWidth_Click():
    _set_size("col", _lines("col"))


def mRowHeight_Click():
    _set_size("row", _lines("row"))


def Sheet_ColWidth(col, px):
    _colw[str(int(col))] = px
    _mark_dirty()


def Sheet_RowHeight(row, px):
    _rowh[str(int(row))] = px
    _mark_dirty()


# -- Header menus and the insert and delete of lines ----------------------

def Sheet_HeaderMenu(kind, index):
    global _hd_kind, _hd_index
    if _hook("_dt_mode_on"):
        return
    _hd_kind = "col" if str(kind).lower().startswith("c") else "row"
    _hd_index = int(index)
    PopupMenu("Column" if _hd_kind == "col" else "Row")


def _lines_edit(is_row, delete):
    # As many rows (above) or columns (left) as are selected, one at a time
    # through the structural edit, as one undo step.
    lines = _lines("row" if is_row else "col")
    if not lines:
        return
    what = ("deleting " if delete else "inserting ") + ("rows" if is_row else "columns")
    if _locked_refusal(what):
        return
    at = min(lines) + 1 if is_row else min(lines)
    _checkpoint()
    for _ in lines:
        _structural(is_row, at, delete, quiet=True)
    _apply_sizes()
    recalc()
    _repaint()


def hdInsert_Click():
    _lines_edit(_hd_kind == "row", False)


def hdDelete_Click():
    _lines_edit(_hd_kind == "row", True)


def hdClear_Click():
    lines = set(_lines(_hd_kind))
    keys = []
    for k in _raw:
        c, r = _split(k)
        if (c if _hd_kind == "col" else r - 1) in lines and not (_protect and _locks.get(k)):
            keys.append(k)
    if not keys:
        return
    _checkpoint()
    for k in keys:
        del _raw[k]
    recalc()
    _repaint()


def hdWidth_Click():
    mColWidth_Click()


def hdHeight_Click():
    mRowHeight_Click()


def hdHide_Click():
    lines = _lines(_hd_kind)
    (_hidcols if _hd_kind == "col" else _hidden_rows).update(lines)
    _apply_sizes()
    _mark_dirty()


def hdUnhide_Click():
    hidden = _hidcols if _hd_kind == "col" else _hidden_rows
    if _selrange:
        inside = set(_lines(_hd_kind))
        for x in [x for x in hidden if x in inside]:
            hidden.discard(x)
    else:
        hidden.clear()
    _apply_sizes()
    _mark_dirty()


def mInsertRowAbove_Click():
    _lines_edit(True, False)


def mInsertRowsAbove_Click():
    _ask_insert_lines(True)


def mDeleteRow_Click():
    _lines_edit(True, True)


def mInsertColLeft_Click():
    _lines_edit(False, False)


def mInsertColsLeft_Click():
    _ask_insert_lines(False)


def mDeleteCol_Click():
    _lines_edit(False, True)


def mInsertCellsDown_Click():
    _shift_cells(True, False)


def mInsertCellsRight_Click():
    _shift_cells(False, False)


def mDeleteCellsUp_Click():
    _shift_cells(True, True)


def mDeleteCellsLeft_Click():
    _shift_cells(False, True)


# -- Freezing, zoom, formulas and gridlines -------------------------------

def _freeze_to(rows, cols):
    global _freeze_r, _freeze_c
    _freeze_r, _freeze_c = rows, cols
    setFreeze("Sheet", rows, cols)
    _freeze_captions()
    _mark_dirty()


def _freeze_captions():
    frozen = _freeze_r > 0 or _freeze_c > 0
    _menu_text("mFreeze", "Unfreeze Panes" if frozen else "Freeze Panes")
    _menu_text("mFreezeTopRow", "Unfreeze Top Row" if (_freeze_r, _freeze_c) == (1, 0) else "Freeze Top Row")
    _menu_text("mFreezeFirstCol", "Unfreeze First Column" if (_freeze_r, _freeze_c) == (0, 1)
               else "Freeze First Column")


def mFreeze_Click():
    if _freeze_r > 0 or _freeze_c > 0:
        _freeze_to(0, 0)
    elif _active:
        c, r = _split(_active)
        _freeze_to(r - 1, c)
    else:
        _freeze_to(1, 1)


def mFreezeTopRow_Click():
    _freeze_to(*((0, 0) if (_freeze_r, _freeze_c) == (1, 0) else (1, 0)))


def mFreezeFirstCol_Click():
    _freeze_to(*((0, 0) if (_freeze_r, _freeze_c) == (0, 1) else (0, 1)))


def _zoom_step(d):
    global _zoom
    level = max(-1, min(3, _zoom + d))
    if level == _zoom:
        return
    _zoom = level
    _zoom_paint()
    _settings_save()
    _status_left()


def mZoomIn_Click():
    _zoom_step(1)


def mZoomOut_Click():
    _zoom_step(-1)


def mShowFormulas_Click():
    global _show_formulas
    _show_formulas = not _show_formulas
    _menu_text("mShowFormulas", "Hide Formulas" if _show_formulas else "Show Formulas")
    _repaint()


def mGridlines_Click():
    global _gridlines
    _gridlines = not _gridlines
    _grid_paint()
    _settings_save()


# -- Context menus ----------------------------------------------------------

def Sheet_MouseDown(row=0, col=0, button=0, *rest):
    try:
        button = int(button)
    except (TypeError, ValueError):
        return
    if button == 2 and not _hook("_dt_mode_on"):
        PopupMenu("Range" if _selrange else "Cell")
