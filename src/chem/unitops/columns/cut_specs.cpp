/*
 * Meets side-draw targets by solving the whole column again for each trial flow or stage. Recovery
 * draws are solved together for their flows, then the other targeted draws are placed one at a
 * time by stage; the two steps alternate because moving one draw changes what the others reach.
 * Trials write into the side-draw list that copies of the specification share, so after a rejected
 * trial the list and `current` have to be brought back in step. One function reads the reached
 * value off a result, for both steps and for the closing report.
 */
#include "chem/unitops/columns/cut_specs.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chem/thermo/cubic.h"
#include "chem/unitops/columns/dispatch.h"
#include "chem/unitops/columns/linalg.h"

namespace chem::unitops {

// The cap on Tr keeps 1 - Tr positive above the critical temperature, where the fractional power
// would give NaN: Tc = 190 K at T = 288.7 K gives 1.52, held at 0.999. The floor on zra acts once
// Omega exceeds about 1.03.
double rackettVliq(const thermo::Component& c, double T) {
  double Tr = std::min(T / c.Tc, 0.999);
  double zra = std::max(0.29056 - 0.08775 * c.Omega, 0.2);
  return (thermo::R * c.Tc / c.Pc) * std::pow(zra, 1 + std::pow(1 - Tr, 2.0 / 7.0));
}

// Sorts the components by boiling point and adds up their liquid volumes until the target share is
// reached. With Tb of 300 K and 400 K holding volumes 40 and 60, pct = 50 enters the second
// component at acc = 40, so f = 10/60 and the result is about 316.7 K.
double streamBoilingT(const Components& comps, const Vec& z, double pct) {
  std::vector<std::pair<double, double>> pairs;  // (Tb, volume)
  double total = 0;
  for (size_t i = 0; i < comps.size() && i < z.size(); ++i) {
    if (!(z[i] > 0) || !(comps[i].Tb > 0)) continue;
    double v = rackettVliq(comps[i], 288.7) * z[i];
    pairs.emplace_back(comps[i].Tb, v);
    total += v;
  }
  if (pairs.empty() || !(total > 0)) return 0;
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const double target = total * pct / 100;
  double acc = 0;
  for (size_t k = 0; k < pairs.size(); ++k) {
    // The last component is accepted whatever the sum, so rounding near 100 % cannot run off the
    // end. Inside the first component Tlow is its own Tb, which makes the curve flat there.
    if (acc + pairs[k].second >= target || k + 1 == pairs.size()) {
      double Tlow = pairs[k > 0 ? k - 1 : 0].first;
      double f = pairs[k].second > 0 ? (target - acc) / pairs[k].second : 0;
      f = std::min(1.0, std::max(0.0, f));
      return Tlow + (pairs[k].first - Tlow) * f;
    }
    acc += pairs[k].second;
  }
  return 0;
}

// Returns ok = false when the draw has no stream, the component is unknown or the feed holds none
// of it. Recovery is the component's flow in the draw over its flow in the feeds: 10 mol/s at
// fraction 0.3 with Fc = 5 gives 0.6.
Realized colDrawRealized(const ColumnResult& res, size_t k, const Vec& Fc, const ColumnSpec& spec) {
  if (k >= res.SideDrawStreams.size() || !res.SideDrawStreams[k]) return {};
  const ColumnSideDraw& d = (*spec.SideDraws)[k];
  const thermo::Stream& s = *res.SideDrawStreams[k];
  long c = compIndex(spec.Comps, d.SpecComp);
  bool cOk = c >= 0 && size_t(c) < s.Z.size();
  if (d.Spec == "d86_5" || d.Spec == "d86_50" || d.Spec == "d86_95") {
    double pct = d.Spec == "d86_5" ? 5 : (d.Spec == "d86_50" ? 50 : 95);
    double t = streamBoilingT(s.Comps, s.Z, pct);
    return t > 0 ? Realized{t, true} : Realized{};
  }
  if (d.Spec == "purity") return cOk ? Realized{s.Z[c], true} : Realized{};
  if (d.Spec == "recovery") {
    if (!cOk || size_t(c) >= Fc.size() || !(Fc[c] > 0)) return {};
    return {s.Z[c] * s.F / Fc[c], true};
  }
  return {};
}

ColumnOutcome colSolveCuts(ColumnSpec spec) {
  // A converged MESH result goes back as it is, with no CutSpecs rows added here. Otherwise the
  // solver choice is cleared, so the searches below use whichever solver the dispatch picks.
  if (spec.Solver == "mesh") {
    auto r = colDispatch(spec);
    if (r.ok() && r->Converged) return r;
    spec.Solver.clear();
  }
  auto& draws = *spec.SideDraws;
  std::vector<size_t> recovery, search;
  for (size_t k = 0; k < draws.size(); ++k) {
    if (draws[k].Spec.empty() || draws[k].Spec == "flow") continue;
    (draws[k].Spec == "recovery" ? recovery : search).push_back(k);
  }
  if (recovery.empty() && search.empty()) return colDispatch(spec);

  const size_t nc = spec.Comps.size();
  Vec Fc(nc, 0.0);
  auto addFeed = [&](double F, const Vec& z) {
    for (size_t i = 0; i < nc && i < z.size(); ++i) Fc[i] += F * z[i];
  };
  if (spec.Feeds.empty())
    addFeed(spec.F, spec.Z);
  else
    for (const FeedStream& f : spec.Feeds) addFeed(f.F, f.Z);
  double Ftot = 0;
  for (double v : Fc) Ftot += v;
  // Unset flows need a positive start. With Ftot = 100 and two draws, F0 is 10/3 = 3.33 and no
  // recovery flow may pass 95.
  const double Fmax = 0.95 * Ftot, F0 = std::max(0.01, 0.1 * Ftot / double(draws.size() + 1));
  for (size_t k : recovery)
    if (draws[k].Flow <= 0) draws[k].Flow = F0;
  for (size_t k : search)
    if (draws[k].Flow <= 0) draws[k].Flow = F0;

  auto first = colDispatch(spec);
  if (!first.ok()) return first;
  ColumnResult current = std::move(first).value();

  const size_t n = recovery.size();
  // A draw without a reading counts as residual 0, so it neither holds up convergence nor pulls on
  // the flows.
  auto residuals = [&](const ColumnResult& res) {
    Vec r(n);
    for (size_t i = 0; i < n; ++i) {
      Realized v = colDrawRealized(res, recovery[i], Fc, spec);
      r[i] = v.ok ? v.value - draws[recovery[i]].SpecValue : 0;
    }
    return r;
  };
  auto norm2 = [](const Vec& r) {
    double s = 0;
    for (double v : r) s += v * v;
    return std::sqrt(s);
  };
  // The clamped trial flows stay in the shared list even when the solve fails, so a caller that
  // rejects a trial must write the kept flows back.
  auto flowTrial = [&](const Vec& x) -> std::optional<ColumnResult> {
    for (size_t i = 0; i < n; ++i) draws[recovery[i]].Flow = std::max(1e-4, std::min(Fmax, x[i]));
    auto r = colDispatch(spec);
    if (!r.ok()) return std::nullopt;
    return std::move(r).value();
  };
  const long NT = spec.N + 1;

  // A pass that accepts no Newton step and moves no stage ends the search, since another would
  // start from the same point.
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    if (n > 0) {
      Vec x(n);
      for (size_t i = 0; i < n; ++i) x[i] = draws[recovery[i]].Flow;
      Vec r = residuals(current);
      double rn = norm2(r);
      for (int it = 0; it < 8; ++it) {
        if (std::all_of(r.begin(), r.end(), [](double v) { return std::fabs(v) < 1e-4; })) break;
        Mat J(n, Vec(n));
        bool jacobianOk = true;
        for (size_t j = 0; j < n && jacobianOk; ++j) {
          // The step is 2 % of the flow but at least 0.05: a flow of 10 is moved by 0.2, a flow of
          // 1 by 0.05. It turns downwards at the upper limit, and the other direction is tried if
          // the solve fails.
          double h = std::max(0.02 * x[j], 0.05);
          if (x[j] + h > Fmax) h = -h;
          Vec xp = x;
          xp[j] = x[j] + h;
          auto t = flowTrial(xp);
          if (!t) {
            h = -h;
            xp[j] = x[j] + h;
            t = flowTrial(xp);
          }
          if (!t) {
            jacobianOk = false;
            break;
          }
          Vec rt = residuals(*t);
          for (size_t i = 0; i < n; ++i) J[i][j] = (rt[i] - r[i]) / h;
        }
        if (!jacobianOk) break;
        (void)flowTrial(x);
        std::optional<Vec> step;
        double lambda = 0;
        // Damping on the diagonal rises through 0, 0.001, 0.01, 0.1 and 1 until the matrix
        // factors. It also copes with a draw that has no reading: its row is all zeros, and lambda
        // turns that row into a zero step.
        for (int attempt = 0; attempt < 5 && !step; ++attempt) {
          Mat a = nrCopyMat(J);
          for (size_t i = 0; i < n; ++i) a[i][i] += lambda;
          auto piv = nrLUFactor(a);
          if (piv.ok()) {
            Vec rhs(n);
            for (size_t i = 0; i < n; ++i) rhs[i] = -r[i];
            step = nrLUSolve(a, piv.value(), rhs);
          }
          lambda = lambda == 0 ? 0.001 : lambda * 10;
        }
        if (!step) break;
        bool accepted = false;
        double alpha = 1;
        // Tries the full step, then halves down to 1/32, and keeps the first that lowers the
        // residual norm. If none does, this pass's Newton loop stops.
        for (int h = 0; h <= 5 && !accepted; ++h, alpha *= 0.5) {
          Vec xc(n);
          for (size_t i = 0; i < n; ++i) xc[i] = std::max(1e-4, std::min(Fmax, x[i] + alpha * (*step)[i]));
          auto t = flowTrial(xc);
          if (!t) continue;
          Vec rt = residuals(*t);
          double nt = norm2(rt);
          if (nt < rn) {
            x = xc;
            r = rt;
            rn = nt;
            current = std::move(*t);
            changed = accepted = true;
          }
        }
        if (!accepted) break;
      }
      // The last trial may have been a rejected step or a Jacobian perturbation, so the accepted
      // flows are written back and solved again before the stage search uses them.
      if (auto t = flowTrial(x)) current = std::move(*t);
    }
    for (size_t k : search) {
      const long s0 = draws[k].Stage;
      long bestStage = s0;
      double bestErr = 0;
      std::optional<ColumnResult> best;
      // Stages count from 1, and the top and bottom ones are left out: N = 10 gives NT = 11 and
      // trials at 2 to 10. On equal errors the strict comparison keeps the lowest stage number.
      for (long s = 2; s <= NT - 1; ++s) {
        draws[k].Stage = s;
        auto r = colDispatch(spec);
        if (!r.ok()) continue;
        Realized v = colDrawRealized(r.value(), k, Fc, spec);
        if (!v.ok) continue;
        double err = std::fabs(v.value - draws[k].SpecValue);
        if (!best || err < bestErr) {
          bestErr = err;
          bestStage = s;
          best = std::move(r).value();
        }
      }
      // The loop leaves the last trial stage in the list. This puts in the best one, or the
      // original stage when no trial gave a reading.
      draws[k].Stage = bestStage;
      if (best) {
        current = std::move(*best);
        if (bestStage != s0) changed = true;
      }
    }
    if (!changed) break;
  }
  // Each draw gets a row, targeted or not, so CutSpecs lines up with the draw list by index.
  // Realized stays 0 where there is no target or no reading.
  for (size_t k = 0; k < draws.size(); ++k) {
    const ColumnSideDraw& d = draws[k];
    CutSpecResult c{d.Spec, d.SpecComp, d.SpecValue, 0, d.Stage, d.Flow};
    if (!d.Spec.empty() && d.Spec != "flow") {
      Realized v = colDrawRealized(current, k, Fc, spec);
      if (v.ok) c.Realized = v.value;
    }
    current.CutSpecs.push_back(c);
  }
  return current;
}

}  // namespace chem::unitops
