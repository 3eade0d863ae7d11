// The configuration dictionary of a reactor call turned into engine records
// (the feed stream, the reaction dictionaries, their coefficients, the
// conversion reactor's reactions), and an engine stream turned back into a
// script dictionary. `name` is the calling function's script name, part of
// every message.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "chem/thermo/reaction.h"
#include "chem/thermo/stream.h"
#include "chem/unitops/reactors/conversion.h"
#include "modules/chem/chem_values.h"

namespace builtins::chem {

// The components of "ids" and the fractions of "z", normalised.
Result<Feed> chemCfgFeed(Dict* cfg, std::string_view name);
// The feed from "ids", "z", "T" (298.15 K), "P" (101325 Pa) and "F" (1 mol/s).
Result<std::shared_ptr<::chem::thermo::Stream>> chemStream(Dict* cfg, std::string_view name);
// The dictionaries of the non-empty "reactions" list or tuple, held so that
// no change to the list can free them while a call reads them.
Result<std::vector<object::Ref<Dict>>> chemRxnDicts(Dict* cfg, std::string_view name);
// The "stoich" entry of reaction `index` as id -> coefficient.
Result<::chem::thermo::Stoichiometry> chemStoich(Dict* rd, size_t index, std::string_view name);
// The conversion reactor's reactions: "stoich", "ref", "conversion", "dh".
Result<std::vector<::chem::unitops::Reaction>> chemReactions(Dict* cfg, std::string_view name);
// {"z", "f", "t", "p"} of a stream; None for no stream.
Value streamDict(const ::chem::thermo::Stream* s);

}  // namespace builtins::chem
