# Mathematics and aggregates: sums and counts, rounding, powers and
# trigonometry, combinatorics, random numbers, matrices and numerals.
# Domain trouble surfaces as the math module's own failures, which the
# evaluator maps to "#NUM!" / "#DIV/0!".

import random


def _f(x):
    return float(x)


def _i(x):
    return int(float(x))


# ---- aggregates ----------------------------------------------------------------------

def _one_shared(args, name, fn):
    # fn(*args), kept on the value when args is one shared range: every
    # formula of a recalculation that sums (counts, ...) that range gets
    # the one answer instead of reading all its numbers again.
    # Only such a value carries answers (a small range read once, most
    # windows, goes straight to fn), so the kept answer is looked up first,
    # without _kept_get's call: most formulas of a column find it. The
    # builder is made elsewhere, as a closure here would cost every call.
    if len(args) == 1:
        a = args[0]
        if type(a) is _Arr:
            memo = a.answers
            if memo is not None:
                got = memo.get((name,))
                if got is not None and not got[0]:
                    return got[1]
            if _sparse_rows(a) is not None:
                return _kept_answer(a, (name,), (), _later(fn, args))
    return fn(*args)


def _later(fn, args):
    # fn(*args) as a call to make later.
    return lambda: fn(*args)


def _flat_one(v, errors):
    xs = []
    _flat_into((v,), xs, errors)
    return xs


def _answers_patch(answers, old, new):
    # The kept answers of a shared range whose one value changed from old to
    # new: SUM while it is a whole number (exact in any order) and COUNT;
    # every other answer is worked out again.
    out = {}
    got = answers.get(("SUM",))
    if got is not None and type(got[1]) is int:
        try:
            xo = _flat_one(old, True)
            xn = _flat_one(new, True)
        except ValueError:
            xn = None
        if xn is not None and all(type(x) is int for x in xo + xn):
            out[("SUM",)] = ((), got[1] - sum(xo) + sum(xn))
    got = answers.get(("COUNT",))
    if got is not None:
        out[("COUNT",)] = ((), got[1] - len(_flat_one(old, False)) + len(_flat_one(new, False)))
    return out


def _sum(*args):
    return sum(_flat(*args))


def SUM(*args):
    return _one_shared(args, "SUM", _sum)


def _average(*args):
    xs = _flat(*args)
    if not xs:
        return "#DIV/0!"
    return sum(xs) / len(xs)


def AVERAGE(*args):
    if len(args) == 1:
        a = args[0]
        if type(a) is _Arr and a.sparse is None and not a.shared:
            # One small range read once (a sliding window): _average's
            # reading without the steps between.
            xs = []
            _flat_into(a, xs, True)
            return sum(xs) / len(xs) if xs else "#DIV/0!"
    return _one_shared(args, "AVERAGE", _average)


def AVG(*args):
    xs = _num(*args)
    return sum(xs) / len(xs) if xs else 0


def _grown_extreme(args, pick):
    # MAX or MIN of one growing range from its corner's running extreme
    # ((value,) with None for no numbers); None when that does not apply.
    if len(args) == 1 and type(args[0]) is _Arr:
        p = getattr(args[0], "prefix", None)
        if p is not None and p[1] == p[0].gen:
            return (p[0].extreme(len(args[0]), pick),)
    return None


def _extreme_of(pick, args):
    xs = _num(*args)
    return pick(xs) if xs else 0


def _extreme(args, pick, name):
    # MAX or MIN (pick): a growing range from its running extreme, one
    # shared range once per recalculation, anything else read in full.
    got = _grown_extreme(args, pick)
    if got is not None:
        return 0 if got[0] is None else got[0]
    return _one_shared(args, name, lambda *a: _extreme_of(pick, a))


def MIN(*args):
    return _extreme(args, min, "MIN")


def MAX(*args):
    return _extreme(args, max, "MAX")


def _count(*args):
    return len(_flat(*args, errors=False))


def COUNT(*args):
    return _one_shared(args, "COUNT", _count)


def _empty(v):
    return v is _BLANK or v is None or (isinstance(v, str) and v == "")


def _count_parts(args):
    # (values to test, blank cells known without testing) over the
    # arguments; a large range gives only the rows that hold something.
    vals = []
    blanks = 0
    for a in args:
        if _sparse_rows(a) is None:
            vals.extend(_flat_any(a))
        else:
            v, b = _sparse_any(a)
            vals.extend(v)
            blanks += b
    return vals, blanks


