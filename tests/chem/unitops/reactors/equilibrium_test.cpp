/*
 * Runs the equilibrium reactor and its solver on small feeds and checks the results against
 * independent balances instead of stored outlet values. The reactor tests fill a spec, call
 * EquilReactor, then recompute the reaction quotient, the element flows and, in adiabatic mode,
 * the enthalpy from the returned outlet. Error cases compare message text, whose prefixes show how
 * deep the failure arose. The remaining tests call the isothermal solve, the elimination and the
 * map helpers directly, with answers that can be worked by hand.
 */
#include "chem/unitops/reactors/equilibrium.h"

#include <cmath>

#include "chem/thermo/enthalpy.h"
#include "chem/unitops/reactors/equilibrium_solve.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::Feed;
using testing::Flows;

// Negative coefficients are consumed and positive ones formed. With both constants 0 and no
// function, ln K comes from formation data, as the error for a species without such data shows
// below.
EquilRxn Shift() { return EquilRxn{"shift", {{"CO", -1}, {"H2O", -1}, {"CO2", 1}, {"H2", 1}}, 0, 0, nullptr}; }
EquilRxn Reforming() { return EquilRxn{"smr", {{"C1", -1}, {"H2O", -1}, {"CO", 1}, {"H2", 3}}, 0, 0, nullptr}; }

// Sum of nu ln(y P / P0) of a reaction at the outlet: ln K at equilibrium.
double OutletLnQ(const EquilRxn& rx, const EquilReactorSolution& s) {
  // Pressure matters only when the coefficients do not sum to zero. Shift sums to 0, so P cancels;
  // reforming sums to 2, so at 3e5 Pa it adds 2 ln(3e5 / 101325), about 2.17. Every species of the
  // reaction must be in OutletZ, or at() throws.
  double q = 0;
  for (const auto& [id, nu] : rx.Stoich) q += nu * std::log(s.OutletZ.at(id) * s.P / 101325);
  return q;
}

// Adding the formation enthalpy puts all species on one basis, so the heat of reaction shows up as
// a change in composition and needs no term of its own. A species without a formation record
// counts only its HidealPure part.
double FormationEnthalpyFlow(const std::map<std::string, double>& n, double T) {
  double H = 0;
  for (const auto& [id, v] : n) {
    auto g = thermo::GibbsFormation(id);
    H += v * (thermo::HidealPure(id, T).value() + (g.ok() ? g->DHf298 : 0));
  }
  return H;
}

TEST(EquilibriumReactor, IsothermalOutletsSatisfyK) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> feed;
    std::vector<EquilRxn> rx;
    double T, P, approach;
  } cases[] = {
      {"shift", {{"CO", 0.5}, {"H2O", 0.5}}, {Shift()}, 1000, 1e5, 0},
      {"shift with an approach", {{"CO", 0.3}, {"H2O", 0.6}, {"N2", 0.1}}, {Shift()}, 900, 2e5, 25},
      {"reforming and shift, products absent from the feed",
       {{"C1", 0.25}, {"H2O", 0.75}},
       {Reforming(), Shift()},
       1100,
       3e5,
       0},
      {"constant-form ln K", {{"CO", 0.5}, {"H2O", 0.5}}, {EquilRxn{"k", Shift().Stoich, 2.0, -1000, nullptr}}, 800,
       1e5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EquilReactorSpec s;
    // The feed's 600 K differs from every case's T, so a reactor that kept the feed temperature
    // would fail. The flow of 2 separates moles from mole fractions.
    s.Feed = Feed(c.feed, 600, 1e5, 2);
    s.Reactions = c.rx;
    s.T = c.T;
    s.P = c.P;
    s.ApproachT = c.approach;
    auto r = EquilReactor(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->Converged);
    EXPECT_GT(r->Iterations, 0);
    EXPECT_EQ(r->T, c.T);
    EXPECT_EQ(r->P, c.P);
    for (size_t j = 0; j < c.rx.size(); ++j) {
      // The approach shifts only the temperature at which K is taken: 900 K with an approach of 25
      // uses ln K at 925 K, while DHr and DGr below stay at 900 K.
      double lnk = c.rx[j].lnK(c.T + c.approach).value();
      EXPECT_NEAR(r->LnK[j], lnk, 1e-12);
      // Scaled by K itself, so the tolerance is relative.
      EXPECT_NEAR(r->Keq[j], std::exp(lnk), 1e-12 * std::exp(lnk));
      EXPECT_NEAR(OutletLnQ(c.rx[j], r.value()), lnk, 1e-8);
      EXPECT_NEAR(r->DHr[j], thermo::DeltaHrxn(c.rx[j].Stoich, c.T).value(), 1e-9);
      EXPECT_NEAR(r->DGr[j], thermo::DeltaGrxn(c.rx[j].Stoich, c.T).value(), 1e-9);
    }
    auto in = Flows(*s.Feed);
    testing::ExpectElementsClose(in, r->OutletMoles, 1e-10);
    double zsum = 0;
    for (const auto& kv : r->OutletZ) zsum += kv.second;
    EXPECT_NEAR(zsum, 1, 1e-14);
  }
}

