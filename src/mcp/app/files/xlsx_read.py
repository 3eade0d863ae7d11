# Importing .xlsx packages: cells, styles, notes, validations and the print
# settings of an Office Open XML spreadsheet, read with regular expressions
# over the parts' text (never an XML tree), so namespace prefixes, attribute
# order and self-closed elements do not matter.
#
# A package is outside input: every part is read from the archive by its
# entry name only (a relationship target never becomes a path on the disk),
# each part read is checked against a size bound before it is inflated, and a
# part that is present but damaged, oversized or not UTF-8 fails the whole
# import instead of dropping cells quietly.
#
# What the book cannot hold (cells past the grid, sheets past the limit) and
# the formulas that come in as their values are counted in _xl_left_out, so
# the open's answer names them and no save writes over the file they are
# still in. Formulas keep their "$" anchors and defined names their sheet.

_NUMFMT_BUILTIN = {1: "num:0", 2: "num", 3: "comma:0", 37: "comma:0", 38: "comma:0",
                   4: "comma", 39: "comma", 40: "comma", 9: "pct:0", 10: "pct", 11: "sci"}
# (Built by comprehensions: a loop variable at the top level would replace
# a function of the same name defined earlier in the script.)
_NUMFMT_BUILTIN.update({k: "cur" for k in (5, 6, 7, 8, 44)})
_NUMFMT_BUILTIN.update({k: "date" for k in (14, 15, 16, 17, 22)})
_NUMFMT_BUILTIN.update({k: "time" for k in (18, 19, 20, 21, 45, 46, 47)})

_XL_FOLD = {ch: dst for src, dst in (
    ("ÀÁÂÃÄÅĂ", "A"), ("àáâãäåă", "a"), ("Ç", "C"), ("ç", "c"), ("ÈÉÊË", "E"), ("èéêë", "e"),
    ("ÌÍÎÏ", "I"), ("ìíîï", "i"), ("Ñ", "N"), ("ñ", "n"), ("ÒÓÔÕÖØ", "O"), ("òóôõöø", "o"),
    ("ÙÚÛÜ", "U"), ("ùúûü", "u"), ("Ý", "Y"), ("ýÿ", "y"), ("ŞȘ", "S"), ("şș", "s"),
    ("ŢȚ", "T"), ("ţț", "t")) for ch in src}

# Bounds on what one package may make us hold: a part larger than this, or
# parts adding up to more, fail the import before anything is inflated.
_XLSX_PART_MAX = 128 * 1024 * 1024
_XLSX_READ_MAX = 384 * 1024 * 1024
_XLSX_SPREADSHEET_TYPES = ("spreadsheetml.sheet.main+xml", "spreadsheetml.template.main+xml",
                           "ms-excel.sheet.macroEnabled.main+xml",
                           "ms-excel.template.macroEnabled.main+xml")


class _XlsxRefused(Exception):
    pass


def _xel_rx(tag):
    # One element, prefixed or not, self-closed or with content: group 1 the
    # attribute text (None without attributes), group 2 the content (None
    # when self-closed). No look-around, so the linear-time engine takes
    # these patterns whatever the size of the part.
    return re.compile(r"<(?:[\w.-]+:)?" + tag + r"(\s[^>]*?)?(?:/>|>(.*?)</(?:[\w.-]+:)?"
                      + tag + r"\s*>)", re.S)


_XATTR_RX = re.compile(r"([\w:.-]+)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')")
# The cells are found whole, without groups: a sheet has a match per cell,
# and groups make each match several times dearer than the search itself
# under the linear-time engine. Their parts are then cut out with find.
_XC_RX = re.compile(r"<(?:[\w.-]+:)?c(?:\s[^>]*?)?(?:/>|>.*?</(?:[\w.-]+:)?c\s*>)", re.S)
# A cell of the grid holding a number or a shared text and nothing else, as
# writers put it: its key (no leading zero, columns A to AZ), "s" for a
# shared text and its value text (no reference). Written so that each
# character decides the way on (the engine then finds the groups in one
# pass).
_XPLAIN_RX = re.compile(r'<c r="((?:A[A-Z]?|[B-Z])[1-9][0-9]{0,5})"(?: t="(?:n|(s))")?><v>([^<&]+)</v></c>')
# A formula cell with nothing on its tag but the reference (as most writers
# spell it: no leading zero, columns A to AZ, rows below 1,000,000), a plain
# formula and perhaps its saved value (a filled family's members, as most
# writers save them), found in what the plain cells leave (so no "\x00").
# Without groups: RE2 finds groups at several times the cost of the span,
# and the parts are cut out of all such cells at once (_xl_bare_parts).
_XFORM_RX = re.compile(r'<c r="(?:A[A-Z]?|[B-Z])[1-9][0-9]{0,5}"><f>[^<\x00]+</f>'
                       r'(?:<v>[^<\x00]*</v>)?</c>')
# What the plain cells leave of a sheet whose other cells are all bare
# formula cells: row tags (no "<" or ">" in them), text, the plain cells'
# "\x00" and bare cells, and no "\x01". Checked whole without groups (a
# fraction of the cost of finding the cells), '<c r="' and "</c>" then stand
# only at the ends of bare cells and the cells are cut with string
# operations. The check reads every character, the split below only the
# cells: it is tried where cells are at least one in 200 characters (a
# column of formulas beside 100,000 plain numbers leaves mostly row tags),
# as their "f"s tell: two a formula cell, a letter rare in other tags and
# counted a byte at a time far faster than a tag.
# Each place of the text matches one way at most, so every repetition is
# possessive: a backtracking engine (the CPython harness's) keeps no way
# back per step, and a run of text inside the repetition cannot give it an
# exponential number of ways to fail (ours grew a stack of about 4 bytes a
# character without it, fresh memory in a new server). The cells come
# first and a row's end with the next row's start is one step: the order
# of the most frequent tags, a tenth fewer instructions on a column of
# formulas.
_XONLY_BARE_RX = re.compile(r'(?:<c r="(?:A[A-Z]?|[B-Z])[1-9][0-9]{0,5}"><f>[^<\x00\x01]+</f>'
                            r'(?:<v>[^<\x00\x01]*</v>)?</c>|</row><row(?:\s[^<>\x01]*+)?>|</row>'
                            r'|<row(?:\s[^<>\x01]*+)?>|[^<\x01]++)*+')
_XF_RX = _xel_rx("f")
_XV_RX = _xel_rx("v")
_XT_RX = _xel_rx("t")
_XIS_RX = _xel_rx("is")
_XSI_RX = _xel_rx("si")
_XREL_RX = _xel_rx("Relationship")
_XSHEET_RX = _xel_rx("sheet")
_XDNAME_RX = _xel_rx("definedName")
_XFONT_RX = _xel_rx("font")
_XFILL_RX = _xel_rx("fill")
_XNUMFMT_RX = _xel_rx("numFmt")
_XXF_RX = _xel_rx("xf")
_XDXF_RX = _xel_rx("dxf")
_XCOMMENT_RX = _xel_rx("comment")
_XDV_RX = _xel_rx("dataValidation")
_XCFMT_RX = _xel_rx("conditionalFormatting")
_XCFRULE_RX = _xel_rx("cfRule")
_XBRK_RX = _xel_rx("brk")
_XMERGE_RX = _xel_rx("mergeCell")
_XCHART_RX = _xel_rx("chart")
_XSHEETDATA_RX = re.compile(r"<((?:[\w.-]+:)?)sheetData(?:\s[^>]*)?(/?)>")
# Six hexadecimal digits, after any alpha byte (openpyxl writes "00").
_XRGB_RX = re.compile(r"^(?:[0-9A-Fa-f]{2})?([0-9A-Fa-f]{6})$")
_XREF_RX = re.compile(r"^([A-Z]+)(\d+)$")
_XAREA_RX = re.compile(r"^([A-Z]+)(\d+)(?::([A-Z]+)(\d+))?$")
# A text literal, "" standing for a quote; one step per quote, so a long
# literal is matched like a short one.
_XLIT_RX = re.compile(r'("[^"]*(?:""[^"]*)*")')
_XFN_RX = re.compile(r"(?<![\w.])([A-Za-z_][\w.]*)(\s*\()")
_XID_RX = re.compile(r"(?<![\w.])([A-Za-z_][\w.]*)(?![\w.])(?!\s*[(!])")
_XCELLID_RX = re.compile(r"^[A-Za-z]{1,2}\d+$")
_XQSHEET_RX = re.compile(r"'((?:[^']|'')*)'!")
_XUSHEET_RX = re.compile(r"(?<![\w.'])([A-Za-z_][\w.]*)!")
_XBAD_RX = re.compile(r"[\[\]{}#;~?'%@]")
_XNOTOK_RX = re.compile(r'[^A-Za-z0-9_ .,:()+\-*/=<>!"&^]')
_XEQ_RX = re.compile(r"(?<![<>!=])=(?!=)")
# An array constant's braces around plain items, text literals made "".
_XARRAY_RX = re.compile(r'\{\s*(?:-?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?|""|TRUE|FALSE)\s*'
                        r'(?:[,;]\s*(?:-?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?|""|TRUE|FALSE)\s*)*\}', re.I)
