// Vapour pressure of a pure component: water by the IAPWS saturation
// equation, tabulated Antoine rows inside their ranges, and Lee-Kesler
// corresponding states for everything else.
#pragma once

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

Result<double> PsatLK(const Component& c, double T);
struct AntoineP {
  double P = 0;
  bool ok = false;
};
AntoineP psatAntoine(const Component& c, double T);
Result<double> psatIAPWS(double T);

}  // namespace chem::thermo
