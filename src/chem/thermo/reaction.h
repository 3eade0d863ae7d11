// Reaction thermochemistry for ideal-gas species: formation data of 38
// species, and the reaction enthalpy, Gibbs energy and ln K at any T from
// the heat-capacity polynomials.
//
// A stoichiometry maps ids to signed coefficients (products positive). Every
// operation works through the ids in ascending byte order, so sums are formed
// in one fixed order and the first id lacking data is the one reported.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "chem/thermo/result.h"

namespace chem::thermo {

struct GibbsData {
  double DHf298 = 0;  // J/mol
  double DGf298 = 0;  // J/mol
};

// std::map iterates in ascending byte order, the order every sum runs in.
using Stoichiometry = std::map<std::string, double>;

Result<GibbsData> GibbsFormation(std::string_view id);
Result<double> SidealPure(std::string_view id, double T);
Result<double> DeltaHrxn(const Stoichiometry& nu, double T);
Result<double> DeltaGrxn(const Stoichiometry& nu, double T);
Result<double> LnKeq(const Stoichiometry& nu, double T);

}  // namespace chem::thermo
