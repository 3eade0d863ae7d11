// Script code runs on one dedicated thread with a large stack, so deep but
// legal recursion never depends on the process's main stack; the caller
// waits for it, so script code still runs on one thread at a time.
#pragma once

#include <cstddef>
#include <functional>

namespace eval {

inline constexpr size_t kScriptStackBytes = size_t(1) << 30;  // reserved, touched lazily

// Runs fn on a fresh thread with a kScriptStackBytes stack and waits for it.
void RunOnScriptStack(const std::function<void()>& fn);

}  // namespace eval
