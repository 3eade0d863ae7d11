// The generator steps of generator.h, dispatched to the evaluator's
// records through their virtuals.
#include "object/iteration/generator.h"

#include "object/exceptions/exc.h"

namespace object {

Result<Resumed> ResumeGenerator(const Value& gen, const Value& send, const Error* thrown) {
  Value exc = thrown ? AsException(*thrown) : Value();
  return gen.as<Generator>()->Resume(send, exc);
}

std::optional<Value> asyncGenAttr(const Value& agen, std::string_view name) {
  if (auto* a = agen.dyn<AsyncGenerator>()) return a->Attr(name);
  return std::nullopt;
}

}  // namespace object
