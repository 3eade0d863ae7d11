// Stage K-value models.
#include "chem/unitops/columns/kvalues.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Comps;

double sumKx(const Vec& K, const Vec& x) {
  double s = 0;
  for (size_t i = 0; i < K.size(); ++i) s += K[i] * x[i];
  return s;
}

TEST(KValues, WilsonAtTheCriticalTemperatureIsPcOverP) {
  Components c = Comps({"BEN", "nC5"});
  Vec K = colWilsonK(c, c[0].Tc, 2e5);
  EXPECT_DOUBLE_EQ(K[0], c[0].Pc / 2e5);
  EXPECT_NE(K[1], c[1].Pc / 2e5);
}

TEST(KValues, ModelNamesAreExactAndCaseSensitive) {
  struct Case {
    const char* name;
    bool eos;
    int act;
    bool actOk;
  } cases[] = {{"pr", true, 0, false},     {"eos", true, 0, false},   {"srk", true, 0, false},
               {"PR", false, 0, false},    {"nrtl", false, 0, true},  {"unifac", false, 1, true},
               {"uniquac", false, 2, true}, {"NRTL", false, 0, false}, {"", false, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(isEOSKModel(c.name), c.eos) << c.name;
    ActModel a = actModelFromKModel(c.name);
    EXPECT_EQ(a.ok, c.actOk) << c.name;
    EXPECT_EQ(a.model, c.act) << c.name;
  }
}

TEST(KValues, EquationOfStateMeetsTheBubblePoint) {
  // At the bubble temperature of x the converged K-values put sum K x at 1.
  Components c = Comps({"C3", "nC4", "nC5"});
  Vec x{0.3, 0.4, 0.3};
  const double P = 5e5;
  auto b = thermo::BubbleT(c, x, P);
  ASSERT_TRUE(b.ok()) << b.error();
  KResult k = eosKStage(c, x, b->T, P, {}, 50, "pr");
  ASSERT_TRUE(k.ok);
  EXPECT_NEAR(sumKx(k.K, x), 1.0, 1e-3);
  // "eos" is Peng-Robinson too; "srk" is the other equation.
  KResult e = eosKStage(c, x, b->T, P, {}, 50, "eos");
  for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(e.K[i], k.K[i]);
  KResult s = eosKStage(c, x, b->T, P, {}, 50, "srk");
  ASSERT_TRUE(s.ok);
  EXPECT_NE(s.K[0], k.K[0]);
}

TEST(KValues, EquationOfStateStartAndFallback) {
  Components c = Comps({"C3", "nC4"});
  Vec x{0.5, 0.5};
  const double T = 320, P = 5e5;
  Vec wilson = colWilsonK(c, T, P);
  // With no iteration the starting K come back: the guess when it fits,
  // Wilson's when it has another length or a first entry that is not positive.
  struct Case {
    Vec guess;
    Vec expect;
  } cases[] = {{{}, wilson}, {{2.0, 0.5}, {2.0, 0.5}}, {{0.0, 0.5}, wilson}, {{2.0}, wilson}};
  for (const Case& cs : cases) {
    KResult k = eosKStage(c, x, T, P, cs.guess, 0, "pr");
    EXPECT_TRUE(k.ok);
    EXPECT_EQ(k.K, cs.expect);
  }
  // An all-zero liquid has no vapour to iterate on.
  KResult z = eosKStage(c, {0, 0}, T, P, {}, 3, "pr");
  EXPECT_FALSE(z.ok);
  EXPECT_EQ(z.K, wilson);
}

TEST(KValues, ActivityModels) {
  Components c = Comps({"ETOH", "H2O"});
  Vec x{0.3, 0.7};
  const double P = 101325;
  // Model index 7 is NRTL.
  EXPECT_EQ(actKStage(c, x, 350, P, 7).K, actKStage(c, x, 350, P, 0).K);
  for (int model : {0, 1, 2}) {
    for (double guess : {100.0, 360.0, 800.0}) {
      BubbleK b = actBubbleT(c, x, guess, P, model);
      ASSERT_TRUE(b.ok) << model;
      EXPECT_GT(b.T, 350);
      EXPECT_LT(b.T, 373.2);
      EXPECT_NEAR(sumKx(b.K, x), 1.0, 1e-5) << model << " " << guess;
    }
  }
  // A component whose vapour pressure fails (methane far above its critical
  // temperature) sends every component to Wilson's K-values.
  Components g = Comps({"C1", "nC10"});
  KResult k = actKStage(g, {0.1, 0.9}, 400, P, 0);
  EXPECT_FALSE(k.ok);
  EXPECT_EQ(k.K, colWilsonK(g, 400, P));
}

TEST(KValues, FixedValuesReplaceOnlyTheirComponents) {
  Components c = Comps({"C3", "C1", "nC4"});
  Vec K{1, 2, 3};
  applyKFixed(K, c, {{"N2", 9.0}});
  EXPECT_EQ(K, (Vec{1, 2, 3}));
  applyKFixed(K, c, {{"C1", 5.0}});
  EXPECT_EQ(K, (Vec{1, 5, 3}));
}

}  // namespace
}  // namespace chem::unitops
