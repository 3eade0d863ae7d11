// The UNIFAC group tables, shared with UNIQUAC (its fallback source of r
// and q).
#pragma once

#include <string_view>
#include <vector>

namespace chem::thermo {

struct ufSubgroup {
  const char* name;
  int main;
  double R, Q;
};
struct ufGroupCount {
  int sub;
  double count;
};

// The 11 subgroups, by subgroup index.
const ufSubgroup& unifacSubgroup(int sub);
// The decomposition of a component id (exact match), or null.
const std::vector<ufGroupCount>* unifacGroups(std::string_view id);

}  // namespace chem::thermo
