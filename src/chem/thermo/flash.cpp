/*
 * Decides whether a feed splits at the given temperature and pressure, and solves for the split if
 * it does. PTFlash asks the stability test first, then lets sums over Wilson's K-values rule out a
 * split, and only then iterates. Each iteration takes a vapour fraction from the current K-values,
 * derives both compositions, and gets new K-values from their fugacity coefficients. Iterations
 * that collapse or stall at an edge end in singlePhaseResult, so callers must look at TwoPhase
 * before reading X and Y as distinct phases.
 */
#include "chem/thermo/flash.h"

#include <cmath>
#include <limits>

#include "chem/thermo/cubic.h"
#include "chem/thermo/kernels.h"
#include "chem/thermo/stability.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {

std::vector<double> wilsonK(const Components& comps, double T, double P) {
  std::vector<double> K(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) K[i] = wilson_k(comps[i].Pc, comps[i].Tc, comps[i].Omega, T, P);
  return K;
}

double rachfordRice(const std::vector<double>& K, const std::vector<double>& z) {
  double kmax = -std::numeric_limits<double>::infinity(), kmin = std::numeric_limits<double>::infinity();
  for (double k : K) {
    if (k > kmax) kmax = k;
    if (k < kmin) kmin = k;
  }
  // With no K above one nothing vaporises, and with none below one nothing condenses. These exits
  // also keep the two divisions below away from zero denominators.
  if (kmax <= 1 + 1e-12) return 0;
  if (kmin >= 1 - 1e-12) return 1;
  // The function has poles at these two points and the physical root lies between them; the 1e-8
  // margin keeps off the poles. K = {2, 0.5} puts them at -1 and 2, clipped to [0, 1]; with z =
  // {0.5, 0.5} the root is 0.5.
  double lo = 1 / (1 - kmax) + 1e-8, hi = 1 / (1 - kmin) - 1e-8;
  if (lo < 0) lo = 0;
  if (hi > 1) hi = 1;
  for (int it = 0; it < 100; ++it) {
    double mid = (lo + hi) / 2, f = 0;
    for (size_t i = 0; i < z.size(); ++i) f += z[i] * (K[i] - 1) / (1 + mid * (K[i] - 1));
    // The function falls as the vapour fraction rises, so a positive value puts the root above
    // mid. If no root lies inside the interval, the search runs to the nearer end, which
    // substitute detects by its 0.9999 and 1e-4 limits.
    if (f > 0) lo = mid;
    else hi = mid;
    if (hi - lo < 1e-10) break;
  }
  return (lo + hi) / 2;
}

Result<FlashResult> singlePhaseResult(const Components& comps, const std::vector<double>& z, double T, double P,
                                      std::string_view phase) {
  auto mix = MixAB(comps, z, T, P);
  if (!mix.ok()) return Error{mix.error()};
  auto Z = ZPhase(mix.value(), phase);
  if (!Z.ok()) return Error{Z.error()};
  FlashResult r;
  // Both compositions hold the feed and both Z fields the same root, so either phase can be read.
  // K is only Wilson's estimate here, not a converged ratio.
  r.Beta = phase == "vapor" ? 1 : 0;
  r.X = z;
  r.Y = z;
  r.K = wilsonK(comps, T, P);
  r.ZL = r.ZV = Z.value();
  return r;
}

