#include <cmath>

#include "chem/thermo/saturation.h"
#include "chem/thermo/srk.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

TEST(SRK, MethaneParameters) {
  Component c1 = Get("C1").value();
  PureAB at = pureABsrk(c1, c1.Tc);
  EXPECT_NEAR(at.a, 0.2333373, 1e-7);
  EXPECT_NEAR(at.b, 2.984839e-5, 1e-11);
  EXPECT_NEAR(pureABsrk(c1, 150).a, 0.2602890, 1e-7);
  EXPECT_NEAR(dAdT_pureSRK(c1, c1.Tc), -6.098873e-4, 1e-10);
}

TEST(SRK, RootsLabelsAndGuards) {
  auto comps = Comps({"C3"});
  auto mix = MixABSRK(comps, {1.0}, 300, 1e6);
  auto roots = SolveCubicSRK(mix.value());
  ASSERT_EQ(roots->size(), 3u);
  EXPECT_EQ(ZPhaseSRK(mix.value(), "vapor").value(), roots->back());
  for (const char* label : {"liquid", "", "VAPOR"}) EXPECT_EQ(ZPhaseSRK(mix.value(), label).value(), roots->front());
  // A root at or below B uses 1e-15 in place of Z - B.
  double lnphi = FugacityCoeffSRK(0, {1.0}, mix->B, mix.value());
  EXPECT_TRUE(std::isfinite(lnphi));
  CubicMix none = mix.value();
  none.A = 1;
  none.B = 0;  // Z^3 - Z^2 + Z = 0 has the one real root 0, not above B
  EXPECT_EQ(SolveCubicSRK(none).error(), "srkeos: no valid Z roots (A=1.0000 B=0.0000)");
  EXPECT_EQ(ZPhaseSRK(none, "vapor").error(), "srkeos: no valid Z roots (A=1.0000 B=0.0000)");
}

// SRK is fitted to vapour pressures at Tr = 0.7, so it finds propane's
// published 0.998 MPa near 300 K too.
TEST(SRK, BubbleTemperatureOfPropane) {
  auto r = BubbleTSRK(Comps({"C3"}), {1.0}, 0.998e6);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_NEAR(r->T, 300, 1.5);
}

TEST(SRK, BubbleTemperatureAgreesWithPengRobinson) {
  auto comps = Comps({"C3", "nC7"});
  auto s = BubbleTSRK(comps, {0.4, 0.6}, 1e6);
  auto p = BubbleT(comps, {0.4, 0.6}, 1e6);
  ASSERT_TRUE(s.ok() && p.ok());
  EXPECT_NEAR(s->T, p->T, 3);
  EXPECT_TRUE(s->X.empty());
  EXPECT_EQ(s->P, 1e6);
  double sy = 0;
  for (double y : s->Y) sy += y;
  EXPECT_NEAR(sy, 1, 1e-12);
  EXPECT_EQ(BubbleTSRK(comps, {0.4, 0.6}, -1).error(), "bubbleTSRK: pressure must be finite and above 0 Pa (P=-1)");
}

}  // namespace
}  // namespace chem::thermo
