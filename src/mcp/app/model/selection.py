# Selecting on the grid: a clicked cell becomes the active cell and ends the
# block selection, a dragged block becomes the selection (rows 0-based in
# `_selrange`, as the grid reports them; cell keys 1-based). A chart waiting
# for a range takes the block first; in Data Table mode the grid shows the
# table's rows, not sheet cells.


def Sheet_CellSelect(row, col):
    global _active, _selrange
    try:
        row, col = int(row), int(col)
    except (TypeError, ValueError):
        return
    if _hook("_dt_mode_on"):
        _hook("_dt_cell_click", row, col)
        return
    _hook("_pl_bar_end")
    _hook("_ps_take_pick", row, col, row, col)
    _active = _join(col, row + 1)
    _selrange = None
    _hook("_pivot_cell_click", _active)
    raw = _raw.get(_active)
    setText("FormulaBar", raw if raw else _celltext(_val.get(_active, "")))


def Sheet_RangeSelect(r0, c0, r1, c1):
    global _selrange
    try:
        r0, c0, r1, c1 = int(r0), int(c0), int(r1), int(c1)
    except (TypeError, ValueError):
        return
    if _hook("_dt_mode_on"):
        _status("Data Table rows aren't sheet cells — Summarize (Group By), filters and sorts work on ALL rows via Data ▸ Data Table.")
        return
    r0, r1 = min(r0, r1), max(r0, r1)
    c0, c1 = min(c0, c1), max(c0, c1)
    if not (0 <= c0 and c1 < NCOLS and 0 <= r0 and r1 < NROWS):
        return
    if _hook("_pl_take_block", r0, c0, r1, c1) or _hook("_ps_take_pick", r0, c0, r1, c1):
        return
    _selrange = (r0, c0, r1, c1)
