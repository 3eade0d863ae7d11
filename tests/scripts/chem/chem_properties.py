# Component data, flashes, saturation points, envelopes and properties.
import _chem


def show(f, *args):
    try:
        r = f(*args)
    except Exception as e:
        print(type(e).__name__ + ":", e)
    else:
        print("ok", round(r, 6) if isinstance(r, float) else r)


c = _chem.component("C3")
print(list(c), c["id"], type(c["mw"]).__name__, round(c["tc"], 2), c["pc"])
print(_chem.component("c3")["id"], _chem.component("nc4")["id"])
for bad in [5, None]:
    show(_chem.component, bad)
show(_chem.component)
show(_chem.component, "XYZ")

f = _chem.flash(["C3", "nC4"], [1, 1], 330.0, 10e5)
print(list(f))
print(round(f["beta"], 6), [round(v, 6) for v in f["x"]], [round(v, 6) for v in f["y"]])
print(type(f["iter"]).__name__, type(f["two_phase"]).__name__, f["two_phase"], len(f["k"]))
g = _chem.flash(["C1"], [1], 300, 1e5)
print(g["beta"], g["two_phase"], round(g["zv"], 6))
show(_chem.flash, ["C1"], [1], 300, -5)

for name, x in [("bubble_p", 320.0), ("dew_p", 320.0), ("bubble_t", 10e5), ("dew_t", 10e5)]:
    d = getattr(_chem, name)(["C3", "nC4"], [0.4, 0.6], x)
    v = d[list(d)[0]]
    print(name, list(d), round(v, 3) if name.endswith("t") else round(v, 1), d["warnings"])
show(_chem.dew_t, ["C3", "nC4"], [0.4, 0.6], -1.0)

e = _chem.envelope(["C3", "nC4"], [0.4, 0.6], 250, 400, 10)
print(list(e), len(e["bubble_t"]) == len(e["bubble_p"]), len(e["dew_t"]) == len(e["dew_p"]))
print(type(e["crit_found"]).__name__, type(e["crit_t"]).__name__, type(e["crit_p"]).__name__)
print(len(_chem.envelope(["C3", "nC4"], [0.4, 0.6], 250, 400, 10.9)["bubble_t"]) == len(e["bubble_t"]))
show(_chem.envelope, ["C3", "nC4"], [0.4, 0.6], 250, 400)
show(_chem.envelope, ["C3", "nC4"], [0.4, 0.6], 250, 400, 1e12)
show(_chem.envelope, ["C1"], [1], 500, 600, 10)

print(round(_chem.cp_ideal("C1", 298.15), 3), round(_chem.cp_ideal("Ar", 7000), 3))
show(_chem.cp_ideal, 5, 300)
show(_chem.cp_ideal, "C1")
show(_chem.cp_ideal, "XYZ", 300)

for phase in ["vapor", "liquid", "gas", "vapour", "Vapor", 5, None]:
    show(_chem.cp, ["C3"], [1], 300, 1e5, phase)
show(_chem.cp, ["C3"], [1], 300, 1e5)
d = _chem.density(["N2"], [1], 273.15, 101325, "vapor")
print(list(d), round(d["z_factor"], 4), round(d["molar_density"], 2), round(d["mass_density"], 4))
show(_chem.density, ["N2"], [1], 273.15, 101325, "gas")
print(round(_chem.surface_tension(["nC6"], [1], 298.15) * 1000, 2))
show(_chem.surface_tension, ["C1"], [1], 300)
