# X-Y plots and function plots: the charts whose data the application keeps
# live. An X-Y chart keeps its sources (range texts) and is redrawn from the
# whole-workbook computed values whenever they may have changed; a function
# plot keeps its expression, compiled through the name wall with x as its
# only parameter. Axis limits live in the four corner entries of the slot:
# a redraw reads them back, so limits a user typed there hold.

_PL_SAMPLES = 240
_PL_XY_NO_X = "Plot: no x range (Data - Chart - X-Y Plot sets it from the selection)"
_sd_open = False
_sd_focus = None
_pl_fn_table = None


def _pl_number(v):
    # A plotted number: ints and floats, never a logical, the blank or a
    # value JSON cannot carry.
    if v is _BLANK or isinstance(v, bool) or not isinstance(v, (int, float)):
        return None
    f = float(v)
    return f if f == f and f not in (float("inf"), float("-inf")) else None


def _pl_vals(src):
    keys = _spec_keys(src, True)
    get = _gval.get
    return [_pl_number(get(k)) for k in keys]


def _pl_split_top(text):
    # Splits at commas outside parentheses.
    parts = []
    depth = 0
    cur = ""
    for ch in str(text or ""):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth = max(0, depth - 1)
        if ch == "," and depth == 0:
            parts.append(cur)
            cur = ""
        else:
            cur += ch
    parts.append(cur)
    return [p.strip() for p in parts if p.strip()]


def _pl_line(xs, ys, i, label):
    s = {"type": "line", "x": xs, "y": ys, "color": _PL_COLORS[i % 5], "lw": 1.4, "label": label}
    if _PL_DASHES[i % 5] is not None:
        s["dash"] = list(_PL_DASHES[i % 5])
    return s


def _pl_corner(kind):
    try:
        return float(str(getText(_pl_ctl(kind))).strip())
    except (TypeError, ValueError):
        return None


def _pl_axes():
    x0, x1 = _pl_corner("plXmin"), _pl_corner("plXmax")
    if x0 is None or x1 is None or not x1 > x0:
        x0, x1 = -10.0, 10.0
    y0, y1 = _pl_corner("plYmin"), _pl_corner("plYmax")
    ylim = [y0, y1] if y0 is not None and y1 is not None and y1 > y0 else None
    return x0, x1, ylim


def _pl_emit(series, x0, x1, ylim):
    global _pl_spec, _pl_corners
    if ylim is None:
        ys = [y for s in series for y in s["y"] if y is not None]
        if ys:
            lo, hi = min(ys), max(ys)
            pad = (hi - lo) * 0.05 if hi > lo else 1.0
            ylim = [lo - pad, hi + pad]
            setText(_pl_ctl("plYmin"), _pl_fmt(ylim[0], 4))
            setText(_pl_ctl("plYmax"), _pl_fmt(ylim[1], 4))
    setText(_pl_ctl("plXmin"), _pl_fmt(x0, 6))
    setText(_pl_ctl("plXmax"), _pl_fmt(x1, 6))
    prev = _pl_spec or {}
    legend = prev.get("legend")
    _pl_spec = {"series": series, "grid": True, "xlabel": prev.get("xlabel"), "ylabel": prev.get("ylabel"),
                "title": prev.get("title"), "legend": len(series) > 1 if legend is None else legend,
                "xlim": [x0, x1], "ylim": ylim}
    _pl_corners = True
    # Shown first, so that the control measures its real size.
    _slot_show(_pl_slot, True, True)
    _pl_show_spec(_pl_slot, _pl_spec)
    _pl_captions_paint()
    _pl_stash()


