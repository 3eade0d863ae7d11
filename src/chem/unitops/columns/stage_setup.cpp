/*
 * Prepares what a column solver needs before iterating: feeds with their liquid fractions, stage
 * flows at constant molar overflow, and feed terms for the balances and the enthalpy total.
 * colMakeFeeds comes first, since the flow profile and the feed matrix index their arrays by its
 * clamped stages. Feed flashes are matched to feeds by position, so both must come from the same
 * sorted list.
 */
#include "chem/unitops/columns/stage_setup.h"

#include <algorithm>

#include "chem/thermo/cubic.h"
#include "chem/thermo/flash_enthalpy.h"
#include "chem/thermo/saturation.h"

namespace chem::unitops {

// The saturation temperatures settle the clear cases, with a 0.1 K margin, before a flash is
// tried. A vapour fraction Beta of 0.3 gives 0.7; a failed or single-phase flash counts as liquid.
double feedQValue(const Components& comps, const Vec& z, double T, double P) {
  auto b = thermo::BubbleT(comps, z, P);
  if (b.ok() && T <= b->T + 0.1) return 1;
  auto d = thermo::DewT(comps, z, P);
  if (d.ok() && T >= d->T - 0.1) return 0;
  if (b.ok() && b->T < 200 && T > 200) return 0;
  auto f = thermo::PTFlash(comps, z, T, P);
  if (!f.ok() || !f->TwoPhase) return 1;
  return 1 - f->Beta;
}

namespace {
colFeed makeFeed(const ColumnSpec& spec, long stage, double F, const Vec& z, double T, long nt) {
  // A temperature of zero or less asks for a feed at its bubble point, which feedQValue then rates
  // as all liquid.
  if (T <= 0) {
    auto b = thermo::BubbleT(spec.Comps, z, spec.P);
    if (b.ok()) T = b->T;
  }
  return colFeed{stageIndex(stage, nt), F, feedQValue(spec.Comps, z, T, spec.P), z, T};
}
}  // namespace

FeedSet colMakeFeeds(const ColumnSpec& spec, long nt) {
  FeedSet out;
  if (!spec.Feeds.empty()) {
    for (const FeedStream& f : spec.Feeds) {
      out.feeds.push_back(makeFeed(spec, f.Stage, f.F, f.Z, f.T, nt));
      out.F += f.F;
    }
  } else {
    out.feeds.push_back(makeFeed(spec, spec.FeedStage, spec.F, spec.Z, spec.T, nt));
    out.F = spec.F;
  }
  // Stable, so feeds on the same stage keep the order they were given in.
  std::stable_sort(out.feeds.begin(), out.feeds.end(),
                   [](const colFeed& a, const colFeed& b) { return a.stage < b.stage; });
  return out;
}

FlowProfile colBuildFlowProfile(const std::vector<colFeed>& feeds, const std::vector<ColumnSideDraw>& draws, long nt,
                                double D, double R, double Ftot) {
  FlowProfile p{Vec(nt, 0.0), Vec(nt, 0.0), Vec(nt, 0.0), Vec(nt, 0.0)};
  double drawn = 0;
  for (const ColumnSideDraw& d : draws) {
    long s = stageIndex(d.Stage, nt);
    (d.Phase == "vapor" ? p.SV : p.SL)[s] += d.Flow;
    drawn += d.Flow;
  }
  Vec liqIn(nt, 0.0), vapIn(nt, 0.0);
  for (const colFeed& f : feeds) {
    liqIn[f.stage] += f.q * f.F;
    vapIn[f.stage] += (1 - f.q) * f.F;
  }
  p.V[0] = (R + 1) * D;
  double running = R * D;
  // Flows are marched down from the reflux, changing only at feeds and draws. With D 10, R 2 and
  // 25 mol/s of saturated liquid, V stays 30 and L goes from 20 to 45 at the feed stage. The last
  // stage's liquid comes from the overall balance instead: 25 - 10 = 15, which is also 45 - 30.
  for (long s = 0; s + 1 < nt; ++s) {
    p.L[s] = running + liqIn[s] - p.SL[s];
    running = p.L[s];
    p.V[s + 1] = p.V[s] - vapIn[s] + p.SV[s];
  }
  p.L[nt - 1] = Ftot - D - drawn;
  return p;
}

Mat colFeedContrib(const std::vector<colFeed>& feeds, long nt, size_t nc) {
  Mat f(nt, Vec(nc, 0.0));
  // Added rather than assigned, because several feeds can share a stage.
  for (const colFeed& fd : feeds)
    for (size_t i = 0; i < nc && i < fd.Z.size(); ++i) f[fd.stage][i] += fd.F * fd.Z[i];
  return f;
}

void colApplyMurphree(Mat& Y, const Mat& K, const Mat& X, double E, size_t nc, long nt) {
  if (E <= 0 || E >= 1) return;
  // Runs upwards because each stage needs the corrected vapour from the stage below; the last
  // stage keeps its Y. With E 0.7, 0.4 from below and 0.6 at equilibrium, Y is 0.54 before
  // normalising.
  for (long s = nt - 2; s >= 0; --s) {
    Vec ystar(nc);
    double sum = 0;
    for (size_t i = 0; i < nc; ++i) {
      ystar[i] = K[s][i] * X[s][i];
      sum += ystar[i];
    }
    if (sum > 0)
      for (double& v : ystar) v /= sum;
    double ys = 0;
    for (size_t i = 0; i < nc; ++i) {
      Y[s][i] = Y[s + 1][i] + E * (ystar[i] - Y[s + 1][i]);
      ys += Y[s][i];
    }
    if (ys > 0)
      for (size_t i = 0; i < nc; ++i) Y[s][i] /= ys;
  }
}

double colTotalFeedEnthalpy(const Components& comps, const std::vector<colFeed>& feeds,
                            const std::vector<std::optional<thermo::FlashResult>>& flashes, double P) {
  double total = 0;
  for (size_t i = 0; i < feeds.size(); ++i) {
    const colFeed& f = feeds[i];
    thermo::FlashResult fl;
    // A feed without a stored flash is flashed again here; one whose enthalpy fails adds nothing
    // to the total.
    if (i < flashes.size() && flashes[i]) {
      fl = *flashes[i];
    } else {
      auto r = thermo::PTFlash(comps, f.Z, f.T, P);
      if (r.ok()) fl = r.value();
    }
    auto h = thermo::enthalpyFromFlash(comps, f.Z, f.T, P, fl);
    if (h.ok()) total += f.F * h.value();
  }
  return total;
}

std::vector<std::optional<thermo::FlashResult>> colFlashFeeds(const Components& comps,
                                                              const std::vector<colFeed>& feeds, double P) {
  std::vector<std::optional<thermo::FlashResult>> out;
  for (const colFeed& f : feeds) {
    auto r = thermo::PTFlash(comps, f.Z, f.T, P);
    // A failed flash still takes a slot, which keeps positions aligned with the feeds.
    out.push_back(r.ok() ? std::optional<thermo::FlashResult>(r.value()) : std::nullopt);
  }
  return out;
}

}  // namespace chem::unitops
