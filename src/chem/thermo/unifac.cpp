/*
 * Computes UNIFAC activity coefficients from group contributions. BuildUNIFACParams splits each
 * component into subgroups and gathers what depends on the component list and T, and
 * LnGammaUNIFACAll then applies that record to a composition x. Both go through areaFractions and
 * lnGroupGamma, once for each pure component and once for the mixture. A record holds for one
 * temperature and one component order, so x must follow that order and a new T needs a new record.
 */
#include "chem/thermo/unifac.h"

#include <cmath>
#include <string>
#include <unordered_map>

#include "chem/thermo/activity.h"

namespace chem::thermo {
namespace {

// The rows must stay in the order of the enum below, because decompositions store enum values that
// index this table. The second column is the main group, which indexes kAmn.
constexpr ufSubgroup kSubgroups[] = {
    {"CH3", 0, 0.9011, 0.848},   {"CH2", 0, 0.6744, 0.540},  {"CH", 0, 0.4469, 0.228},
    {"C", 0, 0.2195, 0.000},     {"ACH", 1, 0.5313, 0.400},  {"AC", 1, 0.3652, 0.120},
    {"OH", 2, 1.0000, 1.200},    {"CH3OH", 3, 1.4311, 1.432}, {"H2O", 4, 0.9200, 1.400},
    {"CH3CO", 5, 1.6724, 1.488}, {"CH2CO", 5, 1.4457, 1.180},
};

// Row is the acting main group and column the other one, and the table is not symmetric. The zero
// diagonal makes Psi equal 1 between subgroups of the same main group.
constexpr double kAmn[6][6] = {
    {0, 61.13, 986.5, 697.2, 1318.0, 476.4},    {-11.12, 0, 636.1, 637.3, 903.8, 25.77},
    {156.4, 89.6, 0, -137.1, 353.5, 84.0},      {16.51, -50.0, 249.1, 0, -181.0, 23.39},
    {300.0, 362.3, -229.1, 289.6, 0, -195.4},   {26.76, 140.1, 164.5, 108.7, 472.5, 0},
};

enum { CH3, CH2, CH, C, ACH, AC, OH, CH3OH, H2O, CH3CO, CH2CO };

}  // namespace

const ufSubgroup& unifacSubgroup(int sub) { return kSubgroups[sub]; }

const std::vector<ufGroupCount>* unifacGroups(std::string_view id) {
  // Built on first use and never freed, so the pointers handed out stay valid until the program
  // ends.
  static const auto* t = new std::unordered_map<std::string, std::vector<ufGroupCount>>{
      {"ETOH", {{CH3, 1}, {CH2, 1}, {OH, 1}}},
      {"MeOH", {{CH3OH, 1}}},
      {"ACE", {{CH3, 1}, {CH3CO, 1}}},
      {"H2O", {{H2O, 1}}},
      {"nC5", {{CH3, 2}, {CH2, 3}}},
      {"nC6", {{CH3, 2}, {CH2, 4}}},
      {"nC7", {{CH3, 2}, {CH2, 5}}},
      {"BEN", {{ACH, 6}}},
      {"TOL", {{ACH, 5}, {CH3, 1}, {AC, 1}}},
  };
  auto it = t->find(std::string(id));
  return it == t->end() ? nullptr : &it->second;
}

std::vector<double> lnGroupGamma(const std::vector<double>& theta, const Matrix& psi, const std::vector<double>& Qk) {
  size_t G = theta.size();
  std::vector<double> S(G, 0.0), out(G, 0.0);
  // S[m] is the denominator of the second sum below. Computing it beforehand keeps the work at G
  // squared rather than G cubed.
  for (size_t m = 0; m < G; ++m)
    for (size_t k = 0; k < G; ++k) S[m] += theta[k] * psi[k][m];
  for (size_t k = 0; k < G; ++k) {
    double s1 = 0, s2 = 0;
    for (size_t m = 0; m < G; ++m) {
      s1 += theta[m] * psi[m][k];
      if (S[m] > 0) s2 += theta[m] * psi[k][m] / S[m];
    }
    // With no group area at all, theta is all zeros and s1 is 0, so the result is 0 instead of the
    // logarithm of zero.
    out[k] = s1 > 0 ? Qk[k] * (1 - std::log(s1) - s2) : 0;
  }
  return out;
}

namespace {

std::vector<double> areaFractions(const std::vector<double>& Qk, const std::vector<double>& amounts) {
  double s = 0;
  for (size_t k = 0; k < Qk.size(); ++k) s += Qk[k] * amounts[k];
  std::vector<double> theta(Qk.size(), 0.0);
  if (s > 0)
    for (size_t k = 0; k < Qk.size(); ++k) theta[k] = Qk[k] * amounts[k] / s;
  return theta;
}

}  // namespace

Result<UNIFACParams> BuildUNIFACParams(const Components& comps, double T) {
  size_t n = comps.size();
  std::vector<const std::vector<ufGroupCount>*> decomp(n);
  std::vector<int> pos(std::size(kSubgroups), -1);
  UNIFACParams p;
  for (size_t i = 0; i < n; ++i) {
    decomp[i] = unifacGroups(comps[i].ID);
    if (!decomp[i]) return Error{Fmt("unifac: no group decomposition for component %s", Quote(comps[i].ID).c_str())};
    for (const auto& g : *decomp[i]) {
      // Subgroups get dense positions in order of first appearance: ETOH followed by H2O gives
      // CH3, CH2, OH, H2O at 0 to 3.
      if (pos[g.sub] >= 0) continue;
      pos[g.sub] = static_cast<int>(p.Subgroups.size());
      p.Subgroups.push_back(g.sub);
    }
  }
  size_t G = p.Subgroups.size();
  for (int s : p.Subgroups) p.Qk.push_back(kSubgroups[s].Q);
  p.Nu.assign(n, std::vector<double>(G, 0.0));
  p.R.assign(n, 0.0);
  p.Q.assign(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    // For ETOH the sums are R = 0.9011 + 0.6744 + 1.0 = 2.5755 and Q = 0.848 + 0.540 + 1.2 =
    // 2.588.
    for (const auto& g : *decomp[i]) {
      p.Nu[i][pos[g.sub]] += g.count;
      p.R[i] += g.count * kSubgroups[g.sub].R;
      p.Q[i] += g.count * kSubgroups[g.sub].Q;
    }
  }
  // Psi depends on direction: at 298.15 K, CH3 to OH is exp(-986.5 / 298.15), about 0.037, while
  // OH to CH3 is exp(-156.4 / 298.15), about 0.59. T must not be zero.
  p.Psi.assign(G, std::vector<double>(G, 0.0));
  for (size_t k = 0; k < G; ++k)
    for (size_t l = 0; l < G; ++l)
      p.Psi[k][l] = std::exp(-kAmn[kSubgroups[p.Subgroups[k]].main][kSubgroups[p.Subgroups[l]].main] / T);
  p.LnGammaPure.resize(n);
  // The group values in the pure component are the reference that LnGammaUNIFACAll subtracts,
  // which makes the residual part vanish for a pure component.
  for (size_t i = 0; i < n; ++i) p.LnGammaPure[i] = lnGroupGamma(areaFractions(p.Qk, p.Nu[i]), p.Psi, p.Qk);
  p.N = static_cast<int>(n);
  return p;
}

std::vector<double> LnGammaUNIFACAll(const UNIFACParams& p, const std::vector<double>& x) {
  size_t n = p.N, G = p.Subgroups.size();
  double rx = 0, qx = 0, sxl = 0;
  std::vector<double> l(n), X(G, 0.0), out(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    rx += p.R[i] * x[i];
    qx += p.Q[i] * x[i];
    // The factor 5 is half the usual lattice coordination number of 10.
    l[i] = 5 * (p.R[i] - p.Q[i]) - (p.R[i] - 1);
    sxl += x[i] * l[i];
    for (size_t k = 0; k < G; ++k) X[k] += x[i] * p.Nu[i][k];
  }
  std::vector<double> lnG = lnGroupGamma(areaFractions(p.Qk, X), p.Psi, p.Qk);
  for (size_t i = 0; i < n; ++i) {
    // An absent component keeps ln gamma = 0, since the expressions below divide by x[i] and take
    // the logarithm of phi / x[i].
    if (!(x[i] > 0)) continue;
    double phi = p.R[i] * x[i] / rx, th = p.Q[i] * x[i] / qx;
    double comb = std::log(phi / x[i]) + 5 * p.Q[i] * std::log(th / phi) + l[i] - (phi / x[i]) * sxl;
    double res = 0;
    for (size_t k = 0; k < G; ++k)
      if (p.Nu[i][k] != 0) res += p.Nu[i][k] * (lnG[k] - p.LnGammaPure[i][k]);
    out[i] = comb + res;
  }
  return out;
}

}  // namespace chem::thermo
