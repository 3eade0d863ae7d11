/*
 * Checks the stirred-tank reactor and the two functions it builds on, the reaction rate and the
 * stream heat capacity. The rate law is tested first with plain concentrations. The tank is then
 * compared with a cracking reaction whose extent has a closed solution, given once by residence
 * time and once by volume. The adiabatic test closes the energy balance with the same
 * heat-capacity function, and the last test pins the message for each impossible specification.
 */
#include "chem/unitops/reactors/cstr.h"

#include <cmath>

#include "chem/thermo/enthalpy.h"
#include "chem/thermo/flash.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Feed;
using testing::Flows;

// Propane splits into two moles of product, so the total flow grows by the extent. No orders are
// set, which makes the rate first order in the reference component.
PFRReaction Cracking(double A, double Ea, double dh, const char* ref = "C3") {
  PFRReaction r;
  r.Stoich = {{"C3", -1}, {"C1", 1}, {"C2=", 1}};
  r.RefComp = ref;
  r.A_s = A;
  r.Ea_J_mol = Ea;
  r.DeltaH = dh;
  return r;
}

TEST(RateLaw, PowerLawCases) {
  // "Q" is left out on purpose, for the cases in which a rate names a species that the index does
  // not know.
  const SpeciesIndex index = {{"A", 0}, {"B", 1}, {"C", 2}};
  const double k800 = std::exp(-50000 / (8.314 * 800));
  struct Case {
    const char* what;
    SpeciesOrders orders;
    double Arev;
    SpeciesOrders ordersRev;
    const char* ref;
    std::vector<double> C;
    double rate;
  } cases[] = {
      {"first order in the reference", {}, 0, {}, "A", {10, 1, 1}, 10 * k800},
      {"negative reference concentration", {}, 0, {}, "A", {-3, 1, 1}, 0},
      {"reference not indexed", {}, 0, {}, "Q", {10, 1, 1}, 0},
      {"orders", {{"A", 1}, {"B", 2}}, 0, {}, "A", {2, 3, 1}, k800 * 2 * 9},
      {"order 0 at zero concentration", {{"A", 1}, {"B", 0}}, 0, {}, "A", {2, 0, 1}, k800 * 2},
      {"order 1 at zero concentration", {{"A", 1}, {"B", 1}}, 0, {}, "A", {2, 0, 1}, 0},
      {"stopped term stays 0", {{"B", 1}, {"C", -400}}, 0, {}, "A", {2, 0, 1e-3}, 0},
      {"order of an unindexed species", {{"Q", 1}}, 5, {}, "A", {2, 1, 1}, 0},
      {"reverse of zero order", {}, 5, {}, "A", {1e-6, 1, 1}, k800 * 1e-6 - 5 * k800},
      {"reverse orders", {}, 5, {{"C", 1}}, "A", {2, 1, 3}, k800 * 2 - 5 * k800 * 3},
      {"reverse species unindexed", {}, 5, {{"Q", 1}}, "A", {2, 1, 3}, k800 * 2},
  };
  // An unindexed species in the forward orders makes the whole rate 0, even with a reverse term
  // present; in the reverse orders it drops just the reverse term. Without reverse orders that
  // term is a constant 5 * k800, so the net rate may be negative. In the "stopped term" case B
  // gives 0, while C would give 0.001 to the power -400, which overflows to infinity; 0 times
  // infinity is not a number, so the product has to stop at the first zero.
  for (const auto& c : cases) {
    PFRReaction r;
    r.A_s = 1;
    r.Ea_J_mol = 50000;
    r.Orders = c.orders;
    r.A_rev = c.Arev;
    // The reverse activation energy equals the forward one, so the reverse constant is simply
    // A_rev * k800.
    r.EaRev_J = 50000;
    r.OrdersRev = c.ordersRev;
    // The margin is relative to the expected rate. For an expected 0 it shrinks to 1e-300, which
    // in effect demands exactly 0.
    EXPECT_NEAR(rxnRate(r, c.ref, index, c.C, 800), c.rate, 1e-12 * std::fabs(c.rate) + 1e-300) << c.what;
  }
}

