# Engineering functions: unit conversion, base conversions with a ten-digit
# two's complement, bit operations, the error function, complex numbers
# written as text ("3+4i") and the Bessel functions.

_CONVERT = {}
for _cv_cat, _cv_units in (
    ("length", (("m", 1), ("km", 1000), ("cm", 0.01), ("mm", 0.001), ("in", 0.0254),
                ("ft", 0.3048), ("yd", 0.9144), ("mi", 1609.344), ("Nmi", 1852))),
    ("mass", (("g", 0.001), ("kg", 1), ("mg", 0.000001), ("lbm", 0.45359237),
              ("ozm", 0.028349523125), ("ton", 907.18474), ("stone", 6.35029318))),
    ("time", (("sec", 1), ("s", 1), ("min", 60), ("hr", 3600), ("day", 86400),
              ("yr", 31557600))),
    ("volume", (("l", 0.001), ("L", 0.001), ("ml", 0.000001), ("gal", 0.003785411784),
                ("qt", 0.000946352946), ("pt", 0.000473176473), ("cup", 0.0002365882365),
                ("oz", 0.0000295735295625), ("m3", 1))),
    ("power", (("W", 1), ("kW", 1000), ("HP", 745.6998715823))),
    ("energy", (("J", 1), ("kJ", 1000), ("cal", 4.184), ("kcal", 4184), ("Wh", 3600),
                ("kWh", 3600000), ("BTU", 1055.05585262), ("eV", 1.602176634e-19),
                ("erg", 1e-7), ("ft-lb", 1.3558179483314))),
    ("area", (("m2", 1), ("ha", 10000), ("ft2", 0.09290304), ("in2", 0.00064516),
              ("mi2", 2589988.110336), ("acre", 4046.8564224))),
    ("pressure", (("Pa", 1), ("p", 1), ("atm", 101325), ("at", 98066.5), ("bar", 100000),
                  ("mmHg", 133.322), ("psi", 6894.75729316836), ("Torr", 133.322368421))),
    ("force", (("N", 1), ("dyn", 1e-5), ("dy", 1e-5), ("lbf", 4.4482216152605),
               ("kgf", 9.80665))),
):
    for _cv_u, _cv_f in _cv_units:
        _CONVERT[_cv_u] = (_cv_cat, _cv_f)

_SI_PREFIX = {
    "Y": 1e24, "Z": 1e21, "E": 1e18, "P": 1e15, "T": 1e12, "G": 1e9, "M": 1e6, "k": 1e3,
    "h": 1e2, "da": 1e1, "e": 1e1, "d": 1e-1, "c": 1e-2, "m": 1e-3, "u": 1e-6, "n": 1e-9,
    "p": 1e-12, "f": 1e-15, "a": 1e-18, "z": 1e-21, "y": 1e-24,
}
_SI_UNITS = ("m", "m2", "m3", "g", "s", "sec", "l", "L", "W", "J", "Pa", "N", "Wh", "cal")
_TEMPS = ("C", "F", "K")


def _conv_unit(u):
    # (category, factor) of a unit, with an SI prefix when it has one.
    if u in _CONVERT:
        return _CONVERT[u]
    for p in sorted(_SI_PREFIX, key=len, reverse=True):
        if u.startswith(p) and u[len(p):] in _SI_UNITS:
            base = u[len(p):]
            cat, f = _CONVERT[base]
            k = _SI_PREFIX[p]
            if base.endswith("m2"):
                k = k * k
            elif base.endswith("m3"):
                k = k * k * k
            return cat, f * k
    return None


def CONVERT(number, from_unit, to_unit):
    x = float(number)
    a = str(from_unit)
    b = str(to_unit)
    if a in _TEMPS and b in _TEMPS:
        k = x + 273.15 if a == "C" else (x - 32) * 5 / 9 + 273.15 if a == "F" else x
        if b == "K":
            return k
        if b == "C":
            return k - 273.15
        return (k - 273.15) * 9 / 5 + 32
    fa = _conv_unit(a)
    fb = _conv_unit(b)
    if fa is None or fb is None or fa[0] != fb[0]:
        return "#N/A"
    return x * fa[1] / fb[1]


