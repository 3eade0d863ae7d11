/*
 * Runs the conversion reactor on small feeds whose results can be worked out by hand. Reactions
 * act in list order, each on the flows left by the one before, and each converts a fraction of its
 * named reference or, without one, of its limiting reactant. The flow tests turn feed and outlet
 * into flows by species, so that products missing from the feed can be compared too. The heat
 * tests then separate the two modes: isothermal operation reports the heat of reaction as duty,
 * while adiabatic operation turns it into a temperature change. Failing specifications are
 * expected to give an exact message and no outlet.
 */
#include "chem/unitops/reactors/conversion.h"

#include <cmath>

#include "chem/thermo/flash_enthalpy.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Feed;
using testing::Flows;

TEST(ConversionReactor, WorkedFlows) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> feed;
    double F;
    std::vector<Reaction> rx;
    // Extents are molar flows per unit of stoichiometry. In the second case 2 * 0.5 = 1 of each
    // gas is fed; hydrogen allows 1 / 2 = 0.5 and oxygen 1 / 1 = 1, so hydrogen limits and the
    // extent is 0.5.
    std::vector<double> extents;
    std::map<std::string, double> out;
  } cases[] = {
      {"cracking with a reference; products appended",
       {{"C3", 1}},
       1,
       {{{{"C3", -1}, {"C1", 1}, {"C2=", 1}}, "C3", 0.5, 0}},
       {0.5},
       {{"C3", 0.5}, {"C1", 0.5}, {"C2=", 0.5}}},
      {"limiting reactant without a reference",
       {{"H2", 0.5}, {"O2", 0.5}},
       2,
       {{{{"H2", -2}, {"O2", -1}, {"H2O", 2}}, "", 1, 0}},
       {0.5},
       {{"H2", 0}, {"O2", 0.5}, {"H2O", 1}}},
      {"the second reaction sees the first one's flows",
       {{"C3", 1}},
       1,
       {{{{"C3", -1}, {"C1", 1}, {"C2=", 1}}, "C3", 0.5, 0}, {{{"C2=", -1}, {"H2", -1}, {"C2", 1}}, "", 0.5, 0}},
       {0.5, 0.0},  // no hydrogen in the feed: the limiting ratio is 0
       {{"C3", 0.5}, {"C1", 0.5}, {"C2=", 0.5}, {"C2", 0}, {"H2", 0}}},
      {"no reactions: the feed passes", {{"C1", 0.3}, {"C2", 0.7}}, 2, {}, {}, {{"C1", 0.6}, {"C2", 1.4}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto feed = Feed(c.feed, 400, 2e5, c.F);
    auto r = Reactor(*feed, c.rx, "", 0, 0);
    ASSERT_TRUE(r.ok()) << r.error();
    ASSERT_EQ(r->Extents.size(), c.extents.size());
    for (size_t j = 0; j < c.extents.size(); ++j) EXPECT_NEAR(r->Extents[j], c.extents[j], 1e-15);
    auto out = Flows(*r->Outlet);
    // The number of species must match as well, so a species that a reaction names but that has no
    // flow, such as H2 in the third case, is expected in the outlet with 0.
    ASSERT_EQ(out.size(), c.out.size());
    for (const auto& [id, v] : c.out) EXPECT_NEAR(out[id], v, 1e-12) << id;
    auto in = Flows(*feed);
    testing::ExpectElementsClose(in, out, 1e-10);
    EXPECT_EQ(r->Outlet->Name, "feed-OUT");
    // The outlet temperature was passed as 0, which keeps the feed's value.
    EXPECT_EQ(r->Outlet->T, 400);
    EXPECT_EQ(r->Outlet->P, 2e5);
    EXPECT_EQ(r->DeltaT, 0);
    EXPECT_NE(r->Outlet->State, thermo::PhaseState::Unknown);
  }
}

TEST(ConversionReactor, ImpossibleSpecifications) {
  using S = thermo::Stoichiometry;
  struct Case {
    std::vector<Reaction> rx;
    const char* error;
  } cases[] = {
      {{{S{{"C3", -1}, {"XYZ", 1}}, "C3", 0.5, 0}}, "reactor: component \"XYZ\" not in DB"},
      {{{S{{"C3", -1}, {"C1", 1}}, "N2", 0.5, 0}}, "reactor reaction 0: RefComp \"N2\" not found"},
      {{{S{{"C3", -1}, {"C1", 1}}, "C1", 0.5, 0}}, "reactor reaction 0: RefComp \"C1\" must have ν < 0"},
      {{{S{{"C3", -1}, {"C1", 1}}, "", 0.5, 0}, {S{{"C1", 1}, {"C2", 1}}, "", 0.5, 0}},
       "reactor reaction 1: no reactants (ν must be < 0 for reactants)"},
      {{{S{{"C3", -1}, {"C1", 1}}, "C3", 1.2, 0}},
       "reactor reaction 0: component \"C3\" flow went negative (over-conversion)"},
      {{{S{{"C3", -1}, {"H2", -1}, {"C1", 1}}, "C3", 1, 0}},
       "reactor reaction 0: component \"H2\" flow went negative (over-conversion)"},
      {{{S{{"C3", -1}}, "C3", 1, 0}}, "reactor: outlet total molar flow ≤ 0"},
  };
  // The flow cases by number, from 1 of propane: a conversion of 1.2 leaves -0.2 of C3; full
  // conversion asks for 1 of H2 where none flows; and a reaction without products empties the
  // stream, so no composition could be formed.
  for (const auto& c : cases) {
    auto feed = Feed({{"C3", 0.8}, {"H2", 0.2}}, 400, 2e5, 1);
    feed->Z = {1, 0};  // pure propane with hydrogen listed
    auto r = Reactor(*feed, c.rx, "isothermal", 0, 0);
    ASSERT_FALSE(r.ok()) << c.error;
    EXPECT_EQ(r.error(), c.error);
    EXPECT_FALSE(r->Outlet);
  }
}

// A shortfall within 1e-9 mol/s is rounding, not over-conversion.
TEST(ConversionReactor, RoundingShortfallIsClampedToZero) {
  auto feed = Feed({{"C3", 1}}, 400, 2e5, 1);
  // The extent is 1 + 5e-10, which leaves -5e-10 of propane. That is inside the margin and must
  // come out as exactly 0, not as a tiny negative flow.
  auto r = Reactor(*feed, {{{{"C3", -1}, {"C1", 1}}, "C3", 1 + 5e-10, 0}}, "", 0, 0);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(Flows(*r->Outlet)["C3"], 0);
}

TEST(ConversionReactor, IsothermalDutyIsTheHeatOfReaction) {
  auto feed = Feed({{"C3", 1}}, 400, 2e5, 2);
  std::vector<Reaction> rx = {{{{"C3", -1}, {"C1", 1}, {"C2=", 1}}, "C3", 0.25, 80000}};
  // The mode is compared with its letter case, so "Adiabatic" is handled like the empty mode, that
  // is, isothermally.
  for (const char* mode : {"isothermal", "", "Adiabatic"}) {
    auto r = Reactor(*feed, rx, mode, 700, 0);
    ASSERT_TRUE(r.ok()) << r.error();
    // Extent 2 * 0.25 = 0.5 at 80000 J/mol gives 40000 W, positive for heat taken up.
    EXPECT_DOUBLE_EQ(r->QRxn, 0.5 * 80000);
    EXPECT_DOUBLE_EQ(r->Duty, r->QRxn) << mode;
    // The outlet is set 300 K above the feed, yet the duty checked above is the heat of reaction
    // alone.
    EXPECT_EQ(r->DeltaT, 300);
    EXPECT_EQ(r->Outlet->T, 700);
  }
}

// Adiabatic: the outlet carries the feed's enthalpy less the heat released.
TEST(ConversionReactor, AdiabaticEnergyBalanceCloses) {
  struct Case {
    double dh;
  } cases[] = {{-90000}, {60000}};
  for (const auto& c : cases) {
    auto feed = Feed({{"H2", 0.6}, {"O2", 0.1}, {"N2", 0.3}}, 500, 1e5, 3);
    // Oxygen is the reference: 3 * 0.1 * 0.5 = 0.15 of extent, using 0.3 of the 1.8 hydrogen fed.
    // At -90000 J/mol that makes QRxn -13500 W.
    auto r = Reactor(*feed, {{{{"H2", -2}, {"O2", -1}, {"H2O", 2}}, "O2", 0.5, c.dh}}, "adiabatic", 0, 0);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->Duty, 0);
    EXPECT_EQ(c.dh < 0, r->DeltaT > 0);
    // The reactor flashes the caller's feed object itself, and the feed enthalpy read further down
    // builds on that.
    ASSERT_TRUE(feed->flashResult()) << "the feed is flashed in place";
    const auto& out = *r->Outlet;
    ASSERT_TRUE(out.flashResult());
    auto hout = thermo::enthalpyFromFlash(out.Comps, out.Z, out.T, out.P, *out.flashResult());
    ASSERT_TRUE(hout.ok());
    // QRxn is negative when heat is released, so subtracting it adds that heat to the outlet.
    double in = feed->Enthalpy().value() * feed->F - r->QRxn;
    // The margin is a fraction of the reaction heat, not of the total enthalpy flow, so an error
    // in the small difference between inlet and outlet cannot hide behind large enthalpies.
    EXPECT_NEAR(hout.value() * out.F, in, 1e-4 * std::fabs(r->QRxn)) << c.dh;
  }
}

}  // namespace
}  // namespace chem::unitops
