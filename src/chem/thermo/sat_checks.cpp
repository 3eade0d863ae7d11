/*
 * Judges finished saturation results without changing their numbers. finiteOrError can turn a
 * success into a failure, while the verify and check functions only return warning texts for the
 * caller to attach. The vectors are matched by index, so they must run in the same component
 * order.
 */
#include <cmath>

#include "chem/thermo/saturation.h"

namespace chem::thermo {

// An empty K counts as near one.
bool allNearOne(const std::vector<double>& K, double tol) {
  for (double k : K)
    if (std::fabs(k - 1) > tol) return false;
  return true;
}

Result<SatResult> finiteOrError(Result<SatResult> r, const char* who) {
  // An earlier failure keeps its own text; its zero record would otherwise pass as finite.
  if (!r.ok()) return r;
  bool finite = std::isfinite(r->T) && std::isfinite(r->P);
  for (const auto* v : {&r->K, &r->X, &r->Y})
    for (double x : *v) finite = finite && std::isfinite(x);
  if (finite) return r;
  return Error{Fmt("%s: non-finite result (T=%.2f K, P=%.4g Pa)", who, r->T, r->P)};
}

// At a bubble point the vapour fractions K z must sum to 1. With z = {0.5, 0.5} and K = {1.6, 0.5}
// the sum is 1.05, so the residual 0.05 draws a warning. The second test looks for a vapour that
// has collapsed onto the feed, which satisfies the first test without being a phase boundary.
std::vector<std::string> verifyBubble(const std::vector<double>& z, const std::vector<double>& K,
                                      const std::vector<double>& y, const char* name) {
  std::vector<std::string> w;
  double S = 0, m = 0;
  for (size_t i = 0; i < z.size(); ++i) S += K[i] * z[i];
  double r = std::fabs(S - 1);
  if (r > 0.01)
    w.push_back(Fmt("%s: convergence residual |Σ Kᵢzᵢ − 1| = %.4f > 0.01; result may be inaccurate", name, r));
  for (size_t i = 0; i < z.size(); ++i) m = std::max(m, std::fabs(y[i] - z[i]));
  if (m < 0.01)
    w.push_back(Fmt("%s: trivial solution — incipient vapour composition nearly equals feed (max|yᵢ−zᵢ| = %.4f); "
                    "result may be spurious",
                    name, m));
  return w;
}

// The dew-point counterpart: the liquid fractions z / K must sum to 1. Components whose K is not
// positive are left out, which avoids dividing by zero.
std::vector<std::string> verifyDew(const std::vector<double>& z, const std::vector<double>& K,
                                   const std::vector<double>& x, const char* name) {
  std::vector<std::string> w;
  double S = 0, m = 0;
  for (size_t i = 0; i < z.size(); ++i)
    if (K[i] > 0) S += z[i] / K[i];
  double r = std::fabs(S - 1);
  if (r > 0.01)
    w.push_back(Fmt("%s: convergence residual |Σ zᵢ/Kᵢ − 1| = %.4f > 0.01; result may be inaccurate (poor "
                    "convergence or wrong root)",
                    name, r));
  for (size_t i = 0; i < z.size(); ++i) m = std::max(m, std::fabs(x[i] - z[i]));
  if (m < 0.01)
    w.push_back(Fmt("%s: trivial solution — incipient liquid composition nearly equals feed (max|xᵢ−zᵢ| = %.4f); "
                    "algorithm may have found a spurious root (check whether system is above the cricondenbar)",
                    name, m));
  return w;
}

std::vector<std::string> checkLightComponents(const Components& comps, const std::vector<double>& z,
                                              const char* name) {
  std::vector<std::string> w;
  // Both limits are strict and each component is judged alone, so one feed can give several
  // warnings. Methane, with Tc near 191 K, qualifies above 0.3; ethane, near 305 K, does not.
  for (size_t i = 0; i < comps.size(); ++i)
    if (z[i] > 0.3 && comps[i].Tc < 300)
      w.push_back(Fmt("%s: component %s (z=%.3f, Tc=%.1f K) is supercritical at typical dew/bubble temperatures; "
                      "PR EOS K-values become unreliable when T approaches Tc — treat results with caution at high "
                      "pressure",
                      name, comps[i].ID.c_str(), z[i], comps[i].Tc));
  return w;
}

std::vector<std::string> checkHighPressureLeanGas(const Components& comps, const std::vector<double>& z, double P,
                                                  const char* name) {
  // 3000000 Pa is the 30 bar named in the warning; a pressure of exactly 30 bar is still checked.
  if (P < 3000000) return {};
  bool light = false, heavy = false;
  for (size_t i = 0; i < comps.size(); ++i) {
    // The two conditions may be met by different components, so the flags are gathered over the
    // whole feed before deciding. Ethane still counts as light here, since the limit is 320 K.
    light = light || (z[i] > 0.5 && comps[i].Tc < 320);
    heavy = heavy || (z[i] < 0.005 && comps[i].Tc > 450);
  }
  if (!light || !heavy) return {};
  return {Fmt("%s: high-pressure lean gas with trace heavy components detected (P=%.1f bar) — hydrocarbon dew-point "
              "calculations are dominated by trace heavy K-values and are unreliable above ~30 bar with standard PR "
              "EOS; consider a tuned EOS or experimental HCDP data",
              name, P / 100000)};
}

}  // namespace chem::thermo
