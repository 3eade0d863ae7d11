# Operators on arrays, as Excel applies them: element by element.
#
# The last translation pass rewrites each arithmetic operator, unary minus
# and single comparison whose operand may be an array (a range, an array
# constant, a function's result, a LET name) into a call of one of the
# helpers below; operators between plain cells and numbers stay the
# language's own. A helper given two scalars applies the language's
# operator unchanged; given an array it works element by element: a single
# row or column (or one value) is repeated along the other operand, and a
# position beyond an operand's extent gives "#N/A". An error element stays
# that error; a failing element becomes the error of its failure.
#
# Arithmetic reads a text operand as the number it spells (VALUE's reading)
# and fails with #VALUE! on any other text, so the language's own meanings
# of "+" and "*" on texts (joining, repeating) never reach a cell: the pass
# turns a cell read that is an operand into `_celln` and a text constant
# into `_ANUM`, and the helpers below read the texts they are given.

_AO_TOKEN_RX = re.compile(
    r'''\s*(?:("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*')'''
    r'''|([0-9]+\.?[0-9]*(?:[eE][+-]?[0-9]+)?|\.[0-9]+(?:[eE][+-]?[0-9]+)?)'''
    r'''|([A-Za-z_][A-Za-z0-9_]*)'''
    r'''|(==|!=|<=|>=|\*\*|//|[-+*/%<>=(),\[\]{}:.~]))''')
_AO_ARITH = {"+": "_AADD", "-": "_ASUB", "*": "_AMUL", "/": "_ADIV"}
_AO_CMP = {"==": "_AEQ", "!=": "_ANE", "<": "_ALT", "<=": "_ALE", ">": "_AGT", ">=": "_AGE"}
_AO_WORDS = frozenset(("lambda", "if", "else", "and", "or", "not", "in", "is", "for"))
# Calls whose result is never an array: their operators stay plain.
_AO_SCALAR_CALLS = frozenset((
    "_cell", "_celln", "_ANUM", "_ISBLANKREF", "_REFX", "SUM", "SUMPRODUCT", "AVERAGE", "COUNT", "COUNTA",
    "COUNTBLANK", "MIN", "MAX", "PRODUCT"))
# Helpers that take arrays themselves: an array argument makes an array.
_AO_LIFTING_CALLS = frozenset(("_POW", "_CAT"))


class _AoFail(Exception):
    pass


_AO_CELL_RX = re.compile(r'_cell\("[^"\\\n]*",(?:_ref[0-9]+|"[A-Z]{1,3}[0-9]+")\)')
_AO_TEXT_RX = re.compile(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'')


def _ao_numeric(t):
    # t, an operand's text, as a number where it may be a text: a cell read
    # by `_celln`, a text constant through `_ANUM`, looked for inside
    # brackets; anything else (numbers, calls, sums) as it is.
    if _AO_CELL_RX.fullmatch(t):
        return "_celln(" + t[6:]
    if _AO_TEXT_RX.fullmatch(t):
        return "_ANUM(" + t + ")"
    if t[:1] == "(" and t[-1:] == ")" and _scan_close(t, 0) == len(t) - 1:
        inner = _ao_numeric(t[1:-1])
        if inner is not t[1:-1]:
            return "(" + inner + ")"
    return t


def _ao_tokens(src):
    toks = []
    pos = 0
    n = len(src)
    while pos < n:
        m = _AO_TOKEN_RX.match(src, pos)
        if m is None or m.end() == pos:
            if src[pos:].strip():
                return None
            break
        pos = m.end()
        if m.group(1) is not None:
            toks.append(("s", m.group(1)))
        elif m.group(2) is not None:
            toks.append(("n", m.group(2)))
        elif m.group(3) is not None:
            toks.append(("w", m.group(3)))
        else:
            toks.append(("o", m.group(4)))
    return toks


