/*
 * Builds the one hook table on first use; a scope copies its interpreter-bound entries out and
 * moves them back, so nested scopes unwind innermost first.
 */
#include "object/core/hooks.h"

namespace object {

Hooks& hooks() {
  static Hooks* h = new Hooks();  // never destroyed: read until process exit
  return *h;
}

InterpreterHooksScope::InterpreterHooksScope() {
  // Copies rather than moves, so the table's entries stay callable until something replaces them.
  Hooks& h = hooks();
  call_ = h.call;
  call_kw_ = h.call_kw;
  set_owner_ = h.set_owner;
  eval_source_ = h.eval_source;
  namespace_dict_ = h.namespace_dict;
  current_globals_ = h.current_globals;
  running_globals_ = h.running_globals;
  bound_to_ = h.bound_to;
}

InterpreterHooksScope::~InterpreterHooksScope() {
  // Entries not saved, such as parse_source, keep whatever was installed meanwhile.
  Hooks& h = hooks();
  h.call = std::move(call_);
  h.call_kw = std::move(call_kw_);
  h.set_owner = std::move(set_owner_);
  h.eval_source = std::move(eval_source_);
  h.namespace_dict = std::move(namespace_dict_);
  h.current_globals = std::move(current_globals_);
  h.running_globals = std::move(running_globals_);
  h.bound_to = bound_to_;
}

}  // namespace object
