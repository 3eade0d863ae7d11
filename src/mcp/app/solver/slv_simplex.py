# The Solver's linear engine: a two-phase simplex method on a dense tableau
# (Dantzig's rule, Bland's after a run of degenerate pivots), bounds by a
# change of variables, and depth-first branch and bound for integers. It
# works on lists of numbers and knows nothing of cells. Every loop is
# bounded by the pivot limit, the node limit, the clock or the Stop.

_SLV_BIG = 1e30
_SLV_MAX_PIVOTS = 20000


def _slv_ctx(maxit, seconds):
    return {"evals": 0, "pivots": 0, "nodes": 0, "gens": 0, "stop": "", "maxit": maxit,
            "t_end": time.time() + seconds}


def _slv_stop(ctx):
    if ctx["stop"]:
        return True
    if time.time() > ctx["t_end"]:
        ctx["stop"] = "time"
        return True
    try:
        pending = event_pending("slvStop_Click")
    except Exception:
        pending = False
    if pending:
        ctx["stop"] = "user"
        return True
    return False


def _slv_simplex(c, R, kinds, B, ctx):
    # Minimise c·u with R u (kinds) B, u >= 0. (status, u, z, duals, rc).
    m, n = len(R), len(c)
    rows = [list(r) for r in R]
    rhs = list(B)
    kinds = list(kinds)
    flip = [False] * m
    for i in range(m):
        if rhs[i] < 0:
            rows[i] = [-v for v in rows[i]]
            rhs[i] = -rhs[i]
            flip[i] = True
            kinds[i] = {"<": ">", ">": "<"}.get(kinds[i], kinds[i])
    # Columns: the variables, then one slack or surplus per inequality, then
    # the artificials.
    extra = []
    art = []
    unit = [None] * m
    for i in range(m):
        if kinds[i] == "<":
            extra.append((i, 1.0))
            unit[i] = n + len(extra) - 1
        elif kinds[i] == ">":
            extra.append((i, -1.0))
    nart0 = n + len(extra)
    for i in range(m):
        if kinds[i] != "<":
            art.append(i)
            unit[i] = nart0 + len(art) - 1
    ncol = nart0 + len(art)
    T = []
    for i in range(m):
        row = rows[i] + [0.0] * (ncol - n)
        T.append(row)
    for k, (i, s) in enumerate(extra):
        T[i][n + k] = s
    for k, i in enumerate(art):
        T[i][nart0 + k] = 1.0
    basis = list(unit)
    scale = 1.0 + max([abs(b) for b in rhs] or [0.0])

    def pivot(r, q):
        pv = T[r][q]
        T[r] = [v / pv for v in T[r]]
        rhs[r] /= pv
        for i in range(m):
            if i != r and T[i][q] != 0.0:
                f = T[i][q]
                Ti, Tr = T[i], T[r]
                for j in range(ncol):
                    Ti[j] -= f * Tr[j]
                rhs[i] -= f * rhs[r]
        basis[r] = q
        ctx["pivots"] += 1

    def run(cost, allowed):
        degen = 0
        while True:
            if ctx["pivots"] >= _SLV_MAX_PIVOTS or _slv_stop(ctx):
                return "limit"
            cb = [cost[basis[i]] for i in range(m)]
            q = -1
            best = -1e-9
            for j in range(ncol):
                if not allowed(j):
                    continue
                d = cost[j] - sum(cb[i] * T[i][j] for i in range(m))
                if d < -1e-9:
                    if degen >= 50:
                        q = j
                        break
                    if d < best:
                        best, q = d, j
            if q < 0:
                return "optimal"
            r = -1
            ratio = 0.0
            for i in range(m):
                if T[i][q] > 1e-9:
                    t = rhs[i] / T[i][q]
                    if r < 0 or t < ratio - 1e-12 or (abs(t - ratio) <= 1e-12 and basis[i] < basis[r]):
                        r, ratio = i, t
            if r < 0:
                return "unbounded"
            degen = degen + 1 if ratio <= 1e-12 else 0
            pivot(r, q)

    if art:
        cost1 = [0.0] * nart0 + [1.0] * len(art)
        st = run(cost1, lambda j: True)
        if st == "limit":
            return "limit", None, None, None, None
        if sum(rhs[i] for i in range(m) if basis[i] >= nart0) > 1e-7 * scale:
            return "infeasible", None, None, None, None
        for i in range(m):
            if basis[i] >= nart0:
                for j in range(nart0):
                    if abs(T[i][j]) > 1e-9:
                        pivot(i, j)
                        break
    cost2 = list(c) + [0.0] * (ncol - n)
    st = run(cost2, lambda j: j < nart0)
    if st != "optimal":
        return st, None, None, None, None
    u = [0.0] * ncol
    for i in range(m):
        u[basis[i]] = rhs[i]
    z = sum(c[j] * u[j] for j in range(n))
    cb = [cost2[basis[i]] for i in range(m)]

    def reduced(j):
        return cost2[j] - sum(cb[i] * T[i][j] for i in range(m))
    rc = [reduced(j) for j in range(n)]
    duals = []
    for i in range(m):
        y = -reduced(unit[i])
        duals.append(-y if flip[i] else y)
    return "optimal", u[:n], z, duals, rc


