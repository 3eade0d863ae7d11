/*
 * Finds the outlet of a reactor whose reactions all reach equilibrium, and reports the constants
 * and reaction energies there. EquilReactor turns the feed into a map of molar flows and leaves
 * the extents to equilIsothermalSolve. An isothermal call needs one such solve; an adiabatic one
 * wraps it in EquilEnergy, whose residual is driven to zero by bisection, and then solves once
 * more at the final temperature. The reported extents, outlet flows and ln K therefore belong to
 * the same temperature.
 */
#include "chem/unitops/reactors/equilibrium.h"

#include <algorithm>
#include <cmath>

#include "chem/thermo/enthalpy.h"
#include "chem/unitops/reactors/equilibrium_solve.h"
#include "chem/unitops/reactors/species.h"

namespace chem::unitops {

using thermo::Error;
using thermo::Fmt;
using thermo::Quote;
using thermo::Wrap;

// Two zero constants mean that none were given, so a reaction with ln K = 0 at every temperature
// has to state it through LnKFunc. With a = -10 and b = 5000 K, ln K is 0 at 500 K and -5 at 1000
// K.
thermo::Result<double> EquilRxn::lnK(double T) const {
  if (LnKFunc) return LnKFunc(T);
  // Written so that a NaN constant counts as given.
  if (!(K_eq_a == 0) || !(K_eq_b == 0)) return K_eq_a + K_eq_b / T;
  return thermo::LnKeq(Stoich, T);
}

namespace {

constexpr double kEquilBracketLo = 200;   // K
constexpr double kEquilBracketCap = 2000;  // K, the heat-capacity polynomials' limit
constexpr double kEquilBracketWidth = 0.005;

// Formation enthalpy at 298.15 K; a species without formation data reads 0.
double formationEnthalpy(const std::string& id) {
  auto g = thermo::GibbsFormation(id);
  return g.ok() ? g->DHf298 : 0.0;
}

// The adiabatic balance: outlet minus feed enthalpy on the formation basis,
// with the equilibrium taken at T + approach and the enthalpies at T.
class EquilEnergy {
 public:
  // Keeps references to the first three arguments, so they must outlive the object.
  EquilEnergy(const WorkingList& w, const SpeciesMoles& nIn, const EquilReactorSpec& spec, double P)
      : w_(w), nIn_(nIn), spec_(spec), P_(P) {}

  long long iterations = 0;
  std::vector<double> extents;

  // Adding the formation enthalpy to each species makes the heat of reaction appear by itself when
  // moles move from one species to another. A separate reaction term would count it twice.
  thermo::Result<double> outletEnthalpy(const std::vector<double>& xi, double T) const {
    SpeciesMoles n = applyExtents(nIn_, spec_.Reactions, xi);
    double H = 0;
    for (const std::string& id : w_.ids) {
      auto h = thermo::HidealPure(id, T);
      if (!h.ok()) return Error{h.error()};
      H += n[id] * (h.value() + formationEnthalpy(id));
    }
    return H;
  }

  // Besides the returned difference, each call replaces extents with those of the temperature just
  // tried and adds its Newton steps to iterations, so the count covers the whole search.
  thermo::Result<double> residual(double T, double Hfeed) {
    auto s = equilIsothermalSolve(nIn_, spec_.Reactions, T + spec_.ApproachT, P_);
    if (!s.ok()) return Error{s.error()};
    iterations += s->iterations;
    extents = s->extents;
    auto h = outletEnthalpy(extents, T);
    if (!h.ok()) return h;
    return h.value() - Hfeed;
  }

