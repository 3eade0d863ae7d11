# Lookups and the reference helpers: VLOOKUP, HLOOKUP, LOOKUP, MATCH,
# XMATCH, XLOOKUP, INDEX, CHOOSE, ROWS, COLUMNS, ADDRESS, HYPERLINK.
#
# The lookups scan their data in order.  A large range value is one object
# shared by every formula of a recalculation that reads the same rectangle,
# so what a scan derives from it (the key column, a first-position index for
# exact matches, running extremes for the approximate walks) is kept on the
# value itself: a column of ten thousand lookups into one table builds each
# view once and then answers every lookup by bisection, with the results a
# full scan gives.  Views are never kept on plain lists, which are rebuilt
# per formula anyway.


def _lk_view(a, name, build):
    # What build() derives from the range value a, kept on a when it can be.
    cache = getattr(a, "lk_views", None) if type(a) is _Arr else None
    if cache is None:
        if type(a) is not _Arr:
            return build()
        cache = a.lk_views = {}
    got = cache.get(name)
    if got is None:
        got = cache[name] = build()
    return got


def _lk_kept(a, name):
    # The view kept on a under name, or None: looked up before a builder is
    # made, since a column of lookups mostly finds its views kept (a closure
    # made per call is dearer than this call).
    if type(a) is _Arr:
        cache = getattr(a, "lk_views", None)
        if cache is not None:
            return cache.get(name)
    return None


def _lk_flat(a):
    # The values of a range or array row by row (the blank value kept).
    if not isinstance(a, list):
        return [a]
    got = _lk_kept(a, "flat")
    if got is not None:
        return got

    def build():
        out = []
        for row in a:
            if isinstance(row, list):
                out.extend(row)
            else:
                out.append(row)
        return out
    return _lk_view(a, "flat", build)


def _lk_col(a, j):
    # Column j of a grid (the blank value where a row is short).
    got = _lk_kept(a, ("col", j))
    if got is not None:
        return got

    def build():
        return [row[j] if j < len(row) else _BLANK for row in a]
    return _lk_view(a, ("col", j), build)


def _lk_ordkind(v):
    # Values the approximate lookups can order against each other share a
    # kind: texts, or numbers with logicals.
    return 1 if isinstance(v, str) else 0


def _lk_key(v):
    # Hashable form of a value under `_xeq`: texts without case, logicals
    # apart from numbers.  The blank value equals both "" and 0.
    if isinstance(v, str):
        return ("s", v.lower())
    if isinstance(v, bool):
        return ("b", v)
    if isinstance(v, (int, float)):
        return ("n", v)
    return ("o", repr(v))


def _lk_index(a, keys, tag, reverse):
    # Key -> first position (last with reverse) of keys, under `_xeq`.
    name = ("idx", tag, reverse)
    got = _lk_kept(a, name)
    if got is not None:
        return got

    def build():
        idx = {}
        rng = range(len(keys) - 1, -1, -1) if reverse else range(len(keys))
        for i in rng:
            v = keys[i]
            if v is _BLANK:
                for k in (("s", ""), ("n", 0)):
                    if k not in idx:
                        idx[k] = i
                continue
            try:
                k = _lk_key(v)
            except TypeError:
                continue
            if k not in idx:
                idx[k] = i
        return idx
    return _lk_view(a, name, build)


def _lk_exact(a, keys, tag, value, reverse=False):
    # First position (last with reverse) of a key equal to value, or -1.
    if value is _BLANK:
        idx = _lk_index(a, keys, tag, reverse)
        hits = [idx[k] for k in (("s", ""), ("n", 0)) if k in idx]
        if not hits:
            return -1
        return max(hits) if reverse else min(hits)
    if isinstance(value, float) and value != value:
        return -1
    return _lk_index(a, keys, tag, reverse).get(_lk_key(value), -1)


def _lk_wild(keys, pattern, reverse=False, disp=_celltext):
    rx = re.compile(_wild_rx(pattern), re.I | re.S)
    rng = range(len(keys) - 1, -1, -1) if reverse else range(len(keys))
    for i in rng:
        if rx.fullmatch(disp(keys[i])) is not None:
            return i
    return -1


