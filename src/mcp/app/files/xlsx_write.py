# Exporting the workbook as an .xlsx package: computed values, the formulas
# Excel computes the same way (each with its current value cached, so readers
# that never recalculate show the right numbers), a reduced set of styles,
# merges, panes, value rules, list validations, notes, locks and the print
# settings. The package is built as text and written beside the target, then
# renamed over it, so a failed save never leaves a half-written file.

_XL_ALIAS = {"AVG": "AVERAGE"}
# The catalogue's dotless spellings that are not Excel names, back to Excel's
# dotted names; legacy names (TDIST, TINV, STDEV) cross unchanged.
_XL_REDOT = {
    "TDISTL": "T.DIST", "TINV2T": "T.INV.2T", "TDIST2T": "T.DIST.2T", "TDISTRT": "T.DIST.RT",
    "CHISQDIST": "CHISQ.DIST", "CHISQDISTRT": "CHISQ.DIST.RT", "CHISQINV": "CHISQ.INV",
    "CHISQINVRT": "CHISQ.INV.RT", "FDISTRT": "F.DIST.RT", "FINVRT": "F.INV.RT", "TINVL": "T.INV",
    "FINVL": "F.INV", "BINOMINV": "BINOM.INV", "BINOMRANGE": "BINOM.DIST.RANGE",
    "POISSONDIST": "POISSON.DIST", "WEIBULLDIST": "WEIBULL.DIST", "LOGNORMINV": "LOGNORM.INV",
    "COVARIANCEP": "COVARIANCE.P", "COVARIANCES": "COVARIANCE.S", "MODEMULT": "MODE.MULT", "SKEWP": "SKEW.P",
    "CONFIDENCET": "CONFIDENCE.T", "RANKAVG": "RANK.AVG", "RANKEQ": "RANK.EQ",
    "PERCENTILEEXC": "PERCENTILE.EXC", "QUARTILEEXC": "QUARTILE.EXC", "PERCENTRANKEXC": "PERCENTRANK.EXC",
    "PERCENTRANKINC": "PERCENTRANK.INC", "ERFPRECISE": "ERF.PRECISE", "ERFCPRECISE": "ERFC.PRECISE",
    "CEILINGMATH": "CEILING.MATH", "FLOORMATH": "FLOOR.MATH", "CEILINGPRECISE": "CEILING.PRECISE",
    "ISOCEILING": "ISO.CEILING", "FLOORPRECISE": "FLOOR.PRECISE", "NETWORKDAYSINTL": "NETWORKDAYS.INTL",
    "WORKDAYINTL": "WORKDAY.INTL", "FORECASTETS": "FORECAST.ETS",
    "FORECASTETSCONFINT": "FORECAST.ETS.CONFINT", "FORECASTETSSEASONALITY": "FORECAST.ETS.SEASONALITY",
    "FORECASTETSSTAT": "FORECAST.ETS.STAT",
}
# Functions added to the format after its first edition: a file names them
# with the prefix "_xlfn." (FILTER and SORT with "_xlfn._xlws."), or other
# readers take them for unknown names.
_XL_FUTURE = {
    "ACOT", "ACOTH", "AGGREGATE", "ANCHORARRAY", "ARABIC", "ARRAYTOTEXT", "BASE", "BETA.DIST", "BETA.INV",
    "BINOM.DIST", "BINOM.DIST.RANGE", "BINOM.INV", "BITAND", "BITLSHIFT", "BITOR", "BITRSHIFT", "BITXOR", "BYCOL",
    "BYROW", "CEILING.MATH", "CEILING.PRECISE", "CHISQ.DIST", "CHISQ.DIST.RT", "CHISQ.INV", "CHISQ.INV.RT",
    "CHISQ.TEST", "CHOOSECOLS", "CHOOSEROWS", "COMBINA", "CONCAT", "CONFIDENCE.NORM", "CONFIDENCE.T", "COT",
    "COTH", "COVARIANCE.P", "COVARIANCE.S", "CSC", "CSCH", "DAYS", "DECIMAL", "DROP", "ECMA.CEILING", "ENCODEURL",
    "ERF.PRECISE", "ERFC.PRECISE", "EXPAND", "EXPON.DIST", "F.DIST", "F.DIST.RT", "F.INV", "F.INV.RT", "F.TEST",
    "FILTERXML", "FLOOR.MATH", "FLOOR.PRECISE", "FORECAST.ETS", "FORECAST.ETS.CONFINT",
    "FORECAST.ETS.SEASONALITY", "FORECAST.ETS.STAT", "FORECAST.LINEAR", "FORMULATEXT", "GAMMA", "GAMMA.DIST",
    "GAMMA.INV", "GAMMALN.PRECISE", "GAUSS", "GROUPBY", "HSTACK", "HYPGEOM.DIST", "IFNA", "IFS", "IMAGE",
    "IMCOSH", "IMCOT", "IMCSC", "IMCSCH", "IMSEC", "IMSECH", "IMSINH", "IMTAN", "ISFORMULA", "ISO.CEILING",
    "ISOMITTED", "ISOWEEKNUM", "LAMBDA", "LET", "LOGNORM.DIST", "LOGNORM.INV", "MAKEARRAY", "MAP", "MAXIFS",
    "MINIFS", "MODE.MULT", "MODE.SNGL", "MUNIT", "NEGBINOM.DIST", "NETWORKDAYS.INTL", "NORM.DIST", "NORM.INV",
    "NORM.S.DIST", "NORM.S.INV", "NUMBERVALUE", "PDURATION", "PERCENTILE.EXC", "PERCENTILE.INC", "PERCENTOF",
    "PERCENTRANK.EXC", "PERCENTRANK.INC", "PERMUTATIONA", "PHI", "PIVOTBY", "POISSON.DIST", "QUARTILE.EXC",
    "QUARTILE.INC", "QUERYSTRING", "RANDARRAY", "RANK.AVG", "RANK.EQ", "REDUCE", "REGEXEXTRACT", "REGEXREPLACE",
    "REGEXTEST", "RRI", "SCAN", "SEC", "SECH", "SEQUENCE", "SHEET", "SHEETS", "SINGLE", "SKEW.P", "SORTBY",
    "STDEV.P", "STDEV.S", "STOCKHISTORY", "SWITCH", "T.DIST", "T.DIST.2T", "T.DIST.RT", "T.INV", "T.INV.2T",
    "T.TEST", "TAKE", "TEXTAFTER", "TEXTBEFORE", "TEXTJOIN", "TEXTSPLIT", "TOCOL", "TOROW", "TRIMRANGE",
    "UNICHAR", "UNICODE", "UNIQUE", "VALUETOTEXT", "VAR.P", "VAR.S", "VSTACK", "WEBSERVICE", "WEIBULL.DIST",
    "WORKDAY.INTL", "WRAPCOLS", "WRAPROWS", "XLOOKUP", "XMATCH", "XOR", "Z.TEST",
}
_XL_WS = {"FILTER", "SORT"}
_XL_NOXPORT = {"SPARKLINE", "DBLOOKUP", "DBSUM", "DBAVG", "DBCOUNT", "DBMIN", "DBMAX", "DBROWS"}

