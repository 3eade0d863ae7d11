# Slicers: a box of value buttons, stored as a drawing of kind "slicer",
# that filters a table (hiding the rows of the values not selected) or a
# pivot table (its selection is the pivot's own selection of that field, so
# the pivot's filter menu and the slicer show one state).

_SLICER_W = 160
_slicer_seen = None  # the items and filtered flags last handed to the grid


def _slicer_headers(c0, c1, hr):
    out = []
    for i, c in enumerate(range(c0, c1 + 1)):
        t = _disp(_join(c, hr)).strip()
        out.append(t or "Column " + str(i + 1))
    return out


def _slicer_source():
    # What the active cell offers a slicer: a pivot, a named table or the
    # current region; None when nothing.
    if not _active:
        return None
    c, r = _split(_active)
    anchor = _pivot_at(_active) if _pivots else None
    if anchor is not None:
        spec = _pivots[anchor]
        names = list(_pivot_headers(spec)) + list(spec.get("calc", {}))
        return {"piv": anchor, "names": names}
    for name, t in _tables.items():
        try:
            hr, c0, c1, dr1 = int(t["hr"]), int(t["c0"]), int(t["c1"]), int(t["dr1"])
        except (KeyError, TypeError, ValueError):
            continue
        if hr <= r <= dr1 and c0 <= c <= c1:
            return {"table": name, "c0": c0, "c1": c1, "hr": hr, "names": _slicer_headers(c0, c1, hr)}
    if not _nonempty(c, r):
        return None
    c0, r0, c1, r1 = _region(c, r)
    if r1 <= r0:
        return None
    return {"table": None, "c0": c0, "c1": c1, "hr": r0, "names": _slicer_headers(c0, c1, r0)}


def _slicer_rows(d):
    # The 1-based data rows of a table slicer's source.
    hr, c0, c1 = int(d["hr"]), int(d["c0"]), int(d["c1"])
    t = _tables.get(d.get("table")) if d.get("table") else None
    if t is not None:
        return range(hr + 1, int(t["dr1"]) + 1)
    r = hr
    while r < NROWS and any(_nonempty(c, r + 1) for c in range(c0, c1 + 1)):
        r += 1
    return range(hr + 1, r + 1)


def _slicer_pivot_recs(d):
    spec = _pivots[d["piv"]]
    return spec, _pivot_records(spec)


def _slicer_values(d):
    # [(label, has data)] in the pivot sort order.
    if d.get("piv") is not None:
        spec, recs = _slicer_pivot_recs(d)
        f = d["field"]
        others = dict(spec)
        others["sel"] = {k: v for k, v in (spec.get("sel") or {}).items() if k != f}
        alive = {r.get("__" + f, "(blank)") for r in _pivot_filtered(others, recs)}
        return [(v, v in alive) for v in _pivot_items(recs, f)]
    col = int(d["col"])
    hidden = set(_slicer_hidden(d.get("id"))) | set(_hidden_rows) | _outline_hidden()
    has = {}
    for r in _slicer_rows(d):
        label = _disp(_join(col, r))
        has[label] = has.get(label, False) or (r - 1) not in hidden
    return [(v, has[v]) for v in sorted(has, key=_pivot_sort_key)]


def _slicer_sel(d):
    if d.get("piv") is not None:
        sel = (_pivots[d["piv"]].get("sel") or {}).get(d["field"])
    else:
        sel = d.get("sel")
    return None if sel is None else list(sel)


@_hooked
def _slicer_hidden(skip=None):
    # The 0-based grid rows the table slicers hide, all but `skip`'s.
    out = set()
    for d in _drawings:
        if not isinstance(d, dict) or d.get("kind") != "slicer" or d.get("piv") is not None:
            continue
        if d.get("id") == skip or d.get("sel") is None:
            continue
        try:
            col = int(d["col"])
            rows = _slicer_rows(d)
            allowed = set(d["sel"])  # a file's selection may be no list of values
        except (KeyError, TypeError, ValueError):
            continue
        for r in rows:
            if _disp(_join(col, r)) not in allowed:
                out.add(r - 1)
    return out


def _slicer_fill(d):
    try:
        vals = _slicer_values(d)
        sel = _slicer_sel(d)
    except Exception:
        # A slicer whose source is gone shows no items.
        d["items"] = []
        d["filtered"] = False
        return
    chosen = None if sel is None else set(sel)
    d["items"] = [{"v": v, "on": chosen is None or v in chosen, "has": has} for v, has in vals]
    d["filtered"] = chosen is not None


def _slicers_state():
    return json.dumps([[d.get("id"), d.get("items"), d.get("filtered")] for d in _drawings
                       if isinstance(d, dict) and d.get("kind") == "slicer"])


@_hooked
def _slicers_refill():
    global _slicer_seen
    for d in _drawings:
        if isinstance(d, dict) and d.get("kind") == "slicer":
            _slicer_fill(d)
    _slicer_seen = _slicers_state()


@_hooked
def _slicers_follow():
    # After a repaint: the data may have moved under the slicers.
    if not any(isinstance(d, dict) and d.get("kind") == "slicer" for d in _drawings):
        return
    before = _slicer_seen
    for d in _drawings:
        if isinstance(d, dict) and d.get("kind") == "slicer":
            _slicer_fill(d)
    if _slicers_state() != before:
        _draw_apply()


