# The sheet side of the Solver: a sheet's model checked and expanded into
# bounds and constraint rows, the linearity test, a solve through an
# evaluation that writes the variable cells and recalculates, and the
# window's Solve, Keep, Restore and Stop.

_SLV_MSG = {
    "found": "Solver found a solution. All constraints and optimality conditions are satisfied.",
    "found_int": "Solver found an integer solution within tolerance. All constraints are satisfied.",
    "converged": "Solver has converged to the current solution. All constraints are satisfied.",
    "noimprove": "Solver cannot improve the current solution. All constraints are satisfied.",
    "infeasible": "Solver could not find a feasible solution.",
    "unbounded": "The Objective Cell values do not converge (the model is unbounded).",
    "notlinear": "The linearity conditions required by Simplex LP are not satisfied. Choose GRG Nonlinear.",
    "noeval": "The model gives an error or text at the start values: Solver cannot evaluate it.",
    "maxit": "Solver stopped at the iteration limit. The values are the best found so far.",
    "time": "Solver stopped at the time limit. The values are the best found so far.",
    "user": "Solver stopped: you pushed Stop. The values are the best found so far.",
}
_SLV_MAX_VARS = 1000
_SLV_PART_RX = re.compile(r"([A-Z]{1,3})([0-9]+)(?::([A-Z]{1,3})([0-9]+))?\Z")

# The last solve: None, or its record (sheet, spec, result, texts before...).
_slv_last = [None]


@_hooked
def _slv_forget():
    # A new or opened workbook: the last solve is gone with the old one.
    _slv_last[0] = None


class _SlvRefused(Exception):
    pass


def _slv_refs(text):
    # The cells of a cell list, row by row; _SlvRefused with the message.
    out = []
    for part in re.split(r"[,;]", str(text)):
        p = part.strip().replace("$", "")
        if not p:
            continue
        if "!" in p:
            sh, _, p = p.rpartition("!")
            if sh.strip("'") != _cur:
                raise _SlvRefused("The Solver works on the cells of this sheet (" + _cur + "), not "
                                  + sh.strip("'") + ".")
        if p in _names:
            p = str(_names[p]).replace("$", "")
        m = _SLV_PART_RX.match(p.upper())
        if m is None:
            raise _SlvRefused('"' + part.strip() + '" is not a cell or a range.')
        c0, r0 = _colnum(m.group(1)), int(m.group(2))
        c1, r1 = (_colnum(m.group(3)), int(m.group(4))) if m.group(3) else (c0, r0)
        for r in range(min(r0, r1), max(r0, r1) + 1):
            for c in range(min(c0, c1), max(c0, c1) + 1):
                out.append(_join(c, r))
    return out


def _slv_num_text(t):
    try:
        v = float(str(t).strip())
    except ValueError:
        return None
    return v if math.isfinite(v) else None


def _slv_is_formula(key):
    return str(_raw.get(key, "")).startswith("=")


def _slv_number_at(key):
    # A variable's or bound cell's value as a number (empty 0, a logical 1
    # or 0), None for text or an error.
    v = _val.get(key)
    if v is None or v is _BLANK or v == "":
        return 0.0
    if isinstance(v, bool):
        return 1.0 if v else 0.0
    if isinstance(v, (int, float)):
        return float(v)
    return None


def _slv_con_text(c):
    rel = c.get("rel", "<=")
    if rel == "int":
        return str(c.get("lhs", "")).strip() + " = integer"
    if rel == "bin":
        return str(c.get("lhs", "")).strip() + " = binary"
    return str(c.get("lhs", "")).strip() + " " + rel + " " + str(c.get("rhs", "")).strip()


def _slv_opt(text, least, default, whole=False):
    v = _slv_num_text(text)
    if v is None or v < least:
        v = default
    return int(v) if whole else v


