/*
 * Supplies the stage solvers with K-values from the Wilson correlation, a cubic equation of state
 * or an activity model, together with bubble temperatures and composition helpers built on them.
 * The two rigorous routes fall back to Wilson values for the whole stage when a property cannot be
 * evaluated, so the caller still gets a full K vector and learns of the switch from the flag.
 * Bubble temperatures are found by Newton steps on sum(K x) = 1, held between 150 and 750 K.
 */
#include "chem/unitops/columns/kvalues.h"

#include <cmath>

#include "chem/thermo/activity.h"
#include "chem/thermo/cubic.h"
#include "chem/thermo/kernels.h"
#include "chem/thermo/psat.h"
#include "chem/thermo/srk.h"

namespace chem::unitops {

Vec colWilsonK(const Components& comps, double T, double P) {
  Vec K(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) K[i] = thermo::wilson_k(comps[i].Pc, comps[i].Tc, comps[i].Omega, T, P);
  return K;
}

// The derivative of K = (Pc/P) exp(5.373 (1 + Omega)(1 - Tc/T)). K must have been evaluated at
// this same T, since it is reused as a factor.
Vec colWilsonDKdT(const Components& comps, const Vec& K, double T) {
  Vec d(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) d[i] = K[i] * 5.373 * (1 + comps[i].Omega) * comps[i].Tc / (T * T);
  return d;
}

bool isEOSKModel(const std::string& kmodel) { return kmodel == "pr" || kmodel == "eos" || kmodel == "srk"; }

// The second value has to be checked before the first is used: 0 is the number for "nrtl" and also
// what an unknown name returns.
ActModel actModelFromKModel(const std::string& kmodel) {
  if (kmodel == "nrtl") return {0, true};
  if (kmodel == "unifac") return {1, true};
  if (kmodel == "uniquac") return {2, true};
  return {0, false};
}

namespace {

// The three functions must come from the same equation, because the mixture record made by the
// first is passed to the other two.
struct Eos {
  Result<thermo::CubicMix> (*mix)(const Components&, const std::vector<double>&, double, double);
  Result<double> (*zphase)(const thermo::CubicMix&, std::string_view);
  double (*lnphi)(size_t, const std::vector<double>&, double, const thermo::CubicMix&);
};

// Any name other than "srk" gets the default set, including "pr" and "eos".
Eos eosFor(const std::string& kmodel) {
  if (kmodel == "srk") return {thermo::MixABSRK, thermo::ZPhaseSRK, thermo::FugacityCoeffSRK};
  return {thermo::MixAB, thermo::ZPhase, thermo::FugacityCoeff};
}

}  // namespace

// Iterates the vapour composition at fixed T, P and liquid x. A true flag means the properties
// could be evaluated, not that K settled within maxIter.
KResult eosKStage(const Components& comps, const Vec& x, double T, double P, const Vec& Kguess, int maxIter,
                  const std::string& kmodel) {
  const size_t nc = comps.size();
  Eos eos = eosFor(kmodel);
  auto wilson = [&] { return KResult{colWilsonK(comps, T, P), false}; };
  auto lmix = eos.mix(comps, x, T, P);
  if (!lmix.ok()) return wilson();
  auto zl = eos.zphase(lmix.value(), "liquid");
  if (!zl.ok() || zl.value() <= 0) return wilson();
  // Liquid fugacities depend only on x, T and P, which stay fixed, so they are computed once
  // outside the loop.
  Vec lnphiL(nc);
  for (size_t i = 0; i < nc; ++i) lnphiL[i] = eos.lnphi(i, x, zl.value(), lmix.value());
  // A guess is used only when its length matches and its first entry is positive; an empty or
  // zeroed one starts from Wilson.
  Vec K = (Kguess.size() == nc && nc > 0 && Kguess[0] > 0) ? Kguess : colWilsonK(comps, T, P);
  Vec y(nc);
  for (int it = 0; it < maxIter; ++it) {
    double S = 0;
    for (size_t i = 0; i < nc; ++i) {
      y[i] = K[i] * x[i];
      S += y[i];
    }
    if (!(S > 0)) return wilson();
    // Only y is normalised, not K. With K = 2 and 0.5 on x = 0.5 and 0.5, S is 1.25 and y becomes
    // 0.8 and 0.2, while sum(K x) keeps its distance from 1 for the caller to use.
    for (double& v : y) v /= S;
    auto vmix = eos.mix(comps, y, T, P);
    if (!vmix.ok()) return wilson();
    auto zv = eos.zphase(vmix.value(), "vapor");
    if (!zv.ok() || zv.value() <= 0) return wilson();
    double change = 0;
    for (size_t i = 0; i < nc; ++i) {
      double kn = std::exp(lnphiL[i] - eos.lnphi(i, y, zv.value(), vmix.value()));
      change = std::max(change, std::fabs(kn - K[i]));
      K[i] = kn;
    }
    if (change < 1e-7) break;
  }
  return {std::move(K), true};
}

// The K field of the result holds ln(gamma) here, not K-values. Models other than 1 and 2 use
// NRTL.
KResult actLnGamma(const Components& comps, const Vec& x, double T, int model) {
  if (model == 1) {
    auto p = thermo::BuildUNIFACParams(comps, T);
    if (!p.ok()) return {};
    return {thermo::LnGammaUNIFACAll(p.value(), x), true};
  }
  if (model == 2) {
    auto p = thermo::BuildUNIQUACParams(comps, T);
    if (!p.ok()) return {};
    return {thermo::LnGammaUNIQUACAll(p.value(), x), true};
  }
  thermo::NRTLParams p = thermo::BuildNRTLParams(comps, T);
  Vec g(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) g[i] = thermo::LnGammaNRTL(p, int(i), x);
  return {std::move(g), true};
}

// K = gamma Psat / P: with gamma = 2, Psat = 50 and P = 100 in the same unit, K is 1. One
// component without a vapour pressure moves the whole stage to Wilson, so the two kinds are never
// mixed in one vector.
KResult actKStage(const Components& comps, const Vec& x, double T, double P, int model) {
  KResult g = actLnGamma(comps, x, T, model);
  if (!g.ok) return {colWilsonK(comps, T, P), false};
  Vec K(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) {
    auto ps = thermo::PsatLK(comps[i], T);
    if (!ps.ok()) return {colWilsonK(comps, T, P), false};
    K[i] = std::exp(g.K[i]) * ps.value() / P;
  }
  return {std::move(K), true};
}

namespace {
double sumKx(const Vec& K, const Vec& x) {
  double s = 0;
  for (size_t i = 0; i < K.size(); ++i) s += K[i] * x[i];
  return s;
}
}  // namespace

BubbleK actBubbleT(const Components& comps, const Vec& x, double Tguess, double P, int model) {
  double T = Tguess;
  if (T < 150 || T > 750) T = 350;
  for (int step = 0; step < 40; ++step) {
    KResult k1 = actKStage(comps, x, T, P, model);
    if (!k1.ok) return {T, std::move(k1.K), false};
    double s1 = sumKx(k1.K, x);
    KResult k2 = actKStage(comps, x, T + 0.5, P, model);
    if (!k2.ok) return {T, std::move(k1.K), false};
    // Forward difference over 0.5 K. A sum of 1.20 rising to 1.22 gives a slope of 0.04, so T
    // drops by 5 K.
    double slope = (sumKx(k2.K, x) - s1) / 0.5;
    if (std::fabs(slope) < 1e-30) break;
    T -= (s1 - 1) / slope;
    T = std::min(750.0, std::max(150.0, T));
    if (std::fabs(s1 - 1) < 1e-7) break;
  }
  // T moved after K was last evaluated, so K is computed again to match the temperature returned.
  KResult k = actKStage(comps, x, T, P, model);
  return {T, std::move(k.K), k.ok};
}

// Overrides K by component ID and leaves unlisted components alone, so it has to run after the
// model has filled K.
void applyKFixed(Vec& K, const Components& comps, const std::map<std::string, double>& fixed) {
  if (fixed.empty()) return;
  for (size_t i = 0; i < comps.size() && i < K.size(); ++i) {
    auto it = fixed.find(comps[i].ID);
    if (it != fixed.end()) K[i] = it->second;
  }
}

// The same Newton step with the analytic Wilson slope, so each step needs one K evaluation per
// component. The last T is returned even when `tol` was not met.
double wilsonBubbleT(const Components& comps, const Vec& x, double T, double P, int steps, double tol) {
  for (int step = 0; step < steps; ++step) {
    double s = 0, ds = 0;
    for (size_t i = 0; i < comps.size(); ++i) {
      const auto& c = comps[i];
      double K = thermo::wilson_k(c.Pc, c.Tc, c.Omega, T, P);
      s += K * x[i];
      ds += K * x[i] * 5.373 * (1 + c.Omega) * c.Tc / (T * T);
    }
    if (std::fabs(ds) < 1e-30) break;
    T -= (s - 1) / ds;
    T = std::min(750.0, std::max(150.0, T));
    if (std::fabs(s - 1) < tol) break;
  }
  return T;
}

// Estimates end compositions by weighting the feed with K at the top and 1/K at the bottom. For z
// = 0.5 and 0.5 with K = 2 and 0.5 at both ends, the top is 0.8 and 0.2, the bottom 0.2 and 0.8.
// The floor of 1e-6 stops a nearly involatile component from dividing by zero.
EndCompositions wilsonEnds(const Components& comps, const Vec& z, double Ttop, double Ptop, double Tbot, double Pbot) {
  Vec Ktop = colWilsonK(comps, Ttop, Ptop), Kbot = colWilsonK(comps, Tbot, Pbot);
  Vec top(comps.size()), bottom(comps.size());
  for (size_t i = 0; i < comps.size(); ++i) {
    top[i] = z[i] * Ktop[i];
    bottom[i] = z[i] / std::max(Kbot[i], 1e-6);
  }
  return {colNormComp(top), colNormComp(bottom)};
}

Vec equilibriumVapour(const Vec& K, const Vec& x) {
  Vec y(x.size());
  double sum = 0;
  for (size_t i = 0; i < x.size(); ++i) sum += (y[i] = K[i] * x[i]);
  if (sum > 0)
    for (double& v : y) v /= sum;
  return y;
}

// A sum that is not positive gives a vector of zeros of the same length, so no division by zero
// occurs.
Vec colNormComp(const Vec& v) {
  double s = 0;
  for (double x : v) s += x;
  Vec out(v.size(), 0.0);
  if (s > 0)
    for (size_t i = 0; i < v.size(); ++i) out[i] = v[i] / s;
  return out;
}

}  // namespace chem::unitops
