#include "chem/thermo/srk.h"

#include <cmath>

#include "chem/thermo/flash.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {
namespace {

constexpr double kOmegaA = 29.551815781893527;  // 0.42748 R^2
constexpr double kOmegaB = 0.72036504122352;    // 0.08664 R

double mOf(double w) { return 0.48 + 1.574 * w - 0.176 * w * w; }

}  // namespace

PureAB pureABsrk(const Component& c, double T) {
  double f = 1 + mOf(c.Omega) * (1 - std::sqrt(T / c.Tc));
  return {f * f * kOmegaA * c.Tc * c.Tc / c.Pc, kOmegaB * c.Tc / c.Pc};
}

double dAdT_pureSRK(const Component& c, double T) {
  double ac = kOmegaA * c.Tc * c.Tc / c.Pc;
  double m = mOf(c.Omega);
  double f = 1 + m * (1 - std::sqrt(T / c.Tc));
  double a = ac * f * f;
  return -m * std::sqrt(ac * a) / std::sqrt(c.Tc * T);
}

Result<CubicMix> MixABSRK(const Components& comps, const std::vector<double>& z, double T, double P) {
  if (comps.size() != z.size())
    return Error{Fmt("srkeos: comps/z length mismatch (%zu vs %zu)", comps.size(), z.size())};
  size_t n = comps.size();
  std::vector<double> a(n), b(n), dadt(n);
  for (size_t i = 0; i < n; ++i) {
    PureAB p = pureABsrk(comps[i], T);
    a[i] = p.a;
    b[i] = p.b;
    dadt[i] = dAdT_pureSRK(comps[i], T);
  }
  return mixRecord(comps, z, T, P, std::move(a), std::move(b), dadt);
}

Result<std::vector<double>> SolveCubicSRK(const CubicMix& mix) {
  double A = mix.A, B = mix.B;
  auto roots = rootsAboveB(cubicRealRoots(-1, A - B - B * B, -A * B), B);
  if (roots.empty()) return Error{Fmt("srkeos: no valid Z roots (A=%.4f B=%.4f)", A, B)};
  return roots;
}

Result<double> ZPhaseSRK(const CubicMix& mix, std::string_view phase) {
  auto roots = SolveCubicSRK(mix);
  if (!roots.ok()) return Error{roots.error()};
  return phase == "vapor" ? roots->back() : roots->front();
}

double FugacityCoeffSRK(size_t i, const std::vector<double>& x, double Z, const CubicMix& mix) {
  double ai = mix.Ai[i], bi = mix.Bi[i];
  double s = 0;
  for (size_t j = 0; j < x.size(); ++j) s += x[j] * std::sqrt(ai * mix.Ai[j]) * (1 - mix.Kij[i][j]);
  double A = mix.A, B = mix.B;
  double d = Z - B;
  if (!(d > 0)) d = 1e-15;
  double L = (Z > 0 && 1 + B / Z > 0) ? std::log(1 + B / Z) : 0;
  double br = bi / mix.Bmix;
  return br * (Z - 1) - std::log(d) - (A / B) * (2 * s / mix.Amix - br) * L;
}

Result<std::vector<double>> srkKvalues(const Components& comps, const std::vector<double>& x, double T, double P) {
  size_t n = comps.size();
  std::vector<double> K = wilsonK(comps, T, P), xl(x.begin(), x.begin() + std::min(x.size(), n)), y(n);
  xl.resize(n, 0.0);
  for (int iter = 0; iter < 50; ++iter) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += y[i] = K[i] * xl[i];
    for (double& v : y) v /= s;
    auto mixL = MixABSRK(comps, xl, T, P);
    if (!mixL.ok()) return Error{mixL.error()};
    auto mixV = MixABSRK(comps, y, T, P);
    if (!mixV.ok()) return Error{mixV.error()};
    auto ZL = ZPhaseSRK(mixL.value(), "liquid");
    auto ZV = ZPhaseSRK(mixV.value(), "vapor");
    if (!ZL.ok() || !ZV.ok())
      return Error{Fmt("srkKvalues: Z error: %s %s", ErrText(ZL).c_str(), ErrText(ZV).c_str())};
    double change = 0;
    for (size_t i = 0; i < n; ++i) {
      double kn = std::exp(FugacityCoeffSRK(i, xl, ZL.value(), mixL.value()) -
                           FugacityCoeffSRK(i, y, ZV.value(), mixV.value()));
      double c = std::fabs(std::log(kn / K[i]));
      if (std::isnan(c) || c > change) change = c;
      K[i] = kn;
    }
    if (change < 1e-8) return K;
  }
  return K;
}

namespace {

Result<SatResult> bubbleTSRKSolve(const Components& comps, const std::vector<double>& z, double P) {
  if (comps.empty()) return Error{"bubbleTSRK: no components"};
  if (auto e = checkFeed("bubbleTSRK", comps, z)) return *e;
  if (auto e = checkPressure("bubbleTSRK", P)) return *e;
  TBracket b = wilsonBubbleBracket(comps, z, P);
  auto kAt = [&](double T, bool& eos) {
    auto r = srkKvalues(comps, z, T, P);
    eos = r.ok() && !allNearOne(r.value(), 0.05);
    return eos ? std::move(r).value() : wilsonK(comps, T, P);
  };
  auto sum = [&](const std::vector<double>& K) {
    double s = 0;
    for (size_t i = 0; i < z.size(); ++i) s += z[i] * K[i];
    return s;
  };
  int iter = 0;
  bool eos;
  for (int n = 1; n <= 200 && !iter; ++n) {
    double Tm = (b.lo + b.hi) / 2;
    if (sum(kAt(Tm, eos)) < 1) b.lo = Tm;
    else b.hi = Tm;
    if (b.hi - b.lo < 1e-4) iter = n;
  }
  if (!iter) return Error{Fmt("bubbleTSRK: did not converge after %d iterations", 200)};
  SatResult r;
  r.T = (b.lo + b.hi) / 2;
  r.P = P;
  r.Iter = iter;
  r.K = kAt(r.T, eos);
  if (!eos) r.Warnings.push_back("bubbleTSRK: Wilson K fallback at converged T");
  double s = sum(r.K);
  r.Y.resize(z.size());
  for (size_t i = 0; i < z.size(); ++i) r.Y[i] = r.K[i] * z[i] / s;
  auto vw = verifyBubble(z, r.K, r.Y, "BubbleTSRK");
  r.Warnings.insert(r.Warnings.end(), vw.begin(), vw.end());
  return r;
}

}  // namespace

Result<SatResult> BubbleTSRK(const Components& comps, const std::vector<double>& z, double P) {
  return finiteOrError(bubbleTSRKSolve(comps, z, P), "bubbleTSRK");
}

}  // namespace chem::thermo
