# Formula translation: spreadsheet formula text -> an expression of the
# script language, evaluated later in a closed namespace.
#
# The translator is a fixed sequence of textual passes (`_prep`).  Order
# matters: later passes rely on what earlier ones produced (references become
# `_cell`/`_rng` calls only after the reference-aware functions have seen
# them; guards and branches are wrapped in lambdas before "&" and "^" are
# rewritten).  Every pass is guarded by a cheap test for its trigger, and no
# pass ever fails: text it cannot parse is left alone and the evaluation
# reports it.

_WC_COL_RX = re.compile(
    r"(?<![A-Za-z0-9_.!$:])(?:([A-Za-z_]\w*)!)?\$?([A-Z]{1,3}):\$?([A-Z]{1,3})(?![A-Za-z0-9_(!:])")
_WC_ROW_RX = re.compile(
    r"(?<![A-Za-z0-9_.!$:])(?:([A-Za-z_]\w*)!)?\$?(\d+):\$?(\d+)(?![A-Za-z0-9_(!:.])")
_KEY_RX = re.compile(r"([A-Z]+)(\d+)")

try:
    _wc_used
except NameError:
    _wc_used = False


def _scan_close(text, i):
    # Index of the bracket closing the one at text[i], tracking both quote
    # kinds; -1 when it never closes.
    depth = 0
    q = None
    n = len(text)
    j = i
    while j < n:
        c = text[j]
        if q:
            if c == q:
                q = None
        elif c == '"' or c == "'":
            q = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                return j
        j += 1
    return -1


def _split_args(text):
    # Top-level comma split (quotes and all bracket kinds respected).
    out = []
    depth = 0
    q = None
    start = 0
    for j, c in enumerate(text):
        if q:
            if c == q:
                q = None
        elif c == '"' or c == "'":
            q = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif c == "," and depth == 0:
            out.append(text[start:j])
            start = j + 1
    out.append(text[start:])
    return out


def _inside_quotes(text, pos):
    return text.count('"', 0, pos) % 2 == 1


# ---- pass 1: named LAMBDAs -------------------------------------------------

def _lambda_names():
    out = {}
    for k, v in _names.items():
        t = str(v).strip()
        if t.startswith("="):
            t = t[1:]
        if t[:7].upper() == "LAMBDA(":
            out[k.upper()] = t
    return out


def _sub_lambda_names(text):
    lams = _lambda_names()
    if not lams:
        return text
    rx = re.compile(r"(?<![\w.])(" + "|".join(re.escape(k) for k in sorted(lams, key=len, reverse=True))
                    + r")\s*\(", re.I)

    def one(part):
        return rx.sub(lambda m: "(" + lams[m.group(1).upper()] + ")(", part)

    for _ in range(4):
        new = _in_code(text, one)
        if new == text:
            break
        text = new
    return text


# ---- pass 2: whole columns and rows -----------------------------------------

def _col_order(letters):
    return (len(letters), letters)


def _wc_extent(sheet):
    # (last used row, last used column letters) of a sheet, from its raw keys.
    maxr = 1
    maxc = "A"
    for k in _sheet_raw(sheet):
        m = _KEY_RX.match(k)
        if not m:
            continue
        c, r = m.group(1), int(m.group(2))
        if r > maxr:
            maxr = r
        if _col_order(c) > _col_order(maxc):
            maxc = c
    return maxr, maxc


def _wholecols_part(part, sheet):
    global _wc_used

    def col(m):
        global _wc_used
        _wc_used = True
        sh = m.group(1)
        r, _c = _wc_extent(sh or sheet)
        pre = sh + "!" if sh else ""
        return pre + m.group(2) + "1:" + m.group(3) + str(r)

    def row(m):
        global _wc_used
        _wc_used = True
        sh = m.group(1)
        _r, c = _wc_extent(sh or sheet)
        pre = sh + "!" if sh else ""
        return pre + "A" + m.group(2) + ":" + c + m.group(3)

    part = _WC_COL_RX.sub(col, part)
    return _WC_ROW_RX.sub(row, part)


def _wholecols(text, sheet):
    if ":" not in text:
        return text
    return _in_code(text, lambda p: _wholecols_part(p, sheet))


