// Bubble and dew pressures: an outer substitution on P around an inner
// K-value loop at fixed feed-phase composition, with the stability-boundary
// rescue for a mixture that collapses onto the trivial solution.
#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/saturation.h"
#include "chem/thermo/stability.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {
namespace {

// Largest |a| with NaN winning, so a NaN step can never pass a tolerance.
void takeMax(double& m, double a) {
  // Once m is NaN, a > m is false for every later number, so the NaN stays and the caller's
  // "change < 1e-8" cannot succeed.
  if (std::isnan(a) || a > m) m = a;
}

// Wilson's vapour pressure estimate, used only to start the outer loops. At T = Tc the exponent is
// zero and it gives Pc.
double wilsonPs(const Component& c, double T) { return c.Pc * std::exp(5.373 * (1 + c.Omega) * (1 - c.Tc / T)); }

// A feed in which exactly one component is present: its converged pressure
// is the vapour pressure when the cubic there has distinct liquid and vapour
// roots (with one root, K = 1 at any pressure and nothing has converged).
bool pureWithTwoRoots(const Components& comps, const std::vector<double>& z, double T, double P) {
  int present = 0;
  for (double v : z) present += v > 0;
  if (present != 1) return false;
  // A failed mixture or root calculation counts as no, which sends the caller on to the rescue.
  auto mix = MixAB(comps, z, T, P);
  if (!mix.ok()) return false;
  auto zv = ZPhase(mix.value(), "vapor"), zl = ZPhase(mix.value(), "liquid");
  return zv.ok() && zl.ok() && zv.value() - zl.value() > 1e-6;
}

}  // namespace

// The liquid stays at x while the vapour y = K x and the K-values are refined in turn. Each call
// starts again from Wilson's estimate, so nothing carries over between the outer loop's pressures.
Result<std::vector<double>> kvaluesLiquidFixed(const CubicEos& eos, const char* name, const Components& comps,
                                               const std::vector<double>& x, double T, double P) {
  size_t n = comps.size();
  std::vector<double> K = wilsonK(comps, T, P), xl = x, y(n);
  xl.resize(n, 0.0);
  for (int iter = 0; iter < 50; ++iter) {
    double s = 0;
    for (size_t i = 0; i < n; ++i) s += y[i] = K[i] * xl[i];
    // Away from the bubble pressure the K x do not sum to one, so y is scaled into a proper
    // composition before the mixture is evaluated.
    for (double& v : y) v /= s;
    auto mixL = eos.mix(comps, xl, T, P);
    if (!mixL.ok()) return Error{mixL.error()};
    auto mixV = eos.mix(comps, y, T, P);
    if (!mixV.ok()) return Error{mixV.error()};
    auto ZL = eos.zphase(mixL.value(), "liquid");
    auto ZV = eos.zphase(mixV.value(), "vapor");
    if (!ZL.ok() || !ZV.ok())
      return Error{Fmt("%s: Z error: %s %s", name, ErrText(ZL).c_str(), ErrText(ZV).c_str())};
    double change = 0;
    for (size_t i = 0; i < n; ++i) {
      // Equal fugacity in both phases gives K = phi_liquid / phi_vapour, taken here as a
      // difference of logarithms.
      double kn = std::exp(eos.lnphi(i, xl, ZL.value(), mixL.value()) - eos.lnphi(i, y, ZV.value(), mixV.value()));
      takeMax(change, std::fabs(std::log(kn / K[i])));
      K[i] = kn;
    }
    if (change < 1e-8) return K;
  }
  // Running out of passes is not an error: the latest K goes back, and the outer loop judges the
  // sum it gives.
  return K;
}

Result<std::vector<double>> prKvalues(const Components& comps, const std::vector<double>& x, double T, double P) {
  return kvaluesLiquidFixed({MixAB, ZPhase, FugacityCoeff}, "prKvalues", comps, x, T, P);
}

// The mirror of kvaluesLiquidFixed: the vapour is held at y and the liquid x = y / K is refined. K
// is still liquid over vapour, so the difference of logarithms keeps its direction.
Result<std::vector<double>> prKvaluesDew(const Components& comps, const std::vector<double>& y, double T, double P) {
  size_t n = comps.size();
  std::vector<double> K = wilsonK(comps, T, P), yv = y, x(n, 0.0);
  for (int iter = 0; iter < 50; ++iter) {
    for (size_t i = 0; i < n; ++i)
      if (K[i] > 0) x[i] = yv[i] / K[i];
    double s = 0;
    for (double v : x) s += v;
    for (double& v : x) v /= s;
    auto mixV = MixAB(comps, yv, T, P);
    if (!mixV.ok()) return Error{mixV.error()};
    auto mixL = MixAB(comps, x, T, P);
    if (!mixL.ok()) return Error{mixL.error()};
    auto ZV = ZPhase(mixV.value(), "vapor");
    auto ZL = ZPhase(mixL.value(), "liquid");
    if (!ZV.ok() || !ZL.ok())
      return Error{Fmt("prKvaluesDew: Z error: %s %s", ErrText(ZV).c_str(), ErrText(ZL).c_str())};
    double change = 0;
    for (size_t i = 0; i < n; ++i) {
      double kn = std::exp(FugacityCoeff(i, x, ZL.value(), mixL.value()) -
                           FugacityCoeff(i, yv, ZV.value(), mixV.value()));
      if (K[i] > 0) takeMax(change, std::fabs(std::log(kn / K[i])));
      K[i] = kn;
    }
    if (change < 1e-8) return K;
  }
  return K;
}