def _lk_runs(a, keys, tag, kind, blank_text):
    # For the keys of one ordering kind: (their positions, the running
    # maximum from the front, the running minimum and maximum from the back).
    def build():
        pos = []
        vals = []
        for i, v in enumerate(keys):
            if v is _BLANK and blank_text:
                v = ""
            if _lk_ordkind(v) != kind:
                continue
            pos.append(i)
            vals.append(v)
        pmax = []
        m = None
        for v in vals:
            if m is None or v > m:
                m = v
            pmax.append(m)
        n = len(vals)
        smin = [None] * n
        smax = [None] * n
        lo = hi = None
        for i in range(n - 1, -1, -1):
            v = vals[i]
            if lo is None or v < lo:
                lo = v
            if hi is None or v > hi:
                hi = v
            smin[i] = lo
            smax[i] = hi
        return pos, vals, pmax, smin, smax
    return _lk_view(a, ("runs", tag, kind, blank_text), build)


def _lk_first_above(seq, v):
    # First position whose item is above v in a non-decreasing seq.
    lo, hi = 0, len(seq)
    while lo < hi:
        mid = (lo + hi) // 2
        if v < seq[mid]:
            hi = mid
        else:
            lo = mid + 1
    return lo


def _lk_walk(a, keys, tag, value):
    # The approximate walk of VLOOKUP: rows in order, a key at most the
    # value is the candidate, the first key above it stops.  Keys of the
    # other kind are passed over.  With the running maximum the first key
    # above the value is found by bisection; the candidate is the key of the
    # same kind just before it.
    if value is _BLANK:
        value = 0
    pos, _vals, pmax, _smin, _smax = _lk_runs(a, keys, tag, _lk_ordkind(value), False)
    j = _lk_first_above(pmax, value)
    return pos[j - 1] if j > 0 else -1


def _lk_last_cmp(a, keys, tag, value, below):
    # MATCH types 1 and -1: the last position whose key is at most (at
    # least) the value, over the whole data; blank cells are the empty text.
    if value is _BLANK:
        value = ""
    pos, _vals, _pmax, smin, smax = _lk_runs(a, keys, tag, _lk_ordkind(value), True)
    if below:
        # smin is non-decreasing: the last j with smin[j] <= value.
        j = _lk_first_above(smin, value) - 1
    else:
        # smax is non-increasing: the last j with smax[j] >= value.
        lo, hi = 0, len(smax)
        while lo < hi:
            mid = (lo + hi) // 2
            if smax[mid] < value:
                hi = mid
            else:
                lo = mid + 1
        j = lo - 1
    return pos[j] if j >= 0 else -1


def _lk_type0(a, keys, tag, value):
    # keys None: the keys of tag ("flat" or ("col", 0)), made only when the
    # kept index cannot answer.
    c = value.__class__
    if (c is int or c is float) and value == value and type(a) is _Arr:
        # A number looked up in a range whose index is kept (a column of
        # lookups): the index's own key for it, without the steps between
        # (_lk_kept inline).
        cache = getattr(a, "lk_views", None)
        if cache is not None:
            idx = cache.get(("idx", tag, False))
            if idx is not None:
                return idx.get(("n", value), -1)
    if keys is None:
        keys = _lk_flat(a) if tag == "flat" else _lk_col(a, tag[1])
    if isinstance(value, str) and ("*" in value or "?" in value):
        return _lk_wild(keys, value)
    return _lk_exact(a, keys, tag, value)


def MATCH(value, rng, mtype=1):
    t = float(mtype)
    if t == 0:
        i = _lk_type0(rng, None, "flat", value)
    else:
        i = _lk_last_cmp(rng, _lk_flat(rng), "flat", value, t > 0)
    return "#N/A" if i < 0 else i + 1


def _vlookup(value, table, keys, tag, index, approximate):
    index = int(index)
    if approximate is None or (approximate is not _BLANK and bool(approximate)):
        i = _lk_walk(table, _lk_col(table, 0) if keys is None else keys, tag, value)
        if i < 0:
            return "#N/A"
        row = table[i]
        if not 1 <= index <= len(row):
            return "#N/A"
        return row[index - 1]
    i = _lk_type0(table, keys, tag, value)
    if i < 0:
        return "#N/A"
    row = table[i]
    if not 1 <= index <= len(row):
        return "#REF"
    return row[index - 1]


