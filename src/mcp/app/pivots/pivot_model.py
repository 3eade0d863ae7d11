# Pivot tables, the model: the stored definition and its normalisation,
# the records read from the source block, item labels and their order,
# calculated and date fields, the filters and the aggregations.

_PIVOT_AGG_LABEL = {
    "sum": "Sum", "count": "Count", "average": "Average", "min": "Min", "max": "Max",
    "product": "Product", "countnums": "CountNums", "distinct": "Distinct",
    "stdev": "StdDev", "stdevp": "StdDevP", "var": "Var", "varp": "VarP",
    "pct": "%", "pctrow": "%Row", "pctcol": "%Col", "run": "Run",
    "pctparent": "%Parent", "pctparentcol": "%ParentCol", "rankd": "Rank",
    "ranka": "RankAsc", "diffprev": "Diff", "pctdiffprev": "%Diff",
}

_PT_AGG_UI = {
    "sum": "Sum", "count": "Count", "average": "Average", "min": "Min", "max": "Max",
    "product": "Product", "countnums": "Count Nums", "distinct": "Distinct",
    "stdev": "StdDev", "stdevp": "StdDevP", "var": "Var", "varp": "VarP",
    "pct": "% of Total", "pctrow": "% of Row", "pctcol": "% of Column", "run": "Running Total",
    "pctparent": "% of Parent Row", "pctparentcol": "% of Parent Col", "rankd": "Rank Desc",
    "ranka": "Rank Asc", "diffprev": "Diff from Prev", "pctdiffprev": "% Diff from Prev",
}

# Codes that aggregate as a sum and are shown some other way.
_PIVOT_SUM_SHOWN = {"pct", "pctrow", "pctcol", "run", "pctparent", "pctparentcol",
                    "rankd", "ranka", "diffprev", "pctdiffprev"}
_PIVOT_PCT = {"pct", "pctrow", "pctcol", "pctparent", "pctparentcol"}
_PIVOT_NO_TOTAL = {"rankd", "ranka", "diffprev", "pctdiffprev"}

_PIVOT_MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
_PIVOT_MONTH_NUM = {m.lower(): i + 1 for i, m in enumerate(_PIVOT_MONTHS)}
_PIVOT_DATE_GROUPS = ("Years", "Quarters", "Months", "Weeks")

_PIVOT_MDY = re.compile(r"(\d{1,2})/(\d{1,2})/(\d{4})")
_PIVOT_ISO = re.compile(r"(\d{4})-(\d{2})-(\d{2})")
_PIVOT_DATE_LEAD = re.compile(r"(\d{1,2})/(\d{1,2})/(\d{4})(?: - .*)?", re.S)


def _pivot_agg_code(token):
    # A typed token ("Sum", "avg", "% of Total" label "%") to its code.
    t = str(token or "").strip().lower()
    if t == "avg":
        return "average"
    for code, label in _PIVOT_AGG_LABEL.items():
        if label.lower() == t or code == t:
            return code
    return None


def _pivot_agg_label(code):
    return _PIVOT_AGG_LABEL.get(code, "Sum")


def _pivot_value_label(vf):
    return _pivot_agg_label(vf.get("agg")) + " of " + str(vf.get("f"))


def _pivot_norm_spec(spec):
    if "rows" not in spec:
        rowf = spec.pop("rowf", None)
        spec["rows"] = [rowf] if rowf else []
        spec["values"] = [{"f": spec.pop("valf", None) or "Qty", "agg": spec.pop("agg", None) or "sum"}]
    for key in ("cols", "filters", "values", "collapsed"):
        if not isinstance(spec.get(key), list):
            spec[key] = []
    for key in ("sel", "calc"):
        if not isinstance(spec.get(key), dict):
            spec[key] = {}
    if not spec["values"]:
        spec["values"] = [{"f": "Qty", "agg": "sum"}]
    return spec


