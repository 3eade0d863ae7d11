/*
 * Solves a staged column by repeated bubble-point passes. columnWH assembles feeds, flows and
 * stage pressures, takes a starting state from bubblePointStart and calls bubblePointPass until
 * the temperatures settle, then builds products, duties and tray records. BubblePointState carries
 * the iteration: the K-values left by one pass are the coefficients of the next pass's balances,
 * while flows and feed terms stay constant. Stage 0 is the top and stage N the reboiler, so there
 * are N + 1 stages.
 */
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
    // Forward elimination removes the lower diagonal, leaving x[i] + cp[i] x[i+1] = dp[i]. For b =
    // {2, 2}, a[1] = 1, c[0] = 1 and d = {3, 3}, cp[0] = 0.5, dp[0] = 1.5, the second pivot is
    // 1.5, and x = {1, 1}.
    m = guard(b[i] - a[i] * cp[i - 1]);
    cp[i] = c[i] / m;
    dp[i] = (d[i] - a[i] * dp[i - 1]) / m;
  }
  x[n - 1] = dp[n - 1];
  // The test comes before the decrement, so the unsigned index runs from n - 2 down to 0 without
  // wrapping.
  for (size_t i = n - 1; i-- > 0;) x[i] = dp[i] - cp[i] * x[i + 1];
  return x;
}

StageBubble colBubbleStep(const Components& comps, const Vec& x, double T, double P, const std::string& kmodel) {
  // Guards against a model answer that has run off to an implausible temperature. The bounds are
  // exclusive and in kelvin.
  auto inWindow = [](double t) { return t > 150 && t < 750; };
  if (kmodel == "pr" || kmodel == "eos" || kmodel == "srk") {
    auto sat = kmodel == "srk" ? thermo::BubbleTSRK(comps, x, P) : thermo::BubbleT(comps, x, P);
    if (sat.ok() && inWindow(sat->T) && sat->K.size() == comps.size()) return {sat->T, sat->K};
  } else if (ActModel am = actModelFromKModel(kmodel); am.ok) {
    BubbleK b = actBubbleT(comps, x, T, P, am.model);
    if (b.ok && inWindow(b.T)) return {b.T, std::move(b.K)};
  }
  // Reached when the model fails, its answer is outside the window, or the model name is not
  // recognised. The search starts from the T passed in, not from the rejected temperature.
  T = wilsonBubbleT(comps, x, T, P, 20, 1e-8);
  return {T, colWilsonK(comps, T, P)};
}

BubblePointState bubblePointStart(const ColumnSpec& spec, double Tb, const Vec& P, const Vec& z) {
  const Components& comps = spec.Comps;
  const size_t nc = comps.size();
  const long N = spec.N, NT = N + 1;
  BubblePointState st{Vec(NT), Mat(NT), Mat(NT, Vec(nc)), Mat(NT, Vec(nc, 0.0))};
  for (long j = 0; j < NT; ++j) {
    // With Tb = 350 and N = 10, the top starts at 330 K, stage 5 at 350 K and the reboiler at 370
    // K. N must be at least 1.
    st.T[j] = (Tb - 20) + 40.0 * double(j) / double(N);
    st.K[j] = colWilsonK(comps, st.T[j], P[j]);
    applyKFixed(st.K[j], comps, spec.KOverride);
  }
  EndCompositions ends = wilsonEnds(comps, z, st.T[0], P[0], st.T[N], P[N]);
  for (long j = 0; j < NT; ++j) {
    double phi = double(j) / double(N);
    for (size_t i = 0; i < nc; ++i) st.X[j][i] = (1 - phi) * ends.top[i] + phi * ends.bottom[i];
  }
  return st;
}

void componentBalances(const Vec& L, const Vec& V, const Vec& SL, const Mat& K, const Mat& f, double D, Mat& X) {
  const size_t nt = L.size(), nc = X[0].size();
  Vec a(nt, 0.0), b(nt), c(nt, 0.0), d(nt);
  for (size_t i = 0; i < nc; ++i) {
    for (size_t s = 0; s < nt; ++s) {
      // Liquid arrives from the stage above and vapour from the stage below, hence the negative
      // off-diagonals. The diagonal holds everything leaving the stage. In row 0 the vapour
      // leaving is D, so V[0] takes no part in these balances.
      a[s] = s > 0 ? -L[s - 1] : 0;
      b[s] = L[s] + SL[s] + K[s][i] * (s == 0 ? D : V[s]);
      c[s] = s + 1 < nt ? -V[s + 1] * K[s + 1][i] : 0;
      d[s] = f[s][i];
    }
    Vec x = tdma(a, b, c, d);
    // Rounding or unconverged K-values can give small negative results, and these would spoil the
    // normalisation and the bubble-point step that follow.
    for (size_t s = 0; s < nt; ++s) X[s][i] = std::max(0.0, x[s]);
  }
}

void normaliseStages(Mat& X, const Vec* fallback) {
  for (Vec& x : X) {
    double sum = 0;
    for (double v : x) sum += v;
    if (sum > 0)
      for (double& v : x) v /= sum;
    else if (fallback)
      x = *fallback;
  }
}

