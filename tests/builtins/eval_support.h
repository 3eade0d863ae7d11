// Expression tables for the builtin tests: each case is a source
// expression and the repr of its value, or the error text it fails with
// ("Class: message"). The expression runs through the interpreter as
// `r = EXPR`, so builtins are reached the way scripts reach them. The
// dotted builtins are also bound as plain globals (int_from_bytes for
// int.from_bytes, ...), so their cases do not depend on attribute syntax.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "eval/interp.h"
#include "eval/stack.h"
#include "lexer/lexer.h"
#include "object/functions/builtin.h"
#include "object/classes/class.h"
#include "object/exceptions/exc.h"
#include "object/classes/instance.h"
#include "object/text/repr.h"
#include "parser/parser.h"

namespace builtins::testing {

class Captured final : public object::OutputSink {
 public:
  void Write(std::string_view t) override { text += t; }
  std::string text;
};

// Runs `prelude` then `r = expr`; gives repr(r) or the exception's class
// and message. What
// the code printed is appended to *printed when given.
inline std::string Eval(const std::string& expr, const std::string& prelude = "", std::string* printed = nullptr) {
  std::string result;
  eval::RunOnScriptStack([&] {
    std::string source = prelude + "r = " + expr + "\n";
    lexer::Context ctx;
    ctx.source_name = "<test>";
    auto toks = lexer::Tokenize(source, ctx);
    if (toks.is_error()) {
      result = "lex: " + toks.error().text();
      return;
    }
    auto prog = parser::Parse(toks.value());
    if (prog.is_error()) {
      result = "parse: " + prog.error().text();
      return;
    }
    Captured out;
    eval::Interp interp(out);
    for (const char* dotted : {"int.from_bytes", "float.fromhex", "dict.fromkeys", "bytes.fromhex",
                               "bytearray.fromhex", "bytes.maketrans", "bytearray.maketrans", "str.maketrans"}) {
      std::string plain = dotted;
      plain[plain.find('.')] = '_';
      interp.global->Set(plain, object::BuiltinValue(dotted));
    }
    auto st = interp.Run(prog.value(), "<test>");
    if (printed) *printed += out.text;
    if (st.is_error()) {
      // Class and message of the exception, without the evaluator's
      // position suffix.
      object::Value exc = object::AsException(st.error());
      auto* inst = exc.dyn<object::Instance>();
      auto msg = object::DisplayErr(exc);
      result = inst ? inst->cls()->name : "?";
      if (msg.ok() && !msg.value().empty()) result += ": " + msg.value();
      return;
    }
    const object::Value* r = interp.global->Get("r");
    result = r ? object::Repr(*r) : "<no r>";
  });
  return result;
}

struct Case {
  const char* expr;
  const char* want;
};

inline void ExpectAll(std::initializer_list<Case> cases, const std::string& prelude = "") {
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr, prelude), c.want) << c.expr;
}

}  // namespace builtins::testing
