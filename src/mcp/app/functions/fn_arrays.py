# Dynamic arrays: functions whose result is a grid that spills over the
# cells beside the formula.  Every array argument is read as a grid with
# `_2d`; results are new lists of rows (or a flat list for one column), so
# the argument rows, which a large range value shares between its blank
# rows, are never changed in place.

# Largest grid a function builds from its size arguments: the sheet itself.
_ARR_MAX_CELLS = NROWS * NCOLS


def _arr_empty(v):
    return v is _BLANK or v is None or (isinstance(v, str) and v == "")


def _arr_truth(v):
    # Truth in the language's sense: nonzero numbers, TRUE, non-empty text.
    if isinstance(v, str):
        return v != ""
    return bool(v)


def _arr_width(g):
    return max((len(r) for r in g), default=0)


def _arr_pad(g, pad=""):
    w = _arr_width(g)
    return [list(r) + [pad] * (w - len(r)) for r in g]


def _arr_out(rows):
    # One value per row: a flat column; otherwise the grid.
    if rows and all(len(r) == 1 for r in rows):
        return [r[0] for r in rows]
    return rows


def _arr_opt(v, default):
    return default if v is None else v


def _arr_ukey(v):
    if _arr_empty(v):
        return ("s", "")
    if isinstance(v, str):
        return ("s", v.lower())
    if isinstance(v, bool):
        return ("b", v)
    if isinstance(v, (int, float)):
        return ("n", v)
    return ("o", repr(v))


def UNIQUE(array, by_col=False, exactly_once=False):
    g = _2d(array)
    lines = _tr_rows(g, _BLANK) if by_col else _arr_pad(g, _BLANK)
    counts = {}
    order = []
    for line in lines:
        k = tuple(_arr_ukey(v) for v in line)
        if k not in counts:
            counts[k] = 0
            order.append((k, line))
        counts[k] += 1
    keep = [list(line) for k, line in order if not exactly_once or counts[k] == 1]
    if not keep:
        return "#CALC!"
    keep = [["" if v is _BLANK else v for v in line] for line in keep]
    if by_col:
        return _tr_rows(keep, "")
    return _arr_out(keep)


def _sort_lines(lines, idx, desc):
    def key(line):
        return _gap_sortkey(line[idx] if idx < len(line) else _BLANK)
    return sorted(lines, key=key, reverse=desc)


def SORT(array, sort_index=None, sort_order=None, by_col=None):
    g = _2d(array)
    if not g:
        return "#CALC!"
    idx = int(_arr_opt(sort_index, 1)) or 1
    desc = float(_arr_opt(sort_order, 1)) < 0
    bycol = bool(_arr_opt(by_col, False))
    if len(g) == 1 and not bycol:
        return [sorted(g[0], key=_gap_sortkey, reverse=desc)]
    if _arr_width(g) == 1:
        return [[r[0]] for r in _sort_lines([list(r) for r in g if r], 0, desc)]
    if bycol:
        if not 1 <= idx <= len(g):
            return "#VALUE!"
        cols = _sort_lines(_tr_rows(g, _BLANK), idx - 1, desc)
        return _tr_rows(cols, _BLANK)
    if not 1 <= idx <= _arr_width(g):
        return "#VALUE!"
    return [list(r) for r in _sort_lines(g, idx - 1, desc)]


def SORTBY(array, *by):
    g = _2d(array)
    if not by:
        return "#VALUE!"
    keys = []
    i = 0
    while i < len(by):
        ks = _flat_any(by[i])
        order = by[i + 1] if i + 1 < len(by) else 1
        if len(ks) != len(g):
            return "#VALUE!"
        keys.append((ks, float(order) < 0))
        i += 2
    idx = list(range(len(g)))
    for ks, desc in reversed(keys):
        idx.sort(key=lambda j: _gap_sortkey(ks[j]), reverse=desc)
    return [list(g[j]) for j in idx]


