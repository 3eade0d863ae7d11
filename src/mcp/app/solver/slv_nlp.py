# The Solver's nonlinear engines: a quasi-Newton method (BFGS) in the bounds
# and Nelder-Mead, each inside an augmented Lagrangian for the constraints,
# and multistart. They work on lists of numbers through the problem P (a
# dict: n, lo, hi, s, ev, kinds, fs, cs, tol, ctol, central, cache, ms) and
# know nothing of cells. Every loop is bounded by the iteration option, a
# fixed count, the clock or the Stop.


def _slv_ev(P, x):
    # (scaled objective, scaled gaps with every inequality read gap <= 0),
    # or None when the point does not evaluate; cached by the point's text.
    key = repr(x)
    cache = P["cache"]
    if key in cache:
        return cache[key]
    got = P["ev"](x)
    if got is not None:
        f, gaps = got
        sg = []
        for g, c, k in zip(gaps, P["cs"], P["kinds"]):
            sg.append(-g / c if k == ">" else g / c)
        got = (f / P["fs"], sg)
    if len(cache) > 4000:
        cache.clear()
    cache[key] = got
    return got


def _slv_viol(P, gaps):
    v = 0.0
    for g, k in zip(gaps, P["kinds"]):
        v = max(v, abs(g) if k == "=" else g)
    return v


def _slv_better(a, b, ctol):
    # Is candidate a better than b? Anything beats none; feasible points
    # compare by objective and beat infeasible ones, which compare by
    # violation.
    if a is None:
        return False
    if b is None:
        return True
    fa, fb = a["viol"] <= ctol, b["viol"] <= ctol
    if fa and fb:
        return a["f"] < b["f"]
    if fa != fb:
        return fa
    return a["viol"] < b["viol"]


def _slv_clamp(P, x):
    return [min(max(v, P["lo"][j]), P["hi"][j]) for j, v in enumerate(x)]


def _slv_grad(P, fun, x, fx, central, ctx):
    # The gradient in scaled units by differences; None on a stop.
    lo, hi, s = P["lo"], P["hi"], P["s"]
    g = []
    for j in range(P["n"]):
        if _slv_stop(ctx):
            return None
        h = (1e-5 if central else 1e-7) * max(abs(x[j]), s[j])
        a = x[j] + h
        if a > hi[j]:
            a = x[j] - h
        b = 2 * x[j] - a
        b_in = lo[j] <= b <= hi[j]
        xa = list(x)
        xa[j] = a
        fa = fun(xa)
        if fa is None and b_in:
            a, b_in = b, False
            xa[j] = a
            fa = fun(xa)
        if fa is None:
            g.append(0.0)
            continue
        if central and b_in:
            xb = list(x)
            xb[j] = b
            fb = fun(xb)
            if fb is not None:
                g.append((fa - fb) / (a - b) * s[j])
                continue
        g.append((fa - fx) / (a - x[j]) * s[j])
    return g


def _slv_at_bound(P, x, j, gj):
    # Held: at a bound with the gradient pointing outward.
    lo, hi = P["lo"][j], P["hi"][j]
    if gj > 0 and lo > -_SLV_BIG and x[j] <= lo + 1e-12 * max(1.0, abs(lo)):
        return True
    return gj < 0 and hi < _SLV_BIG and x[j] >= hi - 1e-12 * max(1.0, abs(hi))


