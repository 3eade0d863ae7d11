// str.format and str.format_map: replacement fields over a template.
//
// One engine serves both methods. The template is scanned byte by byte, so
// literal text passes through unchanged whatever its encoding; all field
// syntax is ASCII. Each field is split into a name, a conversion and a spec;
// the name picks a positional argument, a keyword or a mapping entry and then
// walks a chain of attribute reads and subscriptions; the spec (after its
// nested fields are filled in) and the value go to the format-spec engine.
//
// Deliberate departures from the usual format strings: automatic and manual
// numbering may be mixed (only empty names read the counter), indexes may
// carry a sign, unknown conversions are ignored, and nested fields in a
// spec are plain names inserted as str().
// The conversions and nested insertions never fail on a script's __str__ or
// __repr__: a failing one gives the empty text.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "methods/tables.h"
#include "object/classes/attr.h"
#include "object/containers/dict.h"
#include "object/text/format.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/namespaces/intern.h"
#include "object/text/repr.h"
#include "object/text/str.h"
#include "object/containers/subscript.h"
#include "token/quote.h"

namespace methods {

using namespace object;

namespace strformat {

// What a field name resolves against. The automatic counter is shared by
// the top-level fields and the fields nested in their specs.
struct FieldSource {
  Args args;
  Kwargs kwargs;
  const Value* mapping = nullptr;  // format_map's argument, or null
  int64_t counter = 0;
};

// A decimal index: an optional sign, then ASCII digits only, within int64.
std::optional<int64_t> decimalIndex(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) negative = s[0] == '-', i = 1;
  if (i == s.size()) return std::nullopt;
  // Accumulated as a negative number so that INT64_MIN fits.
  int64_t n = 0;
  for (; i < s.size(); i++) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    int d = s[i] - '0';
    if (n < (INT64_MIN + d) / 10) return std::nullopt;
    n = n * 10 - d;
  }
  if (!negative) {
    if (n == INT64_MIN) return std::nullopt;
    n = -n;
  }
  return n;
}

Error replacementIndexError(int64_t i) {
  return Err("IndexError", "Replacement index " + std::to_string(i) + " out of range");
}

Result<Value> positional(const FieldSource& src, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(src.args.size())) return replacementIndexError(i);
  return src.args[static_cast<size_t>(i)];
}

// The value of a field name's first component: the automatic counter for an
// empty one, a positional argument for a decimal one, else a keyword, else
// the mapping's entry.
Result<Value> firstComponent(std::string_view name, FieldSource& src) {
  if (name.empty()) {
    Value v = TRY(positional(src, src.counter));
    src.counter++;
    return v;
  }
  if (auto i = decimalIndex(name)) return positional(src, *i);
  // Later keywords of the same name replace earlier ones.
  for (size_t k = src.kwargs.size(); k-- > 0;)
    if (src.kwargs[k].name->view() == name) return src.kwargs[k].value;
  Value key(NewStr(name));
  if (src.mapping != nullptr) return Index(*src.mapping, key);
  return KeyErrorFor(key);
}

// The value of a whole field name: the first component, then each ".attr"
// and "[key]" in turn.
Result<Value> resolveFieldName(std::string_view name, FieldSource& src) {
  size_t end = name.find_first_of(".[");
  if (end == std::string_view::npos) end = name.size();
  Value v = TRY(firstComponent(name.substr(0, end), src));
  size_t i = end;
  while (i < name.size()) {
    if (name[i] == '[') {
      size_t close = name.find(']', i + 1);
      if (close == std::string_view::npos) return Err("ValueError", "unmatched '[' in format field");
      std::string_view key = name.substr(i + 1, close - i - 1);
      Value k = decimalIndex(key) ? MakeInt(*decimalIndex(key)) : Value(NewStr(key));
      v = TRY(Index(v, k));
      i = close + 1;
    } else if (name[i] == '.') {
      size_t stop = name.find_first_of(".[", i + 1);
      if (stop == std::string_view::npos) stop = name.size();
      v = TRY(GetAttr(v, Intern(name.substr(i + 1, stop - i - 1)).get()));
      i = stop;
    } else {
      return Err("ValueError", "invalid format field " + token::Quote(name));
    }
  }
  return v;
}

std::string displayOrEmpty(const Value& v) {
  auto d = DisplayErr(v);
  return d.ok() ? d.take_value() : std::string();
}

std::string reprOrEmpty(const Value& v) {
  auto r = ReprErr(v);
  return r.ok() ? r.take_value() : std::string();
}

// The spec with each "{name}" replaced by the str() text of what the name
// resolves to; a "}" without an opening brace stays.
Result<std::string> resolveNestedSpec(std::string_view spec, FieldSource& src) {
  std::string out;
  for (size_t i = 0; i < spec.size(); i++) {
    if (spec[i] != '{') {
      out += spec[i];
      continue;
    }
    size_t close = spec.find('}', i + 1);
    if (close == std::string_view::npos) return Err("ValueError", "unmatched '{' in format spec");
    Value v = TRY(firstComponent(spec.substr(i + 1, close - i - 1), src));
    out += displayOrEmpty(v);
    i = close;
  }
  return out;
}

