# Spreadsheet criteria (">5", "<>x", "ap*") and the conditional aggregates.
# Error values never propagate here: in a criteria range they are tested as
# their text, in a value range they are simply not numbers.


def _fnum(v):
    try:
        return float(v)
    except (TypeError, ValueError, OverflowError):
        return None


def _crit(criterion):
    c = criterion if isinstance(criterion, str) else str(criterion)
    op = "="
    operand = c
    for o in (">=", "<=", "<>", ">", "<", "="):
        if c.startswith(o):
            op = o
            operand = c[len(o):]
            break
    onum = _fnum(operand)
    wild = op in ("=", "<>") and ("*" in operand or "?" in operand)
    rx = re.compile(_wild_rx(operand), re.I | re.S) if wild else None
    olow = operand.lower()

    def test(v):
        if v is _BLANK or v is None:
            v = ""
        vnum = None if isinstance(v, bool) else _fnum(v)
        if vnum is not None and onum is not None:
            if op == "=":
                return vnum == onum
            if op == "<>":
                return vnum != onum
            if op == ">":
                return vnum > onum
            if op == "<":
                return vnum < onum
            if op == ">=":
                return vnum >= onum
            return vnum <= onum
        disp = _celltext(v)
        if wild:
            hit = rx.fullmatch(disp) is not None
            return hit if op == "=" else not hit
        if op in (">", "<", ">=", "<="):
            if vnum is not None or onum is not None or disp == "":
                return False
            a, b = disp.lower(), olow
            if op == ">":
                return a > b
            if op == "<":
                return a < b
            if op == ">=":
                return a >= b
            return a <= b
        eq = disp.lower() == olow
        return eq if op == "=" else not eq
    return test


def _crit_vals(rng):
    return _flat_any(rng) if isinstance(rng, list) else ["" if rng is _BLANK else rng]


def _sum_num(v):
    if isinstance(v, bool):
        return 1 if v else 0
    if _isnum(v):
        return v
    return None


def _sparse_union(ranges):
    # For large range values of one shape, (the sorted indices of the rows
    # that hold something in any of them, row width, row count); None when
    # any value is not such a range or the shapes differ.
    first = ranges[0]
    if _sparse_rows(first) is None or not first:
        return None
    n, w = len(first), len(first[0])
    idx = set()
    for a in ranges:
        sp = _sparse_rows(a)
        if sp is None or len(a) != n or len(a[0]) != w:
            return None
        idx.update(i for i, _row in sp)
    return sorted(idx), w, n


def COUNTIF(rng, criterion):
    t = _crit(criterion)
    if _sparse_rows(rng) is not None:
        vals, blanks = _sparse_any(rng)
        return sum(1 for v in vals if t(v)) + (blanks if blanks and t("") else 0)
    return sum(1 for v in _crit_vals(rng) if t(v))


def _if_selected(rng, criterion, vals_rng):
    t = _crit(criterion)
    u = _sparse_union([rng] if vals_rng is None else [rng, vals_rng])
    if u is not None:
        # Rows blank in both ranges select nothing that adds up.
        vr = rng if vals_rng is None else vals_rng
        out = []
        for i in u[0]:
            krow, vrow = rng[i], vr[i]
            for j in range(u[1]):
                k = krow[j]
                if t("" if k is _BLANK else k):
                    n = _sum_num(vrow[j])
                    if n is not None:
                        out.append(n)
        return out
    keys = _crit_vals(rng)
    vals = keys if vals_rng is None else _crit_vals(vals_rng)
    out = []
    for i, k in enumerate(keys):
        if t(k) and i < len(vals):
            n = _sum_num(vals[i])
            if n is not None:
                out.append(n)
    return out


def SUMIF(rng, criterion, sum_range=None):
    return sum(_if_selected(rng, criterion, sum_range))


def AVERAGEIF(rng, criterion, average_range=None):
    xs = [v for v in _if_selected(rng, criterion, average_range)]
    if not xs:
        return "#DIV/0!"
    return sum(xs) / len(xs)


def _ifs_scan(pairs, value_range):
    # (how many positions every criterion selects, the numbers of
    # value_range at those positions).
    if len(pairs) % 2:
        raise IndexError("criteria come in pairs of range and criterion")
    crits = [(pairs[i], _crit(pairs[i + 1])) for i in range(0, len(pairs), 2)]
    if not crits:
        return 0, []
    ranges = [r for r, _t in crits]
    u = _sparse_union(ranges if value_range is None else ranges + [value_range])
    if u is not None:
        idx, w, n = u
        count = 0
        out = []
        for i in idx:
            rows = [r[i] for r in ranges]
            vrow = None if value_range is None else value_range[i]
            for j in range(w):
                if all(t("" if row[j] is _BLANK else row[j]) for row, (_r, t) in zip(rows, crits)):
                    count += 1
                    if vrow is not None:
                        x = _sum_num(vrow[j])
                        if x is not None:
                            out.append(x)
        # The rows blank in every range: selected only when blank passes
        # every criterion, and then their values are blanks.
        rest = (n - len(idx)) * w
        if rest and all(t("") for _r, t in crits):
            count += rest
        return count, out
    cols = [(_crit_vals(r), t) for r, t in crits]
    m = min(len(c[0]) for c in cols)
    positions = [i for i in range(m) if all(t(vals[i]) for vals, t in cols)]
    out = []
    if value_range is not None:
        vals = _crit_vals(value_range)
        for i in positions:
            if i < len(vals):
                x = _sum_num(vals[i])
                if x is not None:
                    out.append(x)
    return len(positions), out


def COUNTIFS(*pairs):
    return _ifs_scan(pairs, None)[0]


def SUMIFS(sum_range, *pairs):
    return sum(_ifs_scan(pairs, sum_range)[1])


def AVERAGEIFS(average_range, *pairs):
    xs = _ifs_scan(pairs, average_range)[1]
    if not xs:
        return "#DIV/0!"
    return sum(xs) / len(xs)


def MAXIFS(max_range, *pairs):
    xs = _ifs_scan(pairs, max_range)[1]
    return max(xs) if xs else 0


def MINIFS(min_range, *pairs):
    xs = _ifs_scan(pairs, min_range)[1]
    return min(xs) if xs else 0


_FN_IMPL.update({
    "COUNTIF": COUNTIF, "SUMIF": SUMIF, "AVERAGEIF": AVERAGEIF, "COUNTIFS": COUNTIFS,
    "SUMIFS": SUMIFS, "AVERAGEIFS": AVERAGEIFS, "MAXIFS": MAXIFS, "MINIFS": MINIFS,
})
