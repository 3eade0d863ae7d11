# The blocks the data commands act on: the current region around a cell, the
# selection or region, and the filter table (header row plus the data rows
# down to the first fully blank row), and the display text a filter compares.
#
# A block is (first column, header row, last column, last row): columns
# 0-based, rows 1-based.


def _cell_value(key):
    # The computed value of a cell of the live sheet. Read from the
    # workbook's values, which a recalculation fills before any formula
    # (SUBTOTAL asks which rows are hidden) runs.
    v = _gval.get(_cur + "!" + key)
    return _val.get(key, "") if v is None else v


def _nonempty(col, row):
    v = _cell_value(_join(col, row))
    return not (v is None or v is _BLANK or (isinstance(v, str) and v == ""))


def _region(col, row):
    c0 = c1 = col
    r0 = r1 = row
    grew = True
    while grew:
        grew = False
        if r0 > 1 and any(_nonempty(c, r0 - 1) for c in range(c0, c1 + 1)):
            r0 -= 1
            grew = True
        if r1 < NROWS and any(_nonempty(c, r1 + 1) for c in range(c0, c1 + 1)):
            r1 += 1
            grew = True
        if c0 > 0 and any(_nonempty(c0 - 1, r) for r in range(r0, r1 + 1)):
            c0 -= 1
            grew = True
        if c1 < NCOLS - 1 and any(_nonempty(c1 + 1, r) for r in range(r0, r1 + 1)):
            c1 += 1
            grew = True
    return c0, r0, c1, r1


def _block(col, row):
    if _selrange:
        r0, c0, r1, c1 = _selrange
        return min(c0, c1), min(r0, r1) + 1, max(c0, c1), max(r0, r1) + 1
    return _region(col, row)


def _table_at_hand():
    # The selection (its first row the header), else the active cell's
    # current region, else None.
    if _selrange:
        return _block(0, 1)
    if _active:
        return _region(*_split(_active))
    return None


def _clear_box(c0, r0, c1, r1):
    # Raw texts and styles of a block go.
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            _raw.pop(_join(c, r), None)
            _style.pop(_join(c, r), None)


def _put_cell(key, text, style):
    # A cell written by a command: its text and a copy of its style, each
    # only when there is one.
    if text:
        _raw[key] = text
    if style:
        _style[key] = dict(style)


def _rows_down(c0, c1, hr):
    # The last of the consecutive rows below hr with a non-empty value in
    # columns c0..c1 (hr itself when the next row is blank).
    r = hr
    while r < NROWS and any(_nonempty(c, r + 1) for c in range(c0, c1 + 1)):
        r += 1
    return r


def _filter_table():
    if _filter_on and _filter_box:
        c0, hr, c1 = _filter_box[0], _filter_box[1], _filter_box[2]
        return c0, hr, c1, _rows_down(c0, c1, hr)
    if _active and _nonempty(*_split(_active)):
        c0, r0, c1, r1 = _region(*_split(_active))
        if r1 > r0:
            return c0, r0, c1, r1
    keys = [_split(k) for k in _raw if _raw.get(k) and _KEY_RE.fullmatch(k)]
    if not keys:
        return None
    c0 = min(c for c, _r in keys)
    c1 = max(c for c, _r in keys)
    hr = min(r for _c, r in keys)
    return c0, hr, c1, _rows_down(c0, c1, hr)


def _disp(key):
    v = _cell_value(key)
    fmt = (_style.get(key) or {}).get("fmt")
    if fmt and not (isinstance(v, str) and v == ""):
        return _applyfmt(v, fmt)
    return _celltext(v)