# ---- pass 3: array constants --------------------------------------------------

def _split_outside_quotes(text, sep):
    out = []
    q = False
    start = 0
    for j, c in enumerate(text):
        if c == '"':
            q = not q
        elif c == sep and not q:
            out.append(text[start:j])
            start = j + 1
    out.append(text[start:])
    return out


def _arrconst(text):
    if "{" not in text:
        return text
    out = []
    q = False
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if c == '"':
            q = not q
        elif c == "{" and not q:
            j = i + 1
            q2 = False
            while j < n and (text[j] != "}" or q2):
                if text[j] == '"':
                    q2 = not q2
                j += 1
            if j >= n:
                return text
            rows = _split_outside_quotes(text[i + 1:j], ";")
            out.append("[" + ",".join("[" + ",".join(it.strip() for it in _split_outside_quotes(r, ","))
                                      + "]" for r in rows) + "]")
            i = j + 1
            continue
        out.append(c)
        i += 1
    return "".join(out)


# ---- pass 4: reference-aware functions ------------------------------------------

_GAP_REF_RX = re.compile(
    r"^(?:([A-Za-z_][\w.]*|'(?:[^']|'')*')!)?([A-Za-z]{1,3}\d+)(?::([A-Za-z]{1,3}\d+))?$")
_GAP_NAMES = ("ISREF", "FORMULATEXT", "ISFORMULA", "ISBLANK", "ROW", "COLUMN",
              "SHEETS", "SHEET", "CELL")


def _gap_ref(arg):
    # (sheet or None, first key, second key or None) when arg is a reference.
    m = _GAP_REF_RX.match(arg.replace("$", ""))
    if not m:
        return None
    sh = m.group(1)
    if sh and sh.startswith("'"):
        sh = sh[1:-1].replace("''", "'")
    b = m.group(3)
    return sh, m.group(2).upper(), b.upper() if b else None


def _q(s):
    return '"' + str(s).replace('"', "") + '"'


def _gap_call(name, args, sheet):
    # The text replacing one call, or None to keep it as typed.
    if len(args) == 1 and args[0] == "":
        args = []
    refs = [_gap_ref(a) for a in args]
    if name == "ISREF":
        if len(args) != 1:
            return None
        up = {k.upper() for k in _names}
        return "True" if refs[0] or args[0].upper() in up else "False"
    if name in ("FORMULATEXT", "ISFORMULA", "ISBLANK"):
        if len(args) != 1 or not refs[0]:
            return None
        sh, a, _b = refs[0]
        impl = {"FORMULATEXT": "_FORMULATEXT", "ISFORMULA": "_ISFORMULA",
                "ISBLANK": "_ISBLANKREF"}[name]
        return impl + "(" + _q(sh or sheet) + "," + _q(a) + ")"
    if name in ("ROW", "COLUMN"):
        if len(args) != 1 or not refs[0]:
            return None
        _sh, a, b = refs[0]
        c0, r0 = _split(a)
        c1, r1 = _split(b) if b else (c0, r0)
        if name == "ROW":
            lo, hi = min(r0, r1), max(r0, r1)
            if lo == hi:
                return str(lo)
            return "[" + ",".join("[" + str(r) + "]" for r in range(lo, hi + 1)) + "]"
        lo, hi = min(c0, c1), max(c0, c1)
        if lo == hi:
            return str(lo + 1)
        return "[[" + ",".join(str(c + 1) for c in range(lo, hi + 1)) + "]]"
    if name == "SHEETS":
        if not args:
            return str(len(_sheetnames))
        return "1" if len(args) == 1 and refs[0] else None
    if name == "SHEET":
        if not args:
            return "_SHEETIDX(" + _q(sheet) + ")"
        if len(args) == 1 and refs[0]:
            return "_SHEETIDX(" + _q(refs[0][0] or sheet) + ")"
        return None
    if name == "CELL":
        if len(args) == 1:
            return "_CELL(" + args[0] + "," + _q(sheet) + "," + _q("A1") + ")"
        if len(args) == 2 and refs[1]:
            sh, a, _b = refs[1]
            return "_CELL(" + args[0] + "," + _q(sh or sheet) + "," + _q(a) + ")"
        return None
    return None


