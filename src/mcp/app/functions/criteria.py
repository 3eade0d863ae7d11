# Spreadsheet criteria (">5", "<>x", "ap*") and the conditional aggregates.
# Error values never propagate here: in a criteria range they are tested as
# their text, in a value range they are simply not numbers.


def _fnum(v):
    try:
        return float(v)
    except (TypeError, ValueError, OverflowError):
        return None


def _crit_split(criterion):
    # (operator, operand text) of a criterion; no operator means "=".
    c = criterion if isinstance(criterion, str) else str(criterion)
    for o in (">=", "<=", "<>", ">", "<", "="):
        if c.startswith(o):
            return o, c[len(o):]
    return "=", c


def _crit(criterion):
    op, operand = _crit_split(criterion)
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
    if len(ranges) == 2 and ranges[1] is first:
        # A range over itself (AVERAGEIFS(A:A,A:A,">5")): its own rows.
        sp = _sparse_rows(first)
        return [i for i, _row in sp], w, n
    idx = set()
    for a in ranges:
        sp = _sparse_rows(a)
        if sp is None or len(a) != n or len(a[0]) != w:
            return None
        idx.update(i for i, _row in sp)
    return sorted(idx), w, n


# ---- large ranges compared with a number ----------------------------------------------
#
# Many formulas often test one large range against different numbers. For
# a criterion that compares with a number, the values of the range are
# sorted once (kept on the shared range value), and each formula counts or
# selects by bisection. Values that are no number never pass such a
# criterion except "<>", which every one of them passes: their display text
# cannot equal a text that reads as a number. Selected values are added up
# in cell order, as the plain scan adds them.

# Criterion text -> what _crit_number makes of it: a column of formulas
# asks with a few criteria many times.
_crit_numbers = {}


def _crit_number(criterion):
    # (operator, operand) of a criterion that compares with a number
    # without wildcards; None for any other criterion.
    c = criterion if isinstance(criterion, str) else str(criterion)
    got = _crit_numbers.get(c, False)
    if got is not False:
        return got
    op, operand = _crit_split(c)
    got = None
    if not (op in ("=", "<>") and ("*" in operand or "?" in operand)):
        x = _fnum(operand)
        if x is not None and x == x:
            got = (op, x)
    if len(_crit_numbers) >= 4096:
        _crit_numbers.clear()
    _crit_numbers[c] = got
    return got


def _key_number(v):
    # How a criterion reads one value: a number, "nan", None for text,
    # logicals and blanks, or "big" for an integer no float can hold.
    if isinstance(v, bool) or v is _BLANK:
        return None
    f = _fnum(v)
    if f is None:
        return "big" if isinstance(v, int) else None
    return "nan" if f != f else f


# Plain integers inside this bound read as a float without overflow.
_KEY_INT = 2 ** 1023


def _pick(keys, pos, rest, op, x):
    # The positions whose key passes (op, x): keys sorted, pos aligned,
    # rest the positions of the values that are no number.
    lo = _bisect_left(keys, x)
    hi = _bisect_right(keys, x)
    if op == "=":
        return pos[lo:hi]
    if op == "<>":
        return pos[:lo] + pos[hi:] + rest
    if op == ">":
        return pos[hi:]
    if op == ">=":
        return pos[lo:]
    if op == "<":
        return pos[:lo]
    return pos[:hi]


# Integers inside this bound read as distinct floats.
_EXACT_INT = 2 ** 53


def _plain_ints(vals):
    # Whether every value is a plain integer (no logical, no blank) that
    # reads as a float exactly.
    if len([x for x in vals if x.__class__ is int]) != len(vals):
        return False
    return not vals or (-_EXACT_INT < min(vals) and max(vals) < _EXACT_INT)


