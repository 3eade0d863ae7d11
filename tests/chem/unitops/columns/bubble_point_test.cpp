// The bubble-point (Wang-Henke) solver and the pieces it shares.
#include "chem/unitops/columns/bubble_point.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/kvalues.h"
#include "chem/unitops/columns/products.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;

// For each component the two products together must carry what the feed brings in. This holds only
// for a column with one feed and no side draw, because neither further feeds nor a draw enter the
// sum.
void expectComponentBalance(const ColumnSpec& s, const ColumnResult& r, double tol) {
  for (size_t i = 0; i < s.Comps.size(); ++i) {
    double out = r.Distillate->F * r.Distillate->Z[i] + r.Bottoms->F * r.Bottoms->Z[i];
    EXPECT_NEAR(out, s.F * s.Z[i], tol) << s.Comps[i].ID;
  }
}

TEST(ColumnWH, ConvergesWithClosedBalances) {
  ColumnSpec s = BenzeneToluene();
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  EXPECT_EQ(r->Note, thermo::Fmt("WH %ld iter", r->Iterations));
  // Ten trays and the reboiler make eleven stages: index 0 is the top tray and the last entry is
  // the reboiler.
  ASSERT_EQ(r->Stages.size(), 11u);
  expectComponentBalance(s, r.value(), 1e-3);
  EXPECT_GT(r->Distillate->Z[0], 0.8);
  // Every stage sits at the bubble point of its liquid, within the tolerance.
  for (const TrayState& st : r->Stages) {
    // The bubble point is worked out afresh from each stage's liquid, so a temperature left over
    // from an earlier pass would show.
    auto b = thermo::BubbleT(s.Comps, st.X, st.P);
    ASSERT_TRUE(b.ok());
    EXPECT_NEAR(st.T, b->T, 0.05);
  }
  // Heat added to the column counts as positive, so condensing gives a negative duty.
  EXPECT_LT(r->CondenserQ, 0);
  EXPECT_GT(r->ReboilerQ, 0);
  EXPECT_EQ(r->Distillate->State, thermo::PhaseState::Liquid);
  EXPECT_EQ(r->Bottoms->P, s.P);
}

TEST(ColumnWH, CondenserCondensesTheTopVapour) {
  // A half-vaporised feed on the top stage makes V[1] differ from V[0]; the
  // condenser takes V[0] = (1 + R) D.
  ColumnSpec s = BenzeneToluene();
  s.FeedStage = 1;
  auto b = thermo::BubbleT(s.Comps, s.Z, s.P);
  auto d = thermo::DewT(s.Comps, s.Z, s.P);
  ASSERT_TRUE(b.ok() && d.ok());
  // Halfway between its bubble and dew temperatures the feed is partly vapour, and that vapour
  // joins the flow at the feed stage.
  s.T = (b->T + d->T) / 2;
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  // Without a clear gap between the two vapour flows, the duty check below could not tell which of
  // them the condenser used.
  ASSERT_GT(std::fabs(r->Stages[1].V - r->Stages[0].V), 0.1);
  EndEnthalpy h = liquidVapourH(s.Comps, r->Stages[0].Y, r->Stages[0].T, s.P);
  ASSERT_TRUE(h.ok);
  EXPECT_NEAR(r->CondenserQ, (1 + s.R) * s.D * (h.hL - h.hV), 1e-6 * std::fabs(r->CondenserQ));
}

TEST(ColumnWH, VapourDistillate) {
  ColumnSpec s = BenzeneToluene();
  auto liquid = columnWH(s);
  s.VaporDistillate = true;
  auto vapour = columnWH(s);
  ASSERT_TRUE(liquid.ok() && vapour.ok());
  // The condenser duty is exactly zero in this mode, so the reboiler alone closes the heat
  // balance. With Qc = (1 + R) D (hL - hV), the distillate's own share is Qc / (1 + R), which
  // leaves R / (1 + R) of Qc as the difference between the two reboiler duties.
  EXPECT_EQ(vapour->CondenserQ, 0);
  EXPECT_EQ(vapour->Distillate->State, thermo::PhaseState::Vapour);
  ASSERT_TRUE(vapour->Distillate->flashResult());
  EXPECT_EQ(vapour->Distillate->flashResult()->Beta, 1);
  // The vapour product carries the vapour's enthalpy out: the reboiler does
  // the condenser's work on the distillate's own share only,
  // Qr(vapour) = Qr(liquid) + R/(1+R) Qc(liquid).
  EXPECT_NEAR(vapour->ReboilerQ, liquid->ReboilerQ + s.R / (1 + s.R) * liquid->CondenserQ,
              1e-6 * liquid->ReboilerQ);
}

TEST(ColumnWH, LimitsAndTolerance) {
  ColumnSpec s = BenzeneToluene();
  s.Tol = -1;  // never met
  // Zero asks for the default limit, which is 700 passes.
  s.MaxIter = 0;
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->Converged);
  EXPECT_EQ(r->Iterations, 700);
  EXPECT_EQ(r->Note, "WH 700 iter (non-converged)");
  s.Tol = 0;
  s.MaxIter = 3;
  r = columnWH(s);
  ASSERT_TRUE(r.ok());
  // Running out of passes is not an error: the result is returned, with Converged false and the
  // number of passes made.
  EXPECT_EQ(r->Iterations, 3);
  EXPECT_FALSE(r->Converged);
  // No pass at all leaves no vapour to make a distillate of.
  s.MaxIter = -1;
  // A negative limit is not replaced by the default, unlike zero.
  r = columnWH(s);
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().rfind("column: distillate stream: stream \"distillate\": mole fractions sum to", 0), 0u)
      << r.error();
}

