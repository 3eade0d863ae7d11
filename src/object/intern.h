// Interned identifiers.
//
// Attribute, variable and keyword names are interned: equal identifier text
// gives the same Str record, kept alive for the life of the process, so name
// maps (class attributes, instance layouts) key on the record's address and
// compare names by pointer. The table takes no lock: only the thread that
// runs script code interns.
#pragma once

#include <string_view>

#include "object/str.h"

namespace object {

// The interned Str for this text.
Ref<Str> Intern(std::string_view name);
// The interned Str equal to s (s itself when it is interned already).
Ref<Str> Intern(const Str* s);

}  // namespace object
