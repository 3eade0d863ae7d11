# Chart objects: the per-sheet registry of three chart slots, the working
# state of the active chart and the plumbing to the three chart controls.
#
# The working state (`_pl_*`) always mirrors the active slot of the current
# sheet: `_pl_freeze_active` writes it into its slot and `_pl_activate`
# loads another slot into it, so the registry `_charts` is only ever read
# through `_pl_stash`, which folds the working state in first. A slot is a
# record {spec, xsrc, ysrcs, corners, fxexpr, layout} or None; a sheet
# without charts has no registry entry.

_PL_SUF = ("", "2", "3")
_PL_COLORS = ["#e04040", "#5b7cfa", "#2fae57", "#c95cd8", "#e8963a"]
_PL_DASHES = [None, [6, 4], [2, 3], [9, 3, 2, 3], None]
_PL_FX_DEFAULT = "sin(x)/x"
_PL_FULL = "Three charts per sheet — right-click one and Delete Chart first."
_PL_NO_CHART = "Draw a chart first."

_pl_slot = 0
_pl_slots = [None, None, None]
_pl_spec = None
_pl_xsrc = ""
_pl_ysrcs = []
_pl_corners = True
_pl_fx_expr = _PL_FX_DEFAULT
_pl_lay = ["", "", ""]
_pl_last = "fx"
_pl_bar_mode = None
_pl_sel = None
_pl_pick = None
_pl_pickx = False
_pl_fit_next = False


def _pl_ctl(kind, i=None):
    return kind + _PL_SUF[_pl_slot if i is None else i]


def _pl_slot_list(entry):
    # A registry entry as three slots; an older book's single record is
    # the first slot.
    if isinstance(entry, dict):
        entry = [entry]
    if not isinstance(entry, list):
        entry = []
    out = [s if isinstance(s, dict) and isinstance(s.get("spec"), dict) else None for s in entry[:3]]
    return out + [None] * (3 - len(out))


def _cvset(i, text):
    # The captions are painted by the caption entries: the canvas keeps
    # room for them without painting them.
    if text:
        try:
            d = json.loads(text)
        except Exception:
            d = None
        if isinstance(d, dict):
            d["overlayText"] = True
            text = json.dumps(d)
    setText(_pl_ctl("ChartView", i), text)


def _pl_show_spec(i, spec):
    # _cvset for a spec in hand: one encoding, however many points.
    d = dict(spec)
    d["overlayText"] = True
    setText(_pl_ctl("ChartView", i), json.dumps(d))


def _pl_fmt(v, digits):
    try:
        return format(float(v), "." + str(digits) + "g")
    except (TypeError, ValueError):
        return ""


def _pl_captions_paint(i=None):
    spec = _pl_spec if i is None or i == _pl_slot else (_pl_slots[i] or {}).get("spec")
    spec = spec if isinstance(spec, dict) else {}
    for kind, key in (("plTitle", "title"), ("plXlab", "xlabel"), ("plYlab", "ylabel")):
        v = spec.get(key)
        setText(_pl_ctl(kind, i), "" if v is None else str(v))


def _pl_limits_paint(i, spec):
    for kind, key, j in (("plXmin", "xlim", 0), ("plXmax", "xlim", 1), ("plYmin", "ylim", 0), ("plYmax", "ylim", 1)):
        lim = spec.get(key)
        setText(_pl_ctl(kind, i), _pl_fmt(lim[j], 6) if isinstance(lim, list) and len(lim) == 2 else "")


def _pl_editing(i):
    # The active chart shows a clean face while one of its elements is
    # edited in the formula bar or its Select Data panel is open.
    return i == _pl_slot and (_pl_bar_mode is not None or _sd_open)


def _slot_show(i, on=True, corners=False):
    setVisible(_pl_ctl("ChartView", i), on)
    for kind in ("plXmin", "plXmax", "plYmin", "plYmax", "plXlab", "plYlab"):
        setVisible(_pl_ctl(kind, i), on and corners)
    setVisible(_pl_ctl("plTitle", i), on and not _pl_editing(i))


def _pl_chrome_update():
    for i in range(3):
        rec = _pl_spec if i == _pl_slot else (_pl_slots[i] or {}).get("spec")
        corners = _pl_corners if i == _pl_slot else bool((_pl_slots[i] or {}).get("corners"))
        _slot_show(i, rec is not None, corners)