# A percent the formula translation reads as a number: after a number or a
# cell, and not before another operand (A1%2 is no formula).
_XPCT_RX = re.compile(r"(?<![\w.])(\$?[A-Z]{1,3}\$?\d+|\d+(?:\.\d*)?|\.\d+)\s*%(?!\s*[\w.($\"])")
# A "$" that anchors nothing: not before a column's letters or a row's
# digits, or between two letters.
_XDOLLAR_BAD_RX = re.compile(r"\$(?![A-Za-z0-9])|(?<=[A-Za-z])\$(?=[A-Za-z])|\$\$")
# Column letters of the sheet to their indexes.
_XL_COLS = {_collet(c): c for c in range(NCOLS)}
_XL_OPS = {"greaterThan": ">", "lessThan": "<", "greaterThanOrEqual": ">=",
           "lessThanOrEqual": "<=", "equal": "="}


def _xattrs(text):
    out = {}
    for m in _XATTR_RX.finditer(text or ""):
        v = m.group(2)
        out[m.group(1)] = v if v is not None else m.group(3)
    return out


def _xattrs_quick(text):
    # Attributes in double quotes, as writers put them, by plain splitting
    # (a value in double quotes holds no double quote); anything else in the
    # text goes the general way.
    bits = text.split('"')
    if len(bits) % 2 == 0 or (bits[-1] and not bits[-1].isspace()):
        return _xattrs(text)
    out = {}
    for i in range(0, len(bits) - 1, 2):
        name = bits[i].strip()
        if name[-1:] != "=":
            return _xattrs(text)
        name = name[:-1].rstrip()
        if not name.replace(":", "a").replace(".", "a").replace("-", "a").replace("_", "a").isalnum():
            return _xattrs(text)
        out[name] = bits[i + 1]
    return out


def _xchild(body, tag, rx):
    # The first child element `tag` of a cell: (attribute text, content or
    # None when self-closed), or None. Unprefixed children are cut out
    # with find; any other form goes through the element pattern.
    i = body.find("<" + tag)
    n = len(tag) + 1
    if i >= 0 and body[i + n:i + n + 1] in (">", "/", " ", "\t", "\n", "\r"):
        gt = body.find(">", i)
        if gt > 0:
            if body[gt - 1] == "/":
                return body[i + n:gt - 1], None
            end = body.find("</" + tag + ">", gt)
            if end >= 0:
                return body[i + n:gt], body[gt + 1:end]
    m = rx.search(body)
    return (m.group(1) or "", m.group(2)) if m else None


def _xattr_local(attrs, name):
    # An attribute by its local name, whatever its prefix ("r:id", "id").
    if name in attrs:
        return attrs[name]
    for k, v in attrs.items():
        if k.endswith(":" + name):
            return v
    return None


_XCHARREF_RX = re.compile(r"&#(?:([0-9]{1,7})|x([0-9A-Fa-f]{1,6}));")


def _xcharref(m):
    n = int(m.group(1)) if m.group(1) else int(m.group(2), 16)
    return chr(n) if 0 < n < 0x110000 and not 0xD800 <= n < 0xE000 else m.group(0)


def _xunesc(s):
    # Numeric references are decoded too: writers such as openpyxl escape
    # every non-ASCII letter of a formula that way ('Donn&#233;es'!A1).
    if "&" not in s:
        return s
    for a, b in (("&lt;", "<"), ("&gt;", ">"), ("&quot;", '"'), ("&apos;", "'")):
        s = s.replace(a, b)
    if "&#" in s:
        s = _XCHARREF_RX.sub(_xcharref, s)
    return s.replace("&amp;", "&")


def _xtexts(content):
    # The concatenated texts of every t element inside. Unprefixed elements
    # are cut out with find: a capturing pattern costs seconds a hundred
    # megabytes, a search a fraction of that. Content that may hold a
    # prefixed one goes through the element pattern.
    if not content:
        return ""
    if ":t" in content:
        return "".join(_xunesc(m.group(2) or "") for m in _XT_RX.finditer(content))
    out = []
    find = content.find
    i = find("<t")
    while i >= 0:
        ch = content[i + 2:i + 3]
        if ch not in _XT_AFTER or (ch == "/" and content[i + 3:i + 4] != ">"):
            i = find("<t", i + 2)
            continue
        gt = find(">", i)
        if gt < 0:
            break
        if content[gt - 1] == "/":
            i = find("<t", gt)
            continue
        # The first "</t" that closes: white space may stand before its ">".
        end = find("</t", gt)
        while end >= 0:
            k = end + 3
            while content[k:k + 1] in _XT_SPACE and k < len(content):
                k += 1
            if content[k:k + 1] == ">":
                break
            end = find("</t", end + 3)
        if end < 0:
            break
        out.append(_xunesc(content[gt + 1:end]))
        i = find("<t", k + 1)
    return "".join(out)


_XT_SPACE = (" ", "\t", "\n", "\r", "\f", "\v")
_XT_AFTER = (">", "/") + _XT_SPACE


def _rels_list(xml):
    out = []
    for m in _XREL_RX.finditer(xml or ""):
        a = _xattrs(m.group(1))
        out.append({"Id": a.get("Id", ""), "Target": a.get("Target", ""), "Type": a.get("Type", ""),
                    "External": a.get("TargetMode", "") == "External"})
    return out


def _rels_map(xml):
    return {r["Id"]: r["Target"] for r in _rels_list(xml) if r["Id"] and r["Target"] and not r["External"]}


def _zp(target, base):
    # A relationship target as an entry name of the archive. ".." never
    # climbs above the archive's top: it is a name, not a path.
    t = target.replace("\\", "/")
    if t.startswith("/"):
        return t.lstrip("/")
    parts = [p for p in base.split("/") if p]
    while t.startswith("../"):
        t = t[3:]
        if parts:
            parts.pop()
    while t.startswith("./"):
        t = t[2:]
    return "/".join(parts + [t]) if parts else t


def _xl_sheet_name(nm):
    s = "".join(_XL_FOLD.get(ch, ch) for ch in nm)
    s = re.sub(r"[^A-Za-z0-9_]", "", s)
    return s or "Sheet"


def _fmt_from_code(code):
    c = code.lower()
    m = re.search(r"\.(0+)", c)
    dec = str(len(m.group(1))) if m else "0"
    if "$" in c or "€" in c:
        return "cur:" + dec
    if "%" in c:
        return "pct:" + dec
    if "e+" in c:
        return "sci"
    if "y" in c and "d" in c:
        return "date"
    if "h" in c and "m" in c:
        return "time"
    if "," in c:
        return "comma:" + dec
    if "0" in c:
        return "num:" + dec
    return None


def _xl_import(f, shmap, xnames):
    # An Excel formula (without "=") as the application's formula text, or
    # None when the cell must keep its cached value.
    f = f.replace("_xlfn.", "").replace("_xlws.", "")
    for k, v in _XL_DOTTED.items():
        if k in f:
            f = f.replace(k + "(", v + "(")

    def qsheet(m):
        nm = m.group(1).replace("''", "'")
        return shmap.get(nm, _xl_sheet_name(nm)) + "!"
    f = _XQSHEET_RX.sub(qsheet, f)
    # Array constants of plain items are taken ({1,2;3,4}, {"a","b"}); any
    # other brace or ";" gives up.
    arrays = ("{" in f or "}" in f or ";" in f) and _xl_arrays_ok(f)
    parts = _XLIT_RX.split(f)
    for i in range(0, len(parts), 2):
        p = _xl_code_part(parts[i], shmap, xnames, arrays)
        if p is None:
            return None
        parts[i] = p
    return "".join(parts)


def _xl_arrays_ok(f):
    # Whether every brace of f (text literals aside) holds an array constant
    # of numbers, texts and logicals, and ";" appears only inside them.
    rest = _XARRAY_RX.sub("0", _XLIT_RX.sub('""', f))
    return not ("{" in rest or "}" in rest or ";" in rest)


def _xl_checked_text(p, arrays):
    # A formula's code part as the checks of both directions (import and
    # export) read it: without "$", a whole column (D:D) as a range of
    # cells, a percent after a number or a cell as a number, and, when the
    # formula's braces hold array constants only, those as brackets.
    if "$" in p:
        p = p.replace("$", "")
    if ":" in p:
        p = _WC_COL_RX.sub("A1:A1", p)
    if "%" in p:
        p = _XPCT_RX.sub("0", p)
    if arrays:
        p = p.replace("{", "(").replace("}", ")").replace(";", ",")
    return p


