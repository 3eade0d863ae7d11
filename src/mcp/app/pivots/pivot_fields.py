# The PivotTable Fields panel: the source's fields and the four zones
# (Filters, Columns, Rows, Values) as tick lists. Every change that leaves a
# complete definition applies at once as one undo step; an incomplete one
# waits in the panel until it is complete.

_PT_LISTS = (("ptFilters", "filters"), ("ptCols", "cols"), ("ptRows", "rows"))
_PT_MEMBERS = ("ptPanel", "ptClose", "ptSource", "ptFields", "ptAgg", "ptToFilters", "ptToCols", "ptToRows",
               "ptToValues", "ptFiltersLbl", "ptFilters", "ptColsLbl", "ptCols", "ptRowsLbl", "ptRows",
               "ptValuesLbl", "ptValues", "ptApply", "ptRefresh", "ptGrip")
_PT_BASE = (530, 142, 468, 668)
_PT_MINW, _PT_MINH = 380, 582
_PT_WIN_W, _PT_WIN_H = 1200, 800
_PT_CHROME = 370
_PT_ON, _PT_OFF = "☑ ", "☐ "

# The open panel: the pivot's anchor, the definition being edited, the
# undo snapshot taken before the next change, the field list's selected
# field; the panel's rectangle; per sheet, the pivots whose panel was closed.
_pt = {"anchor": None, "spec": None, "snap": None, "picked": None, "fields": None}
_pt_rect = list(_PT_BASE)
_pt_closed = {}


