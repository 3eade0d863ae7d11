#include "chem/unitops/columns/energy.h"

#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/products.h"
#include "chem/unitops/columns/stage_setup.h"

namespace chem::unitops {

using thermo::Fmt;
using thermo::PhaseState;

PhaseEnthalpy phaseEnthalpy(const Components& comps, const Vec& x, double T, double P, const char* phase) {
  auto mix = thermo::MixAB(comps, x, T, P);
  if (!mix.ok()) return {};
  auto Z = thermo::ZPhase(mix.value(), phase);
  if (!Z.ok() || Z.value() <= 0) return {};
  auto h = thermo::Hmix(comps, x, mix.value(), Z.value(), T, P);
  if (!h.ok()) return {};
  return {h.value(), true};
}

namespace {

// One tridiagonal component balance per component at the given flows; a
// liquid draw leaves every stage it is taken from, the reboiler included.
void componentBalances(const Vec& L, const Vec& V, const Vec& SL, const Mat& K, const Mat& f, double D, Mat& X) {
  const size_t nt = L.size(), nc = X[0].size();
  Vec a(nt, 0.0), b(nt), c(nt, 0.0), d(nt);
  for (size_t i = 0; i < nc; ++i) {
    for (size_t s = 0; s < nt; ++s) {
      a[s] = s > 0 ? -L[s - 1] : 0;
      b[s] = L[s] + SL[s] + K[s][i] * (s == 0 ? D : V[s]);
      c[s] = s + 1 < nt ? -V[s + 1] * K[s + 1][i] : 0;
      d[s] = f[s][i];
    }
    Vec x = tdma(a, b, c, d);
    for (size_t s = 0; s < nt; ++s) X[s][i] = std::max(0.0, x[s]);
  }
}

void vapourFromK(const Vec& K, const Vec& x, Vec& y) {
  double sum = 0;
  for (size_t i = 0; i < x.size(); ++i) sum += (y[i] = K[i] * x[i]);
  if (sum > 0)
    for (double& v : y) v /= sum;
}

}  // namespace

ColumnOutcome columnEnergy(const ColumnSpec& spec) {
  if (spec.N < 1) return Error{"column energy: N must be >= 1"};
  const Components& comps = spec.Comps;
  const size_t nc = comps.size();
  const long N = spec.N, NT = N + 1;
  const auto& draws = *spec.SideDraws;
  const double D = spec.D, R = spec.R;

  FeedSet fs = colMakeFeeds(spec, NT);
  double drawn = 0;
  for (const ColumnSideDraw& d : draws) drawn += d.Flow;
  const double B = fs.F - D - drawn;
  if (!(B > 0)) return Error{Fmt("column energy: D=%.4g + draws=%.4g ≥ feed F=%.4g", D, drawn, fs.F)};
  Vec Fs(NT, 0.0), FH(NT, 0.0), Wd(NT, 0.0), P(NT);
  for (const colFeed& fd : fs.feeds) {
    auto fl = thermo::PTFlash(comps, fd.Z, fd.T, spec.P);
    auto h = enthalpyFromFlash(comps, fd.Z, fd.T, spec.P, fl.value());
    Fs[fd.stage] += fd.F;
    FH[fd.stage] += fd.F * (h.ok() ? h.value() : 0);
  }
  for (const ColumnSideDraw& d : draws) Wd[stageIndex(d.Stage, NT)] += d.Flow;
  for (long s = 0; s < NT; ++s) P[s] = spec.stageP(s);
  FlowProfile fp = colBuildFlowProfile(fs.feeds, draws, NT, D, R, fs.F);
  for (double sv : fp.SV)
    if (sv > 0) return Error{"column energy: vapor side draws are supported by the NR solver only (unset solver_model)"};
  for (long s = 0; s < N; ++s)
    if (!(fp.L[s] > 0)) return Error{Fmt("column energy: draw at stage %ld exceeds internal liquid", s + 1)};
  auto tb = thermo::BubbleT(comps, fs.feeds[0].Z, spec.P);
  if (!tb.ok()) return thermo::Wrap("column energy: BubbleT init", tb.error());

  Vec T(NT);
  Mat K(NT), X(NT, Vec(nc)), Y(NT, Vec(nc, 0.0));
  for (long s = 0; s < NT; ++s) {
    T[s] = tb->T - 20 + 40.0 * double(s) / double(N);
    K[s] = colWilsonK(comps, T[s], P[s]);
    applyKFixed(K[s], comps, spec.KOverride);
  }
  const Vec z = fallbackComposition(spec, fs.feeds);
  Vec Ktop = colWilsonK(comps, T[0], P[0]), Kbot = colWilsonK(comps, T[N], P[N]);
  Vec top(nc), bot(nc);
  for (size_t i = 0; i < nc; ++i) {
    top[i] = z[i] * Ktop[i];
    bot[i] = z[i] / std::max(Kbot[i], 1e-6);
  }
  top = colNormComp(top);
  bot = colNormComp(bot);
  for (long s = 0; s < NT; ++s)
    for (size_t i = 0; i < nc; ++i) X[s][i] = (1 - double(s) / N) * top[i] + double(s) / N * bot[i];
  Vec L = fp.L, V = fp.V;
  const Vec& SL = fp.SL;
  Mat f = colFeedContrib(fs.feeds, NT, nc);
  const long limit = spec.MaxIter == 0 ? 300 : spec.MaxIter;
  const double tol = spec.Tol == 0 ? 0.01 : spec.Tol;
  // Cumulative feed and draw flows down to each stage.
  Vec CF(NT), CW(NT);
  for (long s = 0; s < NT; ++s) {
    CF[s] = Fs[s] + (s > 0 ? CF[s - 1] : 0);
    CW[s] = Wd[s] + (s > 0 ? CW[s - 1] : 0);
  }
  auto cf = [&](long s) { return s < 0 ? 0.0 : CF[s]; };
  auto cw = [&](long s) { return s < 0 ? 0.0 : CW[s]; };

  bool converged = false;
  long iterations = 0;
  double Qc = 0;
  Vec hL(NT), hV(NT), Vn(NT);
  for (long k = 1; k <= limit; ++k) {
    iterations = k;
    componentBalances(L, V, SL, K, f, D, X);
    for (long s = 0; s < NT; ++s) {
      double sum = 0;
      for (double v : X[s]) sum += v;
      if (sum > 0)
        for (double& v : X[s]) v /= sum;
      else
        X[s] = z;
    }
    double dT = 0;
    for (long s = 0; s < NT; ++s) {
      StageBubble sb = colBubbleStep(comps, X[s], T[s], P[s], spec.KModel);
      dT = std::max(dT, std::fabs(sb.T - T[s]));
      T[s] = sb.T;
      K[s] = std::move(sb.K);
      applyKFixed(K[s], comps, spec.KOverride);
      vapourFromK(K[s], X[s], Y[s]);
    }
    for (long s = 0; s < NT; ++s) {
      hL[s] = phaseEnthalpy(comps, X[s], T[s], P[s], "liquid").H;
      hV[s] = phaseEnthalpy(comps, Y[s], T[s], P[s], "vapor").H;
    }
    bool balanced = true;
    Vn[0] = (1 + R) * D;
    for (long s = 0; s < N && balanced; ++s) {
      double denom = hV[s + 1] - hL[s];
      double liqIn = Vn[s] + cf(s - 1) - D - cw(s - 1);
      double hAbove = s > 0 ? hL[s - 1] : hL[0];
      double v = ((cf(s) - D - cw(s - 1)) * hL[s] + Vn[s] * hV[s] - liqIn * hAbove - FH[s]) / denom;
      if (std::fabs(denom) < 1e-6 || !std::isfinite(v) || v <= 0) balanced = false;
      Vn[s + 1] = v;
    }
    double dV = 0;
    if (balanced) {
      for (long s = 0; s < NT; ++s) {
        double v = std::max(1e-4, 0.5 * V[s] + 0.5 * Vn[s]);
        if (V[s] > 0) dV = std::max(dV, std::fabs(v - V[s]) / V[s]);
        V[s] = v;
      }
      for (long s = 0; s < N; ++s) L[s] = std::max(1e-4, V[s + 1] + CF[s] - D - CW[s]);
      L[N] = B;
    }
    if (dT < tol && dV < 0.001) {
      converged = true;
      // The condenser condenses the vapour leaving the top stage.
      Qc = spec.VaporDistillate ? 0 : V[0] * (hL[0] - hV[0]);
      break;
    }
  }
  if (limit < 1) iterations = 0;

  componentBalances(L, V, SL, K, f, D, X);
  for (long s = 0; s < NT; ++s) {
    double sum = 0;
    for (double v : X[s]) sum += v;
    if (sum > 0)
      for (double& v : X[s]) v /= sum;
    vapourFromK(K[s], X[s], Y[s]);
  }
  const Vec yD = Y[0], xB = X[N];
  // A vapour product leaves with the vapour's enthalpy.
  double hD = phaseEnthalpy(comps, yD, T[0], spec.P, spec.VaporDistillate ? "vapor" : "liquid").H;
  double hB = phaseEnthalpy(comps, xB, T[N], P[N], "liquid").H;
  double HF = colTotalFeedEnthalpy(comps, fs.feeds, {}, spec.P);
  double HW = 0;
  for (const ColumnSideDraw& d : draws) {
    if (d.Stage < 1 || d.Stage > N + 1) continue;
    long s = d.Stage - 1;
    HW += d.Flow * phaseEnthalpy(comps, X[s], T[s], P[s], "liquid").H;
  }
  ColumnResult res;
  auto dist = newOutletStream("distillate", comps, yD, T[0], spec.P, D,
                              spec.VaporDistillate ? PhaseState::Vapour : PhaseState::Liquid);
  if (!dist.ok()) return Error{dist.error()};
  auto bottoms = newOutletStream("bottoms", comps, xB, T[N], P[N], B, PhaseState::Liquid);
  if (!bottoms.ok()) return Error{bottoms.error()};
  res.Distillate = dist.value();
  res.Bottoms = bottoms.value();
  for (long s = 0; s < NT; ++s) res.Stages.push_back(TrayState{T[s], P[s], L[s], V[s], X[s], Y[s], K[s], 0});
  res.Converged = converged;
  res.Iterations = iterations;
  res.CondenserQ = Qc;
  res.ReboilerQ = D * hD + B * hB + HW - HF - Qc;
  res.Note = Fmt("Energy-balance (Wang-Henke) %ld iter", iterations) + (converged ? "" : " (non-converged)");
  colExtractSideDraws(res, spec);
  return res;
}

}  // namespace chem::unitops
