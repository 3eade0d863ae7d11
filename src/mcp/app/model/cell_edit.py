# Typing into a cell. In Data Table mode the grid shows the table's rows, so
# the text goes to the table (with its own undo list); a pivot's output cells
# are rendered from its source and refuse the text; every other edit is the
# editing commands' cell store (`_put`).


def Sheet_CellEdit(row, col, value):
    try:
        row, col = int(row), int(col)
    except (TypeError, ValueError):
        return
    if _hook("_dt_mode_on"):
        _hook("_dt_cell_edit", row, col, "" if value is None else value)
        return
    if not (0 <= col < NCOLS and 0 <= row < NROWS):
        return
    key = _join(col, row + 1)
    if _hook("_pivot_refuse_edit", key):
        return
    try:
        store = _put
    except NameError:
        return  # the editing commands' store is not in this build
    store(key, value)