TEST(EquilibriumReactor, OperatingPointDefaultsToTheFeed) {
  EquilReactorSpec s;
  s.Feed = Feed({{"CO", 0.5}, {"H2O", 0.5}}, 950, 3e5, 1);
  // T and P are left unset, which makes the reactor take 950 K and 3e5 Pa from the feed.
  s.Reactions = {Shift()};
  auto r = EquilReactor(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_EQ(r->T, 950);
  EXPECT_EQ(r->P, 3e5);
}

// The outlet's enthalpy on the formation basis equals the feed's, to within
// what the 0.005 K bracket leaves.
TEST(EquilibriumReactor, AdiabaticEnergyBalance) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, double>> feed;
    std::vector<EquilRxn> rx;
    double Tfeed, approach;
  } cases[] = {
      {"exothermic shift", {{"CO", 0.4}, {"H2O", 0.4}, {"N2", 0.2}}, {Shift()}, 600, 0},
      {"endothermic reverse shift", {{"CO2", 0.5}, {"H2", 0.5}}, {Shift()}, 1300, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EquilReactorSpec s;
    s.Feed = Feed(c.feed, c.Tfeed, 1e5, 1);
    s.Reactions = c.rx;
    s.Adiabatic = true;
    s.T = 5000;  // not read in this mode
    s.ApproachT = c.approach;
    auto r = EquilReactor(s);
    ASSERT_TRUE(r.ok()) << r.error();
    auto in = Flows(*s.Feed);
    double Hin = FormationEnthalpyFlow(in, c.Tfeed);
    double Hout = FormationEnthalpyFlow(r->OutletMoles, r->T);
    EXPECT_NEAR(Hout, Hin, 0.5);  // about 0.0025 K of the outlet's heat capacity
    // The composition must belong to the very temperature returned: this tolerance stays tight
    // although the energy balance closes only to the bracket's width.
    for (size_t j = 0; j < c.rx.size(); ++j)
      EXPECT_NEAR(OutletLnQ(c.rx[j], r.value()), c.rx[j].lnK(r->T + c.approach).value(), 1e-8);
    testing::ExpectElementsClose(in, r->OutletMoles, 1e-10);
  }
}

TEST(EquilibriumReactor, ImpossibleSpecifications) {
  // Gives each case a usable feed and temperature, so that the reaction list alone causes the
  // error.
  auto withFeed = [](std::vector<EquilRxn> rx, bool adiabatic = false) {
    EquilReactorSpec s;
    s.Feed = adiabatic ? Feed({{"CO", 0.6}, {"O2", 0.4}}, 300, 1e5, 1) : Feed({{"CO", 0.5}, {"H2O", 0.5}}, 300, 1e5, 1);
    s.Reactions = std::move(rx);
    s.Adiabatic = adiabatic;
    s.T = 900;
    return s;
  };
  struct Case {
    const char* what;
    EquilReactorSpec spec;
    const char* error;  // the whole text, or its beginning when it ends in "..."
  } cases[] = {
      {"no feed", EquilReactorSpec{}, "equilreactor: Feed must not be nil"},
      {"no reaction", withFeed({}), "equilreactor: at least one reaction required"},
      {"unknown species", withFeed({EquilRxn{"", {{"CO", -1}, {"XYZ", 1}}, 0, 0, nullptr}}),
       "equilreactor: component \"XYZ\": component \"XYZ\" not found in database"},
      {"empty stoichiometry", withFeed({EquilRxn{"", {}, 1, 0, nullptr}}),
       "equilreactor: equilIsothermalSolve: singular Jacobian at iter 0: singular matrix at column 0"},
      {"no formation data but a given K",
       withFeed({EquilRxn{"", {{"CO", -1}, {"H2O", -1}, {"ACE", 1}}, 1, 0, nullptr}}),
       "equilreactor: final DeltaHrxn: DeltaHrxn: gibbs: no formation data for \"ACE\" (add to gibbsDB)"},
      {"no formation data and no K", withFeed({EquilRxn{"", {{"CO", -1}, {"H2O", -1}, {"ACE", 1}}, 0, 0, nullptr}}),
       "equilreactor: equilIsothermalSolve: LnKeq rxn 0: DeltaGrxn: gibbs: no formation data for \"ACE\" (add to "
       "gibbsDB)"},
      {"adiabatic temperature beyond the bracket",
       withFeed({EquilRxn{"", {{"CO", -1}, {"O2", -0.5}, {"CO2", 1}}, 5, 0, nullptr}}, true),
       "equilreactor: adiabatic bracket failed: f(200K)=..."},
  };
  for (const auto& c : cases) {
    auto r = EquilReactor(c.spec);
    ASSERT_FALSE(r.ok()) << c.what;
    std::string want = c.error;
    // The prefix form serves messages that go on with a computed number: the bracket case is
    // compared up to and including "f(200K)=".
    if (want.size() > 3 && want.substr(want.size() - 3) == "...")
      EXPECT_EQ(r.error().substr(0, want.size() - 3), want.substr(0, want.size() - 3)) << r.error();
    else
      EXPECT_EQ(r.error(), want) << c.what;
  }
}