def _xl_code_part(p, shmap, xnames, arrays=False):
    # "$" stays where it anchors a reference (fills and copies keep it);
    # the checks below read the part without it. A whole column (D:D) is
    # checked as a range of cells; a percent only after a number or a cell,
    # where the formula translation reads it.
    if "$" in p and _XDOLLAR_BAD_RX.search(p):
        return None
    q = _xl_checked_text(p, arrays)
    if _XBAD_RX.search(q):
        return None
    # An unquoted sheet name is mapped like a quoted one: a renamed sheet
    # (Sales2, Donnees) must still be the one the formula reads.
    p = _XUSHEET_RX.sub(lambda m: shmap.get(m.group(1), m.group(1)) + "!", p)
    bad = []

    def fn(m):
        name = m.group(1).upper()
        if name in ("TRUE", "FALSE") and re.match(r"\s*\(\s*\)", p[m.end(1):]):
            return m.group(0)
        if name not in _BUILTINS:
            bad.append(name)
        return name + m.group(2)
    p = _XFN_RX.sub(fn, p)
    if bad:
        return None
    p = re.sub(r"(?<![\w.])(TRUE|FALSE)\s*\(\s*\)", r"\1", p, flags=re.I)
    for m in _XID_RX.finditer(q):
        w = m.group(1)
        if not (_XCELLID_RX.match(w) or w.upper() in ("TRUE", "FALSE") or w in xnames):
            return None
    p = p.replace("<>", "!=")
    p = _XEQ_RX.sub("==", p)
    if _XNOTOK_RX.search(q):
        return None
    return p


# A reference as the shared translation below takes it: one or two letters
# and a row, not part of a longer word, a sheet name or a call.
_XL_REF_RX = re.compile(r"(?<![A-Za-z0-9_.$])([A-Z]{1,2}[1-9][0-9]{0,6})(?![A-Za-z0-9_.(!$])(?!\s*\()")


def _xl_shaped(f, shapes, translate, bits=None, hand=None, key=None):
    # translate(f) for the formulas of one book: a column filled down
    # differs only in its references, so from the second formula of such a
    # family on the family's translation is reused with the references put
    # in. shapes: (shape) -> ("seen", first translation, its references), a
    # format text, ("none",) for a family that does not translate, or None
    # for one that cannot be shared. bits: f split at its references, when
    # the caller has it. hand: (shape) -> the family's plan for the
    # formula compile (_xl_hand_plan); each member's compile shape is then
    # handed over in _rc_handed. key: the family's key from bits, when the
    # caller has joined it.
    if "'" in f or "\x00" in f:
        return translate(f)
    # One split gives the references (odd pieces) and the family's key (the
    # even pieces joined by the stand-in).
    if bits is None:
        bits = _XL_REF_RX.split(f)
    refs = bits[1::2]
    if not refs or len(refs) > len(_RC_HOLES):
        return translate(f)
    if key is None:
        key = "\x00".join(bits[0::2])
    if hand is not None:
        # A family whose template and compile plan are known (every member
        # but the first two): one look-up.
        ready = hand.get(key)
        if ready is not None:
            pcs = ready[3]
            if pcs is None:
                out = ready[0].format(*refs)
            elif len(pcs) == 2:
                out = pcs[0] + refs[0] + pcs[1]
            else:
                out = pcs[0] + refs[0] + pcs[1] + refs[1] + pcs[2]
            if ready[1] is not None:
                for r in refs:
                    # Seven characters or fewer in columns A to AZ pass.
                    if (len(r) > 7 or (r[1] > "9" and r[0] != "A")) and not _xl_hand_ref_ok(r):
                        break
                else:
                    _rc_handed["=" + out] = (ready[1], refs if ready[2] is None else
                                             [refs[p] if p.__class__ is int else p for p in ready[2]])
            return out
    got = shapes.get(key)
    if got is None:
        if key in shapes:
            return translate(f)
        out = translate(f)
        shapes[key] = ("seen", out, refs)
        return out
    if isinstance(got, tuple) and got[0] == "seen":
        got = _xl_shape_template(key, got[1], got[2], translate)
        shapes[key] = got
        if got is None:
            return translate(f)
    if isinstance(got, tuple):
        return None
    out = got.format(*refs)
    if hand is not None:
        # (template, compile shape text or None, plan or None when it takes
        # the member's references as they are, the template's texts around
        # one or two references or None): joining those costs our
        # interpreter a fraction of str.format.
        n = len(refs)
        pcs = got.split("{}") if n <= 2 and got.count("{") == n and got.count("}") == n else None
        plan = _xl_hand_plan(got, n)
        if plan is None:
            ready = hand[key] = (got, None, None, pcs)
        else:
            ready = hand[key] = (got, plan[0], None if plan[1] == list(range(n)) else plan[1], pcs)
        if ready[1] is not None and all(_xl_hand_ref_ok(r) for r in refs):
            _rc_handed["=" + out] = (ready[1], refs if ready[2] is None else
                                     [refs[p] if p.__class__ is int else p for p in ready[2]])
    return out


def _xl_hand_ref_ok(r):
    # Whether the compile shapes a reference: columns A to AZ, rows up to
    # NROWS.
    c = 1 if r[1] <= "9" else 2
    return not ((c == 2 and r[0] != "A") or (len(r) - c == 7 and int(r[c:]) > NROWS))


# Stand-ins for a family's references while its compile shape is found:
# cells of the last column no formula family shares.
_XL_HAND_HOLES = ["AY" + str(900000 + k) for k in range(len(_RC_HOLES))]
_XL_HAND_INDEX = {h: k for k, h in enumerate(_XL_HAND_HOLES)}


def _xl_hand_plan(fmt, n):
    # The compile shape of a family whose translation is fmt with n
    # references, as (shape text, plan): for each reference of the compile's
    # shape, the index of the member's reference it is, or the reference
    # itself when fixed (an absolute one). None when the compile's holes do
    # not cover each of the member's references once (one inside a quoted
    # text, a name spelled like a cell): such members are shaped one by one.
    if "AY9" in fmt:
        return None
    shape = _rc_shape(_nodollar(fmt.format(*_XL_HAND_HOLES[:n])))
    if shape is None or "AY9" in shape[0]:
        return None
    plan = [_XL_HAND_INDEX.get(r, r) for r in shape[1]]
    if sorted(p for p in plan if p.__class__ is int) != list(range(n)):
        return None
    return shape[0], plan


def _xl_shape_template(key, first, first_refs, translate):
    pieces = key.split("\x00")
    n = len(first_refs)
    got = translate(pieces[0] + "".join(_RC_HOLES[k] + pieces[k + 1] for k in range(n)))
    if got is None:
        return ("none",) if first is None else None
    pos = -1
    for k in range(n):
        i = got.find(_RC_HOLES[k])
        if i <= pos or got.count(_RC_HOLES[k]) != 1:
            return None
        pos = i
    fmt = got.replace("{", "{{").replace("}", "}}")
    for k in range(n):
        fmt = fmt.replace(_RC_HOLES[k], "{}")
    # The first member checks the shape: its own translation must come out.
    if first is None or fmt.format(*first_refs) != first:
        return None
    return fmt


class _XlsxPackage:
    """The archive of one import: parts by entry name, each read once."""

    def __init__(self, path):
        self.z = zipfile.ZipFile(path)
        self.infos = {}
        for info in self.z.infolist():
            self.infos[info.filename] = info
        self.left = _XLSX_READ_MAX

    def has(self, name):
        return name in self.infos

    def text(self, name):
        # The part's text, None when the archive has no such entry.
        info = self.infos.get(name)
        if info is None:
            return None
        size = info.file_size
        if size > _XLSX_PART_MAX or size > self.left:
            raise _XlsxRefused(name + " is too large (" + str(size) + " bytes; at most "
                               + str(min(_XLSX_PART_MAX, self.left)) + " more may be read)")
        self.left -= size
        try:
            return self.z.read(info).decode("utf-8")
        except UnicodeDecodeError:
            raise _XlsxRefused(name + " is not UTF-8 text")


def _xlsx_check_types(pkg):
    ct = pkg.text("[Content_Types].xml")
    if ct is None:
        raise _XlsxRefused("the package has no [Content_Types].xml")
    for m in re.finditer(r"<(?:[\w.-]+:)?Override(\s[^>]*)?/?>", ct):
        a = _xattrs(m.group(1))
        if a.get("PartName", "").lstrip("/") == "xl/workbook.xml":
            t = a.get("ContentType", "")
            if any(t.endswith(k) for k in _XLSX_SPREADSHEET_TYPES):
                return
            raise _XlsxRefused("xl/workbook.xml is not a spreadsheet workbook (" + t + ")")
    raise _XlsxRefused("the package does not declare xl/workbook.xml as a workbook")