def _slv_build(m):
    # The model expanded into a problem statement, or the first refusal's text.
    if _hook("_dt_mode_on"):
        return "The Solver works on sheet cells, not a Data Table."
    try:
        obj = _slv_refs(m["obj"])
    except _SlvRefused as e:
        return "Set Objective: " + str(e)
    if len(obj) != 1:
        return "Set Objective must be one cell, e.g. B10."
    obj = obj[0]
    if not _slv_is_formula(obj):
        return "Set Objective " + obj + " must contain a formula."
    try:
        xs = _slv_refs(m["vars"])
    except _SlvRefused as e:
        return "By Changing: " + str(e)
    if not xs:
        return "By Changing: give the variable cells, e.g. B2:B4."
    if len(xs) > _SLV_MAX_VARS:
        return "By Changing: at most 1000 variable cells."
    for k in xs:
        if _slv_is_formula(k):
            return "By Changing: " + k + " holds a formula; variable cells hold numbers."
        if _slv_number_at(k) is None:
            return "By Changing: " + k + " holds text, not a number."
    if obj in xs:
        return "Set Objective cannot be one of the variable cells."
    target = None
    if m["sense"] == "Value Of":
        target = _slv_num_text(m["val"])
        if target is None:
            return "To Value Of: give a number."
    n = len(xs)
    pos = {k: j for j, k in enumerate(xs)}
    lo = [-_SLV_BIG] * n
    hi = [_SLV_BIG] * n
    isint = [False] * n
    rows = []  # (left key, rel, right: number or key)
    every = []  # every expanded row in order, bounds and int/bin too: the report's
    for k, c in enumerate(m["cons"], 1):
        name = "Constraint " + str(k) + " (" + _slv_con_text(c) + "): "
        rel = c.get("rel", "<=")
        try:
            left = _slv_refs(c.get("lhs", ""))
        except _SlvRefused as e:
            return name + str(e)
        if not left:
            return name + "give the cell reference."
        if rel in ("int", "bin"):
            for key in left:
                if key not in pos:
                    return name + key + " is not a variable cell; int and bin apply to variable cells."
                j = pos[key]
                isint[j] = True
                every.append((key, rel, None, False))
                if rel == "bin":
                    lo[j] = max(lo[j], 0.0)
                    hi[j] = min(hi[j], 1.0)
            continue
        rhs = str(c.get("rhs", "")).strip()
        if rhs.startswith("="):
            rhs = rhs[1:].strip()
        num = _slv_num_text(rhs)
        if num is None:
            try:
                right = _slv_refs(rhs)
            except _SlvRefused:
                right = []
            if not right:
                return name + "the right side must be a number, a cell or a range."
            if len(right) != 1 and len(right) != len(left):
                return name + "the right side must be one cell or a range of the same size."
        for i, key in enumerate(left):
            r = num if num is not None else (right[i] if len(right) > 1 else right[0])
            if key in pos:
                bound = r if not isinstance(r, str) else (
                    None if r in pos or _slv_is_formula(r) else _slv_number_at(r))
                if bound is not None:
                    j = pos[key]
                    if rel in ("<=", "="):
                        hi[j] = min(hi[j], bound)
                    if rel in (">=", "="):
                        lo[j] = max(lo[j], bound)
                    every.append((key, rel, r, False))
                    continue
            rows.append((key, rel, r))
            every.append((key, rel, r, True))
    if m.get("nonneg", True):
        lo = [0.0 if v <= -_SLV_BIG else v for v in lo]
    if m.get("ignint"):
        isint = [False] * n
    for j in range(n):
        if lo[j] > hi[j] + 1e-12:
            return ("The bounds of " + xs[j] + " cannot both hold (" + _celltext(lo[j]) + " > "
                    + _celltext(hi[j]) + ").")
        if isint[j]:
            if lo[j] > -_SLV_BIG:
                lo[j] = float(math.ceil(lo[j] - 1e-9))
            if hi[j] < _SLV_BIG:
                hi[j] = float(math.floor(hi[j] + 1e-9))
            if lo[j] > hi[j]:
                return "No whole number lies within the bounds of " + xs[j] + "."
    return {"obj": obj, "vars": xs, "lo": lo, "hi": hi, "isint": isint, "rows": rows, "every": every,
            "sense": m["sense"], "target": target, "method": m.get("method", "Automatic"),
            "tol": _slv_opt(m.get("tol"), 1e-14, 1e-6), "iter": _slv_opt(m.get("iter"), 1, 1000, True),
            "time": _slv_opt(m.get("time"), 0.1, 100.0), "seed": _slv_opt(m.get("seed"), 0, 1, True),
            "pop": _slv_opt(m.get("pop"), 0, 0, True), "multi": bool(m.get("multi")),
            "central": bool(m.get("central"))}