def _slicer_offset(col, row):
    x = sum(_draw_num(_colw.get(str(i), _DRAW_DEF_COLW)) or 0 for i in range(col))
    y = sum(_draw_num(_rowh.get(str(i), _DRAW_DEF_ROWH)) or 0 for i in range(row - 1))
    n = sum(1 for d in _drawings if isinstance(d, dict) and d.get("kind") == "slicer")
    return x + 16 + 24 * n, y + 24 * n


def mSlicer_Click():
    src = _slicer_source()
    if src is None:
        _status("Click a cell in a table (a header row and data below it) or in a PivotTable, then Insert ▸ Slicer.")
        return
    names = src["names"]
    try:
        k = int(choose("Insert a slicer for which column?", names + ["Cancel"]))
    except NameError:
        k = 0
    if not 0 <= k < len(names):
        return
    d = {"kind": "slicer", "title": names[k], "w": _SLICER_W, "multi": False, "cols": 1}
    if src.get("piv") is not None:
        ac, ar, c1, _r1 = _pivot_rect(src["piv"], _pivots[src["piv"]])
        d["piv"], d["field"] = src["piv"], names[k]
        col, row = c1 + 1, ar
    else:
        d.update({"table": src["table"], "c0": src["c0"], "c1": src["c1"], "hr": src["hr"],
                  "col": src["c0"] + k, "sel": None})
        col, row = src["c1"] + 1, src["hr"]
    used = [_split(key)[0] for key, t in _raw.items() if t and _KEY_RE.match(key)]
    col = max([col] + [c + 1 for c in used])
    d["x"], d["y"] = _slicer_offset(col, row)
    d["h"] = max(90, min(300, 36 + 26 * len(_slicer_values(d)) + 6))
    _draw_add(d)
    _status("Slicer “" + d["title"] + "”: click a value to filter, ⌘-click (or ☰) for several, ✕ to clear.")


def _slicer_get(ident):
    i = _draw_index(ident)
    if i is None or _drawings[i].get("kind") != "slicer":
        return None
    return _drawings[i]


def _slicer_set(d, sel):
    values = [v for v, _h in _slicer_values(d)]
    if sel is not None and set(values) <= set(sel):
        sel = None
    _checkpoint()
    if d.get("piv") is not None:
        spec = _pivots[d["piv"]]
        spec.setdefault("sel", {})
        if sel is None:
            spec["sel"].pop(d["field"], None)
        else:
            spec["sel"][d["field"]] = sorted(sel, key=_pivot_sort_key)
        recalc()
        _repaint()
    else:
        d["sel"] = None if sel is None else sorted(sel, key=_pivot_sort_key)
        _apply_filters()
    _draw_apply()
    _mark_dirty()


def _slicer_say(d):
    sel = _slicer_sel(d)
    head = "Slicer “" + str(d.get("title", "")) + "”: "
    if sel is None:
        _status(head + "all values.")
        return
    sel = sorted(sel, key=_pivot_sort_key)
    _status(head + ", ".join(sel[:6]) + (" …" if len(sel) > 6 else ""))


def Sheet_SlicerClick(ident, index, add=False):
    d = _slicer_get(ident)
    if d is None:
        return
    add = add is True or str(add).strip().lower() in ("true", "1")
    values = [v for v, _h in _slicer_values(d)]
    try:
        v = values[int(index)]
    except (TypeError, ValueError, IndexError):
        return
    if add or d.get("multi"):
        sel = _slicer_sel(d)
        chosen = set(values) if sel is None else set(sel)
        if v in chosen:
            chosen.discard(v)
        else:
            chosen.add(v)
        new = sorted(chosen) if chosen else None
    else:
        new = [v]
    _slicer_set(d, new)
    _slicer_say(d)


def Sheet_SlicerClear(ident):
    d = _slicer_get(ident)
    if d is None:
        return
    _slicer_set(d, None)
    _status("Slicer “" + str(d.get("title", "")) + "”: filter cleared.")


def Sheet_SlicerMulti(ident):
    d = _slicer_get(ident)
    if d is None:
        return
    _checkpoint()
    d["multi"] = not d.get("multi")
    _draw_apply()
    _mark_dirty()
    _status("Multi-Select " + ("on: each click adds or removes a value." if d["multi"] else "off."))


@_hooked
def _slicer_print_html(d, box):
    _slicer_fill(d)
    out = ['<div style="' + box + 'background:#ffffff;border:1px solid #c8ced8;box-sizing:border-box;'
           'padding:4px;overflow:hidden;"><div style="font-weight:bold;font-size:12px;margin-bottom:4px;">'
           + _xesc(d.get("title", "")) + "</div>"]
    for it in d.get("items") or []:
        on = it.get("on")
        style = ("font-size:11px;margin:2px 0;padding:2px 4px;border:1px solid "
                 + ("#4472c4;background:#c5d5ee;" if on else "#c8ced8;background:#ffffff;"))
        out.append('<div style="' + style + '">' + _xesc(it.get("v") or "(blank)") + "</div>")
    out.append("</div>")
    return "".join(out)
