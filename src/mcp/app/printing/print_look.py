# What every printed form of a sheet shares: the page setup's sizes, the
# header and footer codes, the zoom and page estimates from cell counts,
# the print titles, the used range and a cell's look as CSS.
#
# Workbook content reaches a page only as escaped text (_xesc) or as a style
# value that passed _css_val, so a cell or a style can never add markup, a
# script or a network fetch to the page.

_PS_PAPER_IN = {"A4": (8.27, 11.69), "Letter": (8.5, 11.0), "Legal": (8.5, 14.0)}
_PR_PAPER_PT = {"A4": (595.28, 841.89), "Letter": (612.0, 792.0), "Legal": (612.0, 1008.0)}
_PS_MARGIN_IN_TB = {"normal": 0.75, "narrow": 0.25, "wide": 1.0}
_PS_MARGIN_IN_LR = {"normal": 0.70, "narrow": 0.25, "wide": 1.0}
_PS_CELL_W = 56
_PS_CELL_H = 22
_PR_DEF_COLW = 64
_PR_DEF_ROWH = 20
_PR_HEAD_W = 34
_PR_HEAD_H = 18
_PR_BAND = 22
_PS_HF_KEYS = ("header_l", "header", "header_r", "footer_l", "footer", "footer_r")
_ps_only_cur = [True]

_CSS_BAD_RX = re.compile(r"""["'<>;{}\\]|(url|expression)\s*\(|@import""", re.I)


@_hooked
def _ps_reset():
    # A new or opened book starts from the default page setup: keys its file
    # lacks must not come from the book that was open before.
    _pagesetup.clear()
    _pagesetup.update(_PAGESETUP_DEFAULT)
    _ps_only_cur[0] = True


def _ps_paper(ps):
    p = ps.get("paper")
    return p if p in _PS_PAPER_IN else "A4"


def _ps_margins(ps):
    m = ps.get("margins")
    return m if m in _PS_MARGIN_IN_TB else "normal"


def _ps_landscape(ps):
    return ps.get("orientation") == "landscape"


def _ps_paper_px(ps):
    # The paper's width and height in CSS pixels, landscape swapped.
    w, h = _PS_PAPER_IN[_ps_paper(ps)]
    if _ps_landscape(ps):
        w, h = h, w
    return w * 96, h * 96


def _ps_int(v, lo, hi, default):
    try:
        n = int(float(v))
    except (TypeError, ValueError):
        return default
    return min(hi, max(lo, n))


def _ps_compute_zoom(ps, ncols, nrows):
    w, h = _ps_paper_px(ps)
    m = _ps_margins(ps)
    pw = max(1.0, w - 2 * _PS_MARGIN_IN_LR[m] * 96)
    ph = max(1.0, h - 2 * _PS_MARGIN_IN_TB[m] * 96)
    cw, ch = ncols * _PS_CELL_W, nrows * _PS_CELL_H
    fit = ps.get("fit")
    if fit == "width" and cw > 0:
        z = pw / cw
    elif fit == "pages" and cw > 0 and ch > 0:
        wide = max(1, _ps_int(ps.get("fit_pages_wide"), 1, 10 ** 6, 1))
        tall = max(1, _ps_int(ps.get("fit_pages_tall"), 1, 10 ** 6, 1))
        z = min(wide * pw / cw, tall * ph / ch)
    else:
        z = _ps_int(ps.get("scale"), 10, 400, 100) / 100.0
    return min(4.0, max(0.1, z))


def _ps_est_pages(ps, ncols, nrows, zoom):
    w, h = _ps_paper_px(ps)
    m = _ps_margins(ps)
    pw = max(1.0, w - 2 * _PS_MARGIN_IN_LR[m] * 96)
    ph = max(1.0, h - 2 * _PS_MARGIN_IN_TB[m] * 96)
    across = math.ceil(ncols * _PS_CELL_W * zoom / pw)
    down = math.ceil(nrows * _PS_CELL_H * zoom / ph)
    return max(1, across * down)


def _book_base():
    # The workbook file's base name without its extension, or "Sarnet".
    if not _bookpath:
        return "Sarnet"
    base = re.split(r"[/\\]", _bookpath)[-1]
    return base.rpartition(".")[0] or base


def _hf_expand(s, sh, pages=1, html=False):
    t = str(s or "")
    if "&D" in t:
        t = t.replace("&D", _applyfmt(_serial_today(), "date"))
    t = t.replace("&T", time.strftime("%H:%M"))
    t = t.replace("&F", _book_base()).replace("&A", str(sh)).replace("&N", str(max(1, int(pages))))
    t = _xesc(t)
    return t.replace("&amp;P", '<span class="pgnum"></span>' if html else "Page")


def _serial_today():
    d = datetime.date.today()
    return _serial(d.year, d.month, d.day)


def _used_range_of(raw, style, extra=()):
    # [first row, first column, last row, last column] from A1 over the
    # keys of the given stores (rows 0-based); None when all are empty.
    last_r, last_c = -1, -1
    for store in (raw, style) + tuple(extra):
        for k in store or {}:
            m = _KEY_RE.match(str(k))
            if not m:
                continue
            c, r = _colnum(m.group(1)), int(m.group(2))
            if 0 <= c < NCOLS and r >= 1:
                last_r, last_c = max(last_r, r - 1), max(last_c, c)
    if last_r < 0:
        return None
    return [0, 0, last_r, last_c]