def _slv_apply(keys, x):
    # The point into the variable cells (only changed texts) and a recalc.
    changed = False
    for k, v in zip(keys, x):
        t = str(int(v)) if float(v).is_integer() and abs(v) < 1e15 else repr(float(v))
        if _raw.get(k) != t:
            _raw[k] = t
            changed = True
    if changed:
        recalc()


def _slv_evfun(spec, ctx):
    # ev(x): (objective to minimise, constraint gaps lhs - rhs) or None.
    def value(key):
        return _slv_number_at(key)

    def ev(x):
        ctx["evals"] += 1
        _slv_apply(spec["vars"], x)
        f = value(spec["obj"])
        if f is None:
            return None
        gaps = []
        if spec["sense"] == "Value Of":
            gaps.append(f - spec["target"])
            f = 0.0
        elif spec["sense"] == "Max":
            f = -f
        for key, _rel, r in spec["rows"]:
            a = value(key)
            b = r if not isinstance(r, str) else value(r)
            if a is None or b is None:
                return None
            gaps.append(a - b)
        return f, gaps
    return ev


def _slv_kinds(spec):
    k = ["="] if spec["sense"] == "Value Of" else []
    return k + [{"<=": "<", ">=": ">", "=": "="}[rel] for _key, rel, _r in spec["rows"]]


def _slv_linear(ev, x0, ctx):
    # (objective slopes, constraint slope rows, base point values) when the
    # model is linear around x0, else None.
    base = ev(x0)
    if base is None:
        return None
    n = len(x0)
    steps = [max(1.0, abs(v)) for v in x0]
    fs, gs = [], []
    for j in range(n):
        if _slv_stop(ctx):
            return None
        x = list(x0)
        x[j] += steps[j]
        got = ev(x)
        if got is None:
            return None
        fs.append((got[0] - base[0]) / steps[j])
        gs.append([(g - b) / steps[j] for g, b in zip(got[1], base[1])])
    for t in (0, 1):
        if _slv_stop(ctx):
            return None
        d = [(0.37 + 0.41 * t - 0.6 * ((7 * j + 3 * t) % 5) / 4) * steps[j] for j in range(n)]
        got = ev([x0[j] + d[j] for j in range(n)])
        if got is None:
            return None
        pf = base[0] + sum(fs[j] * d[j] for j in range(n))
        if abs(got[0] - pf) > 1e-8 * (1 + abs(base[0]) + sum(abs(fs[j] * d[j]) for j in range(n))):
            return None
        for i in range(len(base[1])):
            p = base[1][i] + sum(gs[j][i] * d[j] for j in range(n))
            if abs(got[1][i] - p) > 1e-8 * (1 + abs(base[1][i]) + sum(abs(gs[j][i] * d[j]) for j in range(n))):
                return None
    return fs, [[gs[j][i] for j in range(n)] for i in range(len(base[1]))], base


def _slv_solve(spec, ctx):
    # Runs the model; leaves the answer point in the cells. The result:
    # {"code", "engine", "x", and for a linear solve "y", "rc"}.
    random.seed(spec["seed"])
    xs = spec["vars"]
    x0 = []
    for j, k in enumerate(xs):
        v = _slv_number_at(k) or 0.0
        x0.append(min(max(v, spec["lo"][j]), spec["hi"][j]))
    ev = _slv_evfun(spec, ctx)
    lin = None
    if spec["method"] in ("Automatic", "Simplex LP"):
        lin = _slv_linear(ev, x0, ctx)
        if lin is None and (spec["method"] == "Simplex LP" or ctx["stop"]):
            _slv_apply(xs, x0)
            code = "noeval" if ev(x0) is None else ctx["stop"] or "notlinear"
            return {"code": code, "engine": spec["method"], "x": x0}
    if lin is None:
        out = _slv_nonlinear(spec, ctx, ev, x0)
        _slv_apply(xs, out["x"])
        return out
    fs, G, base = lin
    kinds = _slv_kinds(spec)
    rhs = [sum(G[i][j] * x0[j] for j in range(len(x0))) - base[1][i] for i in range(len(G))]
    anyint = any(spec["isint"])
    if anyint:
        res = _slv_lp_int(fs, G, kinds, rhs, spec["lo"], spec["hi"], spec["isint"], ctx)
        engine = "Simplex LP + branch and bound"
    else:
        res = _slv_lp(fs, G, kinds, rhs, spec["lo"], spec["hi"], ctx)
        engine = "Simplex LP"
    st = res["status"]
    if st == "optimal":
        out = {"code": "found_int" if anyint else "found", "engine": engine, "x": res["x"],
               "y": res.get("y"), "rc": res.get("rc")}
    elif st == "limit" and res.get("x") is not None:
        out = {"code": ctx["stop"] or "maxit", "engine": engine, "x": res["x"]}
    else:
        out = {"code": (ctx["stop"] or "maxit") if st == "limit" else st, "engine": engine, "x": x0}
    if ctx["stop"] == "user" and out["code"] != "infeasible":
        out["code"] = "user"
    _slv_apply(xs, out["x"])
    return out


