// Bubble and dew temperatures: a coarse temperature scan brackets the root,
// Wilson K-values stand in wherever the equation of state fails or turns
// trivial, and bisection refines the bracket. Every stand-in leaves a
// warning in the result.
#include <cmath>

#include "chem/thermo/flash.h"
#include "chem/thermo/saturation.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {
namespace {

// Holds one complete set of K-values. The two sources are never mixed within a set: when prOK is
// false, every entry of K comes from the Wilson correlation.
struct KChoice {
  std::vector<double> K;
  bool prOK = false;
};

// K-values that all lie near 1 are refused even when the call succeeded. With both phases alike,
// sum z*K is close to 1 at any temperature, so the searches would take it for a saturation point.
KChoice chooseK(KFunc f, const Components& comps, const std::vector<double>& z, double T, double P) {
  auto r = f(comps, z, T, P);
  if (r.ok() && !allNearOne(r.value(), 0.05)) return {std::move(r).value(), true};
  return {wilsonK(comps, T, P), false};
}

// Unnormalised vapour total, equal to 1 at the bubble point. For z = {0.5, 0.5} and K = {3, 0.2}
// it is 1.5 + 0.1 = 1.6, which places T above the bubble point. K needs at least as many entries
// as z.
double sumKz(const std::vector<double>& z, const std::vector<double>& K) {
  double s = 0;
  for (size_t i = 0; i < z.size(); ++i) s += z[i] * K[i];
  return s;
}

// Unnormalised liquid total, equal to 1 at the dew point; the same z and K give 0.167 + 2.5 =
// 2.67, so T is below it. A K of zero or less adds nothing instead of dividing by zero.
double sumzK(const std::vector<double>& z, const std::vector<double>& K) {
  double s = 0;
  for (size_t i = 0; i < z.size(); ++i)
    if (K[i] > 0) s += z[i] / K[i];
  return s;
}

struct ScanPoint {
  double T, S;
  bool prOK;
};

// The widening loops stop at their temperature limits; the pass bound keeps
// a bound of 0 or a custom component without critical data from looping.
constexpr int kWidenPasses = 200;

}  // namespace

// Half the lowest boiling point up to 1.2 times the highest critical temperature, held within 100
// K below and 1000 K above. A lowest Tb of 180 K and a highest Tc of 500 K give 100 K (90 is
// raised) to 600 K.
TBracket initTBounds(const Components& comps) {
  if (comps.empty()) return {100, 1000, {}};
  double tb = comps[0].Tb, tc = comps[0].Tc;
  for (size_t i = 1; i < comps.size(); ++i) {
    // A Tb of 0 is the default of an unset field, not a boiling point, so it must not win the
    // minimum.
    if (comps[i].Tb > 0 && comps[i].Tb < tb) tb = comps[i].Tb;
    if (comps[i].Tc > tc) tc = comps[i].Tc;
  }
  return {std::max(0.5 * tb, 100.0), std::min(1.2 * tc, 1000.0), {}};
}

// Wilson K-values rise with temperature, so lowering lo pushes the sum below 1 and raising hi
// pushes it above. The limit is tested before each step, so a bound can end past it: 100, 80, 64,
// 51.2, then 40.96 K.
TBracket wilsonBubbleBracket(const Components& comps, const std::vector<double>& z, double P) {
  TBracket b = initTBounds(comps);
  for (int k = 0; k < kWidenPasses && sumKz(z, wilsonK(comps, b.lo, P)) >= 1 && b.lo > 50; ++k) b.lo *= 0.8;
  for (int k = 0; k < kWidenPasses && sumKz(z, wilsonK(comps, b.hi, P)) <= 1 && b.hi < 1500; ++k) b.hi *= 1.1;
  return b;
}

// The comparisons are the reverse of the bubble case because sum z/K falls as temperature rises.
TBracket wilsonDewBracket(const Components& comps, const std::vector<double>& z, double P) {
  TBracket b = initTBounds(comps);
  for (int k = 0; k < kWidenPasses && sumzK(z, wilsonK(comps, b.lo, P)) <= 1 && b.lo > 50; ++k) b.lo *= 0.8;
  for (int k = 0; k < kWidenPasses && sumzK(z, wilsonK(comps, b.hi, P)) >= 1 && b.hi < 1500; ++k) b.hi *= 1.1;
  return b;
}

namespace {

// Evaluates the sum on a fixed grid and returns the first interval, going up from the cold end,
// that `crosses` accepts. Where several crossings exist, the one at the lowest temperature wins.
template <class Crosses>
TBracket scan(KFunc f, const Components& comps, const std::vector<double>& z, double P, bool bubble, Crosses crosses) {
  std::vector<ScanPoint> pts;
  pts.reserve(60);
  // The half degree of slack keeps 700 K in the grid, which makes 59 points.
  for (double T = 120; T <= 700.5; T += 10) {
    KChoice k = chooseK(f, comps, z, T, P);
    pts.push_back({T, bubble ? sumKz(z, k.K) : sumzK(z, k.K), k.prOK});
  }
  for (size_t i = 1; i < pts.size(); ++i) {
    if (!crosses(pts[i - 1].S, pts[i].S)) continue;
    TBracket b{pts[i - 1].T, pts[i].T, {}};
    if (!pts[i - 1].prOK || !pts[i].prOK)
      b.warnings.push_back(
          bubble ? Fmt("bubbleT scan: Wilson K fallback used near bracket [%.0f–%.0f K] at P=%.1f bar — result may be "
                       "inaccurate",
                       b.lo, b.hi, P / 100000)
                 : Fmt("dewT scan: Wilson K fallback used near bracket [%.0f–%.0f K] at P=%.1f bar — result may have "
                       "wrong root; verify against experimental data",
                       b.lo, b.hi, P / 100000));
    return b;
  }
  TBracket b = bubble ? wilsonBubbleBracket(comps, z, P) : wilsonDewBracket(comps, z, P);
  b.warnings.push_back(
      bubble ? Fmt("bubbleT: PR EOS scan found no bubble-point crossing in [%.0f–%.0f K] at P=%.1f bar; using Wilson K "
                   "fallback",
                   120.0, 700.0, P / 100000)
             : Fmt("dewT: PR EOS scan found no dew-point crossing in [%.0f–%.0f K] at P=%.1f bar; using Wilson K "
                   "fallback — system may be above cricondenbar or PR EOS K-values are unreliable at these conditions "
                   "(result is likely wrong)",
                   120.0, 700.0, P / 100000));
  return b;
}

}  // namespace

