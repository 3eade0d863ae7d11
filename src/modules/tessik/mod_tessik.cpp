// The _tessik module: source text through the language's own lexer, each
// token as the 5-tuple of the standard tokenize module (type in that
// module's numbering, text, start, end, whole source). Scripts therefore
// see exactly the tokens the parser sees: no comments and no
// non-logical line breaks.
#include "builtins/modulebuilder.h"
#include "modules/nativemodules.h"
#include "lexer/lexer.h"
#include "object/exceptions/exc.h"
#include "object/numbers/int.h"
#include "object/containers/list.h"
#include "object/text/str.h"
#include "object/containers/tuple.h"
#include "token/quote.h"

namespace builtins {

using namespace object;
using token::Type;

namespace {

// The type numbers of the tokenize module.
constexpr int64_t kEndMarker = 0, kName = 1, kNumber = 2, kString = 3, kNewline = 4, kIndent = 5, kDedent = 6,
                  kOp = 55, kErrorToken = 66;

int64_t tessikType(Type t) {
  switch (t) {
    case Type::Eof: return kEndMarker;
    case Type::Newline: return kNewline;
    case Type::Indent: return kIndent;
    case Type::Dedent: return kDedent;
    case Type::Name: return kName;
    case Type::Int:
    case Type::Float:
    case Type::Imag: return kNumber;
    case Type::String:
    case Type::FString:
    case Type::Bytes: return kString;
    case Type::Illegal: return kErrorToken;
    default: return token::IsKeyword(t) ? kName : kOp;
  }
}

std::string tessikText(const token::Token& tok) {
  switch (tok.type) {
    case Type::String: return token::Quote(tok.literal);
    case Type::FString: return "f" + token::Quote(tok.literal);
    case Type::Bytes: return "b" + token::Quote(tok.literal);
    default: return tok.literal;
  }
}

Result<Value> tessikTokenize(const Value&, Args args) {
  if (args.size() != 1) return Err("TypeError", "tokenize() takes exactly one argument");
  const Str* src = args[0].dyn<Str>();
  if (!src) return Err("TypeError", "tokenize() argument must be str");
  auto toks = lexer::Tokenize(src->view());
  if (!toks.ok()) return Err("TokenError", ErrorText(toks.error()));
  std::vector<Value> out;
  out.reserve(toks.value().size());
  for (const token::Token& tok : toks.value()) {
    std::string text = tessikText(tok);
    int64_t col = tok.col - 1, end = col + int64_t(text.size());
    Value start(NewTuple({MakeInt(tok.line), MakeInt(col)}));
    Value stop(NewTuple({MakeInt(tok.line), MakeInt(end)}));
    out.push_back(Value(NewTuple({MakeInt(tessikType(tok.type)), Value(NewStr(std::move(text))), start, stop,
                                  args[0]})));
  }
  return Value(NewList(std::move(out)));
}

}  // namespace

Ref<Module> TessikModule() { return ModuleBuilder("_tessik").fn("tokenize", tessikTokenize).build(); }

}  // namespace builtins
