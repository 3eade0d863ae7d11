# The column function: a solved column's balances and result record, through
# _chem.column and through chem.Column, and the errors in the order the
# checks run.
import _chem
import chem


def show(f, *args):
    try:
        r = f(*args)
    except Exception as e:
        print(type(e).__name__ + ":", e)
    else:
        return r


def balance(r, F, z):
    # Largest component-balance error over the column, relative to F.
    d, b = r["distillate"], r["bottoms"]
    return max(abs(F * z[i] - d["f"] * d["z"][i] - b["f"] * b["z"][i]) / F for i in range(len(z)))


# A propane / n-butane splitter.
cfg = {"ids": ["C3", "nC4"], "z": [0.4, 0.6], "F": 10, "T": 320, "P": 1.5e6, "N": 10,
       "feed_stage": 5, "R": 2.5, "D": 4}
r = _chem.column(cfg)
print(list(r))
print(r["converged"], r["note"].startswith("NR"), r["iterations"] > 0, r["n_stages"])
print([len(r[k]) for k in ("t", "p", "l", "v", "x", "y")], {len(row) for row in r["x"] + r["y"]})
print(r["condenser_q"] < 0 < r["reboiler_q"], r["p"][0], r["p"][-1])
print(all(a < b for a, b in zip(r["t"], r["t"][1:])))
print(list(r["distillate"]), round(r["distillate"]["f"], 9), round(r["bottoms"]["f"], 9))
print(balance(r, 10, [0.4, 0.6]) < 1e-6, r["distillate"]["z"][0] > 0.9, r["bottoms"]["z"][1] > 0.9)
print(type(r["t"][0]).__name__, type(r["n_stages"]).__name__, type(r["condenser_q"]).__name__)

# Fractions are normalised; a fractional N is cut toward zero; further
# arguments are ignored.
r3 = _chem.column({"ids": ["C3", "nC4", "nC5"], "z": [1, 1, 2], "F": 4, "T": 340, "P": 8e5,
                   "N": 20.9, "feed_stage": 10, "R": 3, "D": 2}, "ignored")
print(r3["n_stages"], balance(r3, 4, [0.25, 0.25, 0.5]) < 1e-6)

# "mesh" without a recovery specification takes the default path.
mesh = _chem.column(dict(cfg, solver="mesh"))
dflt = _chem.column(dict(cfg, solver=""))
print(mesh["converged"], mesh["t"] == dflt["t"], mesh["note"] == dflt["note"])

# A run stopped before convergence still returns its profiles.
short = _chem.column(dict(cfg, max_iter=1))
print(short["converged"], short["n_stages"], len(short["t"]), short["distillate"] is not None)

# The script class: bubble-point feed, default feed stage and distillate.
m = chem.Mixture({"C3": 0.4, "nC4": 0.6})
res = chem.Column(m, N=10, P=1.5e6, R=2.5, F=10).solve()
print(res)
print(res.stages() == list(range(1, 12)), res.liquid_profile(0) == res.liquid_profile("C3"))
print(res.distillate.flow == 5.0 or round(res.distillate.flow, 9), res.bottoms.z[1] > res.distillate.z[1])

base = {"ids": ["C3", "nC4"], "z": [0.4, 0.6], "T": 320, "P": 1.5e6, "N": 10, "R": 2.5, "D": 0.4}
for args in [(), (None,), ([1],), ({},), ({"ids": "C3"},), ({"ids": ["C3", "XX"]},),
             ({"ids": ["C3", "nC4"]},), ({"ids": ["C3", "nC4"], "z": [1]},),
             ({"ids": ["C3", "nC4"], "z": [1, "a"]},), ({"ids": ["C3", "nC4"], "z": [0, 0]},),
             (dict(base, P=None),), (dict(base, P=0),), (dict(base, N=0),), (dict(base, N=0.9),),
             (dict(base, N="10"),), (dict(base, N=10 ** 9),), (dict(base, D=2),)]:
    show(_chem.column, *args)
cfg_no_p = dict(base)
del cfg_no_p["P"]
show(_chem.column, cfg_no_p)
