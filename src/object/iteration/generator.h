// Generator, coroutine and async-generator records as the core sees them.
//
// Their bodies belong to the evaluator, which runs generator bodies on
// fibers (src/eval/fiber.h) and coroutine bodies on the driving stack; the
// core only names, shows and iterates them. So each record here is an
// abstract base holding what the core needs (the name for the
// representation, a virtual step for iteration and attribute reads), and
// the evaluator derives the record it creates. ResumeGenerator and
// asyncGenAttr below dispatch through these virtuals, so the core links
// without the evaluator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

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

class Generator : public Container {
 public:
  static constexpr Kind kKind = Kind::Generator;
  explicit Generator(std::string name) : Container(kKind), name(std::move(name)) {}
  std::string_view TypeName() const override { return "generator"; }

  // One resumption: send is the value the paused yield evaluates to, exc
  // (an exception instance, or None) is raised there instead.
  virtual Result<Resumed> Resume(const Value& send, const Value& exc) = 0;
  // The body's return value once it has ended (None before).
  virtual Value StopValue() const = 0;
  // close(): ends a paused body by GeneratorExit at its yield.
  virtual Status Close() = 0;

  // "<generator object NAME>" (no address).
  std::string Repr() const { return "<generator object " + name + ">"; }

  const std::string name;
};

class Coroutine : public Container {
 public:
  static constexpr Kind kKind = Kind::Coroutine;
  explicit Coroutine(std::string name) : Container(kKind), name(std::move(name)) {}
  std::string_view TypeName() const override { return "coroutine"; }
  std::string Repr() const { return "<coroutine object " + name + ">"; }

  const std::string name;
};

class AsyncGenerator : public Container {
 public:
  static constexpr Kind kKind = Kind::AsyncGenerator;
  explicit AsyncGenerator(std::string name) : Container(kKind), name(std::move(name)) {}
  std::string_view TypeName() const override { return "async_generator"; }
  std::string Repr() const { return "<async_generator object " + name + ">"; }

  // The attribute table of async generators: bound methods and __name__.
  virtual std::optional<Value> Attr(std::string_view attr) = 0;

  const std::string name;
};

}  // namespace object
