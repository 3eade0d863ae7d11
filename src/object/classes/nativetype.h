// The classes of native modules' objects (an image, a database connection):
// one method table on the class, as for every built-in type, and instances
// that hold data only (their native record in `payload`, plain fields
// beside it). A method is a native function that gets the instance as its
// first argument, so no instance refers to itself through bound methods
// and a dropped one is freed at once, without waiting for the collector.
#pragma once

#include <span>
#include <string>

#include "object/classes/class.h"
#include "object/functions/native.h"

namespace object {

struct TypeMethod {
  const char* name;
  NativeMethod fn = nullptr;
  NativeKwMethod kw = nullptr;  // instead of fn, for a method that takes keywords
};

struct TypeProperty {
  const char* name;
  NativeMethod getter;  // gets the instance as its one argument
};

// A process-wide class (never freed, like the classes made at start-up)
// named `name` with no bases, the methods and read-only properties given.
Class* NewNativeType(std::string name, std::span<const TypeMethod> methods,
                     std::span<const TypeProperty> properties = {});

}  // namespace object
