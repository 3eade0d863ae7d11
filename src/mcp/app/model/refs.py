# How formulas and panels read cells.
#
# A translated formula calls _cell for one cell and _rng for a range, always
# with the sheet named, so a formula sees exactly what _gval holds: literals
# are seeded there before any formula runs. An error read alone raises (and
# the evaluation turns the message back into the same error); inside a range
# it is returned as a value for the aggregates to decide.

_gval = {}


def _cell(sheet, key):
    v = _gval.get(sheet + "!" + key, _BLANK)
    # Numbers, the most read, leave after one class test (an isinstance
    # costs our interpreter as much as a call).
    c = v.__class__
    if c is int or c is float:
        return v
    return _cellv(v, key)


def _cellv(v, key):
    # A cell's value that is no number, as a formula sees it: an error
    # read alone raises. (Compiled formulas read numbers themselves and
    # call this for the rest.)
    c = v.__class__
    if c is str:
        if v[:1] == "#":
            raise ValueError(key + " is " + v)
    elif isinstance(v, str) and _ERRSTR(v):
        raise ValueError(key + " is " + v)
    return v


def _celln(sheet, key):
    # _cell for an operand of arithmetic: a text reads as the number it
    # spells (A1 holding "3": A1*4 is 12), or the operator fails.
    v = _cell(sheet, key)
    return _txtnum(v) if isinstance(v, str) else v


def _cellnv(v, key):
    # _cellv for an operand of arithmetic (compiled formulas read numbers
    # themselves and call this for the rest).
    v = _cellv(v, key)
    return _txtnum(v) if isinstance(v, str) else v


# (a, b) -> the corners of the rectangle: formulas read the same few
# ranges again and again. Emptied when it grows past _CORNERS_MAX (OFFSET
# and INDIRECT can name any number of them).
_corners_of = {}
_CORNERS_MAX = 65536


def _corners(a, b):
    got = _corners_of.get((a, b))
    if got is not None:
        return got
    c0, r0 = _split(a)
    c1, r1 = _split(b)
    if c0 > c1:
        c0, c1 = c1, c0
    if r0 > r1:
        r0, r1 = r1, r0
    if len(_corners_of) >= _CORNERS_MAX:
        _corners_of.clear()
    got = _corners_of[(a, b)] = (c0, r0, c1, r1)
    return got


def _inside(c, r):
    return 0 <= c < NCOLS and 1 <= r <= NROWS


# Ranges of more cells than this are read through an index of the stored
# keys: their empty rows are one shared row of blanks, so reading
# A1:A1000000 costs what its stored cells cost, not its size.
_RNG_SPARSE = 4096

# Ranges of at least this many cells are shared through _rng_memo below
# even when read densely: a column of formulas over one 1,000-row table
# reads it once.
_RNG_SHARED = 256

# sheet -> {column index: sorted row numbers of the keys that may hold a
# value}: every key of _gval and every raw key of the sheet (a superset is
# enough; an absent value is a blank). Built on first use and dropped when
# _gval gains keys in bulk (collect, spill); the incremental path adds keys.
_gidx = {}

# Rows of large one-column ranges looked up directly, without the index of
# stored keys, since it was last dropped: a read of no more rows than the
# sheet holds keys costs less by a look-up a row than the index's pass over
# every key (a column of 100,000 numbers summed). Once such reads add up to
# the sheet's keys, the index is built after all.
_rng_direct = [0]

# Large range values, shared by every formula that reads the same rectangle
# (a thousand SUMs over one column read it once). They outlive the
# recalculation that read them: a value stored inside one (a formula result,
# an edited cell) replaces it by a patched copy that carries the views that
# can be patched (`_arr_patched`), so an edit does not read the range and
# rebuild its views again. Dropped with the index; a few at most are kept.
_rng_memo = {}
_RNG_MEMO_MAX = 16
# "Sheet!COL" of every column a kept value or growing range covers (a
# superset until the next reset): a value stored elsewhere costs one test.
_rng_cols = set()
_DIGITS = "0123456789"

# Smaller rectangles are shared from their second reading in one
# recalculation on (a column of formulas over one holiday list or one
# series of cash flows reads it once): box -> value of those shared now,
# the boxes read once, and the cell keys inside the shared ones (a
# superset until the next reset), so that a result stored outside all of
# them costs one test.
_rng_small = {}
_RNG_SMALL_MAX = 64
_rng_once = set()
_rng_watch = set()