_XL_CELL_ERRORS = ("#DIV/0!", "#N/A", "#NAME?", "#NULL!", "#NUM!", "#REF!", "#VALUE!")
_XL_OPNAME = {">": "greaterThan", "<": "lessThan", ">=": "greaterThanOrEqual",
              "<=": "lessThanOrEqual", "=": "equal"}

_NS_MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
_NS_REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
_NS_PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
_XML_DECL = '<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
_CT_BASE = "application/vnd.openxmlformats-officedocument."

_XW_CODE_BAD_RX = re.compile(r"[\[\]{}~#?;`|@'%]|//")
_XW_NOTOK_RX = re.compile(r'[^A-Za-z0-9_ .,:()+\-*/^=<>!$"&]')
_XW_WORDS_RX = re.compile(r"(?<![\w.])(and|or|not|in|if|else|for|lambda|True|False|None)(?![\w.])")
_XW_FN_RX = re.compile(r"(?<![\w.])([A-Za-z_][\w.]*)(\s*\()")
_XW_ID_RX = re.compile(r"(?<![\w.$])([A-Za-z_][\w.]*)(?![\w.])(?!\s*[(!])")
_XW_CELL_RX = re.compile(r"^[A-Za-z]{1,2}\d+$")
# A name's cell or rectangle, on its own sheet when it names one.
_XW_RECT_RX = re.compile(r"^(?:([A-Za-z_]\w*)!)?\$?([A-Za-z]{1,3})\$?(\d+)(?::\$?([A-Za-z]{1,3})\$?(\d+))?$")