TEST(EquilibriumSolve, StartingPointAndSteps) {
  // A start that already satisfies the reaction returns at once.
  EquilRxn iso{"", {{"C3", -1}, {"C1", 1}}, 0, 0, nullptr};
  // The coefficients sum to zero, so K is simply C1 over C3. An extent of 0.01 from pure C3 gives
  // 0.01 / 0.99 exactly, hence no iterations.
  iso.LnKFunc = [](double) { return thermo::Result<double>(std::log(0.01 / 0.99)); };
  auto s = equilIsothermalSolve({{"C3", 1}, {"C1", 0}}, {iso}, 700, 5e5);
  ASSERT_TRUE(s.ok()) << s.error();
  EXPECT_EQ(s->iterations, 0);
  EXPECT_DOUBLE_EQ(s->extents[0], 0.01);

  // A reactant absent from the feed: the start is slightly negative and the
  // steps keep every amount at zero or above.
  iso.LnKFunc = [](double) { return thermo::Result<double>(std::log(3.0)); };
  auto back = equilIsothermalSolve({{"C3", 0}, {"C1", 1}}, {iso}, 700, 5e5);
  ASSERT_TRUE(back.ok()) << back.error();
  // With K = 3, (1 + x) / (-x) = 3 gives x = -0.25, which leaves 0.25 of C3 and 0.75 of C1.
  EXPECT_NEAR(back->extents[0], -0.25, 1e-9);

  // ln K fails: the reaction's number and the inner error.
  iso.LnKFunc = [](double) { return thermo::Result<double>(thermo::Error{"boom"}); };
  auto bad = equilIsothermalSolve({{"C3", 1}}, {iso}, 700, 5e5);
  EXPECT_EQ(bad.error(), "equilIsothermalSolve: LnKeq rxn 0: boom");
}

TEST(EquilibriumSolve, GaussianElimination) {
  struct Case {
    std::vector<std::vector<double>> A;
    std::vector<double> b, x;
    const char* error;
  } cases[] = {
      {{{4}}, {2}, {0.5}, nullptr},
      {{{1e-15}}, {2}, {}, "singular matrix at column 0"},
      {{{0, 2}, {3, 1}}, {4, 5}, {1, 2}, nullptr},  // needs the row swap
      {{{1, 2}, {2, 4}}, {1, 2}, {}, "singular matrix at column 1"},
  };
  // A pivot of 1e-15 already counts as singular, not just an exact zero. In the last case row two
  // is twice row one, so elimination leaves 0 in column 1.
  for (const auto& c : cases) {
    auto r = equilGaussian(c.A, c.b, static_cast<int>(c.b.size()));
    if (c.error) {
      EXPECT_EQ(r.error(), c.error);
      continue;
    }
    ASSERT_TRUE(r.ok());
    for (size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(r.value()[i], c.x[i], 1e-15);
  }
}

TEST(EquilibriumSolve, MapHelpers) {
  SpeciesMoles n = {{"b", 1}, {"B", 2}, {"a", 3}};
  // Keys sort by byte value, so capitals come before small letters.
  EXPECT_EQ(sortedKeys(n), (std::vector<std::string>{"B", "a", "b"}));
  EXPECT_EQ(sumMapVals(n), 6);
  // An extent of 0.5 takes a from 3 to 2.5 and adds c, which the input lacks, as 0 + 2 * 0.5 = 1.
  // The input map keeps its three entries.
  auto out = applyExtents(n, {EquilRxn{"", {{"a", -1}, {"c", 2}}, 0, 0, nullptr}}, {0.5});
  EXPECT_EQ(out, (SpeciesMoles{{"B", 2}, {"a", 2.5}, {"b", 1}, {"c", 1}}));
  EXPECT_EQ(n.size(), 3u);
}

}  // namespace
}  // namespace chem::unitops
