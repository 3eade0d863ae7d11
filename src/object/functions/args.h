// Argument binding: a call's positional and keyword arguments matched to a
// script function's parameters, with the language's TypeError texts.
//
// One algorithm serves two kinds of callers. The evaluator binds straight
// into the call's local slot array (parameters first, then *args, then
// **kwargs, exactly the order of Function::params), so binding a call
// allocates nothing beyond the *args tuple and **kwargs dict; other callers
// pass a binder that receives (name, value). In both cases the bindings
// happen in one fixed order: positional arguments, *args, keywords in call
// order, **kwargs, then defaults in parameter order. The first failing check
// ends the call; bindings made before it are left for the caller to discard.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Function;

// What binding needs to know of a callee.
struct Signature {
  std::string_view name;                 // shown in the messages
  std::span<const std::string> params;   // positional-only, ordinary, keyword-only
  std::span<const Value> defaults;       // aligned with params; Unbound (or missing) = none
  int64_t posOnly = 0;
  int64_t kwOnly = 0;
  std::string_view varArg;               // "*args" name, empty for none
  std::string_view kwArg;                // "**kwargs" name, empty for none

  // The number of slots BindArgsToSlots fills.
  size_t SlotCount() const { return params.size() + !varArg.empty() + !kwArg.empty(); }
};

Signature SignatureOf(const Function& fn);

// Binds into slots[0 .. sig.SlotCount()), which must hold Unbound on entry
// (an Unbound slot is an unbound parameter).
Status BindArgsToSlots(const Signature& sig, Args args, Kwargs kwargs, Value* slots);

// Binds through a binder called once per parameter, *args and **kwargs.
using Binder = std::function<void(std::string_view name, Value value)>;
Status BindArgs(const Signature& sig, Args args, Kwargs kwargs, const Binder& bind);

// 'a'; 'a' and 'b'; 'a', 'b', and 'c'. names must not be empty.
std::string quoteAnd(std::span<const std::string_view> names);

}  // namespace object
