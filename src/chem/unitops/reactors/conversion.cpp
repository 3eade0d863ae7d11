/*
 * Keeps a list of molar flows that starts as the feed and ends as the outlet. The feed is first
 * spread over a working list that also covers the species named by the reactions; then each
 * reaction, in list order, takes its extent from the flows the earlier ones left and updates them
 * in place. The final total and mole fractions describe the outlet, and in adiabatic mode they
 * also enter the enthalpy balance that gives its temperature. A failed step returns an error,
 * except for the flash of the finished outlet.
 */
#include "chem/unitops/reactors/conversion.h"

#include <cmath>
#include <limits>

#include "chem/thermo/phflash.h"
#include "chem/unitops/reactors/species.h"

namespace chem::unitops {

using thermo::Error;
using thermo::Fmt;
using thermo::Quote;

thermo::Result<ReactorSolution> Reactor(thermo::Stream& feed, const std::vector<Reaction>& reactions,
                                        const std::string& mode_in, double T, double P) {
  std::string mode = mode_in.empty() ? "isothermal" : mode_in;
  if (!(T > 0)) T = feed.T;
  if (!(P > 0)) P = feed.P;

  std::vector<const Stoichiometry*> stoichs;
  for (const auto& r : reactions) stoichs.push_back(&r.Stoich);
  UnknownSpecies unknown;
  WorkingList w = extendComponents(feed.Comps, feed.Z, stoichs, &unknown);
  if (!unknown.id.empty()) return Error{Fmt("reactor: component %s not in DB", Quote(unknown.id).c_str())};

  std::vector<double> n(w.comps.size());
  for (size_t i = 0; i < n.size(); ++i) n[i] = feed.F * w.z[i];

  ReactorSolution sol;
  for (size_t r = 0; r < reactions.size(); ++r) {
    const Reaction& rx = reactions[r];
    double xi;
    if (!rx.RefComp.empty()) {
      auto at = w.index.find(rx.RefComp);
      if (at == w.index.end())
        return Error{Fmt("reactor reaction %zu: RefComp %s not found", r, Quote(rx.RefComp).c_str())};
      auto nu = rx.Stoich.find(rx.RefComp);
      if (nu == rx.Stoich.end() || !(nu->second < 0))
        return Error{Fmt("reactor reaction %zu: RefComp %s must have ν < 0", r, Quote(rx.RefComp).c_str())};
      // With 10 mol/s left, a coefficient of -2 and a conversion of 0.8, the extent is 4 mol/s;
      // the update below then removes 2 x 4 = 8 mol/s, which is 80 %.
      xi = rx.Conversion * n[at->second] / std::fabs(nu->second);
    } else {
      const double none = std::numeric_limits<double>::max();
      double L = none;
      for (const auto& [id, nu] : rx.Stoich) {
        if (!(nu < 0)) continue;
        auto at = w.index.find(id);
        if (at == w.index.end())
          return Error{Fmt("reactor reaction %zu: component %s not found", r, Quote(id).c_str())};
        // The smallest ratio belongs to the reactant that runs out first: 10 mol/s at -2 and 4
        // mol/s at -1 give 5 and 4, so L is 4.
        double ratio = n[at->second] / std::fabs(nu);
        if (ratio < L) L = ratio;
      }
      if (L == none) return Error{Fmt("reactor reaction %zu: no reactants (ν must be < 0 for reactants)", r)};
      xi = rx.Conversion * L;
    }
    sol.Extents.push_back(xi);
    for (const auto& [id, nu] : rx.Stoich) {
      auto at = w.index.find(id);
      if (at == w.index.end()) return Error{Fmt("reactor reaction %zu: component %s not found", r, Quote(id).c_str())};
      double& flow = n[at->second];
      flow += nu * xi;
      // A deficit of up to 1e-9 mol/s counts as rounding and is set to zero below, so that no
      // negative flow reaches the next reaction or the mole fractions.
      if (flow < -1e-9)
        return Error{Fmt("reactor reaction %zu: component %s flow went negative (over-conversion)", r,
                         Quote(id).c_str())};
      if (flow < 0) flow = 0;
    }
    sol.QRxn += rx.DeltaH * xi;
  }

  double Fout = 0;
  for (double v : n) Fout += v;
  if (!(Fout > 0)) return Error{"reactor: outlet total molar flow ≤ 0"};
  std::vector<double> zout(n.size());
  for (size_t i = 0; i < n.size(); ++i) zout[i] = n[i] / Fout;

  double Tout = T;
  if (mode == "adiabatic") {
    auto fl = feed.Flash();
    if (!fl.ok()) return thermo::Wrap("reactor adiabatic: feed flash", fl.error());
    auto hf = feed.Enthalpy();
    if (!hf.ok()) return thermo::Wrap("reactor adiabatic: feed enthalpy", hf.error());
    // The engine's enthalpies carry no formation terms, so the heat of
    // reaction enters as a source.
    double Hout = (hf.value() * feed.F - sol.QRxn) / Fout;
    // Hout is per mole of outlet, hence the division by Fout and not by the feed flow. An
    // exothermic QRxn is negative and so raises it.
    auto ph = thermo::PHFlash(w.comps, zout, P, Hout, T);
    if (!ph.ok()) return thermo::Wrap("reactor adiabatic PHFlash", ph.error());
    Tout = ph->T;
  } else {
    sol.Duty = sol.QRxn;
  }

  auto out = thermo::New(feed.Name + "-OUT", w.comps, zout, Tout, P, Fout);
  if (!out.ok()) return thermo::Wrap("reactor outlet stream", out.error());
  sol.Outlet = std::move(out).value();
  (void)sol.Outlet->Flash();  // sets the phase state when it can; an unflashed outlet is still an answer
  sol.DeltaT = Tout - feed.T;
  return sol;
}

}  // namespace chem::unitops
