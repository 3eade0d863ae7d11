/*
 * Checks vapour pressure, reaction, mixture and sour-water property functions against worked
 * figures, thermodynamic identities and error texts. Bank components come through Get or Comps,
 * and the tests change only their own copies, so the order of the tests does not matter. Error
 * messages are compared whole, which makes their wording and number format part of what is fixed
 * here.
 */
#include <cmath>

#include "chem/thermo/enthalpy.h"
#include "chem/thermo/mixture.h"
#include "chem/thermo/psat.h"
#include "chem/thermo/reaction.h"
#include "chem/thermo/sour_water.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(VapourPressure, WorkedValues) {
  struct Case {
    const char* id;
    double T, P, rel;
  } cases[] = {
      {"H2O", 373.15, 101325, 1e-3}, {"H2O", 273.16, 611.657, 1e-3}, {"H2O", 200, 0.333, 0.02},
      {"ETOH", 351.44, 101273, 1e-3},  // Antoine row
      {"nC6", 341.88, 100426, 1e-3},   // Lee-Kesler
  };
  for (const auto& c : cases) {
    auto r = PsatLK(Get(c.id).value(), c.T);
    ASSERT_TRUE(r.ok()) << c.id << ": " << r.error();
    // Dividing by the expected pressure makes the tolerance relative, which one table needs when
    // its pressures run from 0.333 to 101325 Pa.
    EXPECT_NEAR(r.value() / c.P, 1, c.rel) << c.id << " at " << c.T;
  }
}

TEST(VapourPressure, MethodChoiceAndLimits) {
  Component etoh = Get("ETOH").value();
  // The Antoine range is inclusive; just outside it Lee-Kesler answers.
  EXPECT_TRUE(psatAntoine(etoh, 293).ok);
  EXPECT_TRUE(psatAntoine(etoh, 366).ok);
  EXPECT_FALSE(psatAntoine(etoh, 292.9).ok);
  EXPECT_NE(PsatLK(etoh, 292.9).value(), psatAntoine(etoh, 293).P);
  // Water is known by its CAS number, whatever its id.
  Component water = Get("H2O").value();
  // The CAS number stays while the id and Tc change. If either of those decided the method or
  // entered the sum, the result could not equal the IAPWS value exactly.
  water.ID = "W";
  water.Tc = 600;
  EXPECT_EQ(PsatLK(water, 373.15).value(), psatIAPWS(373.15).value());
  // The upper limit is exclusive: 647.096 K is water's Tc itself and is refused. A component with
  // Tc = 0 therefore fails as supercritical at 300 K. NaN compares false with both limits, so it
  // needs a check of its own.
  struct Case {
    Component c;
    double T;
    const char* error;
  } cases[] = {
      {Get("H2O").value(), 647.096, "psat H2O: T=647.10 K >= Tc=647.10 K (supercritical)"},
      {Get("H2O").value(), 199.99, "psat H2O: T=199.99 K < 200 K (extrapolation limit)"},
      {Get("nC6").value(), 0.29 * 507.6, "psat nC6: Tr=0.290 < 0.30 (below correlation range)"},
      {Get("C1").value(), 200, "psat C1: T=200.00 K >= Tc=190.56 K (supercritical)"},
      {Component{"X", "", "", 1, 0, 0, 0, 0, 0}, 300, "psat X: T=300.00 K >= Tc=0.00 K (supercritical)"},
      {Get("C1").value(), std::nan(""), "psat C1: T=nan K is not a number"},
  };
  for (const auto& c : cases) {
    auto r = PsatLK(c.c, c.T);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
    // A failed result still holds a readable value, zero.
    EXPECT_EQ(r.value(), 0);
  }
  // The lower limit is inclusive: Tr = 0.30, here 152.28 K, still gets an answer.
  EXPECT_TRUE(PsatLK(Get("nC6").value(), 0.3 * 507.6).ok());
}

TEST(Reactions, WaterGasShift) {
  // Reactants carry negative coefficients and products positive ones: CO + H2O gives CO2 + H2.
  Stoichiometry wgs{{"CO", -1}, {"H2O", -1}, {"CO2", 1}, {"H2", 1}};
  EXPECT_NEAR(DeltaHrxn(wgs, 298.15).value(), -41154, 0.5);
  EXPECT_NEAR(DeltaGrxn(wgs, 298.15).value(), -28619, 0.5);
  // ln K = -dG / (R T) = 28619 / (8.314 * 298.15) = 11.5454. The tolerance also pins R, since
  // 8.31446 would give about 11.545.
  EXPECT_NEAR(LnKeq(wgs, 298.15).value(), 11.5454, 1e-4);
  // Gibbs-Helmholtz: d(dG/T)/dT = -dH/T^2, away from 298.15 K where the heat
  // capacities matter.
  double T = 600, h = 0.01;
  // The central difference takes dG/T at 599.99 K and 600.01 K, so the error falls with the square
  // of h.
  double slope = (DeltaGrxn(wgs, T + h).value() / (T + h) - DeltaGrxn(wgs, T - h).value() / (T - h)) / (2 * h);
  EXPECT_NEAR(slope, -DeltaHrxn(wgs, T).value() / (T * T), 1e-6);
  Stoichiometry none;
  EXPECT_EQ(DeltaHrxn(none, 500).value(), 0);
  EXPECT_EQ(LnKeq(none, 500).value(), 0);
}

