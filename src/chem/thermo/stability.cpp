/*
 * Decides whether a feed of composition z splits into two phases at T and P. TangentPlaneTest
 * builds the feed's mixture record and a list of candidate compressibility roots, and
 * tangentPlaneCore runs its trials against each root in turn. zMinG picks the leading root, and
 * also stands in for a trial phase whose own root lookup fails.
 */
#include "chem/thermo/stability.h"

#include <cmath>

#include "chem/thermo/flash.h"

namespace chem::thermo {

double zMinG(const CubicMix& mix) {
  auto roots = SolveCubic(mix);
  if (!roots.ok()) return 0;
  const auto& r = roots.value();
  if (r.size() == 1) return r[0];
  double A = mix.A, B = mix.B;
  auto g = [&](double Z) {
    return (Z - 1) - std::log(Z - B) -
           A / (2.8284271247461903 * B) *
               std::log((Z + 2.414213562373095 * B) / (Z + -0.41421356237309515 * B));
  };
  // Only the first and last roots compete, as a middle root is not a stable phase. A tie keeps the
  // front root, and a NaN on either side gives the back one.
  double gs = g(r.front()), gl = g(r.back());
  if (gl < gs || std::isnan(gl) || std::isnan(gs)) return r.back();
  return r.front();
}

Result<Stability> TangentPlaneTest(const Components& comps, const std::vector<double>& z, double T, double P) {
  auto mix = MixAB(comps, z, T, P);
  if (!mix.ok()) return Error{mix.error()};
  // The least-Gibbs root leads, so its trials run first. Further roots join only when T exceeds
  // some component's Tc, and only if they differ from those held by more than 1e-4.
  std::vector<double> roots{zMinG(mix.value())};
  bool super = false;
  for (const auto& c : comps) super = super || T > c.Tc;
  if (super) {
    for (const char* phase : {"vapor", "liquid"}) {
      auto zr = ZPhase(mix.value(), phase);
      if (!zr.ok()) continue;
      bool distinct = true;
      for (double r : roots) distinct = distinct && std::fabs(zr.value() - r) > 1e-4;
      if (distinct) roots.push_back(zr.value());
    }
  }
  return tangentPlaneCore(comps, z, T, P, mix.value(), roots);
}

Stability tangentPlaneCore(const Components& comps, const std::vector<double>& z, double T, double P,
                           const CubicMix& feed, const std::vector<double>& feedRoots) {
  size_t n = z.size();
  std::vector<double> Kw = wilsonK(comps, T, P);
  std::vector<double> d(n), W(n), x(n);
  for (double Zf : feedRoots) {
    // A component with z = 0 gets d = -inf, so its W stays at exp(-inf) = 0 throughout.
    for (size_t i = 0; i < n; ++i) d[i] = std::log(z[i]) + FugacityCoeff(i, z, Zf, feed);
    for (int trial = 0; trial < 2; ++trial) {
      bool vapourLike = trial == 0;
      for (size_t i = 0; i < n; ++i) W[i] = vapourLike ? Kw[i] * z[i] : z[i] / Kw[i];
      for (int iter = 0; iter < 100; ++iter) {
        double S = 0;
        for (double w : W) S += w;
        // Written as a negation so that a NaN sum also ends the trial.
        if (!(S > 1e-300)) break;
        for (size_t i = 0; i < n; ++i) x[i] = W[i] / S;
        auto tmix = MixAB(comps, x, T, P);
        if (!tmix.ok()) break;
        auto zt = ZPhase(tmix.value(), vapourLike ? "vapor" : "liquid");
        double Zt = zt.ok() ? zt.value() : zMinG(tmix.value());
        double change = 0;
        for (size_t i = 0; i < n; ++i) {
          double wn = std::exp(d[i] - FugacityCoeff(i, x, Zt, tmix.value()));
          if (W[i] > 0) {
            double c = std::fabs(std::log(wn) - std::log(W[i]));
            if (c > change) change = c;  // a NaN change never wins
          }
          W[i] = wn;
        }
        if (change < 1e-10) {
          double S2 = 0;
          for (double w : W) S2 += w;
          // At a stationary point the tangent-plane distance is -ln S2, so a sum of 1.05 gives
          // about -0.049 and proves a split. The 1e-6 margin rejects a trial that merely fell back
          // onto the feed, where the sum is 1.
          if (S2 > 1.000001) {
            Stability out;
            out.stable = false;
            out.K.resize(n);
            for (size_t i = 0; i < n; ++i) {
              // K is vapour over liquid, so the ratio flips with the trial: z = 0.2 and W = 0.5
              // give 2.5 for a vapour-like trial and 0.4 for a liquid-like one.
              if (vapourLike) out.K[i] = z[i] > 1e-300 ? W[i] / z[i] : Kw[i];
              else if (W[i] > 1e-300) out.K[i] = z[i] > 1e-300 ? z[i] / W[i] : 1 / Kw[i];
              else out.K[i] = 1e6;
            }
            return out;
          }
          break;
        }
      }
    }
  }
  return Stability{};
}

}  // namespace chem::thermo
