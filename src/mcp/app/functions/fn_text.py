# Text functions: joining, case, trimming, lengths and substrings, searching
# and replacing, text and number conversions, splitting and cutting,
# regular expressions, width and URL encodings, BAHTTEXT and JSONGET.
#
# Two readings of a value as text: the General display (_celltext) for the
# functions a user sees as "showing" a value (CONCATENATE, LEN, LEFT, RIGHT,
# MID, SEARCH, VALUETOTEXT, ARRAYTOTEXT), the plain conversion (_ptext:
# 2.0 stays "2.0", logicals "True"/"False") for the others.  Lengths and
# positions count characters, so the "B" variants are the same functions.


def _ptext(v):
    if v is _BLANK or v is None:
        return ""
    return str(v)


def _gtext(v):
    return _celltext(v)


def _one(v):
    # A single value from an argument that may be a one-cell range.
    while isinstance(v, list) and len(v) == 1:
        v = v[0]
    return v


def _count_arg(n):
    return int(float(n))


def _text_out(t):
    _text_room(len(t))
    return t


def _joined_error(texts):
    # The first error value among the pieces of a join: a join answers it
    # instead of pasting its text into the result.
    for v in texts:
        if v.__class__ is str and v[:1] == "#" and v in _XL_ERRORS:
            return v
    return None


def CONCAT(*args):
    texts = _ptexts(args)
    return _joined_error(texts) or _text_out("".join(texts))


def CONCATENATE(*args):
    vals = _flat_any(*args)
    return _joined_error(vals) or _text_out("".join(_gtext(v) for v in vals))


def _ptexts(args):
    out = []
    for a in args:
        if _sparse_rows(a) is None:
            out.extend([v if type(v) is str else _ptext(v) for v in _flat_any(a)])
        else:
            out.extend(_range_texts(a)[0])
    return out


def _range_texts(a):
    # (every text in order, the non-empty ones) of a large range value,
    # worked out once per value: the formulas of one recalculation share it.
    got = getattr(a, "text_view", None)
    if got is None:
        texts = [v if type(v) is str else _ptext(v) for v in _flat_any(a)]
        got = a.text_view = (texts, [v for v in texts if v != ""])
    return got


def TEXTJOIN(delimiter, ignore_empty, *args):
    if len(args) == 1 and _sparse_rows(args[0]) is not None:
        texts, filled = _range_texts(args[0])
        vals = filled if ignore_empty else texts
    else:
        vals = _ptexts(args)
        if ignore_empty:
            vals = [v for v in vals if v != ""]
    return _joined_error(vals) or _text_out(_ptext(delimiter).join(vals))


def UPPER(text):
    return _ptext(text).upper()


def LOWER(text):
    return _ptext(text).lower()


def PROPER(text):
    return _ptext(text).title()


def TRIM(text):
    return " ".join(p for p in _ptext(text).split(" ") if p)


def CLEAN(text):
    return "".join(c for c in _ptext(text) if ord(c) >= 32)


def LEN(text):
    return len(_celltext(text))


def LENB(text):
    return len(_ptext(text))


def LEFT(text, n=1):
    n = _count_arg(n)
    if n < 0:
        return "#VALUE!"
    return _gtext(text)[:n]


def RIGHT(text, n=1):
    n = _count_arg(n)
    if n < 0:
        return "#VALUE!"
    if n == 0:
        return ""
    return _gtext(text)[-n:]


def MID(text, start, n):
    start, n = _count_arg(start), _count_arg(n)
    if start < 1 or n < 0:
        return "#VALUE!"
    return _gtext(text)[start - 1:start - 1 + n]


def REPT(text, n):
    n = _count_arg(n)
    t = _ptext(text)
    if n > 0:
        _text_room(len(t) * n)
    return t * n if n > 0 else ""


def EXACT(a, b):
    return _ptext(a) == _ptext(b)


def FIND(find_text, within, start=1):
    start = _count_arg(start)
    if start < 1:
        return "#VALUE"
    i = _ptext(within).find(_ptext(find_text), start - 1)
    return "#VALUE" if i < 0 else i + 1


def SEARCH(find_text, within, start=1):
    s = _gtext(within)
    start = _count_arg(start)
    if start < 1 or start > len(s) + 1:
        return "#VALUE!"
    m = re.compile(_wild_rx(_gtext(find_text)), re.I | re.S).search(s, start - 1)
    return "#VALUE!" if m is None else m.start() + 1


