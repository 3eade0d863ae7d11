#include "chem/unitops/reactors/rate_law.h"

#include <cmath>

#include "chem/thermo/flash.h"
#include "chem/thermo/flash_enthalpy.h"

namespace chem::unitops {

namespace {

// Multiplies `term` by C^order for every species of `orders`; false when a
// species is not indexed. A species absent from the mixture stops a term of
// positive order and leaves it unchanged for an order of 0 or below.
bool applyOrders(double& term, const SpeciesOrders& orders, const SpeciesIndex& index, const std::vector<double>& C) {
  bool stopped = false;  // stays 0 even if a later factor is infinite
  for (const auto& [id, order] : orders) {
    auto at = index.find(id);
    if (at == index.end()) return false;
    double c = C[at->second];
    if (c > 0)
      term *= std::pow(c, order);
    else if (order > 0)
      stopped = true;
  }
  if (stopped) term = 0;
  return true;
}

}  // namespace

double rxnRate(const PFRReaction& rx, std::string_view ref, const SpeciesIndex& index, const std::vector<double>& C,
               double T) {
  const double RT = kRateGasConstant * T;
  double kf = rx.A_s * std::exp(-rx.Ea_J_mol / RT);
  double rf;
  if (rx.Orders.empty()) {
    auto at = index.find(ref);
    if (at == index.end()) return 0;
    rf = kf * std::max(C[at->second], 0.0);
  } else {
    rf = kf;
    if (!applyOrders(rf, rx.Orders, index, C)) return 0;
  }
  if (!(rx.A_rev > 0)) return rf;
  double rr = rx.A_rev * std::exp(-rx.EaRev_J / RT);
  if (!applyOrders(rr, rx.OrdersRev, index, C)) return rf;
  return rf - rr;
}

thermo::Result<double> streamCpRaw(const thermo::Components& comps, const std::vector<double>& z, double T,
                                   double P) {
  double h[2];
  const double at[2] = {T + 1, T - 1};
  for (int k = 0; k < 2; ++k) {
    auto fl = thermo::PTFlash(comps, z, at[k], P);
    if (!fl.ok()) return thermo::Error{fl.error()};
    auto hk = thermo::enthalpyFromFlash(comps, z, at[k], P, fl.value());
    if (!hk.ok()) return thermo::Error{hk.error()};
    h[k] = hk.value();
  }
  return (h[0] - h[1]) * 0.5;
}

}  // namespace chem::unitops