double bubblePointPass(const ColumnSpec& spec, const Vec& L, const Vec& V, const Vec& SL, const Mat& f, const Vec& P,
                       const Vec& z, BubblePointState& st) {
  // The balances use the K-values of the previous pass, so X has to be solved and normalised
  // before any stage's temperature and K-values are replaced.
  componentBalances(L, V, SL, st.K, f, spec.D, st.X);
  normaliseStages(st.X, &z);
  double dT = 0;
  for (size_t j = 0; j < st.T.size(); ++j) {
    StageBubble sb = colBubbleStep(spec.Comps, st.X[j], st.T[j], P[j], spec.KModel);
    dT = std::max(dT, std::fabs(sb.T - st.T[j]));
    st.T[j] = sb.T;
    st.K[j] = std::move(sb.K);
    // colBubbleStep returns a complete new K vector, so the fixed values must be put back on every
    // pass, before the vapour is computed from them.
    applyKFixed(st.K[j], spec.Comps, spec.KOverride);
    st.Y[j] = equilibriumVapour(st.K[j], st.X[j]);
  }
  return dT;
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
  // A zero in the spec selects the default: 700 passes, and a largest temperature change below
  // 0.01 K.
  const long maxIter = spec.MaxIter == 0 ? 700 : spec.MaxIter;
  const double tol = spec.Tol == 0 ? 0.01 : spec.Tol;
  const long N = spec.N, NT = N + 1;
  const size_t nc = spec.Comps.size();
  const Components& comps = spec.Comps;

  FeedSet fs = colMakeFeeds(spec, NT);
  const double D = spec.D, B = fs.F - D;
  // Written as a negation so that a NaN flow is refused too.
  if (!(B > 0)) return Error{Fmt("column: distillate D=%.4g ≥ total feed F=%.4g — set D_mols < %.4g", D, fs.F, fs.F)};
  auto flashes = colFlashFeeds(comps, fs.feeds, spec.P);
  FlowProfile fp = colBuildFlowProfile(fs.feeds, {}, NT, D, spec.R, fs.F);
  const Vec &L = fp.L, &V = fp.V;
  Mat FZ = colFeedContrib(fs.feeds, NT, nc);
  Vec P(NT);
  for (long j = 0; j < NT; ++j) P[j] = spec.stageP(j);

  // The bubble point of the first feed only centres the starting temperature line, and it is found
  // this way whichever K-model the passes use.
  auto tb = thermo::BubbleT(comps, fs.feeds[0].Z, spec.P);
  if (!tb.ok()) return thermo::Wrap("column: initial BubbleT", tb.error());
  const Vec z = fallbackComposition(spec, fs.feeds);
  BubblePointState st = bubblePointStart(spec, tb->T, P, z);
  bool converged = false;
  long iterations = 0;
  for (long it = 1; it <= maxIter; ++it) {
    // Checked once per pass, so a run past its deadline ends with the stopped outcome and no
    // partial result.
    if (deadline::Passed()) return ColumnStopped();
    iterations = it;
    if (bubblePointPass(spec, fp.L, fp.V, fp.SL, FZ, P, z, st) < tol) {
      converged = true;
      break;
    }
  }
  const Vec& T = st.T;
  const Mat &X = st.X, &K = st.K;
  Mat& Y = st.Y;

  ColumnResult res;
  Vec yD = Y[0], xB = X[N];
  auto dist = newOutletStream("distillate", comps, yD, T[0], spec.P, D, PhaseState::Liquid);
  if (!dist.ok()) return thermo::Wrap("column: distillate stream", dist.error());
  auto bot = newOutletStream("bottoms", comps, xB, T[N], spec.P, B, PhaseState::Liquid);
  if (!bot.ok()) return thermo::Wrap("column: bottoms stream", bot.error());
  res.Distillate = dist.value();
  res.Bottoms = bot.value();
  if (spec.Murphree > 0) {
    // Y is changed in place, so the duties and the tray records below use the adjusted vapours,
    // and yD has to be read again.
    colApplyMurphree(Y, K, X, spec.Murphree, nc, NT);
    yD = Y[0];
  }
  Duties q = endDuties(comps, yD, T[0], xB, T[N], spec.P, V[0], D, B,
                       colTotalFeedEnthalpy(comps, fs.feeds, flashes, spec.P), spec.VaporDistillate);
  res.CondenserQ = q.Qc;
  res.ReboilerQ = q.Qr;
  for (long j = 0; j < NT; ++j) res.Stages.push_back(TrayState{T[j], P[j], L[j], V[j], X[j], Y[j], K[j], 0});
  // The flash comes first because SetPhase turns a kept flash result into a single-phase one. If
  // the flash fails, the stream keeps the phase it was created with.
  if (spec.VaporDistillate && res.Distillate->Flash().ok()) res.Distillate->SetPhase(PhaseState::Vapour);
  // Running out of passes is not an error: the last state is still returned, and callers must look
  // at Converged.
  res.Converged = converged;
  res.Iterations = iterations;
  res.Note = Fmt("WH %ld iter", iterations) + (converged ? "" : " (non-converged)");
  colExtractSideDraw(res, spec);
  return res;
}

}  // namespace chem::unitops
