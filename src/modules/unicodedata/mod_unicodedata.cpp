// The _unicodedata module: the Unicode character database as ICU carries
// it (the embedded unicodedata module re-exports it). Names, categories,
// bidirectional classes, numeric values, widths, decompositions and the
// four normalization forms; the database version is ICU's.
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uversion.h>

#include <cstdio>
#include <string>

#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/text/str.h"

namespace builtins {

using namespace object;

namespace {

// The one character of argument 0; the TypeError names the function.
Result<UChar32> charArg(std::string_view fn, Args args) {
  if (args.empty()) return Err("TypeError", std::string(fn) + "() takes at least 1 argument (0 given)");
  const Str* s = args[0].dyn<Str>();
  if (s == nullptr)
    return Err("TypeError", std::string(fn) + "() argument must be a unicode character, not " +
                                std::string(TypeName(args[0])));
  // The length is in code points, not bytes, so "é" as one code point passes, while the empty
  // string, or "e" with a combining accent, is refused.
  if (s->RuneLen() != 1)
    return Err("TypeError", std::string(fn) + "() argument must be a unicode character, not str");
  return static_cast<UChar32>(s->RuneAt(0));
}

// The short alias ICU has for a property value, such as "Lu" for an uppercase letter. ICU returns
// null when there is none, which becomes an empty string.
std::string shortValueName(UProperty prop, int32_t value) {
  const char* n = u_getPropertyValueName(prop, value, U_SHORT_PROPERTY_NAME);
  return n ? n : "";
}

bool unassigned(UChar32 c) { return u_charType(c) == U_UNASSIGNED; }

std::string utf8Of(const icu::UnicodeString& u) {
  std::string out;
  u.toUTF8String(out);
  return out;
}

// A character without a name gives the second argument if there is one, returned as it is, and
// otherwise a ValueError. decimal, digit and numeric treat their default the same way.
Result<Value> name(const Value&, Args args) {
  const UChar32 c = TRY(charArg("name", args));
  UErrorCode err = U_ZERO_ERROR;
  char buf[256];
  int32_t n = u_charName(c, U_UNICODE_CHAR_NAME, buf, sizeof buf, &err);
  // ICU reports a nameless character as length 0 with no error set, so the status alone is not
  // enough.
  if (U_FAILURE(err) || n <= 0) {
    if (args.size() > 1) return args[1];
    return Err("ValueError", "no such name");
  }
  return Value(NewStr(std::string(buf, static_cast<size_t>(n))));
}

Result<Value> lookup(const Value&, Args args) {
  if (args.size() != 1 || !args[0].Is(Kind::Str)) return Err("TypeError", "lookup() argument must be str");
  // ICU takes a null-terminated name, which a string_view does not promise, hence the copy.
  const std::string key(args[0].as<Str>()->view());
  // Character names are tried first, then the formal aliases. The status is made anew for each
  // try, because ICU functions do nothing when handed one that already holds a failure.
  for (UCharNameChoice choice : {U_UNICODE_CHAR_NAME, U_CHAR_NAME_ALIAS}) {
    UErrorCode err = U_ZERO_ERROR;
    UChar32 c = u_charFromName(choice, key.c_str(), &err);
    if (U_SUCCESS(err)) {
      std::string out;
      icu::UnicodeString(c).toUTF8String(out);
      return Value(NewStr(std::move(out)));
    }
  }
  // The exception is built as an object so that its argument can be set to the message string
  // itself, then returned as a raised error.
  Ref<Instance> exc = NewExc("KeyError", "");
  Value a[1] = {Value(NewStr("undefined character name '" + key + "'"))};
  SetExcArgs(exc.get(), a);
  return Error::Raised(Value(std::move(exc)));
}

Result<Value> category(const Value&, Args args) {
  const UChar32 c = TRY(charArg("category", args));
  // Unassigned code points need no special case here: their category is "Cn".
  return Value(NewStr(shortValueName(UCHAR_GENERAL_CATEGORY, u_charType(c))));
}

Result<Value> bidirectional(const Value&, Args args) {
  const UChar32 c = TRY(charArg("bidirectional", args));
  // Unassigned code points have no class in the database.
  if (unassigned(c)) return Value(NewStr(""));
  return Value(NewStr(shortValueName(UCHAR_BIDI_CLASS, u_charDirection(c))));
}

Result<Value> combining(const Value&, Args args) {
  const UChar32 c = TRY(charArg("combining", args));
  // 0 for characters that do not combine; U+0301, the combining acute accent, gives 230.
  return MakeInt(u_getCombiningClass(c));
}

Result<Value> mirrored(const Value&, Args args) {
  const UChar32 c = TRY(charArg("mirrored", args));
  return MakeInt(u_isMirrored(c) ? 1 : 0);
}

Result<Value> eastAsianWidth(const Value&, Args args) {
  const UChar32 c = TRY(charArg("east_asian_width", args));
  return Value(NewStr(shortValueName(UCHAR_EAST_ASIAN_WIDTH, u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH))));
}

Result<Value> decimal(const Value&, Args args) {
  const UChar32 c = TRY(charArg("decimal", args));
  // The numeric type decides, not the value: a superscript two has the value 2 but is of type
  // digit, so it is refused here and accepted by digit().
  if (u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE) == U_NT_DECIMAL) return MakeInt(u_charDigitValue(c));
  if (args.size() > 1) return args[1];
  return Err("ValueError", "not a decimal");
}