def _pivot_norm_label(text):
    t = str(text).strip()
    if not t:
        return "(blank)"
    if "/" not in t and "-" not in t:
        return t
    m = _PIVOT_MDY.fullmatch(t)
    if m:
        return str(int(m.group(1))) + "/" + str(int(m.group(2))) + "/" + m.group(3)
    m = _PIVOT_ISO.fullmatch(t)
    if m:
        return str(int(m.group(2))) + "/" + str(int(m.group(3))) + "/" + m.group(1)
    return t


def _pivot_sort_key(label):
    t = str(label)
    if t == "(blank)":
        return (3, 0, 0, 0, "")
    m = _PIVOT_DATE_LEAD.fullmatch(t)
    if m:
        return (0, int(m.group(3)), int(m.group(1)), int(m.group(2)), t)
    mon = _PIVOT_MONTH_NUM.get(t.lower())
    if mon is not None:
        return (1, mon, 0, 0, t)
    try:
        x = float(t.replace(",", ""))
        if x == x:
            return (1, x, 0, 0, t)
    except ValueError:
        pass
    return (2, 0, 0, 0, t.lower())


def _asnum(v):
    # A value that converts to a float, as that float; None otherwise.
    t = type(v)
    if t is float:
        return v
    if t is int:
        return float(v)
    if v is None or v is _BLANK or (isinstance(v, str) and (v == "" or v.startswith("#"))):
        return None
    try:
        x = float(v)
    except (TypeError, ValueError):
        return None
    return x


def _pivot_calc_eval(formula, record):
    text = str(formula)
    for f in record:
        if f.startswith("__"):
            continue
        x = _asnum(record[f])
        text = text.replace("[" + f + "]", repr(x if x is not None else 0))
    try:
        out = _wall_fn(text, {})()
    except (NameError, SyntaxError, TypeError, ValueError, ZeroDivisionError, ArithmeticError):
        return 0
    if isinstance(out, bool) or not isinstance(out, (int, float)):
        return 0
    return out


def _pivot_cell_value(pre, key):
    # The record value of a source cell: its computed value, the empty text
    # for a formula without one, else the literal of its raw text.
    v = _gval.get(pre + key)
    if v is not None and v is not _BLANK and not (isinstance(v, str) and v == ""):
        return v
    raw = _raw.get(key, "")
    if raw.startswith("="):
        return ""
    return _lit(raw) if raw else ""


def _pivot_label_of(key, v, memo=None):
    # memo, when given, keeps the labels of a run of cells: a column holds
    # few distinct (value, format) pairs.
    st = _style.get(key)
    fmt = st.get("fmt") if st else None
    if memo is not None:
        mk = (v.__class__, v, fmt)
        got = memo.get(mk)
        if got is not None:
            return got
    if fmt and not (isinstance(v, str) and v == ""):
        lab = _pivot_norm_label(_applyfmt(v, fmt))
    else:
        lab = _pivot_norm_label(_celltext(v))
    if memo is not None:
        memo[mk] = lab
    return lab


def _pivot_headers(spec):
    c0, hr, c1, _r1 = [int(x) for x in spec["src"]]
    return [_disp(_join(c, hr)) for c in range(c0, c1 + 1)]


_PIVOT_GROUP_OF = re.compile(r"(?:Years|Quarters|Months|Weeks) \((.*)\)", re.S)


def _pivot_used(spec, heads, extra=()):
    # (fields whose item labels the pivot reads, fields whose values it
    # reads) among the headers, with the fields in extra; a large source
    # pays only for those.
    labels = set(spec["rows"]) | set(spec["cols"]) | set(spec["filters"]) | set(spec.get("sel") or {})
    labels.update(extra)
    lf = spec.get("lfilt")
    if isinstance(lf, dict) and lf.get("field"):
        labels.add(str(lf["field"]))
    values = {str(v.get("f")) for v in spec["values"]}
    for formula in (spec.get("calc") or {}).values():
        values.update(re.findall(r"\[([^\]]*)\]", str(formula)))
    for f in list(labels) + list(values):
        m = _PIVOT_GROUP_OF.fullmatch(f)
        if m:
            labels.add(m.group(1))
    hs = set(heads)
    return labels & hs, (values | labels) & hs