TEST(ColumnWH, Errors) {
  ColumnSpec s = BenzeneToluene();
  s.N = 0;
  EXPECT_EQ(columnWH(s).error(), "column: N must be >= 1 (got 0)");
  s = BenzeneToluene();
  // D equal to the feed is already refused, because nothing would be left for the bottoms.
  s.D = 1;
  auto r = columnWH(s);
  EXPECT_EQ(r.error(), "column: distillate D=1 ≥ total feed F=1 — set D_mols < 1");
  EXPECT_TRUE(r->Stages.empty());
  s = BenzeneToluene();
  s.Z = {0.5};  // not one fraction per component
  EXPECT_EQ(columnWH(s).error().rfind("column: initial BubbleT: ", 0), 0u);
}

TEST(ColumnWH, FixedKAndSingleSideDraw) {
  ColumnSpec s = BenzeneToluene();
  // The override holds for the named component only and on every stage, whatever the temperature
  // there; benzene keeps the K-value of the model.
  s.KOverride = {{"TOL", 0.4}};
  // Stage 40 does not exist in this column. The draw is taken from the last stage, the reboiler,
  // instead of being refused.
  s.SideDrawStage = 40;
  s.SideDrawFrac = 0.1;
  s.SideDrawPhase = "liquid";
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  for (const TrayState& st : r->Stages) EXPECT_EQ(st.K[1], 0.4);
  ASSERT_TRUE(r->SideDraw);
  const TrayState& reb = r->Stages.back();
  // The draw is a fraction of the liquid flow on its stage, not of the feed.
  EXPECT_DOUBLE_EQ(r->SideDraw->F, 0.1 * reb.L);
  for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(r->SideDraw->Z[i], reb.X[i], 1e-12);
  EXPECT_EQ(r->SideDraw->Name, "side-draw");
}

TEST(ColumnWH, MurphreeEfficiency) {
  ColumnSpec s = BenzeneToluene();
  auto eq = columnWH(s);
  ASSERT_TRUE(eq.ok());
  // Efficiencies of 1 and above leave the equilibrium vapour as it is, down to the last bit.
  for (double E : {1.0, 1.5}) {
    s.Murphree = E;
    auto r = columnWH(s);
    ASSERT_TRUE(r.ok());
    for (size_t j = 0; j < r->Stages.size(); ++j) EXPECT_EQ(r->Stages[j].Y, eq->Stages[j].Y) << E;
  }
  s.Murphree = 0.5;
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok());
  // The reboiler always counts as an equilibrium stage, so the efficiency changes the vapour on
  // the trays above it but not here.
  EXPECT_EQ(r->Stages.back().Y, eq->Stages.back().Y);
  EXPECT_NE(r->Stages[0].Y, eq->Stages[0].Y);
  // The distillate keeps the equilibrium composition of the top stage.
  EXPECT_NEAR(r->Distillate->Z[0], eq->Stages[0].Y[0], 1e-12);
}

TEST(ColumnWH, OneTrayAndTheWilsonModel) {
  ColumnSpec s = BenzeneToluene();
  s.N = 1;
  s.KModel = "";  // no model named: Wilson's Newton on every stage
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_EQ(r->Stages.size(), 2u);
  for (const TrayState& st : r->Stages) {
    double sum = 0;
    // K-values worked out again at the stage temperature must give a sum of K x equal to 1, which
    // is the bubble-point condition.
    Vec K = colWilsonK(s.Comps, st.T, st.P);
    for (size_t i = 0; i < 2; ++i) sum += K[i] * st.X[i];
    EXPECT_NEAR(sum, 1, 1e-6);
  }
}

TEST(BubbleStep, ModelsAndTheWilsonFallback) {
  Components c = Comps({"BEN", "TOL"});
  Vec x{0.4, 0.6};
  const double P = 101325;
  auto b = thermo::BubbleT(c, x, P);
  ASSERT_TRUE(b.ok());
  EXPECT_DOUBLE_EQ(colBubbleStep(c, x, 300, P, "pr").T, b->T);
  EXPECT_DOUBLE_EQ(colBubbleStep(c, x, 300, P, "eos").T, b->T);
  // Model names are matched by exact letters, so "PR" is not "pr" and ends in the Wilson method,
  // like an empty name.
  for (const char* m : {"", "wilson", "PR"}) {
    StageBubble w = colBubbleStep(c, x, 300, P, m);
    EXPECT_NEAR(w.K[0] * x[0] + w.K[1] * x[1], 1, 1e-8) << m;
  }
  // The window of 350 to 390 K encloses the boiling points of both components, about 353 K and 384
  // K at this pressure.
  StageBubble n = colBubbleStep(c, x, 360, P, "nrtl");
  EXPECT_GT(n.T, 350);
  EXPECT_LT(n.T, 390);
}

}  // namespace
}  // namespace chem::unitops