// Only the right end may equal 1, so a grid point that hits 1 exactly belongs to the interval on
// its left and is not matched twice.
TBracket scanBubbleBracket(const Components& comps, const std::vector<double>& z, double P) {
  return scan(prKvalues, comps, z, P, true, [](double l, double r) { return l < 1 && 1 <= r; });
}

TBracket scanDewBracket(const Components& comps, const std::vector<double>& z, double P) {
  return scan(prKvaluesDew, comps, z, P, false, [](double l, double r) { return l > 1 && 1 >= r; });
}

// Does not check that the bracket holds a root; without a sign change the interval shrinks onto
// one of its ends. Each pass halves it, so a 10 K scan interval needs 17 passes to get below 1e-4
// K (10 / 2^17 = 7.6e-5).
Result<SatResult> bisectSatT(const Components& comps, const std::vector<double>& z, double P, TBracket b,
                             std::vector<std::string> warnings, const SatTBisection& how) {
  auto sum = [&](const std::vector<double>& K) { return how.bubble ? sumKz(z, K) : sumzK(z, K); };
  int iter = 0;
  for (int n = 1; n <= 200 && !iter; ++n) {
    double Tm = (b.lo + b.hi) / 2;
    double S = sum(chooseK(how.kvalues, comps, z, Tm, P).K);
    // Below the bubble point S < 1, below the dew point S > 1.
    if (how.bubble ? S < 1 : S > 1) b.lo = Tm;
    else b.hi = Tm;
    if (b.hi - b.lo < 1e-4) iter = n;
  }
  if (!iter) return Error{Fmt("%s: did not converge after %d iterations", how.who, 200)};
  SatResult r;
  r.T = (b.lo + b.hi) / 2;
  r.P = P;
  r.Iter = iter;
  // The K-values are computed again because the last ones belong to an earlier midpoint, not to
  // the reported temperature.
  KChoice k = chooseK(how.kvalues, comps, z, r.T, P);
  if (!k.prOK) warnings.push_back(how.fallbackWarning);
  r.K = std::move(k.K);
  double s = 0;
  std::vector<double> w(z.size());
  // The sum is only close to 1 at the converged temperature, so the new phase is divided by its
  // own total to make its fractions add up to 1.
  for (size_t i = 0; i < z.size(); ++i) s += w[i] = how.bubble ? r.K[i] * z[i] : z[i] / r.K[i];
  for (double& v : w) v /= s;
  auto vw = how.bubble ? verifyBubble(z, r.K, w, how.name) : verifyDew(z, r.K, w, how.name);
  warnings.insert(warnings.end(), vw.begin(), vw.end());
  (how.bubble ? r.Y : r.X) = std::move(w);
  r.Warnings = std::move(warnings);
  return r;
}

namespace {

Result<SatResult> bubbleTSolve(const Components& comps, const std::vector<double>& z, double P) {
  if (comps.empty()) return Error{"bubbleT: no components"};
  if (auto e = checkFeed("bubbleT", comps, z)) return *e;
  if (auto e = checkPressure("bubbleT", P)) return *e;
  TBracket b = scanBubbleBracket(comps, z, P);
  // The copy of b may be made before or after its warnings are moved out. Either order works,
  // since bisectSatT reads only lo and hi from it.
  return bisectSatT(comps, z, P, b, std::move(b.warnings),
                    {prKvalues, true, "bubbleT", "BubbleT",
                     "bubbleT: final K-values from Wilson K fallback (PR EOS trivial or failed at converged T)"});
}

Result<SatResult> dewTSolve(const Components& comps, const std::vector<double>& z, double P) {
  if (comps.empty()) return Error{"dewT: no components"};
  if (auto e = checkFeed("dewT", comps, z)) return *e;
  if (auto e = checkPressure("dewT", P)) return *e;
  std::vector<std::string> warnings = checkLightComponents(comps, z, "DewT");
  auto lean = checkHighPressureLeanGas(comps, z, P, "DewT");
  warnings.insert(warnings.end(), lean.begin(), lean.end());
  TBracket b = scanDewBracket(comps, z, P);
  warnings.insert(warnings.end(), b.warnings.begin(), b.warnings.end());
  return bisectSatT(comps, z, P, b, std::move(warnings),
                    {prKvaluesDew, false, "dewT", "DewT",
                     "dewT: final K-values from Wilson K fallback (PR EOS trivial or failed at converged T)"});
}

}  // namespace

Result<SatResult> BubbleT(const Components& comps, const std::vector<double>& z, double P) {
  return finiteOrError(bubbleTSolve(comps, z, P), "bubbleT");
}

Result<SatResult> DewT(const Components& comps, const std::vector<double>& z, double P) {
  return finiteOrError(dewTSolve(comps, z, P), "dewT");
}

}  // namespace chem::thermo
