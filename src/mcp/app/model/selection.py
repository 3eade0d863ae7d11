# Selecting on the grid: a clicked cell becomes the active cell, a dragged
# block the selection (rows 0-based in `_selrange`, as the grid reports
# them). A chart waiting for a range takes the block first.


def Sheet_CellSelect(row, col):
    global _active, _selrange
    try:
        key = _join(int(col), int(row) + 1)
    except (TypeError, ValueError):
        return
    _hook("_pl_bar_end")
    _active = key
    _selrange = None
    setText("FormulaBar", _raw.get(key, ""))


def Sheet_RangeSelect(r0, c0, r1, c1):
    global _selrange
    try:
        r0, c0, r1, c1 = int(r0), int(c0), int(r1), int(c1)
    except (TypeError, ValueError):
        return
    r0, r1 = min(r0, r1), max(r0, r1)
    c0, c1 = min(c0, c1), max(c0, c1)
    if not (0 <= c0 and c1 < NCOLS and 0 <= r0 and r1 < NROWS):
        return
    if _hook("_pl_take_block", r0, c0, r1, c1):
        return
    _selrange = (r0, c0, r1, c1)