def SUBSTITUTE(text, old, new, instance=None):
    t, o, nw = _ptext(text), _ptext(old), _ptext(new)
    if instance is None or instance is _BLANK or instance == "":
        if o and len(nw) > len(o):
            _text_room(len(t) + t.count(o) * (len(nw) - len(o)))
        return t.replace(o, nw) if o else t
    try:
        f = float(instance)
    except (TypeError, ValueError):
        return "#VALUE!"
    if f != int(f) or f < 1:
        return "#VALUE!"
    if not o:
        return t
    k = int(f)
    i = -1
    for _n in range(k):
        i = t.find(o, i + 1)
        if i < 0:
            return t
    return t[:i] + nw + t[i + len(o):]


def REPLACE(text, start, n, new):
    start, n = _count_arg(start), _count_arg(n)
    if start < 1 or n < 0:
        return "#VALUE!"
    t = _ptext(text)
    return t[:start - 1] + _ptext(new) + t[start - 1 + n:]


def _read_literal(s):
    try:
        return int(s)
    except ValueError:
        pass
    try:
        return float(s)
    except ValueError:
        return None


def VALUE(text):
    if _isnum(text):
        return text
    t = _ptext(text).strip()
    neg = False
    body = t
    if len(body) >= 2 and body[0] == "(" and body[-1] == ")":
        body = body[1:-1]
        neg = True
    s = body
    pct = s.endswith("%")
    if pct:
        s = s[:-1]
    s = s.replace("$", "").replace(",", "")
    got = _read_literal(s.strip())
    if got is not None and s.strip():
        if pct:
            got = got / 100
        return -got if neg else got
    d = _datevalue_text(body)
    if d is not None:
        return d
    tv = _timevalue_text(body) if body.strip() else None
    if tv is not None:
        return tv
    return "#VALUE"


def NUMBERVALUE(text, decimal_sep=".", group_sep=","):
    s = _ptext(text)
    g = _ptext(group_sep)
    if g:
        s = s.replace(g, "")
    d = _ptext(decimal_sep)
    if d and d != ".":
        s = s.replace(d, ".")
    try:
        return float(s.strip())
    except ValueError:
        return "#VALUE!"


def CHAR(n):
    n = _count_arg(n)
    if n < 0 or n > 0x10FFFF:
        return "#NUM!"
    return chr(n)


def CODE(text):
    t = _ptext(text)
    return ord(t[0]) if t else "#VALUE"


def T(value):
    value = _one(value)
    if isinstance(value, str) and value not in _XL_ERRORS:
        return value
    return ""


def _group3(digits):
    out = []
    while len(digits) > 3:
        out.insert(0, digits[-3:])
        digits = digits[:-3]
    out.insert(0, digits)
    return ",".join(out)


def FIXED(n, decimals=2, no_commas=False):
    d = _count_arg(decimals)
    r = _xlround(n, d)
    if isinstance(r, str):
        return r
    places = max(d, 0)
    s = format(abs(r), "." + str(places) + "f")
    whole, _dot, frac = s.partition(".")
    if not no_commas:
        whole = _group3(whole)
    body = whole + ("." + frac if places else "")
    return "-" + body if r < 0 else body


def DOLLAR(n, decimals=2):
    n = float(n)
    body = FIXED(abs(n), decimals)
    if _ERRSTR(body):
        return body
    body = "$" + body
    return "(" + body + ")" if n < 0 else body


def _find_all(t, delim, nocase):
    hay, needle = (t.lower(), delim.lower()) if nocase else (t, delim)
    out = []
    i = hay.find(needle)
    while i >= 0:
        out.append(i)
        i = hay.find(needle, i + len(needle))
    return out


def _text_cut(text, delimiter, instance, match_mode, if_not_found, after):
    t, d = _ptext(text), _ptext(delimiter)
    missing = "#N/A" if if_not_found is None else if_not_found
    n = 1 if instance is None else _count_arg(instance)
    if n == 0 or d == "":
        return missing
    hits = _find_all(t, d, bool(match_mode))
    if abs(n) > len(hits):
        return missing
    i = hits[n - 1] if n > 0 else hits[n]
    return t[i + len(d):] if after else t[:i]


def TEXTBEFORE(text, delimiter, instance=None, match_mode=None, match_end=None,
               if_not_found=None):
    return _text_cut(text, delimiter, instance, match_mode, if_not_found, False)


def TEXTAFTER(text, delimiter, instance=None, match_mode=None, match_end=None,
              if_not_found=None):
    return _text_cut(text, delimiter, instance, match_mode, if_not_found, True)


