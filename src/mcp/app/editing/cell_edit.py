# Typing into cells: the grid's cell edit, the formula bar, the Name Box,
# Cmd+Return over a block, and the calculation mode. `_put` is the one way a
# typed text reaches a cell: checkpoint, store, recalculate, repaint.

# Trace marks of the live sheet (cell key -> "prec" or "dep"): any edit and
# any sheet load clears them.
_trace = {}
_debug_trace = False
_FILL_SEL_MAX = 200000
_PCT_RE = re.compile(r"([+-]?)(\d{1,3}(?:,\d{3})+|\d*)(?:\.(\d*))?%\Z")
_TYPO_QUOTES = str.maketrans({"“": '"', "”": '"', "„": '"', "\u00a0": " "})


@_hooked
def _trace_clear():
    _trace.clear()


def _cell_locked(key):
    return bool(_protect and _locks.get(key))


def _source_values(src):
    # The computed values of a validation's source range, row by row; a
    # range much larger than the values the book holds (a whole column
    # picked) visits those values instead of every cell.
    rect = _spec_rect(src, True)
    if rect is None:
        return []
    sheet, c0, r0, c1, r1 = rect
    live = sheet == _cur
    store = _val if live else _gval
    if (c1 - c0 + 1) * (r1 - r0 + 1) <= 2 * len(store):
        keys = _spec_keys(src, True)
        if live:
            return [_val.get(q.split("!", 1)[1], "") for q in keys]
        return [_gval.get(q, "") for q in keys]
    pre = "" if live else sheet + "!"
    found = []
    for q, val in store.items():
        if pre and not q.startswith(pre):
            continue
        m = _KEY_RE.match(q[len(pre):])
        if m:
            c, r = _colnum(m.group(1)), int(m.group(2))
            if c0 <= c <= c1 and r0 <= r <= r1:
                found.append(((r, c), val))
    found.sort(key=lambda t: t[0])
    return [val for _, val in found]


def _valid_items(v):
    # The allowed values of a validation: its list, or the distinct
    # non-empty texts of its source range, read live, in order.
    if isinstance(v, dict):
        out = []
        seen = set()
        for val in _source_values(v.get("src")):
            t = _celltext(val) if val is not None else ""
            if t != "" and t not in seen:
                seen.add(t)
                out.append(t)
        return out
    if isinstance(v, list):
        return [str(x) for x in v]
    return []


def _pct_typed(text):
    # (value, format) of a typed percentage such as "6.09%", else None.
    m = _PCT_RE.match(text)
    if not m or not (m.group(2) or m.group(3)):
        return None
    digits = m.group(2).replace(",", "") or "0"
    dec = m.group(3) or ""
    n = float(digits + "." + dec) if dec else float(digits)
    if m.group(1) == "-":
        n = -n
    places = len(dec)
    x = round(n / 100, places + 2)
    return x, ("pct" if places == 1 else "pct:" + str(places))


def _put(key, value, wrap=False):
    # Stores one typed text into a cell of the live sheet.
    if _cell_locked(key):
        return False
    text = str(value if value is not None else "").strip()
    if text.startswith("=") or text.startswith("“"):
        text = text.translate(_TYPO_QUOTES)
    if text == _raw.get(key, "") and not (wrap and not (_style.get(key) or {}).get("wrap")):
        return False
    pct = _pct_typed(text) if text.endswith("%") else None
    fmt = None
    if text.startswith("=") and not (_style.get(key) or {}).get("fmt"):
        fmt = _auto_datefmt(text)
    if pct or fmt or wrap:
        _checkpoint()
    else:
        _checkpoint_cells([key])
    traced = bool(_trace)
    _trace.clear()
    if wrap:
        st = dict(_style.get(key) or {})
        st["wrap"] = True
        _style[key] = st
    if not text:
        _raw.pop(key, None)
    elif pct:
        _raw[key] = _celltext(pct[0])
        st = dict(_style.get(key) or {})
        st["fmt"] = pct[1]
        _style[key] = st
    else:
        _raw[key] = text
        if fmt:
            st = dict(_style.get(key) or {})
            st["fmt"] = fmt
            _style[key] = st
    path = "full"
    if _manual:
        _status("Calculation is MANUAL — File > Recalculate (or toggle it back) to compute.")
        _repaint()
    else:
        ran = []
        rows = None if traced else _recalc_cell(key, ran)
        fast = _hooks.get("_view_fast")
        if rows is None or fast is None:
            if rows is None:
                recalc()
            _repaint()
        else:
            path = "fast"
            # The formulas that ran and the edited cell are redrawn alone,
            # as after a tool's write.
            c, r = _split(key)
            ran.append([_cur, key, r, None, None, c])
            fast(rows, ran)
        _hook("_pl_live_refresh", None, None)
    if _debug_trace:
        _status("TRACE " + key + " ← " + repr(value)[:60] + "  raw=" + repr(_raw.get(key))[:40]
                + "  val=" + repr(_val.get(key))[:40] + "  path=" + path)
    return True


