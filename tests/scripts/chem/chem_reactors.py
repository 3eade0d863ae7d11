# The reactor functions: configuration dictionaries in, result dictionaries
# out, and the errors of each step in the order the checks run.
import _chem


def show(f, *args):
    try:
        r = f(*args)
    except Exception as e:
        print(type(e).__name__ + ":", e)
    else:
        return r


def r6(xs):
    return [round(x, 6) for x in xs]


crack = {"stoich": {"C3": -1, "C1": 1, "C2=": 1}, "ref": "C3", "conversion": 0.5}
r = _chem.reactor({"ids": ["C3"], "z": [1], "reactions": [crack]})
print(list(r), list(r["outlet"]), r6(r["outlet"]["z"]), r["outlet"]["f"], r["outlet"]["t"], r["outlet"]["p"])
print(r["extents"], r["delta_t"], r["duty"])
r = _chem.reactor({"ids": ["H2", "O2"], "z": [1, 1], "F": 2, "T": 800,
                   "reactions": ({"stoich": {"H2": -2, "O2": -1, "H2O": 2}, "dh": -483600},)})
print(r6(r["outlet"]["z"]), r["outlet"]["t"], r["outlet"]["p"], r["extents"], r["duty"])
r = _chem.reactor({"ids": ["H2", "O2", "N2"], "z": [0.2, 0.1, 0.7], "T": 400, "mode": "adiabatic",
                   "reactions": [{"stoich": {"H2": -2, "O2": -1, "H2O": 2}, "dh": -483600}]})
print(r["duty"], r["delta_t"] > 500)

for cfg in [None, [1], {"ids": "C3"}, {"ids": ["C3"]}, {"ids": ["C3"], "z": [1, 2]}, {"ids": ["C3"], "z": [0]},
            {"ids": ["C3"], "z": ["a"]}, {"ids": ["C3"], "z": [1]}, {"ids": ["C3"], "z": [1], "reactions": {}},
            {"ids": ["C3"], "z": [1], "reactions": []}, {"ids": ["C3"], "z": [1], "reactions": "r"},
            {"ids": ["C3"], "z": [1], "reactions": [crack, crack, [1]]},
            {"ids": ["C3"], "z": [1], "reactions": [{}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": [1]}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {1: -1}}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {"C3": "x"}}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {}}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {"C3": -1, "C1": 1}, "conversion": 1.5}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {"C3": -1, "XX": 1}}]},
            {"ids": ["C3"], "z": [1], "reactions": [{"stoich": {"C3": -1, "C1": 1}, "ref": 5, "conversion": 0.25}]}]:
    out = show(_chem.reactor, cfg)
    if out is not None:
        print("ok", out["extents"])

# Equilibrium: the water-gas shift.
shift = {"stoich": {"CO": -1, "H2O": -1, "CO2": 1, "H2": 1}, "name": "shift"}
e = _chem.equil_reactor({"ids": ["CO", "H2O", "N2"], "z": [0.4, 0.4, 0.2], "T": 1000, "reactions": [shift]})
print(list(e), e["t"], e["p"], r6(e["extents"]), r6(e["keq"]), round(e["dhr"][0], 3), round(e["dgr"][0], 3))
print(list(e["outlet_moles"]), r6(e["outlet_moles"].values()))
m = e["outlet_moles"]
print("K at the outlet:", round(e["extents"][0] ** 2 / (m["CO"] * m["H2O"]), 6))
e = _chem.equil_reactor({"ids": ["CO", "H2O"], "z": [1, 1], "T": 900, "mode": "Adiabatic", "approach_t": 20,
                         "reactions": [{"stoich": shift["stoich"], "lnk_a": 2.0}]})
print(e["t"], r6(e["keq"]), r6(e["extents"]))
e = _chem.equil_reactor({"ids": ["CO", "H2O", "N2"], "z": [0.3, 0.3, 0.4], "T": 600, "mode": "adiabatic",
                         "reactions": [shift]})
print(round(e["t"], 2), r6(e["extents"]))
show(_chem.equil_reactor, [])
show(_chem.equil_reactor, {"ids": ["CO", "H2O"], "z": [1, 1], "reactions": [{"stoich": {"CO": -1, "ACE": 1}}]})
show(_chem.equil_reactor, {"ids": ["CO", "H2O"], "z": [1, 1], "reactions": [{"stoich": {"CO": -1, "XX": 1}}]})

# Stirred tank: the worked extent at 800 K and 2 bar.
kin = {"stoich": {"C3": -1, "C1": 1, "C2=": 1}, "ref": "C3", "a": 1.0, "ea": 50000, "dh": -20000, "other": 7}
c = _chem.cstr({"ids": ["C3"], "z": [1], "T": 800, "P": 2e5, "tau": 100, "reactions": [kin]})
print(list(c), list(c["outlet"]), r6(c["conversion"]), r6(c["extents"]), round(c["outlet"]["f"], 6))
print(c["t"], c["delta_t"], round(c["duty"], 3), c["converged"], c["iterations"])
c = _chem.cstr({"ids": ["C3", "N2"], "z": [1, 1], "T": 800, "P": 2e5, "tau": 100, "mode": "adiabatic",
                "reactions": [dict(kin, dh=-60000)]})
print(c["duty"], c["delta_t"] > 0, c["converged"])
show(_chem.cstr, {"ids": ["C3"], "z": [1], "T": 800, "reactions": [kin]})
show(_chem.cstr, {"ids": ["C3"], "z": [1], "T": 800, "tau": -1, "reactions": [kin]})
show(_chem.cstr, {"ids": ["C3"], "z": [1], "T": 800, "tau": 1, "reactions": [dict(kin, ref="N2")]})
show(_chem.cstr, "cfg")
