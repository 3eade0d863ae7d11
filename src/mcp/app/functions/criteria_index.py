# Criteria indexes: COUNTIFS, SUMIFS and AVERAGEIFS over large ranges of
# one shape, answered without testing every row per formula.
#
# One index serves every formula that asks questions of the same ranges in
# one recalculation. It is kept on the first criteria range under the other
# ranges' identities (_kept_answer), so an edit, which gives the edited
# range a new value, leaves it behind and the next formula builds it anew.
#
# Positions are the cells of the rows any of the ranges fills, in cell
# order (rows blank in every range add nothing to a sum; a count meets them
# only when blank passes every criterion, and then the scan decides).
# - A criterion other than a number comparison is decided by testing each
#   distinct key of its range once (keys grouped by class and value, since
#   1, 1.0 and TRUE display differently); what passes is kept by the
#   criterion's text as the numbers of the passing groups.
# - The first number comparison, and the others over the same range unless
#   one is "<>", bisect that range's number keys, sorted with their
#   positions, inside what the other criteria select: per combination of
#   passing groups one sorted sub-index, shared by the formulas that differ
#   only in their numbers.
# Whole-number values give a sum from running totals (integers add up
# exactly in any order); other values are added in cell order, non-numbers
# read as 0 (adding 0 leaves a sum as it was, compensated or not).
# Only the index and its selections are kept: no list of numbers per
# formula.

# Kept selections and sub-indexes of one index are dropped when they hold
# more positions than this many times the index's own.
_IFS_KEEP = 4


class _IfsIndex:
    def __init__(self, n, flats, values, counted, whole):
        self.n = n              # positions
        self.flats = flats      # range number -> its keys at each position
        self.values = values    # value at each position, 0 for a non-number
        self.counted = counted  # 1 where the value is a number, else 0
        self.whole = whole      # every value a whole number (or none)
        self.groups = {}        # range number -> [(key, positions)]
        self.texts = {}         # range number -> its groups by lower-cased text (_ifs_texts)
        self.passing = {}       # (range number, criterion text) -> (group numbers, blank passes)
        self.sel = {}           # combination -> sorted positions
        self.subs = {}          # (sorted range, combination) -> sorted sub-index
        self.spans = {}         # (sorted range, combination, span) -> (count, sum, numbers)
        self.keys = {}          # range number -> its keys' number readings, False when one is too big
        self.kept = 0


def _ifs_flat(rng, idx, w):
    if w == 1:
        return [rng[i][0] for i in idx]
    return [x for i in idx for x in rng[i]]


def _ifs_index_make(ranges, value_range):
    u = _sparse_union(ranges if value_range is None else ranges + [value_range])
    if u is None:
        return None
    idx, w, _n = u
    flats = []
    for r in ranges:
        at = -1
        for j in range(len(flats)):
            if ranges[j] is r:
                at = j
                break
        flats.append(flats[at] if at >= 0 else _ifs_flat(r, idx, w))
    values = []
    counted = []
    whole = True
    if value_range is not None:
        for x in _ifs_flat(value_range, idx, w):
            if type(x) is not int:
                x = _sum_num(x)
                if x is None:
                    values.append(0)
                    counted.append(0)
                    continue
                if type(x) is not int:
                    whole = False
            values.append(x)
            counted.append(1)
    return _IfsIndex(len(idx) * w, flats, values, counted, whole)


def _ifs_groups(keys):
    # [(key, positions)] of the distinct keys of a flat key list. A float
    # zero is keyed with its sign (-0.0 equals 0.0 but may display apart).
    by_class = {}
    p = 0
    for k in keys:
        c = k.__class__
        memo = by_class.get(c)
        if memo is None:
            memo = by_class[c] = {}
        h = k
        if c is float and k == 0:
            h = (k, math.copysign(1.0, k))
        at = memo.get(h)
        if at is None:
            memo[h] = [k, p]
        else:
            at.append(p)
        p += 1
    out = []
    for memo in by_class.values():
        for at in memo.values():
            out.append((at[0], at[1:]))
    return out


def _ifs_texts(groups):
    # ({lower-cased text: numbers of the plain-text groups that read so},
    # numbers of the other groups) of a range's groups.
    low = {}
    rest = []
    g = 0
    for k, _at in groups:
        if k.__class__ is str:
            at = low.get(k.lower())
            if at is None:
                low[k.lower()] = [g]
            else:
                at.append(g)
        else:
            rest.append(g)
        g += 1
    return low, rest


