// A call with one value put in front of the positional arguments (a bound
// method's receiver, an instance for its class's __call__, a class for
// __new__): the new list lives on the C++ stack for the usual few
// arguments, so such a call allocates nothing of its own.
#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"
#include "object/functions/native.h"

namespace object {

// call(list) of a new positional list: first, then args. The caller's list
// is never changed.
template <class F>
Result<Value> withFirst(const Value& first, Args args, F&& call) {
  constexpr size_t kInline = 8;
  if (args.size() < kInline) {
    // Raw room, each entry made only when used: a default-made array
    // wrote and destroyed all eight on every bound-method call.
    alignas(Value) unsigned char raw[kInline * sizeof(Value)];
    Value* buf = std::launder(reinterpret_cast<Value*>(raw));
    const size_t n = args.size() + 1;
    new (buf) Value(first);
    for (size_t i = 1; i < n; ++i) new (buf + i) Value(args[i - 1]);
    struct Drop {
      Value* p;
      size_t n;
      ~Drop() {
        for (size_t i = 0; i < n; ++i) p[i].~Value();
      }
    } drop{buf, n};
    return call(Args(buf, n));
  }
  std::vector<Value> full;
  full.reserve(args.size() + 1);
  full.push_back(first);
  full.insert(full.end(), args.begin(), args.end());
  return call(Args(full));
}

}  // namespace object
