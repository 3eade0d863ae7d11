// The _bs4 module: HTML documents parsed by libgumbo (HTML5 tree
// construction) and questions about their nodes by integer handle; the
// embedded bs4 module wraps the handles in Tag objects.
//
// Handles count up through the process and are never reused, so a stale
// handle names nothing rather than another node. A document stays in the
// node table until the last owner object that own(doc) handed out goes
// away (bs4 keeps one in every soup and tag); then all its handles and its
// tree are released. A document nobody owns stays for the process.
//
// The selector matcher (html_select.cpp) and the serialiser (html_tree.cpp)
// are our own; every walk over a tree keeps an explicit stack.
#include <gumbo.h>

#include <unordered_map>
#include <vector>

#include "builtins/common.h"
#include "modules/html/html_select.h"
#include "modules/html/html_tree.h"
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "builtins/nativestate.h"
#include "object/containers/dict.h"
#include "object/containers/list.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

struct HtmlDoc {
  GumboOutput* out = nullptr;
  std::vector<int64_t> handles;
  int owners = 0;
};

struct NodeEntry {
  HtmlDoc* doc;
  const GumboNode* node;
};

// The process-wide node table. Script calls run one at a time (the engine
// lock), so it needs no lock of its own.
struct NodeTable {
  int64_t next = 0;
  std::unordered_map<int64_t, NodeEntry> byHandle;
  std::unordered_map<const GumboNode*, int64_t> byNode;
};

NodeTable& nodes() {
  static NodeTable* t = new NodeTable();  // outlives every owner, even at exit
  return *t;
}

int64_t regNode(HtmlDoc* doc, const GumboNode* n) {
  NodeTable& t = nodes();
  auto it = t.byNode.find(n);
  if (it != t.byNode.end()) return it->second;
  int64_t h = t.next++;
  t.byNode.emplace(n, h);
  t.byHandle.emplace(h, NodeEntry{doc, n});
  doc->handles.push_back(h);
  return h;
}

void releaseDoc(HtmlDoc* doc) {
  NodeTable& t = nodes();
  for (int64_t h : doc->handles) {
    auto it = t.byHandle.find(h);
    if (it == t.byHandle.end()) continue;
    t.byNode.erase(it->second.node);
    t.byHandle.erase(it);
  }
  gumbo_destroy_output(&kGumboDefaultOptions, doc->out);
  delete doc;
}

// What own(doc) hands out: the document lives while one of these does.
struct DocOwner {
  explicit DocOwner(HtmlDoc* d) : doc(d) { doc->owners++; }
  DocOwner(const DocOwner&) = delete;
  DocOwner& operator=(const DocOwner&) = delete;
  ~DocOwner() {
    if (--doc->owners == 0) releaseDoc(doc);
  }
  HtmlDoc* doc;
};

// The node named by the first argument: an int64 int or a bool.
const NodeEntry* nodeAt(Args a) {
  if (a.empty()) return nullptr;
  int64_t h;
  if (a[0].IsSmallInt()) h = a[0].AsSmallInt();
  else if (a[0].IsBool()) h = a[0].AsBool() ? 1 : 0;
  else return nullptr;
  auto it = nodes().byHandle.find(h);
  return it == nodes().byHandle.end() ? nullptr : &it->second;
}

std::string textArg(Args a, size_t i) {
  Ref<Str> s = argStr(a, i);
  return s ? std::string(s->view()) : std::string();
}

Value str(std::string s) { return Value(NewStr(std::move(s))); }

Result<Value> bs4Parse(const Value&, Args a) {
  Ref<Str> markup = argStr(a, 0);
  if (!markup) return Err("TypeError", "BeautifulSoup() markup must be str");
  GumboOptions opts = kGumboDefaultOptions;
  opts.max_errors = 0;  // parse errors are not reported; keep none
  GumboOutput* out = gumbo_parse_with_options(&opts, markup->value().data(), markup->value().size());
  if (out == nullptr) return Err("ValueError", "could not parse HTML: the parser gave no document");
  auto* doc = new HtmlDoc{out, {}, 0};
  return Value::Int(regNode(doc, out->document));
}

Result<Value> bs4Own(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr || e->node->type != GUMBO_NODE_DOCUMENT) return Value();
  return Value(New<NativeState<DocOwner>>("_bs4.Document", e->doc));
}

Result<Value> bs4Name(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  return str(e ? html::TagName(e->node) : std::string());
}

Result<Value> bs4Attrs(const Value&, Args a) {
  auto d = NewDict();
  const NodeEntry* e = nodeAt(a);
  if (e && html::IsElement(e->node)) {
    const GumboVector& attrs = e->node->v.element.attributes;
    for (unsigned i = 0; i < attrs.length; i++) {
      auto* at = static_cast<const GumboAttribute*>(attrs.data[i]);
      TRY(d->Set(str(at->name), str(at->value)));
    }
  }
  return Value(d);
}

Result<Value> bs4Get(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr) return Value();
  const char* v = html::AttrValue(e->node, textArg(a, 1));
  return v ? str(v) : Value();
}

Result<Value> bs4Text(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr) return str("");
  std::string sep = textArg(a, 1);
  bool strip = a.size() > 2 && a[2].IsBool() && a[2].AsBool();
  std::vector<std::string_view> parts;
  html::CollectText(e->node, parts);
  std::string out;
  bool first = true;
  for (std::string_view p : parts) {
    if (strip) {
      p = html::TrimSpace(p);
      if (p.empty()) continue;
    }
    if (!first) out += sep;
    out += p;
    first = false;
  }
  return str(std::move(out));
}

