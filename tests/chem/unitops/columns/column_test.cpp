// The column entry: free water, sour water and sizing around the solve.
#include "chem/unitops/columns/column.h"

#include <cmath>

#include "chem/unitops/columns/sizing.h"
#include "support.h"

namespace chem::unitops {
namespace {

using testing::BenzeneToluene;
using testing::Comps;

// A feed of 2 with a tenth water holds 0.2 of water and 1.8 of hydrocarbons, so D = 0.9 is half of
// what is left once the water is out.
ColumnSpec WetBenzeneToluene() {
  ColumnSpec s = BenzeneToluene();
  s.Comps = Comps({"BEN", "TOL", "H2O"});
  s.Z = {0.45, 0.45, 0.1};
  s.F = 2;
  s.D = 0.9;
  return s;
}

TEST(ColumnEntry, StageCountIsChecked) {
  for (long n : {0L, -3L}) {
    ColumnSpec s = BenzeneToluene();
    s.N = n;
    auto r = Column(s);
    EXPECT_EQ(r.error(), thermo::Fmt("column: N must be >= 1 (got %ld)", n));
  }
}

TEST(ColumnEntry, FreeWaterIsTakenOutBeforeTheSolve) {
  ColumnSpec s = WetBenzeneToluene();
  s.StripWater = true;
  s.WaterT = 310;
  auto r = Column(s);
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_TRUE(r->FreeWater);
  EXPECT_EQ(r->FreeWater->Name, "free-water");
  // The free water is the feed flow times its water fraction: 2 * 0.1 = 0.2.
  EXPECT_NEAR(r->FreeWater->F, 0.2, 1e-12);
  EXPECT_EQ(r->FreeWater->T, 310);
  EXPECT_EQ(r->FreeWater->P, r->Distillate->P);
  EXPECT_EQ(r->FreeWater->State, thermo::PhaseState::Liquid);
  EXPECT_NEAR(r->Distillate->F + r->Bottoms->F, 1.8, 1e-12);
  // Water stays in the component list with a fraction of zero, so indices into Z keep their
  // meaning after the strip.
  EXPECT_EQ(r->Distillate->Z[2], 0);
  // The caller's composition is untouched.
  EXPECT_EQ(s.Z[2], 0.1);
  // Without StripWater, SourWater changes nothing.
  ColumnSpec t = BenzeneToluene();
  t.SourWater = true;
  auto u = Column(t);
  ASSERT_TRUE(u.ok());
  EXPECT_FALSE(u->FreeWater);
  // Without water among the components nothing is stripped.
  t.StripWater = true;
  u = Column(t);
  ASSERT_TRUE(u.ok());
  EXPECT_FALSE(u->FreeWater);
}

TEST(ColumnEntry, StripFeedWater) {
  ColumnSpec s = WetBenzeneToluene();
  // With pure water nothing remains to rescale the fractions by. They become zeros, and the flow
  // zero, instead of the result of a division by zero.
  s.Z = {0, 0, 1};
  StrippedFeed pure = colStripFeedWater(s);
  EXPECT_EQ(pure.spec.Z, (Vec{0, 0, 0}));
  EXPECT_EQ(pure.spec.F, 0);
  EXPECT_EQ(pure.water, 2);
  // The first feed loses 1 * 0.2 of water, which leaves 0.8, and its first fraction becomes 0.5 /
  // 0.8 = 0.625. The second holds no water and keeps its flow.
  s.Feeds = {{1, {0.5, 0.3, 0.2}, 300, 3}, {0.5, {0.5, 0.5, 0}, 300, 6}};
  StrippedFeed several = colStripFeedWater(s);
  EXPECT_NEAR(several.water, 0.2, 1e-15);
  EXPECT_NEAR(several.spec.Feeds[0].F, 0.8, 1e-15);
  EXPECT_NEAR(several.spec.Feeds[0].Z[0], 0.625, 1e-15);
  EXPECT_EQ(several.spec.Feeds[1].F, 0.5);
  EXPECT_EQ(several.spec.Z, s.Z);  // the single feed is not touched
  // The stripping works on a copy, so the caller's feeds keep their water.
  EXPECT_EQ(s.Feeds[0].Z[2], 0.2);
}

TEST(SourWater, GasesDissolveIntoTheFreeWater) {
  Components c = Comps({"C3", "H2S", "H2O", "NH3"});
  auto d = thermo::New("distillate", c, {0.9, 0.1, 0, 0}, 310, 10e5, 1);
  ASSERT_TRUE(d.ok());
  StreamRef dist = d.value();
  // The last two arguments are the free water's flow and its temperature; a temperature of zero
  // takes that of the distillate.
  SourWaterSplit s = colSourWater(c, dist, 1, 0);
  ASSERT_TRUE(s.sourWater);
  // One unit of water went in, so whatever the sour water carries beyond that is dissolved gas,
  // here all H2S because the ammonia fraction is zero.
  const double S = s.sourWater->F - 1;
  EXPECT_GT(S, 0);
  // At most 95 % of a gas may dissolve, so the distillate never loses the whole of it.
  EXPECT_LE(S, 0.95 * 0.1 + 1e-15);
  EXPECT_EQ(s.sourWater->T, 310);  // the distillate's temperature
  EXPECT_NEAR(s.sourWater->Z[2], 1 / (1 + S), 1e-12);
  EXPECT_NEAR(s.sourWater->Z[1], S / (1 + S), 1e-12);
  EXPECT_EQ(s.sourWater->State, thermo::PhaseState::Liquid);
  EXPECT_NEAR(s.distillate->F, 1 - S, 1e-12);
  EXPECT_NEAR(s.distillate->F * s.distillate->Z[1], 0.1 - S, 1e-12);
  EXPECT_EQ(s.distillate->Name, "distillate");
  // A trace of gas over much water dissolves up to the cap only.
  auto t = thermo::New("distillate", c, {0.9999, 0.0001, 0, 0}, 310, 10e5, 1);
  SourWaterSplit capped = colSourWater(c, t.value(), 1000, 300);
  ASSERT_TRUE(capped.sourWater);
  // The cap allows 0.95 * 0.0001 = 9.5e-5, however much water there is.
  EXPECT_NEAR(capped.sourWater->F - 1000, 0.95 * 0.0001, 1e-12);
  // Nothing to do: no water, no free water, no soluble gas.
  struct Case {
    const char* what;
    Components comps;
    Vec z;
    double W;
  } none[] = {{"no free water", c, {0.9, 0.1, 0, 0}, 0},
              {"no water component", Comps({"C3", "H2S"}), {0.9, 0.1}, 1},
              {"no soluble gas", c, {1, 0, 0, 0}, 1}};
  for (const Case& k : none) {
    auto st = thermo::New("distillate", k.comps, k.z, 310, 10e5, 1).value();
    SourWaterSplit n = colSourWater(k.comps, st, k.W, 0);
    EXPECT_FALSE(n.sourWater) << k.what;
    // When there is nothing to do, the very same stream comes back, not a rebuilt one with equal
    // contents.
    EXPECT_EQ(n.distillate, st) << k.what;
  }
}

TEST(ColumnEntry, SourWaterReplacesTheFreeWater) {
  ColumnSpec s = BenzeneToluene();
  s.Comps = Comps({"H2S", "BEN", "TOL", "H2O"});
  s.Z = {0.02, 0.44, 0.44, 0.1};
  s.F = 1;
  s.D = 0.45;
  s.StripWater = true;
  s.SourWater = true;
  auto r = Column(s);
  ASSERT_TRUE(r.ok()) << r.error();
  ASSERT_TRUE(r->FreeWater);
  EXPECT_EQ(r->FreeWater->Name, "sour-water");
  EXPECT_GT(r->FreeWater->Z[0], 0);
  // The dissolved gas only moves from the distillate to the water. Their sum therefore stays at
  // 0.1 of water plus D = 0.45, whatever amount dissolves.
  EXPECT_NEAR(r->FreeWater->F + r->Distillate->F, 0.1 + 0.45, 1e-12);
}

TEST(Sizing, TrayAndPackedColumns) {
  ColumnSpec small = BenzeneToluene();
  auto tray = Column(small);
  ASSERT_TRUE(tray.ok());
  EXPECT_GT(tray->Diameter, 0.05);
  EXPECT_LT(tray->Diameter, 0.75);
  EXPECT_EQ(tray->TraySpacing, 0);
  EXPECT_EQ(tray->Beds, 1);
  EXPECT_EQ(tray->Manholes, 3);  // ten trays, one manway position
  EXPECT_EQ(tray->CapacityFactor, 0.08);
  EXPECT_EQ(tray->PackingName, "");
  // The height is 0.6 m at the top, ten trays at 0.6 m each, then the bottom space and the sump.
  EXPECT_NEAR(tray->TotalHeight, 0.6 + 10 * 0.6 + tray->BottomSpace + tray->SumpHeight, 1e-12);
  // A hundredfold column is over 1.2 m across: tray spacing 0.61 m and at
  // least 0.9 m at each manway position and overhead.
  ColumnSpec big = BenzeneToluene();
  // F and D grow together, so half the feed still goes overhead and the larger flows alone widen
  // the column.
  big.F = 100;
  big.D = 50;
  auto wide = Column(big);
  ASSERT_TRUE(wide.ok());
  EXPECT_GT(wide->Diameter, 1.2);
  EXPECT_EQ(wide->TraySpacing, 0.61);
  // The top space is now half the diameter but at least 0.9 m, and the 0.3 m raises the one manway
  // position from 0.6 to 0.9 m.
  EXPECT_NEAR(wide->TotalHeight,
              std::max(0.9, 0.5 * wide->Diameter) + 10 * 0.6 + 0.3 + wide->BottomSpace + wide->SumpHeight +
                  wide->SwageHeight,
              1e-12);
  EXPECT_GE(wide->BottomSpace, 0.9);
  // "Packed" in another letter case is not packed.
  small.Internals = "Packed";
  EXPECT_EQ(Column(small)->PackingName, "");
  small.Internals = "packed";
  small.PackingName = "Mellapak 250Y";
  auto packed = Column(small);
  ASSERT_TRUE(packed.ok());
  EXPECT_EQ(packed->PackingName, "Mellapak 250Y");
  // Ten stages at 0.6 m each make 6 m of packing, which still fits in one bed.
  EXPECT_EQ(packed->PackedHeight, 6);
  EXPECT_EQ(packed->Beds, 1);
  EXPECT_EQ(packed->Manholes, 3);
  EXPECT_NE(packed->CapacityFactor, 0.1);  // the packed design answered
  // Packing names are matched by exact letters too, and an unknown name gets the 50 mm Pall ring.
  small.PackingName = "mellapak 250y";
  EXPECT_EQ(Column(small)->PackingName, "50mm Metal Pall");
}

TEST(Sizing, BedsSumpAndHoldUp) {
  ColumnSpec s = BenzeneToluene();
  auto base = Column(s);
  ASSERT_TRUE(base.ok());
  struct Case {
    double S;
    long beds;
  } cases[] = {{0.6, 2}, {0.605, 3}};  // 12 m and 12.1 m of packing
  // A bed holds up to 6 m: 20 * 0.6 = 12 m makes two, while 20 * 0.605 = 12.1 m needs a third.
  for (const Case& c : cases) {
    // sizeColumn writes into the result it is given, so each case starts from a fresh copy of the
    // solved column.
    ColumnResult r = base.value();
    sizeColumn(r, s.Comps, true, 20, c.S, 0, "", 0);
    EXPECT_EQ(r.Beds, c.beds) << c.S;
    // One redistributor stands between each two neighbouring beds, so three beds need two.
    EXPECT_NEAR(r.RedistributorHeight, double(c.beds - 1) * r.DistributorHeight, 1e-12);
    EXPECT_NEAR(r.TotalHeight, r.TopSpace + r.DistributorHeight + r.PackedHeight + r.RedistributorHeight +
                                   r.BottomSpace + r.SumpHeight + r.SwageHeight,
                1e-12);
  }
  ColumnResult a = base.value(), b = base.value(), w = base.value();
  sizeColumn(a, s.Comps, false, 10, 0.6, 0, "", 0);
  sizeColumn(b, s.Comps, false, 10, 0.6, 300, "", 0);
  // A hold-up of zero stands for the default of 300.
  EXPECT_EQ(a.SumpVolume, b.SumpVolume);
  // A long hold-up stands more than 3 m high: the sump is widened.
  sizeColumn(w, s.Comps, false, 10, 0.6, 1e5, "", 0);
  EXPECT_EQ(w.SumpHeight, 1.5);
  EXPECT_GT(w.SwageHeight, 0);
  // The swage is as high as it is wide on each side, which gives the cone a slope of 45 degrees.
  EXPECT_NEAR(w.SwageHeight, (w.SumpDiameter - w.Diameter) / 2, 1e-12);
  // No stages: nothing is written.
  ColumnResult empty;
  sizeColumn(empty, s.Comps, false, 10, 0.6, 0, "", 0);
  EXPECT_EQ(empty.Diameter, 0);
  EXPECT_EQ(empty.TotalHeight, 0);
}

TEST(Sizing, PackedDesign) {
  ColumnSpec s = BenzeneToluene();
  auto r = Column(s);
  ASSERT_TRUE(r.ok());
  ColumnResult none;
  // Neither a result without stages nor a null pointer can be sized. Both come back with ok false.
  EXPECT_FALSE(PackedDesignDiameter(&none, s.Comps, PackingByName("Mellapak 250Y"), 0, 0.7).ok);
  EXPECT_FALSE(PackedDesignDiameter(nullptr, s.Comps, PackingByName(""), 0, 0.7).ok);
  PackedDesign pall = PackedDesignDiameter(&r.value(), s.Comps, PackingByName("50mm Metal Pall"), 0, 0.7);
  ASSERT_TRUE(pall.ok);
  Packing bad = PackingByName("Flexipac 2Y");
  // A packing factor of zero cannot be used in the design, so the Pall ring takes its place and
  // the diameters agree exactly.
  bad.Fp_m = 0;
  EXPECT_EQ(PackedDesignDiameter(&r.value(), s.Comps, bad, 0, 0.7).D, pall.D);
  // The flooding fraction must lie strictly between 0 and 1; anything else is replaced by 0.7.
  for (double f : {0.0, 1.0, -0.5})
    EXPECT_EQ(PackedDesignDiameter(&r.value(), s.Comps, PackingByName(""), 0.5, f).D, pall.D) << f;
  // Designing closer to flooding lets more vapour through each square metre, so the column gets
  // narrower.
  EXPECT_LT(PackedDesignDiameter(&r.value(), s.Comps, PackingByName(""), 0, 0.85).D, pall.D);
  // The count is pinned, so a packing added to the table needs a change here.
  EXPECT_EQ(packingTable().size(), 16u);
}

}  // namespace
}  // namespace chem::unitops
