# The chem script module: classes over _chem, their representations, and
# the reactor functions' defaults.
import chem

m = chem.Mixture({"C3": 0.4, "nC4": 0.6})
print(m, m.ids, m.z, len(m))
print(chem.Mixture(["C3", "nC4"]).z)
for args in [(["C3"], [0.2, 0.8]), ([],)]:
    try:
        chem.Mixture(*args)
    except Exception as e:
        print(type(e).__name__ + ":", e)

c = chem.Component("C3")
print(c, c.id, c.mw)
print(round(c.cp_ideal(298.15), 3), m.component("nC4").name)

f = m.flash(330.0, 10e5)
print(f, round(f.vapor_frac, 6), f.beta == f.vapor_frac, f.two_phase, len(f.x), type(f.iterations).__name__)
s = m.bubble_t(10e5)
print(s, s.p, s.x, len(s.y), s.warnings)
print(m.dew_p(320.0), m.dew_p(320.0).y)
print(chem.Saturation(p=101325.0), chem.Saturation(p=101325.0).warnings)
print(m.envelope(250, 400, 10))
print(m.density(300, 1e5, "vapor"), round(m.cp(300, 1e5, "vapor"), 3), round(m.surface_tension(300) * 1000, 3))
print(chem.FlashResult({"beta": 0.5, "x": [], "y": [], "k": [], "zl": 0, "zv": 0, "two_phase": False, "iter": 0}))
print(chem.FlashResult({"beta": 0.4, "x": [], "y": [], "k": [], "zl": 0, "zv": 0, "two_phase": False, "iter": 0}))

rx = chem.Reaction({"C3": -1, "C1": 1, "C2=": 1}, ref="C3", conversion=0.5, dh=80000)
print(rx, rx.as_dict())
print(chem.Reaction({"H2": -2, "O2": -1, "N2": 0, "H2O": 2}))

# Omitted T and P: the feed and the reactor are at 298.15 K and 101325 Pa.
r = chem.reactor(chem.Mixture(["C3"]), [rx])
print(r, r.t, r.p, r.extents, r.delta_t, r.duty)
r = chem.reactor(chem.Mixture(["C3"]), [rx.as_dict()], T=800, F=2)
print(r, r.t, r.p, r.f)

shift = chem.Reaction({"CO": -1, "H2O": -1, "CO2": 1, "H2": 1}, conversion=0.5)
e1 = chem.equil_reactor(chem.Mixture(["CO", "H2O"]), [shift], T=1000)
e2 = chem.equil_reactor(chem.Mixture(["CO", "H2O"]), [{"stoich": shift.stoich}], T=1000)
print(e1, e1.extents == e2.extents, e1.moles == e2.moles, e1.p)
e3 = chem.equil_reactor(chem.Mixture(["CO", "H2O"]), [shift])
print(e3.t, e3.p)

kin = {"stoich": {"C3": -1, "C1": 1, "C2=": 1}, "ref": "C3", "a": 1.0, "ea": 50000, "dh": -20000}
k = chem.cstr(chem.Mixture(["C3"]), [kin], 100, T=800, P=2e5)
print(k, k.iterations, round(k.f, 6), k.duty < 0)
k = chem.cstr(chem.Mixture(["C3"]), [kin], 100)
print(k.t, k.converged)
try:
    chem.cstr(chem.Mixture(["C3"]), [rx], 100)
except TypeError as e:
    print("TypeError:", e)
print(repr(chem.Column(m, N=7, P=5e5)), chem.Column(m, N=7, P=5e5).feed_stage, chem.Column(["C3", "nC4"], 10, 5e5).D)
