/*
 * Finds the vapour pressure of a pure component by trying correlations in a fixed order. PsatLK
 * settles water first, then asks psatAntoine, and uses its own corresponding-states formula when
 * no table row covers the temperature. Only a miss in the table leads on to the next method; a
 * water temperature outside its limits ends as an error.
 */
#include "chem/thermo/psat.h"

#include <cmath>
#include <string>
#include <unordered_map>

namespace chem::thermo {
namespace {

struct antoinePar {
  double A, B, C, Tmin, Tmax;
};

// Keyed by CAS number.
const std::unordered_map<std::string, antoinePar>& antoineDB() {
  // Built on the first call and never freed, so references to it stay valid until the program
  // ends.
  static const auto* db = new std::unordered_map<std::string, antoinePar>{
      {"64-17-5", {10.24677, 1598.673, -46.424, 293, 366}}, {"67-56-1", {10.20409, 1581.341, -33.5, 288, 357}},
      {"67-64-1", {9.42448, 1312.253, -32.445, 259, 460}},  {"71-43-2", {9.01814, 1203.835, -53.226, 287, 403}},
      {"108-88-3", {9.07827, 1343.943, -53.773, 308, 443}}, {"7783-06-4", {9.52887, 958.587, -0.539, 212, 373}},
      {"7664-41-7", {9.86886, 1113.928, -10.409, 164, 280}},
  };
  return *db;
}

}  // namespace

Result<double> psatIAPWS(double T) {
  constexpr double Tc = 647.096, Pc = 22064000;
  if (T >= Tc) return Error{Fmt("psat H2O: T=%.2f K >= Tc=%.2f K (supercritical)", T, Tc)};
  if (T < 200) return Error{Fmt("psat H2O: T=%.2f K < 200 K (extrapolation limit)", T)};
  // Wagner and Pruss, the IAPWS supplementary release on saturation.
  constexpr double a1 = -7.85951783, a2 = 1.84408259, a3 = -11.7866497, a4 = 22.6807411, a5 = -15.9618719,
                   a6 = 1.80122502;
  // The check against Tc keeps tau positive; a negative tau would turn the fractional powers into
  // NaN.
  double tau = 1 - T / Tc;
  double s = a1 * tau + a2 * std::pow(tau, 1.5) + a3 * std::pow(tau, 3) + a4 * std::pow(tau, 3.5) +
             a5 * std::pow(tau, 4) + a6 * std::pow(tau, 7.5);
  return Pc * std::exp((Tc / T) * s);
}

AntoineP psatAntoine(const Component& c, double T) {
  const auto& db = antoineDB();
  auto it = db.find(c.CAS);
  // Both range ends are included. A miss is reported through ok = false, not as an error, so the
  // caller can go on to another method.
  if (it == db.end() || T < it->second.Tmin || T > it->second.Tmax) return {};
  const antoinePar& a = it->second;
  // The rows give log10 of P in Pa: for 64-17-5 at 351.44 K, 10.24677 - 1598.673 / 305.016 =
  // 5.0055, about 101300 Pa.
  return {std::pow(10.0, a.A - a.B / (T + a.C)), true};
}

Result<double> PsatLK(const Component& c, double T) {
  // Not in the correlations' own rules: a NaN temperature would slip past
  // every comparison below and come back as a NaN pressure.
  if (std::isnan(T)) return Error{Fmt("psat %s: T=%.2f K is not a number", c.ID.c_str(), T)};
  if (c.CAS == "7732-18-5") return psatIAPWS(T);
  if (AntoineP a = psatAntoine(c, T); a.ok) return a.P;
  if (T >= c.Tc) return Error{Fmt("psat %s: T=%.2f K >= Tc=%.2f K (supercritical)", c.ID.c_str(), T, c.Tc)};
  double Tr = T / c.Tc;
  if (Tr < 0.30) return Error{Fmt("psat %s: Tr=%.3f < 0.30 (below correlation range)", c.ID.c_str(), Tr)};
  double lnTr = std::log(Tr), Tr6 = std::pow(Tr, 6);
  // At Tr = 1 both f0 and f1 are nearly 0, so the curve ends at Pc whatever Omega is.
  double f0 = 5.92714 - 6.09648 / Tr - 1.28862 * lnTr + 0.169347 * Tr6;
  double f1 = 15.2518 - 15.6875 / Tr - 13.4721 * lnTr + 0.43577 * Tr6;
  return c.Pc * std::exp(f0 + c.Omega * f1);
}

}  // namespace chem::thermo