def _pl_draw_xy():
    global _pl_last, _pl_fit_next
    _pl_last = "xy"
    if _pl_fit_next:
        for kind in ("plXmin", "plXmax", "plYmin", "plYmax"):
            setText(_pl_ctl(kind), "")
        _pl_fit_next = False
    xs = _pl_vals(_pl_xsrc)
    if not xs:
        _status(_PL_XY_NO_X)
        return
    series = []
    notes = []
    for i, src in enumerate(_pl_ysrcs):
        ys = _pl_vals(src)
        if len(ys) != len(xs):
            notes.append(src + " has " + str(len(ys)) + " values vs " + str(len(xs)) + " x")
        px = []
        py = []
        for x, y in zip(xs, ys):
            if x is not None:
                px.append(x)
                py.append(y)
        if any(y is not None for y in py):
            series.append(_pl_line(px, py, i, "Series " + str(i + 1)))
    if not series:
        _status("Plot: no numeric x/y pairs in those ranges.")
        return
    _status("Note - length mismatch, plotted the shorter: " + "; ".join(notes) if notes else "")
    c0, c1 = _pl_corner("plXmin"), _pl_corner("plXmax")
    if c0 is not None and c1 is not None:
        x0, x1 = (c0, c1) if c1 > c0 else (-10.0, 10.0)
    else:
        allx = [x for s in series for x in s["x"]]
        x0, x1 = min(allx), max(allx)
    _pl_emit(series, x0, x1, _pl_axes()[2])


def _pl_fn_names():
    global _pl_fn_table
    if _pl_fn_table is None:
        t = {}
        for name, f in _BUILTINS.items():
            t[name.upper()] = f
        t.update({"sin": math.sin, "cos": math.cos, "tan": math.tan, "asin": math.asin, "acos": math.acos,
                  "atan": math.atan, "sinh": math.sinh, "cosh": math.cosh, "tanh": math.tanh, "exp": math.exp,
                  "ln": math.log, "log": math.log10, "sqrt": math.sqrt, "abs": abs, "floor": math.floor,
                  "ceil": math.ceil, "pi": math.pi, "e": math.e, "min": min, "max": max, "round": round})
        _pl_fn_table = t
    return _pl_fn_table


_PL_REFUSED_RX = re.compile(r"name '([^']*)' is not defined")


def _pl_draw_fx(expr=None):
    global _pl_last, _pl_sel, _pl_pick, _pl_fx_expr
    _pl_last = "fx"
    _pl_sel = _pl_pick = None
    if expr is None:
        bar = str(getText("FormulaBar")).strip()
        expr = bar if _pl_bar_mode == "fx" and bar else _pl_fx_expr
    expr = str(expr)
    _pl_fx_expr = expr
    parts = _pl_split_top(expr)
    if not parts:
        _status("Plot: type an expression of x, e.g. sin(x)/x")
        return
    x0, x1, ylim = _pl_axes()
    names = _pl_fn_names()
    refusal = None
    series = []
    for p in parts:
        try:
            f = _wall_fn(p, names, ("x",))
        except NameError as e:
            m = _PL_REFUSED_RX.search(str(e))
            refusal = "Plot: could not evaluate " + p + ": " + (m.group(1) if m else str(e)) + " is not a function of x"
            continue
        except Exception:
            continue
        xs = []
        ys = []
        for k in range(_PL_SAMPLES + 1):
            x = x0 + (x1 - x0) * k / _PL_SAMPLES
            try:
                y = _pl_number(f(x))
            except Exception:
                continue
            if y is not None:
                xs.append(x)
                ys.append(y)
        if xs:
            series.append(_pl_line(xs, ys, len(series), p))
    if not series:
        _status(refusal or "Plot: could not evaluate " + expr + " (use x, e.g. sin(x)/x)")
        return
    _status("")
    _pl_emit(series, x0, x1, ylim)


def _pl_redraw():
    if _pl_last == "xy" and _pl_ysrcs:
        _pl_draw_xy()
    else:
        _pl_draw_fx()


def _pl_refit_draw():
    global _pl_fit_next
    _pl_fit_next = True
    _pl_draw_xy()
    _mark_dirty()


def mXYPlot_Click():
    global _pl_xsrc, _pl_ysrcs
    if not _selrange:
        msgbox("Select a range first: the LEFT column is x, the others are traces.")
        return
    r0, c0, r1, c1 = _selrange
    if c1 <= c0:
        msgbox("Select at least two columns (x and one trace).")
        return
    if not _pl_new_slot():
        return
    _pl_xsrc = _join(c0, r0 + 1) + ":" + _join(c0, r1 + 1)
    _pl_ysrcs = [_join(c, r0 + 1) + ":" + _join(c, r1 + 1) for c in range(c0 + 1, c1 + 1)]
    _pl_bar_end()
    _slot_show(_pl_slot, True, True)
    _pl_refit_draw()


