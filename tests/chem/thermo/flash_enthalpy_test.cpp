/*
 * Checks that enthalpyFromFlash mixes the phase enthalpies by vapour fraction and treats fractions
 * almost at 0 or 1 as a single phase. PTFlash supplies real compositions and roots, and Beta is
 * then overwritten to place the split.
 */
#include "chem/thermo/flash_enthalpy.h"

#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(FlashEnthalpy, PhasesWeightedByVapourFraction) {
  Components c = Comps({"BEN", "TOL"});
  std::vector<double> z{0.5, 0.5};
  const double T = 370, P = 101325;
  auto f = PTFlash(c, z, T, P);
  ASSERT_TRUE(f.ok() && f->TwoPhase);
  FlashResult fl = f.value();
  fl.Beta = 0.4;
  auto h = enthalpyFromFlash(c, z, T, P, fl);
  // With Beta 1 or 0 the composition passed in is the one evaluated, so this gives the vapour's
  // enthalpy alone.
  auto hv = enthalpyFromFlash(c, fl.Y, T, P, FlashResult{1, {}, {}, {}, fl.ZL, fl.ZV, 0, false});
  auto hl = enthalpyFromFlash(c, fl.X, T, P, FlashResult{0, {}, {}, {}, fl.ZL, fl.ZV, 0, false});
  ASSERT_TRUE(h.ok() && hv.ok() && hl.ok());
  EXPECT_NEAR(h.value(), 0.4 * hv.value() + 0.6 * hl.value(), 1e-9);
  // Beta at the edges counts as one phase of the overall composition.
  auto vap = enthalpyFromFlash(c, z, T, P, FlashResult{1, {}, {}, {}, fl.ZL, fl.ZV, 0, false});
  // Both edge values are 5e-9 from their limit.
  fl.Beta = 0.999999995;
  EXPECT_DOUBLE_EQ(enthalpyFromFlash(c, z, T, P, fl).value(), vap.value());
  auto liq = enthalpyFromFlash(c, z, T, P, FlashResult{0, {}, {}, {}, fl.ZL, fl.ZV, 0, false});
  fl.Beta = 5e-9;
  EXPECT_DOUBLE_EQ(enthalpyFromFlash(c, z, T, P, fl).value(), liq.value());
}

}  // namespace
}  // namespace chem::thermo