def _count_view(a):
    # (sorted numbers, how many values are no number) of a large range, or
    # None when it holds an integer too large for a float.
    got = getattr(a, "count_view", False)
    if got is False:
        sv = _self_select_view(a)
        if sv is not None:
            # The select view of the range over itself holds the same sorted
            # numbers, and its other positions are the filled rows' other
            # cells (AVERAGEIFS(A:A,A:A,..) before COUNTIF(A:A,..)). A copy:
            # each view is patched in place on its own.
            got = a.count_view = (list(sv[0]), a.blank_cells + len(sv[2]))
            return got
        vals, blanks = _sparse_any(a)
        if _plain_ints(vals):
            got = a.count_view = (sorted(map(float, vals)), blanks)
            return got
        nums = []
        other = blanks
        got = None
        for v in vals:
            # Plain integers and floats inline: a call of _key_number per
            # value was most of the cost of the view.
            t = type(v)
            if t is float:
                if v == v:
                    nums.append(v)
                    continue
                k = "nan"
            elif t is int and -_KEY_INT < v < _KEY_INT:
                nums.append(float(v))
                continue
            else:
                k = _key_number(v)
            if k is None or k == "nan":
                other += 1
            elif k == "big":
                break
            else:
                nums.append(k)
        else:
            nums.sort()
            got = (nums, other)
        a.count_view = got
    return got


def _count_view_patch(view, old, new):
    # The count view with one value changed from old to new, patched in
    # place; None when it must be built again.
    nums, other = view
    ko = _key_number(old)
    kn = _key_number(new)
    if ko == "big" or kn == "big":
        return None
    if ko is None or ko == "nan":
        other -= 1
    else:
        t = _bisect_left(nums, ko)
        if t == len(nums) or nums[t] != ko:
            return None
        del nums[t]
    if kn is None or kn == "nan":
        other += 1
    else:
        nums.insert(_bisect_left(nums, kn), kn)
    return nums, other


def _count_number(rng, criterion):
    c = _crit_number(criterion)
    view = _count_view(rng) if c is not None else None
    if view is None:
        return None
    nums, other = view
    op, x = c
    lo = _bisect_left(nums, x)
    hi = _bisect_right(nums, x)
    return {"=": hi - lo, "<>": len(nums) - (hi - lo) + other, ">": len(nums) - hi,
            ">=": len(nums) - lo, "<": lo, "<=": hi}[op]


def _select_view(k, v):
    # For a large key range k and a value range v of its shape: (sorted key
    # numbers, their positions, positions of the other keys, the value's
    # number at each position or None), positions counted over the rows
    # either range fills; None where the scan must decide.
    cache = getattr(k, "select_view", None)
    if cache is None:
        cache = k.select_view = {}
    hit = cache.get(id(v))
    if hit is not None and hit[0] is v:
        return hit[1]
    if v is k and k.any_view is not None and k and len(k[0]) == 1:
        # A column over itself whose values view is made: its filled cells
        # in position order are that view's, copied (each view is patched in
        # place on its own).
        ks = vs = list(k.any_view[0])
    else:
        u = _sparse_union([k, v])
        if u is None:
            cache[id(v)] = (v, None)
            return None
        idx, w, _n = u
        # The cells of the rows either range fills, in position order.
        if w == 1:
            ks = [k[i][0] for i in idx]
            vs = ks if v is k else [v[i][0] for i in idx]
        else:
            ks = [x for i in idx for x in k[i]]
            vs = ks if v is k else [x for i in idx for x in v[i]]
    got = None
    if v is k and _plain_ints(ks):
        # A range of plain integers over itself: every key is its own
        # value and a number, so the view is sorted copies, made
        # natively (the integers order as their floats do). The count
        # view, when made first (COUNTIF before AVERAGEIFS over one
        # range), holds the same sorted numbers: a copy, since each
        # view is patched in place on its own.
        cv = k.count_view
        keys = list(cv[0]) if cv else sorted(map(float, ks))
        cache[id(v)] = (v, (keys, sorted(range(len(ks)), key=ks.__getitem__), [], ks, sorted(ks)))
        return cache[id(v)][1]
    kl = []       # key numbers, in position order
    kp = []       # their positions
    rest = []
    p = 0
    for x in ks:
        # _key_number inline for plain integers and floats: a call per
        # cell was most of the view's cost.
        t = type(x)
        if t is float and x == x:
            kl.append(x)
            kp.append(p)
        elif t is int and -_KEY_INT < x < _KEY_INT:
            kl.append(float(x))
            kp.append(p)
        else:
            x = _key_number(x)
            if x == "big":
                break
            if x is None or x == "nan":
                rest.append(p)
            else:
                kl.append(x)
                kp.append(p)
        p += 1
    else:
        vn = []
        whole = True
        for x in vs:
            if type(x) is not int:
                x = _sum_num(x)
                if x is not None and type(x) is not int:
                    whole = False
            vn.append(x)
        # Sorted by key, then position (the sort is stable), without a
        # pair made per cell.
        order = sorted(range(len(kl)), key=kl.__getitem__)
        pos = [kp[o] for o in order]
        # Whole numbers add up to the same sum in any order: then the
        # values are kept in key order too, and a selection is a slice.
        by_key = [vn[p] for p in pos] if whole else None
        got = ([kl[o] for o in order], pos, rest, vn, by_key)
    cache[id(v)] = (v, got)
    return got


