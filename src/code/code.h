// Code objects: what the bytecode compiler makes of a module, function,
// lambda, class body or comprehension, and what the disassembler lists.
// Nothing executes them. A code object is built by one compilation and read
// only afterwards; nested code objects are constants of the code that
// defines them, so a module's code object is the root of a tree.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "matchpat/mpat.h"
#include "object/core/value.h"

namespace code {

enum class Op : uint8_t {
#define OP(num, name) name = num,
#include "code/ops.def"
};

// The opcode's name; "OP(%d)" for a value without one.
std::string OpName(int op);
// Every named opcode, sorted by name.
std::vector<std::string> SortedOpNames();

struct Instr {
  Op op = Op::NOP;
  int64_t arg = 0;
};

struct Warning {
  std::string msg;
  int64_t line = 0;
};

struct GCacheEntry {
  uint64_t gen = 0;
  object::Value val;
};

struct Code;

// One entry of the constant pool: a value, a nested code object, or the
// lowered pattern of one `case`.
struct Const {
  object::Value value;
  std::unique_ptr<Code> code;
  std::shared_ptr<const matchpat::MPat> pattern;
};

struct Code {
  std::vector<Warning> warnings;
  std::string name;
  std::vector<Instr> instrs;
  std::vector<Const> consts;
  std::vector<std::string> names;
  int64_t nlocals = 0;
  std::vector<std::string> localNames;
  std::vector<std::string> freeNames;
  std::vector<std::string> params;
  std::string varArg, kwArg;
  int64_t posOnly = 0, kwOnly = 0;
  std::vector<std::string> cellVars;
  int64_t ndefaults = 0;
  std::vector<int64_t> defaultIdx;
  bool isGen = false, isAsync = false;
  std::string doc;
  bool isClassBody = false, isModule = false;
  std::vector<int64_t> lines, cols, endCols;
  int64_t firstLine = 0;
  int64_t maxStack = 0;
  std::vector<GCacheEntry> gcache;
  std::optional<std::map<std::string, std::string>> annots;

  std::string Repr() const { return "<code object " + name + ">"; }
  // Only plain parameters: no defaults, no *, **, positional- or keyword-only.
  bool Simple() const;
  int64_t LineOf(int64_t i) const;
  struct ColSpan {
    int64_t start = 0, end = 0;
    bool found = false;
  };
  ColSpan ColsOf(int64_t i) const;
  // The fast-local slot of a parameter (the * and ** names follow the
  // others); -1 for any other name.
  int64_t LocalSlot(const std::string& name) const;
  // The nested code object at constant index i, or null.
  const Code* CodeAt(int64_t i) const {
    return i >= 0 && i < int64_t(consts.size()) ? consts[i].code.get() : nullptr;
  }
};

// The stack effect of an instruction on the straight path (jumps' other
// paths are the stack-depth walk's business).
int64_t StackEffect(const Code& c, const Instr& in);
// The maximum depth of the value stack over every reachable path, plus one.
int64_t MaxStackDepth(const Code& c);

// The listing of a code object and, depth first, of the code objects nested
// in it.
std::string Listing(const Code& c);
// The parameter list as the listing shows it: "(a, b, /, c, *rest, d, **kw)".
std::string Signature(const Code& c);

}  // namespace code
