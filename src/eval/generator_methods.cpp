// The script-visible methods of generators, coroutines and async
// generators: thin adapters from the method protocol (argument counts,
// StopIteration at the end) to the records' operations.
#include <mutex>

#include "eval/generator.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/functions/methodregistry.h"
#include "object/exceptions/raise.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"

namespace eval {

using namespace object;

namespace {

// Both bounds are inclusive, and the error states them even when they are equal: two arguments to
// send give "send() takes 1 to 1 arguments (2 given)".
Status genArity(const char* name, Args args, size_t lo, size_t hi) {
  if (args.size() >= lo && args.size() <= hi) return Ok();
  return Err("TypeError", std::string(name) + "() takes " + std::to_string(lo) + " to " + std::to_string(hi) +
                              " arguments (" + std::to_string(args.size()) + " given)");
}

// A resumption's outcome as a method result.
Result<Value> yielded(Generator* g, Result<Resumed> r) {
  // An error from the body leaves here unchanged. Only a normal end goes on to become
  // StopIteration, carrying the generator's return value, so g must be the generator that r came
  // from.
  Resumed got = TRY(std::move(r));
  if (got.more) return std::move(got.value);
  return Error::Raised(Value(NewStopIteration(g->StopValue())));
}

Generator* asGen(const Value& v) { return v.as<Generator>(); }
// The cast is valid only while each Coroutine reaching these methods is a ScriptCoroutine; another
// subclass would make it undefined behaviour.
ScriptCoroutine* asCoro(const Value& v) { return static_cast<ScriptCoroutine*>(v.as<Coroutine>()); }

Result<Value> genSend(const Value& recv, Args args) {
  TRY(genArity("send", args, 1, 1));
  // None in the second place means nothing is thrown in. The arity check has to come first, as it
  // is what makes args[0] valid.
  return yielded(asGen(recv), asGen(recv)->Resume(args[0], Value()));
}

Result<Value> genThrow(const Value& recv, Args args) {
  TRY(genArity("throw", args, 1, 3));
  // Made before the generator is resumed, so arguments that give no exception return an error and
  // leave the body paused where it was.
  Value exc = TRY(excFromThrow(args));
  return yielded(asGen(recv), asGen(recv)->Resume(Value(), exc));
}

Result<Value> genClose(const Value& recv, Args) {
  TRY(asGen(recv)->Close());
  return Value();
}

Result<Value> genIter(const Value& recv, Args) { return recv; }

Result<Value> genNext(const Value& recv, Args) { return yielded(asGen(recv), asGen(recv)->Resume(Value(), Value())); }

Result<Value> coroSend(const Value& recv, Args args) {
  TRY(genArity("send", args, 1, 1));
  // Drive runs the body to its end, so send has no value to return: it raises either the body's
  // error or StopIteration holding the result. The argument is counted but not passed on.
  Value result = TRY(asCoro(recv)->Drive());
  return Error::Raised(Value(NewStopIteration(result)));
}

Result<Value> coroThrow(const Value& recv, Args args) {
  TRY(genArity("throw", args, 1, 3));
  Value exc = TRY(excFromThrow(args));
  // The exception is not delivered into the body: the coroutine is closed first, then the caller
  // gets the exception.
  asCoro(recv)->Close();
  return Error::Raised(exc);
}

Result<Value> coroClose(const Value& recv, Args) {
  asCoro(recv)->Close();
  return Value();
}

ScriptAsyncGenerator* asAgen(const Value& v) { return static_cast<ScriptAsyncGenerator*>(v.as<AsyncGenerator>()); }

Result<Value> agenAiter(const Value& recv, Args) { return recv; }
Result<Value> agenAnext(const Value& recv, Args) { return asAgen(recv)->ANext(); }
Result<Value> agenAsend(const Value& recv, Args args) { return asAgen(recv)->ASend(args.empty() ? Value() : args[0]); }
Result<Value> agenAthrow(const Value& recv, Args args) {
  // Copied because the step turns these into an exception only when its awaitable is driven, after
  // this call has returned.
  return asAgen(recv)->AThrow(std::vector<Value>(args.begin(), args.end()));
}
Result<Value> agenAclose(const Value& recv, Args) { return asAgen(recv)->AClose(); }

const MethodTable& agenMethods() {
  static const MethodTable t = {{"__aiter__", agenAiter},
                                {"__anext__", agenAnext},
                                {"asend", agenAsend},
                                {"athrow", agenAthrow},
                                {"aclose", agenAclose}};
  return t;
}

}  // namespace

void RegisterGeneratorMethods() {
  static std::once_flag once;
  // Reached whenever a generator object is made; calls after the first change nothing.
  std::call_once(once, [] {
    RegisterBuiltinMethods("generator", {{"send", genSend},
                                         {"throw", genThrow},
                                         {"close", genClose},
                                         {"__iter__", genIter},
                                         {"__next__", genNext}});
    RegisterBuiltinMethods("coroutine", {{"send", coroSend}, {"throw", coroThrow}, {"close", coroClose}});
    RegisterBuiltinMethods("async_generator", agenMethods());
  });
}

std::optional<Value> ScriptAsyncGenerator::Attr(std::string_view attr) {
  if (attr == "__name__") return Value(NewStr(name));
  auto it = agenMethods().find(attr);
  if (it == agenMethods().end()) return std::nullopt;
  // The bound method holds a counted reference to the generator, so a stored `agen.asend` keeps it
  // alive.
  return Value(New<BuiltinMethod>(Value(Ref<ScriptAsyncGenerator>(this)), it->second, std::string(attr)));
}

}  // namespace eval
