# Pivot tables, the commands: making one from a block, the filter lists, the
# expand markers, calculated fields, value and label filters, value sort,
# delete and Show Details. Every change is one undo step; the recalculation
# renders the pivot again.


def _pivot_active():
    # The anchor of the pivot at the active cell, or None (with the message).
    anchor = _pivot_at(_active) if _active else None
    if anchor is None:
        msgbox("Click a PivotTable cell first.")
    return anchor


def _pivot_change(anchor, fn):
    _checkpoint()
    fn(_pivots[anchor])
    _mark_dirty()
    recalc()
    _repaint()


def _pivot_range_text(c0, r0, c1, r1):
    return _join(c0, r0) + ":" + _join(c1, r1)


def mPivotTable_Click():
    if _hook("_dt_mode_on"):
        msgbox("PivotTable works on sheet cells — for the Data Table use Data ▸ Data Table ▸ Summarize (Group By).")
        return
    box = _table_at_hand()
    if box is None:
        msgbox("Select the source table first, then Data ▸ PivotTable.")
        return
    c0, hr, c1, r1 = box
    if r1 <= hr:
        msgbox("Need a header row and at least one data row.")
        return
    heads = [_disp(_join(c, hr)) for c in range(c0, c1 + 1)]
    rowf = str(inputbox("Row field (header name):\n" + ", ".join(heads), heads[0]) or "").strip()
    if not rowf:
        return
    if rowf not in heads:
        msgbox('No column "' + rowf + '" in the selection.')
        return
    valf = str(inputbox("Value field (header name):", heads[1] if len(heads) > 1 else heads[0]) or "").strip()
    if not valf:
        return
    if valf not in heads:
        msgbox('No column "' + valf + '" in the selection.')
        return
    aggt = str(inputbox("Summary function: Sum, Count, Average, Min, or Max", "Sum") or "").strip().lower()
    agg = {"sum": "sum", "count": "count", "average": "average", "avg": "average",
           "min": "min", "max": "max"}.get(aggt)
    if agg is None:
        msgbox("Use Sum, Count, Average, Min, or Max.")
        return
    out = str(inputbox("Output top-left cell:", _join(min(NCOLS - 1, c1 + 2), hr)) or "").strip().upper().replace("$", "")
    if not _KEY_RE.fullmatch(out) or not (0 <= _split(out)[0] < NCOLS and 1 <= _split(out)[1] <= NROWS):
        msgbox("Output must be a cell like F1.")
        return
    spec = {"src": [c0, hr, c1, r1], "rows": [rowf], "cols": [], "filters": [],
            "values": [{"f": valf, "agg": agg}], "sel": {}, "calc": {}, "collapsed": []}
    items = {r["__" + rowf] for r in _pivot_records(spec)}
    ac, ar = _split(out)
    ar1 = ar + len(items) + 1
    if ac <= c1 and ac + 1 >= c0 and ar <= r1 and ar1 >= hr:
        msgbox("The PivotTable at " + out + " would cover its own source table. Choose an output cell outside "
               + _pivot_range_text(c0, hr, c1, r1) + ".")
        return
    if out not in _pivots:
        taken = sum(1 for r in range(ar, ar1 + 1) for c in (ac, ac + 1) if c < NCOLS and _raw.get(_join(c, r)))
        if taken:
            k = _choose_index(str(taken) + " cell" + ("" if taken == 1 else "s") + " at " + out
                              + " have content. The PivotTable writes over them.", ["Write Over Them", "Cancel"])
            if k != 0:
                return
    _checkpoint()
    old = _pivots.get(out)
    if isinstance(old, dict):
        _pivot_clear(out, old)
    spec["nr"] = 0
    spec["nc"] = 0
    _pivots[out] = spec
    _mark_dirty()
    recalc()
    _repaint()
    _pivot_panel_open(out)
    _status("PivotTable at " + out + " — drag fields to Filters/Columns/Rows/Values, then Apply.")


def _pivot_chosen(chosen):
    # The chosen items as a list: a list, a bracketed list (single quotes
    # allowed) or one item.
    if isinstance(chosen, (list, tuple)):
        return [str(x) for x in chosen]
    t = str(chosen if chosen is not None else "").strip()
    if t.startswith("[") and t.endswith("]"):
        try:
            got = json.loads(t)
        except ValueError:
            try:
                got = json.loads(t.replace("'", '"'))
            except ValueError:
                got = [x.strip().strip("'\"") for x in t[1:-1].split(",") if x.strip()]
        return [str(x) for x in got]
    return [t] if t else []


def Sheet_PivotFilterOk(row, col, field, chosen):
    if _hook("_dt_mode_on"):
        _hook("_dt_list_filter", field, chosen)
        return
    anchor = _pivot_at(_join(int(col), int(row) + 1))
    if anchor is None and len(_pivots) == 1:
        anchor = list(_pivots)[0]
    if anchor is None:
        return
    field = str(field)
    spec = _pivot_norm_spec(_pivots[anchor])
    items = _pivot_items(_pivot_records(spec, False, [field]), field)
    picked = [_pivot_norm_label(x) for x in _pivot_chosen(chosen)]

    def change(s):
        sel = dict(s.get("sel") or {})
        if not items or "(All)" in picked or set(items) <= set(picked):
            sel.pop(field, None)
        elif not picked:
            sel[field] = []
        else:
            sel[field] = sorted(set(picked), key=_pivot_sort_key)
        s["sel"] = sel
    _pivot_change(anchor, change)
    _status("PivotTable filter: " + field + " (" + _pivot_filter_state(_pivots[anchor], field, items) + ")")


