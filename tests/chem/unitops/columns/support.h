// Shared fixtures of the column tests.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "chem/unitops/columns/records.h"

namespace chem::unitops::testing {

inline Components Comps(std::initializer_list<const char*> ids) {
  Components out;
  for (const char* id : ids) {
    auto c = thermo::Get(id);
    EXPECT_TRUE(c.ok()) << id;
    out.push_back(c.value());
  }
  return out;
}

// Benzene and toluene at one atmosphere: an easy, nearly ideal split that
// every solver handles.
inline ColumnSpec BenzeneToluene(const std::string& solver = "") {
  ColumnSpec s;
  s.Comps = Comps({"BEN", "TOL"});
  s.Z = {0.5, 0.5};
  s.F = 1;
  s.P = 101325;
  s.N = 10;
  s.FeedStage = 5;
  s.R = 2;
  s.D = 0.5;
  s.KModel = "pr";
  s.Solver = solver;
  return s;
}

// Propane to n-pentane at 8 bar, feed at its bubble point.
inline ColumnSpec LightEnds(const std::string& solver = "") {
  ColumnSpec s;
  s.Comps = Comps({"C3", "iC4", "nC4", "iC5", "nC5"});
  s.Z = {0.2, 0.15, 0.25, 0.2, 0.2};
  s.F = 1;
  s.P = 8e5;
  s.N = 12;
  s.FeedStage = 6;
  s.R = 2.5;
  s.D = 0.4;
  s.KModel = "pr";
  s.Solver = solver;
  return s;
}

}  // namespace chem::unitops::testing