def _in_any_quotes(text, pos):
    # Whether pos lies inside quoted text or a quoted sheet name; a doubled
    # quote inside either stays inside.
    q = None
    for c in text[:pos]:
        if q:
            if c == q:
                q = None
        elif c == '"' or c == "'":
            q = c
    return q is not None


def _gap_rewrite(text, sheet):
    up = text.upper()
    if not any(w in up for w in ("ISREF", "FORMULA", "SHEET", "CELL", "ISBLANK", "ROW", "COLUMN")):
        return text
    for name in _GAP_NAMES:
        if name not in text.upper():
            continue
        rx = re.compile(r"(?<![A-Za-z0-9_.])" + name + r"\s*\(", re.I)
        pos = 0
        while True:
            m = rx.search(text, pos)
            if not m:
                break
            if _in_any_quotes(text, m.start()):
                pos = m.end()
                continue
            op = m.end() - 1
            cl = _scan_close(text, op)
            if cl < 0:
                break
            args = [a.strip() for a in _split_args(text[op + 1:cl])]
            rep = _gap_call(name, args, sheet)
            if rep is None:
                pos = m.end()
                continue
            text = text[:m.start()] + rep + text[cl + 1:]
            pos = m.start() + len(rep)
    return text


# ---- pass 5: FORMULAEXPLAIN ------------------------------------------------------

_FX_RX = re.compile(r"(FORMULAEXPLAIN\s*\(\s*)((?:[A-Za-z_]\w*!)?[A-Z]{1,3}\d+)(\s*\))", re.I)


def _fx_quote(text):
    if "FORMULAEXPLAIN" not in text.upper():
        return text
    return _in_code(text, lambda p: _FX_RX.sub(lambda m: m.group(1) + '"' + m.group(2) + '"' + m.group(3), p))


# ---- pass 6: error guards ----------------------------------------------------------

_GUARD_RX = re.compile(r"\b(IFERROR|ISERROR|ISERR|ISNA|ISNONTEXT|ERROR\.TYPE|ERRORTYPE|TYPE)\s*\(", re.I)


def _lazy_guards(text):
    up = text.upper()
    if not ("ERR" in up or "ISNA" in up or "TYPE" in up or "NONTEXT" in up):
        return text
    for _ in range(64):
        m = None
        for cand in _GUARD_RX.finditer(text):
            if not _inside_quotes(text, cand.start()):
                m = cand
                break
        if not m:
            break
        impl, nargs = _LAZYGUARD[m.group(1).upper()]
        op = m.end() - 1
        cl = _scan_close(text, op)
        if cl < 0:
            break
        inner = text[op + 1:cl]
        if nargs == 2:
            parts = _split_args(inner)
            if len(parts) < 2:
                break
            first = parts[0]
            second = inner[len(first) + 1:]
            rep = impl + "(lambda: (" + first + "), lambda: (" + second + "))"
        else:
            rep = impl + "(lambda: (" + inner + "))"
        text = text[:m.start()] + rep + text[cl + 1:]
    return text


# ---- pass 7: lazy branches ---------------------------------------------------------

_BRANCH_RX = re.compile(r"(?<![\w.])(IFS|IF|CHOOSE|SWITCH)\s*\(", re.I)


def _lazy_branches(text):
    up = text.upper()
    if not ("IF" in up or "CHOOSE" in up or "SWITCH" in up):
        return text
    for _ in range(256):
        m = None
        for cand in _BRANCH_RX.finditer(text):
            if not _inside_quotes(text, cand.start()):
                m = cand
                break
        if not m:
            break
        name = m.group(1).upper()
        op = m.end() - 1
        cl = _scan_close(text, op)
        if cl < 0:
            break
        args = [a.strip() for a in _split_args(text[op + 1:cl])]
        out = []
        for i, a in enumerate(args):
            if i == 0 and name != "IFS":
                out.append(a)
            else:
                out.append("lambda: (" + (a if a else "0") + ")")
        rep = _LAZYBRANCH[name] + "(" + ", ".join(out) + ")"
        text = text[:m.start()] + rep + text[cl + 1:]
    return text


# ---- pass 8: concatenation ------------------------------------------------------------

class _AmpUnclosed(Exception):
    pass


