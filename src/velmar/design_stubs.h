// The design stubs: host functions that only a runtime with a visible
// interface could carry out, answered headless with fixed values so an
// application written for a visible runtime runs unchanged. None shows,
// prints, writes, stores or opens anything; only readFile reads a file,
// progress calls back into the script, and http_stream and run_async
// (background.h) do their work on the spot.
#pragma once

#include "script/engine.h"

namespace velmar {

// Registers the 58 stubs; makes the engine's progress target.
void BindDesignStubs(script::Engine& eng);

}  // namespace velmar