# Ranges that share their first row and columns and grow downwards
# (=MAX($B$1:B2), =MAX($B$1:B3), ...): from the second such read on, their
# rows are one growing list per corner, read once, and each range is a
# slice of it. `_rng_tops`: (sheet, first col, last col, first row) -> the
# last row of the first read; `_rng_prefix`: the same key -> `_RngPrefix`.
# Growing ranges of more cells than _RNG_PREFIX_CELLS are read as any
# other (a dense list of their rows would be too large).
_rng_tops = {}
_RNG_TOPS_MAX = 1024
_rng_prefix = {}
_RNG_PREFIX_MAX = 64
_RNG_PREFIX_CELLS = 65536

# Small ranges that slide down their columns (=AVERAGE(B7:B17),
# =AVERAGE(B8:B18), ...): once a read starts inside or just below the
# previous one of the same columns, the rows from that read's top are one
# growing `_RngPrefix` (cut by stores like any other) and each later
# window inside it is a slice. (sheet, first col, last col) -> that
# prefix, or the (first row, last row) of the last small read.
_rng_slides = {}


def _rng_memo_clear():
    _rng_memo.clear()
    _rng_cols.clear()
    _rng_small.clear()
    _rng_once.clear()
    _rng_watch.clear()
    _rng_tops.clear()
    _rng_prefix.clear()
    _rng_slides.clear()


def _gidx_reset():
    _gidx.clear()
    _rng_direct[0] = 0
    _rng_memo_clear()


def _rng_cover(sheet, c0, c1):
    for c in range(c0, c1 + 1):
        _rng_cols.add(sheet + "!" + _colname(c))


def _rng_memo_patch(q, v):
    # The cell q is about to hold v (_BLANK for nothing): the kept values of
    # the rectangles that hold it are patched, the small shared ones
    # forgotten, and the shared rows of a growing range end above it.
    if not (q.rstrip(_DIGITS) in _rng_cols or q in _rng_watch):
        return
    old = _gval.get(q, _BLANK)
    if old.__class__ is v.__class__ and old == v:
        return
    sh, key = _qsplit(q)
    c, r = _split(key)
    if q in _rng_watch:
        for k in [k for k in _rng_small if k[0] == sh and k[1] <= c <= k[3] and k[2] <= r <= k[4]]:
            del _rng_small[k]
    for k in [k for k in _rng_memo if k[0] == sh and k[1] <= c <= k[3] and k[2] <= r <= k[4]]:
        a = _rng_memo[k]
        if len(k) == 5 and type(a) is _Arr:
            _rng_memo[k] = _arr_patched(a, r - k[2], c - k[1], old, v)
        else:
            del _rng_memo[k]
    for k, pb in _rng_prefix.items():
        if k[0] == sh and k[1] <= c <= k[2] and k[3] <= r <= pb.hi:
            pb.cut(r)


def _rng_rank(sp, i):
    # Position in the (row index, row) pairs sp of row index i, or of where
    # it would go.
    lo, hi = 0, len(sp)
    while lo < hi:
        mid = (lo + hi) // 2
        if sp[mid][0] < i:
            lo = mid + 1
        else:
            hi = mid
    return lo


def _arr_patched(a, i, j, old, new):
    # A copy of the kept range value a whose row i, column j holds new
    # instead of old, with a's views patched where that is exact. Every
    # other view stays behind with a, and so does every answer kept
    # elsewhere that names a (those are found by identity).
    out = _Arr(a)
    row = list(a[i])
    row[j] = new
    out[i] = row
    out.src = a.src
    out.box = a.box
    if getattr(a, "shared", False):
        out.shared = True
    sp = getattr(a, "sparse", None)
    if sp is not None:
        w = len(row)
        b = _BLANK
        t = _rng_rank(sp, i)
        was = t < len(sp) and sp[t][0] == i
        now = any(x is not b for x in row)
        sp = list(sp)
        blanks = a.blank_cells
        if was and now:
            sp[t] = (i, row)
        elif now:
            sp.insert(t, (i, row))
            blanks -= w
        elif was:
            del sp[t]
            blanks += w
        out.sparse = sp
        out.blank_cells = blanks
        if was and now:
            # Positions over the filled rows are unchanged.
            p = t * w + j
            av = getattr(a, "any_view", None)
            if av is not None:
                av[0][p] = "" if new is b else new
                out.any_view = av
            got = getattr(a, "select_view", None)
            got = got.get(id(a)) if got else None
            if got is not None and got[0] is a and got[1] is not None:
                got = _select_view_patch(got[1], p, old, new)
                if got is not None:
                    out.select_view = {id(out): (out, got)}
    got = getattr(a, "count_view", False)
    if got:
        got = _count_view_patch(got, old, new)
        if got is not None:
            out.count_view = got
    got = getattr(a, "answers", None)
    if got:
        got = _answers_patch(got, old, new)
        if got:
            out.answers = got
    return out


