# Name wall, compile cache and evaluation of translated formulas.
#
# A translated formula is compiled once per (sheet, text), or once per family
# of filled formulas that differ only in their references, into a lambda
# whose only names are default arguments bound to catalogue entries; it runs
# with an empty built-ins dictionary.  Before any text is compiled the name wall
# (`_expr_unsafe`) refuses everything that could reach past those names:
# prefixed strings, "__", attribute access, unknown identifiers and any
# non-ASCII character in code (the language folds look-alike letters into
# identifiers, which a pattern over ASCII letters would not see).  A refused
# text is never evaluated; it compiles to a function that fails with a name
# error, so the cell shows "#NAME?".

try:
    _funcs
except NameError:
    _funcs = {}

_rc_compiled = {}
# The compile cache keeps the formulas in use: past _RC_CACHE_MAX entries the
# whole cache becomes the older generation, and an entry found there moves
# back (a least-recently-used set in two generations, nothing done on a hit).
_RC_CACHE_MAX = 20000
_rc_older = {}
# Formula key -> [sheet, cell key, row, text, compiled entry] of the formulas
# the incremental path has run: a rerun finds its formula with one look-up
# instead of splitting its key and hashing (sheet, text). Valid while the
# text is the cell's own and the names the compile cache was made for hold;
# emptied with the graph (it holds at most one entry a formula).
_rc_prog = {}
# One namespace per set of names: most formulas share a handful.
_rc_ns_memo = {}
_rc_depcache = {}
_rc_sig = [None]
_rc_topo = None
_rc_base = {}
# The catalogue entries with their error values marked (name -> function),
# made on first need for the current namespace.
_rc_marked = {}

_IDENT_RX = re.compile(r"[A-Za-z_]\w*")
_CELL_RX = re.compile(r"^([A-Z]{1,3})(\d+)$")


def _ns():
    ns = dict(_BUILTINS)
    ns.update(_funcs)
    ns.update({
        "_cell": _cell, "_rng": _rng, "_offset": _offset, "_CAT": _CAT,
        "_POW": _POW, "_IFERR": _IFERR, "_ISERR_ANY": _ISERR_ANY,
        "_ISERR_NOTNA": _ISERR_NOTNA, "_ISNA_LAZY": _ISNA_LAZY,
        "_ISNONTEXT_LAZY": _ISNONTEXT_LAZY, "_ERRTYPE_LAZY": _ERRTYPE_LAZY,
        "_TYPE_LAZY": _TYPE_LAZY, "_IF_LAZY": _IF_LAZY, "_IFS_LAZY": _IFS_LAZY,
        "_CHOOSE_LAZY": _CHOOSE_LAZY, "_SWITCH_LAZY": _SWITCH_LAZY,
        "_ISBLANKREF": _ISBLANKREF, "_REFX": _REFX, "_ERRARG": _ERRARG,
    })
    ns.update(_AO_HELPERS)
    return ns


def _REFX(ref):
    # A reference beyond the sheet, as the translated formula names it.
    raise ValueError(ref + " is #REF!")


def _ISBLANKREF(sheet, key):
    q = sheet + "!" + key
    return not _sheet_raw(sheet).get(key) and q not in _gval


def _rc_signature():
    sig = [repr(_names), repr(_book_tables()), repr(_sheetnames), len(_BUILTINS),
           [(n, id(f)) for n, f in _funcs.items()]]
    if _wc_used:
        sig.append([_wc_extent(s) for s in _sheetnames])
    return repr(sig)


def _rc_cache_check():
    global _rc_base, _rc_topo
    sig = _rc_signature()
    if sig != _rc_sig[0] or not _rc_base:
        _rc_sig[0] = sig
        _rc_compiled.clear()
        _rc_older.clear()
        _rc_prog.clear()
        _rc_ns_memo.clear()
        _rc_shapes.clear()
        _rc_depcache.clear()
        _gidx_reset()
        _rc_base = _ns()
        _rc_marked.clear()
        _rc_mark_cache.clear()
        _rc_topo = None
        _rc_ents[0] = None
    elif len(_rc_compiled) > _RC_CACHE_MAX:
        _rc_older.clear()
        _rc_older.update(_rc_compiled)
        _rc_compiled.clear()
        # The other caches by formula text are rebuilt on demand.
        for c in (_rc_shapes, _rc_depcache, _rc_mark_cache, _rc_ns_memo):
            if len(c) > _RC_CACHE_MAX:
                c.clear()


def _rc_ns_of(names):
    key = tuple(names)
    ns = _rc_ns_memo.get(key)
    if ns is None:
        ns = _rc_ns_memo[key] = {w: _rc_base[w] for w in names}
    return ns


# ---- the name wall ----------------------------------------------------------------

