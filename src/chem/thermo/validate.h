// Checks on the state a solver is asked for, made once at its entry so that
// a NaN, an infinity, a non-positive temperature or pressure, or a broken
// composition is answered with an error instead of a hang or a NaN result.
#pragma once

#include <optional>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

// One finite, non-negative mole fraction per component, summing to 1 within
// 1e-3 (the band a material stream accepts). An empty list is left to the
// routine, whose own rules answer it.
std::optional<Error> checkFeed(const char* who, const Components& comps, const std::vector<double>& z);
// A finite temperature above 0 K.
std::optional<Error> checkTemperature(const char* who, double T);
// A finite pressure above 0 Pa.
std::optional<Error> checkPressure(const char* who, double P);

}  // namespace chem::thermo