_DIGITS = "0123456789"


def _gidx_sheet(sheet):
    idx = _gidx.get(sheet)
    if idx is not None:
        return idx
    pre = sheet + "!"
    n = len(pre)
    raw = _sheet_raw(sheet)
    # Keys grouped by their letters first: one check and one column number
    # per column, not a match per key (a 100,000-row column made this the
    # dearest step of its first large read). The stored values add the keys
    # no raw text holds (spilled cells), without a set of every key.
    extra = [q[n:] for q in _gval if q.startswith(pre) and q[n:] not in raw]
    by = {}
    for keys in (raw, extra):
        for k in keys:
            head = k.rstrip(_DIGITS)
            got = by.get(head)
            if got is None:
                by[head] = [k]
            else:
                got.append(k)
    idx = {}
    for head, ks in by.items():
        # The letters of a key are [A-Z]+ and digits follow them.
        if not (head and head.isascii() and head.isalpha() and head.isupper()):
            continue
        n = len(head)
        rows = [int(k[n:]) for k in ks if len(k) > n]
        if rows:
            rows.sort()
            idx[_colnum(head)] = rows
    _gidx[sheet] = idx
    return idx


def _gidx_note(q):
    # A key that may now hold a value, entered in a built index.
    sh, key = _qsplit(q)
    idx = _gidx.get(sh)
    if idx is None:
        return
    c, r = _split(key)
    rows = idx.setdefault(c, [])
    i = _bisect_left(rows, r)
    if i == len(rows) or rows[i] != r:
        rows.insert(i, r)


def _bisect_left(rows, r):
    # First position whose item is not below r.
    lo, hi = 0, len(rows)
    while lo < hi:
        mid = (lo + hi) // 2
        if rows[mid] < r:
            lo = mid + 1
        else:
            hi = mid
    return lo


def _bisect_right(rows, r):
    # First position whose item is above r.
    lo, hi = 0, len(rows)
    while lo < hi:
        mid = (lo + hi) // 2
        if r < rows[mid]:
            hi = mid
        else:
            lo = mid + 1
    return lo


# (a, b) -> the corners of a range inside the sheet: a range read by
# reference costs one look-up before _rng_box (tens of thousands of
# readers rerun by one edit each read a range or two).
_rng_boxes = {}


def _rng(sheet, a, b):
    box = _rng_boxes.get((a, b))
    if box is None:
        box = _corners(a, b)
        if not (_inside(box[0], box[1]) and _inside(box[2], box[3])):
            raise ValueError(a + ":" + b + " is #REF!")
        if len(_rng_boxes) >= _CORNERS_MAX:
            _rng_boxes.clear()
        _rng_boxes[(a, b)] = box
    c0, r0, c1, r1 = box
    if _rng_memo:
        # _rng_box's first step without the call (only large rectangles
        # are kept there): most reads of a large range.
        out = _rng_memo.get((sheet, c0, r0, c1, r1))
        if out is not None:
            return out
    return _rng_box(sheet, c0, r0, c1, r1)