# A quoted text on one line: a backslash takes the next character with it;
# a quote that is not closed on its line starts nothing. Found by jumps to
# the next quote, backslash or line break, so a long text costs no more
# than a short one.
_QUOTE_START_RX = re.compile(r"[\"']")
_QUOTE_STOP_RX = {'"': re.compile(r'[\\\n"]'), "'": re.compile(r"[\\\n']")}


def _quoted_spans(src):
    # (start, end) of each quoted text, left to right.
    i = 0
    n = len(src)
    while True:
        m = _QUOTE_START_RX.search(src, i)
        if m is None:
            return
        s = m.start()
        stop = _QUOTE_STOP_RX[src[s]]
        j = s + 1
        end = -1
        while True:
            c = stop.search(src, j)
            if c is None:
                break
            j = c.start()
            ch = src[j]
            if ch == "\\":
                if j + 1 >= n:
                    break
                j += 2
                continue
            if ch != "\n":
                end = j + 1
            break
        if end < 0:
            i = s + 1
            continue
        yield s, end
        i = end


def _strip_quoted(src):
    # (code with every quoted text replaced by "", refusal or None).
    if '"' not in src and "'" not in src:
        return src, None
    out = []
    i = 0
    for s, e in _quoted_spans(src):
        if s > 0 and (src[s - 1].isalnum() or src[s - 1] == "_"):
            return None, src[s - 1] + src[s]
        out.append(src[i:s])
        out.append('""')
        i = e
    out.append(src[i:])
    return "".join(out), None


def _lambda_bound(code):
    bound = set()
    for m in re.finditer(r"\blambda\b", code):
        depth = 0
        kept = []
        for c in code[m.end():]:
            if c in "([{":
                depth += 1
                if depth == 1:
                    kept.append(c)
                continue
            if c in ")]}":
                depth -= 1
                if depth < 0:
                    break
                continue
            if c == ":" and depth == 0:
                break
            if depth == 0:
                kept.append(c)
        for part in "".join(kept).split(","):
            mm = re.match(r"\s*\**\s*([A-Za-z_]\w*)", part)
            if mm:
                bound.add(mm.group(1))
    return bound


def _expr_unsafe(src, ok, also=()):
    code, bad = _strip_quoted(src)
    if bad:
        return bad
    code = re.sub(r"#[^\n]*", "", code)
    for c in code:
        if ord(c) > 127:
            return c
    if "__" in code:
        return "__"
    for m in re.finditer(r"\.\s*([A-Za-z_]\w*)", code):
        s = m.start()
        if s > 0 and code[s - 1].isdigit() and re.match(r"[eE][+-]?\d", code[m.start(1):]) \
                and m.start(1) == s + 1:
            continue
        return "." + m.group(1)
    bound = _lambda_bound(code)
    for m in re.finditer(r"(?<![\w.])[A-Za-z_]\w*", code):
        w = m.group(0)
        if w in ok or w in _EXPR_WORDS or w in bound or w in also:
            continue
        return w
    return None


def _name_error(name):
    msg = "name '" + name + "' is not defined"

    def refused(*args, **kw):
        raise NameError(msg)
    return refused


def _wall_fn(expr, names, params=()):
    expr = str(expr).strip()
    bad = _expr_unsafe(expr, names, tuple(params))
    if bad:
        raise NameError("name '" + bad + "' is not defined")
    used = sorted({w for w in _IDENT_RX.findall(expr) if w in names and w not in params})
    ns = {w: names[w] for w in used}
    head = ", ".join(list(params) + [w + "=" + w for w in used])
    return eval("lambda " + head + ": (" + expr + ")", {"__builtins__": {}}, ns)


# ---- compile and run ------------------------------------------------------------------

# A compiled formula reads a cell of a named sheet itself: a number, the
# most read, is taken with no call of _cell; anything else goes on through
# _cellv, as _cell would (through _cellnv for an operand of arithmetic, as
# _celln would). Quoted texts are passed over as they are.
_RC_CELL_RX = re.compile(r'''"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|(?<![\w.])_cell(n?)\("([^"\\\n]*)",(_ref[0-9]+|"[A-Z]{1,3}[0-9]+")\)''')
# The names the inline reads use, as the compiled code's globals (no
# formula can spell a name with "__"): as defaults they would cost every
# call of the formula, as globals only the reads that use them.
_RC_CELL_NS = {"__builtins__": {}, "__gv": _gval, "__cv": _cellv, "__cn": _cellnv, "__ci": int, "__cf": float,
               "__cb": _BLANK}


