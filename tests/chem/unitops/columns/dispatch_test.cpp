// Solver selection, fallback, notes and the named-target bisection.
#include "chem/unitops/columns/dispatch.h"

#include <cmath>

#include "chem/unitops/columns/bubble_point.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;
using testing::LightEnds;

// Ethanol and water with NRTL: the Newton solver does not settle (the model's
// composition dependence is not in its Jacobian) while the bubble-point
// solver does.
ColumnSpec EthanolWater(const std::string& solver) {
  ColumnSpec s = BenzeneToluene(solver);
  s.Comps = Comps({"ETOH", "H2O"});
  s.Z = {0.3, 0.7};
  s.D = 0.35;
  s.KModel = "nrtl";
  return s;
}

TEST(ColumnDispatch, NotesBySolver) {
  struct Case {
    const char* solver;
    const char* prefix;
  } cases[] = {{"", "NR "}, {"nr", "NR "}, {"other", "NR "}, {"wh", "WH "}, {"energy", "energy "}};
  for (const Case& c : cases) {
    auto r = colDispatch(BenzeneToluene(c.solver));
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->Converged) << c.solver;
    EXPECT_EQ(r->Note, thermo::Fmt("%s%ld iter", c.prefix, r->Iterations)) << c.solver;
  }
  ColumnSpec m = BenzeneToluene("mesh");
  m.MeshSpecComp = "BEN";
  m.MeshSpecValue = 0.9;
  auto r = colDispatch(m);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->Note, thermo::Fmt("MESH %ld iter", r->Iterations));
  // Without a recovery the MESH solver's error passes through.
  EXPECT_EQ(colDispatch(BenzeneToluene("mesh")).error(),
            "column MESH: no recovery specs (set MeshSpecComp or a side-draw recovery spec)");
}

TEST(ColumnDispatch, FallbackFromNewtonToBubblePoint) {
  auto nr = colDispatch(EthanolWater("nr"));
  ASSERT_TRUE(nr.ok()) << nr.error();
  ASSERT_FALSE(nr->Converged);
  EXPECT_EQ(nr->Note, thermo::Fmt("NR %ld iter (non-converged)", nr->Iterations) +
                          " — residual did not settle; the specification may be infeasible (reflux below the "
                          "minimum, or distillate rate outside the feasible split). Raise R, adjust D, or add stages.");
  auto open = colDispatch(EthanolWater(""));
  ASSERT_TRUE(open.ok()) << open.error();
  EXPECT_TRUE(open->Converged);
  EXPECT_EQ(open->Note, thermo::Fmt("%s → WH %ld iter", nr->Note.c_str(), open->Iterations));
  auto wh = columnWH(EthanolWater(""));
  ASSERT_TRUE(wh.ok());
  EXPECT_EQ(open->Stages.size(), wh->Stages.size());
  EXPECT_EQ(open->Stages[3].T, wh->Stages[3].T);
  // When both fall short, the bubble-point result still comes back, its note
  // recording the whole road.
  ColumnSpec tight = BenzeneToluene("");
  tight.MaxIter = 2;
  auto both = colDispatch(tight);
  ASSERT_TRUE(both.ok());
  EXPECT_FALSE(both->Converged);
  EXPECT_EQ(both->Note.rfind("NR 2 iter (non-converged) — ", 0), 0u) << both->Note;
  EXPECT_NE(both->Note.find(" → WH 2 iter"), std::string::npos) << both->Note;
  // A Newton error that the bubble-point solver cannot rescue passes through.
  ColumnSpec none = BenzeneToluene("");
  none.R = 0;
  none.D = 1.5;
  EXPECT_EQ(colDispatch(none).error(), "column NR: D=1.5 + side draws=0 ≥ total feed F=1");
}

TEST(ColumnDispatch, SideDrawsGoToNewton) {
  ColumnSpec s = BenzeneToluene("wh");
  *s.SideDraws = {{3, 0.05, "liquid", "", "", 0}};
  auto r = colDispatch(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->Note, thermo::Fmt("NR %ld iter", r->Iterations));
  (*s.SideDraws)[0].Phase = "Liquid";
  auto bad = colDispatch(s);
  EXPECT_EQ(bad.error(), "column: side-draw phase \"Liquid\" not recognised (use \"liquid\" or \"vapor\")");
  // The MESH solver takes side draws without the phase check.
  s.Solver = "mesh";
  s.MeshSpecComp = "BEN";
  s.MeshSpecValue = 0.9;
  EXPECT_TRUE(colDispatch(s).ok());
}

TEST(ColumnDispatch, ModelNameRule) {
  ColumnSpec s = BenzeneToluene("nr");
  auto pr = colDispatch(s);
  ASSERT_TRUE(pr.ok());
  for (const char* name : {"", "cpa"}) {
    s.KModel = name;
    auto r = colDispatch(s);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r->Note, pr->Note) << name;
    EXPECT_EQ(r->Stages[4].T, pr->Stages[4].T) << name;
  }
  // colSolve passes the name on unchanged: "" is Wilson there.
  s.KModel = "";
  EXPECT_NE(colSolve(s)->Stages[4].T, pr->Stages[4].T);
}

TEST(ColumnBisect, NamedSpecifications) {
  ColumnSpec s = LightEnds("nr");
  // A fixed reflux alone solves once with it.
  s.NamedSpecs[0] = {"R", "", 3.5};
  auto fixed = colDispatch(s);
  ColumnSpec direct = LightEnds("nr");
  direct.R = 3.5;
  auto once = colDispatch(direct);
  ASSERT_TRUE(fixed.ok() && once.ok());
  EXPECT_EQ(fixed->Stages[2].T, once->Stages[2].T);
  // R fixed, D searched for a distillate propane fraction.
  s.NamedSpecs[1] = {"xD", "C3", 0.45};
  auto r = colDispatch(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  EXPECT_NEAR(r->Distillate->Z[0], 0.45, 1e-4);
  EXPECT_NEAR(r->Stages[0].L / r->Distillate->F, 3.5, 1e-12);
  // D fixed, R searched for a bottoms temperature.
  s.NamedSpecs[0] = {"D_mols", "", 0.4};
  s.NamedSpecs[1] = {"T_bot", "", once->Stages.back().T - 1};
  r = colDispatch(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_NEAR(r->Stages.back().T, once->Stages.back().T - 1, 1e-3);
  EXPECT_DOUBLE_EQ(r->Distillate->F, 0.4);
  // Out of reach: one solve at the nearer bound, no error.
  s.NamedSpecs[0] = {"R", "", 3.5};
  s.NamedSpecs[1] = {"xD", "C3", 1.0};
  r = colDispatch(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_NEAR(r->Distillate->F, 0.001, 1e-12);
  // A target component that is not in the column reads 0 everywhere.
  ColumnNamedSpec missing{"xD", "nC9", 0.5};
  EXPECT_EQ(colTargetValue(r.value(), s, missing), 0);
}

TEST(ColumnBisect, BothBoundsFailing) {
  ColumnSpec s = LightEnds("nr");
  s.MaxIter = 1;  // no trial can converge
  ColumnNamedSpec target{"xD", "C3", 0.45};
  auto r = colBisect(s, target, true);
  EXPECT_EQ(r.error(), "column spec bisection: both bounds failed");
}

}  // namespace
}  // namespace chem::unitops
