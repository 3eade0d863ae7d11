// The MESH column solver and its helpers.
#include "chem/unitops/columns/mesh.h"

#include <cmath>

#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/newton.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;
using testing::LightEnds;

TEST(ColumnMESH, AgreesWithNewtonAndBubblePointAtTheirRecovery) {
  // Asked for the propane recovery that the fixed-D solvers reach, MESH
  // finds their distillate rate and their profile.
  ColumnSpec s = LightEnds();
  // The Newton and bubble-point runs are the references. Both solve at the fixed D of 0.4, and all
  // later comparisons depend on both having converged.
  auto nr = columnNR(s);
  auto wh = columnWH(s);
  ASSERT_TRUE(nr.ok() && wh.ok());
  ASSERT_TRUE(nr->Converged && wh->Converged);
  ColumnSpec m = s;
  m.D = 0;  // starts at half the feed
  m.MeshSpecComp = "C3";
  // Recovery is the distillate's propane flow over the feed's. The feed flow is 1, so s.Z[0] = 0.2
  // is already the propane fed. For instance, D = 0.4 at a propane fraction of 0.49 would give 0.4
  // * 0.49 / 0.2 = 0.98.
  m.MeshSpecValue = nr->Distillate->F * nr->Distillate->Z[0] / s.Z[0];
  auto r = columnMESH(m);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  EXPECT_EQ(r->Note, "");
  // D was cleared above, so getting 0.4 back shows that the solver treats the distillate rate as
  // an unknown fixed by the recovery.
  EXPECT_NEAR(r->Distillate->F, s.D, 1e-6);
  for (size_t j = 0; j < r->Stages.size(); ++j) {
    EXPECT_NEAR(r->Stages[j].T, nr->Stages[j].T, 1e-4) << j;
    // The Newton profile is matched to 1e-4 K, while the bubble-point profile, reached by another
    // method, is given 0.05 K.
    EXPECT_NEAR(r->Stages[j].T, wh->Stages[j].T, 0.05) << j;
  }
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(r->Distillate->Z[i], nr->Distillate->Z[i], 1e-6);
    EXPECT_NEAR(r->Bottoms->Z[i], wh->Bottoms->Z[i], 1e-3);
  }
  EXPECT_NEAR(r->ReboilerQ, nr->ReboilerQ, 1e-4 * nr->ReboilerQ);
}

TEST(ColumnMESH, SideDrawRecovery) {
  ColumnSpec s = LightEnds();
  s.MeshSpecComp = "C3";
  s.MeshSpecValue = 0.9;
  *s.SideDraws = {{10, 0.05, "", "recovery", "nC5", 0.2}};
  // Two recoveries are imposed at once: 0.9 of the propane in the distillate and 0.2 of the nC5 in
  // the draw from stage 10. The 0.05 in the draw is its starting flow, which the solver has to
  // move.
  auto r = columnMESH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  ASSERT_EQ(r->SideDrawStreams.size(), 1u);
  const auto& d = r->SideDrawStreams[0];
  EXPECT_EQ(d->Name, "side-draw-10");
  // nC5 is component 4 with 0.2 fed, so the draw must carry 0.2 * 0.2 = 0.04 of it whatever its
  // total flow turns out to be.
  EXPECT_NEAR(d->F * d->Z[4] / s.Z[4], 0.2, 1e-6);
  EXPECT_NEAR(r->Distillate->F * r->Distillate->Z[0] / s.Z[0], 0.9, 1e-6);
  // The caller's list keeps its starting flow: the solver works on a copy.
  EXPECT_EQ((*s.SideDraws)[0].Flow, 0.05);
}

TEST(ColumnMESH, Errors) {
  struct Case {
    const char* what;
    const char* specComp;
    std::vector<ColumnSideDraw> draws;
    const char* error;
  } cases[] = {
      {"no specification", "", {}, "column MESH: no recovery specs (set MeshSpecComp or a side-draw recovery spec)"},
      {"vapour draw", "C3", {{4, 0.1, "vapor", "", "", 0}},
       "column mesh: vapor side draws are supported by the NR solver only (unset solver_model)"},
      {"other letter case", "C3", {{4, 0.1, "", "Recovery", "nC5", 0.5}},
       "column MESH: spec \"Recovery\" not supported (recovery only)"},
      {"unknown component", "XX", {}, "column MESH: spec component \"XX\" not in feed"},
      {"component not fed", "H2O", {}, "column MESH: spec component \"H2O\" absent from feed"},
      {"unknown draw component", "", {{4, 0.1, "", "recovery", "nC9", 0.5}},
       "column MESH: draw spec component \"nC9\" not in feed"},
  };
  for (const Case& c : cases) {
    ColumnSpec s = LightEnds();
    // Water is listed with a zero fraction, so that a component missing from the list ("not in
    // feed") can be told apart from one listed without flow ("absent from feed").
    s.Comps.push_back(thermo::Get("H2O").value());
    s.Z.push_back(0);
    s.MeshSpecComp = c.specComp;
    // The value is set in every case, including the one with an empty component name. It is the
    // name that decides whether a distillate specification exists.
    s.MeshSpecValue = 0.9;
    *s.SideDraws = c.draws;
    auto r = columnMESH(s);
    EXPECT_EQ(r.error(), c.error) << c.what;
    // The result can still be read after an error and holds no stages.
    EXPECT_TRUE(r->Stages.empty());
  }
  ColumnSpec s = LightEnds();
  s.N = 0;
  s.MeshSpecComp = "C3";
  EXPECT_EQ(columnMESH(s).error(), "column MESH: N must be >= 1");
}

