// The kinetic continuous stirred-tank reactor: the steady-state design
// equations xi_j = V r_j(C_out, T) solved for the extents by a Gauss-Seidel
// sweep with a bracketed bisection per reaction, at a given temperature or at
// the one that closes the adiabatic energy balance (secant). Not converging
// is reported in the result, not as an error.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "chem/thermo/result.h"
#include "chem/thermo/stream.h"
#include "chem/unitops/reactors/rate_law.h"

namespace chem::unitops {

struct CSTRSpec {
  std::shared_ptr<thermo::Stream> Feed;
  std::vector<PFRReaction> Reactions;
  std::string Mode;  // "isothermal" (also empty) or "adiabatic"
  double T = 0;      // K; not above 0: the feed's
  double P = 0;      // Pa; not above 0: the feed's
  double Tau_s = 0;  // residence time on the inlet volumetric flow
  double V_m3 = 0;   // above 0: takes precedence over Tau_s
};

struct CSTRSolution {
  std::shared_ptr<thermo::Stream> Outlet;
  double T = 0;
  std::vector<double> Conversion;  // of each reaction's reference reactant
  std::vector<double> Extents;
  double DeltaT = 0;
  double Duty = 0;
  int Iterations = 0;  // sweeps of the last extent solve
  bool Converged = false;
};

thermo::Result<CSTRSolution> CSTR(const CSTRSpec& spec);

}  // namespace chem::unitops
