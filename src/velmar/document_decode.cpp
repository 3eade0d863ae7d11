// Decoding a document text by the format's reading rules: keys match their
// field also in another letter case, the later of two keys for one field
// wins, null leaves a field empty, unknown keys are ignored, and a value of
// the wrong JSON kind (a fraction in an integer field, a number beyond a
// single's range) fails the whole decoding.
#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "velmar/document.h"

namespace velmar {
namespace {

using object::Error;
using object::Result;
using object::Status;

// A JSON value with its object members in document order, duplicates kept,
// and the text of numbers as written.
struct Node {
  // Int is a whole number that fits int64_t, and Num is any other number. The default Null
  // matters: a fresh Node already stands for a JSON null.
  enum class K { Null, Bool, Int, Num, Str, Arr, Obj } k = K::Null;
  bool b = false;
  int64_t i = 0;
  double d = 0;
  std::string s;  // string value, or a number's text
  std::vector<Node> items;
  std::vector<std::pair<std::string, Node>> members;
};

// Menus nest; so may a hostile file. Deeper documents are refused.
constexpr size_t kMaxDepth = 64;

// Builds the Node tree from parser events, because the library's own tree keeps one value per name
// and sorts the names, which would lose duplicates and document order. Each callback returns true
// to go on and false to stop the parse.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  bool null() override { return put(Node{}); }
  bool boolean(bool v) override {
    Node n;
    n.k = Node::K::Bool;
    n.b = v;
    return put(std::move(n));
  }
  bool number_integer(number_integer_t v) override { return integer(v, std::to_string(v)); }
  bool number_unsigned(number_unsigned_t v) override {
    // A whole number above INT64_MAX can't be held in i, so it becomes a Num: 9223372036854775808
    // is still accepted by a double field but refused by an integer field.
    if (v > static_cast<number_unsigned_t>(INT64_MAX)) return number(static_cast<double>(v), std::to_string(v));
    return integer(static_cast<int64_t>(v), std::to_string(v));
  }
  bool number_float(number_float_t v, const string_t& raw) override { return number(v, raw); }
  bool string(string_t& v) override {
    Node n;
    n.k = Node::K::Str;
    n.s = std::move(v);
    return put(std::move(n));
  }
  bool binary(binary_t&) override { return false; }
  bool start_object(std::size_t) override { return open(Node::K::Obj); }
  bool key(string_t& k) override {
    // Held until the value's event arrives. put moves it into the member as soon as a nested
    // object opens, before that object's own keys overwrite it.
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Node::K::Arr); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // The first message is kept, so a later report can't replace it.
    if (error.empty()) error = e.what();
    return false;
  }

  Node root;
  std::string error;

