# Pivot tables, the rendering: the cross table written into ordinary cells
# at the anchor. Records are grouped once into buckets by every prefix of
# their row and column keys, so each cell is one aggregation of its bucket
# rather than a scan of the whole source.

_PIVOT_STYLE_BORDER = "1px solid #adb495"
_PIVOT_FILL = "#e2efda"


class _PivotCube:
    # The filtered records grouped by (row key prefix, column key prefix).
    # Each record is filed once under its full key; the prefix groups are
    # then joined from those few leaf groups.
    def __init__(self, spec, recs):
        self.rows = spec["rows"]
        self.cols = spec["cols"]
        nr = len(self.rows)
        nc = len(self.cols)
        names = ["__" + f for f in self.rows + self.cols]
        leaves = {}
        if not names:
            if recs:
                leaves[()] = list(recs)
        elif len(names) == 1:
            n0 = names[0]
            for rec in recs:
                k = rec.get(n0, "(blank)")
                b = leaves.get(k)
                if b is None:
                    leaves[k] = [rec]
                else:
                    b.append(rec)
            leaves = {(k,): b for k, b in leaves.items()}
        else:
            for rec in recs:
                get = rec.get
                k = tuple([get(n, "(blank)") for n in names])
                b = leaves.get(k)
                if b is None:
                    leaves[k] = [rec]
                else:
                    b.append(rec)
        # The whole set keeps the source's order (sums add up as a column
        # sum does); each leaf keeps it too.
        self.buckets = {((), ()): list(recs)} if recs else {}
        # The full keys seen, for the row and column headings.
        self.rkeys = set()
        self.ckeys = set()
        for k, group in leaves.items():
            rt, ct = k[:nr], k[nr:]
            self.rkeys.add(rt)
            self.ckeys.add(ct)
            for i in range(nr + 1):
                rp = rt[:i]
                for j in range(nc + 1):
                    if i == 0 and j == 0:
                        continue
                    bk = (rp, ct[:j])
                    b = self.buckets.get(bk)
                    if b is None:
                        self.buckets[bk] = list(group)
                    else:
                        b.extend(group)
        self.values = {}

    def agg(self, rkey, ckey, vf, code=None):
        bk = (tuple(rkey), tuple(ckey))
        f = vf["f"]
        c = code or vf.get("agg")
        if c in _PIVOT_SUM_SHOWN or c not in _PIVOT_AGG_LABEL:
            c = "sum"
        # A bucket's values of a field are read once for all its cells.
        vk = (bk, f)
        vals = self.values.get(vk)
        if vals is None:
            vals = self.values[vk] = [r.get(f, "") for r in self.buckets.get(bk, ())]
        return _pivot_agg(vals, c)

    def has(self, rkey, ckey):
        return (tuple(rkey), tuple(ckey)) in self.buckets

    def pct(self, code, value, rkey, ckey, vf):
        if code == "pct":
            tot = self.agg((), (), vf, "sum")
        elif code == "pctrow":
            tot = self.agg(rkey, (), vf, "sum")
        elif code == "pctcol":
            tot = self.agg((), ckey, vf, "sum")
        elif code == "pctparent":
            tot = self.agg(tuple(rkey)[:-1], ckey, vf, "sum")
        else:
            tot = self.agg(rkey, tuple(ckey)[:-1], vf, "sum")
        if not isinstance(value, (int, float)) or not tot:
            return 0
        return round(value * 100 / tot, 2)


def _pivot_keys(keys, fields):
    if not fields:
        return [()]
    return sorted(keys, key=lambda k: tuple(_pivot_sort_key(x) for x in k))


def _pivot_row_keys(spec, cube):
    keys = _pivot_keys(cube.rkeys, spec["rows"])
    order = spec.get("sortv")
    if order in ("asc", "desc") and spec["values"] and spec["rows"]:
        sign = -1 if order == "desc" else 1
        vf = spec["values"][0]

        def total(p):
            t = cube.agg(p, (), vf)
            return t if isinstance(t, (int, float)) and not isinstance(t, bool) else 0
        keys.sort(key=lambda k: tuple(sign * total(k[:i + 1]) for i in range(len(k))))
    return keys


