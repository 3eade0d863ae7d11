// A stand-in evaluator for attribute protocol tests: script methods are C++
// closures wrapped as native method values (so the protocol binds them like
// functions), and the call hooks installed for a test's lifetime call
// closures, bound methods, wrappers and classes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "object/classes/attr.h"
#include "object/functions/builtinmethod.h"
#include "object/classes/class.h"
#include "object/classes/create.h"
#include "object/exceptions/exc.h"
#include "object/core/hooks.h"
#include "object/classes/instance.h"
#include "object/namespaces/intern.h"
#include "object/functions/methodobj.h"
#include "object/text/str.h"

namespace object::testing {

class AttrTest : public ::testing::Test {
 protected:
  using Fn = std::function<Result<Value>(Args)>;

  void SetUp() override {
    saved_ = hooks();
    fns_ = &table_;
    hooks().call = [](const Value& fn, Args args) { return CallAny(fn, args, {}); };
    hooks().call_kw = [](const Value& fn, Args args, Kwargs kw) { return CallAny(fn, args, kw); };
  }
  void TearDown() override {
    hooks() = saved_;
    fns_ = nullptr;
  }

  // A closure as a callable value; class attributes holding it bind to the
  // instance like functions.
  Value Method(Fn f, std::string name = "m") {
    table_.push_back(std::move(f));
    return Value(New<BuiltinMethod>(Value::Int(int64_t(table_.size() - 1)), &Dispatch, std::move(name)));
  }

  static Ref<Class> MakeClass(const char* name, std::vector<Ref<Class>> bases = {},
                              std::vector<std::pair<const char*, Value>> attrs = {}) {
    auto cls = New<Class>(name, std::move(bases));
    for (auto& [k, v] : attrs) cls->attrs.Set(Intern(k), v);
    return cls;
  }
  static Value V(const Ref<Class>& c) { return Value(c); }
  static Ref<Str> S(std::string_view s) { return Intern(s); }

  // The error text of a failed result ("" when it succeeded).
  template <class T>
  static std::string ErrText(const Result<T>& r) {
    return r.ok() ? std::string() : ErrorText(r.error());
  }

  static Result<Value> CallAny(const Value& fn, Args args, Kwargs kw) {
    if (auto* b = fn.dyn<BuiltinMethod>()) return b->Call(args, kw);
    if (auto* m = fn.dyn<BoundMethod>()) {
      std::vector<Value> full{m->self};
      full.insert(full.end(), args.begin(), args.end());
      return CallAny(m->fn, full, kw);
    }
    if (auto* s = fn.dyn<StaticMethod>()) return CallAny(s->fn, args, kw);
    if (auto* c = fn.dyn<Class>()) return NewInstance(c, args, kw);
    return Err("TypeError", "'" + std::string(TypeName(fn)) + "' object is not callable");
  }

 private:
  static Result<Value> Dispatch(const Value& recv, Args args) { return (*fns_)[size_t(recv.AsSmallInt())](args); }

  static inline std::vector<Fn>* fns_ = nullptr;
  std::vector<Fn> table_;
  Hooks saved_;
};

}  // namespace object::testing