# ---- bases --------------------------------------------------------------------------

_BASE_BITS = {2: 10, 8: 30, 16: 40}


def _base_read(text, base):
    # The value of a ten-digit base text, two's complement; None when it
    # does not read.
    if isinstance(text, bool):
        return None
    if isinstance(text, float) and text.is_integer():
        text = int(text)
    t = str(text).strip().upper()
    if t == "":
        return 0
    if len(t) > 10:
        return None
    try:
        v = int(t, base)
    except ValueError:
        return None
    if v < 0 or t[0] in "+-":
        return None
    bits = _BASE_BITS[base]
    if v >= 1 << (bits - 1):
        v -= 1 << bits
    return v


def _base_write(v, base, places):
    bits = _BASE_BITS[base]
    if not -(1 << (bits - 1)) <= v < (1 << (bits - 1)):
        return "#NUM!"
    if v < 0:
        v += 1 << bits
        places = None
    digits = ""
    while True:
        v, r = divmod(v, base)
        digits = "0123456789ABCDEF"[r] + digits
        if v == 0:
            break
    if places is not None:
        # An empty cell given as places is 0, not an omitted argument.
        p = int(places)
        if p < 0 or p < len(digits):
            return "#NUM!"
        digits = digits.rjust(p, "0")
    return digits


def _from_dec(number, base, places):
    return _base_write(int(float(number)), base, places)


def _between(src, dst):
    def conv(number, places=None):
        v = _base_read(number, src)
        if v is None:
            return "#NUM!"
        return _base_write(v, dst, places)
    return conv


def _to_dec(base):
    def conv(number):
        v = _base_read(number, base)
        return "#NUM!" if v is None else v
    return conv


def DEC2BIN(number, places=None):
    return _from_dec(number, 2, places)


def DEC2OCT(number, places=None):
    return _from_dec(number, 8, places)


def DEC2HEX(number, places=None):
    return _from_dec(number, 16, places)


# ---- bits and comparisons -------------------------------------------------------------

def _bit48(v):
    x = float(v)
    if not x.is_integer() or not 0 <= x < 2 ** 48:
        return None
    return int(x)


def _bitop(op):
    def fn(a, b):
        x, y = _bit48(a), _bit48(b)
        if x is None or y is None:
            return "#NUM!"
        return op(x, y)
    return fn


def BITLSHIFT(number, shift):
    n, s = int(float(number)), int(float(shift))
    if s < 0 or _bit48(number) is None or abs(s) > 53 or n << s >= 2 ** 48:
        return "#NUM!"
    return n << s


def BITRSHIFT(number, shift):
    n, s = int(float(number)), int(float(shift))
    if s < 0 or _bit48(number) is None or s > 53:
        return "#NUM!"
    return n >> s


def DELTA(a, b=0):
    return 1 if float(a) == float(b) else 0


def GESTEP(number, step=0):
    return 1 if float(number) >= float(step) else 0


def ERF(lower, upper=None):
    if upper is None:
        return math.erf(float(lower))
    return math.erf(float(upper)) - math.erf(float(lower))


def ERFPRECISE(x):
    return math.erf(float(x))


def ERFC(x):
    return math.erfc(float(x))


# ---- complex numbers ---------------------------------------------------------------

class _CxBad(Exception):
    pass


def _cx_parse(v):
    # (complex value, suffix or None); an unreadable value raises _CxBad.
    if isinstance(v, bool):
        raise _CxBad()
    if isinstance(v, (int, float)):
        return complex(float(v), 0.0), None
    t = str(v).strip()
    if t == "":
        return complex(0.0, 0.0), None
    try:
        if t[-1] in "ij":
            suf = t[-1]
            body = t[:-1]
            cut = -1
            for k in range(len(body) - 1, 0, -1):
                if body[k] in "+-" and body[k - 1] not in "eE":
                    cut = k
                    break
            if cut < 0:
                re_t, im_t = "", body
            else:
                re_t, im_t = body[:cut], body[cut:]
            if im_t in ("", "+"):
                im = 1.0
            elif im_t == "-":
                im = -1.0
            else:
                im = float(im_t)
            return complex(float(re_t) if re_t else 0.0, im), suf
        return complex(float(t), 0.0), None
    except ValueError:
        raise _CxBad()