def _slv_bfgs(P, fun, x0, ctx, H=None):
    # Minimise fun in the bounds. {"x", "reason", "H"}.
    n, s, tol = P["n"], P["s"], P["tol"]
    x = _slv_clamp(P, x0)
    f = fun(x)
    if f is None:
        return {"x": x, "reason": "noeval", "H": H}
    central = P["central"]
    g = _slv_grad(P, fun, x, f, central, ctx)
    calm = 0
    it = 0
    while True:
        if g is None or _slv_stop(ctx):
            return {"x": x, "reason": "stop", "H": H}
        if it >= ctx["maxit"]:
            return {"x": x, "reason": "maxit", "H": H}
        it += 1
        free = [j for j in range(n) if not _slv_at_bound(P, x, j, g[j])]
        pg = max([abs(g[j]) for j in free] or [0.0])
        if pg <= tol * (1 + abs(f)):
            if central:
                return {"x": x, "reason": "kkt", "H": H}
            central = True
            g = _slv_grad(P, fun, x, f, central, ctx)
            continue
        if H is None:
            d = {j: -g[j] for j in free}
            t = min(1.0, 1.0 / max(pg, 1e-12))
        else:
            d = {j: -sum(H[j][k] * g[k] for k in free) for j in free}
            if sum(d[j] * g[j] for j in free) >= 0:
                H = None
                continue
            t = 1.0
        xn = fn = None
        for _ in range(40):
            xt = list(x)
            for j in free:
                xt[j] = min(max(x[j] + t * d[j] * s[j], P["lo"][j]), P["hi"][j])
            ft = fun(xt)
            if ft is not None and ft < f and ft <= f + 1e-4 * sum(g[j] * (xt[j] - x[j]) / s[j] for j in free):
                xn, fn = xt, ft
                break
            t /= 2
        if xn is None:
            # No step: drop the matrix, then try central differences.
            if H is not None:
                H = None
                continue
            if not central:
                central = True
                g = _slv_grad(P, fun, x, f, central, ctx)
                continue
            return {"x": x, "reason": "stall", "H": H}
        if fn < -1e15 or any(abs(xn[j]) > 1e12 * s[j] for j in range(n)):
            return {"x": xn, "reason": "unbounded", "H": H}
        gn = _slv_grad(P, fun, xn, fn, central, ctx)
        if gn is None:
            return {"x": xn, "reason": "stop", "H": H}
        sv = [(xn[j] - x[j]) / s[j] for j in range(n)]
        yv = [gn[j] - g[j] for j in range(n)]
        sy = sum(a * b for a, b in zip(sv, yv))
        if sy > 1e-12:
            if H is None:
                c = sy / max(sum(b * b for b in yv), 1e-300)
                H = [[c if i == j else 0.0 for j in range(n)] for i in range(n)]
            else:
                Hy = [sum(a * b for a, b in zip(H[i], yv)) for i in range(n)]
                k1 = (1 + sum(a * b for a, b in zip(yv, Hy)) / sy) / sy
                for i in range(n):
                    Hi, si, hi_ = H[i], sv[i], Hy[i]
                    for j in range(n):
                        Hi[j] += k1 * si * sv[j] - (hi_ * sv[j] + si * Hy[j]) / sy
        move = max(abs(v) for v in sv)
        calm = calm + 1 if abs(f - fn) <= tol * (1 + abs(f)) and move <= 10 * tol else 0
        x, f, g = xn, fn, gn
        if calm >= 3:
            return {"x": x, "reason": "conv", "H": H}


def _slv_nm(P, fun, x0, ctx, H=None):
    # Nelder-Mead in scaled coordinates, up to four restarts. {"x", "reason"}.
    n, s, tol = P["n"], P["s"], P["tol"]
    x = _slv_clamp(P, x0)
    f = fun(x)
    if f is None:
        return {"x": x, "reason": "noeval", "H": H}

    def val(p):
        v = fun(p)
        return _SLV_BIG if v is None else v

    it = 0
    step = 0.1
    reason = "conv"
    for _run in range(4):
        V = [(f, x)]
        for j in range(n):
            p = list(x)
            p[j] = x[j] + step * s[j]
            if p[j] > P["hi"][j]:
                p[j] = x[j] - step * s[j]
            p = _slv_clamp(P, p)
            V.append((val(p), p))
        reason = ""
        while not reason:
            if _slv_stop(ctx):
                reason = "stop"
                break
            if it >= ctx["maxit"]:
                reason = "maxit"
                break
            it += 1
            V.sort(key=lambda e: e[0])
            fb, b = V[0]
            fw, w = V[-1]
            if fw - fb <= tol * (1 + abs(fb)) and max(
                    abs(p[j] - b[j]) / s[j] for _fv, p in V for j in range(n)) <= 10 * tol:
                reason = "conv"
                break
            c = [sum(p[j] for _fv, p in V[:-1]) / n for j in range(n)]
            r = _slv_clamp(P, [2 * c[j] - w[j] for j in range(n)])
            fr = val(r)
            if fr < fb:
                e = _slv_clamp(P, [3 * c[j] - 2 * w[j] for j in range(n)])
                fe = val(e)
                V[-1] = (fe, e) if fe < fr else (fr, r)
            elif fr < V[-2][0]:
                V[-1] = (fr, r)
            else:
                t = r if fr < fw else w
                k = _slv_clamp(P, [(c[j] + t[j]) / 2 for j in range(n)])
                fk = val(k)
                if fk < fr and fk < fw:
                    V[-1] = (fk, k)
                else:
                    V = [V[0]] + [(val(q), q) for q in
                                  ([(p[j] + b[j]) / 2 for j in range(n)] for _fv, p in V[1:])]
        V.sort(key=lambda e: e[0])
        fb, b = V[0]
        gain = f - fb
        if fb < f:
            x, f = b, fb
        if reason != "conv" or gain <= tol * (1 + abs(f)):
            break
        step = 0.05
    return {"x": x, "reason": reason, "H": H}