def _amp_split(text, seps):
    # Split at top-level occurrences of any separator in seps (longest first).
    out = []
    depth = 0
    q = None
    start = 0
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if q:
            if c == q:
                q = None
        elif c == '"' or c == "'":
            q = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0:
            hit = None
            for s in seps:
                if text.startswith(s, i):
                    hit = s
                    break
            if hit:
                out.append(text[start:i])
                out.append(hit)
                i += len(hit)
                start = i
                continue
        i += 1
    out.append(text[start:])
    return out


_CMP_OPS = ("<=", ">=", "==", "!=", "<>", "<", ">", "=")


def _amp_side(side):
    if "&" not in side:
        return side
    ops = _amp_split(side, ("&",))
    operands = ops[0::2]
    if len(operands) < 2:
        return side
    lead = side[:len(side) - len(side.lstrip())]
    trail = side[len(side.rstrip()):]
    return lead + "_CAT(" + ",".join(o.strip() for o in operands) + ")" + trail


def _amp_piece(piece):
    if "&" not in piece:
        return piece
    bits = _amp_split(piece, _CMP_OPS)
    for k in range(0, len(bits), 2):
        bits[k] = _amp_side(bits[k])
    return "".join(bits)


def _amp_level(text):
    # Rewrite bracketed groups from the inside out, then this level.
    out = []
    i = 0
    n = len(text)
    q = None
    while i < n:
        c = text[i]
        if q:
            if c == q:
                q = None
            out.append(c)
            i += 1
            continue
        if c == '"' or c == "'":
            q = c
            out.append(c)
            i += 1
            continue
        if c in "([{":
            j = _scan_close(text, i)
            if j < 0:
                raise _AmpUnclosed()
            out.append(c + _amp_level(text[i + 1:j]) + text[j])
            i = j + 1
            continue
        out.append(c)
        i += 1
    level = "".join(out)
    if "&" not in level:
        return level
    pieces = _amp_split(level, (",",))
    for k in range(0, len(pieces), 2):
        pieces[k] = _amp_piece(pieces[k])
    return "".join(pieces)


def _rewrite_amp(text):
    if "&" not in text:
        return text
    try:
        return _amp_level(text)
    except _AmpUnclosed:
        return text


# ---- pass 9: omitted arguments --------------------------------------------------------

_CALLNAME_RX = re.compile(r"[A-Za-z_][\w.]*$")
# An argument can only be missing where "(" or "," is followed by "," or
# ")" with nothing printable between: texts without such a place (quoted
# ones included, which only makes the test looser) are returned unread.
_EMPTY_ARG_RX = re.compile(r"\([^!-~]*,|,[^!-~]*[,)]")


def _empty_args(text):
    if "," not in text or not _EMPTY_ARG_RX.search(text):
        return text
    out = []
    stack = []
    q = False
    last = ""   # last non-space character outside quotes
    for i, c in enumerate(text):
        if q:
            if c == '"':
                q = False
            out.append(c)
            continue
        if c == '"':
            q = True
            out.append(c)
            last = c
            continue
        if c in ",)" and last in ("(", ",") and not (c == ")" and last == "("):
            top = stack[-1] if stack else None
            out.append("None" if top in _OMIT_NONE else "0")
        if c == "(":
            m = _CALLNAME_RX.search("".join(out[-40:]))
            stack.append(m.group(0).upper().replace(".", "") if m else None)
        elif c in "[{":
            stack.append(None)
        elif c in ")]}":
            if stack:
                stack.pop()
        out.append(c)
        if not c.isspace():
            last = c
    return "".join(out)


# ---- pass 10: per code part ------------------------------------------------------------

_POW_NUM_RX = re.compile(r"(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?%?")
_POW_NAME_RX = re.compile(r"[A-Za-z_$'][\w$.!:']*")
_POW_LEFT_CH = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.$!:'%")
_POW_NAME_CH = set("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_.")


def _match_open(text, j):
    # Index of the "(" matching the ")" at text[j], quote-aware; -1 if none.
    depth = 0
    q = None
    k = j
    while k >= 0:
        c = text[k]
        if q:
            if c == q:
                q = None
        elif c == '"':
            q = c
        elif c == ")":
            depth += 1
        elif c == "(":
            depth -= 1
            if depth == 0:
                return k
        k -= 1
    return -1


