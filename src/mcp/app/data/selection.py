# The grid's selection as the data commands read it: a clicked cell becomes
# the active cell and ends the block selection; a dragged block becomes the
# selection. Grid rows are 0-based, cell keys 1-based.


def Sheet_CellSelect(row, col):
    global _active, _selrange
    if _hook("_dt_mode_on"):
        _hook("_dt_cell_click", int(row), int(col))
        return
    _active = _join(int(col), int(row) + 1)
    _selrange = None
    raw = _raw.get(_active)
    setText("FormulaBar", raw if raw else _celltext(_val.get(_active, "")))


def Sheet_RangeSelect(r0, c0, r1, c1):
    global _selrange
    if _hook("_dt_mode_on"):
        _status("Data Table rows aren't sheet cells — Summarize (Group By), filters and sorts work on ALL rows via Data ▸ Data Table.")
        return
    _selrange = (int(r0), int(c0), int(r1), int(c1))