def _cx_part(x):
    x = _clean15(x)
    if x == 0:
        x = 0.0
    if x.is_integer() and abs(x) < 1e15:
        return str(int(x))
    s = format(x, ".15g")
    if "e" in s:
        mant, ex = s.split("e")
        e = int(ex)
        s = mant + "E" + ("-" if e < 0 else "+") + str(abs(e)).rjust(2, "0")
    return s


def _cx_fmt(z, suffix=None):
    suf = suffix or "i"
    re_ = _clean15(z.real)
    im = _clean15(z.imag)
    if im == 0:
        return _cx_part(re_)
    if im == 1:
        it = suf
    elif im == -1:
        it = "-" + suf
    else:
        it = _cx_part(im) + suf
    if re_ == 0:
        return it
    return _cx_part(re_) + ("" if it.startswith("-") else "+") + it


def _cx_safe(fn):
    # One-argument complex functions: any failure is "#NUM!".
    def run(*args):
        try:
            return fn(*args)
        except (_CxBad, ValueError, ZeroDivisionError, OverflowError, TypeError):
            return "#NUM!"
    return run


def COMPLEX(real, imaginary, suffix="i"):
    s = "i" if suffix is _BLANK or suffix == "" else suffix
    if s not in ("i", "j"):
        return "#VALUE!"
    return _cx_fmt(complex(float(real), float(imaginary)), s)


def _cx_unary(op):
    @_cx_safe
    def fn(v):
        z, suf = _cx_parse(v)
        r = op(z)
        if not cmath.isfinite(r):
            # A pole (the logarithm of 0) or an overflow, which cmath may
            # answer with an infinity instead of failing.
            return "#NUM!"
        return _cx_fmt(r, suf)
    return fn


def _imlog(base):
    def op(z):
        return cmath.log(z) / math.log(base)
    return op


@_cx_safe
def IMREAL(v):
    return _gap_fix(_cx_parse(v)[0].real)


@_cx_safe
def IMAGINARY(v):
    return _gap_fix(_cx_parse(v)[0].imag)


@_cx_safe
def IMABS(v):
    return abs(_cx_parse(v)[0])


def IMARGUMENT(v):
    try:
        z = _cx_parse(v)[0]
    except _CxBad:
        return "#NUM!"
    if z == 0:
        return "#DIV/0!"
    return math.atan2(z.imag, z.real)


def _cx_many(values):
    out = []
    suf = None
    for v in _flat_any(*values):
        z, s = _cx_parse(v)
        if s is not None:
            if suf is not None and s != suf:
                return None, None
            suf = s
        out.append(z)
    return out, suf


def _cx_fold(product):
    def fn(*values):
        try:
            zs, suf = _cx_many(values)
        except _CxBad:
            return "#NUM!"
        if zs is None or not zs:
            return "#VALUE!"
        acc = zs[0]
        for z in zs[1:]:
            acc = acc * z if product else acc + z
        return _cx_fmt(acc, suf)
    return fn


def _cx_pair(op):
    def fn(a, b):
        try:
            (za, sa), (zb, sb) = _cx_parse(a), _cx_parse(b)
        except _CxBad:
            return "#NUM!"
        if sa and sb and sa != sb:
            return "#VALUE!"
        try:
            return _cx_fmt(op(za, zb), sa or sb)
        except (ZeroDivisionError, OverflowError, ValueError):
            return "#NUM!"
    return fn


def _cx_div(a, b):
    if b == 0:
        raise ZeroDivisionError("complex division by zero")
    return a / b


