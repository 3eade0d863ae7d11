// A material stream: a named mixture at T and P with a molar flow, whose
// phases are settled once by a PT flash. Streams are shared by reference and
// flashed by one caller at a time.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "chem/thermo/component.h"
#include "chem/thermo/flash.h"
#include "chem/thermo/result.h"

namespace chem::thermo {

enum class PhaseState : int { Unknown = 0, Liquid = 1, Vapour = 2, TwoPhase = 3 };
// "unknown", "liquid", "vapour" or "two-phase"; any other value is "unknown".
const char* PhaseStateText(PhaseState s);

class Stream {
 public:
  std::string Name;
  Components Comps;
  std::vector<double> Z;  // normalised to sum 1
  double T = 0;           // K
  double P = 0;           // Pa
  double F = 0;           // mol/s
  PhaseState State = PhaseState::Unknown;

  // Flashes at the stream's own T and P unless it already holds a result.
  Status Flash();
  // Forces the phase: a kept flash result becomes single-phase, with Beta 0
  // for a liquid and 1 for a vapour.
  void SetPhase(PhaseState s);
  // Molar enthalpy (J/mol) from the stream's flash.
  Result<double> Enthalpy() const;
  const std::optional<FlashResult>& flashResult() const { return flash_; }

 private:
  std::optional<FlashResult> flash_;
};

// A new stream; z must sum to 1 within 1e-3 and is normalised on a copy.
Result<std::shared_ptr<Stream>> New(const std::string& name, const Components& comps, const std::vector<double>& z,
                                    double T, double P, double F);

}  // namespace chem::thermo