def _filled(vals):
    # The values of a flattened list (blanks already "") that are not empty.
    return len(vals) - vals.count("") - vals.count(None)


def COUNTA(*args):
    n = 0
    for a in args:
        if _sparse_rows(a) is None:
            n += _filled(_flat_any(a))
        else:
            # Once per large range value: its formulas share it.
            got = getattr(a, "filled_count", None)
            if got is None:
                got = a.filled_count = _filled(_sparse_any(a)[0])
            n += got
    return n


def COUNTBLANK(*args):
    vals, n = _count_parts(args)
    for v in vals:
        if _empty(v) or (not isinstance(v, str) and v == 0):
            n += 1
    return n


def PRODUCT(*args):
    xs = _num(*args)
    if not xs:
        return 0
    p = 1
    for x in xs:
        p *= x
    return p


def AVERAGEA(*args):
    xs = _gap_nums_a(*args)
    if not xs:
        return "#DIV/0!"
    return sum(xs) / len(xs)


def MAXA(*args):
    xs = _gap_nums_a(*args)
    return max(xs) if xs else 0


def MINA(*args):
    xs = _gap_nums_a(*args)
    return min(xs) if xs else 0


def SUMSQ(*args):
    return sum(x * x for x in _num(*args))


def _prod_num(v):
    if isinstance(v, bool):
        return 1 if v else 0
    if _isnum(v):
        return v
    return 0


def _prod_at(seqs, i):
    # The product of the i-th values of the sequences, as SUMPRODUCT reads them.
    p = 1
    for s in seqs:
        p *= _prod_num(s[i])
    return p


def _sumproduct_sparse(arrays):
    # SUMPRODUCT over large range values of one shape: a product is 0
    # unless every factor is filled, so only the rows that hold something
    # in the sparsest of them are read. None when the shortcut does not
    # apply.
    best = None
    n = len(arrays[0]) if isinstance(arrays[0], list) else -1
    for a in arrays:
        if not isinstance(a, list) or len(a) != n or not n or not isinstance(a[0], list):
            return None
        sp = _sparse_rows(a)
        if sp is not None and (best is None or len(sp) < len(best)):
            best = sp
    if best is None:
        return None
    w = len(arrays[0][0])
    if any(len(a[0]) != w for a in arrays):
        return None
    total = 0
    for i, _row in best:
        rows = [a[i] for a in arrays]
        if any(len(r) != w for r in rows):
            return None
        for j in range(w):
            total += _prod_at(rows, j)
    return total


def SUMPRODUCT(*arrays):
    if arrays:
        got = _sumproduct_sparse(arrays)
        if got is not None:
            return got
    cols = [_flat_any(a) if isinstance(a, list) else [a] for a in arrays]
    if not cols:
        return 0
    n = min(len(c) for c in cols)
    total = 0
    for i in range(n):
        total += _prod_at(cols, i)
    return total


def SUMX2MY2(xs, ys):
    return sum(x * x - y * y for x, y in _pairs(xs, ys))


def SUMX2PY2(xs, ys):
    return sum(x * x + y * y for x, y in _pairs(xs, ys))


def SUMXMY2(xs, ys):
    return sum((x - y) ** 2 for x, y in _pairs(xs, ys))


def SERIESSUM(x, n, m, coefficients):
    x, n, m = _f(x), _f(n), _f(m)
    return sum(c * x ** (n + i * m) for i, c in enumerate(_num(coefficients)))


def PERCENTOF(subset, everything):
    total = sum(_num(everything))
    if total == 0:
        return "#DIV/0!"
    return sum(_num(subset)) / total


def AGGREGATE(function_num, options, ref, k=None):
    fn = _i(function_num)
    opt = _i(options)
    vals = _flat_any(ref)
    errs = [v for v in vals if _ERRSTR(v)]
    if errs and opt not in (6, 7):
        return errs[0]
    nums = [v for v in vals if _isnum(v)]
    if fn == 1:
        return sum(nums) / len(nums) if nums else "#DIV/0"
    if fn == 2:
        return len(nums)
    if fn == 3:
        return sum(1 for v in vals if not _empty(v))
    if fn == 4:
        return max(nums) if nums else 0
    if fn == 5:
        return min(nums) if nums else 0
    if fn == 6:
        p = 1.0
        for x in nums:
            p *= x
        return p
    if fn == 9:
        return sum(nums)
    simple = {7: "STDEV", 8: "STDEVP", 10: "VAR", 11: "VARP", 12: "MEDIAN", 13: "MODE"}
    if fn in simple:
        return _BUILTINS[simple[fn]](nums)
    withk = {14: "LARGE", 15: "SMALL", 16: "PERCENTILE", 17: "QUARTILE",
             18: "PERCENTILEEXC", 19: "QUARTILEEXC"}
    if fn in withk and k is not None:
        return _BUILTINS[withk[fn]](nums, k)
    return "#VALUE!"


