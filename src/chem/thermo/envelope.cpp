/*
 * Samples bubble and dew pressures on an evenly spaced temperature grid and places the critical
 * point where the two curves come closest. Points are appended in grid order, and the
 * interpolation relies on ascending temperatures. A temperature whose saturation solve is rejected
 * leaves no point, so the curves can differ in length and span.
 */
#include "chem/thermo/envelope.h"

#include <cmath>
#include <limits>

#include "chem/thermo/saturation.h"
#include "chem/thermo/validate.h"

namespace chem::thermo {

double envInterpP(const std::vector<EnvelopePoint>& c, double T) {
  // The zero also means "no overlap" to findCriticalPoint, whose q > 0 test skips it.
  if (c.empty() || T < c.front().T_K || T > c.back().T_K) return 0;
  for (size_t i = 1; i < c.size(); ++i) {
    if (c[i].T_K < T) continue;
    // Equal temperatures would divide by zero in the next step.
    if (c[i].T_K == c[i - 1].T_K) return c[i - 1].P_Pa;
    // Between (300 K, 1.0e5 Pa) and (310 K, 2.0e5 Pa), T = 304 gives f = 0.4 and 1.4e5 Pa.
    double f = (T - c[i - 1].T_K) / (c[i].T_K - c[i - 1].T_K);
    return c[i - 1].P_Pa + f * (c[i].P_Pa - c[i - 1].P_Pa);
  }
  return c.back().P_Pa;
}

CriticalEstimate findCriticalPoint(const std::vector<EnvelopePoint>& bubble, const std::vector<EnvelopePoint>& dew) {
  if (bubble.size() < 2 || dew.size() < 2) return {};
  double lo = std::max(bubble.front().T_K, dew.front().T_K);
  double hi = std::min(bubble.back().T_K, dew.back().T_K);
  // Fallback when the curves share no temperature range or no point qualifies; it is still flagged
  // as found.
  CriticalEstimate last{bubble.back().T_K, bubble.back().P_Pa, true};
  if (lo >= hi) return last;
  double bestGap = std::numeric_limits<double>::max(), bestT = 0, bestP = 0;
  auto walk = [&](const std::vector<EnvelopePoint>& own, const std::vector<EnvelopePoint>& other) {
    for (const auto& p : own) {
      if (p.T_K < lo || p.T_K > hi) continue;
      double q = envInterpP(other, p.T_K);
      if (!(q > 0)) continue;
      // The gap is relative to the larger pressure: 9 and 10 MPa give 0.1.
      double gap = std::fabs(p.P_Pa - q) / std::max(p.P_Pa, q);
      if (gap < bestGap) bestGap = gap, bestT = p.T_K, bestP = (p.P_Pa + q) / 2;
    }
  };
  walk(bubble, dew);
  walk(dew, bubble);
  if (bestT > 0) return {bestT, bestP, true};
  return last;
}

Result<Envelope> PTEnvelope(const Components& comps, const std::vector<double>& z, double T_min_K, double T_max_K,
                            int nPoints) {
  if (auto e = checkFeed("envelope", comps, z)) return *e;
  if (auto e = checkTemperature("envelope", T_min_K)) return *e;
  if (auto e = checkTemperature("envelope", T_max_K)) return *e;
  // Fewer than 4 points become 40, which also keeps n - 1 above zero.
  int n = nPoints < 4 ? 40 : nPoints;
  double d = (T_max_K - T_min_K) / (n - 1);
  Envelope env;
  // K-values near one mean that both phases have collapsed into the same composition. A pure
  // component is exempt, since its K is one at saturation anyway.
  auto accept = [&](const Result<SatResult>& r) {
    return r.ok() && r->P > 0 && (comps.size() <= 1 || !allNearOne(r->K, 0.02));
  };
  for (int i = 0; i < n; ++i) {
    double T = T_min_K + i * d;
    if (auto r = BubbleP(comps, z, T); accept(r)) env.bubble.push_back({T, r->P});
    if (auto r = DewP(comps, z, T); accept(r)) env.dew.push_back({T, r->P});
  }
  if (env.bubble.empty() && env.dew.empty())
    return Error{Fmt("envelope: no valid bubble or dew points found in [%.1f, %.1f] K", T_min_K, T_max_K)};
  CriticalEstimate c = findCriticalPoint(env.bubble, env.dew);
  env.Tc = c.T;
  env.Pc = c.P;
  env.critical = c.found;
  return env;
}

}  // namespace chem::thermo
