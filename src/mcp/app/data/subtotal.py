# Data ▸ Subtotal: a total row after each run of equal keys in the active
# column. The rewritten table is one row longer per group; rather than
# write over whatever lies below the region, the command refuses when the
# rows it would take are not empty.


def _subtotal_numeric(v):
    return isinstance(v, (int, float)) and v is not _BLANK


def mSubtotal_Click():
    if not _active:
        return
    gc, _r = _split(_active)
    c0, hr, c1, r1 = _region(gc, _r)
    if r1 <= hr:
        return
    rows = []
    for r in range(hr + 1, r1 + 1):
        cells = {}
        for c in range(c0, c1 + 1):
            k = _join(c, r)
            cells[c] = (_raw.get(k, ""), _style.get(k), _val.get(k, ""))
        rows.append((_disp(_join(gc, r)), cells))
    out = []
    i = 0
    while i < len(rows):
        key = rows[i][0]
        j = i
        sums = {}
        while j < len(rows) and rows[j][0] == key:
            for c, (_t, _s, v) in rows[j][1].items():
                if c != gc and _subtotal_numeric(v):
                    sums[c] = sums.get(c, 0) + (int(v) if isinstance(v, bool) else v)
            out.append(rows[j][1])
            j += 1
        total = {gc: (key + " Total", {"bold": True}, None)}
        for c, s in sums.items():
            total[c] = (_celltext(s), {"bold": True}, None)
        out.append(total)
        i = j
    last = hr + len(out)
    busy = [_join(c, r) for r in range(r1 + 1, last + 1) for c in range(c0, c1 + 1) if _raw.get(_join(c, r))]
    if busy:
        _status("Subtotal needs " + str(last - r1) + " empty row(s) below the table; "
                + busy[0] + " has content.")
        return
    _checkpoint()
    _clear_box(c0, hr + 1, c1, r1)
    for i, cells in enumerate(out):
        r = hr + 1 + i
        for c, (text, st, _v) in cells.items():
            _put_cell(_join(c, r), text, st)
    recalc()
    _repaint()