def _rc_inline_cells(src):
    # src with its reads of single cells inline, or None when it has none.
    k = [0]

    def rep(m):
        if m.group(1) is None:
            return m.group(0)
        sheet, key = m.group(2), m.group(3)
        w = "__w" + str(k[0])
        k[0] += 1
        if key[0] == '"':
            q = '"' + sheet + "!" + key[1:]
        else:
            q = '"' + sheet + '!"+' + key
        return "(" + w + " if (" + w + ":=__gv.get(" + q + ",__cb)).__class__ is __ci or " + w \
            + ".__class__ is __cf else " + ("__cn(" if m.group(1) else "__cv(") + w + "," + key + "))"
    if "_cell(" not in src and "_celln(" not in src:
        return None
    out = _RC_CELL_RX.sub(rep, src)
    return out if k[0] else None


def _rc_lambda(head, src, ns):
    # The compiled lambda of a formula's code, its cell reads inline where
    # the language takes them so.
    fast = _rc_inline_cells(src)
    if fast is not None:
        try:
            return eval(head + ": (" + fast + ")", _RC_CELL_NS, ns)
        except SyntaxError:
            pass
    return eval(head + ": (" + src + ")", {"__builtins__": {}}, ns)


def _rc_wrap_ok(src):
    if not src or not src.strip():
        return False
    code = re.sub(r'"(?:[^"\\\n]|\\.)*"|\'(?:[^\'\\\n]|\\.)*\'', "", src)
    left = "".join(c for c in code if c in "()#\n")
    if "#" in left or "\n" in left:
        return False
    depth = 0
    for c in left:
        depth += 1 if c == "(" else -1
        if depth < 0:
            return False
    return True


# A function's result that a formula would pass on without failing, were it
# an error value: to a comparison, to "*" (a text times a whole number is a
# text), as a whole argument of a function that does not take error values
# (IF's test included), to an IFS test or a SWITCH case, or into a LAMBDA.
# A formula with such a result runs with those functions, and the functions
# they are passed to, marked (`_errv_fn`); an operator that fails on a text
# sends any formula to the run with all its functions marked.
# ASCII classes: code outside quoted texts is ASCII (the name wall), and
# Unicode word classes cost the pattern engine far more to build.
_RC_TOKEN_RX = re.compile(r'''"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|[A-Za-z_][A-Za-z0-9_]*|[0-9][A-Za-z0-9_.]*|[=!<>]=|\S''')
_RC_SILENT = frozenset(("==", "!=", "<", ">", "<=", ">=", "*"))
# Helpers and functions whose results are never error values (LEN and MOD
# answer a number or fail); a workbook's own functions cannot take these names.
_RC_NO_ERRORS = frozenset((
    "_cell", "_celln", "_ANUM", "_rng", "_POW", "_CAT", "_ISBLANKREF", "_REFX", "_ERRARG", "_ISERR_ANY",
    "_ISERR_NOTNA",
    "_ISNA_LAZY", "_ISNONTEXT_LAZY", "_TYPE_LAZY", "ISNUMBER", "ISTEXT", "ISNONTEXT",
    "ISLOGICAL", "ISERROR", "ISERR", "ISNA", "ISBLANK", "COUNT", "COUNTA", "COUNTBLANK",
    "LEN", "MOD")) | frozenset(_AO_HELPERS)
# Texts and numbers, which play no part in where a value goes.
_RC_SKELETON_RX = re.compile(r'''"(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|\b[0-9][0-9.]*(?:[eE][+-]?[0-9]+)?''')
# Skeleton of a translated formula -> its names to mark (None: none), so
# that formulas differing only in numbers, texts and references are looked
# at once.
_rc_mark_cache = {}


def _rc_error_marks(src, ns):
    # The names of `src` to run marked, or None when none need be.
    n = src.count("(")
    if n > 1:
        n -= src.count("_rng(") + src.count("_cell(") + src.count("_celln(")
    if n < 2 and "=" not in src and "<" not in src and ">" not in src and "*" not in src:
        # Nothing to mark without a comparison, "*" or two calls other than
        # cell reads.
        return None
    skel = _RC_SKELETON_RX.sub("0", src)
    got = _rc_mark_cache.get(skel, 0)
    if got == 0:
        got = _rc_mark_cache[skel] = _rc_error_scan(skel, ns)
    return got