namespace {

// Successive substitution from the seed K-values; see the design note in
// flash.h. sumKz decides the trivial answer.
Result<FlashResult> substitute(const Components& comps, const std::vector<double>& z, double T, double P,
                               std::vector<double> K, double sumKz) {
  size_t n = z.size();
  std::vector<double> x(n), y(n), Knew(n), d(n), dprev(n, 0.0), lnL(n), lnV(n);
  double prevMaxErr = std::numeric_limits<double>::infinity(), maxErr = 0, beta = 0;
  int stall = 0;
  for (int iter = 1; iter <= 200; ++iter) {
    beta = rachfordRice(K, z);
    double sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) {
      x[i] = z[i] / (1 + beta * (K[i] - 1));
      y[i] = K[i] * x[i];
      sx += x[i];
      sy += y[i];
    }
    // The fractions sum to one only at a true Rachford-Rice root, not at a clipped beta, so they
    // are rescaled before mixing.
    if (sx != 0)
      for (double& v : x) v /= sx;
    if (sy != 0)
      for (double& v : y) v /= sy;
    auto mixL = MixAB(comps, x, T, P);
    auto mixV = MixAB(comps, y, T, P);
    if (!mixL.ok() || !mixV.ok())
      return Error{Fmt("flash MixAB error: %s %s", ErrText(mixL).c_str(), ErrText(mixV).c_str())};
    auto ZL = ZPhase(mixL.value(), "liquid");
    auto ZV = ZPhase(mixV.value(), "vapor");
    if (!ZL.ok() || !ZV.ok())
      return Error{Fmt("flash Z-factor error: %s %s", ErrText(ZL).c_str(), ErrText(ZV).c_str())};
    maxErr = 0;
    for (size_t i = 0; i < n; ++i) {
      // The coefficients are used as logarithms: K is the liquid coefficient over the vapour one.
      Knew[i] = std::exp(FugacityCoeff(i, x, ZL.value(), mixL.value()) -
                         FugacityCoeff(i, y, ZV.value(), mixV.value()));
      d[i] = std::log(Knew[i] / K[i]);
      double a = std::fabs(d[i]);
      // A NaN fails every comparison; letting it in explicitly makes it stay in maxErr and block
      // the convergence test.
      if (std::isnan(a) || a > maxErr) maxErr = a;
    }
    if (maxErr < 1e-9) {
      bool trivial = true;
      // All K-values at one solve the equations with two identical phases, which is no split.
      for (double k : K) trivial = trivial && !(std::fabs(std::log(k)) > 1e-4);
      if (trivial) {
        bool liquid = sumKz <= 1 || beta < 0.5;
        return singlePhaseResult(comps, z, T, P, liquid ? "liquid" : "vapor");
      }
      FlashResult r;
      r.Beta = beta;
      r.X = x;
      r.Y = y;
      r.K = K;
      r.ZL = ZL.value();
      r.ZV = ZV.value();
      r.Iter = iter;
      r.TwoPhase = true;
      return r;
    }
    // At the edge of the two-phase region, six iterations in a row that fail to cut the error by
    // 0.1% settle the answer as one phase.
    if (beta >= 0.9999 || beta <= 1e-4) {
      if (maxErr >= 0.999 * prevMaxErr) ++stall;
      else stall = 0;
    } else {
      stall = 0;
    }
    if (stall >= 6) return singlePhaseResult(comps, z, T, P, beta >= 0.9999 ? "vapor" : "liquid");
    bool accelerated = false;
    if (iter % 4 == 0 && prevMaxErr > maxErr && maxErr < 1) {
      double num = 0, den = 0;
      for (size_t i = 0; i < n; ++i) {
        num += d[i] * dprev[i];
        den += dprev[i] * dprev[i];
      }
      // Lambda estimates the ratio of successive steps. The steps still to come form a geometric
      // series that sums to d * lambda / (1 - lambda): a lambda of 0.8 adds four times the current
      // step.
      double lambda = den > 1e-30 ? num / den : 0;
      if (den > 1e-30 && lambda > 0 && lambda < 0.95) {
        std::vector<double> lnK(n);
        bool wild = false;
        for (size_t i = 0; i < n; ++i) {
          lnK[i] = std::log(Knew[i]) + d[i] * lambda / (1 - lambda);
          wild = wild || std::fabs(lnK[i]) > 50;
        }
        // One extreme ln K discards the whole extrapolation, and the plain update is used instead.
        if (!wild) {
          for (size_t i = 0; i < n; ++i) K[i] = std::exp(lnK[i]);
          accelerated = true;
        }
      }
    }
    if (!accelerated) K = Knew;
    std::swap(dprev, d);
    prevMaxErr = maxErr;
  }
  if (beta >= 0.9999) return singlePhaseResult(comps, z, T, P, "vapor");
  if (beta <= 1e-4) return singlePhaseResult(comps, z, T, P, "liquid");
  return Error{Fmt("flash did not converge after %d iterations (beta=%.4f, maxErr=%.2e)", 200, beta, maxErr)};
}

}  // namespace

Result<FlashResult> PTFlash(const Components& comps, const std::vector<double>& z, double T, double P) {
  if (auto e = checkFeed("flash", comps, z)) return *e;
  if (auto e = checkTemperature("flash", T)) return *e;
  if (auto e = checkPressure("flash", P)) return *e;
  std::vector<double> Kw = wilsonK(comps, T, P);
  // A sum of zK at or below one puts the feed at or below its bubble point; a sum of z/K at or
  // below one, at or above its dew point. For z = {0.5, 0.5} and K = {0.5, 0.9} the first sum is
  // 0.7: liquid.
  double sumKz = 0, sumzK = 0;
  for (size_t i = 0; i < z.size(); ++i) {
    sumKz += z[i] * Kw[i];
    sumzK += z[i] / Kw[i];
  }
  auto stab = TangentPlaneTest(comps, z, T, P);
  if (stab.ok() && stab->stable) {
    auto mix = MixAB(comps, z, T, P);
    if (!mix.ok()) return Error{mix.error()};
    return singlePhaseResult(comps, z, T, P, zMinG(mix.value()) < 0.4 ? "liquid" : "vapor");
  }
  std::vector<double> seed;
  if (stab.ok() && !stab->K.empty()) {
    if (sumzK <= 1) return singlePhaseResult(comps, z, T, P, "vapor");
    if (sumKz <= 1) return singlePhaseResult(comps, z, T, P, "liquid");
    seed = stab->K;
  } else {
    if (sumKz <= 1) return singlePhaseResult(comps, z, T, P, "liquid");
    if (sumzK <= 1) return singlePhaseResult(comps, z, T, P, "vapor");
    seed = Kw;
  }
  auto r = substitute(comps, z, T, P, std::move(seed), sumKz);
  if (r.ok() && r->TwoPhase) {
    bool finite = std::isfinite(r->Beta) && std::isfinite(r->ZL) && std::isfinite(r->ZV);
    for (size_t i = 0; i < z.size(); ++i)
      finite = finite && std::isfinite(r->X[i]) && std::isfinite(r->Y[i]) && std::isfinite(r->K[i]);
    if (!finite) return Error{Fmt("flash: non-finite two-phase result (beta=%.4f)", r->Beta)};
  }
  return r;
}

}  // namespace chem::thermo