def _ifs_passing(ix, r, rng_keys, criterion):
    # (the numbers of the groups of range r whose key passes, whether a
    # blank passes) for one criterion, kept by its text. A text compared
    # for equality (or inequality) without wildcards finds the plain texts
    # it passes by their lower-cased text (a plain text displays as
    # itself), so a column of many distinct keys (codes, names) is not
    # tested key by key for each criterion; the other keys are tested.
    ck = (r, _crit_key(criterion))
    got = ix.passing.get(ck)
    if got is None:
        groups = ix.groups.get(r)
        if groups is None:
            groups = ix.groups[r] = _ifs_groups(rng_keys)
        t = _crit(criterion)
        op, operand = _crit_split(criterion)
        if op in ("=", "<>") and "*" not in operand and "?" not in operand and _fnum(operand) is None:
            texts = ix.texts.get(r)
            if texts is None:
                texts = ix.texts[r] = _ifs_texts(groups)
            eq = texts[0].get(operand.lower(), ())
            if op == "=":
                ids = list(eq)
            else:
                skip = set(eq)
                ids = [g for at in texts[0].values() for g in at if g not in skip]
            ids.extend(g for g in texts[1] if t(groups[g][0]))
            ids.sort()
        else:
            ids = []
            g = 0
            for k, _at in groups:
                if t(k):
                    ids.append(g)
                g += 1
        got = ix.passing[ck] = (tuple(ids), t(""))
    return got


def _ifs_keep(ix, size):
    ix.kept += size
    if ix.kept > _IFS_KEEP * ix.n + 4096:
        ix.sel.clear()
        ix.subs.clear()
        ix.spans.clear()
        ix.kept = size


def _ifs_selection(ix, combo):
    # The sorted positions every group criterion of combo passes; combo is
    # ((range number, group numbers), ...).
    got = ix.sel.get(combo)
    if got is not None:
        return got
    picks = []
    for r, ids in combo:
        groups = ix.groups[r]
        if len(ids) == 1:
            picks.append(groups[ids[0]][1])
        else:
            at = []
            for g in ids:
                at.extend(groups[g][1])
            at.sort()
            picks.append(at)
    picks.sort(key=len)
    if len(picks) == 1:
        got = picks[0]
    else:
        s = set(picks[0])
        for at in picks[1:]:
            s.intersection_update(at)
            if not s:
                break
        got = sorted(s)
    _ifs_keep(ix, len(got))
    ix.sel[combo] = got
    return got


def _ifs_number_keys(keys):
    # The number reading of each key (None for none), or False when one is
    # an integer no float can hold (the scan decides then). Texts are read
    # once each: a text key column raised and caught an error per row.
    out = []
    texts = {}
    for x in keys:
        t = type(x)
        if t is float:
            out.append(x if x == x else None)
        elif t is int and -_KEY_INT < x < _KEY_INT:
            out.append(float(x))
        else:
            if t is str:
                k = texts.get(x, False)
                if k is False:
                    k = texts[x] = _key_number(x)
            else:
                k = _key_number(x)
            if k == "big":
                return False
            out.append(None if k == "nan" else k)
    return out


def _ifs_sub(ix, nat, combo, sel):
    # For the positions sel (None: all), (number keys sorted, their
    # positions sorted by key then position, the positions of the other
    # keys, running totals of the values in key order or None, running
    # counts of numbers among them, the other keys' sum and count).
    got = ix.subs.get((nat, combo))
    if got is not None:
        return got
    nk = ix.keys[nat]
    if sel is None:
        sel = range(ix.n)
    pos = [p for p in sel if nk[p] is not None]
    rest = [p for p in sel if nk[p] is None]
    pos.sort(key=nk.__getitem__)
    keys = [nk[p] for p in pos]
    cum = None
    cnt = [0]
    rest_sum = rest_cnt = 0
    if ix.values:
        vz, nf = ix.values, ix.counted
        c = 0
        for p in pos:
            c += nf[p]
            cnt.append(c)
        rest_cnt = sum(map(nf.__getitem__, rest))
        if ix.whole:
            cum = [0]
            t = 0
            for p in pos:
                t += vz[p]
                cum.append(t)
            rest_sum = sum(map(vz.__getitem__, rest))
    got = ix.subs[(nat, combo)] = (keys, pos, rest, cum, cnt, rest_sum, rest_cnt)
    _ifs_keep(ix, 2 * len(pos) + len(rest))
    return got


def _ifs_answer(name, count, total, nums):
    if name == "count":
        return count
    if name == "sum":
        return total
    return total / nums if nums else "#DIV/0!"