def _first_caret(text):
    q = False
    for i, c in enumerate(text):
        if c == '"':
            q = not q
        elif c == "^" and not q:
            return i
    return -1


_POW_TEXT_RX = re.compile(r'"(?:[^"]|"")*"')


def _excel_pow(text):
    # Excel's "^" is left-associative and binds a leading sign: -2^2 is 4.
    # The scan is quote-aware over the whole text, so a bracketed operand
    # may hold quoted text.
    for _ in range(256):
        p = _first_caret(text)
        if p < 0:
            break
        e = p - 1
        while e >= 0 and text[e] == " ":
            e -= 1
        if e < 0:
            break
        if text[e] == ")":
            s = _match_open(text, e)
            if s < 0:
                break
            while s > 0 and text[s - 1] in _POW_NAME_CH:
                s -= 1
        elif text[e] == '"':
            # A quoted text ("3"^2 is 9): back to its opening quote, over
            # doubled quotes inside it.
            s = text.rfind('"', 0, e)
            while s > 0 and text[s - 1] == '"':
                s = text.rfind('"', 0, s - 1)
            if s < 0:
                break
        else:
            s = e + 1
            while s > 0 and text[s - 1] in _POW_LEFT_CH:
                s -= 1
            if s == e + 1:
                break
        if s > 0 and text[s - 1] in "+-":
            k = s - 2
            while k >= 0 and text[k] == " ":
                k -= 1
            if k < 0 or text[k] in "(,=<>*/^&+-":
                s -= 1
        left = text[s:e + 1]
        r = p + 1
        n = len(text)
        while r < n and text[r] in " +-":
            r += 1
        m = _POW_NUM_RX.match(text, r) or _POW_NAME_RX.match(text, r) or _POW_TEXT_RX.match(text, r)
        end = m.end() if m else r
        if end < n and text[end] == "(":
            c = _scan_close(text, end)
            if c < 0:
                break
            end = c + 1
        right = text[p + 1:end].strip()
        if not left.strip() or not right.strip(" +-"):
            break
        text = text[:s] + "_POW(" + left + ", " + right + ")" + text[end:]
    return text


_TF_RX = re.compile(r"\b(TRUE|FALSE)\s*\(\s*\)", re.I)
_PCT_RX = re.compile(r"(?<![\w.])(\$?[A-Z]{1,3}\$?\d+|\d+(?:\.\d*)?|\.\d+)\s*%")
_EQ_RX = re.compile(r"(?<![<>!=])=(?!=)")
_FNAME_RX = re.compile(r"(?<![\w.])([A-Za-z_][\w.]*)\s*\(")
_DOTTED_RX = re.compile(r"(?<![\w.])([A-Za-z][A-Za-z0-9]*(?:\.[A-Za-z0-9]+)+)(\s*\()")
_TABLE_RX = re.compile(r"(?<![\w.])([A-Za-z_]\w*)\[([^\]]*)\]")
_NAME_RX = re.compile(r"(?<![\w.!])([A-Za-z_]\w*)\b(?!\s*[(!])")
_OFFSET_RX = re.compile(r"OFFSET\(\s*([A-Z]{1,3})(\d+)(?::[A-Z]{1,3}\d+)?\s*,")
_REFPAT = re.compile(
    r"([A-Za-z_]\w*)!([A-Z]{1,3}\d+)(?::([A-Z]{1,3}\d+))?"
    r"|\b([A-Z]{1,3}\d+):([A-Z]{1,3}\d+)\b"
    r"|\b([A-Z]{1,3}\d+)\b(?!\s*\()")


def _undot(part):
    def rep(m):
        name = m.group(1).upper()
        if name in _XL_DOTTED:
            return _XL_DOTTED[name] + m.group(2)
        plain = name.replace(".", "")
        if plain in _BUILTINS:
            return plain + m.group(2)
        return m.group(0)
    return _DOTTED_RX.sub(rep, part)


def _book_tables():
    out = {}
    for s in _sheetnames:
        if s == _cur:
            continue
        st = _sheets.get(s) or {}
        for name, rec in (st.get("tables") or {}).items():
            out[name] = (s, rec)
    for name, rec in _tables.items():
        out[name] = (_cur, rec)
    return out


