// The lowered form of a `case` pattern.
//
// Lowering (lower.h) turns a syntax-tree pattern into an MPat tree plus a
// separate list of the expressions the pattern holds (values of value
// patterns, keys of mapping patterns, classes of class patterns). The tree
// refers to that list by position; the caller evaluates the list in order, in
// the scope of the `match` statement, and hands the objects to the matcher
// (match.h). Every node has every field; each kind reads only some of them
// and the rest keep their zero value.
//
// A tree is immutable once built and holds no references into the syntax
// tree or the heap (names are owned texts), so one lowering can serve every
// execution of its case: lowering evaluates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace matchpat {

enum class MKind : int64_t {
  kWildcard = 0,
  kCapture = 1,
  kValue = 2,
  kAs = 3,
  kOr = 4,
  kSequence = 5,
  kMapping = 6,
  kClass = 7,
};

struct MPat {
  MKind Kind = MKind::kWildcard;
  std::string Name;               // capture: the bound name; as: the whole-subject name
  int64_t ValueIdx = 0;           // value: position of the compared value
  bool UseIs = false;             // value: singleton comparison (True, False, None)
  std::unique_ptr<MPat> Sub;      // as: the inner pattern
  std::vector<MPat> Elts;         // or: alternatives; sequence: elements (star
                                  // included); mapping: value patterns; class:
                                  // positional then keyword sub-patterns
  int64_t StarIdx = -1;           // sequence: position of the star in Elts, or -1
  std::string StarName;           // sequence: the name after `*`, empty without a star
  std::vector<int64_t> KeyIdx;    // mapping: key positions, parallel to Elts
  std::string RestName;           // mapping: the name after `**`, or empty
  int64_t ClassIdx = 0;           // class: position of the class object
  int64_t NPos = 0;               // class: how many of Elts are positional
  std::vector<std::string> KwNames;  // class: attribute names of Elts[NPos..]
};

}  // namespace matchpat