def _delims(d):
    if d is None or d is _BLANK or (_isnum(d) and d == 0):
        return []
    if isinstance(d, list):
        return [x for x in (_ptext(v) for v in _flat_any(d)) if x]
    s = _ptext(d)
    return [s] if s else []


def _split_on(t, delims, nocase):
    if not delims:
        return [t]
    alt = "|".join(re.escape(x) for x in sorted(delims, key=len, reverse=True))
    return re.split(alt, t, flags=re.I if nocase else 0)


def TEXTSPLIT(text, col_delimiter=None, row_delimiter=None, ignore_empty=None, match_mode=None,
              pad_with=None):
    t = _ptext(text)
    nocase = bool(match_mode)
    rows = _split_on(t, _delims(row_delimiter), nocase)
    cols = _delims(col_delimiter)
    grid = []
    for r in rows:
        if ignore_empty and r == "":
            continue
        parts = _split_on(r, cols, nocase)
        if ignore_empty:
            parts = [p for p in parts if p != ""]
            if not parts:
                continue
        grid.append([_lit(p) for p in parts])
    if not grid:
        return "#CALC!"
    pad = "#N/A" if pad_with is None or (_isnum(pad_with) and pad_with == 0) else pad_with
    width = max(len(r) for r in grid)
    return [r + [pad] * (width - len(r)) for r in grid]


def VALUETOTEXT(value, fmt=0):
    value = _one(value)
    if _count_arg(fmt) == 1 and isinstance(value, str) and value not in _XL_ERRORS:
        return '"' + value + '"'
    return _gtext(value)


def ARRAYTOTEXT(array, fmt=0):
    rows = _2d(array) if isinstance(array, list) else [[array]]
    strict = _count_arg(fmt) == 1

    def show(v):
        if strict and isinstance(v, str) and v not in _XL_ERRORS and v is not _BLANK:
            return '"' + v + '"'
        return _gtext(v)
    if strict:
        return "{" + ";".join(",".join(show(v) for v in r) for r in rows) + "}"
    return ", ".join(show(v) for r in rows for v in r)


def _rx(pattern, case_sensitivity):
    # A pattern that does not compile is a bad argument: "#VALUE!".
    try:
        return re.compile(_ptext(pattern), re.I if _count_arg(case_sensitivity) == 1 else 0)
    except re.error:
        raise ValueError("a value is #VALUE!")


def REGEXTEST(text, pattern, case_sensitivity=0):
    return _rx(pattern, case_sensitivity).search(_ptext(text)) is not None


def REGEXEXTRACT(text, pattern, return_mode=0, case_sensitivity=0):
    rx = _rx(pattern, case_sensitivity)
    t = _ptext(text)
    mode = _count_arg(return_mode)
    if mode == 1:
        got = [m.group(0) for m in rx.finditer(t)]
        return [[g] for g in got] if got else "#N/A"
    m = rx.search(t)
    if m is None:
        return "#N/A"
    if mode == 2:
        if not m.groups():
            return [[m.group(0)]]
        return [["" if g is None else g for g in m.groups()]]
    return m.group(0)


_DOLLAR_GROUP_RX = re.compile(r"\$(\d+)")


def REGEXREPLACE(text, pattern, replacement, occurrence=0, case_sensitivity=0):
    rx = _rx(pattern, case_sensitivity)
    t = _ptext(text)
    rep = _ptext(replacement)
    matches = list(rx.finditer(t))
    occ = _count_arg(occurrence)
    if occ > 0:
        chosen = matches[occ - 1:occ] if occ <= len(matches) else []
    elif occ < 0:
        chosen = [matches[occ]] if -occ <= len(matches) else []
    else:
        chosen = matches
    out = []
    pos = 0
    for m in chosen:
        out.append(t[pos:m.start()])
        out.append(_DOLLAR_GROUP_RX.sub(lambda g: m.group(int(g.group(1))) or ""
                                        if int(g.group(1)) <= len(m.groups()) else g.group(0), rep))
        pos = m.end()
    out.append(t[pos:])
    return "".join(out)


_URL_SAFE = frozenset("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.~")


def ENCODEURL(text):
    out = []
    for c in _ptext(text):
        if c in _URL_SAFE:
            out.append(c)
        else:
            out.extend("%%%02X" % b for b in c.encode("utf-8"))
    return "".join(out)


def ASC(text):
    out = []
    for c in _ptext(text):
        o = ord(c)
        if 0xFF01 <= o <= 0xFF5E:
            out.append(chr(o - 0xFEE0))
        elif o == 0x3000:
            out.append(" ")
        else:
            out.append(c)
    return "".join(out)