def _subtables(part, sheet):
    tabs = _book_tables()
    if not tabs:
        return part

    def rep(m):
        hit = tabs.get(m.group(1))
        if not hit:
            return m.group(0)
        tsheet, t = hit
        spec = m.group(2).strip()
        hr, c0, c1, dr1 = int(t["hr"]), int(t["c0"]), int(t["c1"]), int(t["dr1"])
        if spec.upper() == "#ALL":
            a, b = _join(c0, hr), _join(c1, dr1)
        elif spec.upper() == "#HEADERS":
            a, b = _join(c0, hr), _join(c1, hr)
        elif spec.upper() == "#DATA":
            a, b = _join(c0, hr + 1), _join(c1, dr1)
        elif spec in (t.get("cols") or {}):
            c = c0 + int(t["cols"][spec])
            a, b = _join(c, hr + 1), _join(c, dr1)
        else:
            return m.group(0)
        pre = tsheet + "!" if tsheet != sheet else ""
        return pre + a + ":" + b
    return _TABLE_RX.sub(rep, part)


def _subnames(part):
    def rep(m):
        t = _names.get(m.group(1))
        if t is None:
            return m.group(0)
        return str(t)
    return _NAME_RX.sub(rep, part)


def _prep_offset(part, sheet):
    return _OFFSET_RX.sub(lambda m: "_offset(" + _q(sheet) + "," + str(_colnum(m.group(1))) + ","
                          + m.group(2) + ",", part)


def _on_sheet(*keys):
    for k in keys:
        c, r = _split(k)
        if not _inside(c, r):
            return False
    return True


def _refs_part(part, sheet):
    def rep(m):
        # A reference beyond the sheet fails the formula with #REF! at once,
        # whatever the size of its numbers.
        if not _on_sheet(*[k for k in (m.group(2), m.group(3), m.group(4), m.group(5), m.group(6)) if k]):
            return "_REFX(" + _q(m.group(0)) + ")"
        if m.group(1):
            if m.group(3):
                return "_rng(" + _q(m.group(1)) + "," + _q(m.group(2)) + "," + _q(m.group(3)) + ")"
            return "_cell(" + _q(m.group(1)) + "," + _q(m.group(2)) + ")"
        if m.group(4):
            return "_rng(" + _q(sheet) + "," + _q(m.group(4)) + "," + _q(m.group(5)) + ")"
        return "_cell(" + _q(sheet) + "," + _q(m.group(6)) + ")"
    return _REFPAT.sub(rep, part)


def _code_pass(part, sheet):
    part = _TF_RX.sub(lambda m: m.group(1).upper(), part)
    if "%" in part:
        part = _PCT_RX.sub(lambda m: "(" + m.group(1) + "/100)", part)
    if "=" in part:
        part = _EQ_RX.sub("==", part.replace("<>", "!="))
    else:
        part = part.replace("<>", "!=")
    if "(" in part:
        part = _FNAME_RX.sub(lambda m: m.group(1).upper() + "(", part)
    if "." in part:
        part = _undot(part)
    if "[" in part:
        part = _subtables(part, sheet)
    if _names:
        part = _subnames(part)
    if "OFFSET" in part.upper():
        part = _prep_offset(part, sheet)
    return _refs_part(part, sheet)


# ---- passes 11 and 12: LAMBDA and LET ------------------------------------------------

def _call_args(text, start):
    # Arguments of the call whose "(" is at text[start] (double quotes
    # tracked) and the index of its ")"; None when unclosed.
    depth = 0
    q = False
    args = []
    a0 = start + 1
    for j in range(start, len(text)):
        c = text[j]
        if q:
            if c == '"':
                q = False
        elif c == '"':
            q = True
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append(text[a0:j])
                return args, j
        elif c == "," and depth == 1:
            args.append(text[a0:j])
            a0 = j + 1
    return None


def _upper_word(body, name):
    # Quoted text keeps its letters: LAMBDA(x, "x"&x) still joins "x".
    rx = re.compile(r"\b" + re.escape(name) + r"\b", re.I)
    return _in_code(body, lambda p: rx.sub(name.upper(), p))