// Scans pressures around P for the edge of the unstable region, narrows that edge by bisection,
// and builds the incipient phase from the stability test's K-values there.
Result<SatResult> satPRescue(const Components& comps, const std::vector<double>& z, double T, double P, bool bubble,
                             const char* name) {
  // Holds the K-values of the latest pressure found unstable; a stable pressure leaves them
  // untouched.
  std::vector<double> recorded;
  auto unstable = [&](double p) {
    auto mix = MixAB(comps, z, T, p);
    if (!mix.ok()) return false;
    Stability s = tangentPlaneCore(comps, z, T, p, mix.value(), {zMinG(mix.value())});
    // A trial phase with all K near one is the feed itself again, so it does not count as a split.
    if (s.stable || allNearOne(s.K, 0.05)) return false;
    recorded = std::move(s.K);
    return true;
  };
  std::vector<double> ps;
  double top = std::min(1e9, 4096 * P);
  // The ratio bounds the scan to about a thousand pressures for any P.
  for (double p = std::max(1.0, P / 4096); p <= top && ps.size() < 2000; p *= 1.02) ps.push_back(p);
  std::vector<bool> flags(ps.size());
  bool anyUnstable = false;
  // Every pressure is tested, with no early stop, because the searches below compare neighbouring
  // flags.
  for (size_t k = 0; k < ps.size(); ++k) anyUnstable |= (flags[k] = unstable(ps[k]));
  double pa = 0, pb = 0;
  bool found = false;
  // A bubble point is the highest change from unstable to stable, a dew point the lowest change
  // from stable to unstable. In both cases pa is the unstable side and pb the stable one, so pa >
  // pb for a dew point.
  if (bubble) {
    for (size_t i = ps.size(); i-- > 1;)
      if (!flags[i] && flags[i - 1]) {
        pa = ps[i - 1], pb = ps[i], found = true;
        break;
      }
  } else {
    for (size_t i = 1; i < ps.size(); ++i)
      if (flags[i] && !flags[i - 1]) {
        pa = ps[i], pb = ps[i - 1], found = true;
        break;
      }
  }
  if (!found) {
    // With instability seen but no stable pressure above it, the feed must still be unstable at
    // the top of the scan. anyUnstable also ensures ps is not empty when ps.back() is read.
    if (bubble && anyUnstable)
      return Error{Fmt("%s: no bubble point at T=%.2f K — the feed stays two-phase (liquid-liquid) up to %.3g Pa", name,
                       T, ps.back())};
    return Error{Fmt("%s: feed is single-phase over the scanned pressure range at T=%.2f K — saturation point may not "
                     "exist at this temperature",
                     name, T)};
  }
  // The geometric mean suits a grid spaced by ratio. Neighbours start 2% apart, so about 18
  // halvings reach 1e-7, well within the limit of 80.
  for (int k = 0; k < 80 && std::fabs(pb - pa) / std::min(pa, pb) > 1e-7; ++k) {
    double pm = std::sqrt(pa * pb);
    if (unstable(pm)) pa = pm;
    else pb = pm;
  }
  // Needed even though pa was already found unstable: recorded may hold K-values from another
  // scanned pressure, and this call refills it at pa itself.
  if (!unstable(pa)) return Error{Fmt("%s rescue: lost the unstable bracket at P=%.4g Pa", name, pa)};
  size_t n = z.size();
  std::vector<double> w(n, 0.0);
  double s = 0;
  for (size_t i = 0; i < n; ++i) {
    // The feed is the liquid at a bubble point, so the new vapour is K z; at a dew point it is the
    // vapour, and the new liquid is z / K.
    if (bubble) w[i] = recorded[i] * z[i];
    else if (recorded[i] > 0) w[i] = z[i] / recorded[i];
    s += w[i];
  }
  for (double& v : w) v /= s;
  SatResult r;
  r.T = T;
  r.P = pa;
  r.K = recorded;
  (bubble ? r.Y : r.X) = std::move(w);
  r.Warnings.push_back(Fmt("%s: successive substitution collapsed to the trivial solution; pressure recovered from "
                           "the tangent-plane stability boundary",
                           name));
  return r;
}