def _rng_box(sheet, c0, r0, c1, r1):
    # The rectangle's values as rows; cells past the sheet's edge read as
    # blanks. A large rectangle keeps the (row index, row) pairs of its rows
    # that hold something in `sparse`, for the aggregates.
    w = c1 - c0 + 1
    n = w * (r1 - r0 + 1)
    mk = (sheet, c0, r0, c1, r1)
    if n >= _RNG_SHARED:
        # A shared value kept for this rectangle (patched by stores as the
        # growing rows are cut) answers first: most reads of large ranges.
        out = _rng_memo.get(mk)
        if out is not None:
            return out
    if n <= _RNG_PREFIX_CELLS:
        # A second bottom for one corner: the corner's rows are shared.
        pk = (sheet, c0, c1, r0)
        pb = _rng_prefix.get(pk)
        if pb is not None:
            return _rng_grow(pb, mk)
        top = _rng_tops.get(pk)
        if top is None:
            if n < _RNG_SHARED and mk not in _rng_once:
                # A window of a sliding column is its slice: no growing
                # range is looked for at its corner (which would fill the
                # tops with a corner a row).
                sl = _rng_slides.get((sheet, c0, c1))
                if sl.__class__ is _RngPrefix and sl.r0 <= r0 <= sl.hi + 1:
                    _rng_once.add(mk)
                    return _rng_window(sl, r0, r1, mk)
            if len(_rng_tops) < _RNG_TOPS_MAX:
                _rng_tops[pk] = r1
        elif top != r1 and len(_rng_prefix) < _RNG_PREFIX_MAX:
            pb = _rng_prefix[pk] = _RngPrefix(sheet, c0, c1, r0)
            _rng_cover(sheet, c0, c1)
            return _rng_grow(pb, mk)
    if n > _RNG_SPARSE:
        return _rng_sparse(sheet, c0, r0, c1, r1)
    if n >= _RNG_SHARED:
        out = _rng_memo.get(mk)
        if out is None:
            out = _rng_memo_keep(mk, _rng_dense(sheet, c0, r0, c1, r1))
            out.shared = True
        return out
    out = _rng_small.get(mk)
    if out is not None:
        return out
    if mk not in _rng_once:
        _rng_once.add(mk)
        return _rng_slid(sheet, c0, r0, c1, r1, mk)
    out = _rng_dense(sheet, c0, r0, c1, r1)
    out.shared = True
    if len(_rng_small) >= _RNG_SMALL_MAX:
        del _rng_small[next(iter(_rng_small))]
    _rng_small[mk] = out
    for c in range(c0, c1 + 1):
        p = sheet + "!" + _colname(c)
        _rng_watch.update([p + str(r) for r in range(r0, r1 + 1)])
    return out


class _RngPrefix:
    # The rows from one top-left corner down to `hi`, read once and grown
    # on demand, with the running extremes of their numbers as MAX and MIN
    # find them (the first error value met ends both) and the running sums
    # of their whole numbers.
    def __init__(self, sheet, c0, c1, r0):
        self.sheet, self.c0, self.c1, self.r0 = sheet, c0, c1, r0
        # The cell keys' front of a one-column prefix ("Sheet1!B"), else None.
        self.pre = sheet + "!" + _colname(c0) if c0 == c1 else None
        self.hi = r0 - 1
        self.rows = []
        self.gen = 0          # counts cuts: a slice of an older one is stale
        self.ext = {}         # max, min or sum -> [running values, first error or None]
        self.slices = {}      # last row -> the range value, once read twice
        self.once = set()

    def cut(self, r):
        # The cell at row r changed: rows from it on are read again.
        del self.rows[r - self.r0:]
        self.hi = r - 1
        self.gen += 1
        # Bottoms that were shared stay known: their next read shares again
        # (the first formula of a column to read one after an edit would
        # otherwise get a private copy, without the views kept on shared
        # values).
        self.once = {k for k in self.slices if k >= r}
        self.slices = {k: v for k, v in self.slices.items() if k < r}
        for run in self.ext.values():
            if run[1] is not None and run[1][0] >= r - self.r0:
                run[1] = None
            del run[0][r - self.r0:]

    def whole_sums(self, i0, i1):
        # (sum, count) of the cells of rows i0 .. i1 - 1 when every one holds
        # a whole number, else None. The running sums are exact (whole
        # numbers add exactly in any order), so a difference of two is the
        # window's own sum.
        run = self.ext.get(sum)
        if run is None:
            run = self.ext[sum] = [[], None]
        cum = run[0]
        k = len(cum)
        if k < i1:
            rows = self.rows
            s, n, other = cum[-1] if cum else (0, 0, 0)
            while k < i1:
                for x in rows[k]:
                    if x.__class__ is int:
                        s += x
                        n += 1
                    else:
                        other += 1
                cum.append((s, n, other))
                k += 1
        hi = cum[i1 - 1]
        if i0 == 0:
            return None if hi[2] else (hi[0], hi[1])
        lo = cum[i0 - 1]
        return None if hi[2] != lo[2] else (hi[0] - lo[0], hi[1] - lo[1])

    def extreme(self, n, pick):
        # The running extreme (pick is max or min) of the first n rows'
        # numbers, None when they hold none; raises the first error.
        run = self.ext.get(pick)
        if run is None:
            run = self.ext[pick] = [[], None]
        vals = run[0]
        if run[1] is None:
            i = len(vals)
            cur = vals[-1] if vals else None
            rows = self.rows
            while i < n:
                xs = rows[i]
                x = xs[0] if len(xs) == 1 else None
                if x.__class__ is not int and x.__class__ is not float:
                    # Anything but one plain number: the numbers _flat_into
                    # takes from the row.
                    xs = []
                    try:
                        _flat_into(rows[i], xs, True)
                    except ValueError as e:
                        run[1] = (i, str(e))
                        break
                for x in xs:
                    if cur is None:
                        cur = x
                    elif pick is max:
                        if x > cur:
                            cur = x
                    elif x < cur:
                        cur = x
                vals.append(cur)
                i += 1
        if run[1] is not None and run[1][0] < n:
            raise ValueError(run[1][1])
        return vals[n - 1]


