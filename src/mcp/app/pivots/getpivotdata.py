# GETPIVOTDATA: one value out of a pivot of the current sheet, computed from
# its source (selections and label filter applied), never read off the grid.


def GETPIVOTDATA(data_field, pivot_table, *pairs):
    ref = _celltext(pivot_table).upper().replace("$", "").strip()
    if not _KEY_RE.fullmatch(ref):
        return "#REF!"
    anchor = ref if ref in _pivots else _pivot_at(ref)
    if anchor is None:
        return "#REF!"
    spec = _pivot_norm_spec(dict(_pivots[anchor]))
    want = {}
    for i in range(0, len(pairs) - 1, 2):
        want[_celltext(pairs[i]).strip()] = _pivot_norm_label(_celltext(pairs[i + 1]).strip())
    name = _celltext(data_field).strip()
    vf = None
    for v in spec["values"]:
        if _pivot_value_label(v) == name or str(v.get("f")) == name:
            vf = v
            break
    if vf is None:
        return "#REF!"
    if spec["rows"] and any(f not in want for f in spec["rows"]):
        return "#REF!"
    recs = _pivot_filtered(spec, _pivot_records(spec, False, list(want)))
    for f, item in want.items():
        if f not in spec["rows"] and f not in spec["cols"]:
            recs = [r for r in recs if r.get("__" + f) == item]
    rkey = tuple(want[f] for f in spec["rows"])
    ckey = []
    for f in spec["cols"]:
        if f not in want:
            break
        ckey.append(want[f])
    cube = _PivotCube(spec, recs)
    if not cube.has(rkey, ckey):
        return "#REF!"
    code = vf.get("agg")
    v = cube.agg(rkey, ckey, vf)
    if code in ("pct", "pctrow", "pctcol"):
        v = cube.pct(code, v, rkey, ckey, vf)
    return v


_funcs["GETPIVOTDATA"] = GETPIVOTDATA
