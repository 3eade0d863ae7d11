# PivotChart: a clustered column chart of a pivot's rendered cells, the row
# items on the category axis and the value columns as series.


def _pivot_chart_data(anchor):
    # (categories, [(series name, values)]) read from the rendered cells.
    spec = _pivot_norm_spec(_pivots[anchor])
    ac, ar = _split(anchor)
    head = ar + (len(spec["filters"]) + 1 if spec["filters"] else 0) + len(spec["cols"])
    first = ac + max(1, len(spec["rows"]))
    last = ar + int(spec.get("nr") or 0)

    def shown(c, r):
        v = _val.get(_join(c, r), "")
        return "" if v is None else v

    cols = []
    c = first
    while c < NCOLS:
        name = _celltext(shown(c, head))
        if name == "" or name == "Grand Total":
            break
        cols.append((c, name))
        c += 1
    if not cols:
        cols = [(first, "")]
    cats = []
    series = [[] for _ in cols]
    for r in range(head + 1, last + 1):
        label = _celltext(shown(ac, r))
        if label == "Grand Total":
            break
        cats.append(label or "Row " + str(len(cats) + 1))
        for i, (c, _name) in enumerate(cols):
            v = shown(c, r)
            series[i].append(v if isinstance(v, (int, float)) and not isinstance(v, bool) else 0)
    return cats, [(name, series[i]) for i, (_c, name) in enumerate(cols)]


def _pivot_chart_spec(cats, series):
    k = len(series)
    w = 0.8 / k
    out = []
    for i, (name, values) in enumerate(series):
        off = (i - (k - 1) / 2) * w
        out.append({"type": "bar", "x": [j + off for j in range(len(cats))], "w": w, "h": list(values),
                    "color": _XL_COLORS[i % 8], "label": name})
    return {"series": out, "xcats": cats, "title": "PivotChart", "grid": True, "legend": k > 1}


def mPivotChart_Click():
    anchor = _pivot_active()
    if anchor is None:
        return
    cats, series = _pivot_chart_data(anchor)
    if not cats or not any(v for _n, vs in series for v in vs):
        msgbox("No numeric pivot values to chart — add a value field first.")
        return
    if _pl_new_slot():
        _pl_put_spec(_pivot_chart_spec(cats, series))
        _status("PivotChart: row items on the axis, columns as series.")