def FILTER(array, include, if_empty="#CALC"):
    g = _2d(array)
    inc = _flat_any(include)
    if len(inc) == len(g):
        rows = [list(g[i]) for i in range(len(g)) if _arr_truth(inc[i])]
        return rows if rows else if_empty
    ig = _2d(include)
    width = _arr_width(g)
    if len(ig) == 1 and len(inc) == width:
        keep = [j for j in range(width) if _arr_truth(inc[j])]
        if not keep:
            return if_empty
        return [[r[j] if j < len(r) else "" for j in keep] for r in g]
    return "#VALUE!"


def SEQUENCE(rows, columns=None, start=None, step=None):
    n = int(_arr_opt(rows, 1))
    m = int(_arr_opt(columns, 1))
    s = _arr_opt(start, 1)
    d = _arr_opt(step, 1)
    if n < 1 or m < 1:
        # No cells to fill: Excel answers #VALUE! for an empty sequence.
        return "#VALUE!"
    if n > NROWS or m > NCOLS:
        return "#VALUE!"
    if _arr_too_big(n, m):
        return "#NUM!"
    if isinstance(s, str):
        s = float(s)
    if isinstance(d, str):
        d = float(d)
    grid = [[s + (i * m + j) * d for j in range(m)] for i in range(n)]
    return [r[0] for r in grid] if m == 1 else grid


def TRANSPOSE(array):
    g = _2d(array)
    if not g:
        return []
    return _tr_rows(g, "")


def _to_line(array, ignore, by_column):
    g = _2d(array)
    ig = int(_arr_opt(ignore, 0))
    lines = _tr_rows(g, _BLANK) if by_column else g
    out = []
    for line in lines:
        for v in line:
            if ig in (1, 3) and _arr_empty(v):
                continue
            if ig in (2, 3) and _ERRSTR(v):
                continue
            out.append("" if v is _BLANK else v)
    return out


def TOCOL(array, ignore=None, scan_by_column=None):
    out = _to_line(array, ignore, bool(_arr_opt(scan_by_column, False)))
    return [[v] for v in out] if out else "#CALC!"


def TOROW(array, ignore=None, scan_by_column=None):
    out = _to_line(array, ignore, bool(_arr_opt(scan_by_column, False)))
    return [out] if out else "#CALC!"


def _take_part(seq, n, take):
    # The first n items (last for negative n), or what is left without them.
    if n is None:
        return list(seq) if take else []
    n = int(n)
    if take:
        return list(seq[:n]) if n >= 0 else list(seq[len(seq) + n:] if -n < len(seq) else seq)
    if n >= 0:
        return list(seq[n:])
    return list(seq[:len(seq) + n]) if -n < len(seq) else []


def TAKE(array, rows=None, columns=None):
    g = _2d(array)
    rs = _take_part(g, rows, True)
    out = [_take_part(r, columns, True) for r in rs]
    out = [r for r in out if r]
    # Nothing left: #VALUE!, as Excel answers an empty TAKE or DROP.
    return out if out else "#VALUE!"


def DROP(array, rows=None, columns=None):
    g = _2d(array)
    rs = _take_part(g, 0 if rows is None else rows, False)
    out = [_take_part(r, 0 if columns is None else columns, False) for r in rs]
    out = [r for r in out if r]
    # Nothing left: #VALUE!, as Excel answers an empty TAKE or DROP.
    return out if out else "#VALUE!"


def _choose_at(seq, positions):
    out = []
    for p in _flat(*positions) if positions else []:
        p = int(p)
        if p < 0:
            p = len(seq) + p + 1
        if p == 0:
            p = 1
        if not 1 <= p <= len(seq):
            return None
        out.append(seq[p - 1])
    return out


def CHOOSEROWS(array, *positions):
    g = _2d(array)
    got = _choose_at(g, positions)
    if not got:
        return "#VALUE!"
    return [list(r) for r in got]