def _xlsx_styles(xml):
    # (style record per cell format, unlocked flag per cell format, dxf fills)
    def block(tag):
        m = _xel_rx(tag).search(xml)
        return (m.group(2) or "") if m else ""

    def rgb(text, tag):
        m = re.search(r"<(?:[\w.-]+:)?" + tag + r"\s[^>]*?rgb\s*=\s*\"([^\"]*)\"", text or "")
        if m:
            h = _XRGB_RX.match(m.group(1).upper())
            if h:
                return "#" + h.group(1).lower()
        return None
    fonts = []
    for m in _XFONT_RX.finditer(block("fonts")):
        c = m.group(2) or ""
        d = {}
        if re.search(r"<(?:[\w.-]+:)?b(?:\s[^>]*)?/?>", c) and not re.search(r"<(?:[\w.-]+:)?b\s[^>]*val\s*=\s*\"(?:0|false)\"", c):
            d["bold"] = True
        if re.search(r"<(?:[\w.-]+:)?i(?:\s[^>]*)?/?>", c) and not re.search(r"<(?:[\w.-]+:)?i\s[^>]*val\s*=\s*\"(?:0|false)\"", c):
            d["italic"] = True
        col = rgb(c, "color")
        if col:
            d["fg"] = col
        fonts.append(d)
    fills = []
    for m in _XFILL_RX.finditer(block("fills")):
        c = m.group(2) or ""
        d = {}
        if re.search(r"patternType\s*=\s*\"solid\"", c):
            col = rgb(c, "fgColor")
            if col:
                d["bg"] = col
        fills.append(d)
    codes = {}
    for m in _XNUMFMT_RX.finditer(block("numFmts")):
        a = _xattrs(m.group(1))
        if "numFmtId" in a and "formatCode" in a:
            try:
                codes[int(a["numFmtId"])] = _xunesc(a["formatCode"])
            except ValueError:
                pass
    xfs = []
    unlocked = []
    for m in _XXF_RX.finditer(block("cellXfs")):
        a = _xattrs(m.group(1))
        rec = {}
        for key, table in (("fontId", fonts), ("fillId", fills)):
            try:
                i = int(a.get(key, "0"))
            except ValueError:
                continue
            if 0 <= i < len(table):
                rec.update(table[i])
        try:
            nid = int(a.get("numFmtId", "0"))
        except ValueError:
            nid = 0
        fmt = _fmt_from_code(codes[nid]) if nid in codes else _NUMFMT_BUILTIN.get(nid)
        if fmt:
            rec["fmt"] = fmt
        xfs.append(rec)
        unlocked.append(bool(re.search(r"<(?:[\w.-]+:)?protection\s[^>]*locked\s*=\s*\"(?:0|false)\"",
                                       m.group(2) or "")))
    dxfs = [rgb(m.group(2) or "", "bgColor") for m in _XDXF_RX.finditer(block("dxfs"))]
    return xfs, unlocked, dxfs


def _xl_area(text):
    # "A1:B2" (or "A1") as [first row 0-based, first col, last row, last col].
    m = _XAREA_RX.match(text.replace("$", "").strip().upper())
    if not m:
        return None
    c0, r0 = _colnum(m.group(1)), int(m.group(2))
    c1, r1 = (_colnum(m.group(3)), int(m.group(4))) if m.group(3) else (c0, r0)
    if c0 < 0 or c1 < 0:
        return None
    return [min(r0, r1) - 1, min(c0, c1), max(r0, r1) - 1, max(c0, c1)]


def _xl_area_cells(area):
    r0, c0, r1, c1 = area
    if (r1 - r0 + 1) * (c1 - c0 + 1) > 100000:
        return []
    return [_join(c, r + 1) for r in range(r0, r1 + 1) for c in range(c0, min(c1, NCOLS - 1) + 1)]


def _xl_page_setup(xml, ps):
    m = re.search(r"<(?:[\w.-]+:)?pageSetup(\s[^>]*)?/?>", xml)
    if m:
        a = _xattrs(m.group(1))
        if a.get("orientation"):
            ps["orientation"] = a["orientation"]
        try:
            if a.get("scale"):
                ps["scale"] = int(a["scale"])
        except ValueError:
            pass
        ps["paper"] = {"1": "Letter", "5": "Legal", "9": "A4"}.get(a.get("paperSize", ""), "A4")

        def count(k):
            try:
                return int(a.get(k, "0") or "0")
            except ValueError:
                return 0
        w, h = count("fitToWidth"), count("fitToHeight")
        if w or h:
            ps["fit"] = "width" if not h else "pages"
            ps["fit_pages_wide"] = max(1, w)
            ps["fit_pages_tall"] = max(1, h)
        else:
            ps["fit"] = "none"
    m = re.search(r"<(?:[\w.-]+:)?printOptions(\s[^>]*)?/?>", xml)
    if m:
        a = _xattrs(m.group(1))
        if a.get("gridLines") in ("0", "false"):
            ps["gridlines"] = False
        if a.get("headings") in ("1", "true"):
            ps["headings"] = True
    m = re.search(r"<(?:[\w.-]+:)?pageMargins(\s[^>]*)?/?>", xml)
    if m:
        a = _xattrs(m.group(1))
        try:
            left = float(a.get("left", "0.7"))
            top = float(a.get("top", "0.75"))
        except ValueError:
            left, top = 0.7, 0.75
        if left <= 0.3 and top <= 0.3:
            ps["margins"] = "narrow"
        elif left >= 0.95 or top >= 0.95:
            ps["margins"] = "wide"
        else:
            ps["margins"] = "normal"


def _xl_split_sheet(xml):
    # (before sheetData, its content, after it): the cells are scanned once
    # and everything else is looked up in the small parts around them.
    m = _XSHEETDATA_RX.search(xml)
    if not m:
        return xml, "", ""
    if m.group(2):
        return xml[:m.start()], "", xml[m.end():]
    end = xml.find("</" + m.group(1) + "sheetData", m.end())
    if end < 0:
        return xml[:m.start()], xml[m.end():], ""
    close = xml.find(">", end)
    return xml[:m.start()], xml[m.end():end], xml[close + 1:] if close >= 0 else ""