def _pivot_display_rows(spec, keys):
    # Every prefix of every key when there are several row fields.
    n = len(spec["rows"])
    if n <= 1:
        return list(keys)
    seen = set()
    out = []
    for k in keys:
        for i in range(1, n + 1):
            p = k[:i]
            if p not in seen:
                seen.add(p)
                out.append(p)
    if not spec.get("sortv"):
        out.sort(key=lambda p: tuple(_pivot_sort_key(x) for x in p))
    collapsed = set(spec.get("collapsed") or [])
    shown = []
    for p in out:
        if any("|".join(p[:i]) in collapsed for i in range(1, len(p))):
            continue
        shown.append(p)
    return shown


def _pivot_clear(anchor, spec):
    ac, ar = _split(anchor)
    nr = int(spec.get("nr") or 0)
    nc = int(spec.get("nc") or 0)
    pre = _cur + "!"
    for r in range(ar, ar + nr + 1):
        for c in range(ac, min(NCOLS - 1, ac + nc) + 1):
            k = _join(c, r)
            _raw.pop(k, None)
            _style.pop(k, None)
            _val.pop(k, None)
            _gval.pop(pre + k, None)


class _PivotWriter:
    def __init__(self, anchor):
        self.anchor = anchor
        self.ac, self.ar = _split(anchor)
        self.maxc = 0
        self.pre = _cur + "!"

    def put(self, dr, dc, value, head=False, extra=None):
        c = self.ac + dc
        r = self.ar + dr
        if c >= NCOLS or r > NROWS:
            return
        k = _join(c, r)
        self.maxc = max(self.maxc, dc)
        t = _celltext(value)
        if t:
            _raw[k] = _lit_raw(t) if t.startswith("=") else t
        else:
            _raw.pop(k, None)
        st = {"pivot": self.anchor, "border": _PIVOT_STYLE_BORDER}
        if head:
            st["bold"] = True
            st["bg"] = _PIVOT_FILL
        if extra:
            st.update(extra)
        _style[k] = st
        _val[k] = value
        _gval[self.pre + k] = value


def _pivot_filter_state(spec, f, items):
    chosen = spec["sel"].get(f)
    if chosen is None:
        return "(All)"
    if not chosen:
        return "(None)"
    if len(chosen) == 1:
        return chosen[0]
    return str(len(chosen)) + " selected"


def _pivot_items(recs, f):
    return sorted({r.get("__" + f, "(blank)") for r in recs}, key=_pivot_sort_key)