def _slv_nonlinear(spec, ctx, ev, x0):
    # The nonlinear solve from x0: scales, the problem, the engine and the
    # result's code and shadow prices.
    n = len(x0)
    lo, hi = spec["lo"], spec["hi"]
    s = []
    for j in range(n):
        v = max(abs(x0[j]), 1.0)
        if lo[j] > -_SLV_BIG and hi[j] < _SLV_BIG:
            v = max(min(v, hi[j] - lo[j]), 1e-6)
        s.append(v)
    base = ev(x0)
    if base is None:
        return {"code": "noeval", "engine": spec["method"], "x": x0}
    cs = [max(abs(spec["target"]), 1.0)] if spec["sense"] == "Value Of" else []
    for key, _rel, r in spec["rows"]:
        a = _slv_number_at(key)
        b = r if not isinstance(r, str) else _slv_number_at(r)
        cs.append(max(abs(a), abs(b), 1.0))
    tol = spec["tol"]
    method = "Nelder-Mead" if spec["method"] == "Nelder-Mead" else "BFGS"
    engine = "Nelder-Mead" if method == "Nelder-Mead" else "GRG Nonlinear (BFGS + augmented Lagrangian)"
    anyint = any(spec["isint"])
    ms = (spec["pop"] if spec["pop"] > 1 else 10) if spec["multi"] and spec["method"] != "Evolutionary" else 1
    P = {"n": n, "lo": lo, "hi": hi, "s": s, "ev": ev, "kinds": _slv_kinds(spec),
         "fs": abs(base[0]) if abs(base[0]) >= 1e-12 else 1.0, "cs": cs, "tol": tol,
         "ctol": max(min(tol, 1e-6), 1e-7), "central": spec["central"], "cache": {}, "ms": ms,
         "isint": spec["isint"], "pop": spec["pop"]}
    if ms > 1:
        engine += ", multistart " + str(ms)
    if spec["method"] == "Evolutionary":
        engine = "Evolutionary (differential evolution)"
        r = _slv_de(P, x0, ctx)
        if not anyint and r["viol"] <= P["ctol"] and not ctx["stop"] and r["reason"] != "stop":
            maxit = ctx["maxit"]
            ctx["maxit"] = max(maxit, 200)
            r2 = _slv_local(P, r["x"], "BFGS", ctx)
            ctx["maxit"] = maxit
            if r2["reason"] != "noeval" and _slv_better(r2, r, P["ctol"]):
                r = r2
                engine += " + BFGS polish"
        code = {"kkt": "noimprove", "conv": "noimprove", "stall": "noimprove"}.get(r["reason"], r["reason"])
    elif anyint:
        engine += " + branch and bound"
        r = _slv_nlp_int(P, x0, method, ctx)
        if r is None:
            return {"code": ctx["stop"] or "infeasible", "engine": engine, "x": x0}
        code = ctx["stop"] or "found_int"
    else:
        r = _slv_local(P, x0, method, ctx)
        code = {"kkt": "found", "conv": "converged", "stall": "converged"}.get(r["reason"], r["reason"])
    if code in ("found", "converged", "noimprove", "found_int") and r["viol"] > 1e-6:
        code = "infeasible"
    if code == "stop":
        code = ctx["stop"] or "time"
    if ctx["stop"] == "user" and code != "infeasible":
        code = "user"
    sigma = -1.0 if spec["sense"] == "Max" else 1.0
    y = []
    for i, k in enumerate(P["kinds"]):
        if spec["sense"] == "Value Of" and i == 0:
            continue
        v = -sigma * r["lam"][i] * P["fs"] / cs[i]
        y.append(-v if k == ">" else v)
    x = [float(round(v)) if spec["isint"][j] else v for j, v in enumerate(r["x"])]
    return {"code": code, "engine": engine, "x": x, "y": y}