_SUBTOTAL_FNS = {1: "AVERAGE", 2: "COUNT", 3: "COUNTA", 4: "MAX", 5: "MIN", 6: "PRODUCT",
                 7: "STDEV", 8: "STDEVP", 9: "SUM", 10: "VAR", 11: "VARP"}


def _subtotal_hidden(code):
    # 0-based grid rows of the sheet on screen that SUBTOTAL leaves out.
    hidden = set(_hook("_hidden_now") or _hidden_rows)
    if code < 100:
        hidden -= set(_hidden_rows)
        for g in _outline:
            if g.get("collapsed"):
                hidden -= set(range(int(g["r0"]) - 1, int(g["r1"])))
    return hidden


def SUBTOTAL(function_num, *refs):
    code = _i(function_num)
    name = _SUBTOTAL_FNS.get(code % 100)
    if name is None or code % 100 != code % 100 or code < 0:
        return "#VALUE!"
    hidden = _subtotal_hidden(code)
    out = []
    for r in refs:
        src = getattr(r, "src", None) if isinstance(r, list) else None
        if src and hidden and src[0] == _cur:
            first = int(src[1])
            r = [row for i, row in enumerate(r) if (first + i - 1) not in hidden]
        out.append(r)
    return _BUILTINS[name](*out)


# ---- rounding and integers -------------------------------------------------------------

# The rounding number formats use, called without a wrapper.
ROUND = _xlround


def _round_dir(x, n, up):
    x = _f(x)
    n = _i(n)
    p = 10.0 ** n
    y = _clean15(abs(x) * p)
    r = (math.ceil(y) if up else math.floor(y)) / p
    return -r if x < 0 else r


def ROUNDUP(x, n=0):
    return _round_dir(x, n, True)


def ROUNDDOWN(x, n=0):
    return _round_dir(x, n, False)


def TRUNC(x, n=0):
    return _round_dir(x, n, False)


def INT(x):
    return math.floor(_f(x))


def MROUND(x, m):
    x, m = _f(x), _f(m)
    if m == 0:
        return 0
    if x * m < 0:
        return "#NUM!"
    return _xlround(x / m, 0) * m


def _ceil_floor(x, sig, up):
    x, sig = _f(x), _f(sig)
    if sig == 0:
        return 0
    if x > 0 and sig < 0:
        return "#NUM!"
    q = _clean15(x / sig)
    return (math.ceil(q) if up else math.floor(q)) * sig


def CEILING(x, significance=1):
    return _ceil_floor(x, significance, True)


def FLOOR(x, significance=1):
    return _ceil_floor(x, significance, False)


def _ceil_floor_math(x, sig, mode, up):
    x, sig, mode = _f(x), abs(_f(sig)), _flagv(mode)
    if sig == 0:
        return 0
    q = _clean15(x / sig)
    if x < 0 and mode:
        up = not up
    return _gap_fix((math.ceil(q) if up else math.floor(q)) * sig)


def CEILINGMATH(x, significance=1, mode=0):
    return _ceil_floor_math(x, significance, mode, True)


def FLOORMATH(x, significance=1, mode=0):
    return _ceil_floor_math(x, significance, mode, False)


def CEILINGPRECISE(x, significance=1):
    return _ceil_floor_math(x, significance, 0, True)


def ISOCEILING(x, significance=1):
    return _ceil_floor_math(x, significance, 0, True)


def FLOORPRECISE(x, significance=1):
    return _ceil_floor_math(x, significance, 0, False)


def EVEN(x):
    x = _f(x)
    n = math.ceil(abs(x))
    if n % 2:
        n += 1
    return -n if x < 0 else n


def ODD(x):
    x = _f(x)
    n = math.ceil(abs(x))
    if n % 2 == 0:
        n += 1
    return -n if x < 0 else n


