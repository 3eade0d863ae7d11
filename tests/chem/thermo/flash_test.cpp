/*
 * Checks the isothermal flash from its parts up to whole answers. rachfordRice is tested alone,
 * then PTFlash is held to conditions that a true equilibrium meets, with phase properties
 * recomputed from the returned compositions through MixAB and FugacityCoeff. BubbleT and DewT give
 * a second, separate view of where the split begins and ends. The last tests cover single-phase
 * answers, refused inputs and the stability test.
 */
#include <cmath>
#include <limits>

#include "chem/thermo/cubic.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/saturation.h"
#include "chem/thermo/stability.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(RachfordRice, SinglePhaseLimitsAndARoot) {
  // At b = 0 the sum is 0.5 * (-0.5) + 0 = -0.25, already negative, so the answer is all liquid.
  // In the next case the sum at b = 1 is 0 + 0.5 * 2/3 = 0.33, still positive, so it is all
  // vapour.
  EXPECT_EQ(rachfordRice({0.5, 1.0}, {0.5, 0.5}), 0);
  EXPECT_EQ(rachfordRice({1.0, 3.0}, {0.5, 0.5}), 1);
  // z1 (K1-1)/(1+b(K1-1)) + z2 (K2-1)/(1+b(K2-1)) = 0 at b = 0.5 for K = (2, 1/2).
  EXPECT_NEAR(rachfordRice({2.0, 0.5}, {0.5, 0.5}), 0.5, 5e-11);
  // Both roots of the function lie outside [0, 1]: the clamped bracket ends.
  EXPECT_NEAR(rachfordRice({1.5, 0.9}, {0.9, 0.1}), 1, 1e-8);
}

// Fractions pair with ids by position and must sum to 1, or PTFlash refuses the feed.
struct Feed {
  std::vector<const char*> ids;
  std::vector<double> z;
  double T, P;
};

// Reduced Gibbs energy of a phase of composition x and root Z.
double phaseG(const Components& comps, const std::vector<double>& x, double T, double P, double Z) {
  auto mix = MixAB(comps, x, T, P);
  double g = 0;
  // A zero fraction is skipped because 0 * log(0) is NaN, while the limit of x ln x is 0.
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i] > 0) g += x[i] * (std::log(x[i]) + FugacityCoeff(i, x, Z, mix.value()));
  return g;
}

// Two tests loop over this table. The equilibrium test needs each row to split at its T and P; the
// bracketing test uses only composition and pressure and finds its own temperatures.
const Feed kTwoPhase[] = {
    {{"C1", "C2", "C3", "nC4", "nC5"}, {0.5, 0.2, 0.15, 0.1, 0.05}, 250, 3e6},
    {{"C1", "nC10"}, {0.6, 0.4}, 400, 5e6},
    {{"C1", "CO2", "H2S", "C3", "nC7"}, {0.4, 0.1, 0.05, 0.2, 0.25}, 330, 4e6},
    {{"N2", "C1", "C2", "C3", "nC6"}, {0.02, 0.7, 0.1, 0.08, 0.1}, 300, 2e6},
    {{"C2", "BEN"}, {0.5, 0.5}, 350, 2e6},
};

// At a two-phase answer every component has the same fugacity in both
// phases, the material balance closes, and the split's Gibbs energy is not
// above the single-phase feed's.
TEST(PTFlash, TwoPhaseAnswersAreEquilibria) {
  for (const auto& f : kTwoPhase) {
    Components comps = Comps(f.ids);
    auto r = PTFlash(comps, f.z, f.T, f.P);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_TRUE(r->TwoPhase) << f.ids[0] << " " << f.T;
    EXPECT_GT(r->Beta, 0);
    EXPECT_LT(r->Beta, 1);
    EXPECT_GT(r->Iter, 0);
    // The mixtures are rebuilt from the returned compositions, so an answer that had not converged
    // would show as unequal fugacities.
    auto mixL = MixAB(comps, r->X, f.T, f.P), mixV = MixAB(comps, r->Y, f.T, f.P);
    double sx = 0, sy = 0;
    for (size_t i = 0; i < comps.size(); ++i) {
      // This is ln(x_i phi_i). The pressure factor is the same in both phases and cancels.
      double fL = std::log(r->X[i]) + FugacityCoeff(i, r->X, r->ZL, mixL.value());
      double fV = std::log(r->Y[i]) + FugacityCoeff(i, r->Y, r->ZV, mixV.value());
      EXPECT_NEAR(fL, fV, 1e-7) << comps[i].ID;
      EXPECT_NEAR(r->Beta * r->Y[i] + (1 - r->Beta) * r->X[i], f.z[i], 1e-10) << comps[i].ID;
      sx += r->X[i];
      sy += r->Y[i];
    }
    EXPECT_NEAR(sx, 1, 1e-12);
    EXPECT_NEAR(sy, 1, 1e-12);
    EXPECT_GT(r->ZV, r->ZL);
    auto feed = MixAB(comps, f.z, f.T, f.P);
    // The feed is taken at its root of lowest Gibbs energy; any other root would make the
    // comparison easier to pass.
    double gFeed = phaseG(comps, f.z, f.T, f.P, zMinG(feed.value()));
    double gSplit = r->Beta * phaseG(comps, r->Y, f.T, f.P, r->ZV) + (1 - r->Beta) * phaseG(comps, r->X, f.T, f.P, r->ZL);
    EXPECT_LE(gSplit, gFeed + 1e-12);
  }
}