TEST(Reactions, MissingDataNamesTheFirstIdInByteOrder) {
  // C1 sorts before XA but has data. XA is named although XB is written first.
  Stoichiometry s{{"XB", 1}, {"XA", -1}, {"C1", 1}};
  EXPECT_EQ(GibbsFormation("XA").error(), "gibbs: no formation data for \"XA\" (add to gibbsDB)");
  EXPECT_EQ(DeltaHrxn(s, 400).error(), "DeltaHrxn: gibbs: no formation data for \"XA\" (add to gibbsDB)");
  EXPECT_EQ(DeltaGrxn(s, 400).error(), "DeltaGrxn: gibbs: no formation data for \"XA\" (add to gibbsDB)");
  // LnKeq passes on the message of DeltaGrxn without adding its own name.
  EXPECT_EQ(LnKeq(s, 400).error(), "DeltaGrxn: gibbs: no formation data for \"XA\" (add to gibbsDB)");
  EXPECT_EQ(SidealPure("XA", 400).error(), "entropy: no Cp data for \"XA\"");
  EXPECT_NEAR(SidealPure("N2", 298.15).value(), 0, 1e-12);
  // Entropy counts from 298.15 K, and 596.3 K is twice that, so a constant Cp of 20.786 leaves Cp
  // ln 2.
  EXPECT_NEAR(SidealPure("Ar", 596.3).value(), 20.786 * std::log(2.0), 1e-12);
}

TEST(MixtureProperties, SurfaceTension) {
  // The mixture value is a mole-fraction average, 0.5 * 0.017813 + 0.5 * 0.027409 = 0.022611,
  // rescaled over the subcritical components.
  struct Case {
    std::vector<const char*> ids;
    std::vector<double> x;
    double sigma;
  } cases[] = {{{"nC6"}, {1}, 0.017813},
               {{"BEN"}, {1}, 0.027409},
               {{"nC6", "BEN"}, {0.5, 0.5}, 0.022611},
               {{"C1", "nC6"}, {0.5, 0.5}, 0.017813}};  // methane is supercritical and left out
  for (const auto& c : cases) {
    Components comps = Comps(c.ids);
    auto r = SurfaceTensionMix(comps, c.x, 298.15);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(r.value(), c.sigma, 2e-6);
  }
  EXPECT_EQ(SurfaceTensionMix(Comps({"C1", "N2"}), {0.5, 0.5}, 298.15).error(),
            "SurfaceTensionMix: no subcritical components");
  EXPECT_EQ(SurfaceTension(Get("nC6").value(), 507.6).error(), "SurfaceTension: T=507.6 K above Tc of nC6");
  EXPECT_EQ(SurfaceTension(Component{"X", "", "", 1, 500, 1e6, 0, 0, 0}, 300).error(),
            "SurfaceTension: X lacks Tc/Pc/Tb");
}

TEST(MixtureProperties, RealHeatCapacity) {
  auto comps = Comps({"C1", "C2"});
  std::vector<double> z{0.7, 0.3};
  double ideal = 0.7 * Cp("C1", 300).value() + 0.3 * Cp("C2", 300).value();
  // At 100 Pa the departure from the ideal gas almost vanishes, so the mole-weighted ideal Cp must
  // come back.
  EXPECT_NEAR(CpMixReal(comps, z, 300, 100, "vapor").value(), ideal, 1e-3 * ideal);
  // A compressed gas holds more heat than the ideal gas.
  EXPECT_GT(CpMixReal(comps, z, 300, 5e6, "vapor").value(), ideal + 1);
  EXPECT_EQ(CpMixReal(comps, {1.0}, 300, 1e5, "vapor").error(), "preos: comps/z length mismatch (2 vs 1)");
}

TEST(SourWater, WorkedValues) {
  // N counts the ionised part too: 1000 / 1700 = 0.58824 is molecular ammonia, and the other
  // 0.00324 matches the hydroxide at pH 11.5089.
  struct Case {
    double T, pNH3, pH2S, pCO2;
    double N, S, C, pH;
  } cases[] = {
      {298.15, 0, 0, 0, 0, 0, 0, 6.9992},
      {373.15, 0, 0, 0, 0, 0, 0, 6.1261},
      {298.15, 1000, 0, 0, 0.59148, 0, 0, 11.5089},
      {298.15, 0, 1000, 0, 0, 1.0230e-3, 0, 4.9989},
      {298.15, 0, 0, 1000, 0, 0, 3.6304e-4, 4.9070},
  };
  for (const auto& c : cases) {
    SourWater r = SourWaterSpeciation(c.T, c.pNH3, c.pH2S, c.pCO2);
    EXPECT_NEAR(r.pH, c.pH, 1e-4);
    // The 1e-300 term keeps the tolerance above zero when the expected amount is zero.
    EXPECT_NEAR(r.N, c.N, 1e-4 * c.N + 1e-300);
    EXPECT_NEAR(r.S, c.S, 1e-4 * c.S + 1e-300);
    EXPECT_NEAR(r.C, c.C, 1e-4 * c.C + 1e-300);
  }
  EXPECT_NEAR(HenryNH3(298.15), 1700, 1e-9);
  EXPECT_NEAR(HenryAcidGas(298.15).CO2, 2.8518e6, 1e2);
  EXPECT_NEAR(HenryAcidGas(298.15).H2S, 9.8715e5, 1e1);
}

}  // namespace
}  // namespace chem::thermo