def QUOTIENT(a, b):
    a, b = _f(a), _f(b)
    return int(a / b)


_MOD_EXACT = 2 ** 26


def MOD(a, b):
    # Small integers (most): Python's remainder takes the divisor's sign as
    # the float formula does, and is exact where the float quotient's
    # rounding cannot reach the next integer.
    if a.__class__ is int and b.__class__ is int and 0 < abs(b) < _MOD_EXACT and abs(a) < _MOD_EXACT:
        return a % b
    a, b = _f(a), _f(b)
    return _gap_fix(a - b * math.floor(a / b))


def SIGN(x):
    x = _f(x)
    return 1 if x > 0 else (-1 if x < 0 else 0)


def ABS(x):
    return abs(x) if _isnum(x) else abs(_f(x))


# ---- powers, logarithms, trigonometry ------------------------------------------------------

def POWER(a, b):
    a, b = _f(a), _f(b)
    if a == 0 and b == 0:
        return "#NUM!"
    if a == 0 and b < 0:
        return "#DIV/0!"
    if a < 0 and b != int(b):
        return "#NUM!"
    return a ** b


def SQRT(x):
    return math.sqrt(_f(x))


def EXP(x):
    return math.exp(_f(x))


def LN(x):
    return math.log(_f(x))


def LOG10(x):
    return math.log10(_f(x))


def LOG(x, base=10):
    return math.log(_f(x), _f(base))


def PI():
    return math.pi


def SQRTPI(x):
    return math.sqrt(_f(x) * math.pi)


def _unary(fn):
    return lambda x: fn(_f(x))


SIN = _unary(math.sin)
COS = _unary(math.cos)
TAN = _unary(math.tan)
ASIN = _unary(math.asin)
ACOS = _unary(math.acos)
ATAN = _unary(math.atan)
SINH = _unary(math.sinh)
COSH = _unary(math.cosh)
TANH = _unary(math.tanh)
ASINH = _unary(math.asinh)
DEGREES = _unary(math.degrees)
RADIANS = _unary(math.radians)


def ATAN2(x, y):
    x, y = _f(x), _f(y)
    if x == 0 and y == 0:
        return "#DIV/0!"
    return math.atan2(y, x)


def ACOSH(x):
    x = _f(x)
    if x < 1:
        return "#NUM!"
    return math.acosh(x)


def ATANH(x):
    x = _f(x)
    if abs(x) >= 1:
        return "#NUM!"
    return math.atanh(x)


def ACOT(x):
    return math.pi / 2 - math.atan(_f(x))


def ACOTH(x):
    x = _f(x)
    if abs(x) <= 1:
        return "#NUM!"
    return 0.5 * math.log((x + 1) / (x - 1))


def _recip(d):
    if d == 0:
        return "#DIV/0!"
    return 1 / d


def COT(x):
    x = _f(x)
    if x == 0:
        return "#DIV/0!"
    return _recip(math.tan(x))


def COTH(x):
    return _recip(math.tanh(_f(x)))


def CSC(x):
    return _recip(math.sin(_f(x)))


def CSCH(x):
    return _recip(math.sinh(_f(x)))


def SEC(x):
    return _recip(math.cos(_f(x)))


def SECH(x):
    return 1 / math.cosh(_f(x))


# ---- combinatorics ---------------------------------------------------------------------------

def FACT(n):
    n = _i(n)
    if n < 0:
        return "#NUM!"
    return math.factorial(n)


def FACTDOUBLE(n):
    n = _i(n)
    if n < -1:
        return "#NUM!"
    p = 1
    while n > 1:
        p *= n
        n -= 2
    return p


def COMBIN(n, k):
    n, k = _i(n), _i(k)
    if k > n or n < 0 or k < 0:
        return "#NUM!"
    return math.comb(n, k)


def PERMUT(n, k):
    n, k = _i(n), _i(k)
    if k > n or n < 0 or k < 0:
        return "#NUM!"
    return math.factorial(n) // math.factorial(n - k)


def COMBINA(n, k):
    n, k = _i(n), _i(k)
    if n < 0 or k < 0:
        return "#NUM!"
    if n == 0 and k == 0:
        return 1
    return math.comb(n + k - 1, k)


def PERMUTATIONA(n, k):
    n, k = _i(n), _i(k)
    if n < 0 or k < 0:
        return "#NUM!"
    return n ** k