@_cx_safe
def IMPOWER(v, n):
    z, suf = _cx_parse(v)
    p = float(n)
    if p.is_integer():
        k = int(p)
        r = z ** k if k >= 0 else (1 / z) ** (-k)
    else:
        if z == 0:
            return "#NUM!"
        r = cmath.exp(p * cmath.log(z))
    return _cx_fmt(r, suf)


# ---- Bessel functions -----------------------------------------------------------------

def _poly(y, cs):
    acc = 0.0
    for c in reversed(cs):
        acc = acc * y + c
    return acc


_BJ_P0 = (1.0, -0.1098628627e-2, 0.2734510407e-4, -0.2073370639e-5, 0.2093887211e-6)
_BJ_Q0 = (-0.1562499995e-1, 0.1430488765e-3, -0.6911147651e-5, 0.7621095161e-6, -0.934935152e-7)
_BJ_P1 = (1.0, 0.183105e-2, -0.3516396496e-4, 0.2457520174e-5, -0.240337019e-6)
_BJ_Q1 = (0.04687499995, -0.2002690873e-3, 0.8449199096e-5, -0.88228987e-6, 0.105787412e-6)


def _bj0(x):
    ax = abs(x)
    if ax < 8.0:
        y = x * x
        return _poly(y, (57568490574.0, -13362590354.0, 651619640.7, -11214424.18,
                         77392.33017, -184.9052456)) / \
            _poly(y, (57568490411.0, 1029532985.0, 9494680.718, 59272.64853, 267.8532712, 1.0))
    z = 8.0 / ax
    y = z * z
    xx = ax - 0.785398164
    return math.sqrt(0.636619772 / ax) * (math.cos(xx) * _poly(y, _BJ_P0)
                                          - z * math.sin(xx) * _poly(y, _BJ_Q0))


def _bj1(x):
    ax = abs(x)
    if ax < 8.0:
        y = x * x
        return x * _poly(y, (72362614232.0, -7895059235.0, 242396853.1, -2972611.439,
                             15704.48260, -30.16036606)) / \
            _poly(y, (144725228442.0, 2300535178.0, 18583304.74, 99447.43394, 376.9991397, 1.0))
    z = 8.0 / ax
    y = z * z
    xx = ax - 2.356194491
    r = math.sqrt(0.636619772 / ax) * (math.cos(xx) * _poly(y, _BJ_P1)
                                       - z * math.sin(xx) * _poly(y, _BJ_Q1))
    return -r if x < 0 else r


def _by0(x):
    if x < 8.0:
        y = x * x
        return _poly(y, (-2957821389.0, 7062834065.0, -512359803.6, 10879881.29,
                         -86327.92757, 228.4622733)) / \
            _poly(y, (40076544269.0, 745249964.8, 7189466.438, 47447.26470, 226.1030244, 1.0)) \
            + 0.636619772 * _bj0(x) * math.log(x)
    z = 8.0 / x
    y = z * z
    xx = x - 0.785398164
    return math.sqrt(0.636619772 / x) * (math.sin(xx) * _poly(y, _BJ_P0)
                                         + z * math.cos(xx) * _poly(y, _BJ_Q0))


def _by1(x):
    if x < 8.0:
        y = x * x
        return x * _poly(y, (-0.4900604943e13, 0.1275274390e13, -0.5153438139e11,
                             0.7349264551e9, -0.4237922726e7, 0.8511937935e4)) / \
            _poly(y, (0.2499580570e14, 0.4244419664e12, 0.3733650367e10, 0.2245904002e8,
                      0.1020426050e6, 0.3549632885e3, 1.0)) \
            + 0.636619772 * (_bj1(x) * math.log(x) - 1.0 / x)
    z = 8.0 / x
    y = z * z
    xx = x - 2.356194491
    return math.sqrt(0.636619772 / x) * (math.sin(xx) * _poly(y, _BJ_P1)
                                         + z * math.cos(xx) * _poly(y, _BJ_Q1))


