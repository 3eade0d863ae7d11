// CSS selector groups over the libgumbo tree: compiling the selector text
// and testing an element against it. The language: type and universal
// selectors, #id, .class, the attribute forms (= ~= |= ^= $= *= plus != and
// #=(regex)), the four combinators, groups, :not/:has/:haschild,
// :contains/:containsOwn, :matches/:matchesOwn, the structural
// pseudo-classes with an+b, :empty, :root, :link, :lang, :input, :enabled,
// :disabled, :checked, and the user-action ones that never match.
#pragma once

#include <gumbo.h>

#include <memory>
#include <string>
#include <string_view>

namespace builtins::html {

struct SelectorGroup;

class Selector {
 public:
  // The compiled group, or null with the reason in `error`.
  static std::unique_ptr<Selector> Compile(std::string_view text, std::string& error);
  ~Selector();
  // Whether the node is an element that one selector of the group matches.
  bool Matches(const GumboNode* n) const;

 private:
  explicit Selector(std::shared_ptr<SelectorGroup> g);
  std::shared_ptr<SelectorGroup> group_;
};

}  // namespace builtins::html
