// The stoichiometric conversion reactor: reactions applied in order to a
// feed, each converting a given fraction of a reference (or the limiting)
// reactant; isothermal (the duty is the heat of reaction) or adiabatic (the
// outlet temperature from a PH flash with the heat of reaction as a source).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chem/thermo/reaction.h"
#include "chem/thermo/result.h"
#include "chem/thermo/stream.h"

namespace chem::unitops {

struct Reaction {
  thermo::Stoichiometry Stoich;  // id -> coefficient, reactants negative
  std::string RefComp;           // empty: the limiting reactant
  double Conversion = 0;         // fraction of the reference converted
  double DeltaH = 0;             // J/mol of extent, negative = exothermic
};

struct ReactorSolution {
  std::shared_ptr<thermo::Stream> Outlet;
  double DeltaT = 0;  // K, outlet minus feed
  double Duty = 0;    // W, heat added; 0 when adiabatic
  double QRxn = 0;    // W, sum of DeltaH times extent
  std::vector<double> Extents;
};

// `mode` "adiabatic" (exactly) or isothermal for any other text; T and P not
// above 0 take the feed's.
thermo::Result<ReactorSolution> Reactor(thermo::Stream& feed, const std::vector<Reaction>& reactions,
                                        const std::string& mode, double T, double P);

}  // namespace chem::unitops