def _pivot_records(spec, every=False, extra=()):
    # One record per data row: each used field's value and, under "__" +
    # field, its item label (also for the fields in extra); with every,
    # all fields with their labels.
    c0, hr, c1, r1 = [int(x) for x in spec["src"]]
    heads = _pivot_headers(spec)
    if every:
        labels = values = set(heads)
    else:
        labels, values = _pivot_used(spec, heads, extra)
    pre = _cur + "!"
    # A column without any style labels its cells by value alone: one
    # look-up per text instead of a style look-up and a call per cell.
    styled = {k.rstrip("0123456789") for k in _style}
    cols = [(f, letters, pre + letters, "__" + f, f in values, f in labels, letters in styled)
            for f, letters in zip(heads, [_colname(c) for c in range(c0, c1 + 1)])]
    recs = []
    gv = _gval
    memo = {}
    plain = {}
    texts = {}
    for r in range(hr + 1, r1 + 1):
        rec = {}
        anything = False
        row = str(r)
        for f, letters, qual, lkey, keep, lab, has_style in cols:
            v = gv.get(qual + row)
            if v is None or v is _BLANK or (type(v) is str and v == ""):
                v = _pivot_cell_value(pre, letters + row)
            if not anything and not (type(v) is str and v == ""):
                anything = True
            if keep:
                rec[f] = v
                if lab:
                    if has_style:
                        rec[lkey] = _pivot_label_of(letters + row, v, memo)
                    else:
                        # Texts, numbers and logicals that print alike get
                        # their own entries by type.
                        if type(v) is str:
                            by_type = texts
                        else:
                            by_type = plain.get(v.__class__)
                            if by_type is None:
                                by_type = plain[v.__class__] = {}
                        got = by_type.get(v)
                        if got is None:
                            got = by_type[v] = _pivot_label_of(letters + row, v)
                        rec[lkey] = got
        if anything:
            recs.append(rec)
    for name, formula in spec.get("calc", {}).items():
        for rec in recs:
            v = _pivot_calc_eval(formula, rec)
            rec[name] = v
            rec["__" + name] = _pivot_norm_label(_celltext(v))
    for h in _pivot_date_fields([h for h in heads if h in labels], recs):
        _pivot_add_date_groups(h, recs)
    return recs


def _pivot_date_fields(heads, recs):
    out = []
    for h in heads:
        seen = False
        ok = True
        for rec in recs:
            lab = rec["__" + h]
            if lab == "(blank)":
                continue
            seen = True
            if not _PIVOT_MDY.fullmatch(lab):
                ok = False
                break
        if seen and ok:
            out.append(h)
    return out


def _pivot_group_names(h):
    return [g + " (" + h + ")" for g in _PIVOT_DATE_GROUPS]


def _pivot_mdy(serial):
    y, m, d = _ymd(serial)
    return str(m) + "/" + str(d) + "/" + str(y)


