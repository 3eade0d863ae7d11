# Database functions: an aggregate over the field of the records of a table
# that match a criteria range.  Criteria rows are alternatives (any one row
# may match); the columns of one row must all hold, each by the criterion
# test of the conditional aggregates.


def _db_text(v):
    return "" if v is _BLANK or v is None else str(v) if not isinstance(v, str) else v


# Criteria contents kept per table: a column of D-functions whose criteria
# ranges all differ keeps no more than this many pickings at once.
_DB_KEEP = 64


class _DbVals(list):
    # The picked field values of the matching records, with their numbers
    # (logicals, text and blanks left out) in `nums`.
    pass


def _db_pick(db, heads, cr, col):
    out = _DbVals(rec[col] for rec in _db_scan(db, heads, cr) if 0 <= col < len(rec))
    out.nums = [v for v in out if _isnum(v)]
    return out


def _dbase(database, field, criteria):
    # The picked field values of the matching records, or an error text.
    db = _2d(database)
    cr = _2d(criteria)
    if len(db) < 2 or not cr:
        return "#VALUE"
    heads = [_db_text(v) for v in db[0]]
    if isinstance(field, bool):
        return "#VALUE"
    if isinstance(field, (int, float)):
        col = int(field) - 1
    elif isinstance(field, str) and field in heads:
        col = heads.index(field)
    else:
        return "#VALUE"
    # A sheet range is read afresh by every formula, so what one table range
    # gives under one criteria content and field is kept beside the large
    # range values, and dropped whenever a value lands inside the range or
    # values change in bulk: a column of DSUMs over one table tests its
    # records and picks its field once.
    box = getattr(db, "box", None)
    if box is None:
        return _db_pick(db, heads, cr, col)
    key = box + ("dbase",)
    per = _rng_memo.get(key)
    if per is None:
        per = _rng_memo_keep(key, {})
    sig = (col, tuple(tuple((type(v).__name__, v) for v in row) for row in cr))
    got = per.get(sig)
    if got is None:
        if len(per) >= _DB_KEEP:
            per.clear()
        got = per[sig] = _db_pick(db, heads, cr, col)
    return got


def _db_scan(db, heads, cr):
    # Each criteria row as a list of (database column, test); None for a
    # row that can never match.
    chead = [_db_text(v) for v in cr[0]]
    alts = []
    for row in cr[1:]:
        tests = []
        ok = True
        for j, c in enumerate(row):
            if c is _BLANK or c is None or (isinstance(c, str) and c == ""):
                continue
            h = chead[j] if j < len(chead) else ""
            if h not in heads:
                ok = False
                break
            tests.append((heads.index(h), _crit(c)))
        alts.append(tests if ok else None)
    live = [t for t in alts if t is not None]
    every = not alts
    out = []
    for i in range(1, len(db)):
        rec = db[i]
        if not every:
            hit = False
            for tests in live:
                if all(t(rec[k] if k < len(rec) else _BLANK) for k, t in tests):
                    hit = True
                    break
            if not hit:
                continue
        out.append(rec)
    return out


def _dfunc(reduce):
    def fn(database, field, criteria):
        vals = _dbase(database, field, criteria)
        if isinstance(vals, str):
            return vals
        return reduce(vals)
    return fn


def _dget(vals):
    if not vals:
        return "#VALUE"
    if len(vals) > 1:
        return "#NUM"
    return vals[0]


def _dprod(vals):
    p = 1
    for v in vals.nums:
        p *= v
    return p


def _davg(vals):
    xs = vals.nums
    return sum(xs) / len(xs) if xs else "#DIV/0"


_FN_IMPL.update({
    "DSUM": _dfunc(lambda vals: sum(vals.nums)),
    "DAVERAGE": _dfunc(_davg),
    "DCOUNT": _dfunc(lambda vals: len(vals.nums)),
    "DCOUNTA": _dfunc(lambda vals: sum(1 for v in vals if not _arr_empty(v))),
    "DMAX": _dfunc(lambda vals: max(vals.nums) if vals.nums else 0),
    "DMIN": _dfunc(lambda vals: min(vals.nums) if vals.nums else 0),
    "DPRODUCT": _dfunc(_dprod),
    "DSTDEV": _dfunc(lambda vals: _sd(vals.nums, True)),
    "DSTDEVP": _dfunc(lambda vals: _sd(vals.nums, False)),
    "DVAR": _dfunc(lambda vals: _variance(vals.nums, True)),
    "DVARP": _dfunc(lambda vals: _variance(vals.nums, False)),
    "DGET": _dfunc(_dget),
})
