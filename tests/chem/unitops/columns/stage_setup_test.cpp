// The stage set-up shared by the column solvers, and the feed condition.
#include "chem/unitops/columns/stage_setup.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Comps;

// The stage of a feed record counts from 0, unlike the stage in a side draw. q is the liquid
// fraction of the feed; composition and temperature are the same in every case, as the flow
// profile is compared for flows alone.
colFeed feedAt(long stage, double F, double q) { return colFeed{stage, F, q, {0.5, 0.5}, 350}; }

TEST(StageSetup, FlowProfileOfFeedsAndDraws) {
  // N = 10 (11 stages), F = 1 on stage 5 (index 4), R = 2, D = 0.4.
  struct Case {
    const char* what;
    std::vector<colFeed> feeds;
    std::vector<ColumnSideDraw> draws;
    Vec L, V;
  } cases[] = {
      {"saturated liquid",
       {feedAt(4, 1, 1)},
       {},
       {0.8, 0.8, 0.8, 0.8, 1.8, 1.8, 1.8, 1.8, 1.8, 1.8, 0.6},
       Vec(11, 1.2)},
      {"saturated vapour",
       {feedAt(4, 1, 0)},
       {},
       {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.6},
       {1.2, 1.2, 1.2, 1.2, 1.2, 0.2, 0.2, 0.2, 0.2, 0.2, 0.2}},
      {"quarter liquid",
       {feedAt(4, 1, 0.25)},
       {},
       {0.8, 0.8, 0.8, 0.8, 1.05, 1.05, 1.05, 1.05, 1.05, 1.05, 0.6},
       {1.2, 1.2, 1.2, 1.2, 1.2, 0.45, 0.45, 0.45, 0.45, 0.45, 0.45}},
      {"feed on the reboiler",
       {feedAt(10, 1, 1)},
       {},
       {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.6},
       Vec(11, 1.2)},
      {"liquid draw on stage 3",
       {feedAt(4, 1, 1)},
       {{3, 0.3, "liquid", "", "", 0}},
       {0.8, 0.8, 0.5, 0.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 0.3},
       Vec(11, 1.2)},
      {"vapour draw on stage 3",
       {feedAt(4, 1, 1)},
       {{3, 0.3, "vapor", "", "", 0}},
       {0.8, 0.8, 0.8, 0.8, 1.8, 1.8, 1.8, 1.8, 1.8, 1.8, 0.3},
       {1.2, 1.2, 1.2, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5}},
  };
  // Above the feed L = R * D = 0.8 and V = (1 + R) * D = 1.2. A quarter-liquid feed adds 0.25 to L
  // from its own stage down (1.05) and takes 0.75 from V on the stages below it (0.45); the feed
  // stage itself keeps 1.2, because the vapour fed leaves with it. The last L is the bottoms, F -
  // D less the draws: 0.6, or 0.3 with a draw. A vapour draw of 0.3 is made good from below, where
  // V becomes 1.5.
  for (const Case& c : cases) {
    FlowProfile p = colBuildFlowProfile(c.feeds, c.draws, 11, 0.4, 2, 1);
    for (size_t j = 0; j < 11; ++j) {
      EXPECT_NEAR(p.L[j], c.L[j], 1e-12) << c.what << " L " << j;
      EXPECT_NEAR(p.V[j], c.V[j], 1e-12) << c.what << " V " << j;
    }
  }
}

TEST(StageSetup, FeedsAreClampedOrderedAndSummed) {
  ColumnSpec s;
  s.Comps = Comps({"BEN", "TOL"});
  s.P = 101325;
  s.Z = {0.5, 0.5};
  s.F = 1;
  s.T = 300;
  struct Case {
    long stage;
    long index;
  } single[] = {{0, 0}, {-3, 0}, {4, 3}, {11, 10}, {40, 10}};
  // Stage numbers count from 1 and are clamped to the column: 0 and -3 go to the top index 0, 4
  // becomes index 3, and 40 lands on the reboiler, index 10.
  for (const Case& c : single) {
    s.FeedStage = c.stage;
    FeedSet fs = colMakeFeeds(s, 11);
    ASSERT_EQ(fs.feeds.size(), 1u);
    EXPECT_EQ(fs.feeds[0].stage, c.index) << c.stage;
    EXPECT_EQ(fs.feeds[0].q, 1);  // subcooled
  }
  // A non-empty list replaces the single feed. It is given with the lower feed first and must come
  // back ordered from the top, and the total becomes 0.7 + 0.2 = 0.9 instead of s.F.
  s.Feeds = {{0.7, {0.9, 0.1}, 300, 7}, {0.2, {0.1, 0.9}, 300, 2}};
  FeedSet fs = colMakeFeeds(s, 11);
  ASSERT_EQ(fs.feeds.size(), 2u);
  EXPECT_EQ(fs.feeds[0].stage, 1);
  EXPECT_EQ(fs.feeds[1].stage, 6);
  EXPECT_DOUBLE_EQ(fs.F, 0.9);
  Mat f = colFeedContrib(fs.feeds, 11, 2);
  // Each row holds component flows, not fractions: 0.7 * 0.9 = 0.63 benzene on index 6 and 0.2 *
  // 0.9 = 0.18 toluene on index 1.
  EXPECT_DOUBLE_EQ(f[6][0], 0.63);
  EXPECT_DOUBLE_EQ(f[1][1], 0.18);
}