def Sheet_PivotExpandClick(row, col, key):
    key = str(key)
    if key.startswith("grp:"):
        _outline_toggle(int(row) + 1)
        return
    anchor = _pivot_at(_join(int(col), int(row) + 1))
    if anchor is None:
        return

    def change(s):
        got = list(s.get("collapsed") or [])
        if key in got:
            got.remove(key)
        else:
            got.append(key)
        s["collapsed"] = got
    _pivot_change(anchor, change)


def mPivotCalcField_Click():
    anchor = _pivot_active()
    if anchor is None:
        return
    name = str(inputbox("Calculated field name:", "Revenue") or "").strip()
    if not name:
        return
    formula = str(inputbox("Formula (use [Qty]*[Price] with field names in brackets):", "[Qty]*[Price]") or "").strip()
    if not formula:
        return

    def change(s):
        calc = dict(s.get("calc") or {})
        calc[name] = formula
        s["calc"] = calc
    _pivot_change(anchor, change)
    _status("Calculated field " + name + " added — drag to Values zone and Apply.")


_PIVOT_VF_HELP = 'Use "Top 10", "Bottom 5", "> 1000", "<= 500", or "clear".'
_PIVOT_LF_HELP = 'Use "contains x", "begins x", "ends x", "= x", "!= x", or "clear".'


def _pivot_parse_vfilt(text):
    # {"op", "n"}, None to clear, or False for a text that is neither.
    t = text.strip()
    if not t or t.lower() == "clear":
        return None
    m = re.fullmatch(r"(?i)(top|bottom)\s+(\d+)", t)
    if m:
        return {"op": m.group(1).lower(), "n": int(m.group(2))}
    m = re.fullmatch(r"(>=|<=|>|<|=)\s*(-?\d+(?:\.\d*)?|-?\.\d+)", t)
    if m:
        return {"op": m.group(1), "n": float(m.group(2))}
    return False


def mPivotValueFilter_Click():
    anchor = _pivot_active()
    if anchor is None:
        return
    text = str(inputbox('Value filter on the row totals: "Top 10", "Bottom 5", "> 1000", "<= 500" or "clear"',
                        "Top 10") or "")
    got = _pivot_parse_vfilt(text)
    if got is False:
        msgbox(_PIVOT_VF_HELP)
        return

    def change(s):
        s["vfilt"] = got
    _pivot_change(anchor, change)
    _status("PivotTable value filter: " + (text.strip() if got else "cleared"))


def mPivotLabelFilter_Click():
    anchor = _pivot_active()
    if anchor is None:
        return
    spec = _pivot_norm_spec(_pivots[anchor])
    field = str(inputbox("Label filter — field name:", spec["rows"][0] if spec["rows"] else "") or "").strip()
    cond = str(inputbox("Condition: contains x, begins x, ends x, = x, != x, or clear", "contains ") or "")
    c = cond.strip()
    if field and c.lower() == "clear":
        got = None
    else:
        m = re.fullmatch(r"(?is)(contains|begins|ends|!=|=)(\s+.*|\s*)", cond.lstrip())
        if not field or not m:
            msgbox(_PIVOT_LF_HELP)
            return
        got = {"field": field, "op": m.group(1).lower(), "val": m.group(2).strip()}

    def change(s):
        s["lfilt"] = got
    _pivot_change(anchor, change)
    _status("PivotTable label filter: " + (field + " " + c if got else "cleared"))


def mPivotSort_Click():
    anchor = _pivot_active()
    if anchor is None:
        return
    choice = str(inputbox('Sort rows: "asc" or "desc" (by the first value field), or "label"', "desc") or "").strip().lower()
    if choice not in ("asc", "desc", "label"):
        msgbox('Use "asc", "desc", or "label".')
        return

    def change(s):
        s["sortv"] = None if choice == "label" else choice
    _pivot_change(anchor, change)
    _status("PivotTable rows sorted: " + choice)


def mPivotDelete_Click():
    anchor = _pivot_at(_active) if _active else None
    if anchor is None and len(_pivots) == 1:
        anchor = list(_pivots)[0]
    if anchor is None:
        msgbox("Click a PivotTable cell first.")
        return
    _checkpoint()
    _pivot_clear(anchor, _pivots[anchor])
    del _pivots[anchor]
    if _pt["anchor"] == anchor:
        _pivot_panel_hide()
    _mark_dirty()
    recalc()
    _repaint()
    _status("PivotTable at " + anchor + " deleted.")


def _pivot_show_details(key):
    anchor = _pivot_at(key)
    if anchor is None:
        return False
    c, r = _split(key)
    ac, ar = _split(anchor)
    if r <= ar or c < ac:
        return False
    spec = _pivot_norm_spec(_pivots[anchor])
    heads = _pivot_headers(spec)
    recs = _pivot_apply_vfilt(spec, _pivot_filtered(spec, _pivot_records(spec, True)))[:50]
    _checkpoint()
    top = ar + int(spec.get("nr") or 0) + 2
    for j, h in enumerate(heads):
        if ac + j >= NCOLS:
            break
        k = _join(ac + j, top)
        _raw[k] = h
        _style[k] = {"bold": True, "bg": "#f2f2f2"}
    for i, rec in enumerate(recs):
        for j, h in enumerate(heads):
            if ac + j >= NCOLS or top + 1 + i > NROWS:
                continue
            lab = rec.get("__" + h, "")
            k = _join(ac + j, top + 1 + i)
            if lab and lab != "(blank)":
                # The shown text, read back as the user would type it.
                _raw[k] = _lit_raw(lab) if lab.startswith("=") else lab
            else:
                _raw.pop(k, None)
    _mark_dirty()
    recalc()
    _repaint()
    _status("Show Details: " + str(len(recs)) + " source row(s) below the pivot.")
    return True


def Sheet_CellDblClick(row, col):
    _pivot_show_details(_join(int(col), int(row) + 1))