def _slv_lp(c, rows, kinds, rhs, lo, hi, ctx):
    # Minimise c·x with rows·x (kinds) rhs and lo <= x <= hi: a dict with
    # "status" and, when optimal, "x", "z", "y" (row duals) and "rc".
    n = len(c)
    cols = []  # per variable: [(u column, sign)], shift
    shift = [0.0] * n
    ncols = 0
    ub_rows = []
    for j in range(n):
        l, h = lo[j], hi[j]
        if l > -_SLV_BIG:
            shift[j] = l
            cols.append([(ncols, 1.0)])
            if h < _SLV_BIG:
                ub_rows.append((j, ncols, h - l))
            ncols += 1
        elif h < _SLV_BIG:
            shift[j] = h
            cols.append([(ncols, -1.0)])
            ncols += 1
        else:
            cols.append([(ncols, 1.0), (ncols + 1, -1.0)])
            ncols += 2
    cu = [0.0] * ncols
    for j in range(n):
        for k, s in cols[j]:
            cu[k] += s * c[j]
    R, K, B = [], [], []
    for r, kind, b in zip(rows, kinds, rhs):
        line = [0.0] * ncols
        for j in range(n):
            for k, s in cols[j]:
                line[k] += s * r[j]
        R.append(line)
        K.append(kind)
        B.append(b - sum(r[j] * shift[j] for j in range(n)))
    for j, k, width in ub_rows:
        line = [0.0] * ncols
        line[k] = 1.0
        R.append(line)
        K.append("<")
        B.append(width)
    st, u, z, duals, rcu = _slv_simplex(cu, R, K, B, ctx)
    if st != "optimal":
        return {"status": st}
    x = []
    for j in range(n):
        v = shift[j] + sum(s * u[k] for k, s in cols[j])
        w = round(v)
        if abs(v - w) <= max(1e-9 * abs(v), 1e-9):
            v = float(w)
        x.append(v)
    rc = []
    ub_of = {j: i for i, (j, _k, _w) in enumerate(ub_rows)}
    for j in range(n):
        k, s = cols[j][0]
        v = rcu[k] * s
        if j in ub_of:
            v += duals[len(rows) + ub_of[j]]
        rc.append(v)
    return {"status": "optimal", "x": x, "z": sum(c[j] * x[j] for j in range(n)),
            "y": duals[:len(rows)], "rc": rc}


def _slv_frac(x, isint):
    # The integer variable furthest from a whole number (more than 1e-6
    # away; the first on a tie), or -1.
    far, pick = 1e-6, -1
    for j, v in enumerate(x):
        if isint[j] and abs(v - round(v)) > far:
            far, pick = abs(v - round(v)), j
    return pick


def _slv_split(lo, hi, j, v):
    # The children's boxes x_j <= floor(v) and x_j >= floor(v) + 1 in the
    # order to push them: the nearer side last, so it is explored first.
    f = math.floor(v)
    down = (list(lo), list(hi))
    down[1][j] = float(f)
    up = (list(lo), list(hi))
    up[0][j] = f + 1.0
    return [up, down] if v - f <= 0.5 else [down, up]


def _slv_lp_int(c, rows, kinds, rhs, lo, hi, isint, ctx, gap=0.0):
    root = _slv_lp(c, rows, kinds, rhs, lo, hi, ctx)
    if root["status"] != "optimal":
        return root
    best = None
    stack = [(list(lo), list(hi), root)]
    while stack:
        if _slv_stop(ctx) or ctx["nodes"] >= ctx["maxit"]:
            if not ctx["stop"]:
                ctx["stop"] = "maxit"
            break
        nlo, nhi, res = stack.pop()
        if res is None:
            res = _slv_lp(c, rows, kinds, rhs, nlo, nhi, ctx)
        ctx["nodes"] += 1
        if res["status"] != "optimal":
            continue
        if best is not None and not res["z"] < best["z"] - max(gap * abs(best["z"]), 1e-9 * (1 + abs(best["z"]))):
            continue
        pick = _slv_frac(res["x"], isint)
        if pick < 0:
            x = [float(round(v)) if isint[j] else v for j, v in enumerate(res["x"])]
            best = dict(res, x=x, z=sum(c[j] * x[j] for j in range(len(x))))
            continue
        stack += [(a, b, None) for a, b in _slv_split(nlo, nhi, pick, res["x"][pick])]
    if best is None:
        return {"status": "limit" if ctx["stop"] else "infeasible"}
    return dict(best, status="limit" if ctx["stop"] else "optimal")
