// The cut-specification search and the boiling curve behind it.
#include "chem/unitops/columns/cut_specs.h"

#include <cmath>

#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;
using testing::LightEnds;

TEST(BoilingCurve, RisesAcrossEachVolumeShare) {
  Components one = Comps({"nC7"});
  for (double pct : {0.0, 5.0, 50.0, 95.0, 100.0}) EXPECT_DOUBLE_EQ(streamBoilingT(one, {1}, pct), one[0].Tb);
  // Two components alike in everything but their boiling points hold equal
  // liquid volumes at equal mole fractions.
  thermo::Component a = one[0], b = one[0];
  a.Tb = 300;
  b.Tb = 400;
  // The higher boiler stands first, so reading 300 at 5 percent shows that the curve is ordered by
  // Tb, not by list position.
  Components two{b, a};
  EXPECT_DOUBLE_EQ(streamBoilingT(two, {0.5, 0.5}, 5), 300);
  EXPECT_DOUBLE_EQ(streamBoilingT(two, {0.5, 0.5}, 50), 300);
  // The curve stays at 300 up to the lighter half's 50 percent, then rises linearly to 400 at 100
  // percent: 300 + 100 * (95 - 50) / 50 = 390.
  EXPECT_DOUBLE_EQ(streamBoilingT(two, {0.5, 0.5}, 95), 390);
  EXPECT_EQ(streamBoilingT(two, {0, 0}, 50), 0);
  // Rackett raises 1 - T/Tc to a fractional power, which has no real value above Tc, so the
  // temperature is held at 0.999 Tc there.
  EXPECT_DOUBLE_EQ(rackettVliq(a, 2 * a.Tc), rackettVliq(a, 0.999 * a.Tc));
}

TEST(CutSpecs, WithoutSpecificationsOneSolve) {
  ColumnSpec s = BenzeneToluene();
  *s.SideDraws = {{4, 0.05, "", "flow", "", 0}};
  auto r = colSolveCuts(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->CutSpecs.empty());
  EXPECT_EQ((*s.SideDraws)[0].Flow, 0.05);
}

TEST(CutSpecs, RecoveryDrawMeetsItsTarget) {
  ColumnSpec s = LightEnds();
  *s.SideDraws = {{11, 0, "", "recovery", "nC5", 0.15}, {3, 0.02, "", "", "", 0}};
  auto r = colSolveCuts(s);
  ASSERT_TRUE(r.ok()) << r.error();
  // One specified draw is enough to give every draw an entry, in list order; the plain second draw
  // reports its given flow and a realized value of 0.
  ASSERT_EQ(r->CutSpecs.size(), 2u);
  const CutSpecResult& c = r->CutSpecs[0];
  EXPECT_EQ(c.Spec, "recovery");
  EXPECT_EQ(c.Comp, "nC5");
  EXPECT_NEAR(c.Realized, 0.15, 1e-4);
  // The caller's list holds the final flow, inside the allowed range.
  EXPECT_EQ((*s.SideDraws)[0].Flow, c.Flow);
  EXPECT_GE(c.Flow, 1e-4);
  EXPECT_LE(c.Flow, 0.95);
  const auto& st = r->SideDrawStreams[0];
  // Recovery is the nC5 leaving in the draw over the nC5 fed. The feed flow is 1, so s.Z[4] alone
  // is the amount fed.
  EXPECT_NEAR(st->F * st->Z[4] / s.Z[4], 0.15, 1e-4);
  EXPECT_EQ(r->CutSpecs[1].Realized, 0);
  EXPECT_EQ(r->CutSpecs[1].Flow, 0.02);
}

TEST(CutSpecs, PurityDrawChoosesAnInnerStage) {
  ColumnSpec s = LightEnds();
  *s.SideDraws = {{5, 0.02, "", "purity", "nC4", 0.5}};
  auto r = colSolveCuts(s);
  ASSERT_TRUE(r.ok()) << r.error();
  long stage = (*s.SideDraws)[0].Stage;
  EXPECT_GE(stage, 2);
  EXPECT_LE(stage, s.N);
  // No other inner stage comes nearer to the target.
  double best = std::fabs(r->CutSpecs[0].Realized - 0.5);
  for (long k = 2; k <= s.N; ++k) {
    // Each trial gets a fresh spec, and "flow" keeps the solve from moving the draw off stage k.
    ColumnSpec t = LightEnds();
    *t.SideDraws = {{k, 0.02, "", "purity", "nC4", 0.5}};
    (*t.SideDraws)[0].Spec = "flow";
    auto o = colSolveCuts(t);
    ASSERT_TRUE(o.ok());
    EXPECT_GE(std::fabs(o->SideDrawStreams[0]->Z[2] - 0.5), best - 1e-12) << k;
  }
}

TEST(CutSpecs, StageSearchOnShortColumns) {
  // The search covers stages 2 to N. With N = 2 the draw moves from 1 to the only candidate, 2;
  // with N = 1 the range is empty and the draw stays on 1.
  struct Case {
    long N;
    long expect;
  } cases[] = {{2, 2}, {1, 1}};
  for (const Case& c : cases) {
    ColumnSpec s = BenzeneToluene();
    s.N = c.N;
    s.FeedStage = 1;
    s.D = 0.4;
    *s.SideDraws = {{1, 0, "", "purity", "BEN", 0.9}};
    auto r = colSolveCuts(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ((*s.SideDraws)[0].Stage, c.expect) << c.N;
    // A draw without a flow starts at max(0.01, 0.1 Ftot / (draws + 1)).
    EXPECT_EQ((*s.SideDraws)[0].Flow, 0.05);
  }
}

TEST(CutSpecs, MeshWithoutRecoveryFallsBackToTheDefaultPath) {
  ColumnSpec s = BenzeneToluene("mesh");
  auto r = colSolveCuts(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  // colDispatch reports an error for the same spec.
  EXPECT_EQ(r->Note.rfind("NR ", 0), 0u) << r->Note;
  s.MeshSpecComp = "BEN";
  s.MeshSpecValue = 0.9;
  r = colSolveCuts(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->Note.rfind("MESH ", 0), 0u) << r->Note;
}

}  // namespace
}  // namespace chem::unitops
