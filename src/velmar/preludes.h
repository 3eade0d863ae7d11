// The runtime's preludes: Korvo text run before the application's script in
// the same global namespace (the state object, control objects, validation,
// bindings and links, the ui builder, form objects). The fixed parts are
// prelude/*.krv, built into the program.
#pragma once

#include <string>

#include "velmar/document.h"

namespace velmar {

// The state and control preludes, one "NAME = _Control(\"NAME\")" line per
// control, a line feed, and the builder prelude.
std::string ControlPrelude(const App& app);
// The form prelude, one "NAME = _Form(\"NAME\")" line per form, a line feed.
std::string FormPrelude(const App& app);

}  // namespace velmar