def _xl_sheet_cells(data, sh, ctx):
    # The cells of one sheetData into the sheet record sh.
    raw, style, locks = sh["raw"], sh["style"], sh["locks"]
    xfs, unlocked, sst = ctx["xfs"], ctx["unlocked"], ctx["sst"]
    protect = sh["protect"]
    shared = {}
    spills = []
    # Plain number cells (no style, no type but a number, one value) are
    # most of a large sheet: one split cuts them out, and runs of them are
    # stored at once between the other cells, in the order of the sheet.
    # Array formulas hide the values saved in their areas, and a protected
    # sheet locks every cell: such sheets are read one cell at a time
    # throughout.
    whole = protect or "array" in data
    # A plain cell holds "v" twice (its value's tags), a letter rare in a
    # sheet elsewhere and counted in blocks: the split stops after half as
    # many cells, so the formulas below a sheet's last values are not
    # searched.
    most = 0 if whole else data.count("v") // 2
    pieces = _XPLAIN_RX.split(data, most) if most else [data]
    keys, vals = pieces[1::4], pieces[3::4]
    if "s" in pieces[2::4]:
        vals = _xl_plain_texts(pieces[2::4], vals, sst)
        if vals is None:
            pieces = [data]
            keys = vals = []
    # The texts between plain cells, joined by a character no sheet holds:
    # the separators before a cell count the plain cells before it.
    rest = "\x00".join(pieces[0::4])
    # Bare formula cells (most formulas) are cut out of that by one split
    # too, and the texts between them (gaps) are read for the other cells
    # one by one; gap j comes before bare formula j, whose key, formula and
    # saved value are bare[bo + bw * j] and the two after it (no saved
    # values: the "<" of a cell without one for all).
    # Whether the gaps hold no other cells than plain ones (checked whole).
    clean = False
    bare, bo, bw, noval = [], 0, 3, False
    if whole:
        gaps = [rest]
    elif rest.count("f") * 100 > len(rest) and _xl_only_bare(rest):
        clean = True
        if "v>" in rest:
            # Every cell given a value ("<" for none), its tags become one
            # separator: gap, key, formula, value, gap...
            bare = rest.replace("</f></c>", "</f><v><</v></c>").replace('<c r="', "\x01").replace('"><f>', "\x01=") \
                .replace("</f><v>", "\x01").replace("</v></c>", "\x01").split("\x01")
            gaps, bo, bw = bare[0::4], 1, 4
        else:
            # No cell saved a value (some writers leave a filled column's
            # values to the reader): three tags to cut at, no value pieces.
            bare = rest.replace('<c r="', "\x01").replace('"><f>', "\x01=").replace("</f></c>", "\x01").split("\x01")
            gaps, bo, noval = bare[0::3], 1, True
    else:
        gaps = _XFORM_RX.split(rest)
        if len(gaps) > 1:
            bare = _xl_bare_parts(_XFORM_RX.findall(rest))
    nbare = len(gaps) - 1
    stored = before = 0
    fshapes, translate, fhand, ifree = ctx["fshapes"], ctx["translate"], ctx["fhand"], ctx["ifree"]
    nform = 0
    # The first two rows of bare cells make their families' templates; the
    # rest of a sheet whose rows repeat them (columns filled down) may then
    # go at once (_xl_bare_run), and the bare cells below `done` are stored
    # with the one at `run_at` (one test a cell). A row's bare cells end at
    # the first gap holding a row tag.
    per = 0
    for j in range(1, nbare):
        if "row" in gaps[j]:
            per = j
            break
    run_at = 2 * per if per and nbare >= 4 * per else -1
    done = 0
    for j in range(nbare + 1):
        if j < done:
            continue
        if j == run_at:
            got = _xl_bare_run(raw, bare[bo + bw * j:bo + bw * nbare:bw], bare[bo + bw * j + 1:bo + bw * nbare:bw],
                               gaps, j, nbare, per, fhand, ifree, keys, vals, stored, clean)
            if got is not None:
                done = nbare
                stored = before = stored + got
                nform += nbare - j
                continue
        gap = gaps[j]
        # Most gaps hold only row tags (a prefixed cell tag holds ":c").
        if "<c" in gap or ":c" in gap:
            last = 0
            for m in _XC_RX.finditer(gap):
                before += gap.count("\x00", last, m.start())
                last = m.start()
                if before > stored:
                    raw.update(zip(keys[stored:before], vals[stored:before]))
                    stored = before
                el = m.group(0)
                # The first ">" ends the tag (the pattern allows none in it).
                gt = el.find(">")
                body = "" if el[gt - 1] == "/" else el[gt + 1:el.rfind("</")]
                # Most writers put r, s and t in this order, one space apart:
                # those are read by splitting at the quotes, any other tag
                # the general way. A tag with only the reference (as a filled
                # family's formula cells are written) is not split at all.
                s = t = None
                only_r = el[gt - 1] == '"' and el[:6] == '<c r="' and el.find('"', 6) == gt - 1
                bits = None if only_r else el[2:gt].split('"')
                nb = 0 if only_r else len(bits)
                if only_r:
                    r = el[6:gt - 1]
                elif bits[0] == " r=" and (nb == 3 or nb == 5 or nb == 7) \
                        and (bits[-1] == "" or bits[-1] == "/") \
                        and (nb == 3 or (nb == 5 and bits[2] in (" s=", " t="))
                             or (bits[2] == " s=" and bits[4] == " t=")):
                    r = bits[1]
                    if nb > 3:
                        if bits[2] == " t=":
                            t = bits[3]
                        else:
                            s = bits[3]
                            if nb == 7:
                                t = bits[5]
                else:
                    # The attributes start after "<c" or "<prefix:c".
                    a0 = 2 if el[2:3] in (" ", "/", ">", "\t", "\n", "\r") else el.find(":") + 2
                    a = _xattrs_quick(el[a0:gt - 1] if el[gt - 1] == "/" else el[a0:gt])
                    r, s, t = a.get("r", ""), a.get("s"), a.get("t")
                letters = r.rstrip("0123456789")
                digits = r[len(letters):]
                if not digits:
                    continue
                col = _XL_COLS.get(letters)
                if col is None:
                    if letters and letters.isascii() and letters.isalpha() and letters.isupper():
                        # (A hostile run of letters or digits is held at
                        # the format's own width, not parsed.)
                        _xl_left_cell(ctx, _colnum(letters) if len(letters) <= 3 else _XL_FAR_COL,
                                      int(digits) if len(digits) <= 9 else _XL_FAR_ROW)
                    continue
                row = int(digits)
                if not 1 <= row <= NROWS:
                    _xl_left_cell(ctx, col, row)
                    continue
                key = letters + digits if digits[0] != "0" else _join(col, row)
                if s:
                    try:
                        si = int(s)
                    except ValueError:
                        si = -1
                    if 0 <= si < len(xfs):
                        if xfs[si]:
                            style[key] = dict(xfs[si])
                        if protect and not unlocked[si]:
                            locks[key] = True
                    elif protect:
                        locks[key] = True
                elif protect:
                    locks[key] = True
                if not body:
                    continue
                formula = None
                fm = None
                if body[:3] == "<f>":
                    end = body.find("</f>", 3)
                    if end > 0:
                        fm = ("", body[3:end])
                if fm is None and "f" in body:
                    fm = _xchild(body, "f", _XF_RX)
                if fm:
                    fa = _xattrs_quick(fm[0]) if fm[0] else {}
                    ftext = fm[1] or ""
                    if "&" in ftext:
                        ftext = _xunesc(ftext)
                    if fa.get("t") == "shared" and "si" in fa:
                        if ftext.strip():
                            shared[fa["si"]] = (ftext, col, row)
                        else:
                            master = shared.get(fa["si"])
                            if master:
                                dc, dr = col - master[1], row - master[2]
                                ftext = _xl_offset_whole(_offset_refs(master[0], dc, dr), dc, dr)
                    if ftext.strip():
                        # One split of the references serves the implicit
                        # intersection's family check and the family's shape.
                        refbits = None if "'" in ftext or "\x00" in ftext else _XL_REF_RX.split(ftext)
                        if fa.get("t", "shared") == "shared" and ":" in ftext:
                            out = _xl_implicit(ftext, col, row, ctx["ifree"],
                                               None if refbits is None else "\x00".join(refbits[0::2]))
                            if out is not ftext:
                                ftext, refbits = out, None
                        formula = _xl_shaped(ftext, ctx["fshapes"], ctx["translate"], refbits, ctx["fhand"])
                    if formula is not None and fa.get("t") == "array":
                        area = _xl_area(fa.get("ref", ""))
                        if area and (area[0] != area[2] or area[1] != area[3]):
                            spills.append(area)
                if formula is not None:
                    raw[key] = "=" + formula
                    ctx["formulas"] += 1
                    continue
                if fm and ftext.strip():
                    ctx["frozen"] += 1
                if spills and _xl_in_spill(spills, col, row - 1):
                    # The value the writer saved for a cell of an array formula's
                    # area: the anchor's spill puts it back.
                    continue
                # Text cells are data: a text that spells a number, a logical or a
                # formula stays that text.
                if t == "inlineStr":
                    im = _xchild(body, "is", _XIS_RX)
                    v = _lit_raw(_xtexts(im[1]) if im else "")
                else:
                    if body[:3] == "<v>" and body[-4:] == "</v>" and "<" not in body[3:-4]:
                        v = body[3:-4]
                    else:
                        vm = _xchild(body, "v", _XV_RX)
                        if not vm:
                            continue
                        v = vm[1] or ""
                    if t == "s":
                        v = _lit_raw(_xl_sst_at(sst, v))
                    elif t == "b":
                        v = "TRUE" if v.strip() == "1" else "FALSE"
                    elif t == "str":
                        v = _lit_raw(_xunesc(v))
                    elif "&" in v:
                        v = _xunesc(v)
                if v != "":
                    raw[key] = v
            before += gap.count("\x00", last)
        elif "\x00" in gap:
            before += gap.count("\x00")
        if j == nbare:
            break
        if before > stored:
            raw.update(zip(keys[stored:before], vals[stored:before]))
            stored = before
        # A bare formula cell: the steps the cell-by-cell way above takes
        # for such a cell, without cutting it out.
        r = bare[bo + bw * j]
        ftext = bare[bo + bw * j + 1][1:]
        if "&" in ftext:
            ftext = _xunesc(ftext)
        if ftext.strip():
            refbits = None if "'" in ftext else _XL_REF_RX.split(ftext)
            key = None
            if ":" in ftext:
                # A family found free of ranges in single-value places is
                # passed through without the call (_xl_implicit's own test).
                key = None if refbits is None else "\x00".join(refbits[0::2])
                if key is None or key not in ifree:
                    out = _xl_implicit(ftext, _XL_COLS[r.rstrip("0123456789")], int(r.lstrip(_COL_LETTERS)),
                                       ifree, key)
                    if out is not ftext:
                        ftext, refbits, key = out, None, None
            formula = _xl_shaped(ftext, fshapes, translate, refbits, fhand, key)
            if formula is not None:
                raw[r] = "=" + formula
                nform += 1
                continue
            ctx["frozen"] += 1
        # Not taken live: the saved value.
        v = "<" if noval else bare[bo + bw * j + 2]
        if v and v != "<":
            raw[r] = _xunesc(v) if "&" in v else v
    if stored < len(keys):
        raw.update(zip(keys[stored:], vals[stored:]))
    ctx["formulas"] += nform


# The far corner of the format's grid (XFD1048576): a box of left-out cells
# stops there.
_XL_FAR_COL = 16383
_XL_FAR_ROW = 1048576


def _xl_left_cell(ctx, col, row):
    # A cell past the grid: counted, and the box around the sheet's such
    # cells grown to hold it (the open's answer names it).
    ctx["dropped"] += 1
    box = ctx["dbox"]
    if box is None:
        ctx["dbox"] = [col, row, col, row]
    else:
        box[0], box[1] = min(box[0], col), min(box[1], row)
        box[2], box[3] = max(box[2], col), max(box[3], row)


def _xl_only_bare(rest):
    # Whether rest is all row tags, text and bare cells (_XONLY_BARE_RX). A
    # sheet of some ten million tags takes more steps than our engine allows
    # one search (re.error): its cells are then found by pattern.
    try:
        return _XONLY_BARE_RX.fullmatch(rest) is not None
    except re.error:
        return False


