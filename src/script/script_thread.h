// The script thread: one process-wide thread with a large stack on which
// every script run and call of the engines executes.
//
// Script code needs the large stack for deep but legal recursion, and the
// evaluator's generator fibers keep per-thread records, so a suspended
// generator must be resumed on the thread that made it: one long-lived
// thread serves both. Callers wait for their task; a task posted from the
// script thread itself (a host function calling back) runs in place.
#pragma once

#include <functional>

namespace script {

void RunOnScriptThread(const std::function<void()>& task);
// Whether the caller may touch script values: it is on the script thread,
// or no such thread could be made and every task runs in place.
bool OnScriptThread();

}  // namespace script
