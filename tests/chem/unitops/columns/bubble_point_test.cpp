// The bubble-point (Wang-Henke) solver and the pieces it shares.
#include "chem/unitops/columns/bubble_point.h"

#include <cmath>

#include "chem/thermo/saturation.h"
#include "chem/unitops/columns/kvalues.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;

TEST(ColumnWH, BenzeneTolueneConvergesAndBalances) {
  ColumnSpec s = BenzeneToluene();
  auto r = columnWH(s);
  ASSERT_TRUE(r.ok()) << r.error();
  EXPECT_TRUE(r->Converged);
  EXPECT_EQ(r->Note, thermo::Fmt("WH %ld iter", r->Iterations));
  ASSERT_EQ(r->Stages.size(), 11u);
  for (size_t i = 0; i < 2; ++i) {
    double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i];
    EXPECT_NEAR(out, s.Z[i], 1e-3) << i;
  }
  EXPECT_GT(r->Distillate->Z[0], 0.8);
  EXPECT_LT(r->CondenserQ, 0);
  EXPECT_GT(r->ReboilerQ, 0);
}

}  // namespace
}  // namespace chem::unitops