def DBCS(text):
    out = []
    for c in _ptext(text):
        o = ord(c)
        if 0x21 <= o <= 0x7E:
            out.append(chr(o + 0xFEE0))
        elif c == " ":
            out.append("\u3000")
        else:
            out.append(c)
    return "".join(out)


def PHONETIC(text):
    return _one(text)


_THAI_DIGITS = ("", "หนึ่ง", "สอง", "สาม", "สี่", "ห้า", "หก", "เจ็ด", "แปด", "เก้า")
_THAI_PLACES = ("", "สิบ", "ร้อย", "พัน", "หมื่น", "แสน")


def _thai_group(n):
    # Words of 0 < n < 1,000,000.
    s = str(n)
    out = []
    L = len(s)
    for i, ch in enumerate(s):
        d = int(ch)
        place = L - 1 - i
        if d == 0:
            continue
        if place == 1 and d == 1:
            out.append("สิบ")
        elif place == 1 and d == 2:
            out.append("ยี่สิบ")
        elif place == 0 and d == 1 and n > 9:
            out.append("เอ็ด")
        else:
            out.append(_THAI_DIGITS[d] + _THAI_PLACES[place])
    return "".join(out)


def _thai_words(n):
    if n == 0:
        return "ศูนย์"
    groups = []
    while n > 0:
        n, g = divmod(n, 1000000)
        groups.insert(0, g)
    out = []
    for i, g in enumerate(groups):
        if g:
            out.append(_thai_group(g))
        if i < len(groups) - 1:
            out.append("ล้าน")
    return "".join(out)


def BAHTTEXT(number):
    x = float(number)
    a = abs(x)
    b = int(a)
    s = round((a - b) * 100)
    if s >= 100:
        b += s // 100
        s %= 100
    out = "ลบ" if x < 0 else ""
    if b or not s:
        out += _thai_words(b) + "บาท"
    if s == 0:
        out += "ถ้วน"
    else:
        out += _thai_words(s) + "สตางค์"
    return out


def _json_path(path):
    # The tokens of a path: names and quoted keys as texts, indices as ints.
    p = path.strip()
    if p.startswith("$"):
        p = p[1:]
    toks = []
    i = 0
    while i < len(p):
        c = p[i]
        if c == ".":
            i += 1
        elif c == "[":
            j = p.find("]", i)
            if j < 0:
                return None
            inner = p[i + 1:j].strip()
            if len(inner) >= 2 and inner[0] == inner[-1] and inner[0] in "'\"":
                toks.append(inner[1:-1])
            elif re.fullmatch(r"-?\d+", inner):
                toks.append(int(inner))
            else:
                toks.append(inner)
            i = j + 1
        else:
            j = i
            while j < len(p) and p[j] not in ".[":
                j += 1
            toks.append(p[i:j])
            i = j
    return toks


_NO_VALUE = object()


def JSONGET(data, path, if_missing="#N/A"):
    if isinstance(data, str):
        try:
            cur = json.loads(data)
        except ValueError:
            return "#VALUE!"
    else:
        cur = data
    toks = _json_path(_ptext(path))
    if toks is None:
        return "#VALUE!"
    for t in toks:
        nxt = _NO_VALUE
        if isinstance(t, int) and isinstance(cur, list):
            if -len(cur) <= t < len(cur):
                nxt = cur[t]
        elif isinstance(cur, dict):
            key = str(t)
            if key in cur:
                nxt = cur[key]
        if nxt is _NO_VALUE:
            return if_missing
        cur = nxt
    if isinstance(cur, dict):
        return json.dumps(cur, sort_keys=True, separators=(",", ":"))
    if cur is None:
        return ""
    return cur