_LAMBDA_RX = re.compile(r"(?<![A-Za-z0-9_])LAMBDA\(")
_LET_RX = re.compile(r"(?<![A-Za-z0-9_])LET\(")


def _rewrite_lambda(text):
    if "LAMBDA(" not in text:
        return text
    pos = 0
    while True:
        m = _LAMBDA_RX.search(text, pos)
        if not m:
            return text
        got = _call_args(text, m.end() - 1)
        if not got or len(got[0]) < 2:
            return text
        args, end = got
        params = [a.strip().upper() for a in args[:-1]]
        body = args[-1].strip()
        for p in params:
            body = _upper_word(body, p)
        body = _rewrite_lambda(body)
        rep = "(lambda " + ", ".join(params) + ": (" + body + "))"
        text = text[:m.start()] + rep + text[end + 1:]
        pos = m.start() + len(rep)


def _rewrite_let(text):
    if "LET(" not in text:
        return text
    pos = 0
    while True:
        m = _LET_RX.search(text, pos)
        if not m:
            return text
        got = _call_args(text, m.end() - 1)
        if not got or len(got[0]) < 3 or len(got[0]) % 2 == 0:
            return text
        args, end = got
        body = _rewrite_let(args[-1].strip())
        for k in range(len(args) - 3, -1, -2):
            name = args[k].strip().upper()
            body = _upper_word(body, name)
            value = _rewrite_let(args[k + 1].strip())
            body = "(lambda " + name + "=(" + value + "): " + body + ")()"
        text = text[:m.start()] + body + text[end + 1:]
        pos = m.start() + len(body)


# ---- the translator ---------------------------------------------------------------------

# Brackets the language nests at most; the translation only adds brackets.
_PREP_MAX_NEST = 200


def _too_nested(text):
    # Whether brackets outside double-quoted texts nest deeper than the
    # language takes: the passes over such a text (seconds, for thousands of
    # nested IFs) would end in the same refusal of its evaluation.
    if text.count("(") + text.count("[") + text.count("{") <= _PREP_MAX_NEST:
        return False
    depth = 0
    q = False
    for c in text:
        if c == '"':
            q = not q
        elif q:
            continue
        elif c in "([{":
            depth += 1
            if depth > _PREP_MAX_NEST:
                return True
        elif c in ")]}":
            depth -= 1
    return False


def _prep(sheet, text):
    if _too_nested(text):
        return text
    if _names:
        text = _sub_lambda_names(text)
    text = _wholecols(text, sheet)
    text = _arrconst(text)
    text = _gap_rewrite(text, sheet)
    text = _fx_quote(text)
    text = _lazy_guards(text)
    text = _error_args(text)
    text = _lazy_branches(text)
    text = _rewrite_amp(text)
    text = _empty_args(text)
    if "^" in text:
        text = _excel_pow(text)
    text = _in_code(text, lambda p: _code_pass(p, sheet))
    text = _rewrite_lambda(text)
    return _array_ops(_py_literals(_rewrite_let(text)))


_PY_LIT_ESC = {"\\": "\\\\", '"': "\\x22", "\n": "\\n", "\r": "\\r"}


def _py_literals(text):
    # The formula's text literals as the language's own: "" inside one is a
    # quote and a backslash is an ordinary character. The quote is written
    # as an escape, so every later scan still sees one literal between two
    # quotes. An unclosed literal is left as it is.
    if '"' not in text:
        return text
    out = []
    i = 0
    n = len(text)
    while i < n:
        j = text.find('"', i)
        if j < 0:
            break
        out.append(text[i:j])
        k = j + 1
        body = []
        while True:
            e = text.find('"', k)
            if e < 0:
                out.append(text[j:])
                return "".join(out)
            body.append(text[k:e])
            if e + 1 < n and text[e + 1] == '"':
                body.append('"')
                k = e + 2
                continue
            break
        lit = "".join(body)
        for ch in "\\\"\n\r":
            if ch in lit:
                lit = lit.replace(ch, _PY_LIT_ESC[ch])
        out.append('"' + lit + '"')
        i = e + 1
    out.append(text[i:])
    return "".join(out)