def MULTINOMIAL(*args):
    ns = [int(x) for x in _num(*args)]
    if any(n < 0 for n in ns):
        return "#NUM!"
    r = math.factorial(sum(ns))
    for n in ns:
        r //= math.factorial(n)
    return r


def GCD(*args):
    ns = [int(x) for x in _num(*args)]
    if any(n < 0 for n in ns):
        return "#NUM!"
    g = 0
    for n in ns:
        g = math.gcd(g, n)
    return g


def LCM(*args):
    ns = [int(x) for x in _num(*args)]
    if any(n < 0 for n in ns):
        return "#NUM!"
    r = 1
    for n in ns:
        if n == 0:
            return 0
        r = r * n // math.gcd(r, n)
    return r


# ---- random numbers ---------------------------------------------------------------------------

def RAND():
    return random.random()


def RANDBETWEEN(a, b):
    a, b = _i(a), _i(b)
    if a > b:
        return "#NUM!"
    return random.randint(a, b)


def RANDARRAY(rows=None, columns=None, lo=None, hi=None, whole=None):
    rows = 1 if rows is None else _i(rows)
    columns = 1 if columns is None else _i(columns)
    lo = 0 if lo is None else _f(lo)
    hi = 1 if hi is None else _f(hi)
    if rows < 1 or columns < 1 or hi < lo:
        return "#VALUE!"
    if _arr_too_big(rows, columns):
        return "#NUM!"
    if whole:
        a, b = int(lo), int(hi)
        return [[random.randint(a, b) for _c in range(columns)] for _r in range(rows)]
    return [[lo + (hi - lo) * random.random() for _c in range(columns)] for _r in range(rows)]


# ---- matrices ---------------------------------------------------------------------------------

def _mcell(v):
    if isinstance(v, str) and v != "":
        raise TypeError("a matrix holds text")
    if v is _BLANK or v is None or v == "":
        return 0.0
    return float(v)


def _mmat(v):
    if not isinstance(v, list):
        return [[_mcell(v)]]
    if not v:
        return []
    if not isinstance(v[0], list):
        return [[_mcell(x) for x in v]]
    return [[_mcell(x) for x in row] for row in v]


def MMULT(a, b):
    a, b = _mmat(a), _mmat(b)
    if not a or not b or len(a[0]) != len(b):
        return "#VALUE!"
    cols = list(zip(*b))
    return [[sum(x * y for x, y in zip(row, col)) for col in cols] for row in a]


def _square(m):
    return bool(m) and all(len(r) == len(m) for r in m)


def MINVERSE(a):
    m = _mmat(a)
    if not _square(m):
        return "#VALUE!"
    n = len(m)
    aug = [row[:] + [1.0 if i == j else 0.0 for j in range(n)] for i, row in enumerate(m)]
    for c in range(n):
        p = c
        for r in range(c + 1, n):
            if abs(aug[r][c]) > abs(aug[p][c]):
                p = r
        if abs(aug[p][c]) < 1e-300:
            return "#NUM!"
        aug[c], aug[p] = aug[p], aug[c]
        piv = aug[c][c]
        aug[c] = [x / piv for x in aug[c]]
        for r in range(n):
            if r != c and aug[r][c] != 0:
                f = aug[r][c]
                aug[r] = [x - f * y for x, y in zip(aug[r], aug[c])]
    return [row[n:] for row in aug]


