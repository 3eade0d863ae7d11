/*
 * Creates streams, settles their phases and reports their enthalpy. New checks and normalises the
 * composition, Flash stores a PT flash result in the stream, and Enthalpy reads that stored
 * result. Enthalpy is const and does not flash by itself, so Flash has to succeed first.
 */
#include "chem/thermo/stream.h"

#include "chem/thermo/cubic.h"
#include "chem/thermo/enthalpy.h"
#include "chem/thermo/flash_enthalpy.h"

namespace chem::thermo {

const char* PhaseStateText(PhaseState s) {
  switch (s) {
    case PhaseState::Liquid: return "liquid";
    case PhaseState::Vapour: return "vapour";
    case PhaseState::TwoPhase: return "two-phase";
    default: return "unknown";
  }
}

Result<std::shared_ptr<Stream>> New(const std::string& name, const Components& comps, const std::vector<double>& z,
                                    double T, double P, double F) {
  if (comps.size() != z.size()) return Error{Fmt("stream %s: comps/z length mismatch", Quote(name).c_str())};
  double s = 0;
  for (double v : z) s += v;
  // Written so that a NaN sum fails too.
  if (!(s >= 0.999 && s <= 1.001))
    return Error{Fmt("stream %s: mole fractions sum to %.6f (must be 1)", Quote(name).c_str(), s)};
  auto st = std::make_shared<Stream>();
  st->Name = name;
  st->Comps = comps;
  st->Z.resize(z.size());
  // Dividing by the sum removes the tolerated error: 0.5 and 0.4995 become about 0.50025 and
  // 0.49975.
  for (size_t i = 0; i < z.size(); ++i) st->Z[i] = z[i] / s;
  st->T = T;
  st->P = P;
  st->F = F;
  return st;
}

Status Stream::Flash() {
  // A kept result is returned as it is, even if T, P or Z has been changed since it was made.
  if (flash_) return {};
  auto r = PTFlash(Comps, Z, T, P);
  if (!r.ok()) return Wrap(Fmt("stream %s flash", Quote(Name).c_str()), r.error());
  flash_ = std::move(r).value();
  double b = flash_->Beta;
  // Beta is the vapour fraction, and a trace of either phase below 1e-4 counts as single-phase.
  State = b < 0.0001 ? PhaseState::Liquid : (b > 0.9999 ? PhaseState::Vapour : PhaseState::TwoPhase);
  return {};
}

Result<double> Stream::Enthalpy() const {
  if (!flash_) return Error{Fmt("stream %s: call Flash() before Enthalpy()", Quote(Name).c_str())};
  const FlashResult& r = *flash_;
  // Both phases are evaluated whatever Beta is, so an error in either one fails the call.
  auto hv = phaseEnthalpy(Comps, r.Y, r.ZV, T, P);
  if (!hv.ok()) return hv;
  auto hl = phaseEnthalpy(Comps, r.X, r.ZL, T, P);
  if (!hl.ok()) return hl;
  return r.Beta * hv.value() + (1 - r.Beta) * hl.value();
}

}  // namespace chem::thermo