def _rc_error_scan(src, ns):
    toks = _RC_TOKEN_RX.findall(src)
    n = len(toks)
    parent = [-1] * n
    close = {}
    stack = []
    calls = []
    user_lambda = False
    for i, t in enumerate(toks):
        if stack:
            parent[i] = stack[-1]
        if t == "(" or t == "[" or t == "{":
            if t == "(" and i and toks[i - 1] in ns and toks[i - 1] not in _RC_NO_ERRORS:
                calls.append(i - 1)
            stack.append(i)
        elif t == ")" or t == "]" or t == "}":
            if not stack:
                return None
            close[stack.pop()] = i
        elif t == "lambda" and i + 1 < n and toks[i + 1] != ":":
            user_lambda = True
    if stack or not calls:
        return None
    if user_lambda:
        # Any value may reach a LAMBDA's body, and leave it inside an array:
        # every function of the code, and "lambda" to say so.
        return {t for t in toks if t in ns} | {"lambda"}
    marks = set()
    uses = []
    for i in calls:
        c = _rc_error_use(toks, parent, close, i, close[i + 1])
        uses.append((toks[i], c))
        if c == "" or (c and c not in _ERR_ARG_OK):
            marks.add(toks[i])
            if c in ns:
                marks.add(c)
    if not marks:
        return None
    # A function that takes error values, given a marked one, gets it plain.
    for f, c in uses:
        if f in marks and c in _ERR_ARG_OK:
            marks.add(c)
    if "_CAT" in ns:
        marks.add("_CAT")
    return marks


def _rc_error_use(toks, parent, close, i, j):
    # Where the value of toks[i:j + 1] goes: the function it is a whole
    # argument of, "" for a use that would not fail on an error text, None
    # for anything else (an operator that fails on a text, the formula's
    # result, an element of an array).  Plain brackets are looked through.
    n = len(toks)
    while True:
        p = toks[i - 1] if i else ""
        q = toks[j + 1] if j + 1 < n else ""
        if p in _RC_SILENT or q in _RC_SILENT:
            return ""
        if (p != "(" and p != ",") or (q != ")" and q != ","):
            return None
        o = parent[i]
        if toks[o] != "(":
            return None
        b = toks[o - 1] if o else ""
        if b == ":":
            # A branch or test the translation wrapped: IFS tests its values
            # and SWITCH compares them; the other lazy forms return theirs.
            k = parent[o]
            return "" if k > 0 and toks[k - 1] in ("_IFS_LAZY", "_SWITCH_LAZY") else None
        if b[:1].isalpha() or b[:1] == "_":
            if b == "INDEX" and any(toks[k] == "," and parent[k] == o for k in range(o + 1, i)):
                # INDEX's row and column fail on any error text (#VALUE!,
                # then the marked run), as an operator does.
                return None
            return b
        if p != "(" or q != ")":
            return None
        i, j = o, close[o]


# Helpers that never pass a function's error value on as their result.
_RC_UNMARKED = frozenset(("_cell", "_celln", "_rng", "_POW", "_ERRARG", "_ANUM"))


def _rc_mark_kind(marks):
    # 0: nothing marked; 1: some functions; 2: every function (a LAMBDA).
    return 0 if marks is None else 2 if "lambda" in marks else 1


def _rc_marked_ns(ns, marks=None):
    # The formula's names with its functions' error values marked (only
    # those in `marks`, when given).
    out = dict(ns)
    for w in (ns if marks is None else marks):
        f = ns.get(w)
        if w in _RC_UNMARKED or not callable(f):
            continue
        m = _rc_marked.get(w)
        if m is None:
            m = _rc_marked[w] = _CAT_MARKED if w == "_CAT" else _errv_fn(_rc_base[w], w in _ERR_ARG_OK)
        out[w] = m
    return out


# Formulas filled down or across differ only in their references (A2*2+B2,
# A3*2+B3, ...). From the second member of such a family on, the family is
# translated and compiled once, with its references as parameters, and each
# member passes its own. A family whose translation depends on more than the
# references' text (ROW(A5), OFFSET(B2, ...), a name spelled like a cell)
# keeps compiling member by member. (sheet, shape text) -> ("seen", first
# member's translation, its references[, its constants' literals]),
# (fn, rc, ind, fx, ns, mark kind) or None.
_rc_shapes = {}
_RC_SHAPE_REF_RX = re.compile(r"(?<![A-Za-z0-9_.])([A-Z]{1,2})([1-9][0-9]{0,6})(?![A-Za-z0-9_.(!])(?!\s*\()")


# The stand-in for the k-th reference: a cell no formula family shares.
_RC_HOLES = ["AZ" + str(900000 + k) for k in range(64)]


# The column letters a shared reference may use.
_RC_SHAPE_COLS = frozenset(_collet(c) for c in range(NCOLS))


def _rc_shape(text):
    # (shape text, references) of a formula without "$", or None. One split
    # per code part puts the references between the pieces: a formula's
    # compile checks them in place instead of calling back per match.
    if "'" in text or "[" in text or "{" in text:
        return None
    parts = _codeparts(text) if '"' in text else [text]
    refs = []
    for i in range(0, len(parts), 2):
        part = parts[i]
        if not part:
            continue
        bits = _RC_SHAPE_REF_RX.split(part)
        if len(bits) == 1:
            continue
        out = [bits[0]]
        for j in range(1, len(bits), 3):
            col, row = bits[j], bits[j + 1]
            ref = col + row
            if col not in _RC_SHAPE_COLS or int(row) > NROWS or ref in _names \
                    or len(refs) == len(_RC_HOLES):
                return None
            out.append(_RC_HOLES[len(refs)])
            out.append(bits[j + 2])
            refs.append(ref)
        parts[i] = "".join(out)
    if not refs:
        return None
    return "".join(parts), refs