@_hooked
def _pivot_render(anchor):
    spec = _pivot_norm_spec(_pivots[anchor])
    _pivots[anchor] = spec
    _pivot_clear(anchor, spec)
    allrecs = _pivot_records(spec)
    recs = _pivot_apply_vfilt(spec, _pivot_filtered(spec, allrecs))
    cube = _PivotCube(spec, recs)
    rowkeys = _pivot_row_keys(spec, cube)
    shown = _pivot_display_rows(spec, rowkeys)
    colkeys = _pivot_keys(cube.ckeys, spec["cols"]) if recs or not spec["cols"] else [()]
    rows, cols, vals = spec["rows"], spec["cols"], spec["values"]
    w = _PivotWriter(anchor)

    lists = {}

    def flist(f):
        # One item list per field and render, shared by its cells.
        got = lists.get(f)
        if got is None:
            got = lists[f] = ["(All)"] + _pivot_items(allrecs, f)
        return {"pvfield": f, "pvitems": got}

    dr = 0
    for f in spec["filters"]:
        w.put(dr, 0, f + ":", True)
        w.put(dr, 1, _pivot_filter_state(spec, f, None), False, flist(f))
        dr += 1
    if spec["filters"]:
        dr += 1
    nhead = len(cols) + 1
    rcols = max(1, len(rows))
    many_vals = len(vals) > 1
    grand_col = bool(cols) and len(colkeys) > 1
    outcols = [(ck, vf) for ck in colkeys for vf in vals]

    def col_label(ck, vf):
        if cols:
            t = " | ".join(ck) if ck else "Total"
            return t + (" / " + _pivot_value_label(vf) if many_vals else "")
        return _pivot_value_label(vf)

    for h in range(nhead):
        last = h == nhead - 1
        if last:
            for i, f in enumerate(rows):
                w.put(dr + h, i, f, True, flist(f))
            if not rows:
                w.put(dr + h, 0, "", True)
        else:
            w.put(dr + h, 0, cols[h], True)
        for j, (ck, vf) in enumerate(outcols):
            extra = flist(cols[-1]) if last and cols else None
            w.put(dr + h, rcols + j, col_label(ck, vf), True, extra)
        if grand_col:
            w.put(dr + h, rcols + len(outcols), "Grand Total" if last else "", True)
    dr += nhead
    leaf_n = len(rows)
    ranks = {}
    for j, (ck, vf) in enumerate(outcols):
        code = vf.get("agg")
        if code in ("rankd", "ranka"):
            sums = [(cube.agg(k, ck, vf), k) for k in rowkeys]
            sums = [(s if isinstance(s, (int, float)) else 0, k) for s, k in sums]
            ordered = sorted(sums, key=lambda p: p[0], reverse=(code == "rankd"))
            firsts = {}
            for i, (s, _k) in enumerate(ordered):
                firsts.setdefault(s, i + 1)
            ranks[j] = {k: firsts[s] for s, k in sums}
    running = [0] * len(outcols)
    prev = [None] * len(outcols)
    run_total = 0
    for p in shown:
        is_leaf = len(p) >= leaf_n
        sub = not is_leaf
        for i, lab in enumerate(p):
            # Body labels name their field; the item list stays on the
            # header cells, so a long field is not copied into every row.
            extra = {"pvfield": rows[i]} if rows else None
            if i == len(p) - 1 and i < leaf_n - 1:
                key = "|".join(p)
                has_kids = any(k[:len(p)] == p and len(k) > len(p) for k in rowkeys)
                if has_kids:
                    extra = dict(extra or {})
                    extra["pvkey"] = key
                    extra["pvmark"] = "+" if key in (spec.get("collapsed") or []) else "−"
            w.put(dr, i, lab, sub, extra)
        for j, (ck, vf) in enumerate(outcols):
            code = vf.get("agg")
            v = cube.agg(p, ck, vf)
            if code in _PIVOT_PCT:
                v = cube.pct(code, v, p, ck, vf)
            elif code == "run":
                if is_leaf:
                    running[j] += v if isinstance(v, (int, float)) else 0
                    v = running[j]
            elif code in ("rankd", "ranka"):
                v = ranks[j].get(p, "") if is_leaf else ""
            elif code in ("diffprev", "pctdiffprev") and is_leaf:
                cur = v if isinstance(v, (int, float)) else 0
                if prev[j] is None:
                    v = ""
                elif code == "diffprev":
                    v = cur - prev[j]
                else:
                    v = round((cur - prev[j]) * 100 / prev[j], 2) if prev[j] else 0
                prev[j] = cur
            w.put(dr, rcols + j, v, sub)
        if grand_col:
            vf = vals[0]
            code = vf.get("agg")
            if code in _PIVOT_NO_TOTAL:
                t = ""
            else:
                t = cube.agg(p, (), vf)
                if code in _PIVOT_PCT:
                    t = cube.pct(code, t, p, (), vf)
                elif code == "run" and is_leaf:
                    run_total += t if isinstance(t, (int, float)) else 0
                    t = run_total
            w.put(dr, rcols + len(outcols), t, True)
        dr += 1
    w.put(dr, 0, "Grand Total", True)
    for i in range(1, rcols):
        w.put(dr, i, "", True)
    for j, (ck, vf) in enumerate(outcols):
        code = vf.get("agg")
        if code in _PIVOT_NO_TOTAL:
            v = ""
        else:
            v = cube.agg((), ck, vf)
            if code in _PIVOT_PCT:
                v = cube.pct(code, v, (), ck, vf)
        w.put(dr, rcols + j, v, True)
    if grand_col:
        vf = vals[0]
        code = vf.get("agg")
        t = "" if code in _PIVOT_NO_TOTAL else cube.agg((), (), vf)
        if code in _PIVOT_PCT:
            t = cube.pct(code, t, (), (), vf)
        w.put(dr, rcols + len(outcols), t, True)
    spec["nr"] = dr
    spec["nc"] = w.maxc
    return spec


def _pivot_refresh_all():
    for anchor in list(_pivots):
        try:
            _pivot_render(anchor)
        except (ValueError, KeyError, IndexError):
            pass


def _pivot_rect(anchor, spec):
    ac, ar = _split(anchor)
    return ac, ar, ac + int(spec.get("nc") or 0), ar + int(spec.get("nr") or 0)


def _pivot_at(key):
    c, r = _split(key)
    for anchor, spec in _pivots.items():
        if not isinstance(spec, dict):
            continue
        c0, r0, c1, r1 = _pivot_rect(anchor, spec)
        if c0 <= c <= c1 and r0 <= r <= r1:
            return anchor
    return None
