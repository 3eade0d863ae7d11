// Numeric constructors: int, float, complex, bool, int.from_bytes and
// float.fromhex.
//
// Each looks at the argument's concrete kind first and only then at
// special methods. int's keyword form only folds `base` into the
// positional values; the positional form does all the work.
#include <algorithm>
#include <cmath>
#include <string>

#include "builtins/common.h"
#include "builtins/functions.h"
#include "builtins/numtext.h"
#include "object/text/bytearray.h"
#include "object/text/bytes.h"
#include "object/numbers/complex.h"
#include "object/classes/instance.h"
#include "object/numbers/int.h"
#include "object/iteration/iter.h"
#include "object/text/byteslike.h"
#include "object/text/memoryview.h"
#include "object/text/repr.h"
#include "object/numbers/round.h"
#include "object/text/str.h"
#include "object/operators/truth.h"

namespace builtins {

using namespace object;

namespace {

// Turns script values into numbers by trying concrete kinds first, then text parsing or special
// methods, and ends in a TypeError or ValueError when nothing fits. Text for int goes through
// intOfText, which checks the base before parsing; bytes are first rewritten as a str and sent
// through intFn again. The complex constructors share complexArg for reading a number and
// makeComplex for combining the two parts. Errors are returned as Result values, with TRY passing
// a callee's error straight up.
Result<Value> intOfText(std::string_view text, Args args) {
  int base = 10;
  if (args.size() >= 2) {
    const Value& b = args[1];
    int64_t n = 0;
    if (b.IsSmallInt()) n = b.AsSmallInt();
    else if (b.IsBool()) n = b.AsBool();
    else if (b.IsInt()) n = -1;  // beyond 64 bits: out of range like any other base
    else return typeError("'" + typeName(b) + "' object cannot be interpreted as an integer");
    // The range is checked on the 64-bit value, before the narrowing to int, so a huge base can't
    // wrap into a valid one. Base 0 passes through to the parser, while 1 and 37 are refused.
    if (n != 0 && (n < 2 || n > 36)) return Err("ValueError", "int() base must be >= 2 and <= 36, or 0");
    base = int(n);
  }
  if (auto v = parseIntText(text, base)) return *v;
  return Err("ValueError", "invalid literal for int() with base " + std::to_string(base) + ": '" +
                               std::string(text) + "'");
}

// complex()'s reading of a numeric argument: numbers directly, instances
// through __complex__, __float__ and __index__ (failures skipped).
std::optional<ComplexParts> complexArg(const Value& v) {
  ComplexParts c;
  if (AsComplex(v, c)) return c;
  if (!v.Is(Kind::Instance)) return std::nullopt;
  for (const char* name : {"__complex__", "__float__", "__index__"}) {
    const Value* fn = dunder(v, name);
    if (fn == nullptr) continue;
    auto r = callDunder(*fn, v);
    // A method that fails or returns a non-number doesn't end the search; the next name is tried.
    if (r.ok() && AsComplex(r.value(), c)) return c;
  }
  return std::nullopt;
}

Error notANumber(const Value& v) {
  return typeError("complex() argument must be a number, not '" + typeName(v) + "'");
}

// The shared body: r and i are the real and imaginary arguments (null when
// absent); a str r is read as complex text.
Result<Value> makeComplex(const Value* r, const Value* i) {
  // Computes r + i*1j, where both arguments may themselves be complex.
  double re = 0, im = 0;
  if (r != nullptr) {
    if (auto* s = r->dyn<Str>()) {
      ComplexParts p = TRY(parseComplex(s->view()));
      re = p.re;
      im = p.im;
    } else {
      auto p = complexArg(*r);
      if (!p) return notANumber(*r);
      re = p->re;
      im = p->im;
    }
  }
  if (i != nullptr) {
    auto p = complexArg(*i);
    if (!p) return notANumber(*i);
    // A complex i turns its imaginary part into a negative real part: r = 1+2j and i = 3+4j give
    // re = 1 - 4 = -3 and im = 2 + 3 = 5. The zero tests keep signed zeros: with im at 0, an i of
    // -0.0 is taken as it is, since 0.0 + -0.0 would lose the sign.
    if (p->im != 0) re -= p->im;
    im = im == 0 ? p->re : im + p->re;
  }
  return MakeComplex(re, im);
}

}  // namespace

Result<Value> intFn(OutputSink& out, Args args) {
  if (args.empty()) return MakeInt(0);
  const Value& x = args[0];
  if (x.IsInt()) return x;
  if (x.IsBool()) return MakeInt(x.AsBool());
  if (x.IsFloat()) return FloatToInt(x.AsFloat());
  // A memoryview is left out here and goes on to the special methods below. Other bytes-like
  // values are copied into a str in a new argument list that keeps the base, so the second pass
  // takes the text branch and recursion stops there.
  if (auto bytes = BytesLike(x); bytes && !x.Is(Kind::MemoryView)) {
    std::vector<Value> again(args.begin(), args.end());
    again[0] = Value(NewStr(std::string(*bytes)));
    return intFn(out, again);
  }
  if (auto* s = x.dyn<Str>()) return intOfText(s->view(), args);
  for (const char* name : {"__int__", "__index__"}) {
    auto r = TRY(callAttr0(x, name));
    // A result that is neither int nor bool is passed over and __index__ gets its turn, but an
    // error from the call itself is returned at once by TRY.
    if (r && (r->IsInt() || r->IsBool())) return *r;
  }
  return typeError("int() argument must be a string or a number, not '" + typeName(x) + "'");
}

Result<Value> intKw(OutputSink& out, Args args, Kwargs kwargs) {
  if (kwargs.empty()) return intFn(out, args);
  std::vector<Value> all(args.begin(), args.end());
  for (const Kwarg& k : kwargs) {
    if (k.name->view() != "base")
      return typeError("'" + std::string(k.name->view()) + "' is an invalid keyword argument for int()");
    // Catches a base given both by position and by keyword. Otherwise int("ff", base=16) becomes
    // the positional pair "ff", 16.
    if (all.size() >= 2) return typeError("int() got multiple values for argument 'base'");
    all.push_back(k.value);
  }
  return intFn(out, all);
}

Result<Value> floatFn(OutputSink&, Args args) {
  if (args.empty()) return Value::Float(0);
  const Value& x = args[0];
  double d;
  if (AsFloat(x, d)) return Value::Float(d);
  std::optional<std::string_view> text = BytesLike(x);
  if (auto* s = x.dyn<Str>()) text = s->view();
  if (text) {
    // The plain decimal reader gets the untouched text first; whatever it declines is trimmed and
    // normalised for the general parser. The error quotes the original text.
    if (auto f = plainDecimalFloat(*text)) return Value::Float(*f);
    if (auto f = parseFloatLiteral(trimAndNormalise(*text))) return Value::Float(*f);
    return Err("ValueError", "could not convert string to float: '" + std::string(*text) + "'");
  }
  auto r = TRY(callAttr0(x, "__float__"));
  if (r && AsFloat(*r, d)) return Value::Float(d);
  return typeError("float() argument must be a string or a number, not '" + typeName(x) + "'");
}

Result<Value> complexKw(OutputSink&, Args args, Kwargs kwargs) {
  const Value* r = args.size() >= 1 ? &args[0] : nullptr;
  const Value* i = args.size() >= 2 ? &args[1] : nullptr;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() == "real") r = &k.value;
    else if (k.name->view() == "imag") i = &k.value;
  }
  // Text is accepted only as the first positional argument. Comparing addresses tells whether r
  // still points there or was replaced by the real keyword.
  bool textual = !args.empty() && r == &args[0];
  if (r != nullptr && r->Is(Kind::Str) && !textual) return notANumber(*r);
  return makeComplex(r, i);
}

