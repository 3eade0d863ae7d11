// The Newton-Raphson column solver.
#include "chem/unitops/columns/newton.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/bubble_point.h"
#include "chem/unitops/columns/products.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;
using testing::LightEnds;

TEST(ColumnNR, ConvergesBalancesAndAgreesWithTheBubblePointSolver) {
  // One binary and one five-component feed go through the same checks, so the loop bodies take
  // their sizes from the specification.
  for (ColumnSpec s : {BenzeneToluene(), LightEnds()}) {
    auto r = columnNR(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->Converged) << r->Note;
    EXPECT_EQ(r->Note, thermo::Fmt("NR %ld iter", r->Iterations));
    for (size_t i = 0; i < s.Comps.size(); ++i) {
      // Both feeds have a flow of 1, so s.Z[i] is also the component's feed flow and can be
      // compared directly with what leaves at the two ends.
      double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i];
      EXPECT_NEAR(out, s.Z[i], 1e-7) << s.Comps[i].ID;
    }
    auto wh = columnWH(s);
    ASSERT_TRUE(wh.ok());
    for (size_t j = 0; j < r->Stages.size(); ++j) EXPECT_NEAR(r->Stages[j].T, wh->Stages[j].T, 0.05) << j;
    for (size_t i = 0; i < s.Comps.size(); ++i) EXPECT_NEAR(r->Distillate->Z[i], wh->Distillate->Z[i], 1e-3);
    // The duty is compared relative to its own size, because an absolute margin would mean
    // something different for each of the two columns.
    EXPECT_NEAR(r->ReboilerQ, wh->ReboilerQ, 1e-3 * wh->ReboilerQ);
  }
}

TEST(ColumnNR, EveryKModelAgreesWithTheBubblePointSolver) {
  // The same column is solved with each model by both solvers. The check is agreement between the
  // solvers for one model, not between models, so no reference temperatures are stored.
  for (const char* km : {"srk", "nrtl", "unifac", "uniquac", "wilson"}) {
    ColumnSpec s = BenzeneToluene();
    s.KModel = km;
    auto r = columnNR(s);
    auto wh = columnWH(s);
    ASSERT_TRUE(r.ok() && wh.ok()) << km;
    EXPECT_TRUE(r->Converged) << km << " " << r->Note;
    EXPECT_TRUE(wh->Converged) << km;
    for (size_t j = 0; j < r->Stages.size(); ++j) EXPECT_NEAR(r->Stages[j].T, wh->Stages[j].T, 0.05) << km << j;
  }
}