def MDETERM(a):
    m = _mmat(a)
    if not _square(m):
        return "#VALUE!"
    m = [row[:] for row in m]
    n = len(m)
    det = 1.0
    for c in range(n):
        p = c
        for r in range(c + 1, n):
            if abs(m[r][c]) > abs(m[p][c]):
                p = r
        if abs(m[p][c]) < 1e-300:
            return 0.0
        if p != c:
            m[c], m[p] = m[p], m[c]
            det = -det
        det *= m[c][c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            if f:
                m[r] = [x - f * y for x, y in zip(m[r], m[c])]
    return det


def MUNIT(n):
    n = _i(n)
    if n < 1:
        return "#VALUE!"
    if _arr_too_big(n, n):
        return "#NUM!"
    return [[1.0 if i == j else 0.0 for j in range(n)] for i in range(n)]


# ---- numerals ------------------------------------------------------------------------------------

_DIGITS36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def BASE(n, radix, min_length=0):
    n, radix, min_length = _i(n), _i(radix), _i(min_length)
    if n < 0 or radix < 2 or radix > 36 or min_length < 0:
        return "#NUM!"
    s = ""
    while n:
        n, d = divmod(n, radix)
        s = _DIGITS36[d] + s
    return (s or "0").rjust(min_length, "0")


def DECIMAL(text, radix):
    try:
        return int(str(text).strip(), _i(radix))
    except ValueError:
        return "#VALUE!"


_ROMAN = ((1000, "M"), (900, "CM"), (500, "D"), (400, "CD"), (100, "C"), (90, "XC"),
          (50, "L"), (40, "XL"), (10, "X"), (9, "IX"), (5, "V"), (4, "IV"), (1, "I"))


def ROMAN(n):
    n = _i(n)
    out = []
    for v, s in _ROMAN:
        while n >= v:
            out.append(s)
            n -= v
    return "".join(out)


def ARABIC(text):
    vals = {"I": 1, "V": 5, "X": 10, "L": 50, "C": 100, "D": 500, "M": 1000}
    total = 0
    nxt = 0
    for ch in reversed(str(text).upper()):
        v = vals.get(ch, 0)
        if v < nxt:
            total -= v
        else:
            total += v
        nxt = v
    return total


_FN_IMPL.update({
    "SUM": SUM, "AVERAGE": AVERAGE, "AVG": AVG, "MIN": MIN, "MAX": MAX, "COUNT": COUNT,
    "COUNTA": COUNTA, "COUNTBLANK": COUNTBLANK, "PRODUCT": PRODUCT, "AVERAGEA": AVERAGEA,
    "MAXA": MAXA, "MINA": MINA, "SUMPRODUCT": SUMPRODUCT, "SUMSQ": SUMSQ,
    "SUMX2MY2": SUMX2MY2, "SUMX2PY2": SUMX2PY2, "SUMXMY2": SUMXMY2, "SERIESSUM": SERIESSUM,
    "AGGREGATE": AGGREGATE, "SUBTOTAL": SUBTOTAL, "PERCENTOF": PERCENTOF, "ABS": ABS,
    "SIGN": SIGN, "ROUND": ROUND, "ROUNDUP": ROUNDUP, "ROUNDDOWN": ROUNDDOWN,
    "TRUNC": TRUNC, "INT": INT, "MROUND": MROUND, "CEILING": CEILING, "FLOOR": FLOOR,
    "CEILINGMATH": CEILINGMATH, "FLOORMATH": FLOORMATH, "CEILINGPRECISE": CEILINGPRECISE,
    "ISOCEILING": ISOCEILING, "FLOORPRECISE": FLOORPRECISE, "EVEN": EVEN, "ODD": ODD,
    "QUOTIENT": QUOTIENT, "MOD": MOD, "SQRT": SQRT, "SQRTPI": SQRTPI, "POWER": POWER,
    "EXP": EXP, "LN": LN, "LOG": LOG, "LOG10": LOG10, "PI": PI, "SIN": SIN, "COS": COS,
    "TAN": TAN, "ASIN": ASIN, "ACOS": ACOS, "ATAN": ATAN, "ATAN2": ATAN2, "SINH": SINH,
    "COSH": COSH, "TANH": TANH, "ACOSH": ACOSH, "ASINH": ASINH, "ATANH": ATANH,
    "ACOT": ACOT, "ACOTH": ACOTH, "COT": COT, "COTH": COTH, "CSC": CSC, "CSCH": CSCH,
    "SEC": SEC, "SECH": SECH, "DEGREES": DEGREES, "RADIANS": RADIANS, "GCD": GCD,
    "LCM": LCM, "FACT": FACT, "FACTDOUBLE": FACTDOUBLE, "COMBIN": COMBIN,
    "COMBINA": COMBINA, "PERMUT": PERMUT, "PERMUTATIONA": PERMUTATIONA,
    "MULTINOMIAL": MULTINOMIAL, "RAND": RAND, "RANDBETWEEN": RANDBETWEEN,
    "RANDARRAY": RANDARRAY, "MMULT": MMULT, "MINVERSE": MINVERSE, "MDETERM": MDETERM,
    "MUNIT": MUNIT, "BASE": BASE, "DECIMAL": DECIMAL, "ROMAN": ROMAN, "ARABIC": ARABIC,
})