def _pt_layout(x, y, w, h):
    free = h - _PT_CHROME
    fl = max(60, int(free * 0.297))
    zl = max(38, (free - fl) // 4)
    boxes = {"ptPanel": (x, y, w, h), "ptClose": (x + w - 28, y + 8, 18, 18),
             "ptSource": (x + 12, y + 32, w - 24, 18), "ptFields": (x + 12, y + 56, w - 24, fl)}
    top = y + 56 + fl + 8
    boxes["ptAgg"] = (x + 12, top, w - 24, 26)
    bw = (w - 24 - 18) // 4
    for i, n in enumerate(("ptToFilters", "ptToCols", "ptToRows", "ptToValues")):
        boxes[n] = (x + 12 + i * (bw + 6), top + 32, bw, 26)
    top += 66
    for lbl, lst in (("ptFiltersLbl", "ptFilters"), ("ptColsLbl", "ptCols"), ("ptRowsLbl", "ptRows"),
                     ("ptValuesLbl", "ptValues")):
        boxes[lbl] = (x + 12, top, w - 24, 18)
        boxes[lst] = (x + 12, top + 20, w - 24, zl)
        top += 20 + zl + 6
    boxes["ptApply"] = (x + 12, y + h - 40, 100, 28)
    boxes["ptRefresh"] = (x + 120, y + h - 40, 100, 28)
    boxes["ptGrip"] = (x + w - 20, y + h - 20, 16, 16)
    return boxes


def _pt_show(on):
    if on:
        for n, (bx, by, bw, bh) in _pt_layout(*_pt_rect).items():
            setLeft(n, bx)
            setTop(n, by)
            setWidth(n, bw)
            setHeight(n, bh)
    for n in _PT_MEMBERS:
        setVisible(n, on)


def _pt_clamp(x, y, w, h):
    # Inside the form's window, never below the minimum size.
    w = max(_PT_MINW, min(w, _PT_WIN_W))
    h = max(_PT_MINH, min(h, _PT_WIN_H))
    return [max(0, min(x, _PT_WIN_W - w)), max(0, min(y, _PT_WIN_H - h)), w, h]


def PtResize(dw, dh):
    x, y, w, h = _pt_rect
    _pt_rect[:] = _pt_clamp(x, y, w + _mp_px(dw), h + _mp_px(dh))
    if _pt["anchor"] is not None:
        _pt_show(True)



def _pt_fields(spec):
    # The fields offered, read from the source when the panel opens and
    # after each render (a large source is not read again per click).
    if _pt.get("fields") is None:
        _pt["fields"] = _pivot_all_fields(spec)
    return _pt["fields"]


def _pt_item(on, text):
    return (_PT_ON if on else _PT_OFF) + text


def _pt_name(item):
    t = str(item or "")
    for mark in (_PT_ON, _PT_OFF):
        if t.startswith(mark):
            return t[len(mark):]
    return t.strip()


def _pt_fill():
    spec = _pt["spec"]
    fields = _pt_fields(spec)
    vals = {v["f"]: v for v in spec["values"]}
    used = set(spec["rows"]) | set(spec["cols"]) | set(spec["filters"]) | set(vals)
    setData("ptFields", [_pt_item(f in used, f) for f in fields])
    for ctl, zone in _PT_LISTS:
        setData(ctl, [_pt_item(f in spec[zone], f) for f in fields])
    setData("ptValues", [_pt_item(True, _pivot_value_label(vals[f])) if f in vals else _pt_item(False, f)
                         for f in fields])
    c0, hr, c1, r1 = [int(x) for x in spec["src"]]
    setText("ptSource", "Source: " + _pivot_range_text(c0, hr, c1, r1) + "   Output: " + _pt["anchor"])


@_hooked
def _pivot_panel_open(anchor):
    if anchor not in _pivots:
        return
    _pt["anchor"] = anchor
    _pt["spec"] = json.loads(json.dumps(_pivot_norm_spec(_pivots[anchor])))
    _pt["snap"] = _doc()
    _pt["picked"] = None
    _pt["fields"] = None
    _pt_closed.get(_cur, set()).discard(anchor)
    _pt_fill()
    setText("ptAgg", "Sum")
    _pt_show(True)


@_hooked
def _pivot_panel_hide():
    _pt["anchor"] = None
    _pt["spec"] = None
    _pt_show(False)


@_hooked
def _pivot_cell_click(key):
    # A click on a pivot's cell opens its panel, unless the user closed it.
    anchor = _pivot_at(key)
    if anchor is None or anchor == _pt["anchor"] or anchor in _pt_closed.get(_cur, set()):
        return
    _pivot_panel_open(anchor)


@_hooked
def _pivot_refuse_edit(key):
    anchor = _pivot_at(key)
    if anchor is None:
        return False
    _pivot_panel_open(anchor)
    _repaint()
    _status("PivotTable cells refresh from the source — use the Fields panel or edit the table.")
    return True


def mPivotFields_Click():
    anchor = _pivot_at(_active) if _active else None
    if anchor is None:
        msgbox("Click a PivotTable cell first, or create one with Data ▸ PivotTable…")
        return
    _pivot_panel_open(anchor)


def _pt_problem(spec):
    # The first reason the definition cannot render, or "".
    fields = set(_pt_fields(spec))
    for zone in ("filters", "cols", "rows"):
        for f in spec[zone]:
            if f not in fields:
                return 'Unknown field "' + f + '".'
    for v in spec["values"]:
        if v["f"] not in fields:
            return 'Unknown value field "' + v["f"] + '".'
    if not spec["values"]:
        return "Values zone needs at least one field — click a field under Values."
    return ""


def _pt_render():
    anchor = _pt["anchor"]
    old = _pivots.get(anchor)
    if isinstance(old, dict):
        _pivot_clear(anchor, old)
    spec = json.loads(json.dumps(_pt["spec"]))
    spec["nr"] = int((old or {}).get("nr") or 0)
    spec["nc"] = int((old or {}).get("nc") or 0)
    _pivots[anchor] = spec
    recalc()
    _repaint()
    _pt["fields"] = None


def _pt_changed():
    # Applies a complete definition as one undo step; an incomplete one
    # waits silently.
    if _pt_problem(_pt["spec"]):
        _pt_fill()
        return
    _push_undo(_pt["snap"])
    _pt_render()
    _pt["snap"] = _doc()
    _pt_fill()


def _pt_drop(spec, f):
    for zone in ("filters", "cols", "rows"):
        if f in spec[zone]:
            spec[zone].remove(f)
    spec["values"] = [v for v in spec["values"] if v["f"] != f]


def _pt_agg_picked():
    t = str(getText("ptAgg")).strip()
    for code, title in _PT_AGG_UI.items():
        if title == t:
            return code
    return "sum"


def _pt_has_number(spec, f):
    for rec in _pivot_records(spec, False, (f,)):
        v = rec.get(f, "")
        if not (isinstance(v, str) and v == "") and _asnum(v) is not None:
            return True
    return False


def _pt_put(f, zone):
    spec = _pt["spec"]
    _pt_drop(spec, f)
    if zone == "values":
        code = _pt_agg_picked()
        if code == "sum" and not _pt_has_number(spec, f):
            code = "count"
        spec["values"].append({"f": f, "agg": code})
    else:
        spec[zone].append(f)


def _pt_open_spec():
    return _pt["anchor"] is not None and _pt["anchor"] in _pivots


def ptFields_Change():
    if not _pt_open_spec():
        return
    f = _pt_name(getText("ptFields"))
    spec = _pt["spec"]
    if f not in _pt_fields(spec):
        return
    _pt["picked"] = f
    used = set(spec["rows"]) | set(spec["cols"]) | set(spec["filters"]) | {v["f"] for v in spec["values"]}
    if f in used:
        _pt_drop(spec, f)
    elif _PIVOT_GROUP_OF.fullmatch(f) and f not in spec.get("calc", {}):
        _pt_put(f, "rows")
    else:
        recs = _pivot_records(spec, False, (f,))[:12]
        _pt_put(f, "values" if any(_asnum(r.get(f, "")) is not None and r.get(f, "") != "" for r in recs)
                else "rows")
    _pt_changed()


def _pt_zone_click(ctl, zone):
    if not _pt_open_spec():
        return
    f = _pt_name(getText(ctl))
    spec = _pt["spec"]
    if f not in _pt_fields(spec):
        return
    if f in spec[zone]:
        spec[zone].remove(f)
    else:
        _pt_put(f, zone)
    _pt_changed()


def ptFilters_Change():
    _pt_zone_click("ptFilters", "filters")


def ptCols_Change():
    _pt_zone_click("ptCols", "cols")


def ptRows_Change():
    _pt_zone_click("ptRows", "rows")


def _pt_value_field(item):
    # The field of a Values list item: a value label or a field name.
    t = _pt_name(item)
    for v in _pt["spec"]["values"]:
        if _pivot_value_label(v) == t:
            return v["f"]
    return t


def ptValues_Change():
    if not _pt_open_spec():
        return
    spec = _pt["spec"]
    f = _pt_value_field(getText("ptValues"))
    if f not in _pt_fields(spec):
        return
    if any(v["f"] == f for v in spec["values"]):
        spec["values"] = [v for v in spec["values"] if v["f"] != f]
        _pt_changed()
        return
    _pt_put(f, "values")
    _pt_changed()
    # The new value row stays selected for the aggregation picker.
    for v in spec["values"]:
        if v["f"] == f:
            setText("ptValues", _pt_item(True, _pivot_value_label(v)))


def ptAgg_Change():
    if not _pt_open_spec():
        return
    code = _pt_agg_picked()
    item = str(getText("ptValues") or "")
    spec = _pt["spec"]
    f = _pt_value_field(item) if item.startswith(_PT_ON) else None
    for v in spec["values"]:
        if f is None or v["f"] == f:
            v["agg"] = code
    _pt_changed()
    if f is not None:
        for v in spec["values"]:
            if v["f"] == f:
                setText("ptValues", _pt_item(True, _pivot_value_label(v)))


def _pt_to(zone):
    if not _pt_open_spec() or _pt["picked"] is None:
        return
    _pt_put(_pt["picked"], zone)
    _pt_changed()


def ptToFilters_Click():
    _pt_to("filters")


def ptToCols_Click():
    _pt_to("cols")


def ptToRows_Click():
    _pt_to("rows")


def ptToValues_Click():
    _pt_to("values")


def ptApply_Click():
    if not _pt_open_spec():
        return
    problem = _pt_problem(_pt["spec"])
    if problem:
        msgbox(problem)
        return
    _pt["spec"]["collapsed"] = []
    _push_undo(_pt["snap"])
    _pt_render()
    _pt["snap"] = _doc()
    _pt_fill()
    _status("PivotTable updated — zones are built from the source headers automatically.")


def ptRefresh_Click():
    if not _pt_open_spec():
        return
    _pivot_render(_pt["anchor"])
    _repaint()
    _pt["fields"] = None
    _pt_fill()
    _status("PivotTable refreshed.")


def ptClose_Click():
    if _pt["anchor"] is not None:
        _pt_closed.setdefault(_cur, set()).add(_pt["anchor"])
    _pivot_panel_hide()
