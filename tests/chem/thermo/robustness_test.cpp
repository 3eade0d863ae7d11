// States far outside any sensible range must come back as errors or as
// finite answers, never as NaNs dressed up as success, and near a critical
// point the answers must change smoothly.
#include <cmath>

#include "chem/thermo/flash.h"
#include "chem/thermo/phflash.h"
#include "chem/thermo/saturation.h"
#include "chem/thermo/srk.h"
#include "chem/thermo/stream.h"
#include "support.h"

namespace chem::thermo {
namespace {

using testing::Comps;

bool finite(const std::vector<double>& v) {
  for (double x : v)
    if (!std::isfinite(x)) return false;
  return true;
}

TEST(Robustness, ExtremeStatesGiveErrorsOrFiniteAnswers) {
  auto comps = Comps({"C1", "C3", "nC10", "H2O", "CO2"});
  const std::vector<double> feeds[] = {
      {0.2, 0.2, 0.2, 0.2, 0.2}, {1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0.999999, 1e-6, 0, 0, 0}};
  for (const auto& z : feeds) {
    for (double T : {1e-300, 10.0, 50.0, 5000.0, 1e300}) {
      for (double P : {1e-300, 1.0, 1e12, 1e300}) {
        auto f = PTFlash(comps, z, T, P);
        if (f.ok()) {
          EXPECT_TRUE(finite(f->X) && finite(f->Y) && std::isfinite(f->Beta) && std::isfinite(f->ZL)) << T << " " << P;
        }
        for (auto r : {BubbleT(comps, z, P), DewT(comps, z, P), BubbleTSRK(comps, z, P)}) {
          if (r.ok()) {
            EXPECT_TRUE(std::isfinite(r->T) && finite(r->K)) << P;
          }
        }
        auto h = PHFlash(comps, z, P, 1e4, T);
        if (h.ok()) {
          EXPECT_TRUE(std::isfinite(h->T));
        }
      }
      for (auto r : {BubbleP(comps, z, T), DewP(comps, z, T)}) {
        if (r.ok()) {
          EXPECT_TRUE(std::isfinite(r->P) && finite(r->K)) << T;
        }
      }
    }
  }
}

// Above its critical pressure a pure fluid passes from liquid-like to
// gas-like without a jump: the flash's Z and the stream's enthalpy change
// smoothly through Tc.
TEST(Robustness, ContinuityAcrossTheCriticalTemperature) {
  auto comps = Comps({"C3"});
  const Component& c = comps[0];
  double P = 1.1 * c.Pc, prevZ = 0, prevH = 0;
  for (double T = c.Tc - 20; T <= c.Tc + 20; T += 1) {
    auto s = New("s", comps, {1.0}, T, P, 1).value();
    ASSERT_TRUE(s->Flash().ok());
    const FlashResult& f = *s->flashResult();
    EXPECT_FALSE(f.TwoPhase);
    double h = s->Enthalpy().value();
    if (prevZ > 0) {
      EXPECT_GT(f.ZL, prevZ) << T;
      EXPECT_LT(f.ZL - prevZ, 0.05) << T;
      EXPECT_GT(h, prevH) << T;
      EXPECT_LT(h - prevH, 2000) << T;  // Cp peaks near Tc but stays finite
    }
    prevZ = f.ZL;
    prevH = h;
  }
}

}  // namespace
}  // namespace chem::thermo
