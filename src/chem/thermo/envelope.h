// The phase envelope in the P-T plane: bubble and dew pressures on a grid of
// temperatures, and the critical point estimated where the curves meet.
#pragma once

#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

struct EnvelopePoint {
  double T_K = 0;
  double P_Pa = 0;
};

struct Envelope {
  std::vector<EnvelopePoint> bubble;
  std::vector<EnvelopePoint> dew;
  double Tc = 0;  // critical estimate, K
  double Pc = 0;  // critical estimate, Pa
  bool critical = false;
};

Result<Envelope> PTEnvelope(const Components& comps, const std::vector<double>& z, double T_min_K, double T_max_K,
                            int nPoints);

struct CriticalEstimate {
  double T = 0, P = 0;
  bool found = false;
};
CriticalEstimate findCriticalPoint(const std::vector<EnvelopePoint>& bubble, const std::vector<EnvelopePoint>& dew);
// Pressure of a curve (temperatures ascending) at T; 0 outside it.
double envInterpP(const std::vector<EnvelopePoint>& curve, double T);

}  // namespace chem::thermo