// Between the bubble and dew temperatures at a pressure the feed splits;
// outside them it is one phase, liquid below and vapour above.
TEST(PTFlash, BubbleAndDewPointsBracketTheTwoPhaseRegion) {
  for (const auto& f : kTwoPhase) {
    Components comps = Comps(f.ids);
    auto bt = BubbleT(comps, f.z, f.P);
    auto dt = DewT(comps, f.z, f.P);
    ASSERT_TRUE(bt.ok() && dt.ok());
    // Strictly less, so that the midpoint used below really lies between the two temperatures.
    ASSERT_LT(bt->T, dt->T);
    auto below = PTFlash(comps, f.z, bt->T - 5, f.P);
    auto inside = PTFlash(comps, f.z, (bt->T + dt->T) / 2, f.P);
    auto above = PTFlash(comps, f.z, dt->T + 5, f.P);
    ASSERT_TRUE(below.ok() && inside.ok() && above.ok());
    EXPECT_FALSE(below->TwoPhase);
    EXPECT_EQ(below->Beta, 0);
    EXPECT_TRUE(inside->TwoPhase);
    EXPECT_FALSE(above->TwoPhase);
    EXPECT_EQ(above->Beta, 1);
  }
}

TEST(PTFlash, SinglePhaseAnswersCarryTheFeed) {
  struct Case {
    Feed f;
    double beta;
  } cases[] = {{{{"C1", "C2"}, {0.9, 0.1}, 400, 1e6}, 1},
               {{{"nC10", "nC12"}, {0.5, 0.5}, 300, 1e5}, 0},
               {{{"C3"}, {1.0}, 300, 0.5e6}, 1},
               {{{"C3"}, {1.0}, 300, 2e6}, 0}};
  // The two propane rows have the same temperature and lie on either side of its vapour pressure,
  // about 1 MPa at 300 K, so only the pressure decides the phase.
  for (const auto& c : cases) {
    Components comps = Comps(c.f.ids);
    auto r = PTFlash(comps, c.f.z, c.f.T, c.f.P);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_FALSE(r->TwoPhase);
    EXPECT_EQ(r->Beta, c.beta);
    EXPECT_EQ(r->Iter, 0);
    EXPECT_EQ(r->X, c.f.z);
    EXPECT_EQ(r->Y, c.f.z);
    EXPECT_EQ(r->ZL, r->ZV);
    // The K-values are filled in even without a split, and hold the plain Wilson estimates.
    EXPECT_EQ(r->K, wilsonK(comps, c.f.T, c.f.P));
  }
}

TEST(PTFlash, BadInputsAreErrorsNotNaNs) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  auto comps = Comps({"C1", "C3"});
  struct Case {
    std::vector<double> z;
    double T, P;
    const char* error;
  } cases[] = {
      {{0.5, 0.5}, nan, 1e6, "flash: temperature must be finite and above 0 K (T=nan)"},
      {{0.5, 0.5}, 0, 1e6, "flash: temperature must be finite and above 0 K (T=0)"},
      {{0.5, 0.5}, -10, 1e6, "flash: temperature must be finite and above 0 K (T=-10)"},
      {{0.5, 0.5}, 300, inf, "flash: pressure must be finite and above 0 Pa (P=inf)"},
      {{0.5, 0.5}, 300, 0, "flash: pressure must be finite and above 0 Pa (P=0)"},
      {{1.2, -0.2}, 300, 1e6, "flash: mole fraction of C3 is negative or not finite (-0.2)"},
      {{nan, 0.5}, 300, 1e6, "flash: mole fraction of C1 is negative or not finite (nan)"},
      {{0.5, 0.4}, 300, 1e6, "flash: mole fractions sum to 0.900000 (must be 1)"},
      {{1.0}, 300, 1e6, "flash: comps/z length mismatch (2 vs 1)"},
  };
  // The rows isolate the checks: 1.2 and -0.2 sum to 1, so only the sign check can catch them, and
  // the lone 1.0 also sums to 1, so only the length is wrong. A NaN fraction is reported by
  // component, ahead of the sum.
  for (const auto& c : cases) {
    auto r = PTFlash(comps, c.z, c.T, c.P);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
    EXPECT_TRUE(r->X.empty());
    EXPECT_EQ(r->Beta, 0);
  }
}

TEST(Stability, UnstableFeedsGiveTrialKValues) {
  auto comps = Comps({"C1", "nC10"});
  auto split = TangentPlaneTest(comps, {0.6, 0.4}, 400, 5e6);
  ASSERT_TRUE(split.ok());
  EXPECT_FALSE(split->stable);
  ASSERT_EQ(split->K.size(), 2u);
  EXPECT_GT(split->K[0], 1);  // methane goes to the vapour
  EXPECT_LT(split->K[1], 1);
  auto gas = TangentPlaneTest(comps, {0.99, 0.01}, 400, 1e5);
  EXPECT_TRUE(gas->stable);
  EXPECT_TRUE(gas->K.empty());
  auto bad = TangentPlaneTest(comps, {1.0}, 400, 1e5);
  EXPECT_EQ(bad.error(), "preos: comps/z length mismatch (2 vs 1)");
  // A failed test still reads as stable, so callers must look at ok() before they use this flag.
  EXPECT_TRUE(bad->stable);
}

}  // namespace
}  // namespace chem::thermo