def _xesc(s):
    return (str(s).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&#39;"))


def _xl_rect_names():
    # Defined names whose value is one cell or one rectangle.
    out = {}
    for n, v in _names.items():
        m = _XW_RECT_RX.match(str(v).strip()) if isinstance(v, str) else None
        if m:
            out[n] = m
    return out


def _xl_formula(f, rect_names=None):
    if rect_names is None:
        rect_names = _xl_rect_names()
    arrays = ("{" in f or "}" in f or ";" in f) and _xl_arrays_ok(f)
    parts = re.split(r'("[^"]*")', f)
    for i in range(0, len(parts), 2):
        p = parts[i]
        q = _xl_checked_text(p, arrays)
        if _XW_CODE_BAD_RX.search(q):
            return None
        if _XW_WORDS_RX.search(p):
            return None
        for m in _XW_ID_RX.finditer(q):
            w = m.group(1)
            if not (_XW_CELL_RX.match(w) or w.upper() in ("TRUE", "FALSE") or w in rect_names):
                return None
        bad = []

        def fn(m):
            name = m.group(1).upper()
            name = _XL_ALIAS.get(name, name)
            if name in _XL_DOTTED:
                # Typed with Excel's own dotted name (STDEV.S): kept.
                pass
            elif name not in _BUILTINS or name in _XL_NOXPORT:
                bad.append(name)
            name = _XL_REDOT.get(name, name)
            if name in _XL_WS:
                name = "_xlfn._xlws." + name
            elif name in _XL_FUTURE:
                name = "_xlfn." + name
            return name + m.group(2)
        p = _XW_FN_RX.sub(fn, p)
        if bad:
            return None
        p = p.replace("**", "^").replace("==", "=").replace("!=", "<>")
        if _XW_NOTOK_RX.search(_xl_checked_text(p, arrays)):
            return None
        parts[i] = p
    for i in range(1, len(parts), 2):
        parts[i] = '"' + parts[i][1:-1].replace('"', '""') + '"'
    return "".join(parts)


def _fmt_code(fmt):
    if not isinstance(fmt, str) or not fmt:
        return None
    if fmt.startswith("custom|"):
        return fmt[7:]
    base, sep, d = fmt.partition(":")
    if sep:
        try:
            n = int(d)
        except ValueError:
            n = 2
    else:
        n = 1 if base == "pct" else 2
    frac = "." + "0" * n if n > 0 else ""
    return {"cur": "$#,##0" + frac, "pct": "0" + frac + "%", "comma": "#,##0" + frac,
            "num": "0" + frac, "sci": "0.00E+00", "date": "yyyy-mm-dd", "time": "hh:mm"}.get(base)


def _xl_style_key(st, unlocked):
    st = st if isinstance(st, dict) else {}
    return (bool(st.get("bold")), bool(st.get("italic")), st.get("fg") or "", st.get("bg") or "",
            st.get("fmt") or "", bool(unlocked))


def _xl_hex(c):
    c = str(c).lstrip("#")
    return c.upper() if re.match(r"^[0-9A-Fa-f]{6}$", c) else None


def _xl_styles_xml(combos, dxf_colors):
    codes = []
    for k in combos:
        c = _fmt_code(k[4])
        if c is not None and c not in codes:
            codes.append(c)
    out = ['<styleSheet xmlns="' + _NS_MAIN + '">']
    if codes:
        out.append('<numFmts count="' + str(len(codes)) + '">')
        for i, c in enumerate(codes):
            out.append('<numFmt numFmtId="' + str(164 + i) + '" formatCode="' + _xesc(c) + '"/>')
        out.append("</numFmts>")
    out.append('<fonts count="' + str(len(combos) + 1) + '"><font><sz val="11"/><name val="Calibri"/></font>')
    for k in combos:
        f = "<font>" + ("<b/>" if k[0] else "") + ("<i/>" if k[1] else "") + '<sz val="11"/>'
        if k[2] and _xl_hex(k[2]):
            f += '<color rgb="FF' + _xl_hex(k[2]) + '"/>'
        out.append(f + '<name val="Calibri"/></font>')
    out.append("</fonts>")
    fills = ['<fill><patternFill patternType="none"/></fill>', '<fill><patternFill patternType="gray125"/></fill>']
    fill_of = []
    for k in combos:
        if k[3] and _xl_hex(k[3]):
            fill_of.append(len(fills))
            fills.append('<fill><patternFill patternType="solid"><fgColor rgb="FF' + _xl_hex(k[3])
                         + '"/><bgColor indexed="64"/></patternFill></fill>')
        else:
            fill_of.append(0)
    out.append('<fills count="' + str(len(fills)) + '">' + "".join(fills) + "</fills>")
    out.append('<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>')
    out.append('<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>')
    out.append('<cellXfs count="' + str(len(combos) + 1) + '"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>')
    for i, k in enumerate(combos):
        c = _fmt_code(k[4])
        nid = 164 + codes.index(c) if c is not None else 0
        x = ('<xf numFmtId="' + str(nid) + '" fontId="' + str(i + 1) + '" fillId="' + str(fill_of[i])
             + '" borderId="0" xfId="0" applyFont="1"' + (' applyFill="1"' if fill_of[i] else "")
             + (' applyNumberFormat="1"' if nid else ""))
        if k[5]:
            x += ' applyProtection="1"><protection locked="0"/></xf>'
        else:
            x += "/>"
        out.append(x)
    out.append("</cellXfs>")
    out.append('<cellStyles count="1"><cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>')
    if dxf_colors:
        out.append('<dxfs count="' + str(len(dxf_colors)) + '">')
        for c in dxf_colors:
            out.append('<dxf><fill><patternFill><bgColor rgb="FF' + (_xl_hex(c) or "FFC7CE")
                       + '"/></patternFill></fill></dxf>')
        out.append("</dxfs>")
    out.append("</styleSheet>")
    return "".join(out)


def _xl_num_text(v):
    if isinstance(v, int):
        return str(v)
    r = repr(float(v))
    return r[:-2] if r.endswith(".0") else r


def _xl_cell_xml(key, raw, v, s, rect_names, shapes=None):
    # One c element, or "" for a cell with nothing to write. shapes: the
    # book's shared formula translations (_xl_shaped).
    if not s and (type(v) is float or type(v) is int) and v - v == 0 and isinstance(raw, str) and raw[:1] != "=":
        # The commonest cell, a finite number typed in, the short way.
        return '<c r="' + key + '"><v>' + _xl_num_text(v) + "</v></c>"
    f = None
    if isinstance(raw, str) and raw.startswith("="):
        if shapes is None:
            f = _xl_formula(raw[1:], rect_names)
        else:
            f = _xl_shaped(raw[1:], shapes, lambda t: _xl_formula(t, rect_names))
    sa = ' s="' + str(s) + '"' if s else ""
    fx = "<f>" + _xesc(f) + "</f>" if f is not None else ""
    if v is None or v is _BLANK:
        v = ""
    if isinstance(v, list):
        v = v[0][0] if v and isinstance(v[0], list) and v[0] else (v[0] if v else "")
    if v == "" and not sa and f is None:
        return ""
    pre = '<c r="' + key + '"' + sa
    if isinstance(v, bool):
        # A logical cell, also a typed one: an inline string would come back
        # as the text "TRUE", since imported texts stay texts.
        return pre + ' t="b">' + fx + "<v>" + ("1" if v else "0") + "</v></c>"
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        if math.isfinite(v):
            return pre + ">" + fx + "<v>" + _xl_num_text(v) + "</v></c>"
        if f is not None:
            return pre + ' t="e">' + fx + "<v>#NUM!</v></c>"
        v = _celltext(v)
    err = _ERRSTR(v) and v in _XL_ERRORS  # a _Txt only spells an error
    v = str(v)
    if f is not None and err:
        code = _ERR_FULL(v)
        if code not in _XL_CELL_ERRORS:
            code = "#VALUE!"
        return pre + ' t="e">' + fx + "<v>" + code + "</v></c>"
    if v == "" and f is None:
        return pre + "/>"
    if f is not None:
        return pre + ' t="str">' + fx + "<v>" + _xesc(v) + "</v></c>"
    return pre + ' t="inlineStr"><is><t xml:space="preserve">' + _xesc(v) + "</t></is></c>"


def _xl_sheet_print_xml(sh, sdict, ps):
    out = ['<printOptions gridLines="' + ("0" if ps.get("gridlines") is False else "1") + '"'
           + (' headings="1"' if ps.get("headings") else "") + "/>"]
    lr, tb = {"narrow": ("0.25", "0.25"), "wide": ("1.0", "1.0")}.get(ps.get("margins"), ("0.70", "0.75"))
    out.append('<pageMargins left="' + lr + '" right="' + lr + '" top="' + tb + '" bottom="' + tb
               + '" header="0.3" footer="0.3"/>')
    paper = {"Letter": "1", "Legal": "5"}.get(ps.get("paper"), "9")
    try:
        scale = min(400, max(10, int(ps.get("scale", 100))))
    except (TypeError, ValueError):
        scale = 100

    def pages(k):
        try:
            return max(0, int(ps.get(k, 1)))
        except (TypeError, ValueError):
            return 1
    fit = ps.get("fit")
    if fit == "width":
        fw, fh, scale = 1, 0, 100
    elif fit == "pages":
        fw, fh, scale = pages("fit_pages_wide"), pages("fit_pages_tall"), 100
    else:
        fw, fh = 0, 0
    orient = ps.get("orientation") or "portrait"
    out.append('<pageSetup paperSize="' + paper + '" orientation="' + _xesc(orient) + '" scale="' + str(scale)
               + '" fitToWidth="' + str(fw) + '" fitToHeight="' + str(fh) + '"/>')
    rows = sorted(set(r for r in (sdict.get("rowbreaks") or []) if isinstance(r, int) and r > 0))
    if rows:
        out.append('<rowBreaks count="' + str(len(rows)) + '" manualBreakCount="' + str(len(rows)) + '">'
                   + "".join('<brk id="' + str(r - 1) + '" max="16383" man="1"/>' for r in rows) + "</rowBreaks>")
    cols = sorted(set(c for c in (sdict.get("colbreaks") or []) if isinstance(c, int) and c >= 0))
    if cols:
        out.append('<colBreaks count="' + str(len(cols)) + '" manualBreakCount="' + str(len(cols)) + '">'
                   + "".join('<brk id="' + str(c) + '" max="1048575" man="1"/>' for c in cols) + "</colBreaks>")
    return "".join(out)


def _xl_corner(c, r):
    return "$" + _collet(c) + "$" + str(r)


def _xl_area_text(area):
    try:
        r0, c0, r1, c1 = [int(x) for x in area]
    except (TypeError, ValueError):
        return None
    if not (0 <= c0 < NCOLS and 0 <= c1 < NCOLS and r0 >= 0 and r1 >= 0):
        return None
    return _xl_corner(c0, r0 + 1) + ":" + _xl_corner(c1, r1 + 1)


def _xl_print_defined_names():
    out = []
    ps = _pagesetup
    for i, name in enumerate(_sheetnames):
        s = _sheets.get(name) or {}
        pa = s.get("printarea")
        t = _xl_area_text(pa) if pa else None
        if t:
            out.append('<definedName name="_xlnm.Print_Area" localSheetId="' + str(i) + '">'
                       + _xesc(name + "!" + t) + "</definedName>")
    rows = str(ps.get("titles_rows") or "").replace("$", "")
    cols = str(ps.get("titles_cols") or "").replace("$", "").upper()
    for i, name in enumerate(_sheetnames):
        pieces = []
        if re.match(r"^\d+(:\d+)?$", rows):
            a, _, b = rows.partition(":")
            pieces.append(name + "!$" + a + ":$" + (b or a))
        if re.match(r"^[A-Z]{1,3}(:[A-Z]{1,3})?$", cols):
            a, _, b = cols.partition(":")
            pieces.append(name + "!$" + a + ":$" + (b or a))
        if pieces:
            out.append('<definedName name="_xlnm.Print_Titles" localSheetId="' + str(i) + '">'
                       + _xesc(",".join(pieces)) + "</definedName>")
    return out


def _xl_sheet_xml(i, name, s, combos, combo_ix, dxf_ix, rect_names, shapes=None):
    raw = s.get("raw") or {}
    style = s.get("style") or {}
    locks = s.get("locks") or {}
    protect = bool(s.get("protect"))
    pre = name + "!"
    cells = {}
    for key in list(raw) + [k for k in style if k not in raw]:
        # A plain key ("B7") is split without a pattern match: one per cell.
        letters = key.rstrip("0123456789")
        c = _XL_COLS.get(letters)
        digits = key[len(letters):]
        if c is not None and digits and digits[0] != "0":
            r = int(digits)
        else:
            try:
                c, r = _split(key)
            except Exception:
                continue
        if not (0 <= c < NCOLS and 1 <= r <= NROWS):
            continue
        st = style.get(key)
        sidx = 0
        if st or protect:
            sidx = combo_ix.get(_xl_style_key(st, protect and not locks.get(key)), 0)
        x = _xl_cell_xml(key, raw.get(key), _gval.get(pre + key, ""), sidx, rect_names, shapes)
        if x:
            cells[(r, c)] = x
    out = ['<worksheet xmlns="' + _NS_MAIN + '" xmlns:r="' + _NS_REL + '">']
    fr = s.get("freeze") or [0, 0]
    try:
        frows, fcols = int(fr[0]), int(fr[1])
    except (TypeError, ValueError, IndexError):
        frows, fcols = 0, 0
    if frows > 0 or fcols > 0:
        out.append('<sheetViews><sheetView workbookViewId="0"><pane'
                   + (' xSplit="' + str(fcols) + '"' if fcols > 0 else "")
                   + (' ySplit="' + str(frows) + '"' if frows > 0 else "")
                   + ' topLeftCell="' + _join(max(fcols, 0), max(frows, 0) + 1) + '" state="frozen"/>'
                   + "</sheetView></sheetViews>")
    out.append("<sheetData>")
    row = None
    for (r, c) in sorted(cells):
        if r != row:
            if row is not None:
                out.append("</row>")
            out.append('<row r="' + str(r) + '">')
            row = r
        out.append(cells[(r, c)])
    if row is not None:
        out.append("</row>")
    out.append("</sheetData>")
    if protect:
        out.append('<sheetProtection sheet="1" objects="1" scenarios="1"/>')
    merges = []
    for anchor, span in (s.get("merges") or {}).items():
        try:
            c, r = _split(anchor)
            nr, nc = int(span[0]), int(span[1])
        except Exception:
            continue
        if nr >= 1 and nc >= 1 and c + nc - 1 < NCOLS:
            merges.append(anchor + ":" + _join(c + nc - 1, r + nr - 1))
    if merges:
        out.append('<mergeCells count="' + str(len(merges)) + '">'
                   + "".join('<mergeCell ref="' + m + '"/>' for m in merges) + "</mergeCells>")
    for rule in s.get("cf") or []:
        if not isinstance(rule, dict) or rule.get("type") or rule.get("op") not in _XL_OPNAME:
            continue
        rng = rule.get("range")
        sq = _xl_area_text(rng).replace("$", "") if rng and _xl_area_text(rng) else "A1:AZ1000000"
        out.append('<conditionalFormatting sqref="' + sq + '"><cfRule type="cellIs" dxfId="'
                   + str(dxf_ix[rule.get("bg") or "#ffc7ce"]) + '" priority="1" operator="'
                   + _XL_OPNAME[rule["op"]] + '"><formula>' + _xesc(rule.get("val")) + "</formula></cfRule>"
                   + "</conditionalFormatting>")
    valid = s.get("valid") or {}
    dvs = []
    for key in sorted(valid, key=lambda k: _split(k)[::-1] if _KEY_RE.match(k) else (0, 0)):
        rule = valid[key]
        if isinstance(rule, dict) and rule.get("src"):
            f1 = _xesc(rule["src"])
        elif isinstance(rule, list):
            f1 = _xesc('"' + ",".join(str(x) for x in rule) + '"')
        else:
            continue
        dvs.append('<dataValidation type="list" allowBlank="1" sqref="' + key + '"><formula1>' + f1
                   + "</formula1></dataValidation>")
    if dvs:
        out.append('<dataValidations count="' + str(len(dvs)) + '">' + "".join(dvs) + "</dataValidations>")
    out.append(_xl_sheet_print_xml(name, s, _pagesetup))
    if _hook("_xl_sheet_charts", name):
        out.append('<drawing r:id="rIdD"/>')
    if s.get("notes"):
        out.append('<legacyDrawing r:id="rIdC"/>')
    out.append("</worksheet>")
    return "".join(out)


def _xl_notes_parts(i, notes):
    refs = sorted(k for k in notes if _KEY_RE.match(k))
    com = ['<comments xmlns="' + _NS_MAIN + '"><authors><author>Sarnet</author></authors><commentList>']
    vml = ['<xml xmlns:v="urn:schemas-microsoft-com:vml" xmlns:o="urn:schemas-microsoft-com:office:office"'
           ' xmlns:x="urn:schemas-microsoft-com:office:excel">'
           '<v:shapetype id="_x0000_t202" coordsize="21600,21600" o:spt="202" path="m,l,21600r21600,l21600,xe">'
           '<v:stroke joinstyle="miter"/><v:path gradientshapeok="t" o:connecttype="rect"/></v:shapetype>']
    for n, ref in enumerate(refs):
        c, r = _split(ref)
        com.append('<comment ref="' + ref + '" authorId="0"><text><t xml:space="preserve">'
                   + _xesc(notes[ref]) + "</t></text></comment>")
        vml.append('<v:shape id="_x0000_s' + str(1025 + n) + '" type="#_x0000_t202"'
                   ' style="position:absolute;visibility:hidden" fillcolor="#ffffe1" o:insetmode="auto">'
                   '<v:fill color2="#ffffe1"/><x:ClientData ObjectType="Note"><x:MoveWithCells/><x:SizeWithCells/>'
                   '<x:AutoFill>False</x:AutoFill><x:Row>' + str(r - 1) + "</x:Row><x:Column>" + str(c)
                   + "</x:Column></x:ClientData></v:shape>")
    com.append("</commentList></comments>")
    vml.append("</xml>")
    return "".join(com), "".join(vml)


def _xl_package():
    # The entries of the package, in writing order: [(name, text)].
    rect_names = _xl_rect_names()
    combos = []
    combo_ix = {}
    dxf_colors = []
    dxf_ix = {}
    default = _xl_style_key({}, False)
    for name in _sheetnames:
        s = _sheets.get(name) or {}
        style = s.get("style") or {}
        locks = s.get("locks") or {}
        protect = bool(s.get("protect"))
        keys = list(s.get("raw") or {}) + [k for k in style if k not in (s.get("raw") or {})]
        for key in keys:
            st = style.get(key)
            if not st and not protect:
                continue
            k = _xl_style_key(st, protect and not locks.get(key))
            if k != default and k not in combo_ix:
                combos.append(k)
                combo_ix[k] = len(combos)
        for rule in s.get("cf") or []:
            if isinstance(rule, dict) and not rule.get("type") and rule.get("op") in _XL_OPNAME:
                bg = rule.get("bg") or "#ffc7ce"
                if bg not in dxf_ix:
                    dxf_ix[bg] = len(dxf_colors)
                    dxf_colors.append(bg)
    n = len(_sheetnames)
    shapes = {}
    sheets_xml = []
    notes_parts = []
    for i, name in enumerate(_sheetnames, 1):
        s = _sheets.get(name) or {}
        sheets_xml.append(("xl/worksheets/sheet" + str(i) + ".xml",
                           _xl_sheet_xml(i, name, s, combos, combo_ix, dxf_ix, rect_names, shapes)))
        if s.get("notes"):
            notes_parts.append((i, _xl_notes_parts(i, s["notes"])))
    ct = [_XML_DECL, '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">',
          '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>',
          '<Default Extension="xml" ContentType="application/xml"/>']
    if notes_parts:
        ct.append('<Default Extension="vml" ContentType="' + _CT_BASE + 'vmlDrawing"/>')
    ct.append('<Override PartName="/xl/workbook.xml" ContentType="' + _CT_BASE + 'spreadsheetml.sheet.main+xml"/>')
    ct.append('<Override PartName="/xl/styles.xml" ContentType="' + _CT_BASE + 'spreadsheetml.styles+xml"/>')
    for i in range(1, n + 1):
        ct.append('<Override PartName="/xl/worksheets/sheet' + str(i) + '.xml" ContentType="' + _CT_BASE
                  + 'spreadsheetml.worksheet+xml"/>')
    for i, _p in notes_parts:
        ct.append('<Override PartName="/xl/comments' + str(i) + '.xml" ContentType="' + _CT_BASE
                  + 'spreadsheetml.comments+xml"/>')
    chart_entries, chart_ct, chart_sheets = _hook("_xl_chart_entries") or ([], [], set())
    ct += chart_ct
    ct.append("</Types>")
    rels = (_XML_DECL + '<Relationships xmlns="' + _NS_PKG_REL + '"><Relationship Id="rId1" Type="' + _NS_REL
            + '/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    wb = [_XML_DECL, '<workbook xmlns="' + _NS_MAIN + '" xmlns:r="' + _NS_REL + '"><sheets>']
    for i, name in enumerate(_sheetnames, 1):
        wb.append('<sheet name="' + _xesc(name) + '" sheetId="' + str(i) + '" r:id="rId' + str(i) + '"/>')
    wb.append("</sheets>")
    dn = []
    first = _sheetnames[0] if _sheetnames else "Sheet1"
    for nm in sorted(rect_names):
        m = rect_names[nm]
        # A name without a sheet is read on the formula's own sheet; the
        # format wants one, so such names are pinned to the first.
        t = (m.group(1) or first) + "!$" + m.group(2).upper() + "$" + m.group(3)
        if m.group(4):
            t += ":$" + m.group(4).upper() + "$" + m.group(5)
        dn.append('<definedName name="' + _xesc(nm) + '">' + _xesc(t) + "</definedName>")
    dn += _xl_print_defined_names()
    dn += _slv_defined_names()
    if dn:
        wb.append("<definedNames>" + "".join(dn) + "</definedNames>")
    wb.append("</workbook>")
    wrels = [_XML_DECL, '<Relationships xmlns="' + _NS_PKG_REL + '">']
    for i in range(1, n + 1):
        wrels.append('<Relationship Id="rId' + str(i) + '" Type="' + _NS_REL + '/worksheet" Target="worksheets/sheet'
                     + str(i) + '.xml"/>')
    wrels.append('<Relationship Id="rId' + str(n + 1) + '" Type="' + _NS_REL + '/styles" Target="styles.xml"/>')
    wrels.append("</Relationships>")
    entries = [("[Content_Types].xml", "".join(ct)), ("_rels/.rels", rels), ("xl/workbook.xml", "".join(wb)),
               ("xl/_rels/workbook.xml.rels", "".join(wrels)),
               ("xl/styles.xml", _xl_styles_xml(combos, dxf_colors))]
    entries += sheets_xml
    for i, (com, vml) in notes_parts:
        entries.append(("xl/comments" + str(i) + ".xml", com))
        entries.append(("xl/drawings/vmlDrawing" + str(i) + ".vml", vml))
    entries += chart_entries
    noted = {i for i, _p in notes_parts}
    for i in sorted(noted | chart_sheets):
        rels = [_XML_DECL, '<Relationships xmlns="' + _NS_PKG_REL + '">']
        if i in noted:
            rels.append('<Relationship Id="rIdC" Type="' + _NS_REL + '/vmlDrawing" Target="../drawings/vmlDrawing'
                        + str(i) + '.vml"/><Relationship Id="rIdN" Type="' + _NS_REL + '/comments" Target="../comments'
                        + str(i) + '.xml"/>')
        if i in chart_sheets:
            rels.append('<Relationship Id="rIdD" Type="' + _NS_REL + '/drawing" Target="../drawings/drawing'
                        + str(i) + '.xml"/>')
        rels.append("</Relationships>")
        entries.append(("xl/worksheets/_rels/sheet" + str(i) + ".xml.rels", "".join(rels)))
    return entries


class _XlsxBuffer:
    """A write-only byte sink for zipfile: the archive is held in memory and
    written in one piece once it is whole."""

    def __init__(self):
        self.chunks = []

    def write(self, b):
        self.chunks.append(bytes(b))
        return len(b)

    def flush(self):
        pass

    def tell(self):
        return sum(len(c) for c in self.chunks)

    def seekable(self):
        return False


@_hooked
def _export_xlsx(path):
    try:
        _hook("_charts_fold")
        _stash()
        recalc()
        entries = _xl_package()
        buf = _XlsxBuffer()
        with zipfile.ZipFile(buf, "w", zipfile.ZIP_STORED) as z:
            for name, text in entries:
                z.writestr(name, text)
        _write_replace(path, b"".join(buf.chunks))
    except Exception as e:
        msgbox("Could not write " + path + ":\n" + _err_text(e))
        return False
    _status("Exported " + str(len(_sheetnames)) + " sheet(s) to " + path)
    return True


def mExportXLSX_Click():
    path = saveFileDialog("sarnet.xlsx")
    if path:
        _export_xlsx(path)