Result<Value> digit(const Value&, Args args) {
  const UChar32 c = TRY(charArg("digit", args));
  const int32_t t = u_getIntPropertyValue(c, UCHAR_NUMERIC_TYPE);
  // Values of these two types are small whole numbers, so the cast from double loses nothing. A
  // fraction such as U+00BD is of neither type and goes on to the default.
  if (t == U_NT_DECIMAL || t == U_NT_DIGIT) return MakeInt(static_cast<int64_t>(u_getNumericValue(c)));
  if (args.size() > 1) return args[1];
  return Err("ValueError", "not a digit");
}

Result<Value> numeric(const Value&, Args args) {
  const UChar32 c = TRY(charArg("numeric", args));
  const double v = u_getNumericValue(c);
  // ICU marks a missing value with a fixed sentinel, so an exact comparison is right. U+00BD gives
  // 0.5.
  if (v != U_NO_NUMERIC_VALUE) return Value::Float(v);
  if (args.size() > 1) return args[1];
  return Err("ValueError", "not a numeric character");
}

// "0041 0300", or "<compat> 0020 0301" with the mapping's kind; empty for
// characters without one (and for Hangul syllables, whose decomposition is
// arithmetic and not part of the database).
Result<Value> decomposition(const Value&, Args args) {
  const UChar32 c = TRY(charArg("decomposition", args));
  const int32_t kind = u_getIntPropertyValue(c, UCHAR_DECOMPOSITION_TYPE);
  // ICU does decompose Hangul syllables, so without the range test U+AC00 would give "1100 1161".
  if (kind == U_DT_NONE || (c >= 0xAC00 && c <= 0xD7A3)) return Value(NewStr(""));
  UErrorCode err = U_ZERO_ERROR;
  // The NFD data holds canonical mappings only; the other kinds are found through NFKD.
  const icu::Normalizer2* n =
      kind == U_DT_CANONICAL ? icu::Normalizer2::getNFDInstance(err) : icu::Normalizer2::getNFKDInstance(err);
  icu::UnicodeString raw;
  // Raw means one step of the mapping, not the full expansion: U+01D5 gives "00DC 0304" and leaves
  // U+00DC whole.
  if (U_FAILURE(err) || !n->getRawDecomposition(c, raw)) return Value(NewStr(""));
  std::string out;
  if (kind != U_DT_CANONICAL) {
    const char* longName = u_getPropertyValueName(UCHAR_DECOMPOSITION_TYPE, kind, U_LONG_PROPERTY_NAME);
    std::string tag = longName ? longName : "compat";
    // ICU's long names start with a capital; setting bit 0x20 makes an ASCII letter lowercase, so
    // "Compat" becomes "compat". The comparison with "nobreak" depends on this having been done.
    if (!tag.empty()) tag[0] = static_cast<char>(tag[0] | 0x20);
    if (tag == "nobreak") tag = "noBreak";
    out = "<" + tag + ">";
  }
  for (int32_t i = 0; i < raw.length();) {
    // The string is UTF-16, so a code point above U+FFFF is read from two units and the index
    // moves on by 2. %04X pads to four digits but lets such a code point have five or six.
    UChar32 part = raw.char32At(i);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(part));
    if (!out.empty()) out += ' ';
    out += hex;
    i += U16_LENGTH(part);
  }
  return Value(NewStr(std::move(out)));
}