TEST(StageSetup, FeedWithoutTemperatureEntersAtItsBubblePoint) {
  ColumnSpec s;
  s.Comps = Comps({"BEN", "TOL"});
  s.P = 101325;
  s.Z = {0.5, 0.5};
  s.F = 1;
  s.FeedStage = 3;
  // s.T is left unset, which makes the set-up compute the temperature from the feed's composition
  // and the column pressure.
  FeedSet fs = colMakeFeeds(s, 6);
  auto b = thermo::BubbleT(s.Comps, s.Z, s.P);
  ASSERT_TRUE(b.ok());
  EXPECT_DOUBLE_EQ(fs.feeds[0].T, b->T);
  EXPECT_EQ(fs.feeds[0].q, 1);
}

TEST(FeedCondition, LiquidVapourAndBetween) {
  Components c = Comps({"BEN", "TOL"});
  Vec z{0.5, 0.5};
  const double P = 101325;
  auto b = thermo::BubbleT(c, z, P);
  auto d = thermo::DewT(c, z, P);
  ASSERT_TRUE(b.ok() && d.ok());
  // The ends have a small margin: 0.05 K inside the two-phase region still counts as all liquid at
  // the bubble point, and as all vapour at the dew point.
  EXPECT_EQ(feedQValue(c, z, b->T + 0.05, P), 1);
  EXPECT_EQ(feedQValue(c, z, d->T - 0.05, P), 0);
  double mid = (b->T + d->T) / 2;
  auto f = thermo::PTFlash(c, z, mid, P);
  ASSERT_TRUE(f.ok() && f->TwoPhase);
  // Between the margins q comes from a flash, as one minus the vapour fraction.
  EXPECT_DOUBLE_EQ(feedQValue(c, z, mid, P), 1 - f->Beta);
  // A mixture bubbling below 200 K is taken as vapour above 200 K, even
  // between its bubble and dew points.
  Components g = Comps({"C1", "nC5"});
  Vec zg{0.5, 0.5};
  auto bg = thermo::BubbleT(g, zg, 20e5);
  auto dg = thermo::DewT(g, zg, 20e5);
  ASSERT_TRUE(bg.ok() && dg.ok());
  ASSERT_LT(bg->T, 200);
  // The bubble point is below 200 K, so the maximum is 201 K: more than 1 K above the bubble
  // point, which rules out the margin seen above as the cause of the result.
  EXPECT_EQ(feedQValue(g, zg, std::max(201.0, bg->T + 1), 20e5), 0);
}

TEST(StageSetup, MurphreeCorrection) {
  Mat K{{2.0, 0.5}, {1.5, 0.7}};
  Mat X{{0.4, 0.6}, {0.2, 0.8}};
  Mat Y0{{0.7, 0.3}, {0.35, 0.65}};
  // The correction acts for efficiencies strictly between 0 and 1. At 0, at 1 and outside that
  // range the vapour is left exactly as it was.
  for (double E : {0.0, 1.0, 1.5, -0.2}) {
    Mat Y = Y0;
    colApplyMurphree(Y, K, X, E, 2, 2);
    EXPECT_EQ(Y, Y0) << E;
  }
  Mat Y = Y0;
  colApplyMurphree(Y, K, X, 0.5, 2, 2);
  // The bottom stage has no vapour coming from below, so its row is left alone and serves as the
  // starting point for the stage above.
  EXPECT_EQ(Y[1], Y0[1]);
  // y* = (0.8, 0.3) / 1.1; y = y_below + 0.5 (y* - y_below).
  double ys0 = 0.8 / 1.1, ys1 = 0.3 / 1.1;
  // In numbers, a = 0.35 + 0.5 * (0.7273 - 0.35) = 0.5386 and b = 0.65 + 0.5 * (0.2727 - 0.65) =
  // 0.4614.
  double a = 0.35 + 0.5 * (ys0 - 0.35), b = 0.65 + 0.5 * (ys1 - 0.65);
  EXPECT_NEAR(Y[0][0], a / (a + b), 1e-15);
  EXPECT_NEAR(Y[0][1], b / (a + b), 1e-15);
}

TEST(StageSetup, NoFeedsNoEnthalpy) { EXPECT_EQ(colTotalFeedEnthalpy(Comps({"BEN", "TOL"}), {}, {}, 101325), 0); }

}  // namespace
}  // namespace chem::unitops
