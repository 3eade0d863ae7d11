#include "chem/thermo/cubic.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "chem/thermo/kernels.h"

namespace chem::thermo {
namespace {

constexpr struct {
  const char* key;
  double kij;
} kKij[] = {
    {"C1-CO2", 0.103},
    {"C1-H2S", 0.08},
    {"C1-N2", 0.025},
    {"C2-CO2", 0.132},
    {"C2-H2S", 0.085},
    {"C2-N2", 0.01},
    {"C3-CO2", 0.135},
    {"C3-H2S", 0.089},
    {"C3-N2", 0.09},
    {"CO2-H2S", 0.097},
    {"CO2-N2", -0.02},
    {"CO2-iC4", 0.13},
    {"CO2-nC4", 0.133},
    {"CO2-iC5", 0.125},
    {"CO2-nC5", 0.125},
    {"CO2-iC6", 0.12},
    {"CO2-nC6", 0.12},
    {"CO2-nC7", 0.115},
    {"CO2-nC8", 0.115},
    {"CO2-nC9", 0.113},
    {"CO2-nC10", 0.112},
    {"CO2-nC11", 0.11},
    {"CO2-nC12", 0.108},
    {"CO2-nC13", 0.106},
    {"CO2-nC14", 0.104},
    {"CO2-nC15", 0.102},
    {"H2S-N2", 0.175},
    {"C1-CO", 0.025},
    {"CO-CO2", 0},
    {"CO-H2", 0.09},
    {"CO-H2S", 0.035},
    {"CO-N2", 0},
    {"C1-H2", 0.202},
    {"BEN-H2", 0.2851},
    {"H2-TOL", 0.2851},
    {"BEN-C1", 0.04},
    {"C1-TOL", 0.0649},
    {"BEN-TOL", 0.001},
    {"C2=-CO2", 0.085},
    {"C3=-CO2", 0.1},
    {"C2=-N2", 0.06},
    {"C3=-N2", 0.08},
    {"C2=-H2S", 0.07},
    {"C3=-H2S", 0.08},
    {"C1-C2=", 0.01},
    {"C1-C3=", 0.01},
    {"CO2-oXYL", 0.115},
    {"CO2-mXYL", 0.115},
    {"CO2-pXYL", 0.115},
    {"CO2-EB", 0.115},
    {"Ar-C1", 0.025},
    {"Ar-N2", 0},
    {"Ar-CO2", 0.02},
    {"N2-NH3", 0.3},
    {"H2O-N2", 0.4},
    {"CO2-H2O", 0.19},
    {"C1-H2O", 0.49},
    {"C2-H2O", 0.485},
    {"C3-H2O", 0.52},
    {"H2O-iC4", 0.51},
    {"H2O-nC4", 0.51},
    {"H2O-iC5", 0.5},
    {"H2O-nC5", 0.5},
    {"H2O-iC6", 0.5},
    {"H2O-nC6", 0.5},
    {"H2O-nC7", 0.5},
    {"H2O-nC8", 0.5},
    {"H2O-nC9", 0.5},
    {"H2O-nC10", 0.5},
    {"H2O-nC11", 0.5},
    {"H2O-nC12", 0.5},
    {"H2O-nC13", 0.5},
    {"H2O-nC14", 0.5},
    {"H2O-nC15", 0.5},
    {"CO2-nC16", 0.1},
    {"CO2-nC17", 0.098},
    {"CO2-nC18", 0.096},
    {"CO2-nC19", 0.094},
    {"CO2-nC20", 0.092},
    {"H2O-nC16", 0.5},
    {"H2O-nC17", 0.5},
    {"H2O-nC18", 0.5},
    {"H2O-nC19", 0.5},
    {"H2O-nC20", 0.5},
    {"CO2-CS2", 0.1},
    {"CS2-H2S", 0.1},
    {"CS2-H2O", 0.2},
    {"H2O-HCN", 0.2},
    {"H2S-S2", 0.07},
    {"S2-SO2", 0.04},
    {"CO2-S2", 0.08},
    {"H2O-S2", 0.15},
    {"N2-S2", 0.1},
    {"H2S-S8", 0.08},
    {"S2-S8", 0.02},
    {"S8-SO2", 0.04},
    {"CO2-S8", 0.08},
    {"H2O-S8", 0.15},
    {"N2-S8", 0.1},
    {"COS-S8", 0.06},
    {"EB-H2", 0.29},
    {"H2-oXYL", 0.29},
    {"H2-mXYL", 0.29},
    {"H2-pXYL", 0.29},
    {"CUM-H2", 0.3},
    {"H2-nPB", 0.3},
    {"135TMB-H2", 0.3},
    {"124TMB-H2", 0.3},
    {"123TMB-H2", 0.3},
    {"H2-IND", 0.3},
    {"BPH-H2", 0.32},
    {"ECH-H2", 0.3},
    {"H2-PCH", 0.31},
    {"11DMCH-H2", 0.3},
    {"CO2-CUM", 0.112},
    {"CO2-nPB", 0.112},
    {"135TMB-CO2", 0.112},
    {"124TMB-CO2", 0.112},
    {"123TMB-CO2", 0.112},
    {"CO2-IND", 0.115},
    {"BPH-CO2", 0.11},
};

const std::unordered_map<std::string, double>& kijDB() {
  static const auto* db = [] {
    auto* m = new std::unordered_map<std::string, double>();
    for (const auto& r : kKij) m->emplace(r.key, r.kij);
    return m;
  }();
  return *db;
}

// kij of every pair of bank components in a dense matrix, so that mixing a
// composition costs one id look-up per component instead of building and
// hashing a pair key per pair. Filled from GetKij itself, so both agree.
struct KijMatrix {
  std::unordered_map<std::string, int> index;
  std::vector<double> kij;  // n x n, row-major
  size_t n = 0;
};

const KijMatrix& kijMatrix() {
  static const auto* m = [] {
    auto* k = new KijMatrix();
    std::vector<std::string> ids;
    for (const auto& [id, c] : componentDB()) ids.push_back(id);
    k->n = ids.size();
    for (size_t i = 0; i < ids.size(); ++i) k->index.emplace(ids[i], static_cast<int>(i));
    k->kij.resize(k->n * k->n);
    for (size_t i = 0; i < k->n; ++i)
      for (size_t j = 0; j < k->n; ++j) k->kij[i * k->n + j] = GetKij(ids[i], ids[j]);
    return k;
  }();
  return *m;
}

}  // namespace

double GetKij(std::string_view a, std::string_view b) {
  if (a == b) return 0;
  const auto& db = kijDB();
  auto it = db.find(PairKey(a, b));
  return it == db.end() ? 0 : it->second;
}

PureAB pureAB(const Component& c, double T) {
  return {pr_pure_a(c.Tc, c.Pc, c.Omega, T), 0.6468651916804 * c.Tc / c.Pc};
}

double dAdT_pure(const Component& c, double T) {
  double ac = 31.609133171406842 * c.Tc * c.Tc / c.Pc;
  double kappa = 0.37464 + 1.54226 * c.Omega - 0.26992 * c.Omega * c.Omega;
  double f = 1 + kappa * (1 - std::sqrt(T / c.Tc));
  double a = ac * f * f;
  return -kappa * std::sqrt(ac * a) / std::sqrt(c.Tc * T);
}

Result<CubicMix> mixRecord(const Components& comps, const std::vector<double>& z, double T, double P,
                           PureAB (*pure)(const Component&, double), double (*dadtOf)(const Component&, double),
                           const char* prefix) {
  if (comps.size() != z.size())
    return Error{Fmt("%s: comps/z length mismatch (%zu vs %zu)", prefix, comps.size(), z.size())};
  size_t n = comps.size();
  std::vector<double> a(n), b(n), dadt(n);
  for (size_t i = 0; i < n; ++i) {
    PureAB p = pure(comps[i], T);
    a[i] = p.a;
    b[i] = p.b;
    dadt[i] = dadtOf(comps[i], T);
  }
  CubicMix m;
  m.Kij.assign(n, std::vector<double>(n, 0.0));
  const KijMatrix& km = kijMatrix();
  int small[16];
  std::vector<int> large;
  int* idx = small;
  if (n > 16) {
    large.resize(n);
    idx = large.data();
  }
  for (size_t i = 0; i < n; ++i) {
    auto it = km.index.find(comps[i].ID);
    idx[i] = it == km.index.end() ? -1 : it->second;
  }
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      m.Kij[i][j] = idx[i] >= 0 && idx[j] >= 0 ? km.kij[idx[i] * km.n + idx[j]] : GetKij(comps[i].ID, comps[j].ID);
  double bmix = 0, amix = 0, damix = 0;
  for (size_t i = 0; i < n; ++i) bmix += z[i] * b[i];
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n; ++j) {
      double sq = std::sqrt(a[i] * a[j]);
      double w = z[i] * z[j] * (1 - m.Kij[i][j]);
      amix += w * sq;
      if (sq > 0) damix += w * (dadt[i] * a[j] + dadt[j] * a[i]) / (2 * sq);
    }
  }
  m.Amix = amix;
  m.Bmix = bmix;
  m.DAmixDT = damix;
  m.A = (amix * P) / (R2 * T * T);
  m.B = (bmix * P) / (R * T);
  m.Ai = std::move(a);
  m.Bi = std::move(b);
  return m;
}