def _self_select_view(a):
    # The select view of a large range over itself, when it is made and
    # every key decided; else None.
    cache = a.select_view
    hit = cache.get(id(a)) if cache else None
    if hit is not None and hit[0] is a:
        return hit[1]
    return None


def _select_view_patch(view, p, old, new):
    # The select view of a range over itself with the value at position p
    # changed from old to new, patched in place (the pairs stay sorted by
    # key, then position); None when it must be built again.
    keys, pos, rest, vn, by_key = view
    ko = _key_number(old)
    kn = _key_number(new)
    if ko == "big" or kn == "big":
        return None
    if ko is None or ko == "nan":
        t = _bisect_left(rest, p)
        if t == len(rest) or rest[t] != p:
            return None
        del rest[t]
    else:
        lo = _bisect_left(keys, ko)
        t = lo + _bisect_left(pos[lo:_bisect_right(keys, ko)], p)
        if t == len(pos) or pos[t] != p or keys[t] != ko:
            return None
        del keys[t]
        del pos[t]
        if by_key is not None:
            del by_key[t]
    n = _sum_num(new)
    if kn is None or kn == "nan":
        rest.insert(_bisect_left(rest, p), p)
    else:
        lo = _bisect_left(keys, kn)
        t = lo + _bisect_left(pos[lo:_bisect_right(keys, kn)], p)
        keys.insert(t, kn)
        pos.insert(t, p)
        if by_key is not None:
            by_key.insert(t, n)
    vn[p] = n
    if by_key is not None and n is not None and type(n) is not int:
        by_key = None
    return keys, pos, rest, vn, by_key


def _select_number(rng, criterion, vals_rng):
    # The numbers of vals_rng where rng passes a number criterion, in cell
    # order; None where the scan must decide.
    c = _crit_number(criterion)
    if c is None or _sparse_rows(rng) is None:
        return None
    view = _select_view(rng, vals_rng)
    if view is None:
        return None
    keys, pos, rest, vn, by_key = view
    op, x = c
    if by_key is not None:
        lo = _bisect_left(keys, x)
        hi = _bisect_right(keys, x)
        part = {"=": by_key[lo:hi], ">": by_key[hi:], ">=": by_key[lo:], "<": by_key[:lo],
                "<=": by_key[:hi]}.get(op)
        if part is None:
            part = by_key[:lo] + by_key[hi:] + [vn[p] for p in rest]
        return [n for n in part if n is not None]
    out = []
    for p in sorted(_pick(keys, pos, rest, op, x)):
        n = vn[p]
        if n is not None:
            out.append(n)
    return out


# Totals of the first k values in key order. When every value is a number
# they are block totals (k // _RUN_BLOCK whole blocks plus a native sum of
# the rest), which an edit makes again in a few steps; with gaps, a total
# and a count for every k.
_RUN_BLOCK = 512


