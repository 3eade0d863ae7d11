/*
 * Solves simultaneous gas-phase equilibria at fixed temperature and pressure by Newton's method on
 * the extents. Each step rebuilds the amounts from the feed with applyExtents, compares every
 * reaction quotient with its ln K, and gets its direction from the dense linear solver
 * equilGaussian. The step is then shortened to keep amounts from going negative. The feed map is
 * never changed, so rounding does not build up in the amounts from step to step.
 */
#include "chem/unitops/reactors/equilibrium_solve.h"

#include <cmath>

namespace chem::unitops {

using thermo::Error;
using thermo::Fmt;

std::vector<std::string> sortedKeys(const SpeciesMoles& m) {
  std::vector<std::string> keys;
  keys.reserve(m.size());
  for (const auto& kv : m) keys.push_back(kv.first);
  return keys;
}

double sumMapVals(const SpeciesMoles& m) {
  double s = 0;
  for (const auto& kv : m) s += kv.second;
  return s;
}

// Works on a copy. A species missing from the feed is created at zero before its change is added,
// and negative results are kept as they are, because the step control below detects an overlong
// step by them.
SpeciesMoles applyExtents(const SpeciesMoles& nIn, const std::vector<EquilRxn>& reactions,
                          const std::vector<double>& xi) {
  SpeciesMoles n = nIn;
  for (size_t j = 0; j < reactions.size() && j < xi.size(); ++j)
    for (const auto& [id, nu] : reactions[j].Stoich) n[id] += nu * xi[j];
  return n;
}

// Gaussian elimination with row exchange on a private copy, with b carried as an extra column, so
// that A and b stay intact for the caller.
thermo::Result<std::vector<double>> equilGaussian(const std::vector<std::vector<double>>& A,
                                                  const std::vector<double>& b, int n) {
  std::vector<std::vector<double>> M(n, std::vector<double>(n + 1));
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < n; ++k) M[i][k] = A[i][k];
    M[i][n] = b[i];
  }
  for (int c = 0; c < n; ++c) {
    int piv = c;
    double best = std::fabs(M[c][c]);
    for (int r = c + 1; r < n; ++r)
      if (std::fabs(M[r][c]) > best) best = std::fabs(M[r][c]), piv = r;
    // The row exchange has already sought the largest entry of the column, so a tiny pivot means
    // that the equations are dependent. The same reaction listed twice does this: its two rows are
    // equal and the second cancels to zero.
    if (best < 1e-14) return Error{Fmt("singular matrix at column %d", c)};
    std::swap(M[c], M[piv]);
    for (int r = c + 1; r < n; ++r) {
      double f = M[r][c] / M[c][c];
      for (int k = c; k <= n; ++k) M[r][k] -= f * M[c][k];
    }
  }
  std::vector<double> x(n);
  for (int i = n - 1; i >= 0; --i) {
    double s = M[i][n];
    for (int j = i + 1; j < n; ++j) s -= M[i][j] * x[j];
    x[i] = s / M[i][i];
  }
  return x;
}

namespace {

constexpr int kEquilMaxNewton = 300;
constexpr int kEquilMaxHalvings = 60;
constexpr double kEquilTiny = 1e-300;  // stands in for a zero or negative amount in logs and 1/n
constexpr double kStandardPressure = 101325;

bool anyNegative(const SpeciesMoles& n) {
  for (const auto& kv : n)
    if (kv.second < 0) return true;
  return false;
}

}  // namespace