def CHOOSECOLS(array, *positions):
    cols = _tr_rows(_2d(array), "")
    got = _choose_at(cols, positions)
    if not got:
        return "#VALUE!"
    return _tr_rows(got, "")


def _wrap(vector, wrap_count, pad_with):
    vals = ["" if v is _BLANK else v for v in _flat_any(vector)]
    n = int(wrap_count)
    if n < 1:
        return None
    pad = "#N/A" if pad_with is None else pad_with
    out = [vals[i:i + n] for i in range(0, len(vals), n)]
    if out and len(out[-1]) < n:
        out[-1] = out[-1] + [pad] * (n - len(out[-1]))
    return out


def WRAPROWS(vector, wrap_count, pad_with=None):
    out = _wrap(vector, wrap_count, pad_with)
    if out is None:
        return "#NUM!"
    return out if out else "#CALC!"


def WRAPCOLS(vector, wrap_count, pad_with=None):
    out = _wrap(vector, wrap_count, pad_with)
    if out is None:
        return "#NUM!"
    return _tr_rows(out, "") if out else "#CALC!"


def HSTACK(*arrays):
    grids = [_2d(a) for a in arrays]
    height = max((len(g) for g in grids), default=0)
    out = [[] for _ in range(height)]
    for g in grids:
        w = _arr_width(g)
        for i in range(height):
            row = g[i] if i < len(g) else []
            out[i].extend(list(row) + ["#N/A"] * (w - len(row)))
    return out if out else "#CALC!"


def VSTACK(*arrays):
    rows = []
    for a in arrays:
        rows.extend(list(r) for r in _2d(a))
    w = _arr_width(rows)
    return [r + ["#N/A"] * (w - len(r)) for r in rows] if rows else "#CALC!"


def EXPAND(array, rows=None, columns=None, pad_with=None):
    g = _2d(array)
    h = len(g)
    w = _arr_width(g)
    nr = h if rows is None or _arr_empty(rows) else int(rows)
    nc = w if columns is None or _arr_empty(columns) else int(columns)
    if nr < h or nc < w:
        return "#VALUE!"
    if nr > NROWS or nc > NCOLS:
        return "#VALUE!"
    if _arr_too_big(nr, nc):
        return "#NUM!"
    pad = "#N/A" if pad_with is None else pad_with
    out = [list(r) + [pad] * (nc - len(r)) for r in g]
    out.extend([pad] * nc for _ in range(nr - h))
    return out


def TRIMRANGE(rng, trim_rows=None, trim_cols=None):
    g = _arr_pad(_2d(rng), _BLANK)
    tr = int(_arr_opt(trim_rows, 3))
    tc = int(_arr_opt(trim_cols, 3))

    def edges(lines, mode):
        lo, hi = 0, len(lines)
        if mode in (1, 3):
            while lo < hi and all(_arr_empty(v) for v in lines[lo]):
                lo += 1
        if mode in (2, 3):
            while hi > lo and all(_arr_empty(v) for v in lines[hi - 1]):
                hi -= 1
        return lo, hi
    r0, r1 = edges(g, tr)
    g = g[r0:r1]
    if not g:
        return "#CALC!"
    cols = _tr_rows(g, _BLANK)
    c0, c1 = edges(cols, tc)
    if c0 >= c1:
        return "#CALC!"
    return [["" if v is _BLANK else v for v in r[c0:c1]] for r in g]


# ---- grouping -------------------------------------------------------------------

def _grp_fn(function):
    # The aggregate of a GROUPBY or PIVOTBY: a LAMBDA of the values as one
    # column, or one of the named aggregates; None for anything else.
    if callable(function):
        return lambda vals: function([[v] for v in vals])
    name = str(function).upper() if isinstance(function, str) else ""

    def nums(vals):
        return [v for v in vals if _isnum(v)]
    if name == "SUM":
        return lambda vals: sum(nums(vals))
    if name == "AVERAGE":
        return lambda vals: (sum(nums(vals)) / len(nums(vals))) if nums(vals) else "#DIV/0!"
    if name == "COUNT":
        return lambda vals: len(nums(vals))
    if name == "COUNTA":
        return lambda vals: sum(1 for v in vals if not _arr_empty(v))
    if name == "MAX":
        return lambda vals: max(nums(vals)) if nums(vals) else 0
    if name == "MIN":
        return lambda vals: min(nums(vals)) if nums(vals) else 0
    if name == "PRODUCT":
        return lambda vals: math.prod(nums(vals)) if nums(vals) else 0
    if name == "MEDIAN":
        return lambda vals: _grp_median(nums(vals))
    return None