def _rng_grow(pb, mk):
    # A growing range read as a slice of its corner's shared rows; a slice
    # read a second time is kept and shared like any other range value, and
    # so is a large one whose first read jumped past the rows read so far:
    # a fixed range read by a column of formulas (SUMIF's sum range under
    # a running MAX's corner) rather than the next bottom of a growing one.
    r1 = mk[4]
    out = pb.slices.get(r1)
    if out is not None:
        return out
    if r1 > pb.hi:
        if r1 > pb.hi + 1 and (r1 - pb.r0 + 1) * (pb.c1 - pb.c0 + 1) >= _RNG_SHARED:
            pb.once.add(r1)
        _rng_extend(pb, r1)
    # One copy, not a slice and then a copy of it (mostly r1 is the last).
    out = _Arr(pb.rows) if r1 == pb.hi else _Arr(pb.rows[:r1 - pb.r0 + 1])
    out.src = (pb.sheet, pb.r0)
    out.box = mk
    out.prefix = (pb, pb.gen)
    if r1 in pb.once:
        out.shared = True
        pb.slices[r1] = out
    else:
        pb.once.add(r1)
    return out


def _rng_slid(sheet, c0, r0, c1, r1, mk):
    # The first read of a small rectangle: a slice of its columns' sliding
    # rows when it lies in them or just below, else read as it is.
    sk = (sheet, c0, c1)
    pb = _rng_slides.get(sk)
    if pb.__class__ is _RngPrefix:
        if pb.r0 <= r0 <= pb.hi + 1:
            return _rng_window(pb, r0, r1, mk)
        pb = None
    out = _rng_dense(sheet, c0, r0, c1, r1)
    if pb is not None and pb[0] < r0 <= pb[1] + 1 and len(_rng_prefix) < _RNG_PREFIX_MAX:
        pk = (sheet, c0, c1, r0)
        got = _rng_prefix.get(pk)
        if got is None:
            got = _rng_prefix[pk] = _RngPrefix(sheet, c0, c1, r0)
            _rng_cover(sheet, c0, c1)
        if got.hi < r1:
            got.rows = list(out)
            got.hi = r1
        _rng_slides[sk] = got
    elif len(_rng_slides) < _RNG_PREFIX_MAX:
        _rng_slides[sk] = (r0, r1)
    return out


def _rng_extend(pb, r1):
    # A growing or sliding column's rows read on down to r1 (mostly one
    # more row: one column's read inline, without a range value made).
    p = pb.pre
    if p is not None:
        g = _gval
        if r1 == pb.hi + 1:
            pb.rows.append([g.get(p + str(r1), _BLANK)])
        else:
            pb.rows.extend([[g.get(p + str(r), _BLANK)] for r in range(pb.hi + 1, r1 + 1)])
    else:
        pb.rows.extend(_rng_dense(pb.sheet, pb.c0, pb.hi + 1, pb.c1, r1))
    pb.hi = r1