def _run_totals(by_key):
    if None in by_key:
        sums = [0]
        counts = [0]
        t = 0
        k = 0
        for x in by_key:
            if x is not None:
                t += x
                k += 1
            sums.append(t)
            counts.append(k)
        return sums, counts, None
    tot = [0]
    t = 0
    for i in range(0, len(by_key), _RUN_BLOCK):
        t += sum(by_key[i:i + _RUN_BLOCK])
        tot.append(t)
    return tot, None, by_key


def _run_at(run, k):
    # (sum, count) of the first k values.
    if run[3] is None:
        return run[1][k], run[2][k]
    b = k // _RUN_BLOCK
    return run[1][b] + sum(run[3][b * _RUN_BLOCK:k]), k


def _select_total(rng, criterion, vals_rng):
    # (sum, count) of the numbers _select_number selects, from running
    # totals in key order when every value is a whole number (their sum is
    # the same in any order); None otherwise.
    c = _crit_number(criterion)
    if c is None or c[0] == "<>" or _sparse_rows(rng) is None:
        return None
    view = _select_view(rng, vals_rng)
    if view is None or view[4] is None:
        return None
    run = rng.select_view.get(("run", id(vals_rng)))
    if run is None or run[0] is not vals_rng:
        run = rng.select_view[("run", id(vals_rng))] = (vals_rng,) + _run_totals(view[4])
    keys = view[0]
    op, x = c
    lo = _bisect_left(keys, x)
    hi = _bisect_right(keys, x)
    a, b = {"=": (lo, hi), ">": (hi, len(keys)), ">=": (lo, len(keys)), "<": (0, lo),
            "<=": (0, hi)}[op]
    sa, ca = _run_at(run, a)
    sb, cb = _run_at(run, b)
    return sb - sa, cb - ca


def _crit_key(criterion):
    # What a criterion's test depends on: its text (a marked error value as
    # its plain text).
    return str.__str__(criterion) if isinstance(criterion, str) else str(criterion)


_UNKEPT = object()


def _kept_get(rng, key, others):
    # The answer _kept_answer keeps on rng under key for these other values,
    # or _UNKEPT: looked up before a builder is made, since the formulas of
    # a column mostly find it (a closure made per call is dear). A value
    # that holds answers passed _kept_answer's tests when they were kept.
    memo = rng.answers if type(rng) is _Arr else None
    if memo is not None:
        got = memo.get(key)
        if got is not None and len(got[0]) == len(others):
            i = 0
            for o in others:
                if got[0][i] is not o:
                    return _UNKEPT
                i += 1
            return got[1]
    return _UNKEPT


def _kept_answer(rng, key, others, build):
    # build() kept on a shared range value under key, while the other
    # values it read (others) are the same objects: formulas of one
    # recalculation that ask one question of one range share the answer.
    # Plain loops: this runs once for every conditional formula.
    if _sparse_rows(rng) is None:
        return build()
    for o in others:
        if o is not None and _sparse_rows(o) is None:
            return build()
    memo = getattr(rng, "answers", None)
    if memo is None:
        memo = rng.answers = {}
    got = memo.get(key)
    if got is not None and len(got[0]) == len(others):
        i = 0
        for o in others:
            if got[0][i] is not o:
                break
            i += 1
        else:
            return got[1]
    v = build()
    memo[key] = (others, v)
    return v


def COUNTIF(rng, criterion):
    if _sparse_rows(rng) is not None:
        n = _count_number(rng, criterion)
        if n is not None:
            return n

        def count():
            t = _crit(criterion)
            vals, blanks = _sparse_any(rng)
            return sum(1 for v in vals if t(v)) + (blanks if blanks and t("") else 0)
        return _kept_answer(rng, ("countif", _crit_key(criterion)), (), count)
    t = _crit(criterion)
    return sum(1 for v in _crit_vals(rng) if t(v))


