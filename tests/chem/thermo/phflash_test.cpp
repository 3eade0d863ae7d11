/*
 * Checks the flash at given pressure and enthalpy by running it backwards: a stream is flashed at
 * a known temperature, its enthalpy becomes the target, and PHFlash has to return that
 * temperature. Targets beyond the search window and bad inputs follow. The stream tests then cover
 * the object that supplies those enthalpies, which must be built with New and flashed before
 * Enthalpy is called.
 */
#include <cmath>
#include <limits>

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/phflash.h"
#include "chem/thermo/stream.h"
#include "support.h"

namespace chem::thermo {
namespace phflash_test {

using testing::Comps;

struct Feed {
  std::vector<const char*> ids;
  std::vector<double> z;
  double T, P;
};

// Enthalpy of the feed at (T, P) through a stream, the road the reactors take.
double streamEnthalpy(const Components& comps, const std::vector<double>& z, double T, double P) {
  // The checks here are EXPECT and not ASSERT because gtest's ASSERT macros return without a
  // value, which does not compile in a function returning double.
  auto s = New("probe", comps, z, T, P, 1);
  EXPECT_TRUE(s.ok());
  EXPECT_TRUE(s.value()->Flash().ok());
  auto h = s.value()->Enthalpy();
  EXPECT_TRUE(h.ok()) << h.error();
  return h.value();
}

// A PH flash at the enthalpy of a PT flash finds the PT flash's temperature,
// for liquid, vapour and two-phase states and for guesses on either side.
TEST(PHFlash, InvertsThePTFlash) {
  const Feed feeds[] = {
      {{"C1", "C2", "C3", "nC4", "nC5"}, {0.5, 0.2, 0.15, 0.1, 0.05}, 250, 3e6},  // two-phase
      {{"C1", "C2", "C3", "nC4", "nC5"}, {0.5, 0.2, 0.15, 0.1, 0.05}, 400, 3e6},  // vapour
      {{"nC7", "nC10"}, {0.5, 0.5}, 320, 1e5},                                     // liquid
      {{"C3"}, {1.0}, 350, 1e5},                                                   // pure vapour
      {{"H2O", "CO2", "N2"}, {0.1, 0.1, 0.8}, 900, 2e5},                           // hot gas
  };
  for (const auto& f : feeds) {
    Components comps = Comps(f.ids);
    double H = streamEnthalpy(comps, f.z, f.T, f.P);
    // One guess is below the answer and one above, so the search has to work in both directions.
    for (double guess : {f.T - 60, f.T + 40}) {
      auto r = PHFlash(comps, f.z, f.P, H, guess);
      ASSERT_TRUE(r.ok()) << r.error();
      EXPECT_NEAR(r->T, f.T, 0.01) << f.ids[0] << " at " << f.T << " from " << guess;
      // Closes the loop on energy as well: the found temperature is flashed afresh and must give
      // back the target to 0.05 J/mol.
      EXPECT_NEAR(streamEnthalpy(comps, f.z, r->T, f.P), H, 0.05);
      EXPECT_GT(r->Iterations, 0);
    }
  }
}

TEST(PHFlash, TargetAtTheGuessIsAnsweredInOnePass) {
  auto comps = Comps({"C1", "C2"});
  std::vector<double> z{0.8, 0.2};
  double H = streamEnthalpy(comps, z, 300, 1e6);
  auto r = PHFlash(comps, z, 1e6, H, 300);
  ASSERT_TRUE(r.ok());
  // Exact equality holds because the guess itself is returned, with no step taken from it.
  EXPECT_EQ(r->T, 300);
  EXPECT_EQ(r->Iterations, 1);
}

TEST(PHFlash, TargetsOutsideTheWindow) {
  auto comps = Comps({"C1", "C2"});
  std::vector<double> z{0.8, 0.2};
  double hTop = streamEnthalpy(comps, z, 2000, 1e5);
  // The two ends behave differently. A target above the enthalpy at 2000 K succeeds with T set to
  // 2000, so ok() alone does not tell a caller that the target was met; a target below the
  // enthalpy at 50 K is an error.
  auto hot = PHFlash(comps, z, 1e5, hTop + 1e5, 500);
  ASSERT_TRUE(hot.ok()) << hot.error();
  EXPECT_EQ(hot->T, 2000);
  EXPECT_EQ(hot->Flash.Beta, 1);
  double hBottom = streamEnthalpy(comps, z, 50, 1e5);
  auto cold = PHFlash(comps, z, 1e5, hBottom - 1e5, 300);
  EXPECT_FALSE(cold.ok());
  EXPECT_EQ(cold.error(), Fmt("phflash: could not bracket solution (H_spec=%.2f J/mol, T_guess=300.00 K)", hBottom - 1e5));
  EXPECT_EQ(cold->T, 0);
}

TEST(PHFlash, BadInputsAreErrors) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto comps = Comps({"C1", "C2"});
  std::vector<double> z{0.8, 0.2};
  // The messages carry the prefix phflash, so these inputs are refused under this routine's own
  // name, and the guess is held to the same rule as a temperature.
  EXPECT_EQ(PHFlash(comps, z, 1e5, nan, 300).error(), "phflash: target enthalpy must be finite (H_spec=nan)");
  EXPECT_EQ(PHFlash(comps, z, -1, 0, 300).error(), "phflash: pressure must be finite and above 0 Pa (P=-1)");
  EXPECT_EQ(PHFlash(comps, z, 1e5, 0, 0).error(), "phflash: temperature must be finite and above 0 K (T=0)");
  EXPECT_EQ(PHFlash(comps, {0.8, 0.3}, 1e5, 0, 300).error(), "phflash: mole fractions sum to 1.100000 (must be 1)");
}

TEST(Stream, NewChecksAndNormalisesOnACopy) {
  auto comps = Comps({"C1", "C2"});
  // The sum is 0.9995, off by 0.0005, which is accepted and rescaled to 1. The 0.998 in the table
  // below is off by 0.002 and is refused.
  std::vector<double> z{0.5, 0.4995};
  auto s = New("feed", comps, z, 300, 1e5, 2);
  ASSERT_TRUE(s.ok());
  EXPECT_NEAR(s.value()->Z[0] + s.value()->Z[1], 1, 1e-15);
  EXPECT_EQ(z[1], 0.4995);
  EXPECT_EQ(s.value()->State, PhaseState::Unknown);
  struct Case {
    Components comps;
    std::vector<double> z;
    const char* error;
  } cases[] = {{comps, {0.5, 0.498}, "stream \"feed\": mole fractions sum to 0.998000 (must be 1)"},
               {{}, {}, "stream \"feed\": mole fractions sum to 0.000000 (must be 1)"},
               {comps, {1.0}, "stream \"feed\": comps/z length mismatch"},
               {comps, {std::nan(""), 1}, "stream \"feed\": mole fractions sum to nan (must be 1)"}};
  // The NaN row matters because every ordered comparison with NaN is false: a check written as
  // "error greater than tolerance" would let it through.
  for (const auto& c : cases) {
    auto r = New("feed", c.comps, c.z, 300, 1e5, 1);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error(), c.error);
    EXPECT_EQ(r.value(), nullptr);
  }
}

