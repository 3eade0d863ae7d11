#include "chem/unitops/columns/bubble_point.h"

#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/saturation.h"
#include "chem/thermo/srk.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/products.h"
#include "chem/unitops/columns/stage_setup.h"

namespace chem::unitops {

using thermo::Fmt;
using thermo::PhaseState;

Vec tdma(const Vec& a, const Vec& b, const Vec& c, const Vec& d) {
  const size_t n = d.size();
  auto guard = [](double m) { return std::fabs(m) < 1e-30 ? 1e-30 : m; };
  Vec cp(n), dp(n), x(n);
  double m = guard(b[0]);
  cp[0] = c[0] / m;
  dp[0] = d[0] / m;
  for (size_t i = 1; i < n; ++i) {
    m = guard(b[i] - a[i] * cp[i - 1]);
    cp[i] = c[i] / m;
    dp[i] = (d[i] - a[i] * dp[i - 1]) / m;
  }
  x[n - 1] = dp[n - 1];
  for (size_t i = n - 1; i-- > 0;) x[i] = dp[i] - cp[i] * x[i + 1];
  return x;
}

StageBubble colBubbleStep(const Components& comps, const Vec& x, double T, double P, const std::string& kmodel) {
  auto inWindow = [](double t) { return t > 150 && t < 750; };
  if (kmodel == "pr" || kmodel == "eos" || kmodel == "srk") {
    auto sat = kmodel == "srk" ? thermo::BubbleTSRK(comps, x, P) : thermo::BubbleT(comps, x, P);
    if (sat.ok() && inWindow(sat->T) && sat->K.size() == comps.size()) return {sat->T, sat->K};
  } else if (ActModel am = actModelFromKModel(kmodel); am.ok) {
    BubbleK b = actBubbleT(comps, x, T, P, am.model);
    if (b.ok && inWindow(b.T)) return {b.T, std::move(b.K)};
  }
  for (int step = 0; step < 20; ++step) {
    double s = 0, ds = 0;
    for (size_t i = 0; i < comps.size(); ++i) {
      const auto& c = comps[i];
      double K = (c.Pc / P) * std::exp(5.373 * (1 + c.Omega) * (1 - c.Tc / T));
      s += K * x[i];
      ds += K * x[i] * 5.373 * (1 + c.Omega) * c.Tc / (T * T);
    }
    if (std::fabs(ds) < 1e-30) break;
    T -= (s - 1) / ds;
    T = std::min(750.0, std::max(150.0, T));
    if (std::fabs(s - 1) < 1e-8) break;
  }
  return {T, colWilsonK(comps, T, P)};
}

Vec fallbackComposition(const ColumnSpec& spec, const std::vector<colFeed>& feeds) {
  const size_t nc = spec.Comps.size();
  if (spec.Z.size() == nc) return spec.Z;
  for (const colFeed& f : feeds)
    if (f.Z.size() == nc) return f.Z;
  return Vec(nc, 0.0);
}

ColumnOutcome columnWH(const ColumnSpec& spec) {
  if (spec.N < 1) return Error{Fmt("column: N must be >= 1 (got %ld)", spec.N)};
  const long maxIter = spec.MaxIter == 0 ? 700 : spec.MaxIter;
  const double tol = spec.Tol == 0 ? 0.01 : spec.Tol;
  const long N = spec.N, NT = N + 1;
  const size_t nc = spec.Comps.size();
  const Components& comps = spec.Comps;

  FeedSet fs = colMakeFeeds(spec, NT);
  const double D = spec.D, B = fs.F - D;
  if (!(B > 0)) return Error{Fmt("column: distillate D=%.4g ≥ total feed F=%.4g — set D_mols < %.4g", D, fs.F, fs.F)};
  auto flashes = colFlashFeeds(comps, fs.feeds, spec.P);
  FlowProfile fp = colBuildFlowProfile(fs.feeds, {}, NT, D, spec.R, fs.F);
  const Vec &L = fp.L, &V = fp.V;
  Mat FZ = colFeedContrib(fs.feeds, NT, nc);
  Vec P(NT);
  for (long j = 0; j < NT; ++j) P[j] = spec.stageP(j);

  auto tb = thermo::BubbleT(comps, fs.feeds.empty() ? spec.Z : fs.feeds[0].Z, spec.P);
  if (!tb.ok()) return thermo::Wrap("column: initial BubbleT", tb.error());
  Vec T(NT);
  for (long j = 0; j < NT; ++j) T[j] = (tb->T - 20) + 40.0 * double(j) / double(N);

  Mat K(NT);
  for (long j = 0; j < NT; ++j) {
    K[j] = colWilsonK(comps, T[j], P[j]);
    applyKFixed(K[j], comps, spec.KOverride);
  }
  const Vec z = fallbackComposition(spec, fs.feeds);
  Vec Ktop = colWilsonK(comps, T[0], P[0]), Kbot = colWilsonK(comps, T[N], P[N]);
  Vec ytop(nc), xbot(nc);
  for (size_t i = 0; i < nc; ++i) {
    ytop[i] = z[i] * Ktop[i];
    xbot[i] = z[i] / std::max(Kbot[i], 1e-6);
  }
  ytop = colNormComp(ytop);
  xbot = colNormComp(xbot);
  Mat X(NT, Vec(nc)), Y(NT, Vec(nc, 0.0));
  for (long j = 0; j < NT; ++j) {
    double phi = double(j) / double(N);
    for (size_t i = 0; i < nc; ++i) X[j][i] = (1 - phi) * ytop[i] + phi * xbot[i];
  }

  bool converged = false;
  long iterations = 0;
  Vec a(NT, 0.0), b(NT, 0.0), c(NT, 0.0), d(NT, 0.0);
  for (long it = 1; it <= maxIter; ++it) {
    iterations = it;
    for (size_t i = 0; i < nc; ++i) {
      for (long j = 0; j < NT; ++j) {
        a[j] = j > 0 ? -L[j - 1] : 0;
        b[j] = j == 0 ? L[0] + D * K[0][i] : L[j] + V[j] * K[j][i];
        c[j] = j < N ? -V[j + 1] * K[j + 1][i] : 0;
        d[j] = FZ[j][i];
      }
      Vec x = tdma(a, b, c, d);
      for (long j = 0; j < NT; ++j) X[j][i] = std::max(0.0, x[j]);
    }
    for (long j = 0; j < NT; ++j) {
      double s = 0;
      for (double v : X[j]) s += v;
      if (s > 0)
        for (double& v : X[j]) v /= s;
      else
        X[j] = z;
    }
    double dT = 0;
    for (long j = 0; j < NT; ++j) {
      StageBubble sb = colBubbleStep(comps, X[j], T[j], P[j], spec.KModel);
      dT = std::max(dT, std::fabs(sb.T - T[j]));
      T[j] = sb.T;
      K[j] = std::move(sb.K);
      applyKFixed(K[j], comps, spec.KOverride);
    }
    for (long j = 0; j < NT; ++j) {
      double s = 0;
      for (size_t i = 0; i < nc; ++i) {
        Y[j][i] = K[j][i] * X[j][i];
        s += Y[j][i];
      }
      if (s > 0)
        for (double& v : Y[j]) v /= s;
    }
    if (dT < tol) {
      converged = true;
      break;
    }
  }

  ColumnResult res;
  Vec yD = Y[0], xB = X[N];
  auto dist = newOutletStream("distillate", comps, yD, T[0], spec.P, D, PhaseState::Liquid);
  if (!dist.ok()) return thermo::Wrap("column: distillate stream", dist.error());
  auto bot = newOutletStream("bottoms", comps, xB, T[N], spec.P, B, PhaseState::Liquid);
  if (!bot.ok()) return thermo::Wrap("column: bottoms stream", bot.error());
  res.Distillate = dist.value();
  res.Bottoms = bot.value();
  if (spec.Murphree > 0) {
    colApplyMurphree(Y, K, X, spec.Murphree, nc, NT);
    yD = Y[0];
  }
  Duties q = endDuties(comps, yD, T[0], xB, T[N], spec.P, V[0], D, B,
                       colTotalFeedEnthalpy(comps, fs.feeds, flashes, spec.P), spec.VaporDistillate);
  res.CondenserQ = q.Qc;
  res.ReboilerQ = q.Qr;
  for (long j = 0; j < NT; ++j) res.Stages.push_back(TrayState{T[j], P[j], L[j], V[j], X[j], Y[j], K[j], 0});
  if (spec.VaporDistillate && res.Distillate->Flash().ok()) res.Distillate->SetPhase(PhaseState::Vapour);
  res.Converged = converged;
  res.Iterations = iterations;
  res.Note = Fmt("WH %ld iter", iterations) + (converged ? "" : " (non-converged)");
  colExtractSideDraw(res, spec);
  return res;
}

}  // namespace chem::unitops