def _pl_freeze_active():
    if _pl_spec is None:
        _pl_slots[_pl_slot] = None
        return
    _pl_slots[_pl_slot] = {"spec": _pl_spec, "xsrc": _pl_xsrc, "ysrcs": list(_pl_ysrcs),
                           "corners": _pl_corners, "fxexpr": _pl_fx_expr, "layout": _pl_lay[_pl_slot]}


@_hooked
def _chart_control_names():
    # The three chart controls, which printing asks the grid to measure.
    return [_pl_ctl("ChartView", i) for i in range(3)]


@_hooked
def _charts_fold():
    _pl_stash()


def _pl_stash():
    _pl_freeze_active()
    if any(s is not None for s in _pl_slots):
        _charts[_cur] = list(_pl_slots)
    else:
        _charts.pop(_cur, None)


def _pl_state_from(rec):
    global _pl_spec, _pl_xsrc, _pl_ysrcs, _pl_corners, _pl_fx_expr, _pl_last
    rec = rec or {}
    _pl_spec = rec.get("spec")
    _pl_xsrc = str(rec.get("xsrc") or "")
    _pl_ysrcs = [str(y) for y in (rec.get("ysrcs") or [])]
    _pl_corners = bool(rec.get("corners", True))
    _pl_fx_expr = str(rec.get("fxexpr") or _PL_FX_DEFAULT)
    _pl_last = "xy" if _pl_ysrcs else "fx"


def _pl_activate(i, blank=False):
    global _pl_slot
    _pl_bar_end()
    _sd_show(False)
    _pl_freeze_active()
    _pl_slot = i
    if blank:
        _pl_slots[i] = None
        _pl_lay[i] = "{}"
        setChartLayout(_pl_ctl("ChartView", i), "{}")
    _pl_state_from(_pl_slots[i])


def _pl_new_slot():
    _pl_freeze_active()
    for i in range(3):
        if _pl_slots[i] is None:
            _pl_activate(i, blank=True)
            return True
    msgbox(_PL_FULL)
    return False


def _pl_load(name):
    global _pl_slots, _pl_slot, _pl_lay, _pl_bar_mode, _pl_sel, _pl_pick, _pl_pickx
    _pl_slots = _pl_slot_list(_charts.get(name))
    _pl_lay = [str((s or {}).get("layout") or "") for s in _pl_slots]
    _pl_bar_mode = None
    _pl_sel = _pl_pick = None
    _pl_pickx = False
    _sd_show(False)
    last = 0
    for i, rec in enumerate(_pl_slots):
        if rec is None:
            _cvset(i, "")
            _slot_show(i, False)
            setChartLayout(_pl_ctl("ChartView", i), "{}")
            continue
        last = i
        spec = rec["spec"]
        _pl_show_spec(i, spec)
        _pl_limits_paint(i, spec)
        setChartLayout(_pl_ctl("ChartView", i), _pl_lay[i] or "{}")
    _pl_slot = last
    _pl_state_from(_pl_slots[last])
    for i in range(3):
        _pl_captions_paint(i)
    _pl_chrome_update()


@_hooked
def _charts_show():
    _pl_load(_cur)


def _pl_put_spec(spec, labels=True):
    global _pl_spec, _pl_corners
    _pl_spec = spec
    _pl_corners = False
    _pl_show_spec(_pl_slot, spec)
    if labels:
        _pl_captions_paint()
    _slot_show(_pl_slot, True, False)
    _pl_stash()
    _mark_dirty()


@_hooked
def _charts_clear():
    _pl_clear_all()


def _pl_clear_all():
    global _pl_slots, _pl_slot, _pl_lay
    _pl_slots = [None, None, None]
    _pl_lay = ["{}", "{}", "{}"]
    _pl_slot = 0
    _pl_state_from(None)
    _charts.clear()
    for i in range(3):
        _cvset(i, "")
        _slot_show(i, False)
        setChartLayout(_pl_ctl("ChartView", i), "{}")


def _pl_obj_moved(i, layout):
    layout = str(layout or "")
    _pl_lay[i] = layout
    if i == _pl_slot:
        _pl_freeze_active()
    elif _pl_slots[i] is not None:
        _pl_slots[i]["layout"] = layout
    _pl_stash()