# Formulas that differ only in their number and text constants as well
# (=SUM(A1:A9)/2, =SUM(A1:A9)/3, =COUNTIF(A1:A9,">5"), ...) share one
# compiled function too, each passing its constants after its references.
# Only constants the translation copies as they are get cut out: a number
# without a sign, exponent or leading zero, not next to a name, a ":" or a
# "!" (1:3 is a range of rows, Sheet2!A1 a sheet), and a text without a
# doubled quote, backslash or line break. The value passed is the one the
# copied literal has.
_RC_CONST_RX = re.compile(r'("(?:[^"]|"")*")|(?<![A-Za-z0-9_.:!$])(?<![eE][+-])'
                          r'((?:0|[1-9][0-9]{0,14})(?:\.[0-9]{1,15})?)(?![A-Za-z0-9_.:!$(\[])')
_RC_NUM_HOLES = [str(987654300 + k) for k in range(len(_RC_HOLES))]
_RC_TEXT_HOLES = ['"AZK' + str(900000 + k) + '"' for k in range(len(_RC_HOLES))]


def _rc_cshape(stext, nrefs):
    # (shape text with its constants cut out too, their literals), or None
    # when it has none to cut.
    if stext.count('"') % 2:
        return None
    bits = _RC_CONST_RX.split(stext)
    if len(bits) == 1:
        return None
    out = [bits[0]]
    lits = []
    for j in range(1, len(bits), 3):
        t, num = bits[j], bits[j + 1]
        if num is not None:
            if len(lits) + nrefs == len(_RC_HOLES):
                return None
            out.append(_RC_NUM_HOLES[len(lits)])
            lits.append(num)
        elif '""' in t or "\\" in t or "\n" in t or "\r" in t or len(lits) + nrefs == len(_RC_HOLES):
            out.append(t)
        else:
            out.append(_RC_TEXT_HOLES[len(lits)])
            lits.append(t)
        out.append(bits[j + 2])
    if not lits:
        return None
    return "".join(out), lits


def _rc_const_values(lits):
    # What each cut literal means in the translation.
    return tuple(t[1:-1] if t[0] == '"' else float(t) if "." in t else int(t) for t in lits)


def _rc_holes(lits):
    # The literals standing in for a shape's cut constants.
    return [_RC_TEXT_HOLES[k] if t[0] == '"' else _RC_NUM_HOLES[k] for k, t in enumerate(lits)]


def _rc_fill(src, refs, holes=(), consts=()):
    # A shape's translation with each hole's literal replaced.
    for k, r in enumerate(refs):
        src = src.replace('"' + _RC_HOLES[k] + '"', r)
    for h, c in zip(holes, consts):
        src = src.replace(h, c)
    return src


def _rc_template(sheet, stext, first_src, first_refs, first_lits=()):
    # The family's compiled lambda, or None when the shape cannot be shared.
    ssrc = _prep(sheet, stext)
    n = len(first_refs)
    for k in range(n):
        h = _RC_HOLES[k]
        if ssrc.count(h) != 1 or ssrc.count('"' + h + '"') != 1:
            return None
    holes = _rc_holes(first_lits)
    for h in holes:
        if ssrc.count(h.strip('"')) != 1:
            return None
    if _rc_fill(ssrc, ['"' + r + '"' for r in first_refs], holes, first_lits) != first_src:
        return None
    if not _rc_wrap_ok(ssrc) or _expr_unsafe(ssrc, _rc_base, _RC_CELLFNS):
        return None
    ids = set(_IDENT_RX.findall(ssrc))
    names = sorted(w for w in ids if w in _rc_base and w not in _RC_NOBIND)
    ns = _rc_ns_of(names)
    marks = _rc_error_marks(ssrc, ns)
    cparams = ["_cst" + str(k) for k in range(len(holes))]
    params = ["_ref" + str(k) for k in range(n)] + cparams
    tsrc = _rc_fill(ssrc, params, holes, cparams)
    head = "lambda ROW, COLUMN, INDIRECT, FORMULAEXPLAIN" + "".join(", " + p for p in params) \
        + "".join(", " + w + "=" + w for w in names)
    try:
        fn = _rc_running_fn(head, tsrc, ns, marks)
        if fn is None:
            fn = _rc_lambda(head, tsrc, ns if marks is None else _rc_marked_ns(ns, marks))
    except Exception:
        return None
    return fn, "ROW" in ids or "COLUMN" in ids, "INDIRECT" in ids, "FORMULAEXPLAIN" in ids, ns, _rc_mark_kind(marks)