# ---- the window's commands ------------------------------------------------------------

def _slv_say(msg):
    setText("slvMsg", msg)


def slvStop_Click():
    # Handlers run one at a time: a solve has already seen this click.
    if not (_slv_last[0] and _slv_last[0].get("running")):
        _slv_say("No solve runs now. Stop ends a solve while it runs.")


def _slv_values(spec):
    # The values of the objective, the variables and the constraints' cells.
    keys = [spec["obj"]] + spec["vars"]
    for key, _rel, r, _gen in spec["every"]:
        keys.append(key)
        if isinstance(r, str):
            keys.append(r)
    return {k: _val.get(k) for k in keys}


def _slv_gradient(spec, seconds):
    # The objective's slope per variable cell by forward differences, in the
    # cells' units; variables the time budget leaves out get None.
    xs = spec["vars"]
    x = [_slv_number_at(k) or 0.0 for k in xs]
    f0 = _slv_number_at(spec["obj"])
    out = [None] * len(xs)
    if f0 is None:
        return out
    t_end = time.time() + seconds
    try:
        for j in range(len(xs)):
            if time.time() > t_end:
                break
            h = 1e-7 * max(abs(x[j]), 1.0)
            p = list(x)
            p[j] += h
            _slv_apply(xs, p)
            f = _slv_number_at(spec["obj"])
            if f is not None:
                out[j] = (f - f0) / h
    finally:
        _slv_apply(xs, x)
    return out


def slvSolve_Click():
    m = _slv_model_of(_slv_models.get(_cur))
    spec = _slv_build(m)
    if isinstance(spec, str):
        _slv_say(spec)
        return
    texts = {k: _raw.get(k) for k in spec["vars"]}
    before = _slv_values(spec)
    _checkpoint()
    ctx = _slv_ctx(spec["iter"], spec["time"])
    t0 = time.time()
    try:
        res = _slv_solve(spec, ctx)
        recalc()
        linear = res["engine"].startswith("Simplex LP")
        grad = None
        if not linear and res["code"] not in ("noeval", "user"):
            grad = _slv_gradient(spec, max(5.0, 0.2 * spec["time"]))
    except Exception as e:
        _cells_put(texts)
        recalc()
        _repaint()
        _slv_say("The solve stopped on an error: " + str(e))
        return
    _mark_dirty()
    _repaint()
    secs = time.time() - t0
    msg = _SLV_MSG[res["code"]]
    _slv_last[0] = {"sheet": _cur, "spec": spec, "result": res, "texts": texts, "pending": True,
                    "before": before, "after": _slv_values(spec), "seconds": secs, "gradient": grad,
                    "linear": linear, "message": msg, "stamp": time.strftime("%Y-%m-%d %H:%M:%S"),
                    "counts": {k: ctx[k] for k in ("evals", "pivots", "nodes", "gens")}}
    _slv_say(msg + "  " + spec["obj"] + " = " + _celltext(_val.get(spec["obj"])) + " · " + res["engine"]
             + " · " + str(ctx["evals"]) + " recalcs, " + format(secs, ".2f") + " s")
    _status("Solver: " + msg)


def slvKeep_Click():
    if _slv_last[0]:
        _slv_last[0]["pending"] = False
    _slv_say("Kept the Solver solution. (Edit ▸ Undo still takes it back.)")


def slvRestore_Click():
    last = _slv_last[0]
    if not last:
        return
    if last["sheet"] != _cur:
        _slv_say("Go back to " + last["sheet"] + " to restore its values.")
        return
    _checkpoint()
    _cells_put(last["texts"])
    last["pending"] = False
    recalc()
    _mark_dirty()
    _repaint()
    _slv_say("Restored the original values of the variable cells.")
