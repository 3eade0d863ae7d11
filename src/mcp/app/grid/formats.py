# Format commands: style keys set on the targets (the selected block, else
# the active cell). Toggles decide from the first target and apply that one
# answer to all, so a mixed selection ends uniform. Setting a key to nothing
# removes it, and a style left without keys is removed.

_TARGETS_TALL = 5000
_CELL_STYLES = {
    "Good": {"bg": "#c6efce", "fg": "#006100"}, "Bad": {"bg": "#ffc7ce", "fg": "#9c0006"},
    "Neutral": {"bg": "#ffeb9c", "fg": "#9c6500"}, "Heading": {"bold": True, "fg": "#1f4e78", "underline": True},
    "Total": {"bold": True, "border": "1px solid #888"}, "Note": {"bg": "#fff2cc", "italic": True},
}


def _targets():
    # The cells a command acts on, in block order: the selected block (a very
    # tall block stops at the last used row), else the active cell; a
    # protected sheet's locked cells are left out. [] when nothing is
    # selected or everything is locked.
    box = _sel_box()
    if box is None:
        return []
    c0, r0, c1, r1 = box
    if r1 - r0 + 1 > _TARGETS_TALL:
        r1 = max(r0, min(r1, _used_row()))
    keys = [_join(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]
    if _protect:
        keys = [k for k in keys if not _locks.get(k)]
        if not keys:
            _status("The sheet is protected: these cells are locked.")
    return keys


def _style_set(key, name, value):
    st = _style.get(key)
    if value is None or value is False or value == "":
        if st and name in st:
            del st[name]
            if not st:
                del _style[key]
        return
    if st is None:
        st = _style[key] = {}
    st[name] = value


def _style_get(key, name):
    st = _style.get(key)
    return st.get(name) if st else None


def _fmt_apply(name, value_of):
    # One undo step over the targets when any of them changes; value_of
    # gives each key's new value of the style key.
    keys = _targets()
    if not keys:
        return False
    new = [(k, value_of(k)) for k in keys]
    if all(_style_get(k, name) == (v if v not in (False, "") else None) for k, v in new):
        return False
    _checkpoint_styles(keys)
    for k, v in new:
        _style_set(k, name, v)
    _repaint_cells(keys)
    return True


def _fmt_toggle(name, on_value=True):
    keys = _targets()
    if not keys:
        return
    value = None if _style_get(keys[0], name) == on_value else on_value
    _fmt_apply(name, lambda k: value)


def _fmt_set(name, value):
    _fmt_apply(name, lambda k: value)


def mBold_Click():
    _fmt_toggle("bold")


def mItalic_Click():
    _fmt_toggle("italic")


def mUnderline_Click():
    _fmt_toggle("underline")


def mStrike_Click():
    _fmt_toggle("strike")


def mWrap_Click():
    _fmt_toggle("wrap")


def mRotate_Click():
    _fmt_toggle("rotate")


def mHighlight_Click():
    _fmt_toggle("bg", "#fff3a3")


def mAlignLeft_Click():
    _fmt_set("align", "left")


def mAlignCenter_Click():
    _fmt_set("align", "center")


def mAlignRight_Click():
    _fmt_set("align", "right")


def mAlignTop_Click():
    _fmt_set("valign", "top")


def mAlignMiddle_Click():
    _fmt_set("valign", "middle")


def mAlignBottom_Click():
    _fmt_set("valign", "bottom")


def mTextColor_Click():
    colour = colorDialog("#000000")
    if colour:
        _fmt_set("fg", str(colour))


def mFillColor_Click():
    colour = colorDialog("#fff3a3")
    if colour:
        _fmt_set("bg", str(colour))


# -- Number formats ---------------------------------------------------------

def _numfmt_toggle(kind):
    keys = _targets()
    if not keys:
        return
    value = None if _style_get(keys[0], "fmt") == kind else kind
    _fmt_apply("fmt", lambda k: value)


def mFmtCurrency_Click():
    _numfmt_toggle("cur")


def mFmtPercent_Click():
    _numfmt_toggle("pct")


def mFmtNumber_Click():
    _numfmt_toggle("num")


def mFmtComma_Click():
    _numfmt_toggle("comma")


def mFmtScientific_Click():
    _numfmt_toggle("sci")


def mFmtDate_Click():
    _numfmt_toggle("date")


def mFmtTime_Click():
    _numfmt_toggle("time")


def mFmtGeneral_Click():
    _fmt_set("fmt", None)


def mFmtCustom_Click():
    code = inputbox("Number format code (e.g. 0.00, #,##0, 0.0%):", "0.00")
    if code:
        _fmt_set("fmt", "custom|" + str(code))


def _decimals_now(key, fmt):
    if fmt:
        base, sep, d = fmt.partition(":")
        if sep and d.isdigit():
            return int(d)
        return 1 if base == "pct" else 2
    v = _val.get(key)
    if not _is_num(v):
        return 0
    t = _celltext(v)
    if "e" in t.lower():
        return 2
    return len(t.split(".", 1)[1]) if "." in t else 0


def _decimals_step(step):
    keys = _targets()
    if not keys:
        return
    fmt = _style_get(keys[0], "fmt")
    base = fmt.partition(":")[0] if fmt else ""
    if base not in ("cur", "pct", "num", "comma"):
        base = "num"
    n = max(0, min(17, _decimals_now(keys[0], fmt) + step))
    _fmt_set("fmt", base + ":" + str(n))


def mDecInc_Click():
    _decimals_step(1)


def mDecDec_Click():
    _decimals_step(-1)


# -- Fonts, indents and cell styles ----------------------------------------

def _font_size(key):
    try:
        return int(_style_get(key, "fs") or 12)
    except (TypeError, ValueError):
        return 12


def _font_step(step):
    keys = _targets()
    if keys:
        _fmt_set("fs", max(6, min(72, _font_size(keys[0]) + step)))


def mFontGrow_Click():
    _font_step(1)


def mFontShrink_Click():
    _font_step(-1)


def _font_shown():
    # What the font boxes show for the active cell.
    st = (_style.get(_active) if _active else None) or {}
    return st.get("ff") or "Default", str(st.get("fs") or 13)


@_hooked
def _font_boxes():
    name, size = _font_shown()
    setText("fontName", name)
    setText("fontSize", size)


# A box set to what it already shows (as when it follows a click) changes
# nothing: only the user's own choice is applied.
def fontName_Change():
    name = str(getText("fontName") or "").strip()
    if name == _font_shown()[0]:
        return
    _fmt_set("ff", None if name in ("", "Default") else name)


def fontSize_Change():
    if str(getText("fontSize") or "").strip() == _font_shown()[1]:
        return
    try:
        size = int(float(str(getText("fontSize")).strip()))
    except ValueError:
        return
    if size > 0:
        _fmt_set("fs", size)


def mFont_Click():
    st = (_style.get(_active) if _active else None) or {}
    got = fontDialog(st.get("ff") or "", st.get("fs") or 12, bool(st.get("bold")))
    if not isinstance(got, dict):
        return
    keys = _targets()
    if not keys:
        return
    _checkpoint_styles(keys)
    for k in keys:
        if got.get("size"):
            _style_set(k, "fs", int(got["size"]))
        if got.get("family"):
            _style_set(k, "ff", str(got["family"]))
        _style_set(k, "bold", bool(got.get("bold")))
    _repaint_cells(keys)


def _indent_step(step):
    keys = _targets()
    if not keys:
        return
    try:
        now = int(_style_get(keys[0], "indent") or 0)
    except (TypeError, ValueError):
        now = 0
    _fmt_set("indent", max(0, now + step) or None)


def mIndentInc_Click():
    _indent_step(1)


def mIndentDec_Click():
    _indent_step(-1)


def _cell_style(name):
    keys = _targets()
    if not keys:
        return
    _checkpoint_styles(keys)
    for k in keys:
        for key, value in _CELL_STYLES[name].items():
            _style_set(k, key, value)
    _repaint_cells(keys)


def mStyleGood_Click():
    _cell_style("Good")


def mStyleBad_Click():
    _cell_style("Bad")


def mStyleNeutral_Click():
    _cell_style("Neutral")


def mStyleHeading_Click():
    _cell_style("Heading")


def mStyleTotal_Click():
    _cell_style("Total")


def mStyleNote_Click():
    _cell_style("Note")


# -- Borders -------------------------------------------------------------

def _border_block():
    if _selrange:
        return _selrange
    if _active:
        c, r = _split(_active)
        return (r - 1, c, r - 1, c)
    return None


def _borders(which, weight=1):
    # which: "all", "none", or the outer sides of the block to set.
    blk = _border_block()
    if blk is None:
        return
    r0, c0, r1, c1 = blk
    cells = [(r, c, _COLL[c] + str(r + 1)) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]
    cells = [cell for cell in cells if not (_protect and _locks.get(cell[2]))]
    if not cells:
        return
    keys = [k for r, c, k in cells]
    _checkpoint_styles(keys)
    for r, c, k in cells:
        bd = dict(_style_get(k, "bd") or {})
        if which == "all":
            bd = {"t": weight, "b": weight, "l": weight, "r": weight}
        elif which == "none":
            bd = {}
        else:
            edges = {"t": r == r0, "b": r == r1, "l": c == c0, "r": c == c1}
            for side in which:
                if edges[side]:
                    bd[side] = weight
        _style_set(k, "border", None)
        _style_set(k, "bd", bd or None)
    _repaint_cells(keys, True)


def mBorder_Click():
    _borders("none" if _active and _style_get(_active, "bd") else "all")


def mBorderAll_Click():
    _borders("all")


def mBorderThickBox_Click():
    _borders("tblr", 2)


def mBorderNone_Click():
    _borders("none")


def mBorderBottom_Click():
    _borders("b")


def mBorderTop_Click():
    _borders("t")


def mBorderLeft_Click():
    _borders("l")


def mBorderRight_Click():
    _borders("r")


def mBorderOutside_Click():
    _borders("tblr")


def mBorderThickBottom_Click():
    _borders("b", 2)


def mBorderTopBottom_Click():
    _borders("tb")


# -- Merges --------------------------------------------------------------

def mMerge_Click():
    if not _selrange:
        _status("Select a range of cells (Shift+Arrow or drag) to merge.")
        return
    r0, c0, r1, c1 = _selrange
    if r0 == r1 and c0 == c1:
        return
    _checkpoint()
    anchor = _join(c0, r0 + 1)
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            k = _COLL[c] + str(r + 1)
            if k != anchor:
                _raw.pop(k, None)
                _merges.pop(k, None)
    _merges[anchor] = [r1 - r0 + 1, c1 - c0 + 1]
    _style_set(anchor, "align", "center")
    _style_set(anchor, "valign", "middle")
    recalc()
    _repaint()


def mUnmerge_Click():
    if not _active:
        return
    c, r = _split(_active)
    gone = [anchor for anchor, ac, ar, nr, nc in _merge_spans() if ar <= r < ar + nr and ac <= c < ac + nc]
    if not gone:
        return
    _checkpoint()
    for anchor in gone:
        del _merges[anchor]
    _repaint()
