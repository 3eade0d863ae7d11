// Reading the HTML5 tree that libgumbo builds: tag names, attributes, text
// and the serialisation back to HTML. Every walk keeps its own stack, so a
// document nested a hundred thousand levels deep costs heap, not the
// thread's stack. Used by the _bs4 module and its selector matcher.
#pragma once

#include <gumbo.h>

#include <string>
#include <string_view>
#include <vector>

namespace builtins::html {

// Elements and template elements (both carry a GumboElement).
bool IsElement(const GumboNode* n);
// Text of every kind: text, white space and CDATA nodes.
bool IsText(const GumboNode* n);
// The children of a document or an element; null for any other node.
const GumboVector* ChildrenOf(const GumboNode* n);
inline const GumboNode* ChildAt(const GumboVector* v, unsigned i) { return static_cast<const GumboNode*>(v->data[i]); }

// An element's tag name as the parser stores it (lower case for HTML
// elements, the original spelling for unknown ones); "" for other nodes.
std::string TagName(const GumboNode* n);
// The value of the element's first attribute named exactly `name`, or null.
const char* AttrValue(const GumboNode* n, std::string_view name);

// Whether the white-space separated words of value include word.
bool HasWord(std::string_view value, std::string_view word);

// White space in the Unicode sense, and trimming of it at both ends.
std::string_view TrimSpace(std::string_view s);
inline bool IsBlank(std::string_view s) { return TrimSpace(s).empty(); }

// The texts of the node (when a text node) and of its whole subtree, in
// document order.
void CollectText(const GumboNode* n, std::vector<std::string_view>& out);
// The node's subtree text joined without separator; only its own text
// children when ownOnly.
std::string TextOf(const GumboNode* n, bool ownOnly);

// The node and its subtree as HTML (a document with its doctype).
std::string Serialize(const GumboNode* n);

}  // namespace builtins::html
