// What compile() returns: the source text and the mode it was compiled for;
// exec() and eval() run the source again.
#pragma once

#include <string>

#include "object/core/value.h"

namespace object {

class CompiledCode final : public Obj {
 public:
  static constexpr Kind kKind = Kind::CompiledCode;
  CompiledCode(std::string source, std::string mode)
      : Obj(kKind), source(std::move(source)), mode(std::move(mode)) {}
  std::string_view TypeName() const override { return "code"; }

  const std::string source;
  const std::string mode;  // "exec" when none was given
};

}  // namespace object