 private:
  const WorkingList& w_;
  const SpeciesMoles& nIn_;
  const EquilReactorSpec& spec_;
  double P_;
};

}  // namespace

thermo::Result<EquilReactorSolution> EquilReactor(const EquilReactorSpec& spec) {
  if (!spec.Feed) return Error{"equilreactor: Feed must not be nil"};
  if (spec.Reactions.empty()) return Error{"equilreactor: at least one reaction required"};
  thermo::Stream& feed = *spec.Feed;
  auto fl = feed.Flash();
  if (!fl.ok()) return Wrap("equilreactor: feed flash", fl.error());

  double T = feed.T;
  if (!spec.Adiabatic && spec.T > 0) T = spec.T;
  double P = spec.P > 0 ? spec.P : feed.P;

  std::vector<const Stoichiometry*> stoichs;
  for (const auto& r : spec.Reactions) stoichs.push_back(&r.Stoich);
  UnknownSpecies unknown;
  WorkingList w = extendComponents(feed.Comps, feed.Z, stoichs, &unknown);
  if (!unknown.id.empty())
    return Wrap(Fmt("equilreactor: component %s", Quote(unknown.id).c_str()), unknown.error);

  SpeciesMoles nIn;
  for (size_t i = 0; i < w.ids.size(); ++i) nIn[w.ids[i]] = feed.F * w.z[i];

  EquilReactorSolution sol;
  double Tout = T;
  std::vector<double> extents;
  if (!spec.Adiabatic) {
    auto s = equilIsothermalSolve(nIn, spec.Reactions, T + spec.ApproachT, P);
    if (!s.ok()) return Wrap("equilreactor", s.error());
    extents = s->extents;
    sol.Iterations = s->iterations;
  } else {
    const double Tfeed = feed.T;
    double Hfeed = 0;
    for (const std::string& id : w.ids) {
      double ni = nIn[id];
      // A species absent from the feed brings no enthalpy, so its data are not looked up and
      // cannot fail the call here.
      if (ni == 0) continue;
      auto h = thermo::HidealPure(id, Tfeed);
      if (!h.ok()) return Wrap(Fmt("equilreactor: HidealPure(%s,Tfeed)", id.c_str()), h.error());
      Hfeed += ni * (h.value() + formationEnthalpy(id));
    }
    EquilEnergy energy(w, nIn, spec, P);
    // A feed at 300 K gives 200 to 1100 K and a first midpoint of 650 K; at 1500 K the cap
    // applies, as 2300 exceeds 2000.
    double Tlo = kEquilBracketLo, Thi = std::min(Tfeed + 800, kEquilBracketCap);
    auto flo = energy.residual(Tlo, Hfeed);
    if (!flo.ok()) return Wrap("equilreactor adiabatic bracket lo", flo.error());
    auto fhi = energy.residual(Thi, Hfeed);
    if (!fhi.ok()) return Wrap("equilreactor adiabatic bracket hi", fhi.error());
    double fLo = flo.value();
    // A product of exactly zero passes: one end is then itself a root, and the halving below
    // closes in on it.
    if (fLo * fhi.value() > 0)
      return Error{Fmt("equilreactor: adiabatic bracket failed: f(%.0fK)=%.3e, f(%.0fK)=%.3e — same sign (upper "
                       "bound capped at the 2000 K Cp validity limit)",
                       Tlo, fLo, Thi, fhi.value())};
    // The bracket starts at most 1800 K wide, so this ends within 19 halvings;
    // the count also stops a NaN temperature from looping.
    for (int k = 0; k < 64 && Thi - Tlo > kEquilBracketWidth; ++k) {
      double Tmid = (Tlo + Thi) / 2;
      auto fm = energy.residual(Tmid, Hfeed);
      if (!fm.ok()) return Wrap("equilreactor adiabatic bisect", fm.error());
      // The same sign as at the lower end puts the root in the upper half. fLo moves together with
      // Tlo, so it stays the residual at the current lower end.
      if (fm.value() * fLo > 0)
        Tlo = Tmid, fLo = fm.value();
      else
        Thi = Tmid;
    }
    Tout = (Tlo + Thi) / 2;
    // The extents held by energy belong to the last temperature it tried, not to this midpoint, so
    // they are solved afresh.
    auto s = equilIsothermalSolve(nIn, spec.Reactions, Tout + spec.ApproachT, P);
    if (!s.ok()) return Wrap("equilreactor adiabatic final", s.error());
    extents = s->extents;
    sol.Iterations = energy.iterations + s->iterations;
  }

  sol.OutletMoles = applyExtents(nIn, spec.Reactions, extents);
  double total = sumMapVals(sol.OutletMoles);
  for (const auto& [id, v] : sol.OutletMoles) sol.OutletZ[id] = v / total;
  for (const auto& rx : spec.Reactions) {
    // Only ln K uses the approach temperature; the two reaction energies below are taken at Tout.
    // With a non-zero approach, or with constants supplied by the caller, DGr need not equal -RT
    // ln K.
    auto lk = rx.lnK(Tout + spec.ApproachT);
    if (!lk.ok()) return Wrap("equilreactor: final LnKeq", lk.error());
    auto dh = thermo::DeltaHrxn(rx.Stoich, Tout);
    if (!dh.ok()) return Wrap("equilreactor: final DeltaHrxn", dh.error());
    auto dg = thermo::DeltaGrxn(rx.Stoich, Tout);
    if (!dg.ok()) return Wrap("equilreactor: final DeltaGrxn", dg.error());
    sol.LnK.push_back(lk.value());
    sol.Keq.push_back(std::exp(lk.value()));
    sol.DHr.push_back(dh.value());
    sol.DGr.push_back(dg.value());
  }
  sol.T = Tout;
  sol.P = P;
  sol.Extents = std::move(extents);
  sol.Converged = true;
  return sol;
}

}  // namespace chem::unitops
