/*
 * Calls each queued weak reference callback with its reference as the only argument, and turns a
 * failure into text on standard error.
 */
#include "eval/weakcallbacks.h"

#include <cstdio>
#include <string>

#include "eval/excreport.h"
#include "object/core/hooks.h"
#include "object/text/repr.h"

namespace eval {

void RunWeakCallbacks() {
  static bool running = false;
  object::Hooks& h = object::hooks();
  // Statements inside a callback can come back here; the flag turns them away, and the outer while
  // loop picks up whatever they queued.
  if (running || !h.call) return;
  running = true;
  while (object::internal::weak_callbacks_pending) {
    for (object::WeakCallback& due : object::TakeWeakCallbacks()) {
      object::Value arg[1] = {due.ref};
      auto r = h.call(due.callback, object::Args(arg, 1));
      if (r.ok()) continue;
      // As the language reports an exception nothing can catch.
      auto what = object::ReprErr(due.callback);
      std::string text = "Exception ignored in: " + (what.ok() ? what.value() : std::string("<object repr() failed>")) +
                         "\n" + FormatUncaught(r.error());
      std::fflush(stdout);
      std::fwrite(text.data(), 1, text.size(), stderr);
    }
  }
  running = false;
}

}  // namespace eval