Result<Value> bs4String(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr) return Value();
  const GumboNode* n = e->node;
  // Down through a chain of single elements (a loop: the chain may be deep).
  for (;;) {
    const GumboVector* kids = html::ChildrenOf(n);
    if (kids == nullptr) return Value();
    int texts = 0, elements = 0;
    const GumboNode *text = nullptr, *element = nullptr;
    for (unsigned i = 0; i < kids->length; i++) {
      const GumboNode* k = html::ChildAt(kids, i);
      if (html::IsElement(k)) {
        elements++;
        element = k;
      } else if (html::IsText(k) && !html::IsBlank(k->v.text.text)) {
        texts++;
        text = k;
      }
    }
    if (elements == 1 && texts == 0) {
      regNode(e->doc, element);
      n = element;
      continue;
    }
    if (texts == 1 && elements == 0) return str(text->v.text.text);
    return Value();
  }
}

Result<Value> bs4Children(const Value&, Args a) {
  std::vector<Value> items;
  const NodeEntry* e = nodeAt(a);
  if (e)
    if (const GumboVector* kids = html::ChildrenOf(e->node))
      for (unsigned i = 0; i < kids->length; i++)
        if (html::IsElement(html::ChildAt(kids, i))) items.push_back(Value::Int(regNode(e->doc, html::ChildAt(kids, i))));
  return Value(NewList(std::move(items)));
}

Result<Value> bs4Parent(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr || e->node->parent == nullptr) return Value::Int(-1);
  return Value::Int(regNode(e->doc, e->node->parent));
}

bool matchAttrs(const GumboNode* n, const std::vector<std::pair<std::string, std::string>>& wanted) {
  for (const auto& [name, want] : wanted) {
    const char* v = html::AttrValue(n, name);
    if (v == nullptr) return false;
    if (name == "class" ? !html::HasWord(v, want) : want != v) return false;
  }
  return true;
}

Result<Value> bs4FindAll(const Value&, Args a) {
  std::vector<Value> items;
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr) return Value(NewList(std::move(items)));
  std::string name = textArg(a, 1);
  std::vector<std::pair<std::string, std::string>> wanted;
  if (a.size() > 2)
    if (auto* d = a[2].dyn<Dict>())
      d->ForEach([&](const Value& k, const Value& v) {
        const Str *ks = k.dyn<Str>(), *vs = v.dyn<Str>();
        if (ks && vs) wanted.emplace_back(ks->value(), vs->value());
      });
  bool recursive = !(a.size() > 3 && a[3].IsBool() && !a[3].AsBool());
  std::vector<const GumboNode*> stack;
  auto pushKids = [&](const GumboNode* n) {
    if (const GumboVector* kids = html::ChildrenOf(n))
      for (unsigned i = kids->length; i-- > 0;)
        if (html::IsElement(html::ChildAt(kids, i))) stack.push_back(html::ChildAt(kids, i));
  };
  pushKids(e->node);
  while (!stack.empty()) {
    const GumboNode* n = stack.back();
    stack.pop_back();
    if ((name.empty() || html::TagName(n) == name) && matchAttrs(n, wanted))
      items.push_back(Value::Int(regNode(e->doc, n)));
    if (recursive) pushKids(n);
  }
  return Value(NewList(std::move(items)));
}

// Double-quoted, with backslash escapes for quotes, backslashes and
// characters that do not print.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  static const char* kHex = "0123456789abcdef";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\n') out += "\\n";
    else if (c == '\t') out += "\\t";
    else if (c == '\r') out += "\\r";
    else if (c < 0x20 || c == 0x7f) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else out += static_cast<char>(c);
  }
  return out + "\"";
}

Result<Value> bs4Select(const Value&, Args a) {
  std::string text = textArg(a, 1);
  std::string why;
  std::unique_ptr<html::Selector> sel = html::Selector::Compile(text, why);
  if (!sel) return Err("ValueError", "invalid CSS selector " + quoted(text) + ": " + why);
  std::vector<Value> items;
  const NodeEntry* e = nodeAt(a);
  if (e == nullptr) return Value(NewList(std::move(items)));
  std::vector<const GumboNode*> stack{e->node};
  while (!stack.empty()) {
    const GumboNode* n = stack.back();
    stack.pop_back();
    if (sel->Matches(n)) items.push_back(Value::Int(regNode(e->doc, n)));
    if (const GumboVector* kids = html::ChildrenOf(n))
      for (unsigned i = kids->length; i-- > 0;)
        if (html::IsElement(html::ChildAt(kids, i))) stack.push_back(html::ChildAt(kids, i));
  }
  return Value(NewList(std::move(items)));
}

Result<Value> bs4Decode(const Value&, Args a) {
  const NodeEntry* e = nodeAt(a);
  return str(e ? html::Serialize(e->node) : std::string());
}

}  // namespace

Ref<Module> Bs4Module() {
  return ModuleBuilder("_bs4")
      .fn("parse", bs4Parse)
      .fn("name", bs4Name)
      .fn("attrs", bs4Attrs)
      .fn("get", bs4Get)
      .fn("text", bs4Text)
      .fn("string", bs4String)
      .fn("children", bs4Children)
      .fn("parent", bs4Parent)
      .fn("find_all", bs4FindAll)
      .fn("select", bs4Select)
      .fn("decode", bs4Decode)
      .fn("own", bs4Own)
      .build();
}

}  // namespace builtins