def _xl_bare_parts(cells):
    # The bare formula cells' keys, formulas (with their "=", as the sheet
    # stores them) and saved values as one flat list of threes ("<" for a
    # cell without a value): no part may hold "<" or "\x00", so every cell
    # is given a value and the tags between the parts become one separator
    # to split at.
    s = "".join(cells).replace("</f></c>", "</f><v><</v></c>")
    return s[6:-8].replace('"><f>', "\x00=").replace("</f><v>", "\x00") \
        .replace('</v></c><c r="', "\x00").split("\x00")


def _xl_plain_texts(kinds, vals, sst):
    # The raw texts of the plain cells, a shared text's ("s" in kinds) looked
    # up once an index; None when one names an empty or unknown text, which
    # the cell-by-cell way leaves out of the sheet.
    lits = {v: _lit_raw(_xl_sst_at(sst, v)) for t, v in zip(kinds, vals) if t}
    if "" in lits.values():
        return None
    return [v if t is None else lits[v] for t, v in zip(kinds, vals)]


def _xl_bare_run(raw, bkeys, bforms, gaps, j0, nbare, per, hand, ifree, keys, vals, stored, clean):
    # Bare formula cells j0 to the last (bkeys, bforms: their keys and
    # formulas), stored at once when they come in rows of `per` cells, the
    # cells at one place of a row the members of one family whose template
    # and compile plan are known (a column filled down), with only row tags
    # and the same number of plain cells at each place between them
    # (keys[stored:], vals[stored:]). A family's texts
    # are checked all at once against the ones its first member predicts,
    # its references moved down a row a member, so no member is split at
    # its references; each gets the text and hand-over the cell-by-cell way
    # gives it, and the cells go into raw in the sheet's order. clean: the
    # gaps are known to hold no other cells than plain ones. The number of
    # plain cells stored with them, or None when the run does not qualify
    # (nothing is stored then).
    m = nbare - j0
    if m % per:
        return None
    nr = m // per
    counts = []
    for f in range(per):
        if f:
            # Within a row: plain cells only.
            gs = gaps[j0 + f:nbare:per]
            if gs.count(gs[0]) != nr or gs[0].strip("\x00"):
                return None
            counts.append(len(gs[0]))
            continue
        c = gaps[j0].count("\x00")
        if clean and not c and stored == len(keys):
            # Row tags only, and no plain cell left to place.
            counts.append(0)
            continue
        gs = gaps[j0:nbare:per]
        if not clean:
            text = "".join(gs)
            if "<c" in text or ":c" in text:
                return None
        # (The plain cells not yet stored are those of the run's gaps.)
        if (c or stored < len(keys)) and [g.count("\x00") for g in gs].count(c) != nr:
            return None
        counts.append(c)
    # The run's rows, from the first place's keys (digits only once its
    # column is taken off). The other places' keys are not looked at: a
    # member's text and hand-over depend on its text alone once its family
    # is free of the implicit intersection, and the texts are compared.
    col = bkeys[0].rstrip("0123456789")
    keys0 = bkeys if per == 1 else bkeys[0::per]
    rows = "\x00".join(keys0)[len(col):]
    if not rows.replace("\x00" + col, "").isdigit():
        return None
    first, last = int(keys0[0][len(col):]), int(keys0[-1][len(col):])
    # The rows one by one, once a reference outside the run's column needs them.
    rowl = None
    # (column, shift) -> the members' references: member i's is the run's
    # row i + shift (worked out past the run's ends), which in consecutive
    # rows is its own row moved down by shift. The texts' comparison below
    # decides whether they are the members' references.
    moved = {}
    fams = []
    for f in range(per):
        # The members' texts with their "=", as the cells store them.
        eqs = bforms[f::per]
        text = "\x00".join(eqs)
        if "&" in text:
            text = _xunesc(text)
            eqs = None
        # (A family's text holding a quote has no plan: such texts are
        # translated one by one.)
        if text.count("\x00") != nr - 1:
            return None
        bits = _XL_REF_RX.split(text[1:text.find("\x00")])
        n = len(bits) // 2
        kp = bits[0::2]
        key = "\x00".join(kp)
        ready = hand.get(key) if n else None
        if ready is None or (":" in key and key not in ifree):
            return None
        fmt = ready[0]
        if "\x00" in fmt or fmt.count("{") != n or fmt.count("}") != n:
            return None
        cols = []
        for r in bits[1::2]:
            c = r.rstrip("0123456789")
            a = int(r[len(c):]) - first
            got = moved.get((c, a))
            if got is None:
                # The compile shapes it as it is: columns A to AZ, rows in
                # the grid.
                if last + a > NROWS or (len(c) == 2 and c[0] != "A"):
                    return None
                if c == col:
                    # The run's own column (a running total): its keys, moved.
                    if a >= 0:
                        got = keys0[a:] + [c + str(last + i + a - nr + 1) for i in range(max(0, nr - a), nr)]
                    else:
                        got = [c + str(first + i + a) for i in range(min(-a, nr))] + keys0[:max(0, nr + a)]
                else:
                    if rowl is None:
                        rowl = rows.replace("\x00" + col, "\x00").split("\x00")
                    if a >= 0:
                        sh = rowl[a:] + [str(last + i + a - nr + 1) for i in range(max(0, nr - a), nr)]
                    else:
                        sh = [str(first + i + a) for i in range(min(-a, nr))] + rowl[:max(0, nr + a)]
                    got = (c + "\x00".join(sh).replace("\x00", "\x00" + c)).split("\x00")
                moved[(c, a)] = got
            cols.append(got)
        # The members' texts around their references, the last piece of a
        # member joined to the first of the next by "\x00=". With one
        # reference a member, all that stands between two references is one
        # separator to join them with.
        if n == 1:
            parts = None
            want = "=" + kp[0] + (kp[1] + "\x00=" + kp[0]).join(cols[0]) + kp[1]
        else:
            parts = [None] * (2 * n * nr)
            for k in range(n):
                parts[2 * k::2 * n] = cols[k]
            for k in range(n - 1):
                parts[2 * k + 1::2 * n] = [kp[k + 1]] * nr
            parts[2 * n - 1::2 * n] = [kp[n] + "\x00=" + kp[0]] * nr
            parts[-1] = kp[n]
            want = "=" + kp[0] + "".join(parts)
        if want != text:
            return None
        pcs = fmt.split("{}")
        if pcs == kp:
            # A translation that keeps the text (most arithmetic): the
            # members' texts are their translations, the cut's own strings
            # when nothing was unescaped.
            fams.append((text.split("\x00") if eqs is None else eqs, cols, ready))
            continue
        if parts is None:
            want = "=" + pcs[0] + (pcs[1] + "\x00=" + pcs[0]).join(cols[0]) + pcs[1]
        else:
            for k in range(n - 1):
                parts[2 * k + 1::2 * n] = [pcs[k + 1]] * nr
            parts[2 * n - 1::2 * n] = [pcs[n] + "\x00=" + pcs[0]] * nr
            parts[-1] = pcs[n]
            want = "=" + pcs[0] + "".join(parts)
        fams.append((want.split("\x00"), cols, ready))
    width = sum(counts) + per
    if stored + (width - per) * nr > len(keys):
        return None
    for texts, cols, ready in fams:
        if ready[1] is not None:
            plan = ready[2]
            if plan is not None:
                cols = [cols[p] if p.__class__ is int else [p] * nr for p in plan]
            _rc_handed[texts[0]] = (ready[1], tuple([c[0] for c in cols]))
            if nr > 1:
                run = (ready[1], texts, cols)
                _rc_handed_runs[texts[0]] = run
                _rc_handed_lazy.append(run)
    _rc_handed_blocks.append((raw, len(raw), width, nr,
                              [(sum(counts[:f + 1]) + f, fams[f][0]) for f in range(per)]))
    if width == 1:
        # One column and nothing between its cells: stored as cut.
        raw.update(zip(keys0, fams[0][0]))
        return 0
    kall = [None] * (width * nr)
    vall = [None] * (width * nr)
    pos = q = 0
    for f in range(per):
        for i in range(counts[f]):
            kall[pos::width] = keys[stored + q:stored + (width - per) * nr:width - per]
            vall[pos::width] = vals[stored + q:stored + (width - per) * nr:width - per]
            pos += 1
            q += 1
        kall[pos::width] = bkeys[f::per]
        vall[pos::width] = fams[f][0]
        pos += 1
    raw.update(zip(kall, vall))
    return (width - per) * nr


def _xl_in_spill(spills, col, row0):
    # Whether a cell (0-based row) lies in one of the recorded array areas;
    # areas wholly above the cell are dropped (cells come row by row).
    hit = False
    for a in list(spills):
        if a[2] < row0:
            spills.remove(a)
        elif a[0] <= row0 and a[1] <= col <= a[3]:
            hit = True
    return hit