Result<CubicMix> MixAB(const Components& comps, const std::vector<double>& z, double T, double P) {
  return mixRecord(comps, z, T, P, pureAB, dAdT_pure, "preos");
}

std::vector<double> cubicRealRoots(double a2, double a1, double a0) {
  double s = a2 / 3;
  double p = a1 - a2 * a2 / 3;
  double q = a0 + (2 * a2 * a2 * a2 / 27 - a2 * a1 / 3);
  double D = q * q / 4 + p * p * p / 27;
  std::vector<double> r;
  if (D > 1e-10) {
    double sd = std::sqrt(D);
    double u = std::cbrt(-q / 2 + sd), v = std::cbrt(-q / 2 - sd);
    r.push_back(u + v - s);
  } else if (D < 0) {
    // Three real roots. A small negative D is not a repeated root when the
    // cubic's own scale is small: at low pressure the liquid and middle roots
    // lie about B apart, D is of the order B^2, and treating the roots as
    // repeated loses the liquid root (heavy components below Tr 0.5 then
    // never reach their vapour pressure). The trigonometric form stays exact
    // there and merges the roots as they coincide; the argument is clamped
    // against rounding.
    double m = 2 * std::sqrt(-p / 3);
    double arg = std::clamp(3 * q / (p * m), -1.0, 1.0);
    double theta = (1.5707963267948966 - std::asin(arg)) / 3;
    r.push_back(m * std::cos(theta) - s);
    r.push_back(m * std::cos(theta + 2.0943951023931957) - s);
    r.push_back(m * std::cos(theta + 4.188790204786391) - s);
  } else {
    double u = std::cbrt(-q / 2);
    r.push_back(2 * u - s);
    r.push_back(-u - s);
  }
  // Two guarded Newton steps on the cubic itself: the closed forms lose
  // digits to cancellation in a root much smaller than the shift s (a dense
  // liquid at low pressure, where Z is barely above B and ln(Z - B) turns
  // that loss into noise of 1e-8 in the K-values). A step is kept only when
  // it shrinks the residual, so repeated roots, where the slope vanishes,
  // stay as they were.
  auto f = [&](double z) { return ((z + a2) * z + a1) * z + a0; };
  for (double& z : r) {
    for (int k = 0; k < 2; ++k) {
      double fz = f(z), d = (3 * z + 2 * a2) * z + a1;
      if (fz == 0 || d == 0) break;
      double zn = z - fz / d;
      if (!(std::fabs(f(zn)) < std::fabs(fz))) break;
      z = zn;
    }
  }
  for (size_t i = 1; i < r.size(); ++i)
    for (size_t j = i; j > 0 && r[j] < r[j - 1]; --j) std::swap(r[j], r[j - 1]);
  return r;
}