def _rng_window(pb, r0, r1, mk):
    # Rows r0..r1 of a sliding column's rows (r0 inside them or just below).
    if r1 > pb.hi:
        _rng_extend(pb, r1)
    out = _Arr(pb.rows[r0 - pb.r0:r1 - pb.r0 + 1])
    out.src = (pb.sheet, r0)
    out.box = mk
    return out


# (a, b) -> the box of a read expected next down a column of growing or
# sliding ranges (the bottom one row lower, or both corners), with the
# corners' column letters and whether it slid: a column of them read in
# order does not look up and split each formula's new cell keys. Taken
# when read; each read expects its own next one.
_rng_run_next = {}


def _rng_run_expect(c0, r0, c1, r1, ca, cb, slid):
    if r1 < NROWS:
        if len(_rng_run_next) >= _CORNERS_MAX:
            _rng_run_next.clear()
        if slid:
            _rng_run_next[(ca + str(r0 + 1), cb + str(r1 + 1))] = (c0, r0 + 1, c1, r1 + 1, ca, cb, True)
        else:
            _rng_run_next[(ca + str(r0), cb + str(r1 + 1))] = (c0, r0, c1, r1 + 1, ca, cb, False)


def _rng_running(name, sheet, a, b):
    # MAX, MIN or AVERAGE (name) of the range a:b: a growing range answers
    # from its corner's running extreme, a window of a growing or sliding
    # column of whole numbers from its running sums, as the function would
    # over the range, without the range value; anything else through the
    # function itself.
    nx = _rng_run_next.pop((a, b), None)
    if nx is not None:
        c0, r0, c1, r1, ca, cb, slid = nx
        box = nx
        if r1 < NROWS:
            # _rng_run_expect inline (the dict only shrinks here).
            if slid:
                _rng_run_next[(ca + str(r0 + 1), cb + str(r1 + 1))] = (c0, r0 + 1, c1, r1 + 1, ca, cb, True)
            else:
                _rng_run_next[(a, cb + str(r1 + 1))] = (c0, r0, c1, r1 + 1, ca, cb, False)
    else:
        box = _rng_boxes.get((a, b))
        if box is None:
            # A window read once is not worth keeping; outside the sheet, _rng
            # below gives the error.
            box = _corners(a, b)
            c0, r0, c1, r1 = box
            if not (0 <= c0 and c1 < NCOLS and 1 <= r0 and r1 <= NROWS):
                box = None
        else:
            c0, r0, c1, r1 = box
        if box is not None:
            # Plain keys in corner order: the next formula of the column
            # most likely reads one of these.
            ca, cb = _colname(c0), _colname(c1)
            if a == ca + str(r0) and b == cb + str(r1):
                _rng_run_expect(c0, r0, c1, r1, ca, cb, False)
                _rng_run_expect(c0, r0, c1, r1, ca, cb, True)
    if box is not None and (c1 - c0 + 1) * (r1 - r0 + 1) <= _RNG_PREFIX_CELLS:
        pb = _rng_prefix.get((sheet, c0, c1, r0))
        if name == "AVERAGE":
            if pb is None:
                pb = _rng_slides.get((sheet, c0, c1))
                if pb.__class__ is not _RngPrefix or not pb.r0 <= r0 <= pb.hi + 1:
                    pb = None
            if pb is not None:
                if r1 > pb.hi:
                    _rng_extend(pb, r1)
                got = pb.whole_sums(r0 - pb.r0, r1 - pb.r0 + 1)
                if got is not None:
                    return got[0] / got[1]
        elif pb is not None:
            if r1 > pb.hi:
                _rng_extend(pb, r1)
            got = pb.extreme(r1 - r0 + 1, max if name == "MAX" else min)
            return 0 if got is None else got
    return _FN_IMPL[name](_rng(sheet, a, b))


def _rng_filled_rows(a):
    # The (row index, row) pairs of a shared range value's rows that hold
    # something, worked out on first need: the views the aggregates keep
    # on large values then serve shared values of every size.
    b = _BLANK
    if a and len(a[0]) == 1:
        sp = [(i, row) for i, row in enumerate(a) if row[0] is not b]
    else:
        sp = []
        for i, row in enumerate(a):
            for v in row:
                if v is not b:
                    sp.append((i, row))
                    break
    a.sparse = sp
    a.blank_cells = (len(a) - len(sp)) * (len(a[0]) if a else 0)
    return sp


