# Commands that rewrite typed cell contents in place: case, spacing,
# formulas to values, today's date and the time, and Select all. The target
# cells are the selection, or the active cell without one.


def _cmd_targets():
    box = _sel_box()
    if box is None:
        return []
    c0, r0, c1, r1 = box
    return [_join(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def _text_cells(fn):
    keys = [k for k in _cmd_targets() if _raw.get(k) and not _raw[k].startswith("=")
            and isinstance(_lit(_raw[k]), str)]
    if not keys:
        return
    _checkpoint()
    for k in keys:
        _raw[k] = fn(_raw[k])
    recalc()
    _repaint()


def mUpper_Click():
    _text_cells(lambda t: t.upper())


def mLower_Click():
    _text_cells(lambda t: t.lower())


def mProper_Click():
    _text_cells(lambda t: t.title())


def mTrimSpaces_Click():
    _text_cells(lambda t: " ".join(t.split()))


def mFormulasToValues_Click():
    keys = [k for k in _cmd_targets() if str(_raw.get(k, "")).startswith("=")]
    if not keys:
        return
    _checkpoint()
    for k in keys:
        v = _val.get(k, "")
        t = "" if v is None or v is _BLANK else _celltext(v)
        if t:
            _raw[k] = _lit_raw(t) if isinstance(v, str) else t
        else:
            _raw.pop(k, None)
    recalc()
    _repaint()


def _stamp(text, fmt):
    if not _active:
        return
    _checkpoint()
    _raw[_active] = text
    st = dict(_style.get(_active) or {})
    st["fmt"] = fmt
    _style[_active] = st
    recalc()
    _repaint()


def mInsertToday_Click():
    d = datetime.date.today()
    _stamp(str(_serial(d.year, d.month, d.day)), "date")


def mInsertNow_Click():
    t = datetime.datetime.now()
    x = _serial(t.year, t.month, t.day) + (t.hour * 3600 + t.minute * 60 + t.second) / 86400
    _stamp(repr(x), "time")


def mSelectAll_Click():
    global _selrange
    keys = [_split(k) for k in _raw if _raw.get(k) and _KEY_RE.fullmatch(k)]
    if not keys:
        return
    c0 = min(c for c, _r in keys)
    c1 = max(c for c, _r in keys)
    r0 = min(r for _c, r in keys)
    r1 = max(r for _c, r in keys)
    _selrange = (r0 - 1, c0, r1 - 1, c1)
