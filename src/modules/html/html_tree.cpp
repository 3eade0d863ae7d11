// See html_tree.h.
#include "modules/html/html_tree.h"

#include <cctype>
#include <cstring>

namespace builtins::html {

// A template node stores its data in v.element like an ordinary element, so callers may read that
// member once this returns true.
bool IsElement(const GumboNode* n) { return n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE; }

// Comments use v.text as well but are left out, so their content doesn't enter collected text.
bool IsText(const GumboNode* n) {
  return n->type == GUMBO_NODE_TEXT || n->type == GUMBO_NODE_WHITESPACE || n->type == GUMBO_NODE_CDATA;
}

// Null means the node can't have children; the tree walks use that as their test for a leaf.
const GumboVector* ChildrenOf(const GumboNode* n) {
  if (n->type == GUMBO_NODE_DOCUMENT) return &n->v.document.children;
  if (IsElement(n)) return &n->v.element.children;
  return nullptr;
}

std::string TagName(const GumboNode* n) {
  if (!IsElement(n)) return "";
  const GumboElement& e = n->v.element;
  if (e.tag != GUMBO_TAG_UNKNOWN) {
    if (e.tag_namespace == GUMBO_NAMESPACE_SVG) {
      // gumbo_tag_from_original_text narrows the piece in place to the bare tag name, so it works
      // on a copy and the tree stays unchanged.
      GumboStringPiece piece = e.original_tag;
      gumbo_tag_from_original_text(&piece);
      // SVG has names with inner capitals, such as foreignObject, that the normalized lower-case
      // name would lose. A null result means no special spelling, and the common name below is
      // used.
      if (const char* svg = gumbo_normalize_svg_tagname(&piece)) return svg;
    }
    return gumbo_normalized_tagname(e.tag);
  }
  GumboStringPiece piece = e.original_tag;
  gumbo_tag_from_original_text(&piece);
  // An unknown tag has no name of its own in the library, so it is taken from the source text the
  // node points into; that text must still exist. Without source text the name is empty.
  std::string name(piece.data ? piece.data : "", piece.data ? piece.length : 0);
  // HTML names ignore case and are lowered; unknown names in SVG or MathML keep the case of the
  // source.
  if (e.tag_namespace == GUMBO_NAMESPACE_HTML)
    for (char& c : name)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

// The name must match exactly, case included. The returned pointer belongs to the tree, and null
// means the attribute is absent, which differs from an empty value.
const char* AttrValue(const GumboNode* n, std::string_view name) {
  if (!IsElement(n)) return nullptr;
  const GumboVector& attrs = n->v.element.attributes;
  for (unsigned i = 0; i < attrs.length; i++) {
    auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
    if (name == a->name) return a->value;
  }
  return nullptr;
}

// Compares whole words, so "b" isn't found in "a bc". An empty word, or one that contains white
// space, can't match.
bool HasWord(std::string_view value, std::string_view word) {
  if (word.empty()) return false;
  size_t i = 0;
  while (i < value.size()) {
    while (i < value.size() && std::isspace(static_cast<unsigned char>(value[i]))) i++;
    size_t st = i;
    while (i < value.size() && !std::isspace(static_cast<unsigned char>(value[i]))) i++;
    if (i > st && value.substr(st, i - st) == word) return true;
  }
  return false;
}

namespace {

// The code point that starts at s[i] and its length; a bad byte is itself.
char32_t DecodeAt(std::string_view s, size_t i, size_t& len) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The leading bits of the first byte give the length: 110 for two bytes, 1110 for three, 11110
  // for four. Other bytes, or a sequence cut off by the end of s, count as one byte, so a caller's
  // loop still moves on.
  int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (n == 1 || i + n > s.size()) {
    len = 1;
    return c;
  }
  // The mask keeps the payload bits of the first byte. For C2 A0 it leaves 2, and 2 << 6 combined
  // with 0x20 gives 0xA0, the no-break space.
  char32_t cp = c & (0x7f >> n);
  for (int k = 1; k < n; k++) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
  len = static_cast<size_t>(n);
  return cp;
}

bool IsSpaceCp(char32_t c) {
  switch (c) {
    case '\t': case '\n': case '\v': case '\f': case '\r': case ' ':
    case 0x85: case 0xa0: case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200a;
  }
}

// The length of the code point that ends at s[end - 1].
size_t LastLength(std::string_view s, size_t end) {
  size_t start = end - 1;
  while (start > 0 && end - start < 4 && (static_cast<unsigned char>(s[start]) & 0xc0) == 0x80) start--;
  size_t len = 0;
  DecodeAt(s, start, len);
  return start + len == end ? end - start : 1;
}

}  // namespace

std::string_view TrimSpace(std::string_view s) {
  size_t b = 0, len = 0;
  while (b < s.size() && IsSpaceCp(DecodeAt(s, b, len))) b += len;
  size_t e = s.size();
  while (e > b) {
    // Decoding the last byte alone would go wrong: "à" is C3 A0, and its A0 by itself would pass
    // for a no-break space and be cut off.
    size_t l = LastLength(s, e);
    size_t got = 0;
    if (!IsSpaceCp(DecodeAt(s, e - l, got))) break;
    e -= l;
  }
  return s.substr(b, e - b);
}

// Collects text in document order. The views point into the tree's nodes and are valid as long as
// the tree is.
void CollectText(const GumboNode* n, std::vector<std::string_view>& out) {
  std::vector<const GumboNode*> stack{n};
  while (!stack.empty()) {
    const GumboNode* cur = stack.back();
    stack.pop_back();
    if (IsText(cur)) {
      out.emplace_back(cur->v.text.text);
      continue;
    }
    if (const GumboVector* kids = ChildrenOf(cur))
      for (unsigned i = kids->length; i-- > 0;) stack.push_back(ChildAt(kids, i));
  }
}

// With ownOnly just the text nodes directly under n count: for <p>a<b>c</b>d</p> that gives "ad",
// otherwise "acd". This is what separates :containsOwn from :contains.
std::string TextOf(const GumboNode* n, bool ownOnly) {
  std::string out;
  if (ownOnly) {
    if (const GumboVector* kids = ChildrenOf(n))
      for (unsigned i = 0; i < kids->length; i++)
        if (IsText(ChildAt(kids, i))) out += ChildAt(kids, i)->v.text.text;
    return out;
  }
  std::vector<std::string_view> parts;
  CollectText(n, parts);
  for (std::string_view p : parts) out += p;
  return out;
}

namespace {

bool IsVoid(std::string_view tag) {
  static const char* const kVoid[] = {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr",
                                      "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"};
  for (const char* v : kVoid)
    if (tag == v) return true;
  return false;
}

// Elements whose text children are written as they stand.
bool IsRawText(std::string_view tag) {
  static const char* const kRaw[] = {"style", "script", "xmp", "iframe", "noembed", "noframes", "plaintext", "noscript"};
  for (const char* v : kRaw)
    if (tag == v) return true;
  return false;
}

void Escape(std::string& out, std::string_view s, bool attribute) {
  for (size_t i = 0; i < s.size(); i++) {
    char c = s[i];
    if (c == '&') out += "&amp;";
    else if (c == '\xc2' && i + 1 < s.size() && s[i + 1] == '\xa0') {
      out += "&nbsp;";
      i++;
    } else if (attribute && c == '"') out += "&quot;";
    else if (!attribute && c == '<') out += "&lt;";
    else if (!attribute && c == '>') out += "&gt;";
    else out += c;
  }
}

void OpenTag(std::string& out, const GumboNode* n, const std::string& tag) {
  out += '<';
  out += tag;
  const GumboVector& attrs = n->v.element.attributes;
  for (unsigned i = 0; i < attrs.length; i++) {
    auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
    out += ' ';
    // The parser keeps a namespaced attribute's prefix apart from its name, so it is put back
    // here. A plain xmlns attribute is in the XMLNS namespace too but has no prefix to restore.
    if (a->attr_namespace == GUMBO_ATTR_NAMESPACE_XLINK) out += "xlink:";
    else if (a->attr_namespace == GUMBO_ATTR_NAMESPACE_XML) out += "xml:";
    else if (a->attr_namespace == GUMBO_ATTR_NAMESPACE_XMLNS && std::strcmp(a->name, "xmlns") != 0) out += "xmlns:";
    out += a->name;
    out += "=\"";
    Escape(out, a->value, true);
    out += '"';
  }
  out += '>';
}

}  // namespace

// Writes root itself as well as what is below it, so an element gives its outer markup. The
// explicit stack keeps deep trees off the call stack.
std::string Serialize(const GumboNode* root) {
  std::string out;
  if (root->type == GUMBO_NODE_DOCUMENT && root->v.document.has_doctype) {
    out += "<!DOCTYPE ";
    out += root->v.document.name;
    out += '>';
  }
  // Each entry is a node to open, or (closing) an element whose children
  // are done.
  struct Step {
    const GumboNode* node;
    bool closing;
  };
  std::vector<Step> stack{{root, false}};
  while (!stack.empty()) {
    Step s = stack.back();
    stack.pop_back();
    const GumboNode* n = s.node;
    if (s.closing) {
      out += "</" + TagName(n) + ">";
      continue;
    }
    switch (n->type) {
      case GUMBO_NODE_COMMENT:
        out += "<!--";
        out += n->v.text.text;
        out += "-->";
        break;
      case GUMBO_NODE_TEXT:
      case GUMBO_NODE_WHITESPACE:
      case GUMBO_NODE_CDATA: {
        const GumboNode* p = n->parent;
        // Escaping inside script or style would change the content, since a parser doesn't decode
        // entities there. The parent decides, so this also works when root is such a text node.
        if (p && IsElement(p) && IsRawText(TagName(p))) out += n->v.text.text;
        else Escape(out, n->v.text.text, false);
        break;
      }
      case GUMBO_NODE_ELEMENT:
      case GUMBO_NODE_TEMPLATE: {
        std::string tag = TagName(n);
        OpenTag(out, n, tag);
        // A void element is written without an end tag, unless it has children in the tree; then
        // it goes through the normal path so they aren't lost.
        if (IsVoid(tag) && n->v.element.children.length == 0) break;
        // The closing step is pushed before the children, so it comes off the stack after them and
        // all they contain: for <p><b></b></p>, </b> is written before </p>.
        stack.push_back({n, true});
        const GumboVector& kids = n->v.element.children;
        for (unsigned i = kids.length; i-- > 0;) stack.push_back({ChildAt(&kids, i), false});
        break;
      }
      case GUMBO_NODE_DOCUMENT: {
        const GumboVector& kids = n->v.document.children;
        for (unsigned i = kids.length; i-- > 0;) stack.push_back({ChildAt(&kids, i), false});
        break;
      }
    }
  }
  return out;
}

}  // namespace builtins::html