def _rng_memo_keep(mk, out):
    if len(_rng_memo) >= _RNG_MEMO_MAX:
        del _rng_memo[next(iter(_rng_memo))]
    _rng_memo[mk] = out
    _rng_cover(mk[0], mk[1], mk[3])
    return out


def _rng_dense(sheet, c0, r0, c1, r1):
    w = c1 - c0 + 1
    pre = [sheet + "!" + _colname(c) for c in range(c0, c1 + 1)]
    g = _gval
    # Read column by column and pair the columns up natively: one
    # comprehension per column costs far less than one per row.
    if w == 1:
        p = pre[0]
        out = _Arr([[g.get(p + str(r), _BLANK)] for r in range(r0, r1 + 1)])
    else:
        rs = [str(r) for r in range(r0, r1 + 1)]
        out = _Arr(map(list, zip(*[[g.get(p + r, _BLANK) for r in rs] for p in pre])))
    out.src = (sheet, r0)
    out.box = (sheet, c0, r0, c1, r1)
    return out


def _rng_sparse(sheet, c0, r0, c1, r1):
    mk = (sheet, c0, r0, c1, r1)
    out = _rng_memo.get(mk)
    if out is not None:
        return out
    w = c1 - c0 + 1
    blank = [_BLANK] * w
    out = _Arr([blank] * (r1 - r0 + 1))
    g = _gval
    pre = sheet + "!"
    if c0 == c1:
        rows = _rng_column_rows(sheet, c0, r0, r1)
        out.sparse = _rng_sparse_column(out, blank, rows, pre + _colname(c0), r0, r1)
        out.src = (sheet, r0)
        out.box = mk
        out.blank_cells = len(out) - len(out.sparse)
        return _rng_memo_keep(mk, out)
    filled = set()
    idx = _gidx_sheet(sheet)
    for c in range(c0, min(c1, NCOLS - 1) + 1):
        rows = idx.get(c)
        if not rows:
            continue
        lo = _bisect_left(rows, r0)
        hi = _bisect_left(rows, r1 + 1)
        if lo == hi:
            continue
        p = pre + _colname(c)
        j = c - c0
        for r in rows[lo:hi]:
            v = g.get(p + str(r), blank)
            if v is blank:
                continue
            i = r - r0
            row = out[i]
            if row is blank:
                row = out[i] = [_BLANK] * w
                filled.add(i)
            row[j] = v
    out.src = (sheet, r0)
    out.box = mk
    out.sparse = [(i, out[i]) for i in sorted(filled)]
    out.blank_cells = (len(out) - len(filled)) * w
    return _rng_memo_keep(mk, out)


def _rng_column_rows(sheet, c, r0, r1):
    # The rows in order that may hold a value of column c between rows r0
    # and r1 (more are allowed), or None for none.
    if c >= NCOLS:
        return None
    if sheet not in _gidx:
        n = _rng_direct[0] + r1 - r0 + 1
        if n <= len(_sheet_raw(sheet)):
            _rng_direct[0] = n
            return range(r0, r1 + 1)
    return _gidx_sheet(sheet).get(c)


def _rng_sparse_column(out, blank, rows, p, r0, r1):
    # The filled rows of a one-column _rng_sparse (out all blank rows,
    # rows in order that may hold a value, p its key prefix), filled in:
    # the rows come in order, so they are listed as they are met, with no
    # set to sort.
    sp = []
    if rows:
        lo = _bisect_left(rows, r0)
        hi = _bisect_left(rows, r1 + 1)
        g = _gval
        rs = rows[lo:hi]
        if not rs:
            return sp
        vals = [g.get(p + str(r), blank) for r in rs]
        a = rs[0] - r0
        b = rs[-1] - r0 + 1
        # A run of stored rows, each once, every one holding a value (a
        # filled column): its rows go in with one slice, without a step per
        # row. blank is a list no stored value equals.
        if b - a == len(rs) and not vals.count(blank):
            made = [[v] for v in vals]
            out[a:b] = made
            # The values read are the filled cells in order: the view of
            # them the aggregates make on first need (_sparse_any).
            out.any_view = (vals, len(out) - len(made))
            return list(zip(range(a, b), made))
        for r, v in zip(rs, vals):
            if v is blank:
                continue
            i = r - r0
            if out[i] is blank:
                row = out[i] = [v]
                sp.append((i, row))
            else:
                out[i][0] = v
    return sp


