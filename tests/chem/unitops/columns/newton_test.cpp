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
#include "chem/unitops/columns/energy.h"
namespace chem::unitops {
TEST(ColumnEnergyTmp, Runs) {
  for (ColumnSpec s : {testing::BenzeneToluene(), testing::LightEnds()}) {
    auto r = columnEnergy(s);
    ASSERT_TRUE(r.ok()) << r.error();
    printf("%s Qc %g Qr %g\n", r->Note.c_str(), r->CondenserQ, r->ReboilerQ);
    for (auto& st : r->Stages) printf("  T %.2f L %.4f V %.4f x0 %.4f\n", st.T, st.L, st.V, st.X[0]);
  }
}
}
#include "chem/unitops/columns/mesh.h"
#include "chem/unitops/columns/dispatch.h"
namespace chem::unitops {
TEST(ColumnMeshTmp, Runs) {
  for (ColumnSpec s : {testing::BenzeneToluene(), testing::LightEnds()}) {
    s.MeshSpecComp = s.Comps[0].ID;
    s.MeshSpecValue = 0.95;
    auto r = columnMESH(s);
    ASSERT_TRUE(r.ok()) << r.error();
    printf("%s conv %d it %ld D %g xD0 %g Qc %g Qr %g\n", r->Note.c_str(), r->Converged, r->Iterations, r->Distillate->F, r->Distillate->Z[0], r->CondenserQ, r->ReboilerQ);
    double rec = r->Distillate->F * r->Distillate->Z[0] / s.Z[0];
    printf("rec %g\n", rec);
  }
}
}
