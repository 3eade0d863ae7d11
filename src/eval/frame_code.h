// The code object a frame's traceback entries name, found once and kept on
// what runs the frame (a function's code record, or the interpreter for
// its module frame).
//
// An exception leaving a frame needs the frame's code object: the shared
// one of (the globals' `__file__`, the frame's name). Looking `__file__` up
// by name and the code object by both texts cost more than the rest of the
// frame's entry, on every frame an exception passes. The cache holds what
// it was found with and answers only while all of it still holds:
//
//  - the globals' key stamp: no key added or removed since, so the place
//    found for `__file__` (a map node, which never moves) is still the
//    one, and a name that was missing is still missing. Stamps are never
//    given out twice, so a namespace freed and another made at its address
//    cannot pass for the old one.
//  - the value in that place is the very object read then (the cache holds
//    a reference, so its address cannot be reused for another text);
//  - the frame's name, compared as text (a function can be renamed).
//
// Anything else is a miss that looks both up again and refills the cache.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "object/core/value.h"
#include "object/namespaces/env.h"

namespace eval {

class FrameCodeCache {
 public:
  // The code object for a frame named name running with globals g.
  object::Value Get(const object::Env& g, std::string_view name);

 private:
  uint64_t stamp_ = 0;                   // g's key stamp when found (0: empty)
  const object::Value* place_ = nullptr;  // `__file__`'s place in g, null when g had none
  object::Value file_;                   // the value found there
  std::string name_;
  object::Value code_;
};

}  // namespace eval
