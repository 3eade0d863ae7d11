/*
 * Computes UNIQUAC activity coefficients from component sizes, areas and binary energies.
 * BuildUNIQUACParams collects r and q through uniquacRQ and turns the stored pair energies into a
 * Tau matrix at T, and LnGammaUNIQUACAll applies that record to a composition. The record is tied
 * to its temperature and to the order of the components.
 */
#include <cmath>
#include <string>
#include <unordered_map>

#include "chem/thermo/activity.h"
#include "chem/thermo/unifac.h"

namespace chem::thermo {
namespace {

struct BondiRow {
  const char* id;
  double r, q;
};
constexpr BondiRow kBondi[] = {
    {"H2O", 0.92, 1.4},        {"ETOH", 2.1055, 1.972}, {"MeOH", 1.4311, 1.432},
    {"ACE", 2.5735, 2.336},    {"BEN", 3.1878, 2.4},    {"TOL", 3.9228, 2.968},
    {"nC5", 3.8254, 3.316},    {"nC6", 4.4998, 3.856},  {"nC7", 5.1742, 4.396},
};

const BondiRow* bondiRQ(std::string_view id) {
  for (const auto& r : kBondi)
    if (id == r.id) return &r;
  return nullptr;
}

const std::unordered_map<std::string, UNIQUACPair>& uniquacDB() {
  static const auto* db = new std::unordered_map<std::string, UNIQUACPair>{{"ETOH-H2O", {190.0, -40.0}}};
  return *db;
}

}  // namespace

// The pair comes back in its stored orientation whichever way round a and b are given, so the
// caller has to orient it.
UNIQUACPairLookup GetUNIQUACPair(std::string_view a, std::string_view b) {
  if (a == b) return {};
  const auto& db = uniquacDB();
  auto it = db.find(PairKey(a, b));
  if (it == db.end()) return {};
  return {it->second, true};
}

Result<RQ> uniquacRQ(const Components& comps) {
  RQ out;
  for (const auto& c : comps) {
    double r = 0, q = 0;
    if (const BondiRow* b = bondiRQ(c.ID)) {
      r = b->r;
      q = b->q;
    } else if (const auto* g = unifacGroups(c.ID)) {
      for (const auto& e : *g) {
        r += e.count * unifacSubgroup(e.sub).R;
        q += e.count * unifacSubgroup(e.sub).Q;
      }
    } else {
      return Error{Fmt("uniquac: no r/q (Bondi or group) for component %s", Quote(c.ID).c_str())};
    }
    out.r.push_back(r);
    out.q.push_back(q);
  }
  return out;
}

Result<UNIQUACParams> BuildUNIQUACParams(const Components& comps, double T) {
  auto rq = uniquacRQ(comps);
  if (!rq.ok()) return Error{rq.error()};
  int n = static_cast<int>(comps.size());
  // Tau starts at 1 everywhere, so a pair without data behaves as if its interaction energy were
  // zero.
  UNIQUACParams p{n, rq->r, rq->q, Matrix(n, std::vector<double>(n, 1.0))};
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      auto l = GetUNIQUACPair(comps[i].ID, comps[j].ID);
      if (!l.found) continue;
      // Aij belongs to the direction from the alphabetically smaller ID. For components H2O, ETOH
      // in that order, i is not first, so aij = -40 and aji = 190.
      bool iFirst = comps[i].ID < comps[j].ID;
      double aij = iFirst ? l.pair.Aij : l.pair.Aji, aji = iFirst ? l.pair.Aji : l.pair.Aij;
      p.Tau[i][j] = std::exp(-aij / T);
      p.Tau[j][i] = std::exp(-aji / T);
    }
  }
  return p;
}

std::vector<double> LnGammaUNIQUACAll(const UNIQUACParams& p, const std::vector<double>& x) {
  size_t n = p.N;
  double rx = 0, qx = 0, sxl = 0;
  std::vector<double> l(n), theta(n), S(n, 0.0), out(n);
  for (size_t i = 0; i < n; ++i) {
    rx += p.R[i] * x[i];
    qx += p.Q[i] * x[i];
    l[i] = 5 * (p.R[i] - p.Q[i]) - (p.R[i] - 1);
    sxl += x[i] * l[i];
  }
  for (size_t i = 0; i < n; ++i) theta[i] = p.Q[i] * x[i] / qx;
  for (size_t j = 0; j < n; ++j)
    for (size_t k = 0; k < n; ++k) S[j] += theta[k] * p.Tau[k][j];
  for (size_t i = 0; i < n; ++i) {
    // phiX is the volume fraction already divided by x[i]. With x[i] cancelled out, an absent
    // component still gets a finite value, its limit at infinite dilution, unlike in
    // LnGammaUNIFACAll.
    double phiX = p.R[i] / rx, thPhi = (p.Q[i] / qx) / phiX;
    double comb = std::log(phiX) + 5 * p.Q[i] * std::log(thPhi) + l[i] - phiX * sxl;
    double s1 = 0, s2 = 0;
    for (size_t j = 0; j < n; ++j) {
      s1 += theta[j] * p.Tau[j][i];
      if (S[j] > 0) s2 += theta[j] * p.Tau[i][j] / S[j];
    }
    out[i] = comb + p.Q[i] * (1 - std::log(s1) - s2);
  }
  return out;
}

}  // namespace chem::thermo