def _pivot_add_date_groups(h, recs):
    names = _pivot_group_names(h)
    serials = []
    for rec in recs:
        m = _PIVOT_MDY.fullmatch(rec["__" + h])
        serials.append(_serial(int(m.group(3)), int(m.group(1)), int(m.group(2))) if m else None)
    first = min((s for s in serials if s is not None), default=0)
    for rec, s in zip(recs, serials):
        if s is None:
            vals = ["", "", "", ""]
        else:
            y, mo, _d = _ymd(s)
            w0 = first + (s - first) // 7 * 7
            vals = [str(y), "Qtr" + str((mo - 1) // 3 + 1), _PIVOT_MONTHS[mo - 1],
                    _pivot_mdy(w0) + " - " + _pivot_mdy(w0 + 6)]
        for name, v in zip(names, vals):
            rec[name] = v
            rec["__" + name] = _pivot_norm_label(v)


def _pivot_all_fields(spec, recs=None):
    # The fields a pivot offers: the headers, each date field followed by
    # its four groups, then the calculated fields.
    heads = _pivot_headers(spec)
    if recs is None:
        recs = _pivot_records(spec, True)
    dates = set(_pivot_date_fields(heads, recs))
    out = []
    for h in heads:
        out.append(h)
        if h in dates:
            out.extend(_pivot_group_names(h))
    out.extend(spec.get("calc", {}))
    return out


def _pivot_label_match(label, op, val):
    a = str(label).lower()
    b = str(val).lower()
    if op == "contains":
        return b in a
    if op == "begins":
        return a.startswith(b)
    if op == "ends":
        return a.endswith(b)
    if op == "!=":
        return a != b
    return a == b


def _pivot_filtered(spec, recs):
    for f, chosen in spec.get("sel", {}).items():
        if chosen is None:
            continue
        if not chosen:
            return []
        allowed = set(chosen)
        recs = [r for r in recs if r.get("__" + f, "(blank)") in allowed]
    lf = spec.get("lfilt")
    if isinstance(lf, dict) and lf.get("field"):
        f = "__" + str(lf["field"])
        recs = [r for r in recs if _pivot_label_match(r.get(f, "(blank)"), lf.get("op"), lf.get("val", ""))]
    return recs


def _pivot_agg(vals, code):
    if code == "count":
        return len(vals)
    if code == "distinct":
        return len({_celltext(v) for v in vals if not (v is None or v is _BLANK or v == "")})
    nums = []
    for v in vals:
        # Numbers as they are; only other values pay for the conversion.
        t = type(v)
        if t is float:
            nums.append(v)
        elif t is int:
            nums.append(float(v))
        else:
            x = _asnum(v)
            if x is not None:
                nums.append(x)
    if code == "countnums":
        return len(nums)
    if code == "average":
        return sum(nums) / len(nums) if nums else "#DIV/0!"
    if code == "min":
        return min(nums) if nums else 0
    if code == "max":
        return max(nums) if nums else 0
    if code == "product":
        if not nums:
            return 0
        p = 1.0
        for x in nums:
            p *= x
        return p
    if code in ("stdev", "var", "stdevp", "varp"):
        n = len(nums)
        sample = code in ("stdev", "var")
        if n < (2 if sample else 1):
            return 0
        mean = sum(nums) / n
        ss = sum((x - mean) ** 2 for x in nums)
        var = ss / (n - 1 if sample else n)
        return math.sqrt(var) if code.startswith("stdev") else var
    return sum(nums)


def _pivot_rowkey(rec, fields):
    return tuple(rec.get("__" + f, "(blank)") for f in fields)


def _pivot_apply_vfilt(spec, recs):
    vf = spec.get("vfilt")
    if not isinstance(vf, dict) or not spec["rows"] or not spec["values"]:
        return recs
    first = spec["values"][0]
    groups = {}
    order = []
    for rec in recs:
        k = _pivot_rowkey(rec, spec["rows"])
        if k not in groups:
            groups[k] = []
            order.append(k)
        groups[k].append(rec.get(first["f"], ""))
    totals = {}
    for k in order:
        t = _pivot_agg(groups[k], first.get("agg"))
        totals[k] = t if isinstance(t, (int, float)) and not isinstance(t, bool) else 0
    op = str(vf.get("op", "")).lower()
    try:
        n = float(vf.get("n", 0))
    except (TypeError, ValueError):
        n = 0
    if op in ("top", "bottom"):
        ranked = sorted(order, key=lambda k: totals[k], reverse=(op == "top"))
        keep = set(ranked[:max(0, int(n))])
    else:
        tests = {">": lambda x: x > n, "<": lambda x: x < n, ">=": lambda x: x >= n, "<=": lambda x: x <= n}
        test = tests.get(op, lambda x: x == n)
        keep = {k for k in order if test(totals[k])}
    return [r for r in recs if _pivot_rowkey(r, spec["rows"]) in keep]
