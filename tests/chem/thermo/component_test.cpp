/*
 * Exercises component look-up by id and the table behind it. Get is called with exact ids, ids in
 * another letter case and strings that must fail; componentDB is then walked row by row. No test
 * changes the table, so they can run in any order.
 */
#include <algorithm>
#include <cctype>
#include <set>

#include "chem/thermo/component.h"
#include "support.h"

namespace chem::thermo {
namespace {

TEST(ComponentBank, MethaneRecord) {
  auto c = Get("C1");
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c->Name, "Methane");
  EXPECT_EQ(c->CAS, "74-82-8");
  EXPECT_EQ(c->Pc, 4599000);
  EXPECT_EQ(c->Vc, 9.86e-5);
}

TEST(ComponentBank, OtherLetterCaseFindsTheBankId) {
  struct Case {
    const char* asked;
    const char* id;
  } cases[] = {{"c1", "C1"}, {"nc4", "nC4"}, {"IC4", "iC4"}, {"ic4=", "iC4="}, {"h2o", "H2O"},
               // Long s upper-cases to S under the simple Unicode mapping.
               {"\xC5\xBFO2", "SO2"}};
  for (const auto& c : cases) {
    auto r = Get(c.asked);
    ASSERT_TRUE(r.ok()) << c.asked;
    EXPECT_EQ(r->ID, c.id);
  }
}

TEST(ComponentBank, UnknownIdsFailWithTheIdQuoted) {
  // Names, CAS numbers and a trailing space do not match: only letter case is forgiven.
  for (const char* id : {"Methane", "74-82-8", "", "CO2 ", "C\"1"}) {
    auto r = Get(id);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r->ID, "");
    std::string quoted = Quote(id);
    EXPECT_EQ(r.error(), "component " + quoted + " not found in database");
  }
  // Spelled out by hand, since the loop builds its expected text with Quote itself.
  EXPECT_EQ(Get("C\"1").error(), "component \"C\\\"1\" not found in database");
}

TEST(ComponentBank, HoldsEveryRowOnceWhateverTheCase) {
  const auto& db = componentDB();
  EXPECT_EQ(db.size(), 123u);
  std::set<std::string> upper;
  for (const auto& [key, c] : db) {
    EXPECT_EQ(key, c.ID);
    std::string u = key;
    std::transform(u.begin(), u.end(), u.begin(), [](unsigned char ch) { return std::toupper(ch); });
    // Two keys differing only in case would make a look-up that ignores case ambiguous.
    EXPECT_TRUE(upper.insert(u).second) << key;
    EXPECT_GT(c.Tc, 0) << key;
    EXPECT_GT(c.Pc, 0) << key;
    EXPECT_GT(c.Mw, 0) << key;
    EXPECT_LT(c.Tb, c.Tc) << key;
  }
  // Omega may be negative or zero, so the loop sets no bound on it.
  EXPECT_EQ(Get("H2")->Omega, -0.219);
  EXPECT_EQ(Get("Ar")->Omega, 0);
  EXPECT_EQ(Get("SALT")->Omega, 0);
}

TEST(ComponentBank, GetReturnsACopy) {
  auto c = Get("C1");
  c.value().Tc = 1;
  EXPECT_EQ(Get("C1")->Tc, 190.56);
}

}  // namespace
}  // namespace chem::thermo
