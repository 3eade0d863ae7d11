// Start-up of the built-in type methods: enters every method table into the
// core's registries. Runs once, before any script, from a static
// initialiser of this library (programs link it whole); calling it again
// does nothing.
#pragma once

namespace methods {

void Install();

}  // namespace methods
