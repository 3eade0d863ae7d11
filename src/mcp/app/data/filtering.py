# AutoFilter and the rows hidden now. A filter allows display texts, so a
# formatted column ($9.99) filters by what the user sees. Data rows stop at
# the first fully blank row: a totals row below a gap is never hidden.


def _outline_hidden():
    out = set()
    for g in _outline:
        if isinstance(g, dict) and g.get("collapsed"):
            # 1-based rows r0+1..r1 are grid rows r0..r1-1.
            out.update(range(int(g["r0"]), int(g["r1"])))
    return out


@_hooked
def _hidden_now():
    hidden = set(_hidden_rows)
    hidden |= _outline_hidden()
    hidden |= set(_hook("_slicer_hidden") or ())
    if _filters:
        box = _filter_table()
        if box is not None:
            c0, hr, c1, r1 = box
            for r in range(hr + 1, r1 + 1):
                for col, allowed in _filters.items():
                    if _disp(_join(col, r)) not in allowed:
                        hidden.add(r - 1)
                        break
            hidden.discard(hr - 1)
    return hidden


def _apply_filters():
    setHiddenRows("Sheet", json.dumps(sorted(_hidden_now())))


@_hooked
def _filters_apply():
    _apply_filters()


def _filter_menu_paint():
    _menu_text("mFilter", "Remove Filter  (▾ off)" if _filter_on else "Filter  (▾ on headers)")
    hdr = _filter_box[1] - 1 if _filter_on and _filter_box else 0
    setFilterMode("Sheet", _filter_on, hdr)


def mFilter_Click():
    global _filter_on, _filter_box, _filters
    if _hook("_dt_mode_on"):
        _hook("_dt_filter_toggle")
        return
    _filter_box = None
    box = _filter_table()
    _filter_on = not _filter_on
    if _filter_on and box is not None:
        _filter_box = [box[0], box[1], box[2]]
    if not _filter_on:
        _filters = {}
    _filter_menu_paint()
    _mark_dirty()
    _apply_filters()


def Sheet_HeaderFilter(col, values):
    global _filters
    if isinstance(values, str):
        try:
            values = json.loads(values)
        except ValueError:
            values = [values]
    _filters = dict(_filters)
    _filters[int(col)] = set(str(v) for v in (values or []))
    _mark_dirty()
    _apply_filters()


def mClearFilter_Click():
    global _filter_on, _filter_box, _filters
    if _hook("_dt_mode_on"):
        _hook("_dt_clear_filters")
        return
    _filters = {}
    _filter_on = False
    _filter_box = None
    _filter_menu_paint()
    _mark_dirty()
    _apply_filters()


def _outline_group_at(row):
    # The smallest group holding the 1-based row, or None.
    best = None
    for g in _outline:
        if isinstance(g, dict) and int(g["r0"]) <= row <= int(g["r1"]):
            if best is None or int(g["r1"]) - int(g["r0"]) < int(best["r1"]) - int(best["r0"]):
                best = g
    return best


def _outline_toggle(row):
    g = _outline_group_at(row)
    if g is None:
        return
    g["collapsed"] = not g.get("collapsed")
    _mark_dirty()
    _apply_filters()
