// The Newton-Raphson column solver.
#include "chem/unitops/columns/newton.h"

#include <cmath>

#include "chem/unitops/columns/bubble_point.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;
using testing::LightEnds;

TEST(ColumnNR, ConvergesAndBalances) {
  for (ColumnSpec s : {BenzeneToluene(), LightEnds()}) {
    auto r = columnNR(s);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_TRUE(r->Converged) << r->Note;
    EXPECT_EQ(r->Note, thermo::Fmt("NR %ld iter", r->Iterations));
    for (size_t i = 0; i < s.Comps.size(); ++i) {
      double out = r->Distillate->F * r->Distillate->Z[i] + r->Bottoms->F * r->Bottoms->Z[i];
      EXPECT_NEAR(out, s.Z[i], 1e-7) << i;
    }
    auto wh = columnWH(s);
    ASSERT_TRUE(wh.ok());
    for (size_t j = 0; j < r->Stages.size(); ++j) EXPECT_NEAR(r->Stages[j].T, wh->Stages[j].T, 0.1) << j;
    printf("%s | %s  Qc %g Qr %g / %g %g\n", r->Note.c_str(), wh->Note.c_str(), r->CondenserQ, r->ReboilerQ, wh->CondenserQ, wh->ReboilerQ);
  }
}

}  // namespace
}  // namespace chem::unitops