def _ifs_indexed(pairs, value_range, name):
    # COUNTIFS ("count"), SUMIFS ("sum") or AVERAGEIFS ("mean") of the pairs
    # from the shared index; None where the scan must decide.
    m = len(pairs)
    if m < 2 or m % 2:
        return None
    if value_range is not None and _sparse_rows(value_range) is None:
        return None
    ranges = []
    nat = -1
    for i in range(0, m, 2):
        r = pairs[i]
        if _sparse_rows(r) is None:
            return None
        ranges.append(r)
        if nat < 0 and _crit_number(pairs[i + 1]) is not None:
            nat = i // 2
    if m == 2 and nat == 0:
        # One number criterion: the range's own select views answer it.
        return None
    key = ("ifs-index", len(ranges), value_range is None)
    others = tuple(ranges[1:]) + (value_range,)
    ix = _kept_answer(ranges[0], key, others, lambda: _ifs_index_make(ranges, value_range))
    if ix is None:
        return None
    # The number comparisons bisected: the first one's range, and the others
    # over that range while none is "<>".
    nums = []
    if nat >= 0:
        first = _crit_number(pairs[2 * nat + 1])
        nums.append(first)
        if first[0] != "<>":
            for i in range(nat + 1, len(ranges)):
                c = _crit_number(pairs[2 * i + 1]) if ranges[i] is ranges[nat] else None
                if c is not None and c[0] != "<>":
                    nums.append(c)
        nk = ix.keys.get(nat)
        if nk is None:
            nk = ix.keys[nat] = _ifs_number_keys(ix.flats[nat])
        if nk is False:
            return None
    combo = []
    blank_all = nat < 0 or nums[0][0] == "<>"
    for i in range(len(ranges)):
        if i == nat:
            continue
        if nat >= 0 and ranges[i] is ranges[nat] and nums[0][0] != "<>":
            c = _crit_number(pairs[2 * i + 1])
            if c is not None and c[0] != "<>":
                continue
        ids, blank = _ifs_passing(ix, i, ix.flats[i], pairs[2 * i + 1])
        combo.append((i, ids))
        blank_all = blank_all and blank
    if blank_all and name == "count" and _ifs_has_blank_rows(ranges):
        return None
    combo = tuple(combo)
    if nat < 0:
        red = ix.sel.get((combo, name))
        if red is None:
            sel = _ifs_selection(ix, combo)
            total = sum(map(ix.values.__getitem__, sel)) if ix.values else 0
            n = sum(map(ix.counted.__getitem__, sel)) if ix.values else 0
            red = ix.sel[(combo, name)] = (_ifs_answer(name, len(sel), total, n),)
        return red[0]
    sub = _ifs_sub(ix, nat, combo, _ifs_selection(ix, combo) if combo else None)
    keys, pos, rest, cum, cnt, rest_sum, rest_cnt = sub
    op, x = nums[0]
    if op == "<>":
        lo = _bisect_left(keys, x)
        hi = _bisect_right(keys, x)
        count = lo + len(keys) - hi + len(rest)
        if not ix.values:
            return _ifs_answer(name, count, 0, 0)
        n = cnt[lo] + cnt[-1] - cnt[hi] + rest_cnt
        if cum is not None:
            return _ifs_answer(name, count, cum[lo] + cum[-1] - cum[hi] + rest_sum, n)
        sk = (nat, combo, False, lo, hi)
        got = ix.spans.get(sk)
        if got is None:
            at = pos[:lo] + pos[hi:] + rest
            at.sort()
            got = ix.spans[sk] = (count, sum(map(ix.values.__getitem__, at)), n)
            _ifs_keep(ix, 1)
        return _ifs_answer(name, got[0], got[1], got[2])
    a, b = 0, len(keys)
    for op, x in nums:
        if op == "=":
            lo, hi = _bisect_left(keys, x), _bisect_right(keys, x)
        elif op == ">":
            lo, hi = _bisect_right(keys, x), len(keys)
        elif op == ">=":
            lo, hi = _bisect_left(keys, x), len(keys)
        elif op == "<":
            lo, hi = 0, _bisect_left(keys, x)
        else:
            lo, hi = 0, _bisect_right(keys, x)
        if lo > a:
            a = lo
        if hi < b:
            b = hi
    if b <= a:
        return _ifs_answer(name, 0, 0, 0)
    if not ix.values:
        return _ifs_answer(name, b - a, 0, 0)
    n = cnt[b] - cnt[a]
    if cum is not None:
        return _ifs_answer(name, b - a, cum[b] - cum[a], n)
    # Values added in cell order: the span's sum is kept, since formulas
    # asking the same span (one threshold, several columns) are common.
    sk = (nat, combo, True, a, b)
    got = ix.spans.get(sk)
    if got is None:
        at = pos[a:b]
        at.sort()
        got = ix.spans[sk] = sum(map(ix.values.__getitem__, at))
        _ifs_keep(ix, 1)
    return _ifs_answer(name, b - a, got, n)


def _ifs_has_blank_rows(ranges):
    # Whether some rows of the ranges are blank in all of them.
    u = _sparse_union(ranges)
    return u is None or len(u[0]) < u[2]
