// Services the core calls that other subsystems define.
//
// The evaluator (generators) and the built-in type methods (formatting,
// range membership) own these operations; they are declared here so the
// core can be written against them, and each is defined in its owner's source. Everything else the core
// needs from those subsystems passes through the hooks (hooks.h), the
// method registries (methodregistry.h) and the Builtin record (builtin.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

class Dict;

// --- evaluator ---------------------------------------------------------------

// One step of a generator: the yielded value with more = true, or the end
// (more = false) with the body's error, if any. Starts the body on the
// first call; a running generator fails with "ValueError: generator already
// executing". thrown, when set, is raised inside the suspended body.
struct Resumed {
  Value value;
  bool more = false;
};
Result<Resumed> ResumeGenerator(const Value& gen, const Value& send, const Error* thrown);

// "asend", "athrow", "aclose", "__aiter__" and "__anext__" of an
// asynchronous generator as bound callables; nullopt for other names.
std::optional<Value> asyncGenAttr(const Value& agen, std::string_view name);

// --- built-in type methods -----------------------------------------------------

// `str % x` and `bytes % x`.
Result<std::string> PercentFormat(std::string_view format, const Value& args);
Result<std::string> PercentFormatBytes(std::string_view format, const Value& args);

// The int64 a value stands for in range membership: inline ints, bools and
// finite integral floats in int64; nullopt otherwise.
std::optional<int64_t> rangeMember(const Value& v);

}  // namespace object