def _pl_setopt(key, value):
    global _pl_spec
    if _pl_spec is None:
        _status("Draw a chart first (Graphics ▸ Insert).")
        return
    spec = dict(_pl_spec)
    spec[key] = value
    _pl_spec = spec
    _pl_show_spec(_pl_slot, spec)
    _pl_captions_paint()
    _pl_stash()
    _mark_dirty()


def _pl_ask_caption(key, prompt):
    if _pl_spec is None:
        msgbox(_PL_NO_CHART)
        return
    t = inputbox(prompt, _pl_spec.get(key) or "")
    if t is None:
        return
    _pl_setopt(key, str(t).strip() or None)


def mChartTitle_Click():
    _pl_ask_caption("title", "Chart title (blank removes it):")


def mChartXLabel_Click():
    _pl_ask_caption("xlabel", "X axis label (blank removes it):")


def mChartYLabel_Click():
    _pl_ask_caption("ylabel", "Y axis label (blank removes it):")


def mChartLegend_Click():
    if _pl_spec is None:
        msgbox(_PL_NO_CHART)
        return
    _pl_setopt("legend", not _pl_spec.get("legend"))


def mChartDelete_Click():
    global _pl_xsrc, _pl_ysrcs, _pl_spec
    _pl_spec = None
    _pl_xsrc = ""
    _pl_ysrcs = []
    _pl_slots[_pl_slot] = None
    _cvset(_pl_slot, "")
    _slot_show(_pl_slot, False)
    _pl_lay[_pl_slot] = "{}"
    setChartLayout(_pl_ctl("ChartView"), "{}")
    _pl_stash()
    _sd_show(False)
    _pl_bar_end()
    _status("")


def _pl_caption_key(i, key, kind):
    _pl_activate(i)
    _pl_setopt(key, str(getText(_pl_ctl(kind, i))).strip() or None)


def _pl_limit_key(i):
    _pl_activate(i)
    _pl_redraw()


# The events of the three chart objects and of their entries. Handlers are
# found by name among the script's globals, so each is a name of its own.
def _pl_ev_moved(i):
    return lambda layout="": _pl_obj_moved(i, layout)


def _pl_ev_series(i):
    def series_click(idx=0):
        _pl_activate(i)
        _series_click(idx)
    return series_click


def _pl_ev_context(i):
    def context():
        _pl_activate(i)
        PopupMenu("Graphics")
    return context


def _pl_ev_limit(i):
    def limit_key(key=""):
        if key in ("Return", "Enter"):
            _pl_limit_key(i)
    return limit_key


def _pl_ev_caption(i, ckey, kind):
    def caption_key(key=""):
        if key in ("Return", "Enter"):
            _pl_caption_key(i, ckey, kind)
    return caption_key


ChartView_Moved, ChartView2_Moved, ChartView3_Moved = [_pl_ev_moved(i) for i in range(3)]
ChartView_SeriesClick, ChartView2_SeriesClick, ChartView3_SeriesClick = [_pl_ev_series(i) for i in range(3)]
ChartView_Context, ChartView2_Context, ChartView3_Context = [_pl_ev_context(i) for i in range(3)]
plXmin_KeyDown, plXmin2_KeyDown, plXmin3_KeyDown = [_pl_ev_limit(i) for i in range(3)]
plXmax_KeyDown, plXmax2_KeyDown, plXmax3_KeyDown = [_pl_ev_limit(i) for i in range(3)]
plYmin_KeyDown, plYmin2_KeyDown, plYmin3_KeyDown = [_pl_ev_limit(i) for i in range(3)]
plYmax_KeyDown, plYmax2_KeyDown, plYmax3_KeyDown = [_pl_ev_limit(i) for i in range(3)]
plTitle_KeyDown, plTitle2_KeyDown, plTitle3_KeyDown = [_pl_ev_caption(i, "title", "plTitle") for i in range(3)]
plXlab_KeyDown, plXlab2_KeyDown, plXlab3_KeyDown = [_pl_ev_caption(i, "xlabel", "plXlab") for i in range(3)]
plYlab_KeyDown, plYlab2_KeyDown, plYlab3_KeyDown = [_pl_ev_caption(i, "ylabel", "plYlab") for i in range(3)]
