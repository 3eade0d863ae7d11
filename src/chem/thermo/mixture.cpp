/*
 * Builds mixture properties from component values weighted by mole fraction. CpMixReal fails as
 * soon as one component has no Cp, while SurfaceTensionMix leaves failing components out of its
 * mean.
 */
#include "chem/thermo/mixture.h"

#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"

namespace chem::thermo {

Result<double> CpMixReal(const Components& comps, const std::vector<double>& z, double T, double P,
                         std::string_view phase) {
  // A longer z is accepted and its tail ignored; a shorter one would be read past its end.
  if (z.size() < comps.size())
    return Error{Fmt("preos: comps/z length mismatch (%zu vs %zu)", comps.size(), z.size())};
  double cp = 0;
  for (size_t i = 0; i < comps.size(); ++i) {
    auto c = Cp(comps[i].ID, T);
    if (!c.ok()) return c;
    cp += z[i] * c.value();
  }
  auto hdep = [&](double t) -> Result<double> {
    auto mix = MixAB(comps, z, t, P);
    if (!mix.ok()) return Error{mix.error()};
    auto Z = ZPhase(mix.value(), phase);
    if (!Z.ok()) return Z;
    return HdepMix(mix.value(), Z.value(), t);
  };
  // The central difference spans exactly 1 K, so it needs no division: departures of -500 and -512
  // J/mol add 12 J/mol/K.
  auto up = hdep(T + 0.5);
  if (!up.ok()) return up;
  auto down = hdep(T - 0.5);
  if (!down.ok()) return down;
  return cp + (up.value() - down.value());
}

Result<double> SurfaceTension(const Component& c, double T) {
  if (c.Tc <= 0 || c.Pc <= 0 || c.Tb <= 0) return Error{Fmt("SurfaceTension: %s lacks Tc/Pc/Tb", c.ID.c_str())};
  double Tr = T / c.Tc;
  // Written so that a NaN temperature fails here too.
  if (!(Tr < 1)) return Error{Fmt("SurfaceTension: T=%.1f K above Tc of %s", T, c.ID.c_str())};
  // The correlation takes the critical pressure in bar and yields mN/m, hence the final factor of
  // 0.001.
  double Tbr = c.Tb / c.Tc, pc = c.Pc / 100000;
  double Q = 0.1196 * (1 + Tbr * std::log(pc / 1.01325) / (1 - Tbr)) - 0.279;
  double sigma = std::pow(pc, 2.0 / 3) * std::cbrt(c.Tc) * Q * std::pow(1 - Tr, 11.0 / 9);
  return sigma * 0.001;
}

Result<double> SurfaceTensionMix(const Components& comps, const std::vector<double>& x, double T) {
  double S = 0, W = 0;
  for (size_t i = 0; i < comps.size() && i < x.size(); ++i) {
    auto s = SurfaceTension(comps[i], T);
    if (!s.ok()) continue;
    S += x[i] * s.value();
    W += x[i];
  }
  // Dividing by the weight actually used renormalises the mean: with x = {0.6, 0.4} and the second
  // component skipped, the result is the first one's tension.
  if (!(W > 0)) return Error{"SurfaceTensionMix: no subcritical components"};
  return S / W;
}

}  // namespace chem::thermo
