# Structural edits: inserting and deleting rows or columns, and inserting or
# deleting cells with a shift.  Formulas are rewritten first (the mapper needs
# the old coordinates), then every store keyed by cell is re-keyed in place:
# the live stores are shared with the stored sheet dictionary, so they must
# keep their identity.


def _rekey_inplace(store, is_row, at, delete):
    new = _remap(store, is_row, at, delete)
    store.clear()
    store.update(new)


def _locked_refusal(what):
    if _protect and any(_locks.values()):
        msgbox("The sheet is protected: " + what + " would change locked cells.\n"
               "(Review ▸ Unprotect Sheet first.)")
        return True
    return False


def _move_span(first, last, is_row, at, delete, floor_first):
    # The new (first, last) of a block edge pair, as pivots, rules and tables
    # move: a deleted first line stays (or becomes `at` for columns), a
    # deleted last line becomes the line before it, never before the first.
    nf = _mapkey(first, at, delete)
    if nf is None:
        nf = floor_first
    nl = _mapkey(last, at, delete)
    if nl is None:
        nl = max(nf, last - 1)
    return nf, nl


def _structural(is_row, at, delete, quiet=False):
    global _hidden_rows, _hidcols
    if not quiet:
        if _locked_refusal("inserting or deleting " + ("rows" if is_row else "columns")):
            return False
        _checkpoint()
    _rewrite_refs(is_row, at, delete)
    for store in (_raw, _style, _merges, _validations, _notes, _links, _locks, _pivots, _comments):
        _rekey_inplace(store, is_row, at, delete)
    if is_row:
        rows = set()
        for r in _hidden_rows:
            nr = _mapkey(r + 1, at, delete)
            if nr is not None:
                rows.add(nr - 1)
        _hidden_rows.clear()
        _hidden_rows.update(rows)
        heights = {}
        for k, v in _rowh.items():
            nr = _mapkey(int(k) + 1, at, delete)
            if nr is not None:
                heights[str(nr - 1)] = v
        _rowh.clear()
        _rowh.update(heights)
        groups = []
        for grp in _outline:
            r0, r1 = _move_span(int(grp["r0"]), int(grp["r1"]), True, at, delete, int(grp["r0"]))
            if r1 >= r0:
                g2 = dict(grp)
                g2["r0"], g2["r1"] = r0, r1
                groups.append(g2)
        _outline[:] = groups
    else:
        widths = {}
        for k, v in _colw.items():
            nc = _mapkey(int(k), at, delete)
            if nc is not None:
                widths[str(nc)] = v
        _colw.clear()
        _colw.update(widths)
        cols = {_mapkey(c, at, delete) for c in _hidcols}
        cols.discard(None)
        _hidcols.clear()
        _hidcols.update(cols)
    for p in _pivots.values():
        src = p.get("src") if isinstance(p, dict) else None
        if not src or len(src) != 4:
            continue
        c0, hr, c1, r1 = [int(x) for x in src]
        if is_row:
            hr, r1 = _move_span(hr, r1, True, at, delete, hr)
        else:
            c0, c1 = _move_span(c0, c1, False, at, delete, at)
        p["src"] = [c0, hr, c1, r1]
    for name in list(_names):
        _names[name] = _shift_range(_names[name], is_row, at, delete)
    for rule in _cfrules:
        rg = rule.get("range") if isinstance(rule, dict) else None
        if not rg or len(rg) != 4:
            continue
        r0, c0, r1, c1 = [int(x) for x in rg]
        if is_row:
            # rules keep 0-based rows; lines are 1-based
            a, b = _move_span(r0 + 1, r1 + 1, True, at, delete, r0 + 1)
            r0, r1 = a - 1, b - 1
        else:
            c0, c1 = _move_span(c0, c1, False, at, delete, at)
        rule["range"] = [r0, c0, r1, c1]
    for tname in list(_tables):
        t = _tables[tname]
        hr, c0, c1, dr1 = int(t["hr"]), int(t["c0"]), int(t["c1"]), int(t["dr1"])
        if is_row:
            if delete and hr == at:
                del _tables[tname]
                continue
            hr = _mapkey(hr, at, delete)
            nd = _mapkey(dr1, at, delete)
            dr1 = max(hr, dr1 - 1) if nd is None else nd
            t["hr"], t["dr1"] = hr, dr1
        else:
            if delete and c0 == at and c1 == at:
                del _tables[tname]
                continue
            c0, c1 = _move_span(c0, c1, False, at, delete, at)
            t["c0"], t["c1"] = c0, c1
            cols = {}
            for c in range(c0, c1 + 1):
                head = _raw.get(_join(c, hr), "")
                head = str(head).strip() or "Column" + str(c - c0 + 1)
                cols[head] = c - c0
            t["cols"] = cols
    if quiet:
        return True
    _hook("_apply_sizes")
    recalc()
    _repaint()
    return True