def _slv_nlp(P, x0, method, ctx):
    # The augmented Lagrangian around the inner method. {"x", "f", "viol",
    # "reason", "lam"}.
    inner = _slv_nm if method == "Nelder-Mead" else _slv_bfgs
    kinds, tol = P["kinds"], P["tol"]
    m = len(kinds)
    lam = [0.0] * m
    rho = 10.0

    def merit(x):
        e = _slv_ev(P, x)
        if e is None:
            return None
        f, gaps = e
        t = f
        for i in range(m):
            g, li = gaps[i], lam[i]
            if kinds[i] == "=":
                t += li * g + rho * g * g / 2
            else:
                t += (max(0.0, li + rho * g) ** 2 - li * li) / (2 * rho)
        return t

    x, H, reason = list(x0), None, "noeval"
    prev_f = prev_v = None
    for _outer in range(30 if m else 1):
        r = inner(P, merit, x, ctx, H)
        x, H, reason = r["x"], r.get("H"), r["reason"]
        if reason in ("noeval", "unbounded") or not m:
            break
        f, gaps = _slv_ev(P, x)
        new = []
        for i in range(m):
            v = lam[i] + rho * gaps[i]
            new.append(v if kinds[i] == "=" else max(0.0, v))
        moved = max(abs(a - b) for a, b in zip(new, lam))
        v = _slv_viol(P, gaps)
        calm = (v <= P["ctol"] and prev_f is not None and abs(f - prev_f) <= tol * (1 + abs(f))
                and moved <= 1e-4 * (1 + max(abs(a) for a in lam)))
        lam = new
        if calm or reason == "stop" or _slv_stop(ctx):
            break
        if prev_v is not None and v > P["ctol"] and v > 0.25 * prev_v:
            rho = min(rho * 10, 1e9)
        prev_f, prev_v = f, v
    e = _slv_ev(P, x)
    if e is None:
        return {"x": x, "f": _SLV_BIG, "viol": _SLV_BIG, "reason": "noeval", "lam": lam}
    return {"x": x, "f": e[0], "viol": _slv_viol(P, e[1]), "reason": reason, "lam": lam}


def _slv_box(P, x0):
    # The search box: a missing bound lies 10 scales from the start.
    lo = [P["lo"][j] if P["lo"][j] > -_SLV_BIG else x0[j] - 10 * P["s"][j] for j in range(P["n"])]
    hi = [P["hi"][j] if P["hi"][j] < _SLV_BIG else x0[j] + 10 * P["s"][j] for j in range(P["n"])]
    return lo, hi


def _slv_multistart(P, x0, method, ctx, k):
    lo, hi = _slv_box(P, x0)
    best = None
    for i in range(k):
        if i and _slv_stop(ctx):
            break
        p = x0 if i == 0 else [lo[j] + random.random() * (hi[j] - lo[j]) for j in range(P["n"])]
        r = _slv_nlp(P, p, method, ctx)
        if r["reason"] != "noeval" and _slv_better(r, best, P["ctol"]):
            best = r
    return best if best is not None else _slv_nlp(P, x0, method, ctx)


def _slv_local(P, x0, method, ctx):
    r = _slv_multistart(P, x0, method, ctx, P["ms"]) if P["ms"] > 1 else _slv_nlp(P, x0, method, ctx)
    mag = abs(r["f"])
    if 1e-8 < mag < 1e-2 and r["reason"] not in ("noeval", "unbounded", "stop") and not ctx["stop"]:
        # A small objective: solve again with it scaled up to sharpen it.
        Q = dict(P)
        Q["fs"] = P["fs"] * mag
        Q["cache"] = {}
        r2 = _slv_nlp(Q, r["x"], method, ctx)
        if r2["reason"] != "noeval" and (r2["viol"] <= P["ctol"] or r2["viol"] <= r["viol"]):
            r2["f"] *= mag
            r2["lam"] = [v * mag for v in r2["lam"]]
            r = r2
    return r


