// Annotations stay source text. A small reader of type expressions gives a
// compact text for the usual forms (int, List[str], int | None, "Node");
// anything else is parsed as an expression and rebuilt from its tokens.
#include <string>

#include "parser/state.h"
#include "token/quote.h"

namespace parser {

using namespace ast;

// Tries the compact reader first and accepts its text only if it ended at a stop token, which is
// left unread. For "int if x else y" the reader stops after int, finds no stop there, and the
// whole annotation is read again by expr().
Result<std::string_view> Parser::annot(std::initializer_list<Type> stops) {
  size_t start = pos();
  std::string text;
  if (parseTypeAnnot(text)) {
    for (Type s : stops)
      if (curType() == s) return copy(text);
  }
  // Drops whatever the first attempt consumed; its partial text is not used.
  setPos(start);
  auto e = expr();
  if (e.is_error()) {
    setPos(start);
    return e.take_error();
  }
  // annotSpan returns a temporary string, so the view must be taken from a copy.
  return copy(annotSpan(start, pos()));
}

// On false, tokens may be consumed and out partly written; annot rewinds and discards both. Spaces
// are not kept: "int | None" becomes "int|None".
bool Parser::parseTypeAnnot(std::string& out) {
  Deeper guard(*this);
  if (guard.tooDeep()) return false;
  if (!parseTypeUnit(out)) return false;
  while (accept(Type::Pipe)) {
    out += '|';
    if (!parseTypeUnit(out)) return false;
  }
  return true;
}

// Takes one subscript at most. In "a[b][c]" the second bracket stays unread, is no stop for annot,
// and sends it to the expression path.
bool Parser::parseTypeUnit(std::string& out) {
  if (!parseTypeAtom(out)) return false;
  if (accept(Type::LBracket)) {
    out += '[';
    if (!parseTypeList(Type::RBracket, out) || !accept(Type::RBracket)) return false;
    out += ']';
  }
  return true;
}

// Leaves the closing token to the caller. An empty list is accepted and a trailing comma dropped,
// so "[int, str,]" gives "[int,str]".
bool Parser::parseTypeList(Type close, std::string& out) {
  bool first = true;
  while (curType() != close) {
    if (!first) out += ',';
    first = false;
    if (!parseTypeAnnot(out)) return false;
    if (!accept(Type::Comma)) break;
  }
  return true;
}

bool Parser::parseTypeAtom(std::string& out) {
  // Nested minus signs recurse straight into this method, past the guard in parseTypeAnnot, so it
  // needs its own.
  Deeper guard(*this);
  if (guard.tooDeep()) return false;
  const token::Token& t = cur();
  switch (t.type) {
    case Type::Name:
      out += advance().literal;
      while (accept(Type::Dot)) {
        if (curType() != Type::Name) return false;
        out += '.';
        out += advance().literal;
      }
      return true;
    case Type::Int:
    case Type::Float: out += advance().literal; return true;
    case Type::String: out += token::Quote(advance().literal); return true;
    case Type::True:
    case Type::False:
    case Type::None: out += advance().literal; return true;
    case Type::Minus: advance(), out += '-'; return parseTypeAtom(out);
    // A star covers a whole unit, subscript included, while the minus above takes just an atom.
    case Type::Star: advance(), out += '*'; return parseTypeUnit(out);
    case Type::LBracket:
      advance();
      out += '[';
      if (!parseTypeList(Type::RBracket, out) || !accept(Type::RBracket)) return false;
      out += ']';
      return true;
    case Type::Dot:
      // An ellipsis arrives as three Dot tokens; fewer make the reader give up.
      if (peek().type == Type::Dot && peekAt(2).type == Type::Dot) {
        advance(), advance(), advance();
        out += "...";
        return true;
      }
      return false;
    default: return false;
  }
}

// Rebuilds text from tokens in [from, to) with one space between them, so the original spacing is
// lost.
std::string Parser::annotSpan(size_t from, size_t to) const {
  std::string out;
  for (size_t i = from; i < to && i < toks_.size(); i++) {
    const token::Token& t = toks_[i];
    if (i > from) out += ' ';
    switch (t.type) {
      case Type::Name:
      case Type::Int:
      case Type::Float: out += t.literal; break;
      case Type::String: out += token::Quote(t.literal); break;
      case Type::FString: out += 'f', out += token::Quote(t.literal); break;
      case Type::Bytes: out += 'b', out += token::Quote(t.literal); break;
      // The suffix is put back here, as the literal is held without it.
      case Type::Imag: out += t.literal, out += 'j'; break;
      default: out += token::Name(t.type); break;
    }
  }
  return out;
}

}  // namespace parser