struct FieldParts {
  std::string_view name;
  char conversion = 0;
  std::string_view spec;
};

// "name!c:spec": the first ":" ends the head; in the head the first "!"
// ends the name unless it is the head's last character.
FieldParts splitFormatField(std::string_view field) {
  FieldParts p;
  size_t colon = field.find(':');
  std::string_view head = field.substr(0, colon);
  if (colon != std::string_view::npos) p.spec = field.substr(colon + 1);
  size_t bang = head.find('!');
  if (bang != std::string_view::npos && bang + 1 < head.size()) {
    p.name = head.substr(0, bang);
    p.conversion = head[bang + 1];
  } else {
    p.name = head;
  }
  return p;
}

// Appends one field's text. A plain int or str without conversion or spec,
// the commonest field, is written straight into the output.
// A field of ASCII digits alone ("{0}", "{12}"), the commonest named field:
// its index, or -1 for any other field.
int64_t plainIndex(std::string_view field) {
  if (field.empty() || field.size() > 18) return -1;
  int64_t n = 0;
  for (char c : field) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// A plain int or str as its text; false for any other value.
bool appendPlain(std::string& out, const Value& v) {
  if (v.IsSmallInt()) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v.AsSmallInt());
    out.append(buf, size_t(r.ptr - buf));  // pointer and length: the iterator form costs a replace
    return true;
  }
  if (auto* str = v.dyn<Str>()) {
    out += str->view();
    return true;
  }
  return false;
}

Status formatField(std::string& out, std::string_view field, FieldSource& src) {
  // "{}" and "{N}" skip the split and the name walk.
  int64_t index = field.empty() ? src.counter : plainIndex(field);
  if (index >= 0) {
    Value v = TRY(positional(src, index));
    if (field.empty()) src.counter++;
    if (appendPlain(out, v)) return Ok();
    return FormatAppend(out, v, {});
  }
  FieldParts parts = splitFormatField(field);
  Value v = TRY(resolveFieldName(parts.name, src));
  if (parts.conversion == 'r') v = Value(NewStr(reprOrEmpty(v)));
  else if (parts.conversion == 'a') v = Value(NewStr(AsciiRepr(v)));
  else if (parts.conversion == 's') v = Value(NewStr(displayOrEmpty(v)));
  if (parts.spec.empty() && appendPlain(out, v)) return Ok();
  if (parts.spec.find('{') == std::string_view::npos) {
    return FormatAppend(out, v, parts.spec);
  }
  std::string spec = TRY(resolveNestedSpec(parts.spec, src));
  return FormatAppend(out, v, spec);
}

Result<std::string> strFormatImpl(std::string_view tpl, FieldSource& src) {
  // No reservation: most results are short enough for the string's own
  // buffer, and reserving the template's size would allocate for them.
  std::string out;
  size_t i = 0;
  while (i < tpl.size()) {
    char c = tpl[i];
    if (c == '{') {
      if (i + 1 < tpl.size() && tpl[i + 1] == '{') {
        out += '{';
        i += 2;
        continue;
      }
      int depth = 1;
      size_t j = i + 1;
      for (; j < tpl.size(); j++) {
        if (tpl[j] == '{') depth++;
        else if (tpl[j] == '}' && --depth == 0) break;
      }
      if (j >= tpl.size()) return Err("ValueError", "unmatched '{' in format string");
      TRY(formatField(out, tpl.substr(i + 1, j - i - 1), src));
      i = j + 1;
    } else if (c == '}') {
      if (i + 1 < tpl.size() && tpl[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      return Err("ValueError", "single '}' in format string");
    } else {
      // A run of plain text at once.
      size_t j = i + 1;
      while (j < tpl.size() && tpl[j] != '{' && tpl[j] != '}') j++;
      out.append(tpl.data() + i, j - i);
      i = j;
    }
  }
  return out;
}

// The receiver's text: a str, or the str payload of a str subclass instance.
std::string_view templateOf(const Value& recv) {
  if (auto* inst = recv.dyn<Instance>())
    if (auto* s = inst->payload.dyn<Str>()) return s->view();
  auto* s = recv.dyn<Str>();
  return s != nullptr ? s->view() : std::string_view();
}

Result<Value> strFormatKw(const Value& recv, Args args, Kwargs kwargs) {
  FieldSource src{args, kwargs};
  return Value(NewStr(TRY(strFormatImpl(templateOf(recv), src))));
}

// Keyword arguments are accepted and ignored.
Result<Value> strFormatMap(const Value& recv, Args args, Kwargs) {
  if (args.size() != 1) return Err("TypeError", "format_map() takes exactly one argument");
  if (!args[0].Is(Kind::Dict) && !args[0].Is(Kind::Instance))
    return Err("TypeError", "format_map() argument must be a mapping");
  FieldSource src{{}, {}, &args[0]};
  return Value(NewStr(TRY(strFormatImpl(templateOf(recv), src))));
}

}  // namespace strformat

const KwMethodTable& StrFormatKwMethods() {
  static const KwMethodTable t = {{"format", strformat::strFormatKw}, {"format_map", strformat::strFormatMap}};
  return t;
}

}  // namespace methods
