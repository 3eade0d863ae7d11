// Interned identifiers.
//
// Attribute, variable and keyword names are interned: equal identifier text
// gives the same Str record, so name maps (class attributes, instance
// layouts) key on the record's address and compare names by pointer. The
// table takes no lock: only the thread that runs script code interns.
//
// Names the program text and the implementation use are pinned: kept for
// the process, so caches may hold them as borrowed pointers. Names a script
// computes at run time (getattr(o, name), setattr, format fields) are
// interned without pinning: the table does not keep them alive, and a name
// nothing refers to any more leaves it. Whatever keys on such a name holds
// a reference to it for as long as it does.
#pragma once

#include <string_view>

#include "object/text/str.h"

namespace object {

// The pinned interned Str for this text.
Ref<Str> Intern(std::string_view name);
// The pinned interned Str equal to s (s itself when it is interned already).
Ref<Str> Intern(const Str* s);
// The interned Str equal to s, not pinned: s itself when no record of its
// text is interned yet.
Ref<Str> InternRuntime(const Str* s);

}  // namespace object