TEST(ColumnNR, DefaultIterationLimitsByModel) {
  // A tolerance that is never met runs the whole default limit.
  struct Case {
    const char* kmodel;
    long limit;
  } cases[] = {{"wilson", 60}, {"PR", 60}, {"pr", 120}, {"nrtl", 120}};
  // The model name is matched with its letter case: "PR" gets 60 iterations like "wilson", whereas
  // "pr" gets 120 like "nrtl". MaxIter must stay unset here, or the default would not be used.
  for (const Case& c : cases) {
    ColumnSpec s = BenzeneToluene();
    s.N = 4;
    s.FeedStage = 3;
    s.KModel = c.kmodel;
    s.Tol = -1;
    auto r = columnNR(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_FALSE(r->Converged);
    EXPECT_EQ(r->Iterations, c.limit) << c.kmodel;
  }
}

TEST(ColumnNR, NonConvergenceCarriesAdvice) {
  // No iteration: the starting profiles with Wilson K-values.
  ColumnSpec s = BenzeneToluene();
  // A negative limit means no iteration at all, unlike an unset one, which selects the default for
  // the model.
  s.MaxIter = -1;
  auto r = columnNR(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_FALSE(r->Converged);
  EXPECT_EQ(r->Iterations, 0);
  // The hint is built for 0 K, where no component can be above its critical temperature, so it
  // takes the general branch. The solver's note must end in that same text, as neither benzene nor
  // toluene is supercritical in this column.
  EXPECT_EQ(r->Note, "NR 0 iter (non-converged)" + colFailureHint(s.Comps, s.Z, 0));
  // A light gas above its critical temperature is named in the advice.
  ColumnSpec g = LightEnds();
  g.Comps = Comps({"C1", "C3", "nC4", "nC5"});
  g.Z = {0.05, 0.35, 0.3, 0.3};
  g.P = 10e5;
  // One iteration is too few to converge, which forces the advice to be written.
  g.MaxIter = 1;
  r = columnNR(g);
  ASSERT_TRUE(r.ok()) << r.error();
  // The temperature quoted in the advice is the feed's bubble point at the column pressure. It is
  // computed here rather than written out, so the expected text follows the thermodynamic model.
  auto b = thermo::BubbleT(g.Comps, g.Z, g.P);
  ASSERT_TRUE(b.ok());
  EXPECT_EQ(r->Note, thermo::Fmt("NR 1 iter (non-converged) — feed contains light/non-condensable component(s) [C1] "
                                 "supercritical at the operating temperature (≈%.0f K); an equilibrium-stage "
                                 "total-condenser column cannot condense them. Use a partial condenser, or pre-flash "
                                 "/ remove the light ends.",
                                 b->T));
}

TEST(ColumnNR, FailureHint) {
  Components c = Comps({"C1", "N2", "nC5"});
  std::string hint = colFailureHint(c, {0.05, 0.01, 0.94}, 250);
  // rfind with position 0 finds the text only at the very start, so the result 0 means "begins
  // with". Nitrogen is also supercritical at 250 K, but at a fraction of 0.01 it is left out of
  // the list.
  EXPECT_EQ(hint.rfind(" — feed contains light/non-condensable component(s) [C1] supercritical at the operating "
                       "temperature (≈250 K)",
                       0),
            0u)
      << hint;
  // At 0.05 nitrogen is named as well, so the cut-off for traces lies above 0.01 and no higher
  // than 0.05.
  hint = colFailureHint(c, {0.05, 0.05, 0.9}, 250);
  EXPECT_NE(hint.find("[C1 N2]"), std::string::npos) << hint;
  // Exactly at methane's critical temperature the component does not count as supercritical: the
  // comparison is strict. With nitrogen at zero nothing is left to name, and the general advice is
  // given.
  EXPECT_EQ(colFailureHint(c, {0.05, 0, 0.95}, c[0].Tc).rfind(" — residual did not settle", 0), 0u);
}

TEST(ColumnNR, Errors) {
  struct Case {
    const char* what;
    double D, R;
    long feedStage;
    std::vector<ColumnSideDraw> draws;
    const char* error;
  } cases[] = {
      {"distillate and draws take the feed", 0.75, 2, 5, {{3, 0.3, "", "", "", 0}},
       "column NR: D=0.75 + side draws=0.3 ≥ total feed F=1"},
      {"no reflux", 0.5, 0, 5, {}, "column NR: side draw at stage 1 exceeds internal liquid (Lflow=0)"},
      {"draw larger than its liquid", 0.3, 1, 5, {{3, 0.4, "liquid", "", "", 0}},
       "column NR: side draw at stage 3 exceeds internal liquid (Lflow=-0.1)"},
  };
  // The flows behind the messages: 0.75 + 0.3 = 1.05 is more than the feed of 1; R * D = 0 * 0.5
  // leaves no liquid on stage 1, which is refused even without a draw; and 1 * 0.3 - 0.4 = -0.1 is
  // the liquid left below the draw on stage 3.
  for (const Case& c : cases) {
    ColumnSpec s = BenzeneToluene();
    s.D = c.D;
    s.R = c.R;
    s.FeedStage = c.feedStage;
    *s.SideDraws = c.draws;
    auto r = columnNR(s);
    EXPECT_EQ(r.error(), c.error) << c.what;
    // As with the MESH solver, a failed call still gives a readable result without stages.
    EXPECT_TRUE(r->Stages.empty());
  }
}

TEST(ColumnNR, SideDrawsPressureDropAndFixedK) {
  ColumnSpec s = LightEnds();
  s.N = 10;
  s.StagePressureDrop = 500;
  *s.SideDraws = {{3, 0.05, "liquid", "", "", 0}, {8, 0.05, "vapor", "", "", 0}};
  s.KOverride = {{"nC5", 0.3}};
  auto r = columnNR(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged) << r->Note;
  // Pressure rises by 500 Pa for each stage below the top, so the third stage lies 2 * 500 Pa
  // above the column pressure.
  EXPECT_EQ(r->Stages[2].P, s.P + 1000);
  EXPECT_EQ(r->Bottoms->P, s.P);
  // The override replaces the model's K-value for nC5 on every stage, whatever the stage's
  // temperature and pressure.
  for (const TrayState& st : r->Stages) EXPECT_EQ(st.K[4], 0.3);
  ASSERT_EQ(r->SideDrawStreams.size(), 2u);
  const auto& liq = r->SideDrawStreams[0];
  const auto& vap = r->SideDrawStreams[1];
  ASSERT_TRUE(liq && vap);
  // Draws are named by their place in the list, not by stage: those on stages 3 and 8 become 1 and
  // 2. The MESH test above expects the stage number for its draw instead.
  EXPECT_EQ(liq->Name, "side-draw-1");
  EXPECT_EQ(vap->Name, "side-draw-2");
  EXPECT_EQ(liq->State, thermo::PhaseState::Liquid);
  EXPECT_EQ(vap->State, thermo::PhaseState::Vapour);
  // A liquid draw takes the composition of its stage's liquid and a vapour draw that of its
  // stage's vapour. Stages 3 and 8 count from 1, hence the indices 2 and 7.
  EXPECT_NEAR(liq->Z[0], r->Stages[2].X[0], 1e-12);
  EXPECT_NEAR(vap->Z[0], r->Stages[7].Y[0], 1e-12);
  for (size_t i = 0; i < 5; ++i) {
    // All four products have to be added up; leaving out a draw would break the balance by up to
    // 0.05 in total.
    double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i] +
                 liq->F * liq->Z[i] + vap->F * vap->Z[i];
    EXPECT_NEAR(out, s.Z[i], 1e-7) << i;
  }
}

TEST(ColumnNR, MurphreeAndVapourDistillate) {
  ColumnSpec s = BenzeneToluene();
  // The equilibrium run comes first, since it is the reference for both the Murphree run and the
  // vapour-distillate run.
  auto eq = columnNR(s);
  s.Murphree = 0.7;
  auto m = columnNR(s);
  ASSERT_TRUE(eq.ok() && m.ok());
  EXPECT_NE(m->Stages[0].Y, eq->Stages[0].Y);
  // With an efficiency below 1 the reported Y of the top stage is no longer the equilibrium
  // vapour. The distillate still is: its composition is K * X of that stage, normalised to a sum
  // of 1.
  EXPECT_NEAR(m->Distillate->Z[0], m->Stages[0].X[0] * m->Stages[0].K[0] /
                                       (m->Stages[0].X[0] * m->Stages[0].K[0] + m->Stages[0].X[1] * m->Stages[0].K[1]),
              1e-12);
  // Zero switches the efficiency off, so the run below differs from the reference in the state of
  // the distillate and nothing else.
  s.Murphree = 0;
  s.VaporDistillate = true;
  auto v = columnNR(s);
  ASSERT_TRUE(v.ok());
  EXPECT_EQ(v->CondenserQ, 0);
  EXPECT_EQ(v->Distillate->State, thermo::PhaseState::Vapour);
  // The total condenser condenses (1 + R) * D, and 1 / (1 + R) of its duty is the distillate's own
  // latent heat, which now leaves with the vapour. With the condenser duty reported as 0, the
  // overall balance moves the remaining R / (1 + R), here 2/3, into the reboiler duty.
  EXPECT_NEAR(v->ReboilerQ, eq->ReboilerQ + s.R / (1 + s.R) * eq->CondenserQ, 1e-6 * eq->ReboilerQ);
}

}  // namespace
}  // namespace chem::unitops
