# Category charts from a selected table: the table is read once from the
# computed values and turned into a chart spec; these charts do not follow
# later edits (only X-Y charts are live).
#
# A table is a block of the sheet: an optional header row, an optional
# first column of category names, then columns of numbers (series). Gaps
# (blank, text, error cells) stay gaps in lines and count 0 in bars, areas
# and pies.

_XL_COLORS = ["#4472c4", "#ed7d31", "#a5a5a5", "#ffc000", "#5b9bd5", "#70ad47", "#264478", "#9e480e"]
_CHART_NO_TABLE = "Select a table: a column of names (optional), then columns of numbers with a header row."
_CHART_FIRST = ("column", "stacked", "line", "area", "stackedarea", "combo", "doughnut", "radar", "pie")


def _chart_region(c, r):
    # The block of filled cells around (c, r), grown until no filled cell
    # touches its border.
    c0 = c1 = c
    r0 = r1 = r
    raw = _raw

    def filled(cc, rr):
        return 0 <= cc < NCOLS and 1 <= rr <= NROWS and raw.get(_join(cc, rr), "") != ""

    grown = True
    while grown:
        grown = False
        if any(filled(c0 - 1, rr) for rr in range(r0 - 1, r1 + 2)):
            c0 -= 1
            grown = True
        if any(filled(c1 + 1, rr) for rr in range(r0 - 1, r1 + 2)):
            c1 += 1
            grown = True
        if any(filled(cc, r0 - 1) for cc in range(c0 - 1, c1 + 2)):
            r0 -= 1
            grown = True
        if any(filled(cc, r1 + 1) for cc in range(c0 - 1, c1 + 2)):
            r1 += 1
            grown = True
    return c0, r0, c1, r1


def _chart_block():
    # (c0, r0, c1, r1) with 1-based rows: the selection, else the block
    # around the active cell, else None.
    if _selrange:
        r0, c0, r1, c1 = _selrange
        return c0, r0 + 1, c1, r1 + 1
    if not _active:
        return None
    try:
        c, r = _split(_active)
    except Exception:
        return None
    return _chart_region(c, r)


def _chart_val(c, r):
    return _val.get(_join(c, r), _BLANK)


def _chart_isnum(v):
    return v is not _BLANK and not isinstance(v, bool) and isinstance(v, (int, float))


def _chart_nonnum(v):
    # A value that is not empty and not a number (logicals included).
    return not _chart_isnum(v) and _celltext(v) != ""


def _chart_datefmt(key):
    fmt = str((_style.get(key) or {}).get("fmt") or "")
    return fmt.startswith("date") or (fmt.startswith("custom|") and _is_datefmt(fmt[7:]))


def _chart_disp(c, r):
    key = _join(c, r)
    v = _chart_val(c, r)
    fmt = (_style.get(key) or {}).get("fmt")
    return _applyfmt(v, fmt) if fmt and _chart_isnum(v) else _celltext(v)


def _chart_data():
    blk = _chart_block()
    if blk is None:
        return None
    c0, r0, c1, r1 = blk
    first = [_chart_val(c, r0) for c in range(c0, c1 + 1)]
    header = any(_chart_nonnum(v) for v in first[1:])
    if c1 == c0 and not _chart_isnum(first[0]):
        header = True
    d0 = r0 + 1 if header else r0
    rows = range(d0, r1 + 1)
    if not rows:
        return None
    catcol = False
    if c1 > c0:
        vals = [_chart_val(c0, r) for r in rows]
        catcol = any(_chart_nonnum(v) for v in vals) or all(_chart_datefmt(_join(c0, r)) for r in rows)
    cats = [_chart_disp(c0, r) for r in rows] if catcol else [str(k + 1) for k in range(len(rows))]
    series = []
    for pos, c in enumerate(range(c0 + 1 if catcol else c0, c1 + 1)):
        values = [_pl_number(_chart_val(c, r)) for r in rows]
        if all(v is None for v in values):
            continue
        name = _celltext(_chart_val(c, r0)) if header else "Series " + str(pos + 1)
        series.append((name, values))
    if not series or not cats:
        return None
    return cats, series, series[0][0] if len(series) == 1 else ""


def _chart_nums():
    blk = _chart_block()
    if blk is None:
        return []
    c0, r0, c1, r1 = blk
    header = any(_chart_nonnum(_chart_val(c, r0)) for c in range(c0, c1 + 1))
    d0 = r0 + 1 if header else r0
    out = []
    for c in range(c0, c1 + 1):
        nums = [_pl_number(_chart_val(c, r)) for r in range(d0, r1 + 1)]
        nums = [v for v in nums if v is not None]
        if nums:
            name = _celltext(_chart_val(c, r0)) if header else "Series " + str(len(out) + 1)
            out.append((name, nums))
    return out


def _chart_z(values):
    return [0.0 if v is None else v for v in values]


