// See host_function.h.
#include "script/host_function.h"

#include <string>

#include "object/functions/builtinmethod.h"

namespace script {
namespace {

class HostBody final : public object::Obj {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  explicit HostBody(RawBody b) : Obj(kKind), body(std::move(b)) {}
  std::string_view TypeName() const override { return "host_function"; }
  const RawBody body;
};

object::Result<object::Value> Trampoline(const object::Value& recv, object::Args args) {
  return recv.as<HostBody>()->body(args);
}

// A body with the script values it holds: a container, so a cycle through
// the function (a namespace holding the function that holds the namespace)
// is freed.
class HoldingHostBody final : public object::Container {
 public:
  static constexpr object::Kind kKind = object::Kind::Native;
  HoldingHostBody(std::vector<object::Value> held, HoldingBody b)
      : Container(kKind), held(std::move(held)), body(std::move(b)) {}
  std::string_view TypeName() const override { return "host_function"; }
  void Traverse(object::Visitor& v) override {
    for (const object::Value& x : held)
      if (x.IsHeap()) v.Visit(x.obj());
  }
  void Clear() override { std::vector<object::Value> old = std::move(held); }
  std::vector<object::Value> held;
  const HoldingBody body;
};

object::Result<object::Value> HoldingTrampoline(const object::Value& recv, object::Args args) {
  // Held by the call: the body may drop the function's last reference.
  object::Ref<HoldingHostBody> self(recv.as<HoldingHostBody>());
  return self->body(args, self->held);
}

}  // namespace

object::Value MakeHostFunction(std::string_view name, RawBody body) {
  object::Value recv(object::New<HostBody>(std::move(body)));
  return object::Value(object::New<object::BuiltinMethod>(std::move(recv), &Trampoline, std::string(name)));
}

object::Value MakeHostFunction(std::string_view name, std::vector<object::Value> held, HoldingBody body) {
  object::Value recv(object::New<HoldingHostBody>(std::move(held), std::move(body)));
  return object::Value(object::New<object::BuiltinMethod>(std::move(recv), &HoldingTrampoline, std::string(name)));
}

}  // namespace script