def VLOOKUP(value, table, col_index, approximate=None):
    if table.__class__ is not _Arr or not table or table[0].__class__ is not list:
        table = _2d(table)
    if not table:
        return "#N/A"
    return _vlookup(value, table, None, ("col", 0), col_index, approximate)


def HLOOKUP(value, table, row_index, approximate=None):
    table = _2d(table)
    if not table:
        return "#N/A"
    cols = _lk_view(table, "cols", lambda: [list(c) for c in _tr_rows(table, _BLANK)])
    return _vlookup(value, cols, list(table[0]), "row0", row_index, approximate)


def _tr_rows(grid, pad):
    # The columns of a grid as rows; short rows padded.
    w = max((len(r) for r in grid), default=0)
    return [[r[j] if j < len(r) else pad for r in grid] for j in range(w)]


def _gap_le(a, b):
    # LOOKUP's order: like kinds only, texts without case.  None when the
    # two cannot be compared.
    if isinstance(a, bool) or isinstance(b, bool):
        if isinstance(a, bool) and isinstance(b, bool):
            return a <= b
        return None
    if isinstance(a, str) and isinstance(b, str):
        return a.lower() <= b.lower()
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) \
            and not isinstance(a, str) and not isinstance(b, str):
        return a <= b
    return None


def LOOKUP(value, lookup_vector, result_vector=None):
    if result_vector is None:
        g = _2d(lookup_vector)
        if not g:
            return "#N/A"
        width = max(len(r) for r in g)
        if width > len(g):
            keys = list(g[0])
            answers = list(g[-1])
        else:
            keys = [r[0] if r else _BLANK for r in g]
            answers = [r[-1] if r else _BLANK for r in g]
    else:
        keys = _lk_flat(lookup_vector)
        answers = _lk_flat(result_vector)
    hit = -1
    for i, k in enumerate(keys):
        if k is _BLANK or (isinstance(k, str) and k == ""):
            continue
        if _gap_le(k, value):
            hit = i
    if hit < 0 or hit >= len(answers):
        return "#N/A"
    return answers[hit]


def _xm_ordered(keys, value, mode, reverse_ties):
    # Modes -1 and 1 after no exact hit: the largest key below the value
    # (mode -1) or the smallest above it (mode 1); blanks count as 0 when
    # blank_zero.  Ties go to the first position, or to the last one with
    # reverse_ties.
    best = -1
    bv = None
    kind = _lk_ordkind(value)
    for i, k in enumerate(keys):
        if _lk_ordkind(k) != kind:
            continue
        if mode < 0:
            if not k < value:
                continue
            better = bv is None or k > bv or (reverse_ties and k == bv)
        else:
            if not k > value:
                continue
            better = bv is None or k < bv or (reverse_ties and k == bv)
        if better:
            best, bv = i, k
    return best


def _num_arg(v, default):
    if v is None:
        return default
    return int(v)


def XMATCH(value, array, match_mode=None, search_mode=None):
    mode = _num_arg(match_mode, 0)
    search = _num_arg(search_mode, 1)
    keys = _lk_flat(array)
    rev = search < 0
    if mode == 2 and isinstance(value, str):
        i = _lk_wild(keys, value, rev)
    else:
        i = _lk_exact(array, keys, "flat", value, rev)
    if i < 0 and mode in (-1, 1):
        mkeys = ["" if k is _BLANK else k for k in keys]
        v = "" if value is _BLANK else value
        i = _xm_ordered(mkeys, v, mode, False)
    return "#N/A" if i < 0 else i + 1


