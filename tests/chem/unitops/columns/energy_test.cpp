// The energy-balance column solver.
#include "chem/unitops/columns/energy.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::LightEnds;

TEST(ColumnEnergy, StageEnergyBalancesClose) {
  for (ColumnSpec s : {BenzeneToluene(), LightEnds()}) {
    auto r = columnEnergy(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->Converged);
    EXPECT_EQ(r->Note, thermo::Fmt("Energy-balance (Wang-Henke) %ld iter", r->Iterations));
    for (size_t i = 0; i < s.Comps.size(); ++i) {
      double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i];
      // Closes to the bubble-point tolerance (0.01 K on every stage).
      EXPECT_NEAR(out, s.Z[i], 5e-4) << i;
    }
    const auto& st = r->Stages;
    const size_t feed = size_t(s.FeedStage - 1);
    // The enthalpies are recomputed from the reported temperatures, pressures and compositions, so
    // the balance below tests the returned stages without relying on the solver's own heat terms.
    std::vector<double> hL, hV;
    for (const TrayState& t : st) {
      hL.push_back(phaseEnthalpy(s.Comps, t.X, t.T, t.P, "liquid").H);
      hV.push_back(phaseEnthalpy(s.Comps, t.Y, t.T, t.P, "vapor").H);
    }
    // Stages without a feed, away from the ends: what enters leaves.
    for (size_t j = 1; j + 1 < st.size(); ++j) {
      // The feed brings its own enthalpy to this stage, so the flows from its two neighbours alone
      // do not balance there.
      if (j == feed) continue;
      double in = st[j - 1].L * hL[j - 1] + st[j + 1].V * hV[j + 1];
      double out = st[j].L * hL[j] + st[j].V * hV[j];
      // Enthalpies have an arbitrary zero, which makes a tolerance relative to in or out
      // meaningless. The scale used is the heat that would vaporize the stage's vapour flow, and
      // 0.2 percent of it is allowed.
      EXPECT_NEAR(in, out, 2e-3 * st[j].V * (hV[j] - hL[j])) << j;
    }
    // The vapour flows follow the heat, not constant molar overflow.
    EXPECT_GT(std::fabs(st[1].V - st[feed - 1].V), 1e-3);
  }
}

TEST(ColumnEnergy, LimitsAndCondenser) {
  ColumnSpec s = BenzeneToluene();
  // A negative limit runs no pass at all, so the result exposes the starting profile, which ends
  // 20 K below and 20 K above the feed's bubble temperature.
  s.MaxIter = -1;
  auto r = columnEnergy(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_FALSE(r->Converged);
  EXPECT_EQ(r->Iterations, 0);
  EXPECT_EQ(r->CondenserQ, 0);
  auto tb = thermo::BubbleT(s.Comps, s.Z, s.P);
  ASSERT_TRUE(tb.ok());
  EXPECT_NEAR(r->Stages.front().T, tb->T - 20, 1e-9);
  EXPECT_NEAR(r->Stages.back().T, tb->T + 20, 1e-9);
  s.MaxIter = 2;
  r = columnEnergy(s);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->Converged);
  EXPECT_EQ(r->Iterations, 2);
  EXPECT_EQ(r->CondenserQ, 0);
  EXPECT_NE(r->ReboilerQ, 0);
  // MaxIter 0 selects the default limit. The negative tolerance is never met, so the loop runs
  // until that limit and the count reveals it as 300.
  s.MaxIter = 0;
  s.Tol = -1;
  EXPECT_EQ(columnEnergy(s)->Iterations, 300);
  s.Tol = 0;
  auto liquid = columnEnergy(s);
  s.VaporDistillate = true;
  auto vapour = columnEnergy(s);
  ASSERT_TRUE(liquid.ok() && vapour.ok());
  // Duties count heat put into the column: negative where the condenser removes it, positive at
  // the reboiler.
  EXPECT_LT(liquid->CondenserQ, 0);
  EXPECT_EQ(vapour->CondenserQ, 0);
  EXPECT_EQ(vapour->Distillate->State, thermo::PhaseState::Vapour);
  EXPECT_GT(vapour->ReboilerQ, 0);
}

TEST(ColumnEnergy, Errors) {
  // The later rows must pass the feed check to reach their own error. The vapour draw has 0.4 +
  // 0.1 = 0.5, below the feed of 1, and the oversized draw 0.05 + 0.3 = 0.35; its small D keeps
  // the reflux low, so stage 3 carries less liquid than the 0.3 asked for. The feed check itself
  // refuses equality, as D = 1 shows.
  struct Case {
    const char* what;
    long N;
    double D;
    std::vector<ColumnSideDraw> draws;
    const char* error;
  } cases[] = {
      {"no trays", 0, 0.5, {}, "column energy: N must be >= 1"},
      {"distillate above the feed", 10, 1.2, {}, "column energy: D=1.2 + draws=0 ≥ feed F=1"},
      {"distillate equal to the feed", 10, 1, {}, "column energy: D=1 + draws=0 ≥ feed F=1"},
      {"vapour draw", 10, 0.4, {{4, 0.1, "vapor", "", "", 0}},
       "column energy: vapor side draws are supported by the NR solver only (unset solver_model)"},
      {"draw above its liquid", 10, 0.05, {{3, 0.3, "liquid", "", "", 0}},
       "column energy: draw at stage 3 exceeds internal liquid"},
  };
  for (const Case& c : cases) {
    ColumnSpec s = BenzeneToluene();
    s.N = c.N;
    s.D = c.D;
    *s.SideDraws = c.draws;
    auto r = columnEnergy(s);
    EXPECT_EQ(r.error(), c.error) << c.what;
    EXPECT_TRUE(r->Stages.empty());
  }
}

TEST(ColumnEnergy, LiquidSideDrawLeavesAsAStream) {
  ColumnSpec s = LightEnds();
  *s.SideDraws = {{9, 0.05, "", "", "", 0}};
  auto r = columnEnergy(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  ASSERT_EQ(r->SideDrawStreams.size(), 1u);
  const auto& d = r->SideDrawStreams[0];
  ASSERT_TRUE(d);
  // The draw's flow is given, not solved for, so it must come back exactly; only its composition
  // carries the iteration's error into the balance below.
  EXPECT_EQ(d->F, 0.05);
  for (size_t i = 0; i < 5; ++i) {
    double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i] + d->F * d->Z[i];
    EXPECT_NEAR(out, s.Z[i], 5e-4) << i;
  }
}

}  // namespace
}  // namespace chem::unitops