# Functions whose arguments are single values: a range given to one of them
# in a formula saved without array semantics reads one cell.
_XL_SCALAR_FNS = frozenset((
    "ABS ACOS ACOSH ASIN ASINH ATAN ATANH COS COSH DEGREES EVEN EXP FACT INT LN LOG LOG10 ODD "
    "RADIANS ROUND ROUNDDOWN ROUNDUP SIGN SIN SINH SQRT TAN TANH TRUNC MOD POWER CEILING FLOOR "
    "LEN LEFT RIGHT MID UPPER LOWER PROPER TRIM CLEAN VALUE TEXT N T CHAR CODE EXACT REPT FIXED "
    "ISNUMBER ISTEXT ISBLANK ISLOGICAL ISNONTEXT ISERROR ISERR ISNA ISEVEN ISODD NOT "
    "YEAR MONTH DAY HOUR MINUTE SECOND WEEKDAY DATEVALUE TIMEVALUE").split())
_XL_RANGE_TOKEN_RX = re.compile(
    r"(?<![A-Za-z0-9_.$!:'])((?:'(?:[^']|'')+'|[A-Za-z_][\w.]*)!)?"
    r"\$?([A-Z]{1,3})\$?(\d+):\$?([A-Z]{1,3})\$?(\d+)(?![A-Za-z0-9_(!:])")
_XL_CALL_OPEN_RX = re.compile(r"([A-Za-z_][\w.]*)?\s*\($")


def _xl_implicit(formula, col, row, free=None, key=None):
    # Excel's implicit intersection for a formula saved without array
    # semantics: a one-row or one-column range standing where one value is
    # expected (the whole formula, an operand outside any call, or the
    # argument of a single-value function) reads the cell in the formula's
    # own column or row (=$AD$47:$AH$47 in column AG reads AG47).
    # free: the shapes (texts with their references cut out, as _xl_shaped
    # cuts them) of formulas found to hold no range in such a place; the
    # other members of a filled family are then passed through unread.
    if ":" not in formula:
        return formula
    # key: the formula's shape, when the caller has cut it already.
    if free is None or "\x00" in formula:
        key = None
    elif key is None:
        key = _XL_REF_RX.sub("\x00", formula)
    if key is not None:
        if key in free:
            return formula
    parts = _codeparts(formula)
    changed = single = False
    for i in range(0, len(parts), 2):
        p = parts[i]
        if ":" not in p:
            continue
        out = []
        last = 0
        for m in _XL_RANGE_TOKEN_RX.finditer(p):
            if not _xl_scalar_place(parts, i, m.start()):
                continue
            single = True
            c0, r0 = _colnum(m.group(2)), int(m.group(3))
            c1, r1 = _colnum(m.group(4)), int(m.group(5))
            if r0 == r1 and c0 != c1 and min(c0, c1) <= col <= max(c0, c1):
                cell = _join(col, r0)
            elif c0 == c1 and r0 != r1 and min(r0, r1) <= row <= max(r0, r1):
                cell = _join(c0, row)
            else:
                continue
            out.append(p[last:m.start()])
            out.append((m.group(1) or "") + cell)
            last = m.end()
        if out:
            out.append(p[last:])
            parts[i] = "".join(out)
            changed = True
    if key is not None and not single:
        free.add(key)
    return "".join(parts) if changed else formula


def _xl_scalar_place(parts, i, pos):
    # Whether the innermost named call around position pos of code part i
    # is none or a single-value function (plain brackets pass through).
    depth = 0
    for k in range(i, -1, -2):
        p = parts[k]
        j = pos if k == i else len(p)
        while j > 0:
            j -= 1
            ch = p[j]
            if ch == ")":
                depth += 1
            elif ch == "(":
                if depth:
                    depth -= 1
                    continue
                m = _XL_CALL_OPEN_RX.search(p, 0, j + 1)
                name = m.group(1) if m else None
                if name:
                    u = name.upper().replace("_XLFN.", "")
                    return u in _XL_SCALAR_FNS
    return True


_XWHOLE_COL_RX = re.compile(r"(?<![A-Za-z0-9_.$:])(\$?)([A-Z]{1,3}):(\$?)([A-Z]{1,3})(?![A-Za-z0-9_(!:])")
_XWHOLE_ROW_RX = re.compile(r"(?<![A-Za-z0-9_.$:])(\$?)(\d+):(\$?)(\d+)(?![A-Za-z0-9_(!:.])")


def _xl_offset_whole(formula, dc, dr):
    # A shared formula's whole columns and rows move with the cell as its
    # cell references do (SUM(2:2) one row down is SUM(3:3)); "$" pins them.
    if ":" not in formula or (dc == 0 and dr == 0):
        return formula

    def moved(m, d, num, text, least):
        a = num(m.group(2)) + (0 if m.group(1) else d)
        b = num(m.group(4)) + (0 if m.group(3) else d)
        if a < least or b < least:
            return "#REF!"
        return m.group(1) + text(a) + ":" + m.group(3) + text(b)

    def part(p):
        if dc:
            p = _XWHOLE_COL_RX.sub(lambda m: moved(m, dc, _colnum, _collet, 0), p)
        if dr:
            p = _XWHOLE_ROW_RX.sub(lambda m: moved(m, dr, int, str, 1), p)
        return p
    return _in_code(formula, part)


def _xl_sst_at(sst, v):
    # The shared string a cell's index names; "" for a bad or unknown index
    # (never counted from the end, never a number too large to hold).
    v = v.strip()
    if not (v.isascii() and v.isdigit()) or len(v) > 9:
        return ""
    i = int(v)
    return sst[i] if i < len(sst) else ""


def _xl_sheet_extras(head, tail, sh, ctx, part):
    pkg = ctx["pkg"]
    for m in re.finditer(r"<(?:[\w.-]+:)?(row|col)Breaks(?:\s[^>]*)?>(.*?)</(?:[\w.-]+:)?(?:row|col)Breaks\s*>", tail, re.S):
        for b in _XBRK_RX.finditer(m.group(2)):
            try:
                i = int(_xattrs(b.group(1)).get("id", ""))
            except ValueError:
                continue
            if m.group(1) == "row":
                sh["rowbreaks"].append(i + 1)
            else:
                sh["colbreaks"].append(i)
    for m in _XMERGE_RX.finditer(tail):
        area = _xl_area(_xattrs(m.group(1)).get("ref", ""))
        if area:
            r0, c0, r1, c1 = area
            sh["merges"][_join(c0, r0 + 1)] = [r1 - r0 + 1, c1 - c0 + 1]
    for m in _XDV_RX.finditer(tail):
        a = _xattrs(m.group(1))
        if a.get("type") != "list" or not a.get("sqref"):
            continue
        fm = re.search(r"<(?:[\w.-]+:)?formula1(?:\s[^>]*)?>(.*?)</(?:[\w.-]+:)?formula1\s*>", m.group(2) or "", re.S)
        if not fm:
            continue
        f = _xunesc(fm.group(1)).strip()
        if f.startswith('"'):
            items = [x.strip() for x in f.strip('"').split(",")]
            rule = [x for x in items if x]
        else:
            rule = {"src": f.replace("$", "")}
        for area_text in a["sqref"].split():
            area = _xl_area(area_text)
            if area:
                for k in _xl_area_cells(area):
                    sh["valid"][k] = rule if isinstance(rule, list) else dict(rule)
    for m in _XCFMT_RX.finditer(tail):
        a = _xattrs(m.group(1))
        area = _xl_area((a.get("sqref") or "").split(" ")[0]) if a.get("sqref") else None
        if not area:
            continue
        for r in _XCFRULE_RX.finditer(m.group(2) or ""):
            ra = _xattrs(r.group(1))
            op = _XL_OPS.get(ra.get("operator", ""))
            if ra.get("type") != "cellIs" or not op:
                continue
            fm = re.search(r"<(?:[\w.-]+:)?formula(?:\s[^>]*)?>(.*?)</(?:[\w.-]+:)?formula\s*>", r.group(2) or "", re.S)
            try:
                val = float(_xunesc(fm.group(1)).strip()) if fm else None
            except ValueError:
                val = None
            if val is None:
                continue
            if val.is_integer():
                val = int(val)
            bg = "#ffc7ce"
            try:
                d = ctx["dxfs"][int(ra.get("dxfId", ""))]
                if d:
                    bg = d
            except (ValueError, IndexError):
                pass
            sh["cf"].append({"op": op, "val": val, "bg": bg, "range": list(area)})
    # Notes and charts come through the sheet's relationships part.
    folder, _, fname = part.rpartition("/")
    rels = _rels_list(pkg.text(folder + "/_rels/" + fname + ".rels"))
    comments = drawing = None
    typed = False
    for r in rels:
        if r["External"]:
            continue
        # A relationship typed as comments wins over one whose target only
        # mentions them (openpyxl's note drawing is "commentsDrawing1.vml").
        if r["Type"].endswith("/comments"):
            comments, typed = r["Target"], True
        elif not typed and ("comments" in r["Type"] or "comments" in r["Target"]):
            comments = r["Target"]
        elif r["Type"].endswith("/drawing"):
            drawing = r["Target"]
    if comments:
        cxml = pkg.text(_zp(comments, folder))
        for c in _XCOMMENT_RX.finditer(cxml or ""):
            ref = _xattrs(c.group(1)).get("ref", "")
            rm = _XREF_RX.match(ref)
            if rm and 0 <= _colnum(rm.group(1)) < NCOLS and 1 <= int(rm.group(2)) <= NROWS:
                sh["notes"][ref] = _xtexts(c.group(2))
    if drawing:
        # The chart texts wait for the import's recalculation.
        ctx["charts"].append((sh, _hook("_xl_drawing_charts", pkg, _zp(drawing, folder)) or []))


