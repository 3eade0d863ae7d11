#include <cmath>

#include "chem/thermo/enthalpy.h"
#include "chem/thermo/flash.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(HeatCapacity, WorkedValues) {
  struct Case {
    const char* id;
    double T, cp, tol;
  } cases[] = {
      {"C1", 298.15, 35.705, 5e-4},
      {"C1", 1500, 93.105, 5e-3},  // tangent at the 1000 K cap, not the polynomial's 86.64
      {"Ar", 300, 20.786, 0},      {"Ar", 7000, 20.786, 0},
      {"SALT", 5000, 50, 0},       {"S8", 949.07, 202.28, 5e-3},
      {"S8", 1500, 202.28, 5e-3},  // the polynomial falls beyond its turnover
      {"CO", 1685.93, 35.496, 5e-3}, {"CO", 3000, 35.496, 5e-3},
  };
  for (const auto& c : cases) {
    auto r = Cp(c.id, c.T);
    ASSERT_TRUE(r.ok()) << c.id;
    EXPECT_NEAR(r.value(), c.cp, c.tol) << c.id << " at " << c.T;
  }
  EXPECT_NEAR(cpTurnover(cpCoeffsFor("S8").coeffs), 949.07, 0.01);
  EXPECT_NEAR(cpTurnover(cpCoeffsFor("CO").coeffs), 1685.93, 0.01);
}

// An id in another letter case names the bank's component, so it takes that
// component's row (and upper temperature), as the bank's look-up does.
TEST(HeatCapacity, CaseVariantIdsUseTheBankRow) {
  for (double T : {300.0, 1200.0, 2000.0}) {
    EXPECT_EQ(Cp("h2o", T).value(), Cp("H2O", T).value());
    EXPECT_EQ(HidealPure("h2o", T).value(), HidealPure("H2O", T).value());
  }
}

TEST(HeatCapacity, UnknownIdsFail) {
  auto comps = Comps({"C1"});
  comps.push_back(Component{"XYZ", "", "", 10, 300, 1e6, 0.1, 200, 1e-4});
  for (auto r : {Cp("XYZ", 300), HidealPure("XYZ", 300), HidealMix(comps, {0.5, 0.5}, 300)}) {
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "enthalpy: no Cp data for \"XYZ\"");
    EXPECT_EQ(r.value(), 0);
  }
}

// The ideal-gas enthalpy is 0 at 298.15 K and its slope is Cp everywhere,
// across the caps as well.
TEST(HeatCapacity, EnthalpyIntegratesCp) {
  for (const auto& [id, c] : componentDB()) EXPECT_EQ(HidealPure(id, 298.15).value(), 0) << id;
  struct Case {
    const char* id;
    double T;
  } cases[] = {{"C1", 500},  {"C1", 999.9}, {"C1", 1000.1}, {"S8", 949.0}, {"S8", 949.2}, {"CO", 1685.9},
               {"CO", 1686}, {"H2O", 1699}, {"H2O", 1701},   {"BEN", 200},  {"Ar", 7000}};
  for (const auto& c : cases) {
    double h = 1e-3;
    double slope = (HidealPure(c.id, c.T + h).value() - HidealPure(c.id, c.T - h).value()) / (2 * h);
    EXPECT_NEAR(slope, Cp(c.id, c.T).value(), 1e-4) << c.id << " at " << c.T;
  }
}

TEST(Departure, VanishesForAnIdealGasAndIgnoresP) {
  auto comps = Comps({"C1", "C2"});
  std::vector<double> z{0.7, 0.3};
  auto low = MixAB(comps, z, 300, 10);
  double Z = ZPhase(low.value(), "vapor").value();
  EXPECT_NEAR(HdepMix(low.value(), Z, 300), 0, 1e-2);
  auto high = MixAB(comps, z, 300, 5e6);
  double Zh = ZPhase(high.value(), "vapor").value();
  EXPECT_LT(HdepMix(high.value(), Zh, 300), -100);  // a real gas is below the ideal
  EXPECT_EQ(Hmix(comps, z, high.value(), Zh, 300, 5e6).value(), Hmix(comps, z, high.value(), Zh, 300, 1).value());
  CubicMix weird = high.value();
  weird.B = -10;  // both log arguments negative: only R T (Z - 1) is left
  EXPECT_NEAR(HdepMix(weird, 0.5, 300), R * 300 * (0.5 - 1), 1e-9);
}

// The difference of the two departures at propane's vapour pressure is its
// latent heat, published as about 14.8 kJ/mol at 300 K.
TEST(Departure, LatentHeatOfPropane) {
  auto comps = Comps({"C3"});
  auto mix = MixAB(comps, {1.0}, 300, 0.998e6);
  double hv = HdepMix(mix.value(), ZPhase(mix.value(), "vapor").value(), 300);
  double hl = HdepMix(mix.value(), ZPhase(mix.value(), "liquid").value(), 300);
  EXPECT_NEAR(hv - hl, 14.9e3, 0.4e3);
}

}  // namespace
}  // namespace chem::thermo
