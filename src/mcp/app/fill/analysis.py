# AutoSum and its siblings, and the two analysis tools (Descriptive
# Statistics, Histogram). They write live formulas over the data, so the
# results follow later edits.


def _is_numval(v):
    # Logicals count as numbers here, as the sum of a column would take them.
    return isinstance(v, (int, float)) and v is not _BLANK


def _autoagg(fn):
    if _selrange:
        c0, r0, c1, r1 = _sel_box()
        _checkpoint()
        if (r1 - r0) >= (c1 - c0):
            for c in range(c0, c1 + 1):
                rows = [r for r in range(r0, r1 + 1) if _is_numval(_val.get(_join(c, r), ""))]
                if not rows:
                    continue
                dest = r1 if not _raw.get(_join(c, r1)) else r1 + 1
                if dest > NROWS:
                    continue
                _raw[_join(c, dest)] = "=" + fn + "(" + _join(c, rows[0]) + ":" + _join(c, rows[-1]) + ")"
        else:
            for r in range(r0, r1 + 1):
                cols = [c for c in range(c0, c1 + 1) if _is_numval(_val.get(_join(c, r), ""))]
                if not cols:
                    continue
                dest = c1 if not _raw.get(_join(c1, r)) else c1 + 1
                if dest >= NCOLS:
                    continue
                _raw[_join(dest, r)] = "=" + fn + "(" + _join(cols[0], r) + ":" + _join(cols[-1], r) + ")"
        recalc()
        _repaint()
        return
    if not _active:
        return
    c, r = _split(_active)
    rng = None
    top = r - 1
    while top >= 1 and _is_numval(_val.get(_join(c, top), "")):
        top -= 1
    if top < r - 1:
        rng = _join(c, top + 1) + ":" + _join(c, r - 1)
    else:
        left = c - 1
        while left >= 0 and _is_numval(_val.get(_join(left, r), "")):
            left -= 1
        if left < c - 1:
            rng = _join(left + 1, r) + ":" + _join(c - 1, r)
    if rng is None:
        return
    _checkpoint()
    _raw[_active] = "=" + fn + "(" + rng + ")"
    recalc()
    _repaint()
    setText("FormulaBar", _celltext(_val.get(_active, "")))


def mAutoSum_Click():
    _autoagg("SUM")


def mAutoAverage_Click():
    _autoagg("AVERAGE")


def mAutoCount_Click():
    _autoagg("COUNT")


def mAutoMax_Click():
    _autoagg("MAX")


def mAutoMin_Click():
    _autoagg("MIN")


def _an_block():
    # (c0, first data row, c1, last row, header row or None) of the selection.
    c0, r0, c1, r1 = _sel_box()
    head = all(_nonempty(c, r0) and not _fs_num(_val.get(_join(c, r0), "")) for c in range(c0, c1 + 1))
    if head and r1 > r0:
        return c0, r0 + 1, c1, r1, r0
    return c0, r0, c1, r1, None


def _an_out_col(c1):
    used = [_split(k)[0] for k in _raw if _raw.get(k) and _KEY_RE.fullmatch(k)]
    return max(used + [c1]) + 2


_DESC_ROWS = (
    ("Mean", "=AVERAGE({r})"), ("Standard Error", "=STDEV({r})/SQRT(COUNT({r}))"),
    ("Median", "=MEDIAN({r})"), ("Mode", '=IFERROR(MODE({r}),"#N/A")'),
    ("Standard Deviation", "=STDEV({r})"), ("Sample Variance", "=VAR({r})"),
    ("Kurtosis", '=IFERROR(KURT({r}),"#N/A")'), ("Skewness", '=IFERROR(SKEW({r}),"#N/A")'),
    ("Range", "=MAX({r})-MIN({r})"), ("Minimum", "=MIN({r})"), ("Maximum", "=MAX({r})"),
    ("Sum", "=SUM({r})"), ("Count", "=COUNT({r})"),
)


def mDescStats_Click():
    if not _selrange:
        _status("Select the data first: one or more columns (a first row of text is taken as headers).")
        return
    c0, d0, c1, d1, hr = _an_block()
    oc = _an_out_col(c1)
    if oc + 2 * (c1 - c0 + 1) - 1 >= NCOLS:
        _status("There is no room right of the data for the output. Move the data left or clear some columns.")
        return
    top = hr if hr is not None else d0
    _checkpoint()
    for i, c in enumerate(range(c0, c1 + 1)):
        lc = oc + 2 * i
        k = _join(lc, top)
        _raw[k] = _disp(_join(c, hr)) if hr is not None else "Column " + _collet(c)
        _style[k] = dict(_style.get(k) or {}, bold=True)
        rng = _join(c, d0) + ":" + _join(c, d1)
        for j, (label, f) in enumerate(_DESC_ROWS):
            _raw[_join(lc, top + 1 + j)] = label
            _raw[_join(lc + 1, top + 1 + j)] = f.replace("{r}", rng)
    recalc()
    _repaint()
    out = _join(oc, top) + ":" + _join(oc + 2 * (c1 - c0 + 1) - 1, top + len(_DESC_ROWS))
    _status("Descriptive statistics in " + out + " — live formulas over the selection.")


def _hist_num(x):
    x = round(x, 10)
    return str(int(x)) if float(x).is_integer() else repr(x)


def mHistogram_Click():
    if not _selrange:
        _status("Select the data first: one or more columns (a first row of text is taken as headers).")
        return
    c0, d0, c1, d1, hr = _an_block()
    vals = [v for v in (_val.get(_join(c0, r), "") for r in range(d0, d1 + 1)) if _fs_num(v)]
    if len(vals) < 2:
        _status("The first selected column needs at least two numbers.")
        return
    oc = _an_out_col(c1)
    if oc + 1 >= NCOLS:
        _status("There is no room right of the data for the output. Move the data left or clear some columns.")
        return
    n = len(vals)
    k = max(3, math.ceil(math.log2(n) + 1))
    lo, hi = min(vals), max(vals)
    width = (hi - lo) / k if hi > lo else 1
    top = hr if hr is not None else d0
    rng = _join(c0, d0) + ":" + _join(c0, d1)
    absr = "$" + _collet(c0) + "$" + str(d0) + ":$" + _collet(c0) + "$" + str(d1)
    _checkpoint()
    for lc, t in ((oc, "Bin (up to)"), (oc + 1, "Frequency")):
        key = _join(lc, top)
        _raw[key] = t
        _style[key] = dict(_style.get(key) or {}, bold=True)
    for i in range(k):
        edge = hi if i == k - 1 else lo + width * (i + 1)
        r = top + 1 + i
        _raw[_join(oc, r)] = _hist_num(edge)
        e = _join(oc, r)
        if i == 0:
            f = "=COUNTIFS(" + absr + ',"<="&' + e + ")"
        else:
            f = "=COUNTIFS(" + absr + ',">"&' + _join(oc, r - 1) + "," + absr + ',"<="&' + e + ")"
        _raw[_join(oc + 1, r)] = f
    recalc()
    _repaint()
    out = _join(oc, top) + ":" + _join(oc + 1, top + k)
    _status("Histogram of " + rng + " in " + out + " — select it and Insert ▸ Chart for a bar chart.")
