// Formatted string literals become ordinary expressions: literal runs are
// string literals, each replacement field a call of the format builtin (with
// str, repr or ascii applied first for a conversion), joined left to right
// with +. The builtins are reached through BuiltinRef, so a script's own
// `format` or `str` does not change what its f-strings produce.
//
// Errors name the f-string and its line: "SyntaxError: f-string: <what>
// (line N)". A field's expression is lexed and parsed by a nested parser
// that shares this parse's arena, temporary counter and depth budget.
#include <string>

#include "lexer/lexer.h"
#include "parser/state.h"

namespace parser {

using namespace ast;

namespace {

// The message of an error text without its class prefix and line suffix.
std::string bareMessage(const std::string& text) {
  std::string m = text;
  if (m.starts_with("SyntaxError: ")) m = m.substr(13);
  size_t p = m.rfind(" (line ");
  if (p != std::string::npos && m.ends_with(")")) m.resize(p);
  return m;
}

struct FieldParts {
  std::string_view expr;
  char conv = 0;
  std::string_view spec;
};

FieldParts splitField(std::string_view f) {
  int depth = 0;
  for (size_t k = 0; k < f.size(); k++) {
    char c = f[k];
    if (c == '(' || c == '[' || c == '{') {
      depth++;
    } else if (c == ')' || c == ']' || c == '}') {
      depth--;
    } else if (c == '!' && depth == 0 && k + 1 < f.size() && (f[k + 1] == 'r' || f[k + 1] == 's' || f[k + 1] == 'a')) {
      if (k + 2 == f.size()) return {f.substr(0, k), f[k + 1], {}};
      if (f[k + 2] == ':') return {f.substr(0, k), f[k + 1], f.substr(k + 3)};
    } else if (c == ':' && depth == 0) {
      return {f.substr(0, k), 0, f.substr(k + 1)};
    }
  }
  return {f, 0, {}};
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Result<Expr*> Parser::parseFString(std::string_view body, int64_t line) {
  auto r = fstringPieces(body);
  if (r.ok()) return r;
  // The literal's own texts ("... in f-string") stand as they are; an
  // error of a field's expression is marked as one and gets the line.
  if (r.error().text().ends_with(" in f-string")) return r;
  std::string m = bareMessage(r.error().text());
  if (!m.starts_with("f-string: ")) m = "f-string: " + m;
  return SyntaxErr(m, line);
}

Result<Expr*> Parser::fstringPieces(std::string_view body) {
  std::vector<Expr*> pieces;
  std::string buf;
  auto flush = [&] {
    if (!buf.empty()) pieces.push_back(mkStr(copy(buf)));
    buf.clear();
  };
  size_t i = 0;
  while (i < body.size()) {
    char c = body[i];
    if (c == '{' && i + 1 < body.size() && body[i + 1] == '{') {
      buf += '{', i += 2;
      continue;
    }
    if (c == '}' && i + 1 < body.size() && body[i + 1] == '}') {
      buf += '}', i += 2;
      continue;
    }
    if (c == '}') return Error::Text("SyntaxError: single '}' is not allowed in f-string");
    if (c != '{') {
      buf += c, i++;
      continue;
    }
    // A replacement field: find its closing brace, skipping quoted text.
    int depth = 1;
    size_t j = i + 1;
    for (; j < body.size(); j++) {
      char d = body[j];
      if (d == '\'' || d == '"') {
        for (j++; j < body.size() && body[j] != d; j++)
          if (body[j] == '\\') j++;
        if (j >= body.size()) break;
      } else if (d == '{') {
        depth++;
      } else if (d == '}') {
        if (--depth == 0) break;
      }
    }
    if (j >= body.size() || depth > 0) return Error::Text("SyntaxError: expecting '}' in f-string");
    flush();
    FieldParts parts = splitField(body.substr(i + 1, j - i - 1));
    std::string_view text = parts.expr;
    std::string_view t = text;
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    bool selfDoc = !t.empty() && t.back() == '=' &&
                   (t.size() == 1 || (t[t.size() - 2] != '=' && t[t.size() - 2] != '!' && t[t.size() - 2] != '<' &&
                                      t[t.size() - 2] != '>'));
    char conv = parts.conv;
    if (selfDoc) {
      pieces.push_back(mkStr(copy(text)));
      text = t.substr(0, t.size() - 1);
      if (conv == 0 && parts.spec.empty()) conv = 'r';
    }
    Expr* value = TRY(parseSubExpr(trim(text)));
    if (conv != 0)
      value = mkCall(mkBuiltin(conv == 's' ? "str" : conv == 'r' ? "repr" : "ascii"), {value});
    Expr* spec;
    if (parts.spec.find('{') != std::string_view::npos) spec = TRY(fstringPieces(parts.spec));
    else spec = mkStr(copy(parts.spec));
    pieces.push_back(mkCall(mkBuiltin("format"), {value, spec}));
    TRY(tooHigh(pieces.back()));
    i = j + 1;
  }
  flush();
  if (pieces.empty()) return static_cast<Expr*>(mkStr({}));
  Expr* acc = pieces[0];
  for (size_t k = 1; k < pieces.size(); k++) {
    auto* b = mk<BinOp>();
    b->Op = Type::Plus;
    b->L = acc;
    b->R = pieces[k];
    acc = seal(b);
    TRY(tooHigh(acc));
  }
  return acc;
}

Result<Expr*> Parser::parseSubExpr(std::string_view text) {
  if (depth() >= kMaxDepth) return errHere("expression too deeply nested");
  std::string src;
  src.reserve(text.size() + 2);
  src += '(';
  src += text;
  src += ')';
  auto toks = lexer::Tokenize(src);
  if (toks.is_error()) return toks.take_error();
  Parser sub(toks.value(), arena(), depth() + 1);
  sub.tmpCount = tmpCount;
  sub.classDepth = classDepth;
  auto e = sub.exprW(true, true);
  tmpCount = sub.tmpCount;
  if (e.is_error()) return Error::Text("SyntaxError: " + bareMessage(e.error().text()));
  return e;
}

}  // namespace parser