def _xl_read_book(pkg, path):
    # Everything the import installs, as one plan; nothing is changed here.
    wb = pkg.text("xl/workbook.xml")
    if wb is None:
        raise _XlsxRefused("there is no item named 'xl/workbook.xml' in the archive")
    _xlsx_check_types(pkg)
    ctx = {"pkg": pkg, "dropped": 0, "charts": [], "solver": {}, "formulas": 0, "fshapes": {},
           "ifree": set(), "fhand": {}, "frozen": 0, "dbox": None, "dranges": [], "lost_sheets": []}
    # The compile shapes handed over are those of this book's formulas.
    _rc_handed.clear()
    _rc_handed_runs.clear()
    _rc_handed_lazy.clear()
    _rc_handed_blocks.clear()
    sst = []
    sx = pkg.text("xl/sharedStrings.xml")
    for m in _XSI_RX.finditer(sx or ""):
        sst.append(_xtexts(m.group(2)))
    ctx["sst"] = sst
    st = pkg.text("xl/styles.xml")
    ctx["xfs"], ctx["unlocked"], ctx["dxfs"] = _xlsx_styles(st) if st else ([], [], [])
    rmap = _rels_map(pkg.text("xl/_rels/workbook.xml.rels"))
    sheets = []
    for m in _XSHEET_RX.finditer(wb):
        a = _xattrs(m.group(1))
        rid = _xattr_local(a, "id")
        if "name" in a and rid is not None:
            sheets.append((_xunesc(a["name"]), rmap.get(rid)))
    if not sheets:
        for i, m in enumerate(_XSHEET_RX.finditer(wb)):
            a = _xattrs(m.group(1))
            if "name" in a:
                sheets.append((_xunesc(a["name"]), "worksheets/sheet" + str(i + 1) + ".xml"))
    # The sheets past the limit are not read, only named in the answer.
    ctx["lost_sheets"] = [nm for nm, _t in sheets[MAXSHEETS:]]
    sheets = sheets[:MAXSHEETS]
    shmap = {}
    used = set()
    for nm, _t in sheets:
        base = _xl_sheet_name(nm)
        new, n = base, 2
        while new in used:
            new = base + str(n)
            n += 1
        used.add(new)
        shmap[nm] = new
    ctx["shmap"] = shmap
    ctx["order"] = [shmap[nm] for nm, _t in sheets]
    names, area_by_sheet, titles = _xl_defined_names(wb, ctx)
    xnames = ctx["xnames"] = set(names)
    ctx["translate"] = lambda f: _xl_import(f, shmap, xnames)
    ps = {}
    book = []
    for i, (nm, target) in enumerate(sheets):
        part = _zp(target, "xl") if target else "xl/worksheets/" + shmap[nm] + ".xml"
        xml = pkg.text(part)
        if xml is None:
            continue
        sh = _new_sheet()
        sh.update({"locks": {}, "protect": False, "rowbreaks": [], "colbreaks": []})
        head, data, tail = _xl_split_sheet(xml)
        if not book:
            pm = re.search(r"<(?:[\w.-]+:)?pane(\s[^>]*)?/?>", head)
            if pm:
                a = _xattrs(pm.group(1))
                if a.get("state") == "frozen":
                    try:
                        sh["freeze"] = [int(float(a.get("ySplit", "0"))), int(float(a.get("xSplit", "0")))]
                    except ValueError:
                        pass
            _xl_page_setup(tail, ps)
        pm = re.search(r"<(?:[\w.-]+:)?sheetProtection(\s[^>]*)?/?>", tail)
        if pm and _xattrs(pm.group(1)).get("sheet") in ("1", "true"):
            sh["protect"] = True
        ctx["dbox"] = None
        _xl_sheet_cells(data, sh, ctx)
        box = ctx["dbox"]
        if box is not None:
            ctx["dranges"].append(shmap[nm] + "!" + _collet(box[0]) + str(box[1]) + ":"
                                  + _collet(box[2]) + str(box[3]))
        _xl_sheet_extras(head, tail, sh, ctx, part)
        if i in area_by_sheet:
            sh["printarea"] = area_by_sheet[i]
        book.append((shmap[nm], sh))
    return book, names, ps, titles, ctx


def _xl_defined_names(wb, ctx):
    names = {}
    areas = {}
    titles = {}
    for m in _XDNAME_RX.finditer(wb):
        a = _xattrs(m.group(1))
        nm = a.get("name", "")
        text = _xunesc(m.group(2) or "").strip()
        if nm.startswith("solver_"):
            # A Solver model's names, by the sheet's position.
            ctx["solver"].setdefault(a.get("localSheetId", "0"), {})[nm] = text
            continue
        if nm.startswith("_xlnm"):
            try:
                sid = int(a["localSheetId"])
            except (KeyError, ValueError):
                continue
            if nm == "_xlnm.Print_Area":
                area = _xl_area(text.rpartition("!")[2].replace("'", ""))
                if area and ":" in text.rpartition("!")[2]:
                    areas[sid] = area
            elif nm == "_xlnm.Print_Titles":
                for piece in text.split(","):
                    p = piece.rpartition("!")[2].replace("$", "").replace("'", "").strip()
                    if re.match(r"^\d+(:\d+)?$", p):
                        titles["titles_rows"] = p if ":" in p else p + ":" + p
                    elif re.match(r"^[A-Za-z]+(:[A-Za-z]+)?$", p):
                        titles["titles_cols"] = p.upper()
            continue
        if not re.match(r"^[A-Za-z_]\w*$", nm):
            continue
        # The target keeps its sheet: a name used from another sheet reads
        # the cells it was made for.
        sheet, bang, target = text.rpartition("!")
        target = target.replace("$", "")
        if re.match(r"^[A-Z]+\d+(:[A-Z]+\d+)?$", target):
            if bang:
                sheet = sheet.strip()
                if len(sheet) > 1 and sheet[0] == sheet[-1] == "'":
                    sheet = sheet[1:-1].replace("''", "'")
                target = ctx["shmap"].get(sheet, _xl_sheet_name(sheet)) + "!" + target
            names[nm] = target
    return names, areas, titles


# What the last import left out, for the open's answer and the save's
# refusal to write over its file; None when nothing was.
_xl_left_out = None
# How many left-out sheet names and cell ranges the answer lists.
_XL_LEFT_SHOWN = 5


def _xl_left_record(path, ctx):
    lost = ctx["lost_sheets"]
    if not (ctx["dropped"] or lost or ctx["frozen"]):
        return None
    return {"path": path, "cells": ctx["dropped"], "cell_ranges": ctx["dranges"][:_XL_LEFT_SHOWN],
            "sheets": len(lost), "sheet_names": lost[:_XL_LEFT_SHOWN], "formulas_as_values": ctx["frozen"]}


@_hooked
def _import_xlsx(path):
    global _sheets, _sheetnames, _cur, _names, _xl_left_out
    try:
        pkg = _XlsxPackage(path)
        book, names, ps, titles, ctx = _xl_read_book(pkg, path)
    except Exception as e:
        msgbox("Could not read " + path + ":\n" + _err_text(e))
        return False
    if not book:
        msgbox("No sheets found in " + path)
        return False
    _book_reset()
    _xl_left_out = _xl_left_record(path, ctx)
    _pagesetup.update(ps)
    _pagesetup.update(titles)
    _sheets = dict(book)
    _sheetnames = [n for n, _s in book]
    _cur = _sheetnames[0]
    _names = names
    for sid, d in ctx["solver"].items():
        try:
            i = int(sid)
        except ValueError:
            continue
        if 0 <= i < len(ctx["order"]) and ctx["order"][i] in _sheets:
            _slv_models[ctx["order"][i]] = _slv_from_names(d)
    _sheet_load(_sheets[_cur])
    setText("curSheet", _cur)
    _tab_reveal(_cur)
    _tabs_paint()
    _mark_clean()
    recalc()
    made = _hook("_xl_charts_install", book, ctx["charts"], ctx["shmap"]) or 0
    _repaint()
    msg = "Imported " + str(len(book)) + " sheet(s)"
    if made:
        msg += " and " + str(made) + " chart(s)"
    msg += " from " + path
    if ctx["dropped"]:
        msg += (" — " + str(ctx["dropped"]) + " cell(s) beyond column " + _collet(NCOLS - 1)
                + " or row " + str(NROWS) + " were left out")
    _status(msg)
    return True


def mImportXLSX_Click():
    if not _prompt_save_if_dirty("importing an Excel workbook"):
        return
    path = openFileDialog("*.xlsx")
    if path:
        _import_xlsx(path)