TEST(RateLaw, HeatCapacityByCentralDifference) {
  // A near-ideal gas: the difference of the real enthalpy is close to the
  // ideal-gas Cp.
  auto c = testing::Feed({{"N2", 1}}, 500, 1e4, 1);
  auto cp = streamCpRaw(c->Comps, c->Z, 500, 1e4);
  ASSERT_TRUE(cp.ok()) << cp.error();
  EXPECT_NEAR(cp.value(), thermo::Cp("N2", 500).value(), 0.05);
  // A negative pressure makes the enthalpy fail. The error is passed on and the value that can
  // still be read is 0.
  auto bad = streamCpRaw(c->Comps, c->Z, 500, -1);
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(bad.value(), 0);
}

// The worked extent: x(1 + x) = tau k (1 - x).
TEST(Cstr, WorkedIsothermalExtent) {
  // Per unit of feed the outlet flow is 1 + x and its propane fraction (1 - x) / (1 + x). The
  // volume is tau times the feed's volumetric flow, so temperature and pressure cancel and x = tau
  // * k * (1 - x) / (1 + x). Here tau * k is about 0.0544.
  const double tk = 100 * std::exp(-50000 / (8.314 * 800));
  // The positive root of x^2 + (1 + tk) * x - tk = 0; the other root is negative and has no
  // meaning as an extent.
  const double x = (-(1 + tk) + std::sqrt((1 + tk) * (1 + tk) + 4 * tk)) / 2;
  EXPECT_NEAR(x, 0.049250, 5e-7);
  CSTRSpec s;
  s.Feed = Feed({{"C3", 1}}, 800, 2e5, 1, "f");
  s.Reactions = {Cracking(1, 50000, -20000)};
  s.T = 800;
  s.P = 2e5;
  s.Tau_s = 100;
  auto r = CSTR(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_NEAR(r->Extents[0], x, 1e-9);
  EXPECT_NEAR(r->Conversion[0], x, 1e-9);
  EXPECT_NEAR(r->Outlet->F, 1 + x, 1e-9);
  EXPECT_TRUE(r->Converged);
  EXPECT_EQ(r->Iterations, 2);
  EXPECT_DOUBLE_EQ(r->Duty, -20000 * r->Extents[0]);
  EXPECT_EQ(r->DeltaT, 0);
  EXPECT_EQ(r->Outlet->Name, "f-cstr-out");
  // The tank's outlet is not given a phase state, unlike the conversion reactor's.
  EXPECT_EQ(r->Outlet->State, thermo::PhaseState::Unknown);
  auto in = Flows(*s.Feed), out = Flows(*r->Outlet);
  testing::ExpectElementsClose(in, out, 1e-10);

  // The same tank given as a volume; the volume wins over any residence time.
  s.V_m3 = 100 * 8.314 * 800 / 2e5;
  s.Tau_s = 1e6;
  auto v = CSTR(s);
  ASSERT_TRUE(v.ok());
  EXPECT_NEAR(v->Extents[0], x, 1e-9);
}

TEST(Cstr, CasesAroundTheMainPath) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> feed;
    PFRReaction rx;
    const char* mode;
    double conversion;
    int iterations;
    bool dutyZero;
  } cases[] = {
      {"no rate: extent stays 0", {{"C3", 1}}, Cracking(0, 0, -5e4), "isothermal", 0, 1, true},
      {"mode in another case is solved at T, no duty", {{"C3", 1}}, Cracking(1, 50000, -5e4), "Isothermal", 0.04925,
       2, true},
      {"reactant absent from the feed is the automatic reference",
       {{"C3", 1}},
       [] {
         PFRReaction r = Cracking(1, 0, 0, "");
         // Hydrogen is a reactant but not in the feed, so its concentration and the rate are 0.
         // The conversion must then be reported as 0 and not as a division by the zero amount fed.
         r.Stoich = {{"C3", -1}, {"H2", -1}, {"C1", 1}, {"C2", 1}};
         return r;
       }(),
       "isothermal", 0, 1, true},
  };
  for (const auto& c : cases) {
    CSTRSpec s;
    s.Feed = Feed(c.feed, 800, 2e5, 1);
    s.Reactions = {c.rx};
    s.Mode = c.mode;
    s.Tau_s = 100;
    auto r = CSTR(s);
    ASSERT_TRUE(r.ok()) << c.what << ": " << r.error();
    EXPECT_NEAR(r->Conversion[0], c.conversion, 1e-5) << c.what;
    // A rate of zero is settled in one pass; a reacting case takes two.
    EXPECT_EQ(r->Iterations, c.iterations) << c.what;
    EXPECT_TRUE(r->Converged) << c.what;
    EXPECT_EQ(r->Duty == 0, c.dutyZero) << c.what;
  }
}