def Sheet_CellEdit(row, col, value):
    try:
        row, col = int(row), int(col)
    except (TypeError, ValueError):
        return
    if _hook("_dt_mode_on"):
        _hook("_dt_cell_edit", row, col, "" if value is None else value)
        return
    if not (0 <= col < NCOLS and 0 <= row < NROWS):
        return
    key = _join(col, row + 1)
    text = str(value if value is not None else "")
    wrap = "\n" in text and not (_style.get(key) or {}).get("wrap")
    if _pivots and _hook("_pivot_refuse_edit", key):
        return
    if _cell_locked(key):
        _status("Cell " + key + " is locked and the sheet is protected.\n(Review ▸ Protect Sheet to unprotect.)")
        _repaint_cells([key])  # puts the cell's own text back
        return
    v = _validations.get(key)
    t = text.strip()
    if v is not None and t:
        allowed = _valid_items(v)
        if t not in allowed:
            _status('"' + t + '" is not allowed here.\nAllowed values: ' + ", ".join(allowed))
            _repaint_cells([key])
            return
    _put(key, text, wrap)
    setText("FormulaBar", _celltext(_val.get(key, "")))


def Sheet_EditCancel():
    if _active:
        setText("FormulaBar", _raw.get(_active, ""))


def fxOk_Click():
    if _hook("_pl_commit_series_bar"):
        return
    if not _active:
        _status("Select a cell first, then press ✓ (or Enter) to commit the formula.")
        return
    c, r = _split(_active)
    Sheet_CellEdit(r - 1, c, getText("FormulaBar"))


def fxCancel_Click():
    if not _active:
        return
    setText("FormulaBar", _raw.get(_active, ""))
    _repaint_cells([_active])  # the cell's row, without the typing echo


def FormulaBar_KeyDown(key=""):
    if key in ("Return", "Enter"):
        fxOk_Click()
        if _active:
            c, r = _split(_active)
            if r < NROWS:
                Sheet_CellSelect(r, c)
                editCell("Sheet", r, c, _raw.get(_active, ""))
    elif key in ("Escape", "Esc"):
        fxCancel_Click()
    elif key == "F2":
        _status("Edit mode — arrow keys move in the formula. Press F2 again for point mode.")


def _name_target(text):
    # A defined name (any case) stands for its range's first cell:
    # (sheet or None, key text).
    for n, ref in _names.items():
        if n.upper() == text:
            ref = str(ref).replace("$", "")
            sheet = None
            if "!" in ref:
                sheet, ref = ref.rsplit("!", 1)
                sheet = sheet.strip("'")
            return sheet, ref.split(":")[0].strip().upper()
    return None, text


def NameBox_KeyDown(key=""):
    if key not in ("Return", "Enter"):
        return
    text = str(getText("NameBox") or "").strip().upper()
    if not text:
        setText("NameBox", _active or "")
        return
    sheet, ref = _name_target(text)
    m = re.match(r"([A-Z]+)([0-9]+)\Z", ref)
    if not m:
        _status("Not a cell reference or defined name: " + text)
        return
    c, r = _colnum(m.group(1)), int(m.group(2))
    if not (0 <= c < NCOLS and 1 <= r <= NROWS):
        _status(ref + " is outside the sheet (" + str(NROWS) + " rows x " + str(NCOLS) + " columns).")
        return
    if sheet and sheet != _cur and sheet in _sheetnames:
        _switch(sheet)
    Sheet_CellSelect(r - 1, c)
    editCell("Sheet", r - 1, c, _raw.get(_active, ""))


def Sheet_FillSelection(text=None):
    # Cmd+Return: the typed text into every cell of the selection, relative
    # references shifted from the active cell.
    box = _sel_box()
    if box is None:
        return
    c0, r0, c1, r1 = box
    if (c1 - c0 + 1) * (r1 - r0 + 1) > _FILL_SEL_MAX:
        _status("Select fewer cells (up to 200,000) for Cmd+Return.")
        return
    if text is None:
        text = getText("FormulaBar")
    text = str(text).strip()
    if text.startswith("=") or text.startswith("“"):
        text = text.translate(_TYPO_QUOTES)
    oc, orow = _split(_active) if _active else (c0, r0)
    _checkpoint()
    _trace.clear()
    n = 0
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            k = _join(c, r)
            if _cell_locked(k):
                continue
            t = text
            if t.startswith("="):
                t = _offset_refs(t, c - oc, r - orow)
            if t:
                _raw[k] = t
            else:
                _raw.pop(k, None)
            if "\n" in t and not (_style.get(k) or {}).get("wrap"):
                st = dict(_style.get(k) or {})
                st["wrap"] = True
                _style[k] = st
            n += 1
    recalc()
    _repaint()
    _status("Filled " + str(n) + " cells.")


def mManualCalc_Click():
    global _manual
    _manual = not _manual
    _calc_paint()
    _settings_save()
    _status("Calculation set to " + ("MANUAL." if _manual else "automatic."))
    if not _manual:
        recalc()
        _repaint()


def mRecalc_Click():
    recalc()
    _repaint()


def mDebugTrace_Click():
    global _debug_trace
    _debug_trace = not _debug_trace
    _status("Debug trace " + ("ON — every edit the engine receives is shown here." if _debug_trace else "off."))
