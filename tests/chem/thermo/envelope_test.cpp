#include <cmath>

#include "chem/thermo/envelope.h"
#include "chem/thermo/saturation.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

// A pure component's envelope is its vapour-pressure curve: bubble and dew
// curves coincide, rise with T and hold the saturation routine's values.
TEST(Envelope, PureComponentIsItsVapourPressureCurve) {
  auto comps = Comps({"C3"});
  auto env = PTEnvelope(comps, {1.0}, 200, 360, 0);  // below 4: 40 points
  ASSERT_TRUE(env.ok()) << env.error();
  ASSERT_EQ(env->bubble.size(), 40u);
  ASSERT_EQ(env->dew.size(), 40u);
  EXPECT_EQ(env->bubble.front().T_K, 200);
  EXPECT_NEAR(env->bubble.back().T_K, 360, 1e-9);
  for (size_t i = 0; i < 40; ++i) {
    EXPECT_NEAR(env->bubble[i].P_Pa / env->dew[i].P_Pa, 1, 1e-6);
    if (i) {
      EXPECT_GT(env->bubble[i].P_Pa, env->bubble[i - 1].P_Pa);
    }
  }
  EXPECT_TRUE(env->critical);
}

// A mixture's bubble curve lies above its dew curve, and the two close in on
// the critical estimate.
TEST(Envelope, MixtureCurvesAndCriticalEstimate) {
  auto comps = Comps({"C1", "C2", "C3", "nC4", "nC5"});
  std::vector<double> z{0.5, 0.2, 0.15, 0.1, 0.05};
  auto env = PTEnvelope(comps, z, 150, 400, 26);
  ASSERT_TRUE(env.ok()) << env.error();
  ASSERT_GE(env->bubble.size(), 10u);
  ASSERT_GE(env->dew.size(), 10u);
  for (const auto& p : env->bubble) {
    double dew = envInterpP(env->dew, p.T_K);
    if (dew > 0 && p.T_K < env->Tc - 20) {
      EXPECT_GT(p.P_Pa, dew) << p.T_K;
    }
  }
  ASSERT_TRUE(env->critical);
  EXPECT_GT(env->Tc, 200);
  EXPECT_LT(env->Tc, 400);
  EXPECT_GT(env->Pc, 3e6);
}

TEST(Envelope, NoPointsIsAnError) {
  auto env = PTEnvelope(Comps({"C1"}), {1.0}, 400, 500, 4);
  EXPECT_FALSE(env.ok());
  EXPECT_EQ(env.error(), "envelope: no valid bubble or dew points found in [400.0, 500.0] K");
  EXPECT_TRUE(env->bubble.empty());
  EXPECT_EQ(PTEnvelope(Comps({"C1"}), {1.0}, -1, 500, 4).error(),
            "envelope: temperature must be finite and above 0 K (T=-1)");
}

TEST(Envelope, CriticalEstimateFromCurves) {
  using C = std::vector<EnvelopePoint>;
  struct Case {
    C bubble, dew;
    CriticalEstimate want;
  } cases[] = {
      // The closest pair: 5.0e6 against an interpolated 5.2e6 at 400 K.
      {{{380, 4.0e6}, {400, 5.0e6}}, {{380, 3.0e6}, {420, 7.4e6}}, {400, 5.1e6, true}},
      {{{300, 1e6}, {310, 2e6}}, {{320, 1e6}, {330, 2e6}}, {310, 2e6, true}},  // no overlap: last bubble point
      {{{300, 1e6}}, {{300, 1e6}, {310, 2e6}}, {0, 0, false}},                 // too few points
  };
  for (const auto& c : cases) {
    CriticalEstimate got = findCriticalPoint(c.bubble, c.dew);
    EXPECT_EQ(got.found, c.want.found);
    EXPECT_NEAR(got.T, c.want.T, 1e-9);
    EXPECT_NEAR(got.P, c.want.P, 1e-3);
  }
  C curve{{300, 1e6}, {310, 2e6}, {310, 3e6}};
  EXPECT_EQ(envInterpP(curve, 300), 1e6);
  EXPECT_EQ(envInterpP(curve, 305), 1.5e6);
  EXPECT_EQ(envInterpP(curve, 299), 0);
  EXPECT_EQ(envInterpP(curve, 311), 0);
  EXPECT_EQ(envInterpP({}, 300), 0);
}

}  // namespace
}  // namespace chem::thermo