# A formula that is MAX, MIN or AVERAGE of one range read by reference (a
# running =MAX($B$1:B7) or a window =AVERAGE(B7:B17) down a column) calls
# _rng_running instead: the answer from the column's running values without
# a copy of the range's rows for each formula.
_RC_RUNNING_RX = re.compile(r'(MAX|MIN|AVERAGE)\(_rng\(("[^"]*"|_ref[0-9]+),("[^"]*"|_ref[0-9]+),("[^"]*"|_ref[0-9]+)\)\)')


def _rc_running_fn(head, src, ns, marks):
    # The compiled lambda of such a formula, or None.
    m = _RC_RUNNING_RX.fullmatch(src)
    if m is None or marks is not None or ns.get(m.group(1)) is not _FN_IMPL.get(m.group(1)) \
            or ns.get("_rng") is not _rng:
        return None
    body = "_rng_running(" + '"' + m.group(1) + '",' + m.group(2) + "," + m.group(3) + "," + m.group(4) + ")"
    return eval(head + ", _rng_running=_rng_running: (" + body + ")", {"__builtins__": {}},
                dict(ns, _rng_running=_rng_running))


# The shapes of formulas as the .xlsx import found them, family by family
# (_xl_shaped): a formula cell's text (with its "=", as the cell holds it,
# so the recalculation looks its cells' texts up as they are) -> _rc_shape
# of the formula, but for the defined names spelled like a cell, which may
# have changed since.
_rc_handed = {}
# A column filled down is handed over as one run: its first member's entry
# is in _rc_handed, the others' are made from the run only when the order
# step meets a member no run took whole (_rc_handed_all); it takes a column
# whose texts are the run's from the run itself. (A compile that finds no
# hand-over shapes the text itself, to the same shape.) first member's text ->
# (family key, members' texts, their references: a list a reference place).
_rc_handed_runs = {}
# The runs whose members are not yet in _rc_handed.
_rc_handed_lazy = []
# Where the runs went into their sheets' stores: (the sheet's raw dict, the
# position of the first row's first cell, the row's width, the rows, each
# run's (place in the row, members' texts)). The collect takes a sheet's
# formulas there by slices while those places still hold the texts.
_rc_handed_blocks = []


def _rc_handed_all():
    for key, texts, cols in _rc_handed_lazy:
        _rc_handed.update(zip(texts, zip([key] * len(texts), zip(*cols))))
    _rc_handed_lazy.clear()
    return _rc_handed


def _rc_compile(sheet, text, keep=True):
    nd = None
    shape = _rc_handed.get("=" + text) if _rc_handed else None
    if shape is None or (_names and any(r in _names for r in shape[1])):
        nd = _nodollar(text)
        shape = _rc_shape(nd)
    if shape is not None:
        skey = (sheet, shape[0])
        tpl = _rc_shapes.get(skey)
        if tpl is not None and tpl[0] == "seen":
            tpl = _rc_template(sheet, shape[0], tpl[1], tpl[2])
            _rc_shapes[skey] = tpl
        cshape = ckey = None
        vals = ()
        if tpl is None and skey not in _rc_shapes:
            # A shape met for the first time: perhaps one of its constants
            # is all that differs from one met before.
            cshape = _rc_cshape(shape[0], len(shape[1]))
            if cshape is not None:
                ckey = (sheet, cshape[0])
                tpl = _rc_shapes.get(ckey)
                if tpl is not None and tpl[0] == "seen":
                    tpl = _rc_template(sheet, cshape[0], tpl[1], tpl[2], tpl[3])
                    _rc_shapes[ckey] = tpl
                if tpl is not None:
                    vals = _rc_const_values(cshape[1])
        if tpl is not None:
            fn, rc, ind, fx, ns, mk = tpl
            entry = (fn, rc, ind, fx, None, ns, tuple(shape[1]) + vals, mk)
            if keep:
                _rc_compiled[(sheet, text)] = entry
            return entry
    if nd is None:
        nd = _nodollar(text)
    src = _prep(sheet, nd)
    if shape is not None and skey not in _rc_shapes:
        _rc_shapes[skey] = ("seen", src, shape[1])
        if ckey is not None and ckey not in _rc_shapes:
            _rc_shapes[ckey] = ("seen", src, shape[1], cshape[1])
    ids = set(_IDENT_RX.findall(src))
    names = sorted(w for w in ids if w in _rc_base and w not in _RC_NOBIND)
    ns = _rc_ns_of(names)
    fn = None
    marks = None
    # A text nested too deep was left untranslated: the language refuses
    # it before it reads a name.
    bad = _expr_unsafe(src, _rc_base, _RC_CELLFNS) if src.strip() and not _too_nested(src) else None
    if bad:
        fn = _name_error(bad)
    elif _rc_wrap_ok(src):
        marks = _rc_error_marks(src, ns)
        head = "lambda ROW, COLUMN, INDIRECT, FORMULAEXPLAIN" + "".join(", " + w + "=" + w for w in names)
        try:
            fn = _rc_running_fn(head, src, ns, marks)
            if fn is None:
                fn = _rc_lambda(head, src, ns if marks is None else _rc_marked_ns(ns, marks))
        except Exception:
            fn = None
    entry = (fn, "ROW" in ids or "COLUMN" in ids, "INDIRECT" in ids, "FORMULAEXPLAIN" in ids, src, ns, (), _rc_mark_kind(marks))
    if keep:
        _rc_compiled[(sheet, text)] = entry
    return entry