def _bi0(x):
    ax = abs(x)
    if ax < 3.75:
        y = (x / 3.75) ** 2
        return _poly(y, (1.0, 3.5156229, 3.0899424, 1.2067492, 0.2659732, 0.360768e-1,
                         0.45813e-2))
    y = 3.75 / ax
    return math.exp(ax) / math.sqrt(ax) * _poly(y, (0.39894228, 0.1328592e-1, 0.225319e-2,
                                                    -0.157565e-2, 0.916281e-2, -0.2057706e-1,
                                                    0.2635537e-1, -0.1647633e-1, 0.392377e-2))


def _bi1(x):
    ax = abs(x)
    if ax < 3.75:
        y = (x / 3.75) ** 2
        r = ax * _poly(y, (0.5, 0.87890594, 0.51498869, 0.15084934, 0.2658733e-1,
                           0.301532e-2, 0.32411e-3))
    else:
        y = 3.75 / ax
        r = math.exp(ax) / math.sqrt(ax) * _poly(y, (0.39894228, -0.3988024e-1, -0.362018e-2,
                                                     0.163801e-2, -0.1031555e-1, 0.2282967e-1,
                                                     -0.2895312e-1, 0.1787654e-1, -0.420059e-2))
    return -r if x < 0 else r


def _bk0(x):
    if x <= 2.0:
        y = x * x / 4.0
        return -math.log(x / 2.0) * _bi0(x) + _poly(y, (-0.57721566, 0.42278420, 0.23069756,
                                                        0.3488590e-1, 0.262698e-2, 0.10750e-3,
                                                        0.74e-5))
    y = 2.0 / x
    return math.exp(-x) / math.sqrt(x) * _poly(y, (1.25331414, -0.7832358e-1, 0.2189568e-1,
                                                   -0.1062446e-1, 0.587872e-2, -0.251540e-2,
                                                   0.53208e-3))


def _bk1(x):
    if x <= 2.0:
        y = x * x / 4.0
        return math.log(x / 2.0) * _bi1(x) + (1.0 / x) * _poly(
            y, (1.0, 0.15443144, -0.67278579, -0.18156897, -0.1919402e-1, -0.110404e-2,
                -0.4686e-4))
    y = 2.0 / x
    return math.exp(-x) / math.sqrt(x) * _poly(y, (1.25331414, 0.23498619, -0.3655620e-1,
                                                   0.1504268e-1, -0.780353e-2, 0.325614e-2,
                                                   -0.68245e-3))


_BIG = 1e10
_BIGI = 1e-10