_FN_IMPL.update({
    "CONCAT": CONCAT, "CONCATENATE": CONCATENATE, "TEXTJOIN": TEXTJOIN, "UPPER": UPPER,
    "LOWER": LOWER, "PROPER": PROPER, "TRIM": TRIM, "CLEAN": CLEAN, "LEN": LEN, "LENB": LENB,
    "LEFT": LEFT, "LEFTB": LEFT, "RIGHT": RIGHT, "RIGHTB": RIGHT, "MID": MID, "MIDB": MID,
    "REPT": REPT, "EXACT": EXACT, "FIND": FIND, "FINDB": FIND, "SEARCH": SEARCH,
    "SEARCHB": SEARCH, "SUBSTITUTE": SUBSTITUTE, "REPLACE": REPLACE, "REPLACEB": REPLACE,
    "VALUE": VALUE, "NUMBERVALUE": NUMBERVALUE, "CHAR": CHAR, "UNICHAR": CHAR, "CODE": CODE,
    "UNICODE": CODE, "T": T, "TEXTBEFORE": TEXTBEFORE, "TEXTAFTER": TEXTAFTER,
    "TEXTSPLIT": TEXTSPLIT, "VALUETOTEXT": VALUETOTEXT, "ARRAYTOTEXT": ARRAYTOTEXT,
    "DOLLAR": DOLLAR, "FIXED": FIXED, "REGEXTEST": REGEXTEST, "REGEXEXTRACT": REGEXEXTRACT,
    "REGEXREPLACE": REGEXREPLACE, "ENCODEURL": ENCODEURL, "ASC": ASC, "DBCS": DBCS, "JIS": DBCS,
    "BAHTTEXT": BAHTTEXT, "PHONETIC": PHONETIC, "JSONGET": JSONGET,
})

_fn_help_add("Text", """
CONCAT(text1, [text2], …) | Joins texts and ranges.
CONCATENATE(text1, [text2], …) | Joins texts as they are displayed.
TEXTJOIN(delimiter, ignore_empty, text1, [text2], …) | Joins texts with a delimiter.
UPPER(text) | The text in upper case.
LOWER(text) | The text in lower case.
PROPER(text) | The text with the first letter of each word in upper case.
TRIM(text) | The text without extra spaces.
CLEAN(text) | The text without control characters.
LEN(text) | The number of characters.
LENB(text) | The number of characters.
LEFT(text, [num_chars]) | The first characters of a text.
LEFTB(text, [num_chars]) | The first characters of a text.
RIGHT(text, [num_chars]) | The last characters of a text.
RIGHTB(text, [num_chars]) | The last characters of a text.
MID(text, start_num, num_chars) | Characters from the middle of a text.
MIDB(text, start_num, num_chars) | Characters from the middle of a text.
REPT(text, number_times) | A text repeated.
EXACT(text1, text2) | Whether two texts are the same, case included.
FIND(find_text, within_text, [start_num]) | The position of one text in another, with case.
FINDB(find_text, within_text, [start_num]) | The position of one text in another, with case.
SEARCH(find_text, within_text, [start_num]) | The position of a wildcard pattern in a text, without case.
SEARCHB(find_text, within_text, [start_num]) | The position of a wildcard pattern in a text, without case.
SUBSTITUTE(text, old_text, new_text, [instance_num]) | Replaces occurrences of one text with another.
REPLACE(old_text, start_num, num_chars, new_text) | Replaces characters at a position.
REPLACEB(old_text, start_num, num_chars, new_text) | Replaces characters at a position.
VALUE(text) | A text read as a number, date or time.
NUMBERVALUE(text, [decimal_separator], [group_separator]) | A text read as a number with given separators.
CHAR(number) | The character of a code.
UNICHAR(number) | The character of a Unicode code point.
CODE(text) | The code of the first character.
UNICODE(text) | The Unicode code point of the first character.
T(value) | The value if it is text, else the empty text.
TEXTBEFORE(text, delimiter, [instance_num], [match_mode], [match_end], [if_not_found]) | The text before a delimiter.
TEXTAFTER(text, delimiter, [instance_num], [match_mode], [match_end], [if_not_found]) | The text after a delimiter.
TEXTSPLIT(text, col_delimiter, [row_delimiter], [ignore_empty], [match_mode], [pad_with]) | Splits a text into rows and columns.
VALUETOTEXT(value, [format]) | A value as text.
ARRAYTOTEXT(array, [format]) | An array as text.
DOLLAR(number, [decimals]) | A number as currency text.
FIXED(number, [decimals], [no_commas]) | A number as text with fixed decimals.
REGEXTEST(text, pattern, [case_sensitivity]) | Whether a regular expression matches.
REGEXEXTRACT(text, pattern, [return_mode], [case_sensitivity]) | The text a regular expression matches.
REGEXREPLACE(text, pattern, replacement, [occurrence], [case_sensitivity]) | Replaces what a regular expression matches.
ENCODEURL(text) | The text encoded for a URL. | Web
ASC(text) | Full-width characters as half-width.
DBCS(text) | Half-width characters as full-width.
JIS(text) | Half-width characters as full-width.
BAHTTEXT(number) | A number as Thai currency words.
PHONETIC(text) | The phonetic reading of a text.
JSONGET(json, path, [if_missing]) | A value read from JSON text by a path.
""")