def _insert_lines(is_row, at, n):
    if _locked_refusal("inserting " + ("rows" if is_row else "columns")):
        return False
    n = max(1, min(10000, int(n)))
    _checkpoint()
    for _ in range(n):
        _structural(is_row, at, False, quiet=True)
    _hook("_apply_sizes")
    recalc()
    _repaint()
    return True


def _active_line(is_row):
    # The active cell's row (1-based) or column (0-based); None without one.
    if not _active:
        return None
    c, r = _split(_active)
    return r if is_row else c


def _ask_insert_lines(is_row):
    # The menu's "insert several": rows above or columns left of the active cell.
    at = _active_line(is_row)
    if at is None:
        return False
    answer = inputbox("Insert how many rows above?" if is_row
                      else "Insert how many columns to the left?", "1")
    try:
        n = int(str(answer).strip())
    except ValueError:
        return False
    return _insert_lines(is_row, at, n)


def _line_at_active(is_row, delete):
    # The single-line insert (above / left) or delete at the active cell.
    at = _active_line(is_row)
    if at is None:
        return False
    return _structural(is_row, at, delete)


def _shift_cells(vertical, delete):
    if _selrange:
        r0, c0, r1, c1 = _selrange
    elif _active:
        c0, r = _split(_active)
        r0 = r1 = r - 1
        c1 = c0
    else:
        _status("Select the cells first.")
        return False
    n = (r1 - r0 + 1) if vertical else (c1 - c0 + 1)

    def move(col, row):
        # New (col, row) of a cell (row 1-based), or None when deleted.
        if vertical:
            if not (c0 <= col <= c1):
                return col, row
            if delete:
                if r0 + 1 <= row <= r1 + 1:
                    return None
                return (col, row - n) if row > r1 + 1 else (col, row)
            return (col, row + n) if row >= r0 + 1 else (col, row)
        if not (r0 + 1 <= row <= r1 + 1):
            return col, row
        if delete:
            if c0 <= col <= c1:
                return None
            return (col - n, row) if col > c1 else (col, row)
        return (col + n, row) if col >= c0 else (col, row)

    for k in _merges:
        c, r = _split(k)
        if move(c, r) != (c, r):
            msgbox("This would move part of a merged cell. Unmerge it first (Format ▸ Merge & Center).")
            return False
    if _locked_refusal("shifting cells"):
        return False
    _checkpoint()

    def mapper(home):
        def fn(sheet, a, b):
            if (sheet or home) != _cur:
                return None
            out = []
            for corner in (a, b) if b else (a,):
                m = move(corner[1], corner[3])
                if m is None:
                    return "#REF!"
                out.append((corner[0], m[0], corner[2], m[1]))
            return _ref_text(sheet, out[0], out[1] if b else None)
        return fn

    for s in _sheetnames:
        raw = _sheet_raw(s)
        fn = mapper(s)
        for k, t in list(raw.items()):
            if isinstance(t, str) and t.startswith("="):
                nt = "=" + _map_refs(t[1:], fn)
                if nt != t:
                    raw[k] = nt
    for store in (_raw, _style, _notes, _links, _validations, _locks):
        new = {}
        for k, v in store.items():
            c, r = _split(k)
            m = move(c, r)
            if m is not None:
                new[_join(m[0], m[1])] = v
        store.clear()
        store.update(new)
    recalc()
    _repaint()
    first = _join(c0, r0 + 1)
    last = _join(c1, r1 + 1)
    where = first if first == last else first + ":" + last
    if delete:
        how = "deleted, cells shifted " + ("up" if vertical else "left")
    else:
        how = "inserted, cells shifted " + ("down" if vertical else "right")
    _status(where + " " + how + ".")
    return True
