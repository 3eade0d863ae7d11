# Helpers shared by the worksheet function families: argument flattening,
# the "A" reading, lookup equality, wildcards and result cleaning.
#
# The blank value is recognised by identity (`is _BLANK`): it is an integer
# 0 for arithmetic, but aggregates skip it.


def _isnum(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and v is not _BLANK


def _flat_into(seq, out, errors):
    # Numbers inside an array: logicals, text and blanks are skipped.
    for v in seq:
        t = type(v)
        if t is int or t is float:
            out.append(v)
        elif t is list or isinstance(v, list):
            # A one-column range's row holding a plain number: no call.
            if len(v) == 1:
                x = v[0]
                tx = type(x)
                if tx is int or tx is float:
                    out.append(x)
                    continue
            _flat_into(v, out, errors)
        elif t is str:
            if errors and v in _XL_ERRORS:
                raise ValueError("a value is " + v)
        elif t is bool or v is _BLANK or v is None:
            continue
        elif isinstance(v, (int, float)):
            out.append(v)
        elif isinstance(v, str) and errors and v in _XL_ERRORS:
            raise ValueError("a value is " + v)


def _sparse_rows(a):
    # The rows that hold something of a large or shared range value, as
    # (row index, row) pairs (its other rows are all blanks); None for any
    # other value. Aggregates that skip blanks read only these, and keep
    # what they derive on the value.
    if type(a) is _Arr:
        sp = a.sparse
        if sp is None and a.shared:
            sp = _rng_filled_rows(a)
        return sp
    return None


# A large range value is shared by the formulas that read it, so what the
# aggregates derive from it is kept on the value itself.

def _sparse_any(a):
    # (the values of the rows that hold something, with blanks as "", the
    # number of blank cells in the other rows) of a large range value.
    got = getattr(a, "any_view", None)
    if got is None:
        b = _BLANK
        if a and len(a[0]) == 1:
            # One column: one comprehension, not a generator per row.
            vals = ["" if row[0] is b else row[0] for _i, row in a.sparse]
        else:
            vals = []
            for _i, row in a.sparse:
                vals.extend("" if v is b else v for v in row)
        got = a.any_view = (vals, a.blank_cells)
    return got


def _sparse_flat(a, errors):
    # The numbers _flat takes from a large range value (or the error it
    # raises), worked out once per value.
    cache = getattr(a, "flat_view", None)
    if cache is None:
        cache = a.flat_view = {}
    got = cache.get(errors)
    if got is None:
        got = _column_numbers(a)
        if got is None:
            got = []
            try:
                for _i, row in a.sparse:
                    # Plain numbers of one-column rows inline: a call per row
                    # was most of the cost.
                    if len(row) == 1:
                        v = row[0]
                        t = type(v)
                        if t is int or t is float:
                            got.append(v)
                            continue
                    _flat_into(row, got, errors)
            except ValueError as e:
                got = str(e)
        cache[errors] = got
    if isinstance(got, str):
        raise ValueError(got)
    return got


def _column_numbers(a):
    # The filled cells of a one-column large range value when every one is
    # a plain number (a column of amounts), by one comprehension over the
    # values view when one is made; else None.
    if not (a and len(a[0]) == 1):
        return None
    av = a.any_view
    vals = av[0] if av is not None else [row[0] for _i, row in a.sparse]
    got = [x for x in vals if x.__class__ is int or x.__class__ is float]
    return got if len(got) == len(vals) else None


def _flat(*args, errors=True):
    out = []
    for a in args:
        if isinstance(a, list):
            if _sparse_rows(a) is None:
                _flat_into(a, out, errors)
            else:
                out.extend(_sparse_flat(a, errors))
        elif a is _BLANK or a is None:
            continue
        elif isinstance(a, bool):
            out.append(1 if a else 0)
        elif isinstance(a, (int, float)):
            out.append(a)
        elif isinstance(a, str) and errors and a in _XL_ERRORS:
            raise ValueError("a value is " + a)
    return out


def _num(*args, errors=True):
    return _flat(*args, errors=errors)


def _flat_any_into(seq, out):
    # One call per list, not per value: ranges are mostly rows of scalars.
    for v in seq:
        if isinstance(v, list):
            _flat_any_into(v, out)
        elif v is _BLANK:
            out.append("")
        else:
            out.append(v)


def _flat_any(*args):
    out = []
    _flat_any_into(args, out)
    return out


def _2d(v):
    if isinstance(v, list):
        if not v:
            return v
        if isinstance(v[0], list):
            return v
        return [[x] for x in v]
    return [[v]]


def _xeq(a, b):
    if isinstance(a, str) and isinstance(b, str):
        return a.lower() == b.lower()
    if isinstance(a, bool) != isinstance(b, bool):
        return False
    return a == b


def _wild_rx(pat):
    out = []
    i = 0
    pat = str(pat)
    while i < len(pat):
        c = pat[i]
        if c == "~" and i + 1 < len(pat):
            out.append(re.escape(pat[i + 1]))
            i += 2
            continue
        if c == "*":
            out.append(".*")
        elif c == "?":
            out.append(".")
        else:
            out.append(re.escape(c))
        i += 1
    return "".join(out)


def _wildmatch(text, pat):
    return re.fullmatch(_wild_rx(pat), str(text), re.I | re.S) is not None


def _gap_fix(v):
    if isinstance(v, float) and v == v and abs(v) != float("inf"):
        c = _clean15(v)
        if c == int(c) and abs(c) < 1e15:
            return int(c)
        return c
    return v


def _gap_nums_a(*args):
    out = []
    for v in _flat_any(*args):
        if v == "" and isinstance(v, str):
            continue
        if v is None:
            continue
        if isinstance(v, bool):
            out.append(1 if v else 0)
        elif isinstance(v, (int, float)):
            out.append(v)
        elif isinstance(v, str):
            out.append(0)
    return out


def _gap_sorted_nums(*args):
    return sorted(v for v in _flat_any(*args) if _isnum(v))


def _gap_sortkey(v):
    if v is _BLANK or v is None or (isinstance(v, str) and v == ""):
        return (3, 0)
    if isinstance(v, bool):
        return (2, int(v))
    if isinstance(v, (int, float)):
        return (0, v)
    return (1, str(v).lower())


def _variance(vals, sample=True):
    n = len(vals)
    if n < (2 if sample else 1):
        return "#DIV/0!"
    m = sum(vals) / n
    return sum((x - m) ** 2 for x in vals) / (n - 1 if sample else n)


def _sd(vals, sample=True):
    v = _variance(vals, sample)
    return v if isinstance(v, str) else math.sqrt(v)


def _var_of(vals, sample=True):
    v = _variance(vals, sample)
    if isinstance(v, str):
        raise ZeroDivisionError("division by zero")
    return v


def _pairs(xs, ys):
    a = _flat_any(xs)
    b = _flat_any(ys)
    return [(x, y) for x, y in zip(a, b) if _isnum(x) and _isnum(y)]


def _line_fit(x, y, const=True):
    n = len(x)
    if const:
        if n < 2:
            return None
        mx = sum(x) / n
        my = sum(y) / n
        sxx = sum((a - mx) ** 2 for a in x)
        if sxx == 0:
            return None
        slope = sum((a - mx) * (b - my) for a, b in zip(x, y)) / sxx
        return slope, my - slope * mx
    sxx = sum(a * a for a in x)
    if sxx == 0:
        return None
    return sum(a * b for a, b in zip(x, y)) / sxx, 0.0


def _flagv(v):
    # A logical flag or mode argument read by the conversion rule, not by
    # truthiness: numeric text converts, "TRUE"/"FALSE" read as themselves,
    # other text is a value error ("#VALUE!"); an error value passes.
    if v.__class__ is str:
        if v[:1] == "#":
            raise ValueError("a value is " + v)
        u = v.strip().upper()
        if u == "TRUE" or u == "FALSE":
            return u == "TRUE"
        try:
            return float(v) != 0
        except ValueError:
            raise TypeError("a flag is text: " + v) from None
    if isinstance(v, list):
        raise TypeError("a flag is an array")
    return bool(v)


# The most values one computed array may hold (an Excel column's height):
# checked before an array is built, so no formula can take the server's
# memory. Excel's longest text, checked before a text is built.
_ARR_CELLS_MAX = 1048576
_TEXT_MAX = 32767


def _arr_too_big(rows, columns):
    return rows * columns > _ARR_CELLS_MAX


def _text_room(n):
    # Fails ("#VALUE!") before a text of more than n characters is built.
    if n > _TEXT_MAX:
        raise ValueError("a text longer than 32,767 characters is #VALUE!")