def _if_selected(rng, criterion, vals_rng):
    fast = _select_number(rng, criterion, rng if vals_rng is None else vals_rng)
    if fast is not None:
        return fast
    return _kept_answer(rng, ("if", _crit_key(criterion)), (vals_rng,),
                        lambda: _if_scan(rng, criterion, vals_rng))


def _if_reduced(rng, criterion, vals_rng, name, fn):
    # fn of the numbers _if_selected gives, kept beside them: the formulas
    # of a column asking one question of one range reduce its selection
    # once, instead of each adding up a list as long as the range.
    key = (name, _crit_key(criterion))
    got = _kept_get(rng, key, (vals_rng,))
    if got is not _UNKEPT:
        return got
    return _kept_answer(rng, key, (vals_rng,), lambda: fn(_if_selected(rng, criterion, vals_rng)))


def _mean_or_div0(xs):
    return sum(xs) / len(xs) if xs else "#DIV/0!"


def _if_groups(rng):
    # The filled cells of a large range value grouped by key, read once for
    # every criterion asked of it: ({class: {key: positions}} of the plain
    # texts, integers and floats, by class since 1 and 1.0 display
    # differently past 1e15; [(row index, column, value)] of the others).
    # Positions are (row index, column) pairs in cell order.
    w = len(rng[0])
    groups = {str: {}, int: {}, float: {}}
    other = []
    for i, krow in _sparse_rows(rng):
        for j in range(w):
            k = krow[j]
            memo = groups.get(k.__class__)
            if memo is None:
                other.append((i, j, k))
            else:
                at = memo.get(k)
                if at is None:
                    memo[k] = [(i, j)]
                else:
                    at.append((i, j))
    return groups, other


def _if_positions(rng, t):
    # The positions of a large range value whose cells pass test t, in cell
    # order: kept on the criteria range, they outlive a change of the value
    # range read beside it (an edit of one amount under a column of SUMIFs
    # picks its numbers again, without testing every key). A key column
    # holds few distinct keys (regions, codes): each plain key is tested
    # once (a NaN is a key of its own).
    groups, other = _kept_answer(rng, ("if-groups",), (), lambda: _if_groups(rng))
    parts = []
    for memo in groups.values():
        for k, at in memo.items():
            if t(k):
                parts.append(at)
    for i, j, k in other:
        if t("" if k is _BLANK else k):
            parts.append([(i, j)])
    if len(parts) == 1:
        return list(parts[0])
    out = []
    for at in parts:
        out.extend(at)
    out.sort()
    return out


def _if_scan(rng, criterion, vals_rng):
    t = _crit(criterion)
    vr = rng if vals_rng is None else vals_rng
    if (rng and _sparse_rows(rng) is not None and _sparse_rows(vr) is not None
            and len(vr) == len(rng) and len(vr[0]) == len(rng[0]) and not t("")):
        # A blank key never passes, so only the criteria range's filled rows
        # can select.
        out = []
        for i, j in _kept_answer(rng, ("if-at", _crit_key(criterion)), (),
                                 lambda: _if_positions(rng, t)):
            n = _sum_num(vr[i][j])
            if n is not None:
                out.append(n)
        return out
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


def _if_kept(rng, criterion, vals_rng, name):
    # The reduction _if_reduced keeps for a plain text criterion, or
    # _UNKEPT: a column of SUMIFs by region mostly finds it, and the number
    # paths tried first gave nothing for these same values when it was kept.
    if criterion.__class__ is str and type(rng) is _Arr:
        memo = rng.answers
        if memo is not None:
            got = memo.get((name, criterion))
            if got is not None and len(got[0]) == 1 and got[0][0] is vals_rng:
                return got[1]
    return _UNKEPT


def SUMIF(rng, criterion, sum_range=None):
    got = _if_kept(rng, criterion, sum_range, "if-sum")
    if got is not _UNKEPT:
        return got
    got = _select_total(rng, criterion, rng if sum_range is None else sum_range)
    if got is not None:
        return got[0]
    return _if_reduced(rng, criterion, sum_range, "if-sum", sum)


