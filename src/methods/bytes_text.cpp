// bytes and bytearray methods that pad, classify, change case, join and
// translate. Bytes have their ASCII meaning only: 52 letters, ten digits,
// six white-space bytes; 0x80..0xFF belong to no class and never change
// case.
//
// Each family is a template over what its registrations differ in (the
// alignment, the test, the result type), so one body serves both types. A
// method registered under "bytes" reads its receiver with BytesOf, since the
// unbound form may hand it a bytearray; its result stays bytes, except for
// the padding methods, whose result follows the receiver.
#include "methods/args.h"
#include "methods/bytes_common.h"
#include "methods/tables.h"
#include "object/text/bytearray.h"
#include "object/text/byteslike.h"
#include "object/iteration/iter.h"

namespace methods {

using namespace object;

namespace {

// ljust, rjust and center; the count check is worded "just" for all three.
template <char Align>
Result<Value> bytesPad(const Value& self, Args args) {
  TRY(Arity("just", args, 1, 2));
  const int64_t width = OptionalInt(args[0]).value_or(0);
  char fill = ' ';
  if (args.size() > 1) {
    auto f = BytesLike(args[1]);
    if (!f || f->size() != 1) return Err("TypeError", "fill byte must be a byte string of length 1");
    fill = (*f)[0];
  }
  const bool mut = self.Is(Kind::ByteArray);
  std::string_view data = BytesOf(self);
  const int64_t n = width - static_cast<int64_t>(data.size());
  if (n <= 0) return BytesWrap(std::string(data), mut);
  TRY(CheckGrowth(data.size(), static_cast<uint64_t>(n)));
  int64_t left = 0;
  if (Align == '>') left = n;
  // When n is odd the extra byte goes left for an odd width, right for an even one.
  if (Align == '^') left = n / 2 + (n & width & 1);
  std::string out = BytesFill(fill, left);
  out.append(data);
  out.append(BytesFill(fill, n - left));
  return BytesWrap(std::move(out), mut);
}

template <bool Mut>
Result<Value> bytesZfill(const Value& self, Args args) {
  TRY(Arity("zfill", args, 1, 1));
  const int64_t width = OptionalInt(args[0]).value_or(0);
  std::string_view data = BytesOf(self);
  const int64_t len = static_cast<int64_t>(data.size());
  if (len >= width) return BytesWrap(std::string(data), Mut);
  TRY(CheckGrowth(data.size(), static_cast<uint64_t>(width - len)));
  std::string out;
  out.reserve(static_cast<size_t>(width));
  if (!data.empty() && (data[0] == '+' || data[0] == '-')) {
    out.push_back(data[0]);
    data.remove_prefix(1);
  }
  out.append(BytesFill('0', width - len));
  out.append(data);
  return BytesWrap(std::move(out), Mut);
}

// The column rule of expandtabs: the spaces a tab at `column` becomes.
inline int64_t tabPad(int64_t column, int64_t tabsize) { return tabsize > 0 ? tabsize - column % tabsize : 0; }

template <bool Mut>
Result<Value> bytesExpandtabs(const Value& self, Args args) {
  int64_t tabsize = 8;
  if (!args.empty()) tabsize = OptionalInt(args[0]).value_or(8);
  std::string_view data = BytesOf(self);
  // The result's size first: a few tabs with a huge tabsize must fail
  // before anything is built.
  uint64_t size = 0;
  int64_t column = 0;
  for (char c : data) {
    if (c == '\t') {
      const int64_t pad = tabPad(column, tabsize);
      TRY(CheckGrowth(size, static_cast<uint64_t>(pad)));
      size += static_cast<uint64_t>(pad);
      column += pad;
    } else {
      ++size;
      column = (c == '\n' || c == '\r') ? 0 : column + 1;
    }
  }
  std::string out;
  out.reserve(size);
  column = 0;
  for (char c : data) {
    if (c == '\t') {
      const int64_t pad = tabPad(column, tabsize);
      out.append(static_cast<size_t>(pad), ' ');
      column += pad;
    } else {
      out.push_back(c);
      column = (c == '\n' || c == '\r') ? 0 : column + 1;
    }
  }
  return BytesWrap(std::move(out), Mut);
}

template <bool (*Test)(uint8_t)>
Result<Value> bytesPred(const Value& self, Args) {
  std::string_view data = BytesOf(self);
  if (data.empty()) return BoolOf(false);
  for (char c : data)
    if (!Test(static_cast<uint8_t>(c))) return BoolOf(false);
  return BoolOf(true);
}

// isupper / islower: at least one letter of the tested case, none of the other.
template <bool Upper>
Result<Value> bytesCasePred(const Value& self, Args) {
  bool cased = false;
  for (char c : BytesOf(self)) {
    const auto b = static_cast<uint8_t>(c);
    if (Upper ? ByteIsLower(b) : ByteIsUpper(b)) return BoolOf(false);
    if (Upper ? ByteIsUpper(b) : ByteIsLower(b)) cased = true;
  }
  return BoolOf(cased);
}

// A letter after a letter is lowered, any other letter raised; every byte
// that is not an ASCII letter ends a word.
std::string bytesTitle(std::string_view data) {
  std::string out(data);
  bool previous = false;
  for (char& c : out) {
    if (ByteIsAlpha(static_cast<uint8_t>(c))) {
      c = previous ? ByteLower(c) : ByteUpper(c);
      previous = true;
    } else {
      previous = false;
    }
  }
  return out;
}

std::string bytesCapitalize(std::string_view data) {
  std::string out(data);
  for (size_t i = 0; i < out.size(); ++i) out[i] = i == 0 ? ByteUpper(out[i]) : ByteLower(out[i]);
  return out;
}

std::string bytesSwapcase(std::string_view data) {
  std::string out(data);
  for (char& c : out) c = ByteIsUpper(static_cast<uint8_t>(c)) ? ByteLower(c) : ByteUpper(c);
  return out;
}

std::string bytesUpper(std::string_view data) {
  std::string out(data);
  for (char& c : out) c = ByteUpper(c);
  return out;
}

std::string bytesLower(std::string_view data) {
  std::string out(data);
  for (char& c : out) c = ByteLower(c);
  return out;
}

template <std::string (*Transform)(std::string_view), bool Mut>
Result<Value> bytesCaseMethod(const Value& self, Args) {
  return BytesWrap(Transform(BytesOf(self)), Mut);
}

Result<Value> bytesJoin(const Value& self, Args args) {
  if (args.size() != 1) return Err("TypeError", "join() takes exactly one argument");
  // The whole iterable is drained first: its script code may change a
  // bytearray separator, which is read only afterwards.
  std::vector<Value> items = TRY(IterValues(args[0]));
  std::vector<std::string_view> pieces;
  pieces.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    auto piece = BytesLike(items[i]);
    if (!piece) return Err("TypeError", "sequence item " + std::to_string(i) + ": expected a bytes-like object");
    pieces.push_back(*piece);
  }
  std::string_view sep = BytesOf(self);
  uint64_t size = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    const uint64_t more = pieces[i].size() + (i > 0 ? sep.size() : 0);
    TRY(CheckGrowth(size, more));
    size += more;
  }
  std::string out;
  out.reserve(size);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) out.append(sep);
    out.append(pieces[i]);
  }
  return BytesWrap(std::move(out), false);
}