class _AoParser:
    # Recursive descent over a translated formula; each rule gives (text,
    # whether the value may be an array).
    def __init__(self, toks):
        self.toks = toks
        self.i = 0
        self.depth = 0
        self.rewrites = 0

    def peek(self, kind, text=None):
        if self.i < len(self.toks):
            k, t = self.toks[self.i]
            return k == kind and (text is None or t == text)
        return False

    def take(self):
        if self.i >= len(self.toks):
            raise _AoFail()
        t = self.toks[self.i]
        self.i += 1
        return t

    def expect(self, kind, text):
        if not self.peek(kind, text):
            raise _AoFail()
        self.i += 1

    def expr(self):
        self.depth += 1
        if self.depth > 200:
            raise _AoFail()
        try:
            if self.peek("w", "lambda"):
                return self.lambda_expr()
            a = self.or_expr()
            if self.peek("w", "if"):
                self.take()
                c = self.or_expr()
                self.expect("w", "else")
                b = self.expr()
                return a[0] + " if " + c[0] + " else " + b[0], a[1] or b[1]
            return a
        finally:
            self.depth -= 1

    def lambda_expr(self):
        self.take()
        params = []
        while not self.peek("o", ":"):
            k, name = self.take()
            if k != "w" or name in _AO_WORDS:
                raise _AoFail()
            if self.peek("o", "="):
                self.take()
                name += "=" + self.or_expr()[0]
            params.append(name)
            if self.peek("o", ","):
                self.take()
        self.take()
        body = self.expr()[0]
        return ("lambda " + ", ".join(params) if params else "lambda") + ": " + body, True

    def or_expr(self):
        return self.chain("or", self.and_expr)

    def and_expr(self):
        return self.chain("and", self.not_expr)

    def chain(self, word, part):
        t, arr = part()
        while self.peek("w", word):
            self.take()
            u, b = part()
            t, arr = t + " " + word + " " + u, arr or b
        return t, arr

    def not_expr(self):
        if self.peek("w", "not"):
            self.take()
            return "not " + self.not_expr()[0], False
        return self.comparison()

    def comparison(self):
        a = self.arith()
        parts = [a]
        ops = []
        while self.i < len(self.toks) and self.toks[self.i][0] == "o" and self.toks[self.i][1] in _AO_CMP:
            ops.append(self.take()[1])
            parts.append(self.arith())
        if self.peek("w", "in") or self.peek("w", "is"):
            raise _AoFail()
        if not ops:
            return a
        if len(ops) == 1 and (a[1] or parts[1][1]):
            self.rewrites += 1
            return _AO_CMP[ops[0]] + "(" + a[0] + ", " + parts[1][0] + ")", True
        t = parts[0][0]
        for op, p in zip(ops, parts[1:]):
            t += op + p[0]
        return t, False

    def num(self, t):
        # A scalar operand of arithmetic that may be a text, made numeric.
        u = _ao_numeric(t)
        if u is not t:
            self.rewrites += 1
        return u

    def binary(self, ops, part):
        t, arr = part()
        while self.i < len(self.toks) and self.toks[self.i][0] == "o" and self.toks[self.i][1] in ops:
            op = self.take()[1]
            u, b = part()
            if (arr or b) and op in _AO_ARITH:
                self.rewrites += 1
                t = _AO_ARITH[op] + "(" + t + ", " + u + ")"
            elif op in _AO_ARITH:
                t = self.num(t) + op + self.num(u)
            else:
                t = t + op + u
            arr = arr or b
        return t, arr

    def arith(self):
        return self.binary(("+", "-"), self.term)

    def term(self):
        return self.binary(("*", "/", "%", "//"), self.factor)

    def factor(self):
        if self.peek("o", "-") or self.peek("o", "+") or self.peek("o", "~"):
            op = self.take()[1]
            t, arr = self.factor()
            if arr and op == "-":
                self.rewrites += 1
                return "_ANEG(" + t + ")", True
            if op == "+":
                # Excel's unary plus changes nothing, a text included
                # (=+A1 shows A1's text).
                self.rewrites += 1
                return t, arr
            return op + (t if arr else self.num(t)), arr
        t, arr = self.primary()
        if self.peek("o", "**"):
            self.take()
            u, b = self.factor()
            return t + "**" + u, arr or b
        return t, arr

    def primary(self):
        t, arr = self.atom()
        callee = t if self.toks[self.i - 1][0] == "w" else None
        while True:
            if self.peek("o", "("):
                self.take()
                args, any_arr = self.items(")")
                t += "(" + args + ")"
                if callee in _AO_SCALAR_CALLS:
                    arr = False
                elif callee in _AO_LIFTING_CALLS:
                    arr = any_arr
                else:
                    arr = True
            elif self.peek("o", "["):
                self.take()
                t += "[" + self.items("]")[0] + "]"
                arr = True
            elif self.peek("o", "."):
                self.take()
                k, name = self.take()
                if k != "w":
                    raise _AoFail()
                t += "." + name
                arr = True
            else:
                return t, arr
            callee = None

    def items(self, close):
        # Comma-separated expressions (keyword and star arguments allowed)
        # up to `close`.
        out = []
        any_arr = False
        while not self.peek("o", close):
            pre = ""
            if self.peek("o", "*") or self.peek("o", "**"):
                pre = self.take()[1]
            elif self.peek("w") and self.i + 1 < len(self.toks) and self.toks[self.i + 1] == ("o", "="):
                pre = self.take()[1] + "="
                self.take()
            t, arr = self.expr()
            out.append(pre + t)
            any_arr = any_arr or arr
            if self.peek("o", ","):
                self.take()
            elif not self.peek("o", close):
                raise _AoFail()
        self.take()
        return ",".join(out), any_arr

    def atom(self):
        k, t = self.take()
        if k == "s":
            while self.peek("s"):
                t += self.take()[1]
            return t, False
        if k == "n":
            return t, False
        if k == "w":
            if t in _AO_WORDS:
                raise _AoFail()
            return t, t not in ("True", "False", "None")
        if t == "(":
            if self.peek("o", ")"):
                self.take()
                return "()", True
            inner, arr = self.items(")")
            return "(" + inner + ")", arr
        if t == "[":
            return "[" + self.items("]")[0] + "]", True
        raise _AoFail()


