// Statement parsing and the lowerings, checked on the printed tree: simple
// statements, assignment forms, imports, loops, definitions, decorators,
// try and except*, with and match, with their error texts and lines.
#include <gtest/gtest.h>

#include "parse_helpers.h"

namespace stmt_test {

using parser_test::Tree;

// One row of a table that compares the complete output of Tree. Nothing is stripped here, so an
// expected tree ends with a newline, while an expected error is the bare message without one.
struct Case {
  const char* src;
  // Each statement prints its kind, `@` and its line, with nested blocks indented below it. Many
  // statements that a lowering creates carry `@0`, while the statement around them keeps the
  // source line; changing which node receives the line therefore shows up in these texts.
  const char* want;
};

// A mismatch does not stop the table. The source is streamed because all rows report the same line
// of code on failure.
void RunTable(const std::vector<Case>& cases) {
  for (auto& c : cases) EXPECT_EQ(Tree(c.src), c.want) << "source:\n" << c.src;
}

// Covers the statements that fit on one line. Comma lists without parentheses become tuples where
// a value is expected, as in `return 1,`, whereas `del` flattens nested targets: `del (a, [b, c]),
// d` lists a, b, c and d. `print` is an ordinary name, so `print >> f, x` is a tuple whose first
// item is a shift.
TEST(StmtParse, SimpleStatements) {
  // An annotation is stored as text, not as a tree. `simple` appears only for a bare name: `(x):
  // int = 1` still records name=x but loses the mark, and `a.b` has neither. A string annotation
  // keeps its own quotes inside the text, which is why `"Foo"` needs a second level of escapes.
  RunTable({
      {"x = 1; y = 2\n", "Assign @1 x = 1\nAssign @1 y = 2\n"},
      {"x = 1;\n", "Assign @1 x = 1\n"},
      {";\n", ""},
      {"x = 1; if y: pass\n", "Assign @1 x = 1\nIf @1 y\n  body:\n    Pass @1\n"},
      {"print\n", "ExprStmt @1 print\n"},
      {"print >> f, x\n", "ExprStmt @1 (tuple (>> print f) x)\n"},
      {"a, *b = c\n", "Assign @1 (tuple a (* b)) = c\n"},
      {"a, b, = c\n", "Assign @1 (tuple a b) = c\n"},
      {"x = *a,\n", "Assign @1 x = (tuple (* a))\n"},
      {"x @= m\n", "AugAssign @1 x @= m\n"},
      {"x >>= 2\n", "AugAssign @1 x >>= 2\n"},
      {"x: int\n", "AnnAssign @1 x : \"int\" name=x simple\n"},
      {"(x): int = 1\n", "AnnAssign @1 x : \"int\" = 1 name=x\n"},
      {"a.b: int = 1\n", "AnnAssign @1 (. a b) : \"int\" = 1\n"},
      {"f(): int\n", "AnnAssign @1 (call f) : \"int\"\n"},
      {"x: int = 1, 2\n", "AnnAssign @1 x : \"int\" = (tuple 1 2) name=x simple\n"},
      {"x: typing.List[int]\n", "AnnAssign @1 x : \"typing.List[int]\" name=x simple\n"},
      {"x: Dict[str, int]\n", "AnnAssign @1 x : \"Dict[str, int]\" name=x simple\n"},
      {"x: None\n", "AnnAssign @1 x : \"None\" name=x simple\n"},
      {"x: \"Foo\"\n", "AnnAssign @1 x : \"\\\"Foo\\\"\" name=x simple\n"},
      {"x: int | None\n", "AnnAssign @1 x : \"int | None\" name=x simple\n"},
      // A part without a rendering sends the whole annotation to its tokens.
      {"x: Callable[[int], str]\n", "AnnAssign @1 x : \"Callable [ [ int ] , str ]\" name=x simple\n"},
      {"x: tuple[int, ...]\n", "AnnAssign @1 x : \"tuple [ int , . . . ]\" name=x simple\n"},
      // The annotation's line is the line of its colon.
      {"(x\n): int = 1\n", "AnnAssign @2 x : \"int\" = 1 name=x\n"},
      {"(x\n +=\n 1)\n", "SyntaxError: expected ) but got \"+=\" (line 2)"},
      {"raise\n", "Raise @1\n"},
      {"raise;\n", "Raise @1\n"},
      {"raise E from C\n", "Raise @1 E from C\n"},
      {"return\n", "Return @1\n"},
      {"return 1,\n", "Return @1 (tuple 1)\n"},
      {"return *a, b\n", "Return @1 (tuple (* a) b)\n"},
      {"del\n", "Del @1\n"},
      {"del a, b,\n", "Del @1 a b\n"},
      {"del (a, [b, c]), d\n", "Del @1 a b c d\n"},
      {"global a, b\n", "Global @1 a b\n"},
      {"nonlocal a\n", "Nonlocal @1 a\n"},
  });
}

// The value is evaluated once into a temporary and then assigned to the targets from left to
// right, so for `a = b = 1` both names receive the same object. An assignment with a single target
// needs neither the Block nor the temporary.
TEST(StmtParse, ChainedAssignmentUsesOneTemporary) {
  // Numbering runs on through the module: the second chain gets <tmp2>, and each Block lists only
  // the temporaries it introduced. Reusing a number or restarting the count would change the
  // second row.
  RunTable({
      {"a = b = 1\n", "Block @1 temps=1\n  Assign @0 <tmp1> = 1\n  Assign @0 a = <tmp1>\n  Assign @0 b = <tmp1>\n"},
      {"a = b = 1\nc = d = 2\n",
       "Block @1 temps=1\n  Assign @0 <tmp1> = 1\n  Assign @0 a = <tmp1>\n  Assign @0 b = <tmp1>\n"
       "Block @2 temps=2\n  Assign @0 <tmp2> = 2\n  Assign @0 c = <tmp2>\n  Assign @0 d = <tmp2>\n"},
  });
}

// An assert is lowered to an If on the negated condition with a Raise inside. The `$` name stands
// for the builtin exception itself, so a program that assigns its own AssertionError does not
// change what is raised.
TEST(StmtParse, AssertReachesTheBuiltinAssertionError) {
  // Parentheses around both parts make one tuple, which is the condition, and no message is
  // passed. A tuple with items is always true, hence the warning; the empty tuple is false, so
  // `assert ()` really raises and gives none.
  RunTable({
      {"assert x, 'msg'\n", "If @1 (not x)\n  body:\n    Raise @0 (call $AssertionError \"msg\")\n"},
      {"assert ()\n", "If @1 (not (tuple))\n  body:\n    Raise @0 (call $AssertionError)\n"},
      {"assert (x, 'msg')\n",
       "If @1 (not (tuple x \"msg\"))\n  body:\n    Raise @0 (call $AssertionError)\n"
       "warning @1: assertion is always true, perhaps remove parentheses?\n"},
  });
}

// `import os.path` needs two calls: the first loads the dotted module and its result is dropped,
// and the second fetches the top package, which is what the name `os` must refer to. With `as`,
// one call is enough because the result for the full path is bound directly.
TEST(StmtParse, Imports) {
  // A `from` import loads the module once into a temporary and takes each name from it. A relative
  // import passes the number of dots, the module name and __package__; `from ... import x`
  // therefore gives 3 and an empty name. A trailing comma is accepted inside parentheses but not
  // in `a, b,`, and the star form is refused within parentheses.
  RunTable({
      {"import os\n", "Block @1\n  Assign @0 os = (call $__import__ \"os\")\n"},
      {"import os.path\n",
       "Block @1\n  ExprStmt @0 (call $__import__ \"os.path\")\n  Assign @0 os = (call $__import__ \"os\")\n"},
      {"import a.b as c\n", "Block @1\n  Assign @0 c = (call $__import__ \"a.b\")\n"},
      {"import a . b\n", "Block @1\n  ExprStmt @0 (call $__import__ \"a.b\")\n  Assign @0 a = (call $__import__ \"a\")\n"},
      {"from ... import x\n",
       "Block @1 temps=1\n  Assign @0 <tmp1> = (call $__import_rel__ 3 \"\" __package__)\n"
       "  Assign @0 x = (call $__importfrom__ <tmp1> \"x\")\n"},
      {"from m import (a as b, c,)\n",
       "Block @1 temps=1\n  Assign @0 <tmp1> = (call $__import__ \"m\")\n"
       "  Assign @0 b = (call $__importfrom__ <tmp1> \"a\")\n  Assign @0 c = (call $__importfrom__ <tmp1> \"c\")\n"},
      {"from a.b import *\n", "ImportStar @1 (call $__import__ \"a.b\")\n"},
      {"from .m import *\n", "ImportStar @1 (call $__import_rel__ 1 \"m\" __package__)\n"},
      {"import a,\n", "SyntaxError: expected module name (line 1)"},
      {"import a.if\n", "SyntaxError: expected name after '.' (line 1)"},
      {"from m import a, b,\n", "SyntaxError: expected name in import (line 1)"},
      {"from m import x as\n", "SyntaxError: expected name after 'as' (line 1)"},
      {"from import x\n", "SyntaxError: expected module name (line 1)"},
      {"from m import (*)\n", "SyntaxError: expected name in import (line 1)"},
      {"from m x\n", "SyntaxError: expected import but got \"x\" (line 1)"},
      {"from m import a b\n", "SyntaxError: expected NEWLINE but got \"b\" (line 1)"},
  });
}

TEST(StmtParse, Errors) {
  // `print "x"` and `exec 'x'` get their own message in place of the general complaint about a
  // missing NEWLINE, also inside a one-line `if`. A left side such as `a + 1` is reported as
  // something that cannot be assigned to, not as an unexpected `=`. A starred target needs a
  // surrounding list or tuple, and an assignment allows one star among its targets.
  RunTable({
      {"x = 1 y\n", "SyntaxError: expected NEWLINE but got \"y\" (line 1)"},
      {"x = 1\nprint \"x\"\n", "SyntaxError: Missing parentheses in call to 'print'. Did you mean print(...)? (line 2)"},
      {"if a: exec 'x'\n", "SyntaxError: Missing parentheses in call to 'exec'. Did you mean exec(...)? (line 1)"},
      {"x := 1\n", "SyntaxError: invalid syntax (line 1)"},
      {"y = x := 1\n", "SyntaxError: invalid syntax (line 1)"},
      {"*a = c\n", "SyntaxError: starred assignment target must be in a list or tuple (line 1)"},
      {"a, *b, *c = d\n", "SyntaxError: multiple starred expressions in assignment (line 1)"},
      {"f() = 1\n", "SyntaxError: cannot assign to expression (line 1)"},
      {"a + 1 = b\n", "SyntaxError: cannot assign to expression (line 1)"},
      // The line of the first = names a failing later target.
      {"a = (f()\n) = 1\n", "SyntaxError: cannot assign to expression (line 1)"},
      {"a, b += 1\n", "SyntaxError: 'tuple' is an illegal expression for augmented assignment (line 1)"},
      {"[a] += 1\n", "SyntaxError: 'tuple' is an illegal expression for augmented assignment (line 1)"},
      {"x += 1, 2\n", "SyntaxError: expected NEWLINE but got \",\" (line 1)"},
      {"f(): int = 1\n", "SyntaxError: cannot assign to expression (line 1)"},
      {"global\n", "SyntaxError: expected name after global/nonlocal (line 1)"},
      {"global a,\n", "SyntaxError: expected name after global/nonlocal (line 1)"},
      {"global a b\n", "SyntaxError: expected NEWLINE but got \"b\" (line 1)"},
      {"assert a, b, c\n", "SyntaxError: expected NEWLINE but got \",\" (line 1)"},
      {"if a:\npass\n", "SyntaxError: expected INDENT but got \"pass\" (line 2)"},
      {"class def: pass\n", "SyntaxError: expected class name (line 1)"},
      {"class 1: pass\n", "SyntaxError: expected class name (line 1)"},
      {"for x y: pass\n", "SyntaxError: expected in but got \"y\" (line 1)"},
      {"for x in y: pass\nelse pass\n", "SyntaxError: expected : but got \"pass\" (line 2)"},
      {"async class C: pass\n", "SyntaxError: expected 'def', 'for', or 'with' after 'async' (line 1)"},
      {"@d\nx = 1\n", "SyntaxError: expected 'def' or 'class' after decorator (line 2)"},
      {"@d\nasync class C: pass\n", "SyntaxError: expected 'def' or 'class' after decorator (line 2)"},
      // A warning followed by an error gives the error alone.
      {"x is 1\ny = (\n", "SyntaxError: unexpected token \"\" (line 3)"},
  });
}

// Errors found while splitting the text into tokens give a column besides the line. Columns count
// from 1: in `y = $` the bad character is the fifth. The parser's own errors in the other tables
// give at most a line.
TEST(StmtParse, LexerErrorsKeepTheirColumn) {
  RunTable({
      {"x = 1\ny = $\n", "SyntaxError: unexpected character \"$\" (line 2, col 5)"},
  });
}

// Both sides of `in` may be comma lists without parentheses, and each then becomes a tuple.
// Parentheses around a single target add nothing, so `for (a) in x` equals `for a in x`. The
// `else` block prints beside the body because it belongs to the loop itself and not to its last
// pass.
TEST(StmtParse, Loops) {
  RunTable({
      {"for x in y: pass\n", "For @1 x in y\n  body:\n    Pass @1\n"},
      {"for a, b in pairs: pass\n", "For @1 (tuple a b) in pairs\n  body:\n    Pass @1\n"},
      {"for a, b, in pairs: pass\n", "For @1 (tuple a b) in pairs\n  body:\n    Pass @1\n"},
      {"for (a) in x: pass\n", "For @1 a in x\n  body:\n    Pass @1\n"},
      {"for [] in x: pass\n", "For @1 (list) in x\n  body:\n    Pass @1\n"},
      {"for *a, *b in x: pass\n", "For @1 (tuple (* a) (* b)) in x\n  body:\n    Pass @1\n"},
      {"for x in 1, 2: pass\n", "For @1 x in (tuple 1 2)\n  body:\n    Pass @1\n"},
      {"for x in *a, b: pass\n", "For @1 x in (tuple (* a) b)\n  body:\n    Pass @1\n"},
      {"for x in y: pass\nelse:\n    z()\n", "For @1 x in y\n  body:\n    Pass @1\n  else:\n    ExprStmt @3 (call z)\n"},
      {"while x: pass\nelse: y()\n", "While @1 x\n  body:\n    Pass @1\n  else:\n    ExprStmt @2 (call y)\n"},
  });
}

// The else of an async for runs after the loop (the loop ends through a
// flag), so a break or continue in it belongs to the enclosing loop.
TEST(StmtParse, AsyncForElseRunsAfterTheLoop) {
  // <tmp1> holds the iterator and <tmp2> the flag the While tests. Each pass awaits __anext__;
  // when that signals the end, the handler clears the flag and continues, the test fails, and the
  // `else` runs. A break in the handler would skip the `else`. The loop body stands after the Try
  // and not within it, so a StopAsyncIteration raised by body() is not mistaken for the end of the
  // iteration.
  RunTable({
      {"async def f():\n    async for x in g():\n        body()\n    else:\n        continue\n",
       "FuncDef @1 async f()\n"
       "  body:\n"
       "    Block @2 temps=1,2\n"
       "      Assign @2 <tmp1> = (call (. (call g) __aiter__))\n"
       "      Assign @2 <tmp2> = True\n"
       "      While @2 <tmp2>\n"
       "        body:\n"
       "          Try @2\n"
       "            body:\n"
       "              Assign @2 x = (await (call (. <tmp1> __anext__)))\n"
       "            except $StopAsyncIteration:\n"
       "              Assign @2 <tmp2> = False\n"
       "              Continue @2\n"
       "          ExprStmt @3 (call body)\n"
       "        else:\n"
       "          Continue @5\n"},
  });
}

// Parameter and return annotations are rendered without spaces, `Dict[str,int]` and `int|None`,
// whereas the variable annotations in SimpleStatements print `Dict[str, int]` and `int | None`.
// The parameter form also renders the nested list in `Callable[[int,str],bool]`, for which the
// variable form falls back to tokens. Forms it cannot render, such as `a.b(c)`, become tokens
// separated by spaces.
TEST(StmtParse, FunctionDefinitions) {
  // Once a parameter has a default, later ones need it too, and `/` does not reset this; after `*`
  // or `*args` the rule ends because those parameters are passed by name. A bare `*` needs a named
  // parameter behind it, which neither `**kw` nor `/` supplies. `:=` is a single token, so `x:=3`
  // fails before an annotation begins, while `x: int := 3` fails after one.
  RunTable({
      {"def f(): pass\n", "FuncDef @1 f()\n  body:\n    Pass @1\n"},
      {"def f(a, b=1, *args, c, d=2, **kw) -> R: pass\n",
       "FuncDef @1 f(a, b=1, *args, c, d=2, **kw) -> \"R\"\n  body:\n    Pass @1\n"},
      {"def f(a, /, b): pass\n", "FuncDef @1 f(a, /, b)\n  body:\n    Pass @1\n"},
      {"def f(a, /, b, /): pass\n", "FuncDef @1 f(a, b, /)\n  body:\n    Pass @1\n"},
      {"def f(*, a, /): pass\n", "FuncDef @1 f(*, a, /)\n  body:\n    Pass @1\n"},
      {"def f(a=1, *args, b, c=2, d): pass\n", "FuncDef @1 f(a=1, *args, b, c=2, d)\n  body:\n    Pass @1\n"},
      {"def f(*a, *b): pass\n", "FuncDef @1 f(*b)\n  body:\n    Pass @1\n"},
      {"def f(a,): pass\n", "FuncDef @1 f(a)\n  body:\n    Pass @1\n"},
      {"def f(**kw,): pass\n", "FuncDef @1 f(**kw)\n  body:\n    Pass @1\n"},
      {"def f(x: int = 5, *a: 'T', **k: Dict[str, int]) -> int | None: pass\n",
       "FuncDef @1 f(x:\"int\"=5, *a:\"\\\"T\\\"\", **k:\"Dict[str,int]\") -> \"int|None\"\n  body:\n    Pass @1\n"},
      {"def f(x: Callable[[int, str], bool], y: Tuple[int, ...], z: Literal[-1, True, None]): pass\n",
       "FuncDef @1 f(x:\"Callable[[int,str],bool]\", y:\"Tuple[int,...]\", z:\"Literal[-1,True,None]\")\n"
       "  body:\n    Pass @1\n"},
      {"def f(a: list[int,], b: x[], *c: *Ts): pass\n",
       "FuncDef @1 f(a:\"list[int]\", b:\"x[]\", *c:\"*Ts\")\n  body:\n    Pass @1\n"},
      {"def f(a: a.b(c), b: int[0][1]) -> (int, str): pass\n",
       "FuncDef @1 f(a:\"a . b ( c )\", b:\"int [ 0 ] [ 1 ]\") -> \"( int , str )\"\n  body:\n    Pass @1\n"},
      {"def f(x: b'ab') -> 'a\\n': pass\n", "FuncDef @1 f(x:\"b\\\"ab\\\"\") -> \"\\\"a\\\\n\\\"\"\n  body:\n    Pass @1\n"},
      {"async def f(): ...\n", "FuncDef @1 async f()\n  body:\n    ExprStmt @1 ...\n"},
      {"def f(a=1, b): pass\n", "SyntaxError: non-default argument follows default argument (line 1)"},
      {"def f(a=1, /, b): pass\n", "SyntaxError: non-default argument follows default argument (line 1)"},
      {"def f(*): pass\n", "SyntaxError: named arguments must follow bare * (line 1)"},
      {"def f(*,): pass\n", "SyntaxError: named arguments must follow bare * (line 1)"},
      {"def f(a, *, /): pass\n", "SyntaxError: named arguments must follow bare * (line 1)"},
      {"def f(*, **kw): pass\n", "SyntaxError: named arguments must follow bare * (line 1)"},
      {"def f(*a, *a): pass\n", "SyntaxError: duplicate argument 'a' in function definition (line 1)"},
      {"def f(a, **a): pass\n", "SyntaxError: duplicate argument 'a' in function definition (line 1)"},
      {"def f(**kw, a): pass\n", "SyntaxError: expected ) but got \"a\" (line 1)"},
      {"def f(x: int := 3): pass\n", "SyntaxError: invalid syntax (line 1)"},
      {"def f(x:=3): pass\n", "SyntaxError: expected ) but got \":=\" (line 1)"},
      {"def f(x: List[): pass\n", "SyntaxError: unexpected token \")\" (line 1)"},
      {"def (): pass\n", "SyntaxError: expected function name (line 1)"},
      {"def f(1): pass\n", "SyntaxError: expected parameter name (line 1)"},
      {"def f(**1): pass\n", "SyntaxError: expected name after '**' (line 1)"},
  });
}

// Inside class C a name like `__n` becomes `_C__n`, whether it is an attribute, a parameter, a
// global or a method name. Names that end in two underscores, such as `__init__` or `___`, stay as
// they are, and so does the keyword `__k` in the call.
TEST(StmtParse, ClassesAndNameMangling) {
  // Leading underscores of the class name are dropped before it is used as the prefix, so
  // `__Hidden` gives `_Hidden__s`. A class named only with underscores leaves no prefix, and its
  // members keep their names. Annotation text is not mangled: `__x: __T` changes the target but
  // stores `__T`.
  RunTable({
      {"class A: pass\n", "ClassDef @1 A()\n  body:\n    Pass @1\n"},
      {"class A(B,): pass\n", "ClassDef @1 A(B)\n  body:\n    Pass @1\n"},
      {"class A(x=1, B): pass\n", "ClassDef @1 A(B x=1)\n  body:\n    Pass @1\n"},
      {"class A(B, metaclass=M, flag=1): pass\n", "ClassDef @1 A(B metaclass=M flag=1)\n  body:\n    Pass @1\n"},
      {"class C:\n    def m(self):\n        self.__n = 0\n        self.__n += 1\n        global __g\n"
       "        return self.__secret(__k=1)\n    def __secret(self, __k): return __init__, __x__, __, ___\n",
       "ClassDef @1 C()\n  body:\n    FuncDef @2 m(self)\n      body:\n        Assign @3 (. self _C__n) = 0\n"
       "        AugAssign @4 (. self _C__n) += 1\n        Global @5 _C__g\n"
       "        Return @6 (call (. self _C__secret) __k=1)\n"
       "    FuncDef @7 _C__secret(self, _C__k)\n      body:\n        Return @7 (tuple __init__ __x__ __ ___)\n"},
      {"class __Hidden:\n    def __s(self): pass\n",
       "ClassDef @1 __Hidden()\n  body:\n    FuncDef @2 _Hidden__s(self)\n      body:\n        Pass @2\n"},
      {"class ___:\n    __x = 1\n", "ClassDef @1 ___()\n  body:\n    Assign @2 __x = 1\n"},
      // An inner class is mangled with its own name; the outer class only
      // mangles the inner class's name and header.
      {"class A:\n    class __B(__base):\n        __y = 1\n",
       "ClassDef @1 A()\n  body:\n    ClassDef @2 _A__B(_A__base)\n      body:\n        Assign @3 _B__y = 1\n"},
      {"class A:\n    __x: __T = 1\n", "ClassDef @1 A()\n  body:\n    AnnAssign @2 _A__x : \"__T\" = 1 name=_A__x simple\n"},
  });
}

// Assignment expressions in comprehensions of a class body are refused;
// method and lambda bodies are not class bodies, method defaults are.
TEST(StmtParse, WalrusInClassBodyComprehensions) {
  // Shared by the rows that must be refused; the message carries no line number, so where the
  // comprehension stands makes no difference to the text.
  const char* kClassBody = "SyntaxError: assignment expression within a comprehension cannot be used in a class body";
  // The second row checks that the class rule applies again after a method body has ended. A
  // default value is evaluated in the class body when the `def` runs, so it falls under the rule
  // although it sits in a method header. The last row holds a comparison chain, whose lowering
  // must not be taken for an assignment expression.
  RunTable({
      {"class C:\n    [(y := 1) for x in r]\n", kClassBody},
      {"class C:\n    def m(self): pass\n    [(y := 1) for x in r]\n", kClassBody},
      {"class C:\n    def m(self, a=[(y := 1) for x in r]): pass\n", kClassBody},
      {"class C:\n    f = lambda: [(y := 1) for x in r]\n",
       "ClassDef @1 C()\n  body:\n    Assign @2 f = (lambda [] (listcomp (:= y 1) (for x r)))\n"},
      {"class C:\n    def m(self): return [(y := 1) for x in r]\n",
       "ClassDef @1 C()\n  body:\n    FuncDef @2 m(self)\n      body:\n        Return @2 (listcomp (:= y 1) (for x r))\n"},
      {"class C:\n    [x for x in r if 0 < x < 9]\n",
       "ClassDef @1 C()\n  body:\n    ExprStmt @2 (listcomp x (for x r (if (and (< 0 x) (< x 9)))))\n"},
  });
}

// Each `elif` becomes an If in the `else` of the one before it, so a chain of n of them nests n
// levels deep in the tree although the source is flat. The final `else` belongs to the innermost
// If.
TEST(StmtParse, IfChainsNestInElse) {
  // The nested If prints `@0`, while the statements inside it keep their source lines.
  RunTable({
      {"if a: x = 1; y = 2\nelif b: pass\nelse: q()\n",
       "If @1 a\n  body:\n    Assign @1 x = 1\n    Assign @1 y = 2\n  else:\n    If @0 b\n      body:\n        Pass @2\n"
       "      else:\n        ExprStmt @3 (call q)\n"},
      {"if a: b;\n", "If @1 a\n  body:\n    ExprStmt @1 b\n"},
  });
}

// Decorator expressions are evaluated from top to bottom, but applied from the bottom up. For `@a`
// above `@b(x)`, <tmp1> is a, <tmp2> is the result of b(x), the function goes to <tmp3>, and f
// becomes <tmp1>(<tmp2>(<tmp3>)). The name f is assigned last, so it is not bound to the
// undecorated function in between.
TEST(StmtParse, Decorators) {
  // n decorators need n + 1 temporaries, the extra one holding the function or class itself. The
  // Block takes the line of the first decorator. Any expression may follow the `@`, including `x
  // := y`, a lambda or a subscripted call.
  RunTable({
      {"@a\n@b(x)\ndef f(): pass\n",
       "Block @1 temps=1,2,3\n  Assign @0 <tmp1> = a\n  Assign @0 <tmp2> = (call b x)\n"
       "  FuncDef @0 f() bind=<tmp3>\n    body:\n      Pass @3\n  Assign @0 f = (call <tmp1> (call <tmp2> <tmp3>))\n"},
      {"@d\nclass C: pass\n",
       "Block @1 temps=1,2\n  Assign @0 <tmp1> = d\n  ClassDef @0 C() bind=<tmp2>\n    body:\n      Pass @2\n"
       "  Assign @0 C = (call <tmp1> <tmp2>)\n"},
      {"@d\nasync def g(): pass\n",
       "Block @1 temps=1,2\n  Assign @0 <tmp1> = d\n  FuncDef @0 async g() bind=<tmp2>\n    body:\n      Pass @2\n"
       "  Assign @0 g = (call <tmp1> <tmp2>)\n"},
      {"@x := y\n@(lambda f: f)\n@a.b[1](x)\ndef f(): pass\n",
       "Block @1 temps=1,2,3,4\n  Assign @0 <tmp1> = (:= x y)\n  Assign @0 <tmp2> = (lambda [f] f)\n"
       "  Assign @0 <tmp3> = (call (index (. a b) 1) x)\n  FuncDef @0 f() bind=<tmp4>\n    body:\n      Pass @4\n"
       "  Assign @0 f = (call <tmp1> (call <tmp2> (call <tmp3> <tmp4>)))\n"},
      // Temporaries of the decorated body come before the decorators'.
      {"@d\ndef f():\n    a = b = 1\n",
       "Block @1 temps=2,3\n  Assign @0 <tmp2> = d\n  FuncDef @0 f() bind=<tmp3>\n    body:\n"
       "      Block @3 temps=1\n        Assign @0 <tmp1> = 1\n        Assign @0 a = <tmp1>\n        Assign @0 b = <tmp1>\n"
       "  Assign @0 f = (call <tmp2> <tmp3>)\n"},
  });
}

// Several exception types may be listed without parentheses and form a tuple, but adding `as`
// makes the parentheses compulsory. The word after `as` must be a plain name: `(e)` is refused at
// once, and `e.x` fails at the dot.
TEST(StmtParse, TryStatements) {
  // The order of the checks decides which message appears. After a bare `except:` any further
  // clause, even `except*`, is told that the default must be last; a bare `except:` after
  // `except*` is reported as mixing the two kinds. The error for a `try` with neither `except` nor
  // `finally` has no line number.
  RunTable({
      {"try: pass\nexcept A, B: pass\nexcept A,: pass\nexcept (C, D) as e: pass\nexcept: pass\n",
       "Try @1\n  body:\n    Pass @1\n  except (tuple A B):\n    Pass @2\n  except (tuple A):\n    Pass @3\n"
       "  except (tuple C D) as e:\n    Pass @4\n  except:\n    Pass @5\n"},
      {"try: pass\nexcept: pass\nfinally: pass\n", "Try @1\n  body:\n    Pass @1\n  except:\n    Pass @2\n  finally:\n    Pass @3\n"},
      {"try: pass\nelse: pass\nfinally: pass\n", "Try @1\n  body:\n    Pass @1\n  else:\n    Pass @2\n  finally:\n    Pass @3\n"},
      {"try: pass\nexcept A, B as e: pass\n",
       "SyntaxError: multiple exception types must be parenthesized when using 'as' (line 2)"},
      {"try: pass\nexcept A as (e): pass\n", "SyntaxError: expected name after 'as' (line 2)"},
      {"try: pass\nexcept A as e.x: pass\n", "SyntaxError: expected : but got \".\" (line 2)"},
      {"try: pass\nexcept: pass\nexcept E: pass\n", "SyntaxError: default 'except:' must be last (line 3)"},
      {"try: pass\nexcept: pass\nexcept* E: pass\n", "SyntaxError: default 'except:' must be last (line 3)"},
      {"try: pass\nexcept E: pass\nexcept* F: pass\n",
       "SyntaxError: cannot have both 'except' and 'except*' on the same 'try' (line 3)"},
      {"try: pass\nexcept* F: pass\nexcept: pass\n",
       "SyntaxError: cannot have both 'except' and 'except*' on the same 'try' (line 3)"},
      {"try: pass\nexcept*: pass\n", "SyntaxError: except* must specify an exception type (line 2)"},
      {"try: pass\nelse: pass\n", "SyntaxError: try without except or finally"},
  });
}

// The ban follows the jump through `if`, `with` and the `else` of a loop, since none of these
// would catch it. A loop's `else` runs outside the loop, so a break there would leave the except*
// block. The line reported is that of the jump and not of the clause.
TEST(StmtParse, ExceptStarBlocksCannotBeLeftByJumps) {
  RunTable({
      {"for x in y:\n    try: pass\n    except* E:\n        break\n",
       "SyntaxError: 'break', 'continue' and 'return' cannot appear in an except* block (line 4)"},
      {"for x in y:\n    try: pass\n    except* E:\n        if a: continue\n",
       "SyntaxError: 'break', 'continue' and 'return' cannot appear in an except* block (line 4)"},
      {"def f():\n    try: pass\n    except* E:\n        return 1\n",
       "SyntaxError: 'break', 'continue' and 'return' cannot appear in an except* block (line 4)"},
      {"for x in y:\n    try: pass\n    except* E:\n        while a: pass\n        else: break\n",
       "SyntaxError: 'break', 'continue' and 'return' cannot appear in an except* block (line 5)"},
      {"try: pass\nexcept* E:\n    with m: return\n",
       "SyntaxError: 'break', 'continue' and 'return' cannot appear in an except* block (line 3)"},
  });
  // Loops and functions opened inside the clause own their jumps.
  for (const char* ok : {"try: pass\nexcept* E:\n    for x in y:\n        break\n",
                         "try: pass\nexcept* E:\n    while x: continue\n",
                         "try: pass\nexcept* E:\n    def f(): return 1\n",
                         "try: pass\nexcept* E:\n    class C:\n        def m(self): return 1\n",
                         "for x in y:\n    try: pass\n    except* E: pass\n    finally: break\n"}) {
    // Only the absence of an error is checked, not the tree. The search for "Error" works because
    // none of these sources contains that word, which a printed tree would repeat; a new source
    // must avoid names like ValueError.
    EXPECT_EQ(Tree(ok).find("Error"), std::string::npos) << ok;
  }
}

// A line read twice (a `match` that is a call, a parenthesised with-item list
// that is one expression) records its warnings and temporaries once.
TEST(StmtParse, RetriedReadsRecordOnce) {
  // `match(` may open a match statement or a call, and only the missing colon after the closing
  // bracket shows that it is a call. What the first attempt recorded must be undone before the
  // second: otherwise the warning would appear twice, and the temporary in the second row would be
  // numbered higher than <tmp1>.
  RunTable({
      {"match(x is 1)\n", "ExprStmt @1 (call match (is x 1))\nwarning @1: \"is\" with 'int' literal. Did you mean \"==\"?\n"},
      {"match(a < f() < b)\n", "ExprStmt @1 (call match (and (< a (:= <tmp1> (call f))) (< <tmp1>! b)))\n"},
  });
  // The bracket could hold a list of with-items or one expression; the `as` after it settles that
  // it is one expression, so `a is 1` is read again.
  std::string with = Tree("with (a is 1) as b: pass\n");
  // The first and the last occurrence are at the same place exactly when the word does not occur
  // twice.
  EXPECT_EQ(with.find("warning"), with.rfind("warning")) << with;
  // The lowered `with` takes five temporaries, and numbering from 1 shows that the dropped attempt
  // used up none. The newline in the pattern makes sure that the list ends at 5.
  EXPECT_NE(with.find("temps=1,2,3,4,5\n"), std::string::npos) << with;
}

// `match` is a keyword only when a whole header with a colon follows, so assigning to it, calling
// it, or taking an attribute or item of it remains ordinary code. `match (a, b):` and `match(x)`
// begin alike and differ only in what comes after the bracket.
TEST(StmtParse, MatchStatements) {
  // Subjects separated by commas form a tuple, and `match a,:` is a tuple of one. The cases must
  // stand in an indented block, so a `case` on the header's line is refused. A sequence pattern
  // allows one starred element, with or without brackets, and `**r` must be the last entry of a
  // mapping pattern. In `a.1` the text `.1` is a single number token, which is why the error
  // quotes it with its dot.
  RunTable({
      {"match = 3\nmatch(x)\nmatch.attr = 1\nmatch[i] = 0\n",
       "Assign @1 match = 3\nExprStmt @2 (call match x)\nAssign @3 (. match attr) = 1\nAssign @4 (index match i) = 0\n"},
      {"match a, b:\n    case _: pass\n", "Match @1 (tuple a b)\n  case _:\n    Pass @2\n"},
      {"match a,:\n    case x: pass\n", "Match @1 (tuple a)\n  case x:\n    Pass @2\n"},
      {"match (a, b):\n    case [x, y]: pass\n", "Match @1 (tuple a b)\n  case (seq x y):\n    Pass @2\n"},
      {"match x:\n    case y = 1\n", "SyntaxError: expected : but got \"=\" (line 2)"},
      {"match x:\n    y = 1\n", "SyntaxError: match statement requires at least one 'case' (line 2)"},
      {"match x: case 1: pass\n", "SyntaxError: expected NEWLINE but got \"case\" (line 1)"},
      {"match x:\n    case 2j: pass\n", "SyntaxError: invalid pattern at \"2\" (line 2)"},
      {"match x:\n    case b\"x\": pass\n", "SyntaxError: invalid pattern at \"x\" (line 2)"},
      {"match x:\n    case 1+2j: pass\n", "SyntaxError: expected : but got \"+\" (line 2)"},
      {"match x:\n    case [a, *b, *c]: pass\n", "SyntaxError: multiple starred elements in sequence pattern (line 2)"},
      {"match x:\n    case a, *b, *c: pass\n", "SyntaxError: multiple starred elements in sequence pattern (line 2)"},
      {"match x:\n    case Point(y=2, 1): pass\n",
       "SyntaxError: positional sub-pattern follows keyword in class pattern (line 2)"},
      {"match x:\n    case *1: pass\n", "SyntaxError: expected name after '*' in pattern (line 2)"},
      {"match x:\n    case a as 1: pass\n", "SyntaxError: expected name after 'as' in pattern (line 2)"},
      {"match x:\n    case a.1: pass\n", "SyntaxError: expected : but got \".1\" (line 2)"},
      {"match x:\n    case a.b.if: pass\n", "SyntaxError: expected name after '.' in pattern (line 2)"},
      {"match x:\n    case {**1}: pass\n", "SyntaxError: expected name after '**' in mapping pattern (line 2)"},
      {"match x:\n    case {**r, 'k': v}: pass\n", "SyntaxError: expected } but got \"k\" (line 2)"},
      {"match x:\n    case {-1: v}: pass\n", "SyntaxError: unexpected token \"-\" (line 2)"},
      {"match x:\n    case C(*a): pass\n", "SyntaxError: invalid pattern at \"*\" (line 2)"},
  });
}

}  // namespace stmt_test