// Without heat exchange the reaction heat goes into the outlet's sensible
// heat: the balance the secant solves holds at the reported temperature.
TEST(Cstr, AdiabaticEnergyBalance) {
  CSTRSpec s;
  // Nitrogen does not react, but it takes up part of the heat.
  s.Feed = Feed({{"C3", 0.5}, {"N2", 0.5}}, 800, 2e5, 1);
  s.Reactions = {Cracking(1, 50000, -60000)};
  s.Mode = "adiabatic";
  s.Tau_s = 100;
  auto r = CSTR(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_GT(r->DeltaT, 1);
  EXPECT_EQ(r->Duty, 0);
  EXPECT_TRUE(r->Converged);
  const auto& out = *r->Outlet;
  auto cp = streamCpRaw(out.Comps, out.Z, out.T, out.P);
  ASSERT_TRUE(cp.ok());
  double released = 60000 * r->Extents[0];
  // The balance uses a single heat capacity, taken at the outlet's composition, temperature and
  // pressure, for the whole temperature rise, so it has to be evaluated with the reported outlet.
  EXPECT_NEAR(out.F * cp.value() * r->DeltaT, released, 1e-3 * released);

  // No reaction at all: the secant comes back to the feed's temperature.
  s.Reactions = {Cracking(0, 0, -60000)};
  auto idle = CSTR(s);
  ASSERT_TRUE(idle.ok());
  EXPECT_NEAR(idle->DeltaT, 0, 1e-9);
}

TEST(Cstr, ImpossibleSpecifications) {
  struct Case {
    const char* what;
    double feedFlow;  // below 0: no feed
    std::vector<PFRReaction> rx;
    double tau;
    const char* error;
  } cases[] = {
      {"no feed", -1, {}, 0, "cstr: nil feed stream"},
      {"no reaction", 1, {}, 10, "cstr: at least one reaction is required"},
      {"negative residence time", 1, {Cracking(1, 0, 0)}, -5, "cstr: Tau_s or V_m3 must be > 0"},
      {"unknown species",
       1,
       {[] {
         PFRReaction r = Cracking(1, 0, 0);
         // The unknown species is added as a product, so reactant and reference stay valid and the
         // lookup of the species is what fails.
         r.Stoich["XYZ"] = 1;
         return r;
       }()},
       10,
       "cstr: component \"XYZ\" not in DB"},
      {"reference not in the reaction", 1, {Cracking(1, 0, 0, "N2")}, 10,
       "cstr: reaction 0: RefComp \"N2\" is not a species of the reaction"},
      {"a feed of no flow", 0, {Cracking(1, 0, 0)}, 10, "cstr: all moles consumed — check stoichiometry"},
  };
  for (const auto& c : cases) {
    CSTRSpec s;
    // A negative flow in the table leaves the feed pointer empty. That case also lacks reactions
    // and a residence time, which fixes the order of the checks: the feed is tested first.
    if (c.feedFlow >= 0) s.Feed = Feed({{"C3", 1}}, 800, 2e5, c.feedFlow);
    s.Reactions = c.rx;
    s.Tau_s = c.tau;
    auto r = CSTR(s);
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_EQ(r.error(), c.error) << c.what;
  }
}

}  // namespace
}  // namespace chem::unitops
