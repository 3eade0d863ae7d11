// A stand-in for the evaluator in unit tests: special methods of test
// classes are C++ lambdas. A class attribute holds a "#N" str naming the
// lambda, and the call hook installed for the test's lifetime runs it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "object/classes/class.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/text/str.h"

namespace object::testing {

class FakeMethods {
 public:
  using Fn = std::function<Result<Value>(Args)>;

  FakeMethods() : saved_(hooks()) {
    hooks().call = {[](void* self, const Value& fn, Args args) -> Result<Value> {
                      auto* s = fn.dyn<Str>();
                      if (!s || s->view().empty() || s->view()[0] != '#') return Err("TypeError", "not callable");
                      return static_cast<FakeMethods*>(self)->fns_[std::stoul(std::string(s->view().substr(1)))](args);
                    },
                    this};
  }
  ~FakeMethods() { hooks() = saved_; }
  FakeMethods(const FakeMethods&) = delete;
  FakeMethods& operator=(const FakeMethods&) = delete;

  Value Method(Fn f) {
    fns_.push_back(std::move(f));
    return Value(NewStr("#" + std::to_string(fns_.size() - 1)));
  }

  // A class whose namespace holds the given attributes.
  static Ref<Class> MakeClass(const char* name, std::vector<std::pair<const char*, Value>> attrs) {
    auto cls = New<Class>(name, std::vector<Ref<Class>>{});
    for (auto& [k, v] : attrs) cls->attrs.Set(Intern(k), v);
    return cls;
  }
  static Value Make(const Ref<Class>& cls) { return Value(NewInstance(cls.get())); }

 private:
  Hooks saved_;
  std::vector<Fn> fns_;
};

}  // namespace object::testing