def _used_range():
    return _used_range_of(_raw, _style, (_notes, _links, _validations))


def _ps_titles(ps, sheet):
    # (title rows, title columns) as 0-based inclusive ranges or None; blank
    # titles follow the sheet's frozen panes.
    fr = sheet.get("freeze") or [0, 0]
    try:
        frows, fcols = int(fr[0]), int(fr[1])
    except (TypeError, ValueError, IndexError):
        frows, fcols = 0, 0
    rows = str(ps.get("titles_rows") or "").strip()
    cols = str(ps.get("titles_cols") or "").strip()
    if not rows and frows > 0:
        rows = "1" if frows == 1 else "1:" + str(frows)
    if not cols and fcols > 0:
        cols = "A" if fcols == 1 else "A:" + _collet(fcols - 1)
    tr = tc = None
    m = re.match(r"^\$?(\d+)(?::\$?(\d+))?$", rows)
    if m:
        a, b = int(m.group(1)), int(m.group(2) or m.group(1))
        if a >= 1 and b >= 1:
            tr = (min(a, b) - 1, max(a, b) - 1)
    m = re.match(r"^\$?([A-Za-z]{1,3})(?::\$?([A-Za-z]{1,3}))?$", cols)
    if m:
        a, b = _colnum(m.group(1).upper()), _colnum((m.group(2) or m.group(1)).upper())
        if 0 <= a < NCOLS and 0 <= b < NCOLS:
            tc = (min(a, b), max(a, b))
    return tr, tc


def _css_val(v):
    # A style value fit to be written into a page, or None.
    if v is None or isinstance(v, bool):
        return None
    t = str(v).strip()
    if not t or _CSS_BAD_RX.search(t):
        return None
    return t


def _css_px(v):
    try:
        n = float(v)
    except (TypeError, ValueError):
        return None
    return format(n, "g") + "px" if math.isfinite(n) and 0 < n < 1000 else None


def _pr_cell(st, value):
    # A cell's look as the text of a style attribute (already filtered).
    st = st if isinstance(st, dict) else {}
    out = []
    if st.get("bold"):
        out.append("font-weight:bold")
    if st.get("italic"):
        out.append("font-style:italic")
    deco = [d for k, d in (("underline", "underline"), ("strike", "line-through")) if st.get(k)]
    if deco:
        out.append("text-decoration:" + " ".join(deco))
    fs = _css_px(st.get("fs"))
    if fs:
        out.append("font-size:" + fs)
    for key, prop in (("font", "font-family"), ("fg", "color"), ("valign", "vertical-align"),
                      ("border", "border")):
        v = _css_val(st.get(key))
        if v:
            out.append(prop + ":" + v)
    bg = _css_val(st.get("bg"))
    if bg and not re.search(r"gradient|image", bg, re.I):
        out.append("background:" + bg)
    align = _css_val(st.get("align"))
    if align in ("left", "center", "right", "justify"):
        out.append("text-align:" + align)
    elif isinstance(value, (int, float)) and not isinstance(value, bool):
        out.append("text-align:right")
    if st.get("wrap"):
        out.append("white-space:normal")
    bd = st.get("bd")
    if isinstance(bd, dict):
        for side, name in (("t", "top"), ("r", "right"), ("b", "bottom"), ("l", "left")):
            w = bd.get(side)
            w = w if isinstance(w, int) and not isinstance(w, bool) else 0
            if w > 0:
                out.append("border-" + name + ":" + ("2px" if w >= 2 else "1px") + " solid #222")
    return ";".join(out)


def _pr_merges(s):
    # {anchor (row, col): (rows, cols)} and {covered (row, col): its anchor}.
    spans, covered = {}, {}
    for anchor, span in (s.get("merges") or {}).items():
        try:
            ac, ar = _split(anchor)
            nr, nc = int(span[0]), int(span[1])
        except Exception:
            continue
        if nr < 1 or nc < 1 or nr * nc > 100000:
            continue
        spans[(ar - 1, ac)] = (nr, nc)
        for r in range(ar - 1, ar - 1 + nr):
            for c in range(ac, ac + nc):
                if (r, c) != (ar - 1, ac):
                    covered[(r, c)] = (ar - 1, ac)
    return spans, covered


def _sel_area(sel):
    # [r0, c0, r1, c1] of a selection, else of the active cell, else None.
    if sel:
        r0, c0, r1, c1 = sel
    elif _active:
        c0, r = _split(_active)
        r0 = r1 = r - 1
        c1 = c0
    else:
        return None
    return [min(r0, r1), min(c0, c1), max(r0, r1), max(c0, c1)]


def _pr_text(sheet, key, st):
    # The cell's whole-workbook value with its display format, as text.
    v = _gval.get(sheet + "!" + key)
    if v is None:
        v = _val.get(key, "") if sheet == _cur else ""
    if v is _BLANK or v is None:
        return "", ""
    fmt = (st or {}).get("fmt") if isinstance(st, dict) else None
    return (_applyfmt(v, fmt) if fmt else _celltext(v)), v
