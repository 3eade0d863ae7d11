#include <cmath>
#include <functional>

#include "chem/thermo/activity.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

// All ln gamma of a binary at x1 for each model, built at T.
using Model = std::function<std::vector<double>(const Components&, double T, const std::vector<double>& x)>;

std::vector<double> nrtl(const Components& c, double T, const std::vector<double>& x) {
  NRTLParams p = BuildNRTLParams(c, T);
  std::vector<double> out;
  for (int i = 0; i < p.N; ++i) out.push_back(LnGammaNRTL(p, i, x));
  return out;
}
std::vector<double> unifac(const Components& c, double T, const std::vector<double>& x) {
  return LnGammaUNIFACAll(BuildUNIFACParams(c, T).value(), x);
}
std::vector<double> uniquac(const Components& c, double T, const std::vector<double>& x) {
  return LnGammaUNIQUACAll(BuildUNIQUACParams(c, T).value(), x);
}

// Every model obeys Gibbs-Duhem (sum x_i d ln gamma_i = 0 at constant T) and
// gives ln gamma = 0 for a pure component.
TEST(ActivityModels, GibbsDuhemAndPureLimit) {
  struct Case {
    const char* name;
    Model model;
    std::vector<const char*> ids;
  } cases[] = {{"nrtl", nrtl, {"ETOH", "H2O"}},      {"nrtl", nrtl, {"H2O", "ACE"}},
               {"unifac", unifac, {"ETOH", "H2O"}},  {"unifac", unifac, {"BEN", "nC6"}},
               {"unifac", unifac, {"ACE", "MeOH"}}, {"uniquac", uniquac, {"ETOH", "H2O"}},
               {"uniquac", uniquac, {"TOL", "nC7"}}};
  for (const auto& c : cases) {
    Components comps = Comps(c.ids);
    for (double x1 : {0.1, 0.4, 0.8}) {
      double h = 1e-6;
      auto lo = c.model(comps, 340, {x1 - h, 1 - x1 + h}), hi = c.model(comps, 340, {x1 + h, 1 - x1 - h});
      double d1 = (hi[0] - lo[0]) / (2 * h), d2 = (hi[1] - lo[1]) / (2 * h);
      EXPECT_NEAR(x1 * d1 + (1 - x1) * d2, 0, 1e-6) << c.name << " " << c.ids[0] << " x1=" << x1;
    }
    auto pure = c.model(comps, 340, {1.0, 0.0});
    EXPECT_NEAR(pure[0], 0, 1e-12) << c.name;
  }
}

// Ethanol in water shows the familiar positive deviation: gamma above 1 in
// every model, largest at infinite dilution.
TEST(ActivityModels, EthanolWaterDeviatesPositively) {
  auto comps = Comps({"ETOH", "H2O"});
  for (const Model& m : {Model(nrtl), Model(unifac), Model(uniquac)}) {
    auto dilute = m(comps, 350, {0.01, 0.99});
    auto mid = m(comps, 350, {0.5, 0.5});
    EXPECT_GT(dilute[0], mid[0]);
    EXPECT_GT(mid[0], 0);
    EXPECT_GT(mid[1], 0);
  }
}

TEST(NRTL, PairOrientation) {
  // "ETOH" sorts before "H2O", so the stored Aij belongs to ethanol.
  NRTLParams p = BuildNRTLParams(Comps({"H2O", "ETOH"}), 300);
  EXPECT_DOUBLE_EQ(p.Tau[0][1], 232.5 / 300);
  EXPECT_DOUBLE_EQ(p.Tau[1][0], 269.5 / 300);
  EXPECT_DOUBLE_EQ(p.G[1][0], std::exp(-0.2994 * 269.5 / 300));
  auto l = GetNRTLPair("MeOH", "H2O");
  ASSERT_TRUE(l.found);
  EXPECT_EQ(l.pair.Aij, 268.0);
  EXPECT_FALSE(GetNRTLPair("H2O", "H2O").found);
  // Untabulated and repeated pairs are ideal.
  auto ideal = Comps({"BEN", "H2O"});
  for (double g : nrtl(ideal, 300, {0.3, 0.7})) EXPECT_EQ(g, 0);
  NRTLParams twice = BuildNRTLParams(Comps({"H2O", "H2O", "ETOH"}), 300);
  EXPECT_EQ(twice.Tau[0][1], 0);
  EXPECT_EQ(twice.Tau[1][2], 232.5 / 300);
}

TEST(UNIFAC, GroupsAndErrors) {
  auto p = BuildUNIFACParams(Comps({"ETOH", "H2O"}), 300);
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p->Subgroups, (std::vector<int>{0, 1, 6, 8}));  // CH3, CH2, OH, H2O
  EXPECT_EQ(p->Psi[0][1], 1);
  auto tol = BuildUNIFACParams(Comps({"TOL"}), 300);
  EXPECT_NEAR(tol->R[0], 3.9228, 1e-12);
  EXPECT_NEAR(tol->Q[0], 2.968, 1e-12);
  Components lower = Comps({"ETOH"});
  lower[0].ID = "etoh";
  EXPECT_EQ(BuildUNIFACParams(lower, 300).error(), "unifac: no group decomposition for component \"etoh\"");
  EXPECT_EQ(BuildUNIFACParams(Comps({"H2O", "C1"}), 300).error(), "unifac: no group decomposition for component \"C1\"");
  auto empty = BuildUNIFACParams({}, 300);
  EXPECT_EQ(empty->N, 0);
  EXPECT_TRUE(LnGammaUNIFACAll(empty.value(), {}).empty());
  // An absent component gets 0, not its infinite-dilution value.
  EXPECT_EQ(unifac(Comps({"ETOH", "H2O", "BEN"}), 300, {0.5, 0.5, 0.0})[2], 0);
}

TEST(UNIQUAC, ParametersAndErrors) {
  auto p = BuildUNIQUACParams(Comps({"ETOH", "H2O"}), 300);
  ASSERT_TRUE(p.ok());
  EXPECT_DOUBLE_EQ(p->Tau[0][1], std::exp(-190.0 / 300));
  EXPECT_DOUBLE_EQ(p->Tau[1][0], std::exp(40.0 / 300));
  EXPECT_EQ(p->R[0], 2.1055);  // Bondi's value, not the groups'
  auto rev = BuildUNIQUACParams(Comps({"H2O", "ETOH"}), 300);
  EXPECT_DOUBLE_EQ(rev->Tau[1][0], std::exp(-190.0 / 300));
  EXPECT_EQ(BuildUNIQUACParams(Comps({"ETOH", "C1"}), 300).error(),
            "uniquac: no r/q (Bondi or group) for component \"C1\"");
  // An absent component gets its finite infinite-dilution value.
  auto dilute = uniquac(Comps({"ETOH", "H2O"}), 300, {0.0, 1.0});
  EXPECT_TRUE(std::isfinite(dilute[0]));
  EXPECT_GT(dilute[0], 0);
}

}  // namespace
}  // namespace chem::thermo