def XLOOKUP(value, lookup_array, return_array, if_not_found=None, match_mode=None,
            search_mode=None):
    if if_not_found is None:
        if_not_found = "#N/A"
    mode = _num_arg(match_mode, 0)
    search = _num_arg(search_mode, 1)
    look = _2d(lookup_array)
    if not look:
        return if_not_found
    horizontal = len(look) == 1 and len(look[0]) > 1
    if horizontal:
        keys = list(look[0])
        tag = "row0"
    else:
        keys = _lk_col(look, 0)
        tag = ("col", 0)
    rev = search < 0
    if mode == 2 and isinstance(value, str):
        i = _lk_wild(keys, value, rev, disp=str)
    else:
        i = _lk_exact(look, keys, tag, value, rev)
    if i < 0 and mode in (-1, 1):
        v = 0 if value is _BLANK else value
        i = _xm_ordered(keys, v, mode, mode < 0)
    if i < 0:
        return if_not_found
    ret = _2d(return_array)
    if horizontal:
        col = [r[i] for r in ret if i < len(r)]
        if not col:
            return if_not_found
        return col[0] if len(col) == 1 else [[v] for v in col]
    if i >= len(ret):
        return if_not_found
    row = ret[i]
    return row[0] if len(row) == 1 else [list(row)]


def INDEX(array, row, column=1):
    if array.__class__ is _Arr and row.__class__ is int and column.__class__ is int and column == 1 \
            and 1 <= row <= len(array) and len(array) > 1:
        # One cell of a column range (a column of INDEX/MATCH): the
        # general steps below without _2d and the conversions.
        line = array[row - 1]
        if line.__class__ is list and len(line) == 1:
            return line[0]
    g = _2d(array)
    if not g:
        if not _rc_marking[0] and (_ERRSTR(row) or _ERRSTR(column)):
            # A function's error text given as the row or column: only the
            # run with error values marked tells that error from #REF!.
            raise _RcUndecided()
        return "#REF!"
    r = int(row)
    c = int(column)
    if c == 1 and len(g) == 1 and len(g[0]) > 1:
        r, c = 1, r
    if r == 0 and c == 0:
        return [list(x) for x in g]
    if r == 0:
        # The width only for a whole column: a scan of every row per call
        # would make a column of INDEX formulas quadratic.
        if not 1 <= c <= max(len(x) for x in g):
            return "#REF!"
        return [[x[c - 1] if c - 1 < len(x) else _BLANK] for x in g]
    if not 1 <= r <= len(g):
        return "#REF!"
    line = g[r - 1]
    if c == 0:
        return [list(line)]
    if len(line) == 1 and c <= 1:
        return line[0]
    if not 1 <= c <= len(line):
        return "#REF!"
    return line[c - 1]


def CHOOSE(index, *values):
    i = int(index)
    if 1 <= i <= len(values):
        return values[i - 1]
    return "#VALUE"


def ROWS(array):
    if isinstance(array, list):
        return len(array)
    return 1


def COLUMNS(array):
    # A flat list is a column everywhere else, so it is one column wide here.
    if isinstance(array, list):
        if not array:
            return 0
        first = array[0]
        return len(first) if isinstance(first, list) else 1
    return 1


def _addr_sheet(name):
    if all(ch.isalnum() or ch == "_" for ch in name):
        return name
    return "'" + name.replace("'", "''") + "'"


def ADDRESS(row, column, abs_num=1, a1=True, sheet_text=""):
    r = int(row)
    c = int(column)
    a = int(abs_num) if abs_num is not _BLANK else 1
    if r < 1 or c < 1 or not 1 <= a <= 4:
        return "#VALUE!"
    if a1 is None or a1 is _BLANK or bool(a1):
        ref = ("$" if a in (1, 3) else "") + _colname(c - 1) + ("$" if a in (1, 2) else "") + str(r)
    else:
        ref = ("R" + str(r) if a in (1, 2) else "R[" + str(r) + "]") + \
              ("C" + str(c) if a in (1, 3) else "C[" + str(c) + "]")
    sheet = "" if sheet_text is None or sheet_text is _BLANK else str(sheet_text)
    if sheet:
        return _addr_sheet(sheet) + "!" + ref
    return ref


def HYPERLINK(link, friendly_name=None):
    if friendly_name is None:
        return link
    return friendly_name


_FN_IMPL.update({
    "VLOOKUP": VLOOKUP, "HLOOKUP": HLOOKUP, "LOOKUP": LOOKUP, "INDEX": INDEX, "MATCH": MATCH,
    "XMATCH": XMATCH, "XLOOKUP": XLOOKUP, "CHOOSE": CHOOSE, "ROWS": ROWS, "COLUMNS": COLUMNS,
    "ADDRESS": ADDRESS, "HYPERLINK": HYPERLINK,
})
