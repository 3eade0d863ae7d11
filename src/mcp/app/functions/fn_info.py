# Logical and information functions, and the implementations behind the
# reference rewrite of the translation (`_FORMULATEXT`, `_ISFORMULA`,
# `_SHEETIDX`, `_CELL`).  In cell formulas IF, IFS, CHOOSE and SWITCH compute
# only the chosen branch and the error guards get their argument uncomputed;
# the catalogue holds the eager forms used where no translation runs.


def IF(test, value_if_true=True, value_if_false=""):
    return value_if_true if test else value_if_false


def IFS(*args):
    for i in range(0, len(args) - 1, 2):
        if args[i]:
            return args[i + 1]
    return "#N/A"


def _logic_vals(args):
    # AND and OR: empty values and texts other than TRUE, FALSE and errors
    # are dropped; None when nothing is left; the first error stops.
    vals = []
    for v in _flat_any(*args):
        if isinstance(v, str):
            if v == "" or not (v.upper() in ("TRUE", "FALSE") or _ERRSTR(v)):
                continue
            if _ERRSTR(v):
                return v
            vals.append(v.upper() == "TRUE")
        elif v is None or v is _BLANK:
            continue
        else:
            vals.append(bool(v))
    return vals if vals else None


def AND(*args):
    vals = _logic_vals(args)
    if vals is None:
        return "#VALUE!"
    if isinstance(vals, str):
        return vals
    return all(vals)


def OR(*args):
    vals = _logic_vals(args)
    if vals is None:
        return "#VALUE!"
    if isinstance(vals, str):
        return vals
    return any(vals)


def XOR(*args):
    n = 0
    for v in _flat_any(*args):
        if (v != "") if isinstance(v, str) else bool(v):
            n += 1
    return n % 2 == 1


def NOT(value):
    return not value


def IFERROR(value, value_if_error):
    return value_if_error if _ERRSTR(value) else value


def IFNA(value, value_if_na):
    return value_if_na if isinstance(value, str) and value == "#N/A" else value


def SWITCH(expression, *args):
    n = len(args)
    for i in range(0, n - 1, 2):
        if args[i] == expression:
            return args[i + 1]
    if n % 2 == 1:
        return args[-1]
    return "#N/A"


def ISNUMBER(v):
    return _isnum(v)


def ISTEXT(v):
    return isinstance(v, str) and not _ERRSTR(v)


def ISNONTEXT(v):
    return not ISTEXT(v)


def ISLOGICAL(v):
    return isinstance(v, bool)


def ISERROR(v):
    return _ERRSTR(v)


def ISERR(v):
    return _ERRSTR(v) and v != "#N/A"


def ISNA(v):
    return isinstance(v, str) and v == "#N/A"


def ISBLANK(v):
    return v is _BLANK or v is None or (isinstance(v, str) and v == "")


def ISEVEN(v):
    return int(float(v)) % 2 == 0


def ISODD(v):
    return int(float(v)) % 2 == 1


def N(v):
    if isinstance(v, bool):
        return 1 if v else 0
    if _isnum(v):
        return v
    return 0


def NA():
    return "#N/A"


def _SHEETIDX(name):
    low = str(name).lower()
    for i, s in enumerate(_sheetnames):
        if s.lower() == low:
            return i + 1
    return "#N/A"


def SHEET(value=None):
    if value is None:
        return _SHEETIDX(_cur)
    return _SHEETIDX(value)


def INFO(type_text):
    t = str(type_text).lower()
    if t == "directory":
        if _bookpath:
            d = os.path.dirname(os.path.abspath(_bookpath))
        else:
            d = os.path.expanduser("~")
        return d if d.endswith("/") else d + "/"
    if t == "numfile":
        return len(_sheetnames)
    if t == "origin":
        return "$A:$A$1"
    if t == "osversion":
        return "macOS"
    if t == "recalc":
        return "Manual" if globals().get("_manual") else "Automatic"
    if t == "release":
        return "1.0"
    if t == "system":
        return "mac"
    return "#VALUE!"


def _typed(sheet, key):
    return str(_sheet_raw(sheet).get(key) or "")


def _FORMULATEXT(sheet, cell):
    t = _typed(sheet, cell)
    return t if t.startswith("=") else "#N/A"


def _ISFORMULA(sheet, cell):
    return _typed(sheet, cell).startswith("=")


def _CELL(info, sheet, cell):
    what = str(info).lower()
    col, row = _split(cell)
    q = sheet + "!" + cell
    typed = _typed(sheet, cell)
    value = _gval.get(q, _BLANK)
    if what == "address":
        return "$" + _colname(col) + "$" + str(row)
    if what == "col":
        return col + 1
    if what == "row":
        return row
    if what == "contents":
        return "" if value is _BLANK else value
    if what == "type":
        if not typed:
            return "b"
        return "l" if isinstance(value, str) else "v"
    if what == "filename":
        if _bookpath:
            return _bookpath + " [" + os.path.basename(_bookpath) + "]" + sheet
        return "[Book1]" + sheet
    if what == "format":
        return "G"
    if what == "prefix":
        return "'" if isinstance(value, str) and typed else ""
    if what in ("protect", "parentheses", "color"):
        return 0
    if what == "width":
        return 10
    return "#VALUE!"


_FN_IMPL.update({
    "IF": IF, "IFS": IFS, "AND": AND, "OR": OR, "XOR": XOR, "NOT": NOT, "IFERROR": IFERROR,
    "IFNA": IFNA, "SWITCH": SWITCH, "ISNUMBER": ISNUMBER, "ISTEXT": ISTEXT,
    "ISNONTEXT": ISNONTEXT, "ISLOGICAL": ISLOGICAL, "ISERROR": ISERROR, "ISERR": ISERR,
    "ISNA": ISNA, "ISBLANK": ISBLANK, "ISEVEN": ISEVEN, "ISODD": ISODD, "N": N, "NA": NA,
    "SHEET": SHEET, "INFO": INFO, "_FORMULATEXT": _FORMULATEXT, "_ISFORMULA": _ISFORMULA,
    "_SHEETIDX": _SHEETIDX, "_CELL": _CELL,
})
