/*
 * Holds a table of binary NRTL parameters and computes logarithms of activity coefficients from
 * it. BuildNRTLParams fixes the temperature in its matrices, so it must run again whenever T
 * changes; LnGammaNRTL can then reuse them for every component and composition.
 */
#include <cmath>
#include <string>
#include <unordered_map>

#include "chem/thermo/activity.h"

namespace chem::thermo {
namespace {

// Each key lists its ids in ascending byte order, and Aij belongs to the first. The map is never
// freed, so it stays valid during program exit.
const std::unordered_map<std::string, NRTLPair>& nrtlDB() {
  static const auto* db = new std::unordered_map<std::string, NRTLPair>{
      {"ETOH-H2O", {269.5, 232.5, 0.2994}}, {"H2O-MeOH", {268.0, 114.0, 0.302}}, {"ACE-H2O", {612.0, 404.0, 0.574}},
      {"ACE-ETOH", {180.0, 125.0, 0.3}},    {"ACE-MeOH", {102.0, 80.0, 0.3}},    {"H2O-MEG", {100.0, -24.0, 0.3}},
      {"DEG-H2O", {-48.0, 152.0, 0.3}},     {"H2O-TEG", {180.0, -72.0, 0.3}},    {"H2O-MDEA", {266.0, -200.0, 0.3}},
      {"H2O-MEA", {-204.0, 825.0, 0.2}},    {"DEA-H2O", {700.0, -180.0, 0.2}},
  };
  return *db;
}

}  // namespace

NRTLPairLookup GetNRTLPair(std::string_view a, std::string_view b) {
  if (a == b) return {};
  const auto& db = nrtlDB();
  auto it = db.find(PairKey(a, b));
  if (it == db.end()) return {};
  return {it->second, true};
}

NRTLParams BuildNRTLParams(const Components& comps, double T) {
  int n = static_cast<int>(comps.size());
  // Tau 0 and G 1 mean no interaction; a mixture without listed pairs gets ln gamma 0.
  NRTLParams p{Matrix(n, std::vector<double>(n, 0.0)), Matrix(n, std::vector<double>(n, 1.0)), n};
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      auto l = GetNRTLPair(comps[i].ID, comps[j].ID);
      if (!l.found) continue;
      // The row must be turned when comps runs against key order. With H2O at i, ETOH at j and 300
      // K, Tau[i][j] is 232.5 / 300 = 0.775.
      bool iFirst = comps[i].ID < comps[j].ID;
      p.Tau[i][j] = (iFirst ? l.pair.Aij : l.pair.Aji) / T;
      p.Tau[j][i] = (iFirst ? l.pair.Aji : l.pair.Aij) / T;
      p.G[i][j] = std::exp(-l.pair.Alpha * p.Tau[i][j]);
      p.G[j][i] = std::exp(-l.pair.Alpha * p.Tau[j][i]);
    }
  }
  return p;
}

double LnGammaNRTL(const NRTLParams& p, int i, const std::vector<double>& x) {
  int n = p.N;
  std::vector<double> S(n, 0.0);
  for (int j = 0; j < n; ++j)
    for (int k = 0; k < n; ++k) S[j] += x[k] * p.G[k][j];
  double first = 0;
  for (int j = 0; j < n; ++j) first += x[j] * p.Tau[j][i] * p.G[j][i];
  first /= S[i];
  double second = 0;
  for (int j = 0; j < n; ++j) {
    double inner = 0;
    for (int k = 0; k < n; ++k) inner += x[k] * p.Tau[k][j] * p.G[k][j];
    // inner / S[j] is the mean of Tau's column j, weighted by x and G.
    second += (x[j] * p.G[i][j] / S[j]) * (p.Tau[i][j] - inner / S[j]);
  }
  return first + second;
}

}  // namespace chem::thermo
