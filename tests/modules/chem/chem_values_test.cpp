// Dictionary entries with defaults, as the _chem bindings read configuration
// keys: a missing entry, or one of another kind, takes the default.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "modules/chem/chem_values.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace builtins::chem {
namespace {

TEST(ChemDictEntries, DefaultsAndConversions) {
  auto d = object::NewDict();
  dsetF(d.get(), "f", 2.9);
  dsetF(d.get(), "g", -2.9);
  dsetB(d.get(), "b", true);
  dsetS(d.get(), "s", "text");
  dsetI(d.get(), "i", 5);
  dsetL(d.get(), "l", object::Value(object::NewList()));
  dsetF(d.get(), "big", 1e300);
  dsetF(d.get(), "nan", std::numeric_limits<double>::quiet_NaN());

  EXPECT_EQ(dictInt(d.get(), "f", 7), 2);
  EXPECT_EQ(dictInt(d.get(), "g", 7), -2);
  EXPECT_EQ(dictInt(d.get(), "b", 7), 1);
  EXPECT_EQ(dictInt(d.get(), "s", 7), 7);
  EXPECT_EQ(dictInt(d.get(), "missing", 7), 7);
  // Beyond the integer range the value saturates rather than overflow.
  EXPECT_EQ(dictInt(d.get(), "big", 7), INT64_MAX);
  EXPECT_EQ(dictInt(d.get(), "nan", 7), 0);

  EXPECT_EQ(dictFloat(d.get(), "i", 0.5), 5.0);
  EXPECT_EQ(dictFloat(d.get(), "s", 0.5), 0.5);
  EXPECT_EQ(dictFloat(d.get(), "l", 0.5), 0.5);
  EXPECT_EQ(dictFloat(d.get(), "b", 0.5), 1.0);

  EXPECT_EQ(dictStr(d.get(), "s", "dflt"), "text");
  EXPECT_EQ(dictStr(d.get(), "i", "dflt"), "dflt");
  EXPECT_EQ(dictStr(d.get(), "missing", "dflt"), "dflt");

  // Setting a key again keeps its place in the insertion order.
  dsetF(d.get(), "f", 1.0);
  EXPECT_EQ(dictFloat(d.get(), "f", 0), 1.0);
  EXPECT_EQ(d->size(), 8);
}

}  // namespace
}  // namespace builtins::chem
