// Power-law kinetics with Arrhenius rate constants, and a mixture's molar
// heat capacity by a central enthalpy difference: the two numerical services
// of the stirred-tank reactor.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/reaction.h"
#include "chem/thermo/result.h"

namespace chem::unitops {

// The rate law's gas constant, J/(mol K); the reactors' volumes use it too.
inline constexpr double kRateGasConstant = 8.314;

using SpeciesOrders = std::map<std::string, double>;
using SpeciesIndex = std::map<std::string, int, std::less<>>;

struct PFRReaction {
  thermo::Stoichiometry Stoich;
  std::string RefComp;  // empty: the reactor picks the limiting reactant
  double A_s = 0;       // forward pre-exponential factor
  double Ea_J_mol = 0;  // forward activation energy
  double DeltaH = 0;    // J/mol of extent
  SpeciesOrders Orders;     // empty: first order in the reference
  double A_rev = 0;         // not above 0: no reverse reaction
  double EaRev_J = 0;
  SpeciesOrders OrdersRev;  // empty: zero order
};

// Net rate, mol/(m3 s), at concentrations C (mol/m3, positions of `index`).
double rxnRate(const PFRReaction& rx, std::string_view ref, const SpeciesIndex& index, const std::vector<double>& C,
               double T);

// dH/dT of the mixture at T and P from PT flashes at T - 1 and T + 1.
thermo::Result<double> streamCpRaw(const thermo::Components& comps, const std::vector<double>& z, double T, double P);

}  // namespace chem::unitops
