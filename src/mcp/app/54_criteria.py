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


def COUNTIF(rng, criterion):
    t = _crit(criterion)
    return sum(1 for v in _crit_vals(rng) if t(v))


def _if_selected(rng, criterion, vals_rng):
    t = _crit(criterion)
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


def _ifs_positions(pairs):
    if len(pairs) % 2:
        raise IndexError("criteria come in pairs of range and criterion")
    cols = []
    for i in range(0, len(pairs), 2):
        cols.append((_crit_vals(pairs[i]), _crit(pairs[i + 1])))
    if not cols:
        return []
    n = min(len(c[0]) for c in cols)
    return [i for i in range(n) if all(t(vals[i]) for vals, t in cols)]


def _ifs_values(value_range, pairs):
    vals = _crit_vals(value_range)
    out = []
    for i in _ifs_positions(pairs):
        if i < len(vals):
            n = _sum_num(vals[i])
            if n is not None:
                out.append(n)
    return out


def COUNTIFS(*pairs):
    return len(_ifs_positions(pairs))


def SUMIFS(sum_range, *pairs):
    return sum(_ifs_values(sum_range, pairs))


def AVERAGEIFS(average_range, *pairs):
    xs = _ifs_values(average_range, pairs)
    if not xs:
        return "#DIV/0!"
    return sum(xs) / len(xs)


def MAXIFS(max_range, *pairs):
    xs = _ifs_values(max_range, pairs)
    return max(xs) if xs else 0


def MINIFS(min_range, *pairs):
    xs = _ifs_values(min_range, pairs)
    return min(xs) if xs else 0


_FN_IMPL.update({
    "COUNTIF": COUNTIF, "SUMIF": SUMIF, "AVERAGEIF": AVERAGEIF, "COUNTIFS": COUNTIFS,
    "SUMIFS": SUMIFS, "AVERAGEIFS": AVERAGEIFS, "MAXIFS": MAXIFS, "MINIFS": MINIFS,
})
