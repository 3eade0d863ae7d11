// Menu shortcuts: the written form (Cmd+S, Ctrl+Shift+4, F7) read into its
// parts, and the canonical text under which two spellings of one shortcut
// compare equal.
#pragma once

#include <string>
#include <string_view>

#include "object/core/result.h"

namespace velmar {

struct Accel {
  bool Cmd = false, Ctrl = false, Alt = false, Shift = false;
  std::string Key;  // upper-cased

  // "Cmd+Ctrl+Alt+Shift+KEY" with the modifiers present; punctuation key
  // names print as their characters.
  std::string norm() const;
};

// The error is a plain message ("empty shortcut", ...).
object::Result<Accel> ParseShortcut(std::string_view text);

}  // namespace velmar