std::vector<double> rootsAboveB(const std::vector<double>& roots, double B) {
  std::vector<double> out;
  for (double z : roots)
    if (z > B) out.push_back(z);
  return out;
}

Result<std::vector<double>> SolveCubic(const CubicMix& mix) {
  double A = mix.A, B = mix.B;
  auto roots = rootsAboveB(cubicRealRoots(-(1 - B), A - 3 * B * B - 2 * B, -(A * B - B * B - B * B * B)), B);
  if (roots.empty()) return Error{Fmt("preos: no valid Z roots found (A=%.4f B=%.4f)", A, B)};
  return roots;
}

Result<double> phaseRoot(const Result<std::vector<double>>& roots, std::string_view phase) {
  if (!roots.ok()) return Error{roots.error()};
  return phase == "vapor" ? roots->back() : roots->front();
}

Result<double> ZPhase(const CubicMix& mix, std::string_view phase) { return phaseRoot(SolveCubic(mix), phase); }

double FugacityCoeff(size_t i, const std::vector<double>& x, double Z, const CubicMix& mix) {
  double ai = mix.Ai[i], bi = mix.Bi[i];
  double S = 0;
  for (size_t j = 0; j < x.size(); ++j) S += x[j] * std::sqrt(ai * mix.Ai[j]) * (1 - mix.Kij[i][j]);
  double A = mix.A, B = mix.B;
  double zb = Z - B;
  if (!(zb > 0)) zb = 1e-15;
  double hi = Z + 2.414213562373095 * B, lo = Z + -0.41421356237309503 * B;
  double L = (lo > 0 && hi > 0) ? std::log(hi / lo) : 0;
  double br = bi / mix.Bmix;
  return br * (Z - 1) - std::log(zb) - A / (2.8284271247461903 * B) * (2 * S / mix.Amix - br) * L;
}

}  // namespace chem::thermo
