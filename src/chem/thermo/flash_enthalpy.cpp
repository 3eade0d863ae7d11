/*
 * Mixes the cubic's parameters anew for each phase composition, then blends the phase enthalpies
 * by vapour fraction; the first failure is returned as it stands.
 */
#include "chem/thermo/flash_enthalpy.h"

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"

namespace chem::thermo {

Result<double> phaseEnthalpy(const Components& comps, const std::vector<double>& x, double Zr, double T, double P) {
  auto mix = MixAB(comps, x, T, P);
  if (!mix.ok()) return Error{mix.error()};
  return Hmix(comps, x, mix.value(), Zr, T, P);
}

Result<double> enthalpyFromFlash(const Components& comps, const std::vector<double>& z, double T, double P,
                                 const FlashResult& fl) {
  auto phaseH = [&](const std::vector<double>& x, double Zr) { return phaseEnthalpy(comps, x, Zr, T, P); };
  // Single-phase results hold exactly 0 or 1. Otherwise Beta = 0.25 with 30000 and 10000 J/mol
  // gives 15000.
  if (fl.Beta >= 0.99999999) return phaseH(z, fl.ZV);
  if (fl.Beta <= 1e-8) return phaseH(z, fl.ZL);
  auto hv = phaseH(fl.Y, fl.ZV);
  if (!hv.ok()) return hv;
  auto hl = phaseH(fl.X, fl.ZL);
  if (!hl.ok()) return hl;
  return fl.Beta * hv.value() + (1 - fl.Beta) * hl.value();
}

}  // namespace chem::thermo