namespace {

// Substitutes P <- P S, where S is the sum of K z. S above one means the feed would still boil, so
// P must rise: S = 1.2 at 1e5 Pa gives 1.2e5 Pa next.
Result<SatResult> bubblePSolve(const Components& comps, const std::vector<double>& z, double T) {
  if (auto e = checkFeed("bubbleP", comps, z)) return *e;
  if (auto e = checkTemperature("bubbleP", T)) return *e;
  double P0 = 0;
  for (size_t i = 0; i < comps.size(); ++i) P0 += z[i] * wilsonPs(comps[i], T);
  // Written as a negated comparison so that NaN is caught too.
  if (!(P0 > 0)) return Error{Fmt("bubbleP: invalid initial P estimate (T=%.2f K)", T)};
  double P = P0;
  size_t n = comps.size();
  std::vector<double> y(n);
  for (int iter = 1; iter <= 150; ++iter) {
    auto K = prKvalues(comps, z, T, P);
    if (!K.ok()) return Error{Fmt("bubbleP iter %d: %s", iter, K.error().c_str())};
    double S = 0;
    for (size_t i = 0; i < n; ++i) S += K.value()[i] * z[i];
    for (size_t i = 0; i < n; ++i) y[i] = K.value()[i] * z[i] / S;
    if (std::fabs(S - 1) < 1e-9) {
      // K = 1 throughout also makes S equal to one, at any pressure, so a near-one result is
      // accepted only for a single component with two distinct roots.
      if (allNearOne(K.value(), 0.05) && !pureWithTwoRoots(comps, z, T, P))
        return satPRescue(comps, z, T, P, true, "BubbleP");
      SatResult r;
      r.T = T;
      r.P = P;
      r.K = K.value();
      r.Y = y;
      r.Iter = iter;
      r.Warnings = verifyBubble(z, r.K, y, "BubbleP");
      return r;
    }
    double Pn = P * S;
    if (!(Pn > 0) || !std::isfinite(Pn)) return Error{Fmt("bubbleP: pressure diverged at iter %d", iter)};
    P = Pn;
  }
  return Error{Fmt("bubbleP: did not converge after %d iterations", 150)};
}

}  // namespace

Result<SatResult> BubbleP(const Components& comps, const std::vector<double>& z, double T) {
  return finiteOrError(bubblePSolve(comps, z, T), "bubbleP");
}

namespace {

// Follows the bubble solver with the sum inverted. For equal parts with estimates of 2e5 and 5e4
// Pa, inv = 2.5e-6 + 1e-5 = 1.25e-5, so the start is 8e4 Pa.
Result<SatResult> dewPSolve(const Components& comps, const std::vector<double>& z, double T) {
  if (auto e = checkFeed("dewP", comps, z)) return *e;
  if (auto e = checkTemperature("dewP", T)) return *e;
  // These warnings are put ahead of later ones on both successful exits; an error result drops
  // them.
  std::vector<std::string> w0 = checkLightComponents(comps, z, "DewP");
  double inv = 0;
  for (size_t i = 0; i < comps.size(); ++i) inv += z[i] / wilsonPs(comps[i], T);
  if (!(inv > 0)) return Error{Fmt("dewP: invalid initial P estimate (T=%.2f K)", T)};
  double P = 1 / inv;
  size_t n = comps.size();
  std::vector<double> x(n);
  for (int iter = 1; iter <= 150; ++iter) {
    auto K = prKvaluesDew(comps, z, T, P);
    if (!K.ok()) return Error{Fmt("dewP iter %d: %s", iter, K.error().c_str())};
    double S = 0;
    for (size_t i = 0; i < n; ++i) S += z[i] / K.value()[i];
    for (size_t i = 0; i < n; ++i) x[i] = z[i] / K.value()[i] / S;
    if (std::fabs(S - 1) < 1e-9) {
      if (allNearOne(K.value(), 0.05) && !pureWithTwoRoots(comps, z, T, P)) {
        auto r = satPRescue(comps, z, T, P, false, "DewP");
        if (!r.ok()) return r;
        SatResult out = std::move(r).value();
        w0.insert(w0.end(), out.Warnings.begin(), out.Warnings.end());
        out.Warnings = std::move(w0);
        return out;
      }
      SatResult r;
      r.T = T;
      r.P = P;
      r.K = K.value();
      r.X = x;
      r.Iter = iter;
      auto vw = verifyDew(z, r.K, x, "DewP");
      w0.insert(w0.end(), vw.begin(), vw.end());
      r.Warnings = std::move(w0);
      return r;
    }
    // S is now the sum of z / K, which grows with pressure, so P is divided by it: S = 1.25 at 1e5
    // Pa gives 8e4 Pa.
    double Pn = P / S;
    if (!(Pn > 0) || !std::isfinite(Pn)) return Error{Fmt("dewP: pressure diverged at iter %d", iter)};
    P = Pn;
  }
  return Error{Fmt("dewP: did not converge after %d iterations", 150)};
}

}  // namespace

Result<SatResult> DewP(const Components& comps, const std::vector<double>& z, double T) {
  return finiteOrError(dewPSolve(comps, z, T), "dewP");
}

}  // namespace chem::thermo
