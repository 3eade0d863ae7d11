# Selecting on the grid: a clicked cell becomes the active cell and ends the
# block selection, a dragged block becomes the selection (rows 0-based in
# `_selrange`, as the grid reports them; cell keys 1-based). A chart waiting
# for a range takes the block first; in Data Table mode the grid shows the
# table's rows, not sheet cells. An armed Format Painter (`_fmtbrush`, a
# style) paints the clicked cell, or the dragged block, instead.

_fmtbrush = None
_fmtbrush_drag = None  # (cell, style) just painted: a drag from it paints the block


def _brush_paint(keys, style):
    _checkpoint_styles(keys)
    for k in keys:
        if style:
            _style[k] = dict(style)
        else:
            _style.pop(k, None)
    _repaint_cells(keys, True)


# Open pickers that take a clicked cell (or a dragged block's top-left cell,
# or the block), in the order they are asked; each answers True when taken.
_PICKERS = ("_gs_take_cell", "_slv_take_cell", "_fa_take_cell", "_pa_take_cell")


def _picked(key, block=None):
    for name in _PICKERS:
        if _hook(name, key if block is None or name == "_gs_take_cell" else block):
            return True
    return False


def Sheet_CellSelect(row, col):
    global _active, _selrange, _fmtbrush, _fmtbrush_drag
    try:
        row, col = int(row), int(col)
    except (TypeError, ValueError):
        return
    if _hook("_dt_mode_on"):
        _hook("_dt_cell_click", row, col)
        return
    _hook("_pl_bar_end")
    _hook("_ps_take_pick", row, col, row, col)
    if _picked(_join(col, row + 1)):
        return
    if _fmtbrush is not None:
        key = _join(col, row + 1)
        _brush_paint([key], _fmtbrush)
        _fmtbrush_drag = (key, _fmtbrush)
        _fmtbrush = None
        _status("Format painted onto " + key)
        return
    _fmtbrush_drag = None
    _active = _join(col, row + 1)
    _selrange = None
    _hook("_pivot_cell_click", _active)
    raw = _raw.get(_active)
    setText("FormulaBar", raw if raw else _celltext(_val.get(_active, "")))
    setText("NameBox", _active)
    _status(_cell_hint(_active))
    _hook("_cm_follow")
    _hook("_font_boxes")
    _hook("_status_left")


def _cell_hint(key):
    # The status line of a selected cell: the first of its note, link,
    # allowed values, pivot, error detail, or a pending Find message.
    global _fr_jump
    if key in _notes:
        return "Note: " + str(_notes[key])
    if key in _links:
        return "Link: " + str(_links[key]) + "  (Ctrl+click to open)"
    if key in _validations:
        return "Allowed: " + ", ".join(_valid_items(_validations[key]))
    if _pivots and _pivot_at(key) is not None:
        return "PivotTable — Filters/Columns/Rows/Values panel · ▾ on headers · double-click Show Details."
    det = _errdet.get(_cur + "!" + key)
    if det:
        return "Error in " + key + ": " + str(det)
    msg = _fr_jump or ""
    _fr_jump = None
    return msg


def Sheet_RangeSelect(r0, c0, r1, c1):
    global _selrange, _fmtbrush, _fmtbrush_drag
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
    if _picked(_join(c0, r0 + 1), _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1)):
        return
    corners = {_join(c0, r0 + 1), _join(c1, r0 + 1), _join(c0, r1 + 1), _join(c1, r1 + 1)}
    brush = _fmtbrush
    if brush is None and _fmtbrush_drag is not None and _fmtbrush_drag[0] in corners:
        brush = _fmtbrush_drag[1]
    _fmtbrush_drag = None
    if brush is not None:
        _fmtbrush = None
        _brush_paint([_join(c, r + 1) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)], brush)
        _status("Format painted onto " + _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1))
        return
    if _hook("_dv_take_block", _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1)):
        return
    if _hook("_pl_take_block", r0, c0, r1, c1) or _hook("_ps_take_pick", r0, c0, r1, c1):
        return
    _selrange = (r0, c0, r1, c1)
    _hook("_status_figures")