 private:
  // Fills both i and d, so that fields of a floating type accept whole numbers such as 120 without
  // a conversion of their own.
  bool integer(int64_t v, std::string raw) {
    Node n;
    n.k = Node::K::Int;
    n.i = v;
    n.d = static_cast<double>(v);
    n.s = std::move(raw);
    return put(std::move(n));
  }
  bool number(double v, const std::string& raw) {
    Node n;
    n.k = Node::K::Num;
    n.d = v;
    n.s = raw;
    return put(std::move(n));
  }
  // Stores a finished or just opened node in the innermost open container, or as the root when
  // none is open, and returns its address there. The callbacks returning bool use that non-null
  // pointer as "go on"; open keeps it on the stack.
  Node* put(Node n) {
    if (stack_.empty()) {
      root = std::move(n);
      return &root;
    }
    Node* top = stack_.back();
    if (top->k == Node::K::Arr) {
      top->items.push_back(std::move(n));
      return &top->items.back();
    }
    top->members.emplace_back(std::move(key_), std::move(n));
    return &top->members.back().second;
  }
  bool open(Node::K k) {
    // The root container opens at stack size 0, so 64 nested containers pass and the 65th is
    // refused.
    if (stack_.size() >= kMaxDepth) {
      error = "nesting deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    Node n;
    n.k = k;
    // The stored address stays valid while the container is open: only the innermost container's
    // vector grows, and the children it may move by growing are closed already and off the stack.
    // Adding to an outer container while an inner one is open would leave dangling pointers.
    stack_.push_back(put(std::move(n)));
    return true;
  }
  bool close() {
    // The node already sits in its parent, so closing only drops the pointer.
    stack_.pop_back();
    return true;
  }

  // The open containers from the outermost to the innermost, pointing into root; not owned.
  std::vector<Node*> stack_;
  std::string key_;
};

const char* KindName(const Node& n) {
  switch (n.k) {
    case Node::K::Null: return "null";
    case Node::K::Bool: return "a boolean";
    case Node::K::Int:
    case Node::K::Num: return "a number";
    case Node::K::Str: return "a string";
    case Node::K::Arr: return "an array";
    case Node::K::Obj: return "an object";
  }
  return "?";
}

// Numbers are shown by their text rather than their kind, as in "forms[0].name: expected a string,
// got the number 12".
Error Wrong(const std::string& where, const char* want, const Node& n) {
  std::string got = n.k == Node::K::Int || n.k == Node::K::Num ? "the number " + n.s : std::string(KindName(n));
  return Error::Text(where + ": expected " + want + ", got " + got);
}

// Null returns before out is touched, as in the other readers here. The field keeps its default,
// or what an earlier duplicate key stored.
Status Text(const Node& n, const std::string& where, std::string& out) {
  if (n.k == Node::K::Null) return object::Ok();
  if (n.k != Node::K::Str) return Wrong(where, "a string", n);
  out = n.s;
  return object::Ok();
}

Status Flag(const Node& n, const std::string& where, bool& out) {
  if (n.k == Node::K::Null) return object::Ok();
  if (n.k != Node::K::Bool) return Wrong(where, "a boolean", n);
  out = n.b;
  return object::Ok();
}

Status Double(const Node& n, const std::string& where, double& out) {
  if (n.k == Node::K::Null) return object::Ok();
  // Int is accepted too, as its d was filled while the tree was built.
  if (n.k != Node::K::Int && n.k != Node::K::Num) return Wrong(where, "a number", n);
  if (!std::isfinite(n.d)) return Error::Text(where + ": the number " + n.s + " is out of range");
  out = n.d;
  return object::Ok();
}

Status Single(const Node& n, const std::string& where, float& out) {
  double d = 0;
  // Null has to be caught here: Double would succeed on it and leave d at 0, which would then
  // overwrite out.
  if (n.k == Node::K::Null) return object::Ok();
  TRY(Double(n, where, d));
  // A double slightly above FLT_MAX may still round down to it, so only a value that becomes
  // infinite is refused: 3.4028235e38 passes, 3.5e38 does not.
  if (std::fabs(d) > FLT_MAX && std::isinf(static_cast<float>(d)))
    return Error::Text(where + ": the number " + n.s + " is out of range for a single");
  out = static_cast<float>(d);
  return object::Ok();
}

Status Integer(const Node& n, const std::string& where, int64_t& out) {
  if (n.k == Node::K::Null) return object::Ok();
  // The spelling decides, not the value: 3.0 and 1e2 arrive as Num and are refused, though both
  // are whole.
  if (n.k != Node::K::Int) return Wrong(where, "an integer", n);
  out = n.i;
  return object::Ok();
}

Status Texts(const Node& n, const std::string& where, std::vector<std::string>& out) {
  if (n.k == Node::K::Null) return object::Ok();
  if (n.k != Node::K::Arr) return Wrong(where, "an array", n);
  // A second key for the same field replaces the list instead of adding to it.
  out.clear();
  for (size_t i = 0; i < n.items.size(); i++) {
    // A fresh string for each element makes a null element an empty text that keeps its place.
    // App::cells and App::cellTypes are paired by index, so places must not shift.
    std::string s;
    TRY(Text(n.items[i], where + "[" + std::to_string(i) + "]", s));
    out.push_back(std::move(s));
  }
  return object::Ok();
}

template <class R>
using FieldFn = std::function<Status(const Node&, const std::string&, R&)>;

// One row of a record's table: the key as it is matched and as it appears in error paths, and the
// reader that stores the value into an R.
template <class R>
struct Field {
  const char* key;
  FieldFn<R> read;
};

// Folds ASCII letters only, so "TABINDEX" matches "tabIndex" while other characters must agree
// byte for byte, whatever the locale.
bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Walks the members in document order and gives each to the first row whose key matches, so a
// later duplicate is read over an earlier one. A member without a row falls through unread. The
// first failing reader ends the walk.
template <class R>
Status Record(const Node& n, const std::string& where, const std::vector<Field<R>>& fields, R& out) {
  if (n.k == Node::K::Null) return object::Ok();
  if (n.k != Node::K::Obj) return Wrong(where, "an object", n);
  for (const auto& [key, value] : n.members) {
    for (const Field<R>& f : fields) {
      if (!SameKey(key, f.key)) continue;
      // The path uses the table's spelling, not the document's, and grows with each level, as in
      // "forms[0].controls[2].width". At the root there is no leading dot.
      TRY(f.read(value, where.empty() ? std::string(f.key) : where + "." + f.key, out));
      break;
    }
  }
  return object::Ok();
}

template <class R>
Status Records(const Node& n, const std::string& where, const std::vector<Field<R>>& fields, std::vector<R>& out) {
  if (n.k == Node::K::Null) return object::Ok();
  if (n.k != Node::K::Arr) return Wrong(where, "an array", n);
  out.clear();
  for (size_t i = 0; i < n.items.size(); i++) {
    // Each element starts from a default record, so nothing carries over from the one before, and
    // a null element gives a default record in its place.
    R r{};
    TRY(Record(n.items[i], where + "[" + std::to_string(i) + "]", fields, r));
    out.push_back(std::move(r));
  }
  return object::Ok();
}

// Each macro makes one table row: R is the record type, k the JSON key and m the member the value
// is stored in. They are undefined again after the tables.
#define TEXT(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Text(n, w, r.m); }}
#define FLAG(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Flag(n, w, r.m); }}
#define SINGLE(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Single(n, w, r.m); }}
#define DOUBLE(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Double(n, w, r.m); }}
#define INTEGER(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Integer(n, w, r.m); }}
#define TEXTS(R, k, m) Field<R>{k, [](const Node& n, const std::string& w, R& r) { return Texts(n, w, r.m); }}

// The table is built on the first call and shared afterwards. A member absent here is not read
// from documents, so a new field of Control needs a row too. The key "default" maps to isDefault
// because default is a C++ keyword.
const std::vector<Field<Control>>& ControlFields() {
  static const std::vector<Field<Control>> f = {
      TEXT(Control, "type", type),       TEXT(Control, "name", name),
      TEXT(Control, "text", text),       SINGLE(Control, "x", x),
      SINGLE(Control, "y", y),           SINGLE(Control, "width", width),
      SINGLE(Control, "height", height), TEXTS(Control, "options", options),
      DOUBLE(Control, "min", min),       DOUBLE(Control, "max", max),
      DOUBLE(Control, "value", value),   TEXT(Control, "onClick", onClick),
      TEXT(Control, "onChange", onChange), FLAG(Control, "disabled", disabled),
      FLAG(Control, "hidden", hidden),   TEXT(Control, "backColor", backColor),
      TEXT(Control, "foreColor", foreColor), DOUBLE(Control, "fontSize", fontSize),
      FLAG(Control, "fontBold", fontBold), DOUBLE(Control, "interval", interval),
      TEXT(Control, "repeat", repeat),   TEXT(Control, "tab", tab),
      INTEGER(Control, "page", page),    TEXT(Control, "tooltip", tooltip),
      FLAG(Control, "default", isDefault), FLAG(Control, "cancel", cancel),
      INTEGER(Control, "tabIndex", tabIndex), FLAG(Control, "locked", locked),
      TEXT(Control, "alignment", alignment), INTEGER(Control, "maxLength", maxLength),
      FLAG(Control, "password", password), FLAG(Control, "readOnly", readOnly),
      TEXT(Control, "borderStyle", borderStyle), FLAG(Control, "wordWrap", wordWrap),
      FLAG(Control, "editable", editable), TEXT(Control, "formula", formula),
      TEXT(Control, "anchor", anchor),   TEXT(Control, "dock", dock),
      TEXT(Control, "mode", mode),       TEXT(Control, "shape", shape),
      TEXT(Control, "fillColor", fillColor), TEXT(Control, "borderColor", borderColor),
      DOUBLE(Control, "smallChange", smallChange), DOUBLE(Control, "largeChange", largeChange),
  };
  return f;
}

// The "items" row refers back to this table. That works because the lambda calls MenuFields only
// while decoding, when f is complete; a call while f is being initialized would re-enter its own
// initialization. kMaxDepth bounds the recursion, each submenu level using an array and an object.
const std::vector<Field<MenuItem>>& MenuFields() {
  static const std::vector<Field<MenuItem>> f = {
      TEXT(MenuItem, "name", name),
      TEXT(MenuItem, "caption", caption),
      TEXT(MenuItem, "shortcut", shortcut),
      Field<MenuItem>{"items", [](const Node& n, const std::string& w,
                                  MenuItem& r) { return Records(n, w, MenuFields(), r.items); }},
      FLAG(MenuItem, "popup", popup),
  };
  return f;
}

const std::vector<Field<Form>>& FormFields() {
  static const std::vector<Field<Form>> f = {
      TEXT(Form, "name", name),
      TEXT(Form, "title", title),
      SINGLE(Form, "width", width),
      SINGLE(Form, "height", height),
      Field<Form>{"controls",
                  [](const Node& n, const std::string& w, Form& r) { return Records(n, w, ControlFields(), r.controls); }},
      Field<Form>{"menus",
                  [](const Node& n, const std::string& w, Form& r) { return Records(n, w, MenuFields(), r.menus); }},
      FLAG(Form, "fixed", fixed),
      TEXT(Form, "backColor", backColor),
      TEXT(Form, "foreColor", foreColor),
      FLAG(Form, "noScroll", noScroll),
  };
  return f;
}

const std::vector<Field<CodeFile>>& FileFields() {
  static const std::vector<Field<CodeFile>> f = {TEXT(CodeFile, "name", name), TEXT(CodeFile, "code", code)};
  return f;
}

// The root table, from which the others are reached. If "code" is absent or null, App::code stays
// empty, which makes Load look for the sibling script.
const std::vector<Field<App>>& AppFields() {
  static const std::vector<Field<App>> f = {
      TEXT(App, "name", name),
      Field<App>{"forms", [](const Node& n, const std::string& w, App& r) { return Records(n, w, FormFields(), r.forms); }},
      TEXT(App, "code", code),
      Field<App>{"files", [](const Node& n, const std::string& w, App& r) { return Records(n, w, FileFields(), r.files); }},
      TEXTS(App, "cells", cells),
      TEXTS(App, "cellTypes", cellTypes),
      TEXT(App, "appearance", appearance),
      FLAG(App, "plotly", plotly),
      TEXT(App, "icon", icon),
      TEXT(App, "version", version),
  };
  return f;
}

#undef TEXT
#undef FLAG
#undef SINGLE
#undef DOUBLE
#undef INTEGER
#undef TEXTS

}  // namespace

Result<App> DecodeApp(std::string_view text) {
  TreeBuilder b;
  // The last two arguments make text after the JSON value an error and refuse comments. The
  // fallback message serves a stop that left no error text.
  if (!nlohmann::json::sax_parse(text.begin(), text.end(), &b, nlohmann::json::input_format_t::json, true, false))
    return Error::Text(b.error.empty() ? std::string("not a JSON text") : b.error);
  App app;
  // The empty path marks the root. A document that is just null passes here and gives a default
  // App.
  TRY(Record(b.root, "", AppFields(), app));
  return app;
}

}  // namespace velmar
