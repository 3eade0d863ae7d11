// The component list a reactor works on: the feed's components, extended by
// every reaction species the feed lacks (appended with mole fraction 0), and
// an index from component id to its position in that list.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/reaction.h"
#include "chem/thermo/result.h"

namespace chem::unitops {

using thermo::Stoichiometry;

struct WorkingList {
  thermo::Components comps;
  std::vector<double> z;
  // The id each position goes by: the component's own for the feed's, the
  // reaction's spelling for an appended species (the bank may have matched
  // it in another letter case).
  std::vector<std::string> ids;
  std::map<std::string, int, std::less<>> index;  // exact id -> position
};

// A reaction species that the component look-up does not know: its id and
// the look-up's own error text.
struct UnknownSpecies {
  std::string id;
  std::string error;
};

// Copies the feed's lists and appends, reaction by reaction and within one
// reaction in ascending id order, each species that no component of the list
// names exactly. `unknown` is set (and the list left partial) when a species
// is not in the data bank.
WorkingList extendComponents(const thermo::Components& comps, const std::vector<double>& z,
                             const std::vector<const Stoichiometry*>& reactions, UnknownSpecies* unknown);

}  // namespace chem::unitops