def _rng_keys(sheet, a, b):
    c0, r0, c1, r1 = _corners(a, b)
    if not (_inside(c0, r0) and _inside(c1, r1)):
        raise ValueError(a + ":" + b + " is #REF!")
    pre = [sheet + "!" + _colname(c) for c in range(c0, c1 + 1)]
    return [[p + str(r) for p in pre] for r in range(r0, r1 + 1)]


def _spec_rect(text, upper=False):
    # A range typed into a panel as (sheet, c0, r0, c1, r1), corners in
    # order; None for anything unreadable or outside the sheet.
    try:
        t = str(text or "").strip()
        if not t:
            return None
        if "!" in t:
            sheet, ref = t.rsplit("!", 1)
            sheet = sheet.strip().strip("'")
        else:
            sheet, ref = _cur, t
        ref = ref.replace("$", "").strip()
        if upper:
            ref = ref.upper()
        parts = ref.split(":")
        c0, r0, c1, r1 = _corners(parts[0].strip(), parts[-1].strip())
    except Exception:
        return None
    if not (_inside(c0, r0) and _inside(c1, r1)):
        return None
    return sheet, c0, r0, c1, r1


def _spec_keys(text, upper=False):
    # A range typed into a panel, as a flat list of qualified keys (row by
    # row); never fails: anything unreadable gives no keys.
    rect = _spec_rect(text, upper)
    if rect is None:
        return []
    sheet, c0, r0, c1, r1 = rect
    return [k for row in _rng_keys(sheet, _join(c0, r0), _join(c1, r1)) for k in row]


def _indirect(sheet, text, a1=True):
    # A1 notation is the only one there is, so the flag is not consulted.
    # Text that is no reference fails with #REF!; a function's error value
    # (marked, `_ErrV`) fails with that error.
    if text.__class__ is _ErrV:
        text._fail()
    t = str(text).strip().strip('"').replace("$", "")
    if "!" in t:
        sheet, t = t.rsplit("!", 1)
        if len(sheet) >= 2 and sheet[0] == "'" and sheet[-1] == "'":
            sheet = sheet[1:-1].replace("''", "'")
    corners = t.split(":", 1)
    for k in corners:
        if not _KEY_RE.fullmatch(k) or not _inside(*_split(k)) or sheet not in _sheetnames:
            raise ValueError(str(text) + " is #REF!")
    if _rc_pass[0] is not None:
        c0, r0 = _split(corners[0])
        c1, r1 = _split(corners[-1])
        _rc_need(sheet, min(c0, c1), min(r0, r1), max(c0, c1), max(r0, r1))
    if len(corners) == 2:
        return _rng(sheet, corners[0], corners[1])
    return _cell(sheet, corners[0])


def _offset(sheet, col, row, rows, cols, height=None, width=None):
    c = col + int(cols)
    r = row + int(rows)
    if c < 0 or r < 1:
        return "#REF"
    h = 1 if height is None else int(height)
    w = 1 if width is None else int(width)
    if h == 1 and w == 1:
        if _rc_pass[0] is not None:
            _rc_need(sheet, c, r, c, r)
        return _cell(sheet, _join(c, r))
    if h < 1 or w < 1:
        c1, r1 = c + w - 1, r + h - 1
        if _rc_pass[0] is not None and c1 >= 0 and r1 >= 1:
            _rc_need(sheet, min(c, c1), min(r, r1), max(c, c1), max(r, r1))
        return _rng(sheet, _join(c, r), _join(c1, r1))
    # Past the right or bottom edge cells read as blanks; a target larger
    # than the sheet itself is no reference at all.
    if h > NROWS or w > NCOLS:
        return "#REF"
    if _rc_pass[0] is not None:
        _rc_need(sheet, c, r, c + w - 1, r + h - 1)
    return _rng_box(sheet, c, r, c + w - 1, r + h - 1)
