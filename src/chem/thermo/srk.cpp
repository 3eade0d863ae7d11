/*
 * Supplies the Soave-Redlich-Kwong equation to the cubic-equation routines shared with other code.
 * The pure-component terms feed MixABSRK, whose record goes to the root and fugacity functions;
 * srkKvalues hands all three to the common K-value loop, and BubbleTSRK bisects on those K-values.
 */
#include "chem/thermo/srk.h"

#include <cmath>

#include "chem/thermo/validate.h"

namespace chem::thermo {
namespace {

constexpr double kOmegaA = 29.551815781893527;  // 0.42748 R^2
constexpr double kOmegaB = 0.72036504122352;    // 0.08664 R

double mOf(double w) { return 0.48 + 1.574 * w - 0.176 * w * w; }

}  // namespace

// The attraction term is scaled by f squared, which is 1 at Tc and grows on cooling. For Omega = 0
// and T = Tc / 4, f = 1 + 0.48 * 0.5 = 1.24 and the factor is 1.5376.
PureAB pureABsrk(const Component& c, double T) {
  double f = 1 + mOf(c.Omega) * (1 - std::sqrt(T / c.Tc));
  return {f * f * kOmegaA * c.Tc * c.Tc / c.Pc, kOmegaB * c.Tc / c.Pc};
}

double dAdT_pureSRK(const Component& c, double T) {
  double ac = kOmegaA * c.Tc * c.Tc / c.Pc;
  double m = mOf(c.Omega);
  double f = 1 + m * (1 - std::sqrt(T / c.Tc));
  double a = ac * f * f;
  // While f is positive, sqrt(ac * a) equals ac * f, so this is the derivative of ac * f^2 with
  // respect to T.
  return -m * std::sqrt(ac * a) / std::sqrt(c.Tc * T);
}

Result<CubicMix> MixABSRK(const Components& comps, const std::vector<double>& z, double T, double P) {
  return mixRecord(comps, z, T, P, pureABsrk, dAdT_pureSRK, "srkeos");
}

Result<std::vector<double>> SolveCubicSRK(const CubicMix& mix) {
  double A = mix.A, B = mix.B;
  // The coefficients are those of Z^3 - Z^2 + (A - B - B^2) Z - A B = 0. Roots must exceed B
  // because the fugacity takes the logarithm of Z - B.
  auto roots = rootsAboveB(cubicRealRoots(-1, A - B - B * B, -A * B), B);
  if (roots.empty()) return Error{Fmt("srkeos: no valid Z roots (A=%.4f B=%.4f)", A, B)};
  return roots;
}

Result<double> ZPhaseSRK(const CubicMix& mix, std::string_view phase) { return phaseRoot(SolveCubicSRK(mix), phase); }

// Returns the logarithm of the coefficient, not the coefficient. The mix record must have been
// built for the same x, T and P as Z.
double FugacityCoeffSRK(size_t i, const std::vector<double>& x, double Z, const CubicMix& mix) {
  double ai = mix.Ai[i], bi = mix.Bi[i];
  double s = 0;
  for (size_t j = 0; j < x.size(); ++j) s += x[j] * std::sqrt(ai * mix.Ai[j]) * (1 - mix.Kij[i][j]);
  double A = mix.A, B = mix.B;
  double d = Z - B;
  // Written as a negation so that NaN is caught too; the floor keeps the logarithm finite, at
  // about -34.5.
  if (!(d > 0)) d = 1e-15;
  double L = (Z > 0 && 1 + B / Z > 0) ? std::log(1 + B / Z) : 0;
  double br = bi / mix.Bmix;
  return br * (Z - 1) - std::log(d) - (A / B) * (2 * s / mix.Amix - br) * L;
}

Result<std::vector<double>> srkKvalues(const Components& comps, const std::vector<double>& x, double T, double P) {
  return kvaluesLiquidFixed({MixABSRK, ZPhaseSRK, FugacityCoeffSRK}, "srkKvalues", comps, x, T, P);
}

namespace {

Result<SatResult> bubbleTSRKSolve(const Components& comps, const std::vector<double>& z, double P) {
  // These checks come before the bracket is computed, so a bad feed or pressure is reported under
  // this routine's own name.
  if (comps.empty()) return Error{"bubbleTSRK: no components"};
  if (auto e = checkFeed("bubbleTSRK", comps, z)) return *e;
  if (auto e = checkPressure("bubbleTSRK", P)) return *e;
  // No scan: the Wilson bracket is bisected directly.
  return bisectSatT(comps, z, P, wilsonBubbleBracket(comps, z, P), {},
                    {srkKvalues, true, "bubbleTSRK", "BubbleTSRK", "bubbleTSRK: Wilson K fallback at converged T"});
}

}  // namespace

Result<SatResult> BubbleTSRK(const Components& comps, const std::vector<double>& z, double P) {
  return finiteOrError(bubbleTSRKSolve(comps, z, P), "bubbleTSRK");
}

}  // namespace chem::thermo
