// Feeds and balances shared by the reactor tests.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/stream.h"

namespace chem::unitops::testing {

// A feed stream of the bank's components with these mole fractions.
inline std::shared_ptr<thermo::Stream> Feed(const std::vector<std::pair<const char*, double>>& zs, double T, double P,
                                            double F, const std::string& name = "feed") {
  thermo::Components comps;
  std::vector<double> z;
  for (const auto& [id, v] : zs) {
    auto c = thermo::Get(id);
    EXPECT_TRUE(c.ok()) << id;
    comps.push_back(c.value());
    z.push_back(v);
  }
  auto s = thermo::New(name, comps, z, T, P, F);
  EXPECT_TRUE(s.ok()) << s.error();
  return s.value();
}

// Component flows (mol/s) of a stream, keyed by id.
inline std::map<std::string, double> Flows(const thermo::Stream& s) {
  std::map<std::string, double> n;
  for (size_t i = 0; i < s.Comps.size(); ++i) n[s.Comps[i].ID] += s.F * s.Z[i];
  return n;
}

// Atoms of each element per molecule, for the species the tests react.
inline const std::map<std::string, std::map<char, int>>& Formulae() {
  static const std::map<std::string, std::map<char, int>> f = {
      {"C1", {{'C', 1}, {'H', 4}}},  {"C2", {{'C', 2}, {'H', 6}}},   {"C3", {{'C', 3}, {'H', 8}}},
      {"C2=", {{'C', 2}, {'H', 4}}}, {"H2", {{'H', 2}}},             {"O2", {{'O', 2}}},
      {"N2", {{'N', 2}}},            {"H2O", {{'H', 2}, {'O', 1}}},  {"CO", {{'C', 1}, {'O', 1}}},
      {"CO2", {{'C', 1}, {'O', 2}}}, {"NH3", {{'N', 1}, {'H', 3}}},  {"MeOH", {{'C', 1}, {'H', 4}, {'O', 1}}},
  };
  return f;
}

// Element flows (mol atoms/s) of species flows.
inline std::map<char, double> Elements(const std::map<std::string, double>& n) {
  std::map<char, double> e;
  for (const auto& [id, v] : n) {
    auto f = Formulae().find(id);
    EXPECT_NE(f, Formulae().end()) << id;
    if (f == Formulae().end()) continue;
    for (const auto& [el, k] : f->second) e[el] += k * v;
  }
  return e;
}

inline void ExpectElementsClose(const std::map<std::string, double>& in, const std::map<std::string, double>& out,
                                double tol) {
  auto a = Elements(in), b = Elements(out);
  for (const auto& [el, v] : a) EXPECT_NEAR(b[el], v, tol) << el;
  for (const auto& [el, v] : b) EXPECT_NEAR(a[el], v, tol) << el;
}

}  // namespace chem::unitops::testing
