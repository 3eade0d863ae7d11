/*
 * Checks bubble and dew points from the Peng-Robinson equation, by pressure and by temperature,
 * together with their fallbacks, warnings and input errors. Most tests do not trust the solver's
 * own convergence: they rebuild the phases with MixAB and ZPhase and compare fugacities, run
 * PTFlash on both sides of the point, or feed a temperature found back into the pressure routine.
 * A bubble point returns the incipient vapour in Y and a dew point the incipient liquid in X, and
 * the phase that is the feed itself stays empty.
 */
#include <cmath>
#include <limits>

#include "chem/thermo/cubic.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/saturation.h"
#include "support.h"

namespace chem::thermo {
namespace saturation_test {

using testing::Comps;

// Vapour pressures of pure components from Peng-Robinson against published
// (NIST) values; the equation reproduces hydrocarbons within a few percent,
// water (polar) within about 5 %.
TEST(SaturationPressure, PureComponentsMatchPublishedVapourPressures) {
  // T is in kelvin and P in pascals, while tol bounds the relative error: 0.03 on 0.998e6 allows
  // about 30 kPa either way.
  struct Case {
    const char* id;
    double T, P, tol;
  } cases[] = {{"C3", 300, 0.998e6, 0.03},   {"C1", 150, 1.0405e6, 0.03},    {"C2", 250, 1.3006e6, 0.03},
               {"nC4", 300, 0.2580e6, 0.03}, {"nC6", 341.88, 101325, 0.03}, {"H2O", 373.15, 101325, 0.06}};
  for (const auto& c : cases) {
    auto comps = Comps({c.id});
    auto b = BubbleP(comps, {1.0}, c.T);
    ASSERT_TRUE(b.ok()) << c.id << ": " << b.error();
    EXPECT_NEAR(b->P / c.P, 1, c.tol) << c.id;
    // A positive count shows that the ordinary iteration answered, because the stability rescue
    // reports zero passes.
    EXPECT_GT(b->Iter, 0);
    EXPECT_EQ(b->Y, std::vector<double>{1.0});
    EXPECT_TRUE(b->X.empty());
    auto d = DewP(comps, {1.0}, c.T);
    ASSERT_TRUE(d.ok()) << c.id << ": " << d.error();
    // A pure component has one saturation pressure, so the bubble and dew routines must meet
    // although each makes its own search.
    EXPECT_NEAR(d->P / b->P, 1, 1e-6) << c.id;
    EXPECT_EQ(d->X, std::vector<double>{1.0});
    EXPECT_TRUE(d->Y.empty());
    // The pure fluid's two roots have equal fugacities there.
    auto mix = MixAB(comps, {1.0}, c.T, b->P);
    double zl = ZPhase(mix.value(), "liquid").value(), zv = ZPhase(mix.value(), "vapor").value();
    // FugacityCoeff returns the logarithm of the coefficient. Both phases have the same
    // composition and pressure here, so equal coefficients already mean equal fugacities.
    EXPECT_NEAR(FugacityCoeff(0, {1.0}, zl, mix.value()), FugacityCoeff(0, {1.0}, zv, mix.value()), 1e-7);
  }
  // Propane at 300 K, the figure usually quoted for this equation.
  EXPECT_NEAR(BubbleP(Comps({"C3"}), {1.0}, 300)->P, 0.998e6, 0.002e6);
}

// Every bank component has a vapour pressure from its equation of state
// between Tr 0.45 and 0.99, where its liquid and vapour fugacities agree.
TEST(SaturationPressure, EveryBankComponentOverItsLiquidRange) {
  // The loop runs over the bank itself, so a component added there is tested without a change
  // here. For methane, with Tc = 190.56 K, Tr 0.7 means 133.39 K.
  for (const auto& [id, c] : componentDB()) {
    for (double tr : {0.45, 0.7, 0.99}) {
      double T = tr * c.Tc;
      auto b = BubbleP({c}, {1.0}, T);
      ASSERT_TRUE(b.ok()) << id << " at Tr " << tr << ": " << b.error();
      auto mix = MixAB({c}, {1.0}, T, b->P);
      double zl = ZPhase(mix.value(), "liquid").value(), zv = ZPhase(mix.value(), "vapor").value();
      // At Tr 0.99 the liquid and vapour roots lie close together, which makes this the demanding
      // end of the range.
      EXPECT_NEAR(FugacityCoeff(0, {1.0}, zl, mix.value()), FugacityCoeff(0, {1.0}, zv, mix.value()), 1e-6) << id;
    }
  }
}

TEST(SaturationPressure, SupercriticalPureComponentHasNone) {
  // 250 K is above methane's Tc of 190.56 K, so the pressure scan meets no change of phase and
  // must say so instead of returning a number.
  auto r = BubbleP(Comps({"C1"}), {1.0}, 250);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(),
            "BubbleP: feed is single-phase over the scanned pressure range at T=250.00 K — saturation point may not "
            "exist at this temperature");
  // The value of a failed result can still be read, and its K-values are empty.
  EXPECT_TRUE(r->K.empty());
}

// The fractions in z follow the order of ids and sum to 1; T is in kelvin.
struct Feed {
  std::vector<const char*> ids;
  std::vector<double> z;
  double T;
};

// The rescue test takes the second entry by its index and writes the component ids out again, so
// its place and its ids must stay in step with that test.
const Feed kMixtures[] = {
    {{"C1", "C2", "C3", "nC4", "nC5"}, {0.5, 0.2, 0.15, 0.1, 0.05}, 250},
    {{"C3", "nC7"}, {0.4, 0.6}, 350},
    {{"C1", "CO2", "H2S", "C3", "nC7"}, {0.4, 0.1, 0.05, 0.2, 0.25}, 330},
};

// At a mixture's bubble point the liquid (the feed) and the incipient vapour
// have equal fugacities, and a flash just below the pressure splits off a
// little vapour while one above is a single phase (dense enough to be called
// vapour for the CO2-rich feed); the dew point mirrors it. Near the dew point
// the flash's Wilson rule may still call a feed vapour, hence the wider step.
TEST(SaturationPressure, MixturePointsAreEquilibriaAtTheTwoPhaseEdge) {
  for (const auto& f : kMixtures) {
    Components comps = Comps(f.ids);
    auto b = BubbleP(comps, f.z, f.T);
    auto d = DewP(comps, f.z, f.T);
    ASSERT_TRUE(b.ok()) << b.error();
    ASSERT_TRUE(d.ok()) << d.error();
    // The pressure steps below assume a two-phase region of some width, with the bubble point as
    // its upper edge at fixed temperature.
    ASSERT_GT(b->P, d->P);
    // Each phase needs its own mixture parameters: the liquid has the feed's composition and the
    // vapour has b->Y, both at the same T and P.
    auto mixL = MixAB(comps, f.z, f.T, b->P), mixV = MixAB(comps, b->Y, f.T, b->P);
    double zl = ZPhase(mixL.value(), "liquid").value(), zv = ZPhase(mixV.value(), "vapor").value();
    // The sum ln(x) + ln(phi) is the logarithm of fugacity over pressure. Both phases share the
    // pressure, so it drops out, and equality must hold for each component separately.
    for (size_t i = 0; i < comps.size(); ++i)
      EXPECT_NEAR(std::log(f.z[i]) + FugacityCoeff(i, f.z, zl, mixL.value()),
                  std::log(b->Y[i]) + FugacityCoeff(i, b->Y, zv, mixV.value()), 1e-5);
    // At the dew point the roles swap: the feed is now the vapour and d->X is the incipient
    // liquid.
    auto dmixV = MixAB(comps, f.z, f.T, d->P), dmixL = MixAB(comps, d->X, f.T, d->P);
    double dzv = ZPhase(dmixV.value(), "vapor").value(), dzl = ZPhase(dmixL.value(), "liquid").value();
    for (size_t i = 0; i < comps.size(); ++i)
      EXPECT_NEAR(std::log(f.z[i]) + FugacityCoeff(i, f.z, dzv, dmixV.value()),
                  std::log(d->X[i]) + FugacityCoeff(i, d->X, dzl, dmixL.value()), 1e-5);
    auto below = PTFlash(comps, f.z, f.T, 0.97 * b->P), above = PTFlash(comps, f.z, f.T, 1.03 * b->P);
    ASSERT_TRUE(below.ok() && above.ok());
    EXPECT_TRUE(below->TwoPhase);
    // Just inside the bubble edge only a little of the feed has vaporised, so a large Beta would
    // mean that the flash and BubbleP disagree about the edge.
    EXPECT_LT(below->Beta, 0.2);
    EXPECT_FALSE(above->TwoPhase);
    auto inside = PTFlash(comps, f.z, f.T, 1.15 * d->P), outside = PTFlash(comps, f.z, f.T, 0.97 * d->P);
    EXPECT_TRUE(inside->TwoPhase);
    EXPECT_GT(inside->Beta, 0.8);
    // A feed that is all vapour gets a Beta of exactly 1, not a value that merely comes close.
    EXPECT_EQ(outside->Beta, 1);
    EXPECT_TRUE(b->X.empty());
    EXPECT_TRUE(d->Y.empty());
  }
}

// The rescue finds the stability boundary: for a mixture that is the
// saturation pressure itself.
TEST(SaturationPressure, RescueFindsTheStabilityBoundary) {
  const Feed& f = kMixtures[1];
  auto comps = Comps({"C3", "nC7"});
  auto b = BubbleP(comps, f.z, f.T);
  ASSERT_TRUE(b.ok());
  // The call starts from the known answer, so the test shows that the rescue stays on the
  // boundary, not how far away it could start. The flag is true for a bubble point and false for a
  // dew point, and the last argument is the prefix of the warning.
  auto r = satPRescue(comps, f.z, f.T, b->P, true, "BubbleP");
  ASSERT_TRUE(r.ok()) << r.error();
  // The tolerance is wider than for the ordinary solution, because the boundary is located by a
  // stability test and not by closing the fugacity balance.
  EXPECT_NEAR(r->P / b->P, 1, 1e-3);
  // Zero passes together with the single warning tell a caller that the pressure was recovered and
  // not iterated.
  EXPECT_EQ(r->Iter, 0);
  ASSERT_EQ(r->Warnings.size(), 1u);
  EXPECT_EQ(r->Warnings[0],
            "BubbleP: successive substitution collapsed to the trivial solution; pressure recovered from the "
            "tangent-plane stability boundary");
  auto d = DewP(comps, f.z, f.T);
  auto rd = satPRescue(comps, f.z, f.T, d->P, false, "DewP");
  ASSERT_TRUE(rd.ok()) << rd.error();
  EXPECT_NEAR(rd->P / d->P, 1, 1e-3);
  EXPECT_EQ(rd->X.size(), 2u);
}

TEST(SaturationPressure, Errors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto comps = Comps({"C3", "nC7"});
  // An empty feed is reported through its unusable starting pressure, not through the sum of its
  // fractions.
  EXPECT_EQ(BubbleP({}, {}, 300).error(), "bubbleP: invalid initial P estimate (T=300.00 K)");
  EXPECT_EQ(DewP({}, {}, 300).error(), "dewP: invalid initial P estimate (T=300.00 K)");
  EXPECT_EQ(BubbleP(comps, {0.4, 0.6}, nan).error(), "bubbleP: temperature must be finite and above 0 K (T=nan)");
  EXPECT_EQ(DewP(comps, {0.4, 0.6}, -1).error(), "dewP: temperature must be finite and above 0 K (T=-1)");
  // These fractions sum to 1, so only the sign check can catch them; 0.4 and 0.7 below are both
  // positive and test the sum.
  EXPECT_EQ(DewP(comps, {-0.4, 1.4}, 300).error(), "dewP: mole fraction of C3 is negative or not finite (-0.4)");
  EXPECT_EQ(BubbleT(comps, {0.4, 0.6}, 0).error(), "bubbleT: pressure must be finite and above 0 Pa (P=0)");
  EXPECT_EQ(DewT(comps, {0.4, 0.7}, 1e5).error(), "dewT: mole fractions sum to 1.100000 (must be 1)");
}

TEST(SaturationTemperature, WellBehavedFeedConvergesFromTheScanBracket) {
  auto comps = Comps({"C3", "nC7"});
  auto b = BubbleT(comps, {0.4, 0.6}, 1e6);
  ASSERT_TRUE(b.ok());
  // The exact count is pinned, so a change to the scan, the bracket or the stopping rule that
  // alters the path shows up here even if the temperature stays right.
  EXPECT_EQ(b->Iter, 17);
  EXPECT_TRUE(b->Warnings.empty());
  // The pressure given is handed back unchanged, hence the exact comparison.
  EXPECT_EQ(b->P, 1e6);
  EXPECT_TRUE(b->X.empty());
  // Consistent with the pressure routine at the temperature found.
  EXPECT_NEAR(BubbleP(comps, {0.4, 0.6}, b->T)->P / 1e6, 1, 1e-4);
  auto d = DewT(comps, {0.4, 0.6}, 1e6);
  ASSERT_TRUE(d.ok());
  EXPECT_NEAR(DewP(comps, {0.4, 0.6}, d->T)->P / 1e6, 1, 1e-4);
  // At one pressure a mixture starts to boil below the temperature at which its last liquid
  // disappears.
  EXPECT_GT(d->T, b->T);
}

TEST(SaturationTemperature, LeanGasWarningsComeFirst) {
  auto comps = Comps({"C1", "nC10"});
  std::vector<double> z{0.999, 0.001};
  auto d = DewT(comps, z, 50e5);
  ASSERT_TRUE(d.ok());
  ASSERT_GE(d->Warnings.size(), 2u);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // order matters too: the supercritical warning comes first and the lean-gas warning second,
  // ahead of any from the solver.
  EXPECT_EQ(d->Warnings[0].rfind("DewT: component C1 (z=0.999, Tc=190.6 K) is supercritical", 0), 0u);
  EXPECT_EQ(d->Warnings[1].rfind("DewT: high-pressure lean gas with trace heavy components detected (P=50.0 bar)", 0), 0u);
  auto b = BubbleT(comps, z, 50e5);
  ASSERT_TRUE(b.ok());
  // The same feed at the same pressure must not bring these two warnings from BubbleT, since they
  // belong to the dew point.
  for (const auto& w : b->Warnings) {
    EXPECT_EQ(w.find("supercritical at typical"), std::string::npos);
    EXPECT_EQ(w.find("lean gas"), std::string::npos);
  }
}

TEST(SaturationTemperature, LowBubblePointFallsBackOnWilson) {
  // Nitrogen with a little methane boils far below the 120 K scan start.
  auto comps = Comps({"N2", "C1"});
  auto b = BubbleT(comps, {0.9, 0.1}, 1e5);
  ASSERT_TRUE(b.ok());
  ASSERT_FALSE(b->Warnings.empty());
  EXPECT_EQ(b->Warnings[0],
            "bubbleT: PR EOS scan found no bubble-point crossing in [120–700 K] at P=1.0 bar; using Wilson K fallback");
  // The Wilson fallback is not confined to the scanned range, so it can return a temperature below
  // 120 K.
  EXPECT_LT(b->T, 100);
}

TEST(SaturationTemperature, InitialBounds) {
  // Methane's upper bound is 1.2 times its critical temperature: 1.2 * 190.56 = 228.672 K.
  struct Case {
    std::vector<const char*> ids;
    double lo, hi;
  } cases[] = {{{"C1"}, 100, 228.672}, {{"nC15"}, 271.915, 849.36}, {{"C1", "SALT"}, 100, 1000}};
  for (const auto& c : cases) {
    Components comps = Comps(c.ids);
    TBracket b = initTBounds(comps);
    EXPECT_NEAR(b.lo, c.lo, 1e-9);
    EXPECT_NEAR(b.hi, c.hi, 1e-9);
  }
}

TEST(SaturationTemperature, WideningStopsForComponentsWithoutCriticalData) {
  Components comps{Component{"X", "", "", 10, 0, 0, 0, 0, 0}};
  TBracket b = wilsonBubbleBracket(comps, {1.0}, 1e5);
  EXPECT_EQ(b.hi, 0);  // nothing to widen, and no endless loop
}

TEST(SaturationChecks, Warnings) {
  // The first bubble case sums to 0.5 * 1.37 + 0.5 * 0.6 = 0.985, a residual of 0.015. In the dew
  // case the component with K = 0 is left out of the sum of z/K, and the other gives 0.5 / 0.5 =
  // 1, so nothing is reported. The lean-gas limit includes 3e6 Pa itself. The last case compares
  // only the number of warnings.
  struct Case {
    std::vector<std::string> got, want;
  } cases[] = {
      {verifyBubble({0.5, 0.5}, {1.37, 0.6}, {0.7, 0.3}, "BubbleP"),
       {"BubbleP: convergence residual |Σ Kᵢzᵢ − 1| = 0.0150 > 0.01; result may be inaccurate"}},
      {verifyBubble({0.5, 0.5}, {1.0005, 0.9995}, {0.5005, 0.4995}, "BubbleT"),
       {"BubbleT: trivial solution — incipient vapour composition nearly equals feed (max|yᵢ−zᵢ| = 0.0005); result "
        "may be spurious"}},
      {verifyBubble({0.5, 0.5}, {1.01, 0.99}, {0.51, 0.49}, "BubbleT"), {}},
      {verifyDew({0.5, 0.5}, {0, 0.5}, {0.0, 1.0}, "DewP"), {}},
      {checkLightComponents(Comps({"C1", "nC10"}), {0.6, 0.4}, "DewP"),
       {"DewP: component C1 (z=0.600, Tc=190.6 K) is supercritical at typical dew/bubble temperatures; PR EOS "
        "K-values become unreliable when T approaches Tc — treat results with caution at high pressure"}},
      {checkLightComponents(Comps({"C1", "nC10"}), {0.3, 0.7}, "DewP"), {}},
      {checkHighPressureLeanGas(Comps({"C1", "nC10"}), {0.999, 0.001}, 3e6, "DewT"),
       {"DewT: high-pressure lean gas with trace heavy components detected (P=30.0 bar) — hydrocarbon dew-point "
        "calculations are dominated by trace heavy K-values and are unreliable above ~30 bar with standard PR EOS; "
        "consider a tuned EOS or experimental HCDP data"}},
      {checkHighPressureLeanGas(Comps({"C1", "nC10"}), {0.999, 0.001}, 2999999, "DewT"), {}},
      {checkHighPressureLeanGas(Comps({"C1", "C2", "nC10"}), {0.9, 0.1, 0}, 5e6, "DewT").size() == 1
           ? std::vector<std::string>{"one"}
           : std::vector<std::string>{},
       {"one"}},
  };
  // Whole lists are compared, so an additional warning fails as surely as a missing one.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace saturation_test
}  // namespace chem::thermo
