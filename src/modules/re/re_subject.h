// The subject of a search as the engines see it, and the positions scripts
// see.
//
// Engines read valid UTF-8 and report byte offsets. Scripts index a str by
// code points and a bytes object by bytes. A Subject holds the engine text
// and converts between the two:
//  - ASCII str and valid UTF-8 bytes: the text itself, positions unchanged;
//  - other str: code points are counted once per subject into a table of
//    checkpoints (the byte offset of every 64th code point), so each
//    conversion costs a binary search and a short scan, never a scan from
//    the start;
//  - text holding bytes that are not valid UTF-8 (a bytes subject, or a str
//    made from such bytes): a copy in which each such byte is U+FFFD, one
//    character per byte, with the places of the replacements kept to map
//    offsets back to the original bytes.
// Subjects of immutable values (str, bytes) are kept in a small cache, so a
// loop that searches one long text from successive positions prepares it
// once. A Subject never changes after it is made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "object/core/result.h"
#include "object/core/value.h"

namespace builtins::re {

class Subject {
 public:
  // The subject value for a pattern of the given kind, or the language's
  // TypeError for a value of the wrong kind.
  static object::Result<std::shared_ptr<const Subject>> Of(const object::Value& v, bool patternIsBytes);

  std::string_view text() const { return text_; }
  bool isBytes() const { return isBytes_; }
  // The engine text is all ASCII.
  bool ascii() const { return ascii_; }
  // The value scripts gave (a bytearray is kept as its bytes at the time).
  const object::Value& value() const { return value_; }
  // The subject's length in script positions.
  int64_t length() const { return length_; }

  // Engine byte offset -> script position, and back (clamped to the text).
  // A subject whose positions are its engine offsets (ASCII, or bytes
  // that are valid UTF-8) is answered inline: a match asks several times.
  int64_t ToScript(int64_t offset) const { return plain_ || offset < 0 ? offset : toScript(offset); }
  int64_t ToEngine(int64_t pos) const {
    if (pos <= 0) return 0;
    if (pos >= length_) return static_cast<int64_t>(text_.size());
    return plain_ ? pos : toEngine(pos);
  }
  // The text between two engine offsets as a new str or bytes.
  object::Value Slice(int64_t start, int64_t end) const;
  // The original bytes between two engine offsets.
  std::string_view Raw(int64_t start, int64_t end) const;

 private:
  int64_t engineToOriginal(int64_t offset) const;
  int64_t toScript(int64_t offset) const;
  int64_t toEngine(int64_t pos) const;

  object::Value value_;        // keeps the original alive
  std::string_view original_;  // the original bytes
  std::string own_;            // engine text when it had to be copied
  std::string_view text_;      // engine text
  bool isBytes_ = false;
  bool ascii_ = false;
  bool countCodePoints_ = false;
  bool plain_ = true;  // neither counts code points nor replaced bytes
  int64_t length_ = 0;
  std::vector<int64_t> checkpoints_;  // engine offset of code point 64k
  std::vector<int64_t> replaced_;     // engine offsets of the U+FFFD put in for bad bytes
};

}  // namespace builtins::re