def _grp_median(xs):
    if not xs:
        return "#NUM!"
    s = sorted(xs)
    n = len(s)
    return s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2


def _grp_key(vals):
    return tuple(_gap_sortkey(v) for v in vals)


def _grp_val(v):
    return "" if v is _BLANK else v


def GROUPBY(row_fields, values, function, field_headers=None, total_depth=None,
            sort_order=None, filter_array=None):
    agg = _grp_fn(function)
    if agg is None:
        return "#VALUE!"
    rf = _2d(row_fields)
    vs = _2d(values)
    if len(rf) != len(vs):
        return "#VALUE!"
    fh = int(_arr_opt(field_headers, 0))
    flt = _flat_any(filter_array) if filter_array is not None else None
    head = None
    if fh in (1, 3) and rf:
        head = (list(rf[0]), vs[0][0] if vs[0] else "")
        rf, vs = rf[1:], vs[1:]
        if flt is not None:
            flt = flt[1:]
    groups = {}
    order = []
    allv = []
    for i, (fields, vrow) in enumerate(zip(rf, vs)):
        if flt is not None and not (i < len(flt) and _arr_truth(flt[i])):
            continue
        key = tuple(_grp_val(v) for v in fields)
        k = tuple(_arr_ukey(v) for v in key)
        v = vrow[0] if vrow else _BLANK
        if k not in groups:
            groups[k] = (key, [])
            order.append(k)
        groups[k][1].append(v)
        allv.append(v)
    desc = float(_arr_opt(sort_order, 1)) < 0
    keys = sorted(order, key=lambda k: _grp_key(groups[k][0]), reverse=desc)
    width = len(rf[0]) if rf else 1
    out = []
    if fh == 3 and head is not None:
        out.append([_grp_val(v) for v in head[0]] + [_grp_val(head[1])])
    for k in keys:
        key, vals = groups[k]
        out.append(list(key) + [agg(vals)])
    if int(_arr_opt(total_depth, 1)) != 0:
        out.append(["Total"] + [""] * (width - 1) + [agg(allv)])
    return out if out else "#CALC!"


def PIVOTBY(row_fields, col_fields, values, function, field_headers=None, row_total_depth=None,
            row_sort_order=None, col_total_depth=None, col_sort_order=None, filter_array=None):
    agg = _grp_fn(function)
    if agg is None:
        return "#VALUE!"
    rk = [_grp_val(v) for v in _2d_first(row_fields)]
    ck = [_grp_val(v) for v in _2d_first(col_fields)]
    vs = [r[0] if r else _BLANK for r in _2d(values)]
    if not (len(rk) == len(ck) == len(vs)):
        return "#VALUE!"
    flt = _flat_any(filter_array) if filter_array is not None else None
    cells = {}
    rows = {}
    cols = {}
    for i in range(len(vs)):
        if flt is not None and not (i < len(flt) and _arr_truth(flt[i])):
            continue
        a, b = _arr_ukey(rk[i]), _arr_ukey(ck[i])
        rows.setdefault(a, rk[i])
        cols.setdefault(b, ck[i])
        cells.setdefault((a, b), []).append(vs[i])
    rdesc = float(_arr_opt(row_sort_order, 1)) < 0
    cdesc = float(_arr_opt(col_sort_order, 1)) < 0
    rkeys = sorted(rows, key=lambda k: _gap_sortkey(rows[k]), reverse=rdesc)
    ckeys = sorted(cols, key=lambda k: _gap_sortkey(cols[k]), reverse=cdesc)
    ctot = int(_arr_opt(col_total_depth, 1)) != 0
    rtot = int(_arr_opt(row_total_depth, 1)) != 0
    out = [[""] + [cols[k] for k in ckeys] + (["Total"] if ctot else [])]
    for a in rkeys:
        line = [rows[a]]
        allr = []
        for b in ckeys:
            got = cells.get((a, b))
            line.append(agg(got) if got else "")
            allr.extend(got or [])
        if ctot:
            line.append(agg(allr))
        out.append(line)
    if rtot:
        line = ["Total"]
        every = []
        for b in ckeys:
            colv = [v for a in rkeys for v in cells.get((a, b), [])]
            line.append(agg(colv) if colv else "")
            every.extend(colv)
        if ctot:
            line.append(agg(every))
        out.append(line)
    return out