def _rc_entry(sheet, text, keep=True):
    # The compiled form of a formula text (without its "=") on a sheet.
    k = (sheet, text)
    entry = _rc_compiled.get(k)
    if entry is None:
        # The older generation is empty but after the cache has filled up.
        entry = _rc_older.pop(k, None) if _rc_older else None
        if entry is None:
            entry = _rc_compile(sheet, text, keep)
        else:
            _rc_compiled[k] = entry
    return entry


def _rc_run(sheet, key, text, keep=True):
    return _rc_exec(_rc_entry(sheet, text, keep), sheet, key)


# The cell functions of a formula that names none of ROW, COLUMN, INDIRECT
# and FORMULAEXPLAIN (most): nothing is made per run.
_RC_NOFNS = (None, None, None, None)


def _rc_exec(entry, sheet, key):
    # The value of a compiled formula in the cell key of sheet.
    fn, rc, ind, fx, src, ns, refs, mk = entry
    row_fn = col_fn = ind_fn = fx_fn = None
    if rc:
        col, row = _split(key)
        row_fn = lambda *a: row
        col_fn = lambda *a: col + 1
    if ind:
        ind_fn = lambda t, a1=True: _indirect(sheet, t, a1)
    if fx:
        fx_fn = lambda target: _formulaexplain(sheet, target)
    try:
        if refs:
            v = fn(row_fn, col_fn, ind_fn, fx_fn, *refs)
        elif fn is not None:
            v = fn(row_fn, col_fn, ind_fn, fx_fn)
        else:
            v = _rc_call(entry, (row_fn, col_fn, ind_fn, fx_fn), None)
    except _RcUndecided:
        return _rc_call_marked(entry, (row_fn, col_fn, ind_fn, fx_fn))
    except Exception as e:
        return _rc_failed(entry, (row_fn, col_fn, ind_fn, fx_fn), e)
    return _rc_settle(entry, (row_fn, col_fn, ind_fn, fx_fn), v)


def _rc_exec_bare(entry, fn):
    # _rc_exec of a formula without cell functions (most), its function
    # given: up to three references (a range's corners and a cell, most)
    # are passed without a starred call.
    try:
        rf = entry[6]
        n = len(rf)
        if n == 1:
            v = fn(None, None, None, None, rf[0])
        elif n == 2:
            v = fn(None, None, None, None, rf[0], rf[1])
        elif n == 3:
            v = fn(None, None, None, None, rf[0], rf[1], rf[2])
        elif n == 0:
            v = fn(None, None, None, None)
        else:
            v = fn(None, None, None, None, *rf)
    except _RcUndecided:
        return _rc_call_marked(entry, _RC_NOFNS)
    except Exception as e:
        return _rc_failed(entry, _RC_NOFNS, e)
    c = v.__class__
    # A number needs no settling, marked run or not.
    if c is str or (entry[7] and c is not int and c is not float):
        return _rc_settle(entry, _RC_NOFNS, v)
    return v


def _rc_failed(entry, cellfns, e):
    # A run that failed: perhaps an operator met an error value a function
    # returned (the value is a text, so "+" fails); it runs again with those
    # values marked, and the operator gives that error. Any other failure
    # goes on.
    if _err_code(e) != "#VALUE!":
        raise e
    return _rc_call_marked(entry, cellfns)


def _rc_settle(entry, cellfns, v):
    # A run's result as the cell takes it.
    if v.__class__ is str:
        if v[:1] == "#" and v not in _XL_ERRORS and v not in _ERR_SHORT_FULL:
            # "*" repeats an error's text ("#N/A#N/A"): the same second run.
            return _rc_call_marked(entry, cellfns)
    elif entry[7]:
        # Only a LAMBDA's marked values can end up inside an array.
        v = _rc_plain(v) if entry[7] == 2 else _plain(v)
    return v


