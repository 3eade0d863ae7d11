# Filling a block from a known list (days, months, quarters), continuing
# dates by working days or by months, symbols and Paste Link.

_DAYS = ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"]
_MONTHS = ["January", "February", "March", "April", "May", "June", "July", "August",
           "September", "October", "November", "December"]
_FILL_LISTS = [_DAYS, [d[:3] for d in _DAYS], _MONTHS, [m[:3] for m in _MONTHS], ["Q1", "Q2", "Q3", "Q4"]]


def _fill_block():
    box = _sel_box()
    if box is None:
        _status("Select a cell first.")
    return box


def _fill_write(cells, style_fmt=None):
    # cells: [(key, text)], as one undo step; locked cells of a protected
    # sheet keep theirs.
    _checkpoint()
    _trace.clear()
    for k, t in cells:
        if _cell_locked(k):
            continue
        _raw[k] = t
        if style_fmt:
            st = dict(_style.get(k) or {})
            st["fmt"] = style_fmt
            _style[k] = st
    recalc()
    _repaint()


def mFillList_Click():
    box = _fill_block()
    if box is None:
        return
    c0, r0, c1, r1 = box
    first = str(_raw.get(_join(c0, r0), "")).strip()
    low = first.lower()
    for lst in _FILL_LISTS:
        found = [i for i, w in enumerate(lst) if w.lower() == low]
        if found:
            break
    else:
        _status('"' + first + '" is not in a known list (days, months, quarters).')
        return
    i = found[0]
    cells = []
    n = 0
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            cells.append((_join(c, r), lst[(i + n) % len(lst)]))
            n += 1
    _fill_write(cells)


def _add_months(serial, n):
    y, m, d = _ymd(serial)
    m0 = m - 1 + n
    y, m = y + m0 // 12, m0 % 12 + 1
    return _serial(y, m, min(d, calendar.monthrange(y, m)[1]))


def _next_workday(serial):
    s = serial + 1
    while (s + 5) % 7 >= 5:  # 0 for a Monday (25569, 1970-01-01, a Thursday, gives 3)
        s += 1
    return s


def _fill_dates(nxt):
    # Below each column's first numeric date in the block: nxt(first, prev,
    # k) gives the k-th date after the first.
    box = _fill_block()
    if box is None:
        return
    c0, r0, c1, r1 = box
    cells = []
    for c in range(c0, c1 + 1):
        for r in range(r0, r1 + 1):
            v = _val.get(_join(c, r))
            if isinstance(v, (int, float)) and not isinstance(v, bool):
                first = prev = int(v)
                for k, rr in enumerate(range(r + 1, r1 + 1)):
                    prev = nxt(first, prev, k + 1)
                    cells.append((_join(c, rr), str(prev)))
                break
    if cells:
        _fill_write(cells, "date")


def mFillWeekdays_Click():
    _fill_dates(lambda first, prev, k: _next_workday(prev))


def mFillMonths_Click():
    # Whole months from the first date, so a 31st comes back after a short
    # month.
    _fill_dates(lambda first, prev, k: _add_months(first, k))


def _symbol(ch):
    if not _active:
        _status("Select a cell first.")
        return
    _put(_active, _raw.get(_active, "") + ch)


def mSymbolPi_Click():
    _symbol("π")


def mSymbolEuro_Click():
    _symbol("€")


def mSymbolDegree_Click():
    _symbol("°")


def mSymbolPlusMinus_Click():
    _symbol("±")


def mSymbolCopyright_Click():
    _symbol("©")


def mSymbolCheck_Click():
    _symbol("✓")


def mPasteLink_Click():
    if not _active or _clip is None:
        _status("Copy a cell first.")
        return
    _put(_active, "=" + _join(_clip["sc"], _clip["sr"]))