thermo::Result<EquilSolve> equilIsothermalSolve(const SpeciesMoles& nIn, const std::vector<EquilRxn>& reactions,
                                                double T, double P) {
  const size_t R = reactions.size();
  std::vector<double> xi(R);
  for (size_t j = 0; j < R; ++j) {
    double lim = 0;
    bool any = false;
    for (const auto& [id, nu] : reactions[j].Stoich) {
      if (!(nu < 0)) continue;
      auto at = nIn.find(id);
      // Reactants of 4 and 9 mol/s with coefficients -1 and -3 give 4 and 3; the smaller one, 3,
      // limits, and the start is 0.03.
      double v = (at == nIn.end() ? 0.0 : at->second) / std::fabs(nu);
      if (!any || v < lim) lim = v, any = true;
    }
    if (!any || !(lim > 0)) lim = 1e-6;
    xi[j] = 0.01 * lim;  // 1 % of the largest forward extent the feed allows
    // A reactant the feed lacks would start below zero, where the 1e-300
    // floor makes every Newton step vanish: such a reaction can only run
    // backwards, so it starts 1 % of the way back when all its products are
    // there to be converted.
    if (any && lim == 1e-6) {
      double back = 0;
      bool products = false;
      for (const auto& [id, nu] : reactions[j].Stoich) {
        if (!(nu > 0)) continue;
        auto at = nIn.find(id);
        double v = (at == nIn.end() ? 0.0 : at->second) / nu;
        if (!products || v < back) back = v, products = true;
      }
      if (products && back > 0) xi[j] = -0.01 * back;
    }
  }
  std::vector<double> dnu(R);
  // Net change of moles per unit of extent, needed because the mole fractions also move with the
  // total: A + 3 B to 2 C gives -2.
  for (size_t j = 0; j < R; ++j)
    for (const auto& kv : reactions[j].Stoich) dnu[j] += kv.second;

  std::vector<double> F(R);
  std::vector<std::vector<double>> J(R, std::vector<double>(R));
  for (int it = 0; it < kEquilMaxNewton; ++it) {
    SpeciesMoles n = applyExtents(nIn, reactions, xi);
    double ntot = sumMapVals(n);
    if (!(ntot > 0)) return Error{Fmt("equilIsothermalSolve: total moles ≤ 0 at iter %d", it)};
    double worst = 0;
    for (size_t j = 0; j < R; ++j) {
      auto lk = reactions[j].lnK(T);
      if (!lk.ok()) return thermo::Wrap(Fmt("equilIsothermalSolve: LnKeq rxn %zu", j), lk.error());
      // Becomes the log of the reaction quotient in partial pressures over the standard pressure.
      // A species with 2 of 10 moles at 202650 Pa contributes its coefficient times ln 0.4.
      double f = 0;
      for (const auto& [id, nu] : reactions[j].Stoich)
        f += nu * std::log(std::max(n[id], kEquilTiny) / ntot * P / kStandardPressure);
      F[j] = f - lk.value();
      worst = std::max(worst, std::fabs(F[j]));
    }
    // Tested before a step is taken, so the returned count is the number of steps made, and a
    // start that already fits returns 0.
    if (worst < 1e-9) return EquilSolve{xi, it, true};
    for (size_t j = 0; j < R; ++j)
      for (size_t k = 0; k < R; ++k) {
        // Derivative of F[j] by extent k: the shared species give the sum, and the change of the
        // total gives the term subtracted below. The floor on n is the same as in the logarithm
        // and prevents a division by zero.
        double s = 0;
        const auto& sk = reactions[k].Stoich;
        for (const auto& [id, nu] : reactions[j].Stoich) {
          auto at = sk.find(id);
          if (at != sk.end()) s += nu * at->second / std::max(n[id], kEquilTiny);
        }
        J[j][k] = s - dnu[j] * dnu[k] / ntot;
      }
    auto d = equilGaussian(J, F, static_cast<int>(R));
    if (!d.ok()) return thermo::Wrap(Fmt("equilIsothermalSolve: singular Jacobian at iter %d", it), d.error());
    double lambda = 1;
    std::vector<double> trial(R);
    // Tries the full Newton step first and halves it while some amount would be negative. If 1
    // mol/s is present and the full step takes 1.5, the half step leaves 0.25 and is accepted. An
    // amount of exactly zero passes.
    for (int h = 0; h < kEquilMaxHalvings; ++h) {
      for (size_t j = 0; j < R; ++j) trial[j] = xi[j] - lambda * d.value()[j];
      if (!anyNegative(applyExtents(nIn, reactions, trial))) break;
      lambda *= 0.5;
    }
    for (size_t j = 0; j < R; ++j) xi[j] -= lambda * d.value()[j];
  }
  return Error{Fmt("equilIsothermalSolve: Newton did not converge in %d iterations at T=%.1f K", kEquilMaxNewton, T)};
}

}  // namespace chem::unitops
