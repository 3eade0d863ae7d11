# The Answer Report: a new sheet that describes the last solve of the
# current sheet. Everything it shows was recorded when the solve ended, so a
# report made after Restore still shows the solve's final values.

_SLV_REPORT_WIDTHS = (90, 170, 110, 150, 90, 110, 140)


def _slv_name(key):
    # The nearest text to the left in the row and the nearest text above in
    # the column (formula cells skipped), joined by a space.
    c, r = _split(key)

    def text_at(k):
        t = _raw.get(k)
        if t is None or str(t).startswith("="):
            return None
        v = _val.get(k)
        return v if isinstance(v, str) and v and not _ERRSTR(v) else None
    left = next((t for t in (text_at(_join(cc, r)) for cc in range(c - 1, -1, -1)) if t), None)
    up = next((t for t in (text_at(_join(c, rr)) for rr in range(r - 1, 0, -1)) if t), None)
    return " ".join(t for t in (left, up) if t)


def _slv_rep_text(v):
    # A report entry as the cell's typed text; None leaves the cell empty.
    if v is None or v is _BLANK:
        return None
    if isinstance(v, bool):
        return "TRUE" if v else "FALSE"
    if isinstance(v, (int, float)):
        f = float(v)
        if not math.isfinite(f):
            return _celltext(v)
        if abs(f) < 1e15:
            f = round(f, 12)
            if f.is_integer():
                return str(int(f))
        return repr(f)
    t = str(v)
    return "'" + t if t.startswith("=") else t


def _slv_num_of_text(t):
    # A variable's typed text before the solve as its value (0 when empty).
    if t is None or str(t).strip() == "":
        return 0
    v = _slv_num_text(t)
    return v if v is not None else str(t)


def _slv_report_rows(last):
    # The report as rows of (entries, bold).
    spec, res = last["spec"], last["result"]
    before, after, counts = last["before"], last["after"], last["counts"]
    linear = last["linear"]
    sigma = -1.0 if spec["sense"] == "Max" else 1.0
    tol = spec["tol"]
    eng = ("Engine: " + res["engine"] + "   ·   Solution time: " + format(last["seconds"], ".3f")
           + " s   ·   Recalculations: " + str(counts["evals"]))
    if linear:
        eng += "   ·   Simplex pivots: " + str(counts["pivots"])
    if counts["nodes"]:
        eng += "   ·   Branch-and-bound nodes: " + str(counts["nodes"])
    if counts["gens"]:
        eng += "   ·   Generations: " + str(counts["gens"])
    opts = ("Options: tolerance " + _slv_rep_text(tol) + ", iterations " + str(spec["iter"]) + ", max time "
            + _slv_rep_text(spec["time"]) + " s" + (", multistart" if spec["multi"] else "")
            + ", seed " + str(spec["seed"]))
    sense = "Value Of " + _slv_rep_text(spec["target"]) if spec["sense"] == "Value Of" else spec["sense"]
    out = [(["Sarnet Solver Answer Report"], True),
           (["Worksheet: " + last["sheet"] + "   ·   Report created: " + last["stamp"]], False),
           (["Result: " + last["message"]], False), ([eng], False), ([opts], False), ([], False),
           (["Objective Cell (" + sense + ")"], True),
           (["Cell", "Name", "Original Value", "Final Value"], True),
           ([spec["obj"], _slv_name(spec["obj"]), before.get(spec["obj"]), after.get(spec["obj"])], False),
           ([], False), (["Variable Cells"], True),
           (["Cell", "Name", "Original Value", "Final Value", "Integer",
             "Reduced Cost" if linear else "Objective Gradient"], True)]
    rc, grad = res.get("rc"), last.get("gradient")
    for j, k in enumerate(spec["vars"]):
        sens = None
        if linear and rc and spec["sense"] != "Value Of":
            sens = rc[j] * sigma
        elif not linear and grad:
            sens = grad[j]
        out.append(([k, _slv_name(k), _slv_num_of_text(last["texts"].get(k)), after.get(k),
                     "Integer" if spec["isint"][j] else "Contin", sens], False))
    out += [([], False), (["Constraints"], True),
            (["Cell", "Name", "Cell Value", "Formula", "Status", "Slack",
              "Shadow Price" if linear else "Lagrange Multiplier"], True)]
    duals = list(res.get("y") or [])
    if linear and spec["sense"] == "Value Of":
        duals = duals[1:]
    general = 0
    for key, rel, r, is_general in spec["every"]:
        value = after.get(key)
        if rel in ("int", "bin"):
            out.append(([key, _slv_name(key), value, key + (" = integer" if rel == "int" else " = binary"),
                         "Binding", 0], False))
            continue
        right = after.get(r) if isinstance(r, str) else r
        a = _slv_number_of(value)
        b = _slv_number_of(right)
        status, slack = "Not Binding", None
        if a is not None and b is not None:
            slack = abs(a - b)
            room = 1e-6 * max(1.0, abs(b))
            if (rel == "<=" and a - b > room) or (rel == ">=" and b - a > room):
                status = "Violated"
            elif rel == "=" or slack <= max(tol, 1e-9) * max(1.0, abs(b)) * 10:
                status, slack = "Binding", 0
        formula = key + rel + (r if isinstance(r, str) else _slv_rep_text(r))
        price = None
        if is_general:
            if general < len(duals) and duals[general] is not None:
                price = duals[general] * (sigma if linear else 1.0)
                if abs(price) < 1e-12:
                    price = 0
            general += 1
        out.append(([key, _slv_name(key), value, formula, status, slack, price], False))
    return out


def _slv_number_of(v):
    if v is None or v is _BLANK or v == "":
        return 0.0
    if isinstance(v, bool):
        return 1.0 if v else 0.0
    return float(v) if isinstance(v, (int, float)) else None


def slvReport_Click():
    last = _slv_last[0]
    if not last or last["sheet"] != _cur:
        _slv_say("Solve first: the report describes the last solve of this sheet.")
        return
    if len(_sheetnames) >= MAXSHEETS:
        _slv_say("This workbook holds up to " + str(MAXSHEETS) + " sheets.")
        return
    n = 1
    while "Answer" + str(n) in _sheetnames:
        n += 1
    name = "Answer" + str(n)
    _checkpoint_book()
    s = _new_sheet()
    for r, (entries, bold) in enumerate(_slv_report_rows(last), 1):
        for c, v in enumerate(entries):
            t = _slv_rep_text(v)
            if t is None:
                continue
            s["raw"][_join(c, r)] = t
            if bold:
                s["style"][_join(c, r)] = {"bold": True}
    s["colw"] = {c: w for c, w in enumerate(_SLV_REPORT_WIDTHS)}
    _stash()
    _sheets[name] = s
    _sheetnames.insert(_sheetnames.index(_cur), name)
    recalc()
    _tabs_paint()
    _mark_dirty()
    _slv_say("Added the sheet " + name + " (left of " + _cur + "). Click its tab to read it.")
    _status("Solver: the Answer Report is on the sheet " + name + ".")