Result<Value> complexFn(OutputSink&, Args args) {
  if (args.size() > 2)
    return typeError("complex() takes at most 2 arguments (" + std::to_string(args.size()) + " given)");
  if (args.size() == 2 && args[0].Is(Kind::Str)) return notANumber(args[0]);
  // A lone number needs no combining; its imaginary part is stored as 0.0 when it is zero, -0.0
  // included.
  if (args.size() == 1 && !args[0].Is(Kind::Str)) {
    auto p = complexArg(args[0]);
    if (!p) return notANumber(args[0]);
    return MakeComplex(p->re, p->im == 0 ? 0.0 : p->im);
  }
  return makeComplex(args.empty() ? nullptr : &args[0], args.size() == 2 ? &args[1] : nullptr);
}

Result<Value> boolFn(OutputSink&, Args args) {
  if (args.empty()) return Value::Bool(false);
  // An error raised while testing truth is returned to the script rather than read as false.
  return Value::Bool(TRY(TruthyErr(args[0])));
}

Result<Value> intFromBytesKw(OutputSink&, Args args, Kwargs kwargs) {
  if (args.empty()) return typeError("from_bytes() missing argument 'bytes'");
  std::string bytes;
  if (auto b = BytesLike(args[0])) {
    bytes = std::string(*b);
  } else {
    // A value that isn't bytes-like is read as an iterable of integers. Failure to open it becomes
    // a TypeError, while an error during iteration is passed on unchanged.
    auto next = Stepper::Open(args[0]);
    if (next.is_error()) return typeError("cannot convert '" + typeName(args[0]) + "' to bytes");
    Stepper step = next.take_value();
    while (true) {
      IterStep s = TRY(step.Next());
      if (!s.more) break;
      int64_t n = 0;
      if (s.value.IsSmallInt()) n = s.value.AsSmallInt();
      else if (s.value.IsBool()) n = s.value.AsBool();
      bytes += char(uint8_t(n & 0xFF));
    }
  }
  std::string_view order = "big";
  if (args.size() >= 2)
    if (auto* s = args[1].dyn<Str>()) order = s->view();
  bool isSigned = false;
  for (const Kwarg& k : kwargs) {
    if (k.name->view() == "byteorder") {
      if (auto* s = k.value.dyn<Str>()) order = s->view();
    } else if (k.name->view() == "signed") {
      isSigned = Truthy(k.value);
    }
  }
  // From here on the bytes are most significant first, which both the import and the sign test on
  // bytes[0] rely on: little-endian 01 02 becomes 02 01, which is 513.
  if (order == "little") std::reverse(bytes.begin(), bytes.end());
  Mpz z;
  if (!bytes.empty()) mpz_import(z, bytes.size(), 1, 1, 1, 0, bytes.data());
  // Two's complement: with the top bit set, 2 to the power of the bit count is subtracted. The
  // signed bytes ff fe read as 65534, and 65534 - 65536 gives -2.
  if (isSigned && !bytes.empty() && (uint8_t(bytes[0]) & 0x80)) {
    Mpz top;
    mpz_ui_pow_ui(top, 2, 8 * bytes.size());
    mpz_sub(z, z, top);
  }
  return MakeBig(z);
}

Result<Value> floatFromHexFn(OutputSink&, Args args) {
  if (args.size() != 1) return typeError("fromhex() takes exactly one argument");
  auto* s = args[0].dyn<Str>();
  if (s == nullptr) return typeError("fromhex() argument must be str");
  // A malformed literal comes back as the parser's own error.
  return Value::Float(TRY(parseHexFloat(s->view())));
}

}  // namespace builtins
