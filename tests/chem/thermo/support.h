// Shared helpers of the thermodynamics tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "chem/thermo/component.h"

namespace chem::thermo::testing {

// The bank's components for a list of ids.
inline Components Comps(const std::vector<const char*>& ids);
inline Components Comps(std::initializer_list<const char*> ids) { return Comps(std::vector<const char*>(ids)); }

inline Components Comps(const std::vector<const char*>& ids) {
  Components out;
  for (const char* id : ids) {
    auto c = Get(id);
    EXPECT_TRUE(c.ok()) << id;
    out.push_back(c.value());
  }
  return out;
}

}  // namespace chem::thermo::testing