def _2d_first(v):
    # The first column of a grid argument.
    return [r[0] if r else _BLANK for r in _2d(v)]


# ---- LAMBDA helpers ------------------------------------------------------------

def _lam_one(v):
    # A lambda's result stored in one cell of the result grid.
    if isinstance(v, list):
        return "#CALC!"
    return v


def MAP(*args):
    if len(args) < 2 or not callable(args[-1]):
        return "#VALUE!"
    fn = args[-1]
    grids = [_2d(a) for a in args[:-1]]
    first = grids[0]
    out = []
    for i, row in enumerate(first):
        line = []
        for j in range(len(row)):
            vals = []
            for g in grids:
                vals.append(g[i][j] if i < len(g) and j < len(g[i]) else _BLANK)
            line.append(_lam_one(fn(*vals)))
        out.append(line)
    return out


def BYROW(array, fn):
    g = _2d(array)
    return [_lam_one(fn(r[0] if len(r) == 1 else [list(r)])) for r in g]


def BYCOL(array, fn):
    cols = _tr_rows(_2d(array), _BLANK)
    return [[_lam_one(fn(c[0] if len(c) == 1 else [[v] for v in c])) for c in cols]]


def REDUCE(initial_value, array, fn):
    acc = initial_value
    for row in _2d(array):
        for v in row:
            acc = fn(acc, v)
    return acc


def SCAN(initial_value, array, fn):
    acc = initial_value
    out = []
    for row in _2d(array):
        line = []
        for v in row:
            acc = fn(acc, v)
            line.append(_lam_one(acc))
        out.append(line)
    return out


def MAKEARRAY(rows, columns, fn):
    n = int(rows)
    m = int(columns)
    if n < 1 or m < 1:
        return "#CALC!"
    if n > NROWS or m > NCOLS:
        return "#VALUE!"
    if _arr_too_big(n, m):
        return "#NUM!"
    return [[_lam_one(fn(r, c)) for c in range(1, m + 1)] for r in range(1, n + 1)]


_FN_IMPL.update({
    "UNIQUE": UNIQUE, "SORT": SORT, "SORTBY": SORTBY, "FILTER": FILTER, "SEQUENCE": SEQUENCE,
    "TRANSPOSE": TRANSPOSE, "TOCOL": TOCOL, "TOROW": TOROW, "TAKE": TAKE, "DROP": DROP,
    "CHOOSEROWS": CHOOSEROWS, "CHOOSECOLS": CHOOSECOLS, "WRAPROWS": WRAPROWS,
    "WRAPCOLS": WRAPCOLS, "HSTACK": HSTACK, "VSTACK": VSTACK, "EXPAND": EXPAND,
    "TRIMRANGE": TRIMRANGE, "GROUPBY": GROUPBY, "PIVOTBY": PIVOTBY, "MAP": MAP, "BYROW": BYROW,
    "BYCOL": BYCOL, "REDUCE": REDUCE, "SCAN": SCAN, "MAKEARRAY": MAKEARRAY,
})
