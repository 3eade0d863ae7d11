#include <cmath>

#include "chem/thermo/cubic.h"
#include "chem/thermo/srk.h"
#include "chem/thermo/stability.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(Kij, PairsInEitherOrder) {
  struct Case {
    const char *a, *b;
    double kij;
  } cases[] = {{"C1", "CO2", 0.103}, {"CO2", "C1", 0.103}, {"CO2", "H2O", 0.19}, {"H2O", "CO2", 0.19},
               {"C1", "C1", 0},      {"C1", "nC4", 0},      {"CO2", "c1", 0},     {"H2", "135TMB", 0.3},
               {"iC4", "CO2", 0.13}, {"CO", "CO2", 0}};
  for (const auto& c : cases) EXPECT_EQ(GetKij(c.a, c.b), c.kij) << c.a << "-" << c.b;
}

TEST(CubicRoots, Branches) {
  struct Case {
    double a2, a1, a0;
    std::vector<double> roots;
  } cases[] = {
      {-3, 3, -1, {1, 1}},        // triple root: the repeated-root band
      {-6, 11, -6, {1, 2, 3}},    // three distinct roots, ascending
      {0, 0, -8, {2}},            // one real root
      {0, -1, 0, {-1, 0, 1}},     // roots of both signs
  };
  for (const auto& c : cases) {
    auto r = cubicRealRoots(c.a2, c.a1, c.a0);
    ASSERT_EQ(r.size(), c.roots.size());
    for (size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.roots[i], 1e-6);
  }
}

// At its own critical point every component's cubic has a triple root at the
// equation's universal critical compressibility (0.3074 for Peng-Robinson,
// 1/3 for Soave-Redlich-Kwong): a check of a, b and the cubic together. The
// published constants are rounded, which splits the triple root by about
// 0.02, hence the tolerance.
TEST(CubicEos, CriticalCompressibility) {
  for (const char* id : {"C1", "C3", "nC10", "CO2", "H2O", "H2", "BEN", "MEG"}) {
    auto comps = Comps({id});
    const Component& c = comps[0];
    auto pr = MixAB(comps, {1.0}, c.Tc, c.Pc);
    ASSERT_TRUE(pr.ok());
    auto roots = SolveCubic(pr.value());
    ASSERT_TRUE(roots.ok());
    for (double z : roots.value()) EXPECT_NEAR(z, 0.30740, 0.03) << id;
    auto srk = MixABSRK(comps, {1.0}, c.Tc, c.Pc);
    ASSERT_TRUE(srk.ok());
    auto sroots = SolveCubicSRK(srk.value());
    ASSERT_TRUE(sroots.ok());
    for (double z : sroots.value()) EXPECT_NEAR(z, 1.0 / 3, 0.03) << id;
  }
}

// Far below its vapour pressure a heavy liquid's cubic still has its three
// roots, the smallest barely above B; a discriminant of the order B^2 must
// not be read as a repeated root.
TEST(CubicEos, LowPressureKeepsTheLiquidRoot) {
  auto comps = Comps({"nC10"});
  for (double P : {46.0, 5.0, 0.5}) {
    auto mix = MixAB(comps, {1.0}, 278, P);
    auto roots = SolveCubic(mix.value());
    ASSERT_TRUE(roots.ok());
    ASSERT_EQ(roots->size(), 3u) << P;
    double zl = roots->front(), B = mix->B;
    EXPECT_GT(zl, B);
    EXPECT_LT(zl, 2 * B);  // a liquid: Z of the order of B
    EXPECT_GT(roots->back(), 0.99);
  }
}

TEST(CubicEos, MixABRejectsMismatchedLengths) {
  auto r = MixAB(Comps({"C1", "C2"}), {1.0}, 300, 1e5);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error(), "preos: comps/z length mismatch (2 vs 1)");
  EXPECT_TRUE(r->Ai.empty());
  auto s = MixABSRK(Comps({"C1", "C2", "C3"}), {0.5, 0.5}, 300, 1e5);
  EXPECT_EQ(s.error(), "srkeos: comps/z length mismatch (3 vs 2)");
}

TEST(CubicEos, PhaseLabelsAndUnscaledCompositions) {
  // Propane at 300 K and 1 MPa sits at its vapour pressure: three roots.
  auto comps = Comps({"C3"});
  auto mix = MixAB(comps, {1.0}, 300, 1e6);
  ASSERT_TRUE(mix.ok());
  auto roots = SolveCubic(mix.value());
  ASSERT_EQ(roots->size(), 3u);
  EXPECT_EQ(ZPhase(mix.value(), "vapor").value(), roots->back());
  for (const char* label : {"liquid", "vapour", "Vapor", ""})
    EXPECT_EQ(ZPhase(mix.value(), label).value(), roots->front()) << label;
  // Mole fractions are used as given: doubling them quadruples a_mix.
  auto twice = MixAB(comps, {2.0}, 300, 1e6);
  EXPECT_NEAR(twice->Amix, 4 * mix->Amix, 1e-12 * mix->Amix);
  // A supercritical gas has one root, used for both labels.
  auto gas = MixAB(Comps({"C1"}), {1.0}, 400, 1e6);
  EXPECT_EQ(ZPhase(gas.value(), "vapor").value(), ZPhase(gas.value(), "liquid").value());
}

// The mixture's fugacity coefficient is the mole-fraction sum of the partial
// ones (ln phi = sum x_i ln phi_i), and an ideal gas has phi = 1.
TEST(CubicEos, FugacityCoefficientsSumToTheMixtures) {
  struct Case {
    std::vector<const char*> ids;
    std::vector<double> x;
    double T, P;
  } cases[] = {{{"C1", "CO2", "H2S"}, {0.6, 0.3, 0.1}, 250, 5e6},
               {{"C3", "nC7"}, {0.3, 0.7}, 350, 2e6},
               {{"H2O", "C1", "N2"}, {0.1, 0.8, 0.1}, 400, 1e7}};
  for (const auto& c : cases) {
    Components comps = Comps(c.ids);
    auto mix = MixAB(comps, c.x, c.T, c.P);
    ASSERT_TRUE(mix.ok());
    for (const char* label : {"vapor", "liquid"}) {
      double Z = ZPhase(mix.value(), label).value(), B = mix->B, A = mix->A;
      double lnMix = (Z - 1) - std::log(Z - B) -
                     A / (2 * std::sqrt(2.0) * B) * std::log((Z + (1 + std::sqrt(2.0)) * B) / (Z + (1 - std::sqrt(2.0)) * B));
      double sum = 0;
      for (size_t i = 0; i < comps.size(); ++i) sum += c.x[i] * FugacityCoeff(i, c.x, Z, mix.value());
      EXPECT_NEAR(sum, lnMix, 1e-10) << label;
    }
    auto ideal = MixAB(comps, c.x, c.T, 1.0);
    double Z = ZPhase(ideal.value(), "vapor").value();
    for (size_t i = 0; i < comps.size(); ++i) EXPECT_NEAR(FugacityCoeff(i, c.x, Z, ideal.value()), 0, 1e-5);
  }
}

TEST(CubicEos, MinimumGibbsRootPicksTheStablePhase) {
  auto comps = Comps({"C3"});
  // Below its vapour pressure propane is a gas, above it a liquid.
  auto low = MixAB(comps, {1.0}, 300, 0.9e6), high = MixAB(comps, {1.0}, 300, 1.1e6);
  EXPECT_EQ(zMinG(low.value()), SolveCubic(low.value())->back());
  EXPECT_EQ(zMinG(high.value()), SolveCubic(high.value())->front());
}

}  // namespace
}  // namespace chem::thermo