def _rc_call(entry, cellfns, marked):
    fn, rc, ind, fx, src, ns, refs, mk = entry
    if fn is not None:
        if marked:
            return fn(*cellfns, *refs, **marked)
        if refs:
            return fn(*cellfns, *refs)
        return fn(*cellfns)
    loc = dict(ns)
    if marked:
        loc.update(marked)
    loc.update(zip(_RC_CELLFNS, cellfns))
    return eval(src, {"__builtins__": {}}, loc)


def _rc_call_marked(entry, cellfns):
    marked = _rc_marked_ns(entry[5])
    was = _rc_marking[0]
    _rc_marking[0] = True
    try:
        v = _rc_call(entry, cellfns, marked)
    finally:
        _rc_marking[0] = was
    return _rc_plain(v)


def _rc_plain(v):
    # A formula's result with the marks of error values taken off.
    if v.__class__ is _ErrV:
        return str.__str__(v)
    if isinstance(v, list):
        return [[_plain(x) for x in r] if isinstance(r, list) else _plain(r) for r in v]
    return v


# ---- failures -------------------------------------------------------------------------

_ERR_TAIL_RX = re.compile(r" is (#[A-Z0-9/!?_]+)$")


def _err_code(e):
    m = str(e)
    cls = type(e).__name__
    t = _ERR_TAIL_RX.search(m)
    if t:
        return _ERR_FULL(t.group(1))
    if cls == "ZeroDivisionError" or "division by zero" in m or "divide by zero" in m:
        return "#DIV/0!"
    if cls == "OverflowError" or "math domain" in m or "math range" in m \
            or ("out of range" in m and "index" not in m):
        return "#NUM!"
    if cls == "NameError" or " is not defined" in m:
        return "#NAME?"
    if cls == "TypeError" or "could not convert" in m or "invalid literal" in m \
            or "unsupported operand" in m:
        return "#VALUE!"
    if cls == "ValueError" or "singular" in m or "nonnegative" in m:
        return "#NUM!"
    return "#ERR"


def _friendly_err(formula, e):
    m = str(e) or "evaluation failed"
    if "lambda" in m and ("argument" in m or "positional" in m):
        for name in re.findall(r"([A-Za-z_][\w.]*)\s*\(", str(formula)):
            h = _FN_HELP.get(name.upper().replace(".", ""))
            if h:
                return "wrong number of arguments — " + h[1]
        return "wrong number of arguments — the fx button shows each function's syntax"
    cls = type(e).__name__
    if cls == "SyntaxError" and m.startswith("too many nested parentheses"):
        return m  # the nesting limit says what is wrong already
    if cls == "SyntaxError" or (cls == "TypeError" and "is not callable" in m):
        return _formula_fault(str(formula), cls == "SyntaxError") or m
    if cls == "NameError" and str(formula).count('"') % 2:
        # The text after an unclosed quote reads as a name.
        return _formula_fault(str(formula), False)
    return m


# Two operands with only a space between them: a reference, a number or a
# closing bracket, then a reference, a number or an opening bracket.
_FAULT_SPACE_RX = re.compile(r"((?<![\w.$!:])(?:[A-Za-z_]\w*!)?\$?[A-Z]{1,3}\$?\d+|(?<![\w.$!:])\d+(?:\.\d+)?|\))\s+"
                             r"((?:[A-Za-z_]\w*!)?\$?[A-Z]{1,3}\$?\d+(?![\w(])|\d+(?:\.\d+)?|\()")
# Characters no formula operator is made of.
_FAULT_OPS = "@~`|?\\"


def _formula_fault(formula, syntax):
    # What is wrong with a formula that does not read, in a spreadsheet
    # user's words, or None when nothing here explains it. Texts in quotes
    # are set aside first.
    if formula.count('"') % 2:
        return "a text is not closed: a double quote is missing"
    code = re.sub(r'"[^"]*"', '""', formula[1:] if formula.startswith("=") else formula)
    sp = _FAULT_SPACE_RX.search(code)
    if sp:
        return ("a space between " + sp.group(1) + " and " + sp.group(2) + " with no operator: put one (+, -, *, /, &)"
                " or a comma between them (a space does not intersect ranges here)")
    if not syntax:
        return None
    for ch in code:
        if ch in _FAULT_OPS:
            if ch == "@":
                return "unknown operator @ (implicit intersection is not supported): write the reference without it"
            return "unknown operator " + ch
    opens, closes = code.count("("), code.count(")")
    if opens > closes:
        n = opens - closes
        return ("a closing parenthesis is missing" if n == 1 else str(n) + " closing parentheses are missing")
    if closes > opens:
        return "a ) without its opening ("
    return "the formula cannot be read: check its operators, commas and parentheses"
