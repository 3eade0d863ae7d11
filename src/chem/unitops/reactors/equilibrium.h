// The equilibrium reactor: gas-phase reactions brought to chemical
// equilibrium at a given temperature, or at the temperature at which the
// outlet's enthalpy (formation basis) equals the feed's (bisection on a
// bracket from 200 K to the feed plus 800 K, at most 2000 K).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chem/thermo/reaction.h"
#include "chem/thermo/result.h"
#include "chem/thermo/stream.h"

namespace chem::unitops {

struct EquilRxn {
  std::string Name;
  thermo::Stoichiometry Stoich;
  double K_eq_a = 0;  // ln K = a + b / T when either is non-zero
  double K_eq_b = 0;  // K
  std::function<thermo::Result<double>(double T)> LnKFunc;  // when set, it alone gives ln K

  // ln K at T: LnKFunc, else a + b/T, else from the formation data.
  thermo::Result<double> lnK(double T) const;
};

struct EquilReactorSpec {
  std::shared_ptr<thermo::Stream> Feed;
  std::vector<EquilRxn> Reactions;
  double T = 0;  // isothermal temperature; not above 0: the feed's
  bool Adiabatic = false;
  double P = 0;          // not above 0: the feed's
  double ApproachT = 0;  // K added to T wherever ln K is evaluated
};

struct EquilReactorSolution {
  double T = 0;
  double P = 0;
  std::vector<double> Extents;
  std::vector<double> Keq;  // at T + ApproachT
  std::vector<double> LnK;  // at T + ApproachT
  std::vector<double> DHr;  // J/mol at T
  std::vector<double> DGr;  // J/mol at T
  std::map<std::string, double> OutletMoles;
  std::map<std::string, double> OutletZ;
  bool Converged = false;
  long long Iterations = 0;  // Newton steps of every solve of the call
};

thermo::Result<EquilReactorSolution> EquilReactor(const EquilReactorSpec& spec);

}  // namespace chem::unitops