// Deletion is tested on the receiver's byte before any mapping; a table of
// any length but 256, and any argument that is not bytes-like, is ignored.
template <bool Mut>
Result<Value> bytesTranslate(const Value& self, Args args) {
  std::optional<std::string_view> table, del;
  if (!args.empty()) table = BytesLike(args[0]);
  if (args.size() > 1) del = BytesLike(args[1]);
  const bool mapped = table && table->size() == 256;
  std::string_view data = BytesOf(self);
  std::string out;
  out.reserve(data.size());
  for (char c : data) {
    if (del && del->find(c) != std::string_view::npos) continue;
    out.push_back(mapped ? (*table)[static_cast<uint8_t>(c)] : c);
  }
  return BytesWrap(std::move(out), Mut);
}

template <bool Mut>
void addTextMethods(MethodTable& t) {
  t.insert({
      {"ljust", bytesPad<'<'>},
      {"rjust", bytesPad<'>'>},
      {"center", bytesPad<'^'>},
      {"zfill", bytesZfill<Mut>},
      {"expandtabs", bytesExpandtabs<Mut>},
      {"isalpha", bytesPred<ByteIsAlpha>},
      {"isdigit", bytesPred<ByteIsDigit>},
      {"isalnum", bytesPred<ByteIsAlnum>},
      {"isspace", bytesPred<ByteIsSpace>},
      {"isupper", bytesCasePred<true>},
      {"islower", bytesCasePred<false>},
      {"title", bytesCaseMethod<bytesTitle, Mut>},
      {"capitalize", bytesCaseMethod<bytesCapitalize, Mut>},
      {"swapcase", bytesCaseMethod<bytesSwapcase, Mut>},
      {"upper", bytesCaseMethod<bytesUpper, Mut>},
      {"lower", bytesCaseMethod<bytesLower, Mut>},
      {"translate", bytesTranslate<Mut>},
  });
}

}  // namespace

const MethodTable& BytesTextMethods() {
  static const MethodTable t = [] {
    MethodTable m;
    addTextMethods<false>(m);
    m.insert({"join", bytesJoin});
    return m;
  }();
  return t;
}

const MethodTable& ByteArrayTextMethods() {
  static const MethodTable t = [] {
    MethodTable m;
    addTextMethods<true>(m);
    return m;
  }();
  return t;
}

}  // namespace methods