TEST(Stream, FlashOnceThenEnthalpy) {
  auto comps = Comps({"C1", "C2", "C3", "nC4", "nC5"});
  auto s = New("s1", comps, {0.5, 0.2, 0.15, 0.1, 0.05}, 250, 3e6, 1).value();
  auto early = s->Enthalpy();
  EXPECT_EQ(early.error(), "stream \"s1\": call Flash() before Enthalpy()");
  ASSERT_TRUE(s->Flash().ok());
  EXPECT_EQ(s->State, PhaseState::TwoPhase);
  EXPECT_STREQ(PhaseStateText(s->State), "two-phase");
  double h = s->Enthalpy().value();
  // This feed is all vapour at 400 K and 3 MPa, so a state that stays two-phase shows that the
  // second Flash kept the first result.
  s->T = 400;  // a later change does not reflash
  ASSERT_TRUE(s->Flash().ok());
  EXPECT_EQ(s->State, PhaseState::TwoPhase);
  // Compared with a flash of s->Z, the stream's own normalised fractions, so the two can match
  // exactly.
  EXPECT_EQ(s->flashResult()->Beta, PTFlash(comps, s->Z, 250, 3e6)->Beta);
  EXPECT_TRUE(std::isfinite(h));
  // A value outside the enum must still give a printable text.
  EXPECT_STREQ(PhaseStateText(static_cast<PhaseState>(7)), "unknown");

  // New accepts a temperature of -5; the error comes only from Flash, which puts the stream's name
  // in front of the message and leaves the stream as if never flashed.
  auto bad = New("s2", comps, {0.5, 0.2, 0.15, 0.1, 0.05}, -5, 3e6, 1).value();
  auto err = bad->Flash();
  EXPECT_EQ(err.error(), "stream \"s2\" flash: flash: temperature must be finite and above 0 K (T=-5)");
  EXPECT_FALSE(bad->flashResult().has_value());
  EXPECT_EQ(bad->State, PhaseState::Unknown);
}

TEST(Stream, StateFollowsTheVapourFraction) {
  struct Case {
    const char* id;
    double T, P;
    PhaseState state;
  } cases[] = {{"C3", 300, 2e6, PhaseState::Liquid}, {"C3", 300, 0.5e6, PhaseState::Vapour}};
  // Single-phase feeds, so the state follows from a vapour fraction of exactly 0 or 1.
  for (const auto& c : cases) {
    auto s = New("s", Comps({c.id}), {1.0}, c.T, c.P, 1).value();
    ASSERT_TRUE(s->Flash().ok());
    EXPECT_EQ(s->State, c.state);
  }
}

}  // namespace phflash_test
}  // namespace chem::thermo