def _slv_nlp_int(P, x0, method, ctx):
    # Depth-first branch and bound, each node a local solve in its box.
    best = None
    stack = [(list(P["lo"]), list(P["hi"]), list(x0))]
    solved = 0
    while stack:
        if _slv_stop(ctx) or solved >= ctx["maxit"]:
            if not ctx["stop"]:
                ctx["stop"] = "maxit"
            break
        lo, hi, start = stack.pop()
        solved += 1
        ctx["nodes"] += 1
        Q = dict(P)
        Q["lo"], Q["hi"] = lo, hi
        r = _slv_local(Q, _slv_clamp(Q, start), method, ctx)
        if r["reason"] == "noeval" or r["viol"] > P["ctol"]:
            continue
        if best is not None and r["f"] >= best["f"] - 1e-9 * (1 + abs(best["f"])):
            continue
        j = _slv_frac(r["x"], P["isint"])
        if j < 0:
            x = [float(round(v)) if P["isint"][k] else v for k, v in enumerate(r["x"])]
            e = _slv_ev(P, x)
            if e is not None and _slv_viol(P, e[1]) <= P["ctol"]:
                cand = {"x": x, "f": e[0], "viol": _slv_viol(P, e[1]), "reason": r["reason"], "lam": r["lam"]}
                if _slv_better(cand, best, P["ctol"]):
                    best = cand
            continue
        # Each child starts from this node's point, clamped into its box.
        stack += [(a, b, r["x"]) for a, b in _slv_split(lo, hi, j, r["x"][j])]
    return best


def _slv_de(P, x0, ctx):
    # Differential evolution, rand-to-best/1/bin. {"x", "f", "viol", "reason", "lam"}.
    n, tol = P["n"], P["tol"]
    lo, hi = _slv_box(P, x0)
    isint = P["isint"]

    def fix(x):
        return [float(round(v)) if isint[j] else v for j, v in enumerate(x)]

    def score(x):
        e = _slv_ev(P, x)
        return (_SLV_BIG, _SLV_BIG) if e is None else (e[0], _slv_viol(P, e[1]))

    def better(a, b):
        return _slv_better({"f": a[0], "viol": a[1]}, {"f": b[0], "viol": b[1]}, P["ctol"])

    NP = max(4, P["pop"]) if P["pop"] > 0 else min(100, max(20, 10 * n))
    pop = [fix(_slv_clamp(P, x0))]
    while len(pop) < NP:
        pop.append(fix([lo[j] + random.random() * (hi[j] - lo[j]) for j in range(n)]))
    sc = [score(p) for p in pop]
    b = 0
    for i in range(1, NP):
        if better(sc[i], sc[b]):
            b = i
    reason = "maxit"
    stall = 0
    for _gen in range(ctx["maxit"]):
        if _slv_stop(ctx):
            reason = "stop"
            break
        ctx["gens"] += 1
        before = sc[b]
        for i in range(NP):
            a, bb, c = random.sample([k for k in range(NP) if k != i], 3)
            F = 0.5 + 0.5 * random.random()
            jr = random.randrange(n)
            xi, xb = pop[i], pop[b]
            t = list(xi)
            for j in range(n):
                if j == jr or random.random() < 0.9:
                    v = pop[a][j] + F * (xb[j] - pop[a][j]) + F * (pop[bb][j] - pop[c][j])
                    if v < lo[j]:
                        v = lo[j] + random.random() * (xi[j] - lo[j])
                    elif v > hi[j]:
                        v = hi[j] - random.random() * (hi[j] - xi[j])
                    t[j] = v
            t = fix(t)
            st = score(t)
            if not better(sc[i], st):
                pop[i], sc[i] = t, st
                if better(st, sc[b]):
                    b = i
        now = sc[b]
        gain = before[1] - now[1] if before[1] > P["ctol"] else before[0] - now[0]
        stall = 0 if gain > tol * (1 + abs(now[0])) else stall + 1
        if stall >= max(40, 4 * n):
            reason = "conv"
            break
    f, v = sc[b]
    return {"x": pop[b], "f": f, "viol": v, "reason": "noeval" if f >= _SLV_BIG else reason,
            "lam": [0.0] * len(P["kinds"])}
