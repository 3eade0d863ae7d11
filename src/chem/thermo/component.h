// Pure-component constants and the built-in data bank of 123 components.
//
// The bank is a read-only table built once, before first use; `Get` returns
// copies, so nothing a caller does can change it. Ids are matched exactly
// first and then ignoring letter case; no two ids coincide when upper-cased,
// so the case-insensitive match can find at most one entry.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "chem/thermo/result.h"

namespace chem::thermo {

struct Component {
  std::string ID;
  std::string Name;
  std::string CAS;
  double Mw = 0;     // g/mol
  double Tc = 0;     // K
  double Pc = 0;     // Pa
  double Omega = 0;  // acentric factor
  double Tb = 0;     // K
  double Vc = 0;     // m3/mol
};

using Components = std::vector<Component>;

// The data bank, keyed by id.
const std::unordered_map<std::string, Component>& componentDB();

// The component whose id matches `id` exactly or, failing that, in another
// letter case; "component %q not found in database" otherwise.
Result<Component> Get(std::string_view id);

// Sorted pair key "a-b" of two ids, the key of every pair table.
std::string PairKey(std::string_view a, std::string_view b);

}  // namespace chem::thermo