def _array_ops(src):
    # The translated formula with operators on arrays as helper calls and
    # its cell reads and texts that are operands of arithmetic made numeric;
    # the text unchanged when it needs neither or does not parse.
    if "(" not in src and '"' not in src and "[" not in src:
        return src
    if not any(c in src for c in "+-*/<>="):
        return src
    toks = _ao_tokens(src)
    if not toks:
        return src
    p = _AoParser(toks)
    try:
        t = p.expr()[0]
    except (_AoFail, RecursionError):
        # Nesting deep enough for the descent to pass the depth limit
        # before its own guard: a text the pass cannot parse.
        return src
    # Unchanged text stays as written (the pass rebuilds its spacing).
    return t if p.i == len(toks) and p.rewrites else src


# ---- run time --------------------------------------------------------------------------

def _arr_el(f, x, y):
    if _ERRSTR(x):
        return _ERR_FULL(x)
    if _ERRSTR(y):
        return _ERR_FULL(y)
    try:
        return f(x, y)
    except Exception as e:
        return _err_code(e)


def _arr_apply(f, a, b):
    # f element by element over two values, one of them an array.
    ga = _2d(a) if isinstance(a, list) else [[a]]
    gb = _2d(b) if isinstance(b, list) else [[b]]
    ra, rb = len(ga), len(gb)
    ca = max(len(r) for r in ga) if ra else 0
    cb = max(len(r) for r in gb) if rb else 0
    if not (ra and rb and ca and cb):
        raise TypeError("an empty array")
    nr = rb if ra == 1 else ra if rb == 1 else max(ra, rb)
    nc = cb if ca == 1 else ca if cb == 1 else max(ca, cb)
    if _arr_too_big(nr, nc):
        raise ValueError("an array larger than the sheet is #NUM!")
    out = _Arr()
    for i in range(nr):
        rowa = ga[0 if ra == 1 else i] if ra == 1 or i < ra else None
        rowb = gb[0 if rb == 1 else i] if rb == 1 or i < rb else None
        line = []
        for j in range(nc):
            ja = 0 if ca == 1 else j
            jb = 0 if cb == 1 else j
            if rowa is None or ja >= len(rowa) or rowb is None or jb >= len(rowb):
                line.append("#N/A")
            else:
                line.append(_arr_el(f, rowa[ja], rowb[jb]))
        out.append(line)
    return out