def mQuickPlot_Click():
    global _pl_xsrc, _pl_ysrcs
    expr = str(getText("FormulaBar")).strip() or _PL_FX_DEFAULT
    if expr.startswith("="):
        expr = expr[1:].strip() or _PL_FX_DEFAULT
    if not _pl_new_slot():
        return
    _pl_xsrc = ""
    _pl_ysrcs = []
    _pl_draw_fx(expr)
    _mark_dirty()


# -- editing a trace in the formula bar --------------------------------

@_hooked
def _pl_bar_end():
    # The formula bar serves the active cell again.
    global _pl_bar_mode, _pl_sel, _pl_pick
    was = _pl_bar_mode is not None
    _pl_bar_mode = None
    _pl_sel = _pl_pick = None
    if was:
        setText("NameBox", _active or "")
        setText("FormulaBar", _raw.get(_active, "") if _active else "")
        _pl_chrome_update()


def _series_click(idx):
    global _pl_bar_mode, _pl_sel, _pl_pick
    try:
        idx = int(idx)
    except (TypeError, ValueError):
        idx = -1
    if not (_pl_last == "xy" and _pl_ysrcs and 0 <= idx < len(_pl_ysrcs)):
        _pl_bar_end()
        _status("")
        return
    _pl_bar_mode = "series"
    _pl_sel = _pl_pick = idx
    setText("NameBox", "Series " + str(idx + 1))
    setText("FormulaBar", _pl_ysrcs[idx])
    _status("Series " + str(idx + 1) + ": edit the range in the formula bar, drag on the sheet to replace it, "
            "or Enter to apply.")
    _pl_chrome_update()


@_hooked
def _pl_commit_series_bar():
    # The formula bar's commit while it edits a trace: True when the chart
    # took it.
    if _pl_bar_mode == "fx":
        _pl_draw_fx()
        _mark_dirty()
        return True
    if _pl_bar_mode != "series" or _pl_sel is None or _pl_sel >= len(_pl_ysrcs):
        return False
    _pl_ysrcs[_pl_sel] = str(getText("FormulaBar")).strip()
    _pl_refit_draw()
    return True


def mChartPickX_Click():
    global _pl_pickx
    _pl_pickx = True
    _status("Pick X: drag the x-values range on the sheet.")


@_hooked
def _pl_take_block(r0, c0, r1, c1):
    # A drag on the sheet while a chart waits for a range: True when taken.
    global _pl_pickx, _pl_xsrc
    block = _cur + "!" + _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1)
    if _sd_open and _sd_focus:
        setText(_sd_focus, block)
        return True
    if _pl_pickx:
        _pl_pickx = False
        _pl_xsrc = block
        if _sd_open:
            setText("sdX", block)
        setText("FormulaBar", block)
        _pl_refit_draw()
        return True
    if _pl_bar_mode == "series" and _pl_pick is not None and _pl_pick < len(_pl_ysrcs):
        _pl_ysrcs[_pl_pick] = block
        setText("FormulaBar", block)
        _pl_refit_draw()
        return True
    return False


# -- the Select Data panel ---------------------------------------------

_SD_CONTROLS = ("sdPanel", "sdXLbl", "sdX", "sdYLbl", "sdY", "sdOk", "sdCancel", "sdClose")


def _sd_show(on):
    global _sd_open, _sd_focus
    was = _sd_open
    _sd_open = bool(on)
    if not on:
        _sd_focus = None
    if was or on:
        for n in _SD_CONTROLS:
            setVisible(n, on)


def mChartRanges_Click():
    if not (_pl_spec is not None and _pl_ysrcs):
        msgbox("Select Data applies to X-Y data charts.")
        return
    setText("sdX", _pl_xsrc)
    setText("sdY", ", ".join(_pl_ysrcs))
    _sd_show(True)
    _pl_chrome_update()


def sdOk_Click():
    global _pl_xsrc, _pl_ysrcs
    _pl_xsrc = str(getText("sdX")).strip()
    _pl_ysrcs = _pl_split_top(getText("sdY"))
    _sd_show(False)
    _pl_chrome_update()
    _pl_refit_draw()


def sdCancel_Click():
    _sd_show(False)
    _pl_chrome_update()