def _num_txt(v):
    v = round(float(v), 6)
    return str(int(v)) if v == int(v) else repr(v)


def _median(xs):
    n = len(xs)
    if not n:
        return 0.0
    return xs[n // 2] if n % 2 else (xs[n // 2 - 1] + xs[n // 2]) / 2.0


def _quartiles(xs):
    s = sorted(xs)
    if len(s) == 1:
        return s[0], s[0], s[0]
    n = len(s)
    return _median(s[:n // 2]), _median(s), _median(s[(n + 1) // 2:])


def _chart_bins(nums):
    lo, hi = min(nums), max(nums)
    if lo == hi:
        return [(lo, hi, len(nums))]
    n = len(nums)
    mean = sum(nums) / n
    sd = math.sqrt(sum((x - mean) ** 2 for x in nums) / (n - 1)) if n > 1 else 0.0
    span = hi - lo
    width = 3.49 * sd / n ** (1.0 / 3.0) if sd else span
    count = max(1, min(40, int(math.ceil(span / width))))
    width = span / count
    bins = []
    for i in range(count):
        a = lo + i * width
        b = hi if i == count - 1 else lo + (i + 1) * width
        k = sum(1 for x in nums if (a <= x if i == 0 else a < x) and x <= b)
        bins.append((a, b, k))
    return bins


def _chart_spec_first(kind, cats, series, title):
    n = len(cats)
    k = len(series)
    out = []
    pos = list(range(n))
    if kind in ("pie", "doughnut"):
        name, values = series[0]
        out.append({"type": "pie", "values": _chart_z(values), "labels": cats, "colors": list(_XL_COLORS),
                    "hole": 0.5 if kind == "doughnut" else 0})
        title = title or name
    elif kind == "radar":
        out.append({"type": "radar", "cats": cats,
                    "series": [{"label": nm, "values": _chart_z(v), "color": _XL_COLORS[i % 8]}
                               for i, (nm, v) in enumerate(series)]})
    elif kind == "stacked":
        base = [0.0] * n
        for i, (nm, v) in enumerate(series):
            h = _chart_z(v)
            out.append({"type": "bar", "x": pos, "w": 0.6, "h": h, "b": list(base), "color": _XL_COLORS[i % 8],
                        "label": nm})
            base = [a + b for a, b in zip(base, h)]
    elif kind in ("area", "stackedarea"):
        base = [0.0] * n
        for i, (nm, v) in enumerate(series):
            h = _chart_z(v)
            low = base if kind == "stackedarea" else [0.0] * n
            top = [a + b for a, b in zip(low, h)]
            out.append({"type": "fillarea", "x": pos, "y1": top, "y2": list(low), "color": _XL_COLORS[i % 8],
                        "alpha": 0.35})
            out.append({"type": "line", "x": pos, "y": top, "color": _XL_COLORS[i % 8], "lw": 2, "label": nm})
            if kind == "stackedarea":
                base = top
    else:
        # column, line and combo (columns for the first series, lines for the rest)
        w = 0.8 if kind == "combo" else 0.8 / k
        for i, (nm, v) in enumerate(series):
            col = _XL_COLORS[i % 8]
            if kind == "column" or (kind == "combo" and i == 0):
                off = 0.0 if kind == "combo" else -0.4 + w * (i + 0.5)
                out.append({"type": "bar", "x": [j + off for j in pos], "w": 0.92 * w, "h": _chart_z(v),
                            "color": col, "label": nm})
            else:
                out.append({"type": "line", "x": pos, "y": list(v), "color": col, "lw": 2, "label": nm})
                out.append({"type": "scatter", "x": pos, "y": list(v), "color": col, "size": 14})
    return {"series": out, "xcats": cats, "title": title or None, "grid": True, "legend": k > 1}


def _chart_multi(kind):
    data = _chart_data()
    if data is None:
        msgbox(_CHART_NO_TABLE)
        return
    cats, series, title = data
    _pl_put_spec(_chart_spec_first(kind, cats, series, title))


def _chart(kind):
    _chart_multi({"bar": "column", "line": "line", "pie": "pie"}.get(kind, "column"))


def _chart_more(kind):
    spec = {"grid": True}
    out = []
    title = ""
    if kind in ("histo", "box"):
        nums = _chart_nums()
        if kind == "histo":
            if not nums or len(nums[0][1]) < 2:
                return None, "Select a column with at least two numbers."
            name, xs = nums[0]
            bins = _chart_bins(xs)
            out.append({"type": "bar", "x": list(range(len(bins))), "w": 0.98, "h": [b[2] for b in bins],
                        "color": "#4472c4", "label": name})
            spec["xcats"] = [("[" if i == 0 else "(") + _num_txt(a) + ", " + _num_txt(b) + "]"
                             for i, (a, b, _k) in enumerate(bins)]
            title = name
        else:
            if not nums:
                return None, "Select one or more columns of numbers (a header row on top)."
            for i, (name, xs) in enumerate(nums):
                q1, med, q3 = _quartiles(xs)
                iqr = q3 - q1
                inside = [x for x in xs if q1 - 1.5 * iqr <= x <= q3 + 1.5 * iqr] or xs
                lo, hi = min(inside), max(inside)
                out.append({"type": "box", "x": [i], "w": 0.5, "q1": [q1], "med": [med], "q3": [q3], "lo": [lo],
                            "hi": [hi], "mean": [sum(xs) / len(xs)], "color": _XL_COLORS[i % 8], "label": name})
                outl = [x for x in xs if x < lo or x > hi]
                if outl:
                    out.append({"type": "scatter", "x": [i] * len(outl), "y": outl, "color": _XL_COLORS[i % 8],
                                "size": 16})
            spec["xcats"] = [nm for nm, _x in nums]
            title = nums[0][0] if len(nums) == 1 else ""
        spec["series"] = out
        spec["title"] = title or None
        return spec, ""
    data = _chart_data()
    if data is None:
        return None, _CHART_NO_TABLE
    cats, series, title = data
    n = len(cats)
    k = len(series)
    pos = list(range(n))
    if kind in ("bar", "stackedbar"):
        w = 0.8 / k
        base = [0.0] * n
        for i, (nm, v) in enumerate(series):
            h = _chart_z(v)
            if kind == "bar":
                out.append({"type": "hbar", "y": [j - 0.4 + w * (i + 0.5) for j in pos], "w": 0.92 * w, "h": h,
                            "color": _XL_COLORS[i % 8], "label": nm})
            else:
                out.append({"type": "hbar", "y": pos, "w": 0.6, "h": h, "b": list(base), "color": _XL_COLORS[i % 8],
                            "label": nm})
                base = [a + b for a, b in zip(base, h)]
        spec["ycats"] = cats
        spec["legend"] = k > 1
    elif kind == "pctcol":
        tot = [sum(abs(_chart_z(vals)[j]) for _nm, vals in series) or 1.0 for j in pos]
        base = [0.0] * n
        for i, (nm, v) in enumerate(series):
            h = [100.0 * x / t for x, t in zip(_chart_z(v), tot)]
            out.append({"type": "bar", "x": pos, "w": 0.6, "h": h, "b": list(base), "color": _XL_COLORS[i % 8],
                        "label": nm})
            base = [a + b for a, b in zip(base, h)]
        spec.update({"xcats": cats, "ylim": [0, 100], "ylabel": "%", "legend": k > 1})
    elif kind == "waterfall":
        name, v = series[0]
        groups = {"Increase": ([], [], []), "Decrease": ([], [], []), "Total": ([], [], [])}
        tops = []
        run = 0.0
        for j, x in enumerate(_chart_z(v)):
            if "total" in cats[j].lower():
                g, b, h = "Total", 0.0, x
                run = x
            else:
                g, b, h = ("Increase" if x >= 0 else "Decrease"), run, x
                run += x
            groups[g][0].append(j)
            groups[g][1].append(h)
            groups[g][2].append(b)
            tops.append(b + h)
        used = 0
        for g, col in (("Increase", "#4472c4"), ("Decrease", "#ed7d31"), ("Total", "#a5a5a5")):
            xs, hs, bs = groups[g]
            if xs:
                used += 1
                out.append({"type": "bar", "x": xs, "w": 0.6, "h": hs, "b": bs, "color": col, "label": g})
        for j in range(n - 1):
            out.append({"type": "line", "x": [j + 0.3, j + 0.7], "y": [tops[j], tops[j]], "color": "#8a909a",
                        "lw": 1})
        spec.update({"xcats": cats, "legend": used > 1})
        title = title or name
    elif kind == "funnel":
        name, v = series[0]
        av = [abs(x) for x in _chart_z(v)]
        top = max(av) if av and max(av) else 1.0
        out.append({"type": "hbar", "y": [n - 1 - j for j in pos], "w": 0.8, "h": av,
                    "b": [(top - a) / 2.0 for a in av], "color": "#4472c4", "vlab": True})
        spec.update({"ycats": list(reversed(cats)), "grid": False, "noxaxis": True})
        title = title or name
    elif kind == "pareto":
        name, v = series[0]
        pairs = sorted(zip(cats, _chart_z(v)), key=lambda p: -p[1])
        total = sum(p[1] for p in pairs) or 1.0
        pct = []
        run = 0.0
        for _c, x in pairs:
            run += x
            pct.append(100.0 * run / total)
        xs = list(range(len(pairs)))
        out.append({"type": "bar", "x": xs, "w": 0.7, "h": [p[1] for p in pairs], "color": "#4472c4", "label": name})
        out.append({"type": "line", "x": xs, "y": pct, "y2": True, "color": "#ed7d31", "lw": 2,
                    "label": "Cumulative %"})
        out.append({"type": "scatter", "x": xs, "y": pct, "y2": True, "color": "#ed7d31", "size": 14})
        spec.update({"xcats": [p[0] for p in pairs], "y2lim": [0, 100], "y2pct": True, "legend": True})
    elif kind == "bubble":
        if k < 3:
            return None, "Select three columns: X, Y and the bubble size (a header row on top)."
        xs, ys, ss = _chart_z(series[0][1]), _chart_z(series[1][1]), _chart_z(series[2][1])
        big = max([abs(s) for s in ss] or [0.0]) or 1.0
        out.append({"type": "scatter", "x": xs, "y": ys, "color": "#4472c4", "alpha": 0.6,
                    "r": [4 + 26 * math.sqrt(abs(s) / big) for s in ss], "rv": ss, "names": cats,
                    "label": series[2][0]})
        spec.update({"xlabel": series[0][0], "ylabel": series[1][0]})
    elif kind == "stock":
        if k not in (3, 4):
            return None, "Select dates, then High-Low-Close (3 columns) or Open-High-Low-Close (4 columns)."
        cols = [_chart_z(v) for _nm, v in series]
        o = cols[0] if k == 4 else None
        h, lo, c = cols[-3], cols[-2], cols[-1]
        out.append({"type": "ohlc", "x": pos, "w": 0.6, "o": o, "h": h, "l": lo, "c": c, "label": "Stock"})
        spec["xcats"] = cats
    elif kind == "treemap":
        name, v = series[0]
        pairs = sorted([(cats[j], x) for j, x in enumerate(_chart_z(v)) if x > 0], key=lambda p: -p[1])
        if not pairs:
            return None, "A treemap needs positive numbers."
        out.append({"type": "treemap", "labels": [p[0] for p in pairs], "values": [p[1] for p in pairs],
                    "colors": list(_XL_COLORS)})
        spec["grid"] = False
        title = title or name
    else:
        return None, "Unknown chart kind: " + str(kind)
    spec["series"] = out
    spec["title"] = title or None
    return spec, ""


def _chart_more_show(kind):
    spec, msg = _chart_more(kind)
    if spec is None:
        msgbox(msg)
        return
    if _pl_new_slot():
        _pl_put_spec(spec)


def _chart_first_cmd(kind):
    def cmd():
        if _pl_new_slot():
            _chart_multi(kind)
    return cmd


def _chart_pass_cmd(kind):
    def cmd():
        if _pl_new_slot():
            _chart(kind)
    return cmd


def _chart_more_cmd(kind):
    def cmd():
        _chart_more_show(kind)
    return cmd


mChartCol_Click = _chart_first_cmd("column")
mChartStacked_Click = _chart_first_cmd("stacked")
mChartLines_Click = _chart_first_cmd("line")
mChartArea_Click = _chart_first_cmd("area")
mChartStackedArea_Click = _chart_first_cmd("stackedarea")
mChartCombo_Click = _chart_first_cmd("combo")
mChartDoughnut_Click = _chart_first_cmd("doughnut")
mChartRadar_Click = _chart_first_cmd("radar")
mChartPie_Click = _chart_pass_cmd("pie")
mChart_Click = _chart_pass_cmd("bar")
mChartLine_Click = _chart_pass_cmd("line")
mChartBar_Click = _chart_more_cmd("bar")
mChartStackedBar_Click = _chart_more_cmd("stackedbar")
mChartPct_Click = _chart_more_cmd("pctcol")
mChartWaterfall_Click = _chart_more_cmd("waterfall")
mChartFunnel_Click = _chart_more_cmd("funnel")
mChartHisto_Click = _chart_more_cmd("histo")
mChartPareto_Click = _chart_more_cmd("pareto")
mChartBox_Click = _chart_more_cmd("box")
mChartBubble_Click = _chart_more_cmd("bubble")
mChartStock_Click = _chart_more_cmd("stock")
mChartTreemap_Click = _chart_more_cmd("treemap")


def _chart_select_ref(ref):
    # A macro's range (a sheet name before "!" is ignored) as the selection.
    global _selrange
    t = str(ref).rpartition("!")[2].replace("$", "").strip().upper()
    a, _c, b = t.partition(":")
    ca, ra = _split(a)
    cb, rb = _split(b or a)
    _selrange = (min(ra, rb) - 1, min(ca, cb), max(ra, rb) - 1, max(ca, cb))


def _macro_pie(ref):
    # The range becomes the selection, its top-right cell the active cell.
    global _active
    _chart_select_ref(ref)
    r0, _c0, _r1, c1 = _selrange
    _active = _join(c1, r0 + 1)
    if _pl_new_slot():
        _chart("pie")