def _arr_map(f, a):
    out = _Arr()
    for r in _2d(a):
        line = []
        for x in r:
            if _ERRSTR(x):
                line.append(_ERR_FULL(x))
                continue
            try:
                line.append(f(x))
            except Exception as e:
                line.append(_err_code(e))
        out.append(line)
    return out


def _ao_binary(f):
    def op(a, b):
        if isinstance(a, list) or isinstance(b, list):
            return _arr_apply(f, a, b)
        return f(a, b)
    return op


def _ao_cmp(name):
    def cmp(x, y):
        return _cmpel(x, y, name)
    return _ao_binary(cmp)


def _txtnum(t):
    # A text operand of arithmetic: the number VALUE reads in it. Any other
    # text (an error value a function returned among them, which the marked
    # run then names) fails as an operator on a text does.
    if t[:1] != "#":
        v = VALUE(t)
        if v.__class__ is not str and v == v and v not in (_INF, -_INF):
            return v
    raise TypeError("unsupported operand: the text " + repr(str.__str__(t)) + " is no number")


_INF = float("inf")


def _ANUM(v):
    return _txtnum(v) if isinstance(v, str) and v.__class__ is not _ErrV else v


def _ao_add(x, y):
    if x.__class__ is str or y.__class__ is str:
        return _ANUM(x) + _ANUM(y)
    return x + y


def _ao_sub(x, y):
    if x.__class__ is str or y.__class__ is str:
        return _ANUM(x) - _ANUM(y)
    return x - y


def _ao_mul(x, y):
    if x.__class__ is str or y.__class__ is str:
        return _ANUM(x) * _ANUM(y)
    return x * y


def _ao_div(x, y):
    if x.__class__ is str or y.__class__ is str:
        return _ANUM(x) / _ANUM(y)
    return x / y


# The four arithmetic operators written out: scalars (most) without the
# element function's call.
def _AADD(a, b):
    if isinstance(a, list) or isinstance(b, list):
        return _arr_apply(_ao_add, a, b)
    if a.__class__ is str or b.__class__ is str:
        return _ANUM(a) + _ANUM(b)
    return a + b


def _ASUB(a, b):
    if isinstance(a, list) or isinstance(b, list):
        return _arr_apply(_ao_sub, a, b)
    if a.__class__ is str or b.__class__ is str:
        return _ANUM(a) - _ANUM(b)
    return a - b


def _AMUL(a, b):
    if isinstance(a, list) or isinstance(b, list):
        return _arr_apply(_ao_mul, a, b)
    if a.__class__ is str or b.__class__ is str:
        return _ANUM(a) * _ANUM(b)
    return a * b


def _ADIV(a, b):
    if isinstance(a, list) or isinstance(b, list):
        return _arr_apply(_ao_div, a, b)
    if a.__class__ is str or b.__class__ is str:
        return _ANUM(a) / _ANUM(b)
    return a / b


_AEQ = _ao_cmp("==")
_ANE = _ao_cmp("!=")
_ALT = _ao_cmp("<")
_ALE = _ao_cmp("<=")
_AGT = _ao_cmp(">")
_AGE = _ao_cmp(">=")


def _ANEG(a):
    if isinstance(a, list):
        return _arr_map(lambda x: -_ANUM(x), a)
    return -_ANUM(a)


# The helpers a translated formula may call, for the formula namespace.
_AO_HELPERS = {
    "_AADD": _AADD, "_ASUB": _ASUB, "_AMUL": _AMUL, "_ADIV": _ADIV, "_ANEG": _ANEG,
    "_ANUM": _ANUM, "_celln": _celln,
    "_AEQ": _AEQ, "_ANE": _ANE, "_ALT": _ALT, "_ALE": _ALE, "_AGT": _AGT, "_AGE": _AGE,
}