def _bjn(x, n):
    if n == 0:
        return _bj0(x)
    if n == 1:
        return _bj1(x)
    ax = abs(x)
    if ax == 0:
        return 0.0
    tox = 2.0 / ax
    if ax > n:
        bjm, bj = _bj0(ax), _bj1(ax)
        for j in range(1, n):
            bjm, bj = bj, j * tox * bj - bjm
        ans = bj
    else:
        m = 2 * ((n + int(math.sqrt(40 * n))) // 2)
        jsum = False
        bjp = ans = total = 0.0
        bj = 1.0
        for j in range(m, 0, -1):
            bjm = j * tox * bj - bjp
            bjp = bj
            bj = bjm
            if abs(bj) > _BIG:
                bj *= _BIGI
                bjp *= _BIGI
                ans *= _BIGI
                total *= _BIGI
            if jsum:
                total += bj
            jsum = not jsum
            if j == n:
                ans = bjp
        ans /= 2.0 * total - bj
    return -ans if x < 0 and n % 2 else ans


def _bin(x, n):
    if n == 0:
        return _bi0(x)
    if n == 1:
        return _bi1(x)
    if x == 0:
        return 0.0
    tox = 2.0 / abs(x)
    bip = ans = 0.0
    bi = 1.0
    for j in range(2 * (n + int(math.sqrt(40 * n))), 0, -1):
        bim = bip + j * tox * bi
        bip = bi
        bi = bim
        if abs(bi) > _BIG:
            ans *= _BIGI
            bi *= _BIGI
            bip *= _BIGI
        if j == n:
            ans = bip
    ans *= _bi0(x) / bi
    return -ans if x < 0 and n % 2 else ans


def _bup(x, n, f0, f1, sign):
    # Upward recurrence of Y (sign -1) and K (sign +1) from orders 0 and 1.
    a, b = f0(x), f1(x)
    if n == 0:
        return a
    tox = 2.0 / x
    for j in range(1, n):
        a, b = b, j * tox * b + sign * a
    return b


def _bessel_args(x, n):
    k = int(float(n))
    if k < 0:
        return None, None
    return float(x), k


def BESSELJ(x, n):
    x, k = _bessel_args(x, n)
    return "#NUM!" if k is None else _bjn(x, k)


def BESSELI(x, n):
    x, k = _bessel_args(x, n)
    return "#NUM!" if k is None else _bin(x, k)


def BESSELY(x, n):
    x, k = _bessel_args(x, n)
    if k is None or x <= 0:
        return "#NUM!"
    return _bup(x, k, _by0, _by1, -1)


def BESSELK(x, n):
    x, k = _bessel_args(x, n)
    if k is None or x <= 0:
        return "#NUM!"
    return _bup(x, k, _bk0, _bk1, 1)


_FN_IMPL.update({
    "CONVERT": CONVERT, "BIN2DEC": _to_dec(2), "OCT2DEC": _to_dec(8), "HEX2DEC": _to_dec(16),
    "DEC2BIN": DEC2BIN, "DEC2OCT": DEC2OCT, "DEC2HEX": DEC2HEX,
    "BIN2OCT": _between(2, 8), "BIN2HEX": _between(2, 16), "OCT2BIN": _between(8, 2),
    "OCT2HEX": _between(8, 16), "HEX2BIN": _between(16, 2), "HEX2OCT": _between(16, 8),
    "BITAND": _bitop(lambda a, b: a & b), "BITOR": _bitop(lambda a, b: a | b),
    "BITXOR": _bitop(lambda a, b: a ^ b), "BITLSHIFT": BITLSHIFT, "BITRSHIFT": BITRSHIFT,
    "DELTA": DELTA, "GESTEP": GESTEP, "ERF": ERF, "ERFC": ERFC, "ERFPRECISE": ERFPRECISE,
    "ERFCPRECISE": ERFC, "COMPLEX": COMPLEX, "IMREAL": IMREAL, "IMAGINARY": IMAGINARY,
    "IMABS": IMABS, "IMARGUMENT": IMARGUMENT, "IMCONJUGATE": _cx_unary(lambda z: z.conjugate()),
    "IMSUM": _cx_fold(False), "IMSUB": _cx_pair(lambda a, b: a - b),
    "IMPRODUCT": _cx_fold(True), "IMDIV": _cx_pair(_cx_div), "IMPOWER": IMPOWER,
    "IMSQRT": _cx_unary(cmath.sqrt), "IMEXP": _cx_unary(cmath.exp), "IMLN": _cx_unary(cmath.log),
    "IMLOG10": _cx_unary(_imlog(10)), "IMLOG2": _cx_unary(_imlog(2)),
    "IMSIN": _cx_unary(cmath.sin), "IMCOS": _cx_unary(cmath.cos), "IMTAN": _cx_unary(cmath.tan),
    "IMSINH": _cx_unary(cmath.sinh), "IMCOSH": _cx_unary(cmath.cosh),
    "IMSEC": _cx_unary(lambda z: 1 / cmath.cos(z)), "IMSECH": _cx_unary(lambda z: 1 / cmath.cosh(z)),
    "IMCSC": _cx_unary(lambda z: 1 / cmath.sin(z)), "IMCSCH": _cx_unary(lambda z: 1 / cmath.sinh(z)),
    "IMCOT": _cx_unary(lambda z: 1 / cmath.tan(z)),
    "BESSELJ": BESSELJ, "BESSELY": BESSELY, "BESSELI": BESSELI, "BESSELK": BESSELK,
})
