// See host_function.h.
#include "script/host_function.h"

#include <string>

#include "object/builtinmethod.h"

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

}  // namespace

object::Value MakeHostFunction(std::string_view name, RawBody body) {
  object::Value recv(object::New<HostBody>(std::move(body)));
  return object::Value(object::New<object::BuiltinMethod>(std::move(recv), &Trampoline, std::string(name)));
}

}  // namespace script