def AVERAGEIF(rng, criterion, average_range=None):
    got = _if_kept(rng, criterion, average_range, "if-mean")
    if got is not _UNKEPT:
        return got
    got = _select_total(rng, criterion, rng if average_range is None else average_range)
    if got is not None:
        return got[0] / got[1] if got[1] else "#DIV/0!"
    return _if_reduced(rng, criterion, average_range, "if-mean", _mean_or_div0)


def _ifs_key(pairs, value_range):
    # (the key, the other ranges) under which what one criteria question
    # gives is kept on its first range.
    key = ("ifs", value_range is None) + tuple(_crit_key(pairs[i]) for i in range(1, len(pairs), 2))
    return key, tuple(pairs[i] for i in range(2, len(pairs), 2)) + (value_range,)


def _ifs_scan(pairs, value_range):
    # (how many positions every criterion selects, the numbers of
    # value_range at those positions); with a value range only the numbers
    # count, and the first item may be None.
    if len(pairs) % 2:
        raise IndexError("criteria come in pairs of range and criterion")
    if not pairs or _sparse_rows(pairs[0]) is None:
        return _ifs_scan_all(pairs, value_range)
    key, others = _ifs_key(pairs, value_range)
    return _kept_answer(pairs[0], key, others, lambda: _ifs_scan_all(pairs, value_range))


def _ifs_reduced(pairs, value_range, name, fn):
    # fn of the numbers _ifs_scan selects, kept beside them.
    if len(pairs) % 2 or not pairs or _sparse_rows(pairs[0]) is None:
        return fn(_ifs_scan(pairs, value_range)[1])
    key, others = _ifs_key(pairs, value_range)
    # The name goes in as a tuple: no criterion text can equal it.
    return _kept_answer(pairs[0], key + ((name,),), others, lambda: fn(_ifs_scan(pairs, value_range)[1]))


def _ifs_total(pairs, value_range):
    # (sum, count) for one number criterion over whole numbers, else None.
    if len(pairs) == 2:
        return _select_total(pairs[0], pairs[1], value_range)
    return None


def _ifs_scan_all(pairs, value_range):
    crits = [(pairs[i], _crit(pairs[i + 1])) for i in range(0, len(pairs), 2)]
    if not crits:
        return 0, []
    ranges = [r for r, _t in crits]
    if len(crits) == 1 and _sparse_rows(ranges[0]) is not None:
        if value_range is None:
            n = _count_number(ranges[0], pairs[1])
            if n is not None:
                return n, []
        else:
            got = _select_number(ranges[0], pairs[1], value_range)
            if got is not None:
                return None, got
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
    got = _ifs_indexed(pairs, None, "count")
    if got is not None:
        return got
    return _ifs_scan(pairs, None)[0]


def SUMIFS(sum_range, *pairs):
    got = _ifs_total(pairs, sum_range)
    if got is not None:
        return got[0]
    got = _ifs_indexed(pairs, sum_range, "sum")
    if got is not None:
        return got
    return _ifs_reduced(pairs, sum_range, "sum", sum)


def AVERAGEIFS(average_range, *pairs):
    got = _ifs_total(pairs, average_range)
    if got is not None:
        return got[0] / got[1] if got[1] else "#DIV/0!"
    got = _ifs_indexed(pairs, average_range, "mean")
    if got is not None:
        return got
    return _ifs_reduced(pairs, average_range, "mean", _mean_or_div0)


def MAXIFS(max_range, *pairs):
    return _ifs_reduced(pairs, max_range, "max", lambda xs: max(xs) if xs else 0)


def MINIFS(min_range, *pairs):
    return _ifs_reduced(pairs, min_range, "min", lambda xs: min(xs) if xs else 0)


_FN_IMPL.update({
    "COUNTIF": COUNTIF, "SUMIF": SUMIF, "AVERAGEIF": AVERAGEIF, "COUNTIFS": COUNTIFS,
    "SUMIFS": SUMIFS, "AVERAGEIFS": AVERAGEIFS, "MAXIFS": MAXIFS, "MINIFS": MINIFS,
})