def sdClose_Click():
    sdCancel_Click()


def _sd_key(key):
    if key in ("Return", "Enter"):
        sdOk_Click()
    elif key == "Escape":
        sdCancel_Click()


def sdX_KeyDown(key=""):
    _sd_key(key)


def sdY_KeyDown(key=""):
    _sd_key(key)


def sdX_GotFocus():
    global _sd_focus
    _sd_focus = "sdX"


def sdY_GotFocus():
    global _sd_focus
    _sd_focus = "sdY"


# -- live charts -------------------------------------------------------

def _pl_src_box(src):
    # (c0, r0, c1, r1) of a source on the current sheet, or None.
    t = str(src or "").strip().replace("$", "").upper()
    if "!" in t:
        sheet, t = t.rsplit("!", 1)
        if sheet.strip().strip("'") != _cur.upper():
            return None
    parts = t.split(":")
    try:
        a = _split(parts[0].strip())
        b = _split(parts[-1].strip())
    except Exception:
        return None
    return min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])


def _pl_touched(rec, ref, rows_changed):
    for src in [rec.get("xsrc")] + list(rec.get("ysrcs") or []):
        box = _pl_src_box(src)
        if box is None:
            continue
        c0, r0, c1, r1 = box
        if ref:
            try:
                c, r = _split(str(ref).replace("$", "").upper())
                if c0 <= c <= c1 and r0 <= r <= r1:
                    return True
            except Exception:
                pass
        for r in rows_changed or ():
            if r0 <= r <= r1:
                return True
    return False


@_hooked
def _pl_live_refresh(ref, rows_changed):
    if _pl_bar_mode is not None or _sd_open or _hook("_dt_mode_on"):
        return
    _pl_freeze_active()
    active = _pl_slot
    hit = []
    for i, rec in enumerate(_pl_slots):
        if rec is None or not rec.get("ysrcs"):
            continue
        if rows_changed is None or _pl_touched(rec, ref, rows_changed):
            hit.append(i)
    for i in hit:
        _pl_activate(i)
        _pl_draw_xy()
    if hit and _pl_slot != active:
        _pl_activate(active)


# -- macro chart functions ---------------------------------------------

def _macro_plot(xref, yrefs):
    global _pl_xsrc, _pl_ysrcs
    _pl_xsrc = str(xref).strip()
    if isinstance(yrefs, (list, tuple)):
        _pl_ysrcs = [str(y).strip() for y in yrefs if str(y).strip()]
    else:
        _pl_ysrcs = _pl_split_top(yrefs)
    _pl_bar_end()
    _slot_show(_pl_slot, True, True)
    _pl_refit_draw()


def _macro_plot_fx(expr, x0=-10, x1=10):
    global _pl_fx_expr, _pl_bar_mode, _pl_xsrc, _pl_ysrcs
    _pl_fx_expr = str(expr)
    _pl_xsrc = ""
    _pl_ysrcs = []
    setText(_pl_ctl("plXmin"), _pl_fmt(x0, 6))
    setText(_pl_ctl("plXmax"), _pl_fmt(x1, 6))
    _pl_bar_mode = "fx"
    setText("NameBox", "f(x)")
    setText("FormulaBar", _pl_fx_expr)
    _pl_draw_fx(_pl_fx_expr)
    _mark_dirty()


def _macro_plotly(data, layout=None):
    if not _pl_new_slot():
        return
    _pl_put_spec({"plotly": True, "data": data, "layout": layout or {}}, labels=False)


@_hooked
def _demo_chart(xsrc, cols):
    # The demonstration book's chart: columns of the x source's sheet.
    global _pl_xsrc, _pl_ysrcs
    sheet, _b, ref = str(xsrc).rpartition("!")
    if sheet and sheet in _sheetnames and sheet != _cur:
        _switch(sheet)
    a, _c, b = ref.partition(":")
    r0 = _split(a)[1]
    r1 = _split(b or a)[1]
    if not _pl_new_slot():
        return
    _pl_xsrc = xsrc
    _pl_ysrcs = [(sheet + "!" if sheet else "") + c + str(r0) + ":" + c + str(r1) for c in cols]
    _slot_show(_pl_slot, True, True)
    _pl_refit_draw()
