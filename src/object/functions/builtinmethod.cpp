/*
 * Calls native methods held as values, bringing receiver, arguments and keywords into the shape
 * the native function accepts. Plain calls without keywords skip the preparation. Otherwise Call
 * works in a fixed sequence: it replaces an instance by its payload, checks the receiver's type,
 * moves keywords onto positions, and then splits the receiver off the arguments.
 */
#include "object/functions/builtinmethod.h"

#include <unordered_map>

#include "object/exceptions/exc.h"
#include "object/classes/instance.h"

namespace object {

namespace {

// Keyword names of positional methods, keyed by the method name alone.
const std::unordered_map<std::string_view, std::vector<std::string_view>>& kwNameTable() {
  // Allocated once and never freed, so the pointers MethodKwNames hands out stay valid until the
  // process ends.
  static const auto* t = new std::unordered_map<std::string_view, std::vector<std::string_view>>{
      {"split", {"sep", "maxsplit"}},
      {"rsplit", {"sep", "maxsplit"}},
      {"splitlines", {"keepends"}},
      {"encode", {"encoding", "errors"}},
      {"decode", {"encoding", "errors"}},
      {"expandtabs", {"tabsize"}},
      {"to_bytes", {"length", "byteorder", "signed"}},
  };
  return *t;
}

Error noKeywordsFor(const std::string& name) {
  return Err("TypeError", name + "() takes no keyword arguments");
}

}  // namespace

const std::vector<std::string_view>* MethodKwNames(std::string_view method) {
  auto it = kwNameTable().find(method);
  return it == kwNameTable().end() ? nullptr : &it->second;
}

Status UnboundSelfCheck(std::string_view type_name, std::string_view method, Args args) {
  if (args.empty()) {
    return Err("TypeError", "unbound method " + std::string(type_name) + "." + std::string(method) +
                                "() needs an argument");
  }
  std::string_view s = TypeName(args[0]);
  if (s == type_name || (type_name == "int" && s == "bool") ||
      (type_name == "bytes" && s == "bytearray")) {
    return Ok();
  }
  return Error::Raised(Value(NewExc("TypeError", "descriptor '" + std::string(method) + "' for '" +
                                                     std::string(type_name) +
                                                     "' objects doesn't apply to a '" +
                                                     std::string(s) + "' object")));
}

Result<Value> BuiltinMethod::Call(Args args, Kwargs kwargs) const {
  if (kwargs.empty() && Plain()) return CallPlain(args);
  const bool unbound = !unbound_of.empty();
  // dict.update(counter, ...) works on the built-in value inside an
  // instance of a subclass, as the bound method does.
  std::vector<Value> withPayload;
  if (unbound && !args.empty()) {
    if (auto* inst = args[0].dyn<Instance>(); inst && !inst->payload.IsNone()) {
      withPayload.assign(args.begin(), args.end());
      withPayload[0] = inst->payload;
      args = Args(withPayload);
    }
  }
  // Runs after the payload swap so that the check sees the built-in value's type. It also rejects
  // an empty argument list, which the later read of args[0] depends on.
  if (unbound) TRY(UnboundSelfCheck(unbound_of, name, args));
  // Keywords of a positional method land on the positions their names have.
  std::vector<Value> mapped;
  if (!kwfn && !kwargs.empty()) {
    const auto* names = MethodKwNames(name);
    if (names == nullptr) return noKeywordsFor(name);
    mapped.assign(args.begin(), args.end());
    for (const Kwarg& k : kwargs) {
      size_t i = 0;
      while (i < names->size() && (*names)[i] != k.name->view()) ++i;
      if (i == names->size()) return noKeywordsFor(name);
      // In the unbound form position 0 is the receiver. str.split(s, maxsplit=1) finds i = 1, so
      // at = 2, and the list grows from [s] to [s, default Value, 1].
      size_t at = unbound ? i + 1 : i;
      while (mapped.size() < at + 1) mapped.push_back(Value());
      mapped[at] = k.value;
    }
    // args is only a view, so mapped and withPayload are declared at function level to outlive the
    // native call.
    args = Args(mapped);
  }
  Value self = recv;
  if (unbound) {
    self = args[0];
    args = args.subspan(1);
  }
  // An int method never sees a bool.
  if ((bool_as_int || unbound_of == "int") && self.IsBool()) self = Value::Int(self.AsBool() ? 1 : 0);
  if (kwfn) return kwfn(self, args, kwargs);
  return fn(self, args);
}

}  // namespace object
