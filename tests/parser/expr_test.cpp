// Expression parsing: the operator ladder, comparison chains, primaries,
// atoms, displays, comprehensions, lambda, assignment expressions and their
// error texts. Each row is source text and the tree (or error) it must give.
#include <gtest/gtest.h>

#include "parse_helpers.h"

namespace {

using parser_test::Expr;

// One table row. Both members point at string literals, so a row owns nothing, and the comparison
// in RunTable is by content because Expr returns a std::string.
struct Case {
  // Source without a final newline, so a row that stops too early reports an empty token: `a if b`
  // gives `expected else but got ""`.
  const char* src;
  // What Expr leaves of the printed tree: the leading `ExprStmt @1 ` and one trailing newline are
  // removed, while newlines before warning lines stay. For `x is 1` that is the tree, a newline
  // and the warning. An error text does not start with the prefix and so passes through whole.
  const char* want;
};

// EXPECT_EQ records a failing row and goes on to the next one. Every failure is reported at this
// same line of code, so the streamed source is what tells the rows apart.
void RunTable(const std::vector<Case>& cases) {
  for (auto& c : cases) EXPECT_EQ(Expr(c.src), c.want) << "source: " << c.src;
}

// Trees are written operator first, and the inner list binds tighter. The shape decides the value:
// with 8, 3 and 2, `a - b - c` as `(- (- a b) c)` is 3, where grouping from the right would give
// 7. Power groups from the right, so `2 ** 3 ** 2` is 2 to the 9th, 512, and not 64.
TEST(ExprParse, PrecedenceAndAssociativity) {
  // Power binds tighter than a minus on its left but accepts one on its right, so `-2 ** 2` is -4
  // while `2 ** -1` keeps the minus inside the exponent. A conditional prints its test first, then
  // the value if true, then the value if false. A lambda ranks below `or`, so it cannot stand bare
  // as the right operand.
  RunTable({
      {"1 + 2 * 3", "(+ 1 (* 2 3))"},
      {"a | b ^ c & d << e", "(| a (^ b (& c (<< d e))))"},
      {"a @ b % c // d", "(// (% (@ a b) c) d)"},
      {"a - b - c", "(- (- a b) c)"},
      {"a or b or c and d", "(or (or a b) (and c d))"},
      {"not a == b", "(not (== a b))"},
      {"- - x", "(- (- x))"},
      {"~-x", "(~ (- x))"},
      {"not not x", "(not (not x))"},
      {"2 ** 3 ** 2", "(** 2 (** 3 2))"},
      {"-2 ** 2", "(- (** 2 2))"},
      {"2 ** -1", "(** 2 (- 1))"},
      {"await x + 1", "(+ (await x) 1)"},
      {"await x ** 2", "(await (** x 2))"},
      {"-await x", "(- (await x))"},
      {"a if b else c if d else e", "(if b a (if d c e))"},
      {"1 + a if b else c", "(if b (+ 1 a) c)"},
      {"lambda: a if b else c", "(lambda [] (if b a c))"},
      {"x or lambda: 1", "SyntaxError: unexpected token \"lambda\" (line 1)"},
  });
}

// A chain of n comparisons becomes n - 1 nested `and` nodes, grouped from the left, and each
// middle operand is needed by two comparisons. `not in` and `is not` have no node of their own:
// they print as `not` around `in` or `is`.
TEST(ExprParse, ComparisonChains) {
  // In `a < b() < c`, if b() returns 5, the first comparison stores 5 in <tmp1> and tests a < 5,
  // and the second tests the stored 5 < c, so b runs once. Only middle operands get a temporary;
  // the calls in `a < f() < g() < d` take <tmp1> and <tmp2> from left to right. An integer too big
  // for a plain literal counts as a kept operand too, unlike the 1 in `a < 1 <= 'x'`.
  RunTable({
      {"a < b", "(< a b)"},
      {"a not in b", "(not (in a b))"},
      {"a is not b", "(not (is a b))"},
      // Names and simple literals in the middle are repeated, not kept.
      {"a < b < c", "(and (< a b) (< b c))"},
      {"a < 1 <= 'x'", "(and (< a 1) (<= 1 \"x\"))"},
      // Other middle operands are evaluated once into a temporary whose
      // second read is its last.
      {"a < b() < c", "(and (< a (:= <tmp1> (call b))) (< <tmp1>! c))"},
      {"x == (1, 2) < y", "(and (== x (:= <tmp1> (tuple 1 2))) (< <tmp1>! y))"},
      {"x < 9223372036854775808 < y",
       "(and (< x (:= <tmp1> (BigLit 9223372036854775808))) (< <tmp1>! y))"},
      {"a < f() < g() < d",
       "(and (and (< a (:= <tmp1> (call f))) (< <tmp1>! (:= <tmp2> (call g)))) (< <tmp2>! d))"},
      {"a in b not in c is d", "(and (and (in a b) (not (in b c))) (is c d))"},
  });
}

// The warning follows the tree as an extra line and leaves the tree unchanged. A literal on either
// side triggers it, and the text names the literal's type and suggests `==` for `is` but `!=` for
// `is not`. None, True and `...` are compared by identity in normal code and stay silent, as does
// the list display.
TEST(ExprParse, IsWithLiteralWarns) {
  RunTable({
      {"x is 1", "(is x 1)\nwarning @1: \"is\" with 'int' literal. Did you mean \"==\"?"},
      {"1 is x", "(is 1 x)\nwarning @1: \"is\" with 'int' literal. Did you mean \"==\"?"},
      {"x is not (1, 2)", "(not (is x (tuple 1 2)))\nwarning @1: \"is not\" with 'tuple' literal. Did you mean \"!=\"?"},
      {"x is not 'a'", "(not (is x \"a\"))\nwarning @1: \"is not\" with 'str' literal. Did you mean \"!=\"?"},
      {"x is None", "(is x None)"},
      {"x is True", "(is x True)"},
      {"x is ...", "(is x ...)"},
      {"x is []", "(is x (list))"},
  });
}

// 9223372036854775807 is the largest signed 64-bit value and prints as a plain number; one more
// turns into a BigLit that keeps its source spelling, hex prefix included. Smaller integers print
// in decimal whatever their base, so 0b101 is 5 and 0o17 is 15. Floats out of range do not fail:
// 1e400 becomes inf and 1e-400 becomes 0.0.
TEST(ExprParse, AtomsAndLiterals) {
  // The comma makes the tuple, not the parentheses: `(1)` is just 1 and `(1,)` is a tuple. Empty
  // braces are a dict, and otherwise the first item settles the kind, with `**d` choosing a dict
  // and `*s` a set. Neighbouring string literals join into one, also across a line break inside
  // parentheses.
  RunTable({
      {"9223372036854775807", "9223372036854775807"},
      {"9223372036854775808", "(BigLit 9223372036854775808)"},
      {"0x1ffffffffffffffff", "(BigLit 0x1ffffffffffffffff)"},
      {"0b101 + 0o17 + 00", "(+ (+ 5 15) 0)"},
      {"1e400", "inf"},
      {"1e-400", "0.0"},
      {"2j", "2.0j"},
      {"()", "(tuple)"},
      {"(1)", "1"},
      {"(1,)", "(tuple 1)"},
      {"(*a)", "(tuple (* a))"},
      {"(*a,)", "(tuple (* a))"},
      {"(a, b,)", "(tuple a b)"},
      {"(yield)", "(yield)"},
      {"{}", "(dict)"},
      {"{1}", "(set 1)"},
      {"{1: 2}", "(dict 1:2)"},
      {"{**d}", "(dict **d)"},
      {"{*s}", "(set (* s))"},
      {"{**a, 'k': 1, **b,}", "(dict **a \"k\":1 **b)"},
      {"{1: 2, 3: 4,}", "(dict 1:2 3:4)"},
      {"...", "..."},
      {". . .", "..."},
      {"'a' 'b'", "\"ab\""},
      {"b'a' b'b'", "b\"ab\""},
      {"('a'\n 'b')", "\"ab\""},
      {"[yield 1, 2]", "(list (yield (tuple 1 2)))"},
  });
}

// Positional and starred arguments print first in source order, followed by keywords and `**`
// items in theirs. That is why `*d`, written after `k=1`, appears before it in the tree.
TEST(ExprParse, PrimariesAndSubscripts) {
  // A lone slice has its own node with three slots, `_` standing for an absent bound, so `a[1:2:]`
  // with an empty step has the same shape as one with no step. Inside a tuple of items the absent
  // bounds become None instead. `match` is accepted after a dot because it is only a keyword in
  // some positions; `x.if` is refused in the Errors table.
  RunTable({
      {"f()", "(call f)"},
      {"f(a,)", "(call f a)"},
      {"f(a, *b, c, k=1, *d, **e, m=2)", "(call f a (* b) c (* d) k=1 **e m=2)"},
      {"f(**a, **b)", "(call f **a **b)"},
      {"f(x for x in y)", "(call f (genexp x (for x y)))"},
      {"f(a, x for x in y)", "(call f a (genexp x (for x y)))"},
      {"f(x for x in y, a)", "(call f (genexp x (for x y)) a)"},
      {"x.y.z(1)[2].w", "(. (index (call (. (. x y) z) 1) 2) w)"},
      {"x.match", "(. x match)"},
      {"a[1]", "(index a 1)"},
      {"a[1,]", "(index a (tuple 1))"},
      {"a[:]", "(slice a _ _ _)"},
      {"a[::2]", "(slice a _ _ 2)"},
      {"a[1:2:]", "(slice a 1 2 _)"},
      // A slice among several items calls the builtin slice, which no user
      // binding of the name can replace.
      {"a[1:2, ::3]", "(index a (tuple (call $slice 1 2 None) (call $slice None None 3)))"},
      {"a[:, 0]", "(index a (tuple (call $slice None None None) 0))"},
  });
}

// The call still parses; the warning is added because calling such a value can only fail at run
// time. Parentheses leave no trace in the tree, so `(1)(2)` warns like a bare 1. In `f()()` the
// callee is a call result, whose type the parser cannot know, and nothing is reported.
TEST(ExprParse, CallsOfLiteralsWarn) {
  RunTable({
      {"'s'(x)", "(call \"s\" x)\nwarning @1: 'str' object is not callable; perhaps you missed a comma?"},
      {"(1)(2)", "(call 1 2)\nwarning @1: 'int' object is not callable; perhaps you missed a comma?"},
      {"[1, 2](0)", "(call (list 1 2) 0)\nwarning @1: 'list' object is not callable; perhaps you missed a comma?"},
      {"None()", "(call None)\nwarning @1: 'NoneType' object is not callable; perhaps you missed a comma?"},
      {"...()", "(call ...)\nwarning @1: 'ellipsis' object is not callable; perhaps you missed a comma?"},
      {"f()()", "(call (call f))"},
  });
}

// Each `for` clause holds the conditions that follow it up to the next `for`, so both `if b` and
// `if c` belong to the first loop here. Moving them to the second loop would change how often they
// are evaluated.
TEST(ExprParse, ComprehensionsAndLambdas) {
  // Lambda parameters print in brackets with `/` and `*` kept as separators. A parameter after `*`
  // is keyword-only and may lack a default even when an earlier one has it, as in `lambda a=1, *,
  // b: 0`.
  RunTable({
      {"(x for x in y)", "(genexp x (for x y))"},
      {"[x for x in a if b if c for y in d]", "(listcomp x (for x a (if b) (if c)) (for y d))"},
      {"{k: v for k, v in items}", "(dictcomp k v (for (tuple k v) items))"},
      {"{x for x in s}", "(setcomp x (for x s))"},
      {"[x for (a, b), c in x]", "(listcomp x (for (tuple (tuple a b) c) x))"},
      {"[x for [a, *b] in x]", "(listcomp x (for (list a (* b)) x))"},
      {"[x for a.b[1:2].c in x]", "(listcomp x (for (. (slice (. a b) 1 2 _) c) x))"},
      {"lambda a, b=1, *c, d, e=2, **f: 0", "(lambda [a, b=1, *c, d, e=2, **f] 0)"},
      {"lambda a, /, b: 0", "(lambda [a, /, b] 0)"},
      {"lambda *, k: 0", "(lambda [*, k] 0)"},
      {"lambda a=1, *, b: 0", "(lambda [a=1, *, b] 0)"},
      {"lambda x, x: 0", "(lambda [x, x] 0)"},
      {"lambda *: 0", "(lambda [] 0)"},
      {"lambda: (y := f())", "(lambda [] (:= y (call f)))"},
      {"lambda: yield x", "(lambda [] (yield x))"},
  });
}

// The rows cover where `:=` may stand, what it may bind, and how it interacts with comprehension
// variables. Errors of the last group carry no line number, unlike the plain syntax errors above
// them, so the expected texts differ in their ending as well.
TEST(ExprParse, AssignmentExpressions) {
  // The element is written before its `for`, so a clash such as `[(x := 1) for x in r]` shows only
  // once the target is known; the unclosed last row proves it is reported ahead of the missing
  // bracket. The clash reaches through nested comprehensions but not into a lambda, which has its
  // own scope, and `o.x` binds an attribute rather than the name x. In an iterable `:=` is refused
  // even inside a lambda, while the chain `0 < n < 9` there is no assignment.
  RunTable({
      {"f(x := 1)", "(call f (:= x 1))"},
      {"(y := 10)", "(:= y 10)"},
      {"a if b else c := 1", "(if b a (:= c 1))"},
      {"[y := f(x) for x in data]", "(listcomp (:= y (call f x)) (for x data))"},
      {"[x for x in r if (y := x)]", "(listcomp x (for x r (if (:= y x))))"},
      {"[lambda: (x := 1) for x in r]", "(listcomp (lambda [] (:= x 1)) (for x r))"},
      {"[0 for o.x in r if (x := 1)]", "(listcomp 0 (for (. o x) r (if (:= x 1))))"},
      {"[x for x in (r if 0 < n < 9 else s)]",
       "(listcomp x (for x (if (and (< 0 n) (< n 9)) r s)))"},
      {"x := 1", "SyntaxError: invalid syntax (line 1)"},
      {"x := y := 1", "SyntaxError: invalid syntax (line 1)"},
      {"f(k=x := 1)", "SyntaxError: invalid syntax (line 1)"},
      {"lambda a=x := 1: a", "SyntaxError: invalid syntax (line 1)"},
      {"(a, b) := v", "SyntaxError: cannot use assignment expressions with tuple (line 1)"},
      {"a.b := v", "SyntaxError: cannot use assignment expressions with attribute (line 1)"},
      {"a[0] := v", "SyntaxError: invalid syntax (line 1)"},
      {"[a] := v", "SyntaxError: invalid syntax (line 1)"},
      {"lambda: x := 1", "SyntaxError: cannot use assignment expressions with lambda (line 1)"},
      {"f(k=lambda: x := 1)", "SyntaxError: invalid syntax (line 1)"},
      {"lambda: lambda: x := 1", "SyntaxError: invalid syntax (line 1)"},
      {"[x for x in y := z]", "SyntaxError: invalid syntax (line 1)"},
      {"[(x := 1) for x in r]", "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'x'"},
      {"[x for x in (y := r)]", "SyntaxError: assignment expression cannot be used in a comprehension iterable expression"},
      {"[x for x in (lambda: (y := r))()]",
       "SyntaxError: assignment expression cannot be used in a comprehension iterable expression"},
      {"[j for i in r if (j := i) for j in s]",
       "SyntaxError: comprehension inner loop cannot rebind assignment expression target 'j'"},
      {"[j for i in r for j in s if (i := j)]",
       "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'i'"},
      {"[(a, b) for (a, *b) in r if (b := 0)]",
       "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'b'"},
      {"{(k := 1): (v := 2) for k, v in items}",
       "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'k'"},
      {"[[(y := 1) for a in b] for y in c]",
       "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'y'"},
      {"[(x := 0) for x in r", "SyntaxError: assignment expression cannot rebind comprehension iteration variable 'x'"},
  });
}

TEST(ExprParse, Errors) {
  // The first item of a brace display commits the parser: after `*s` it wants a set and rejects
  // the colon, and after `1: 2` it wants a dict, so the lone 3 lacks one. In a call, a plain
  // positional argument is refused once a keyword or `**` item has appeared.
  RunTable({
      {"a if b", "SyntaxError: expected else but got \"\" (line 1)"},
      {"yield from", "SyntaxError: unexpected token \"\" (line 1)"},
      {"f(,)", "SyntaxError: unexpected token \",\" (line 1)"},
      {"f(a=)", "SyntaxError: unexpected token \")\" (line 1)"},
      {"f(k=1, a)", "SyntaxError: positional argument follows keyword argument (line 1)"},
      {"f(**e, a)", "SyntaxError: positional argument follows keyword argument (line 1)"},
      {"f(k=1, x for x in y)", "SyntaxError: positional argument follows keyword argument (line 1)"},
      {"f(k=1, k=2)", "SyntaxError: keyword argument repeated: k (line 1)"},
      {"f(a b)", "SyntaxError: expected ) but got \"b\" (line 1)"},
      {"x.if", "SyntaxError: expected attribute name after '.' (line 1)"},
      {"(a, b for b in c)", "SyntaxError: expected ) but got \"for\" (line 1)"},
      {"[a, b for b in c]", "SyntaxError: did you forget parentheses around the comprehension target? (line 1)"},
      {"{a, b for b in c}", "SyntaxError: did you forget parentheses around the comprehension target? (line 1)"},
      {"[*a for a in b]", "SyntaxError: did you forget parentheses around the comprehension target? (line 1)"},
      {"{*s: 1}", "SyntaxError: expected } but got \":\" (line 1)"},
      {"{1: 2, 3}", "SyntaxError: expected : but got \"}\" (line 1)"},
      {"..", "SyntaxError: unexpected token \".\" (line 1)"},
      {"a[]", "SyntaxError: unexpected token \"]\" (line 1)"},
      {"a[1, , 2]", "SyntaxError: unexpected token \",\" (line 1)"},
      {"lambda (a): 0", "SyntaxError: expected lambda parameter name (line 1)"},
      {"lambda **: 0", "SyntaxError: expected name after '**' (line 1)"},
      {"lambda a b: 0", "SyntaxError: expected : but got \"b\" (line 1)"},
      {"lambda **k, a: 0", "SyntaxError: expected : but got \"a\" (line 1)"},
      {"lambda a=1, b: 0", "SyntaxError: non-default argument follows default argument (line 1)"},
      {"lambda a=1, /, b: 0", "SyntaxError: non-default argument follows default argument (line 1)"},
      {"'a' b'b'", "SyntaxError: cannot mix bytes and nonbytes literals (line 1)"},
      {"('a'\nb'b')", "SyntaxError: cannot mix bytes and nonbytes literals (line 2)"},
      {"x = (1 +\n\n  )", "SyntaxError: unexpected token \")\" (line 3)"},
      {"[x for True in y]", "SyntaxError: invalid assignment target (line 1)"},
      {"[x for a.None in y]", "SyntaxError: expected attribute name (line 1)"},
      {"[x for () in y]", "SyntaxError: invalid assignment target (line 1)"},
      {"[x for a[1, 2] in y]", "SyntaxError: expected ] but got \",\" (line 1)"},
  });
}

}  // namespace