// Checks the arguments of both normalize and is_normalized and picks the normalizer for the form.
// Both callers then read argument 1 as a Str without a test of their own, relying on the check
// here. The normalizer is a shared instance owned by ICU and must not be deleted.
Result<const icu::Normalizer2*> formArg(std::string_view fn, Args args) {
  if (args.size() != 2) return Err("TypeError", std::string(fn) + "() takes exactly 2 arguments");
  const Str* form = args[0].dyn<Str>();
  if (form == nullptr) return Err("TypeError", std::string(fn) + "() argument 1 must be str");
  if (!args[1].Is(Kind::Str)) return Err("TypeError", std::string(fn) + "() argument 2 must be str");
  UErrorCode err = U_ZERO_ERROR;
  const icu::Normalizer2* n = nullptr;
  const std::string_view f = form->view();
  // The form's name must match exactly; "nfc" is an error.
  if (f == "NFC") n = icu::Normalizer2::getNFCInstance(err);
  else if (f == "NFD") n = icu::Normalizer2::getNFDInstance(err);
  else if (f == "NFKC") n = icu::Normalizer2::getNFKCInstance(err);
  else if (f == "NFKD") n = icu::Normalizer2::getNFKDInstance(err);
  else return Err("ValueError", "invalid normalization form");
  // Also reached for a valid form when ICU cannot supply its data; the script sees the same
  // message.
  if (U_FAILURE(err) || n == nullptr) return Err("ValueError", "invalid normalization form");
  return n;
}

Result<Value> normalize(const Value&, Args args) {
  const icu::Normalizer2* n = TRY(formArg("normalize", args));
  // ICU works on UTF-16, so the text is converted here and normalize turns the result back with
  // utf8Of.
  const auto text = icu::UnicodeString::fromUTF8(args[1].as<Str>()->view());
  UErrorCode err = U_ZERO_ERROR;
  icu::UnicodeString out = n->normalize(text, err);
  if (U_FAILURE(err)) return Err("ValueError", "normalization failed");
  return Value(NewStr(utf8Of(out)));
}

Result<Value> isNormalized(const Value&, Args args) {
  const icu::Normalizer2* n = TRY(formArg("is_normalized", args));
  const auto text = icu::UnicodeString::fromUTF8(args[1].as<Str>()->view());
  UErrorCode err = U_ZERO_ERROR;
  // Answers without building the normalized text; a failed status is an error, not False.
  const bool yes = n->isNormalized(text, err);
  if (U_FAILURE(err)) return Err("ValueError", "normalization failed");
  return Value::Bool(yes);
}

std::string unicodeVersion() {
  // ICU fills four numbers, of which the first three make the version text, in the form "15.1.0".
  UVersionInfo v;
  u_getUnicodeVersion(v);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d.%d.%d", v[0], v[1], v[2]);
  return buf;
}

}  // namespace

Ref<Module> UnicodedataModule() {
  ModuleBuilder b("_unicodedata");
  // The names registered here are also written out in the charArg and formArg calls for error
  // messages, so a rename has to change both.
  b.fn("name", name).fn("lookup", lookup).fn("category", category).fn("bidirectional", bidirectional);
  b.fn("combining", combining).fn("mirrored", mirrored).fn("east_asian_width", eastAsianWidth);
  b.fn("decimal", decimal).fn("digit", digit).fn("numeric", numeric).fn("decomposition", decomposition);
  b.fn("normalize", normalize).fn("is_normalized", isNormalized);
  b.value("unidata_version", Value(NewStr(unicodeVersion())));
  return b.build();
}

}  // namespace builtins