TEST(ColumnMESH, InfeasibleLiquidOnlyMovesTheDistillate) {
  ColumnSpec s = BenzeneToluene();
  // Without reflux the liquid above the feed, R * D, is zero for any D, so the recovery of 0.9 is
  // asked of a column with no liquid in its upper part.
  s.R = 0;
  s.MeshSpecComp = "BEN";
  s.MeshSpecValue = 0.9;
  s.MaxIter = 15;
  auto r = columnMESH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  // Running out of iterations is not an error: the call succeeds, and the caller has to look at
  // Converged and Note to learn that the profile is unfinished.
  EXPECT_FALSE(r->Converged);
  EXPECT_EQ(r->Iterations, 15);
  EXPECT_EQ(r->Note, "MESH did not converge");
}

TEST(ColumnMESH, DefaultIterationLimitsByModel) {
  // A tolerance that is never met runs the whole default limit; activity
  // models run with Wilson K-values here.
  struct Case {
    const char* kmodel;
    long limit;
  } cases[] = {{"srk", 200}, {"nrtl", 120}, {"wilson", 120}};
  for (const Case& c : cases) {
    ColumnSpec s = BenzeneToluene();
    s.N = 4;
    s.FeedStage = 3;
    s.KModel = c.kmodel;
    s.MeshSpecComp = "BEN";
    s.MeshSpecValue = 0.9;
    // MaxIter stays at its default, so the iteration count reported below is the limit chosen from
    // the K-value model.
    s.Tol = -1;
    auto r = columnMESH(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_FALSE(r->Converged);
    EXPECT_EQ(r->Iterations, c.limit) << c.kmodel;
  }
}

TEST(MeshHelpers, FlowSensitivities) {
  // Slopes with respect to D at R = 2. Liquid above the reboiler is R * D, slope 2; the bottoms
  // are F - D, slope -1; vapour is (1 + R) * D, slope 3. The top entry of dVeff is 3 - 2 = 1, the
  // overhead left once the reflux is taken off.
  FlowSens d = colFlowSensD(3, 2.0);
  EXPECT_EQ(d.dLflow, (Vec{2, 2, -1}));
  EXPECT_EQ(d.dVflow, (Vec{3, 3, 3}));
  EXPECT_EQ(d.dLdraw, (Vec{0, 0, 0}));
  EXPECT_EQ(d.dVeff, (Vec{1, 3, 3}));
  // The draw's stage counts from 1 and is clamped to the column: stage 2 gives index 1, 0 gives
  // index 0, and 9 in a column of four gives index 3. One more unit drawn takes one unit from the
  // liquid of that stage and of every stage below it.
  struct Case {
    long stage;
    Vec dLdraw, dLflow;
  } cases[] = {{2, {0, 1, 0, 0}, {0, -1, -1, -1}}, {0, {1, 0, 0, 0}, {-1, -1, -1, -1}}, {9, {0, 0, 0, 1}, {0, 0, 0, -1}}};
  for (const Case& c : cases) {
    FlowSens s = colFlowSensDraw(4, c.stage);
    EXPECT_EQ(s.dLdraw, c.dLdraw) << c.stage;
    EXPECT_EQ(s.dLflow, c.dLflow) << c.stage;
    EXPECT_EQ(s.dVflow, (Vec{0, 0, 0, 0}));
  }
}

TEST(MeshHelpers, BubbleGuess) {
  Components c = Comps({"BEN", "TOL"});
  // An all-zero composition has no bubble point and falls back to 350 K.
  EXPECT_EQ(bubbleGuess(c, {0, 0}, 101325), 350);
  double T = bubbleGuess(c, {1, 0}, 101325);
  // A pure component boils where its K-value is 1, so the guess is checked by putting it back into
  // the Wilson correlation.
  EXPECT_NEAR(colWilsonK(c, T, 101325)[0], 1, 1e-8);
  // At a thousand atmospheres the search for this heavy component ends on its upper bound of 750
  // K.
  EXPECT_EQ(bubbleGuess(Comps({"nC20"}), {1}, 1e3 * 101325), 750);
}

TEST(MeshHelpers, NegativeDistillateComponentIsClamped) {
  ColumnSpec s = BenzeneToluene();
  s.N = 1;
  std::vector<TrayState> stages(2);
  stages[0].Y = {0.9, 0.1};
  // Fc = (1, 0); the bottoms 0.5 at (0.5, 0.5) leaves -0.25 of toluene.
  auto r = assembleMESH(s, {1, 0}, {360, 380}, {{0.9, 0.1}, {0.5, 0.5}}, 0.5, 1, -1, 1, {}, stages, true, 7);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->Note, "component balance: negative distillate clamped (loose convergence)");
  // Benzene leaves 1 - 0.25 = 0.75 for the distillate and toluene's -0.25 is set to 0. The total
  // is taken after the clamp, giving 0.75 of pure benzene rather than 0.5.
  EXPECT_DOUBLE_EQ(r->Distillate->F, 0.75);
  EXPECT_EQ(r->Distillate->Z, (Vec{1, 0}));
  EXPECT_EQ(r->Iterations, 7);
}

}  // namespace
}  // namespace chem::unitops
