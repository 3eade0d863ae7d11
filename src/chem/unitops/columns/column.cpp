/*
 * Runs a complete column calculation around the solver, with water handled separately. Column can
 * first take the water out of the feeds, then solves the remaining mixture through colSolveCuts
 * and returns the water as its own liquid stream. When asked, colSourWater moves dissolved gases
 * from the distillate into that water, which replaces both streams. Sizing comes last, on the
 * finished result.
 */
#include "chem/unitops/columns/column.h"

#include "chem/thermo/sour_water.h"
#include "chem/unitops/columns/cut_specs.h"
#include "chem/unitops/columns/sizing.h"

namespace chem::unitops {

using thermo::PhaseState;

namespace {
// z without its water entry w, renormalised when anything is left; the
// water flow F z[w] is added to `water`.
Vec dryComposition(const Vec& z, size_t w, double F, double& water) {
  // With F = 100 and z = {0.2, 0.3, 0.5}, w = 0 adds 20 to `water` and returns {0, 0.375, 0.625}.
  // The caller must lower its own flow by the same 20. A feed of pure water comes back as all
  // zeros.
  water += z[w] * F;
  Vec out = z;
  out[w] = 0;
  double s = 0;
  for (double v : out) s += v;
  if (s > 0)
    for (double& v : out) v /= s;
  return out;
}

void labelLiquid(const StreamRef& s) {
  // Flash must run before SetPhase so that there is a result to force to liquid. On failure the
  // stream is left unlabelled.
  if (s->Flash().ok()) s->SetPhase(PhaseState::Liquid);
}
}  // namespace

StrippedFeed colStripFeedWater(ColumnSpec spec) {
  long w = compIndex(spec.Comps, "H2O");
  if (w < 0) return {std::move(spec), 0};
  double water = 0;
  if (spec.Feeds.empty()) {
    if (size_t(w) < spec.Z.size() && spec.Z[w] > 0) {
      spec.Z = dryComposition(spec.Z, size_t(w), spec.F, water);
      spec.F -= water;
    }
    return {std::move(spec), water};
  }
  std::vector<FeedStream> feeds = spec.Feeds;
  for (FeedStream& f : feeds) {
    // A feed whose composition is too short to have a water entry, or which holds no water, passes
    // through unchanged.
    if (size_t(w) >= f.Z.size() || !(f.Z[w] > 0)) continue;
    // Each feed has its own counter, because its flow may lose only its own water and not the
    // running total.
    double wf = 0;
    f.Z = dryComposition(f.Z, size_t(w), f.F, wf);
    f.F -= wf;
    water += wf;
  }
  spec.Feeds = std::move(feeds);
  return {std::move(spec), water};
}

SourWaterSplit colSourWater(const Components& comps, const StreamRef& distillate, double W, double waterT) {
  // The answer whenever there is nothing to split: a null sour water, which tells Column to leave
  // its streams alone, and the distillate as given.
  SourWaterSplit keep{nullptr, distillate};
  if (!distillate || !(W > 0) || !(distillate->F > 0)) return keep;
  const long w = compIndex(comps, "H2O");
  if (w < 0) return keep;
  const double Tw = waterT > 0 ? waterT : distillate->T;
  // Mass of water in kg/s from its molar mass in kg/mol, to multiply the molalities from the
  // speciation. W = 10 gives 0.18015 kg/s, so a molality of 0.5 dissolves about 0.09 mol/s.
  const double mw = 0.018015 * W;
  const long gas[3] = {compIndex(comps, "NH3"), compIndex(comps, "H2S"), compIndex(comps, "CO2")};
  auto zOf = [&](long g) { return g >= 0 && size_t(g) < distillate->Z.size() ? distillate->Z[g] : 0.0; };
  thermo::SourWater sw = thermo::SourWaterSpeciation(Tw, zOf(gas[0]) * distillate->P, zOf(gas[1]) * distillate->P,
                                                     zOf(gas[2]) * distillate->P);
  const double m[3] = {sw.N, sw.S, sw.C};
  Vec dissolved(comps.size(), 0.0);
  double S = 0;
  for (int g = 0; g < 3; ++g) {
    if (gas[g] < 0 || !(m[g] > 0)) continue;
    double a = distillate->F * zOf(gas[g]);
    if (!(a > 0)) continue;
    // The cap leaves at least 5% of each gas in the distillate, so the remainder's fractions below
    // cannot go negative.
    dissolved[gas[g]] = std::min(m[g] * mw, 0.95 * a);
    S += dissolved[gas[g]];
  }
  if (!(S > 0)) return keep;
  Vec zs(comps.size(), 0.0);
  zs[w] = W / (W + S);
  for (int g = 0; g < 3; ++g)
    if (gas[g] >= 0) zs[gas[g]] += dissolved[gas[g]] / (W + S);
  auto sour = thermo::New("sour-water", comps, zs, Tw, distillate->P, W + S);
  if (!sour.ok()) return keep;
  labelLiquid(sour.value());
  SourWaterSplit out{sour.value(), distillate};
  // The remaining distillate loses exactly the dissolved flow S, and its fractions are rebuilt
  // from component flows over Rf, so they still sum to 1.
  const double Rf = distillate->F - S;
  if (!(Rf > 0)) return out;
  Vec zr(comps.size());
  for (size_t i = 0; i < comps.size(); ++i)
    zr[i] = (distillate->F * (i < distillate->Z.size() ? distillate->Z[i] : 0) - dissolved[i]) / Rf;
  auto rest = thermo::New(distillate->Name, comps, zr, distillate->T, distillate->P, Rf);
  if (!rest.ok()) return out;
  labelLiquid(rest.value());
  out.distillate = rest.value();
  return out;
}

ColumnOutcome Column(ColumnSpec spec) {
  if (spec.N < 1) return thermo::Error{thermo::Fmt("column: N must be >= 1 (got %ld)", spec.N)};
  double W = 0;
  if (spec.StripWater) {
    StrippedFeed sf = colStripFeedWater(std::move(spec));
    spec = std::move(sf.spec);
    W = sf.water;
  }
  auto solved = colSolveCuts(spec);
  if (!solved.ok()) return solved;
  ColumnResult res = std::move(solved).value();
  if (W > 1e-12) {
    // The fixed pressure and temperature are used only when the solver returned no distillate to
    // copy them from.
    const double P = res.Distillate ? res.Distillate->P : 101325;
    const double T = spec.WaterT > 0 ? spec.WaterT : (res.Distillate ? res.Distillate->T : 320);
    Vec z(spec.Comps.size(), 0.0);
    for (size_t i = 0; i < z.size(); ++i)
      if (spec.Comps[i].ID == "H2O") z[i] = 1;
    auto s = thermo::New("free-water", spec.Comps, z, T, P, W);
    if (s.ok()) {
      labelLiquid(s.value());
      res.FreeWater = s.value();
    }
  }
  // Runs after the free-water stream is made, so a successful split overwrites that pure water.
  // Without stripped water W is 0 and the split changes nothing.
  if (spec.SourWater && res.Distillate) {
    SourWaterSplit sw = colSourWater(spec.Comps, res.Distillate, W, spec.WaterT);
    if (sw.sourWater) {
      res.FreeWater = sw.sourWater;
      res.Distillate = sw.distillate;
    }
  }
  // Placed after the split so that sizing is given the distillate that will be returned.
  sizeColumn(res, spec.Comps, spec.Internals == "packed", long(res.Stages.size()) - 1, 0.6, spec.HoldupTime,
             spec.PackingName, spec.FloodFraction);
  return res;
}

}  // namespace chem::unitops
