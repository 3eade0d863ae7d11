// The disassembly listing: fixed character for character, since scripts and
// golden files compare it as text.
#include <cstdio>
#include <set>
#include <unordered_set>

#include "code/code.h"
#include "object/text/repr.h"
#include "token/token.h"

namespace code {

namespace {

// Opcodes whose operand column stays blank. Instr carries an arg for these too, so an opcode left
// out of this list shows its number, even a plain 0.
bool noOperand(Op op) {
  switch (op) {
    case Op::NOP:
    case Op::POP:
    case Op::DUP_TOP:
    case Op::SUBSCR:
    case Op::STORE_SUBSCR:
    case Op::DELETE_SUBSCR:
    case Op::SLICE:
    case Op::STORE_SLICE:
    case Op::DELETE_SLICE:
    case Op::GET_ITER:
    case Op::RETURN:
    case Op::YIELD:
    case Op::YIELD_FROM:
    case Op::AWAIT:
    case Op::CALL_EX:
    case Op::POP_BLOCK:
    case Op::EXC_MATCH:
    case Op::RERAISE:
    case Op::RAISE_CURRENT:
    case Op::POP_EXCEPT:
    case Op::LOAD_SUPER:
    case Op::IMPORT_STAR: return true;
    default: return false;
  }
}

// For these opcodes arg is an instruction index. The set must agree with the jump cases in
// operand, or a row could say "to 12" while row 12 has no mark.
bool isJump(Op op) {
  switch (op) {
    case Op::JUMP:
    case Op::POP_JUMP_IF_FALSE:
    case Op::JUMP_IF_FALSE_OR_POP:
    case Op::JUMP_IF_TRUE_OR_POP:
    case Op::FOR_ITER:
    case Op::SETUP_EXCEPT: return true;
    default: return false;
  }
}

// An index out of range gives an empty text, which leaves the hint out of the row.
std::string at(const std::vector<std::string>& v, int64_t i) { return i >= 0 && i < int64_t(v.size()) ? v[i] : ""; }

// The operator text of a token kind. The three augmented-assignment kinds
// the lexer numbers 63 to 65 have no place among the listing's operator
// texts (operands always carry the plain operator's kind).
std::string tokenText(int64_t kind) {
  if (kind >= 63 && kind <= 65) return "?";
  std::string_view t = token::Name(kind);
  return t.empty() ? "?" : std::string(t);
}

std::string constRepr(const Code& c, int64_t i) {
  if (i < 0 || i >= int64_t(c.consts.size())) return "";
  const Const& k = c.consts[i];
  // Code and pattern entries are told apart by their pointers, so both are tested before value is
  // read.
  if (k.code) return k.code->Repr();
  if (k.pattern) return "";  // a lowered pattern has no text of its own
  auto r = object::ReprErr(k.value);
  return r.ok() ? r.value() : "";
}

// 1 gives "1 item", 0 gives "0 items" and 3 gives "3 items".
std::string counted(int64_t n, const char* what) {
  return n == 1 ? std::string("1 ") + what : std::to_string(n) + " " + what + "s";
}

// The operand column and the hint of one instruction.
std::pair<std::string, std::string> operand(const Code& c, Op op, int64_t arg) {
  if (noOperand(op)) return {};
  std::string num = std::to_string(arg), hint;
  switch (op) {
    case Op::LOAD_CONST:
      // A code constant is shown as "<code f>" here, shorter than the "<code object f>" that
      // constRepr would return.
      if (const Code* f = c.CodeAt(arg)) hint = "<code " + f->name + ">";
      else hint = constRepr(c, arg);
      break;
    case Op::LOAD_FAST:
    case Op::STORE_FAST:
    case Op::DELETE_FAST: hint = at(c.localNames, arg); break;
    case Op::LOAD_GLOBAL:
    case Op::STORE_GLOBAL:
    case Op::DELETE_GLOBAL: hint = at(c.names, arg); break;
    case Op::LOAD_FREE: hint = at(c.freeNames, arg); break;
    case Op::LOAD_DEREF:
    case Op::STORE_DEREF:
    case Op::LOAD_CLOSURE: hint = at(c.cellVars, arg); break;
    case Op::BINARY:
    case Op::INPLACE:
    case Op::UNARY: hint = tokenText(arg); break;
    case Op::BINARY_FC:
      // Three fields share the operand: the operator's token kind in the low 8 bits, a local slot
      // in the next 12 and a constant index above them. 3146280 is 3 * 1048576 + 2 * 256 + 40, so
      // it reads as local 2, kind 40, constant 3.
      hint = at(c.localNames, (arg >> 8) & 4095) + " " + tokenText(arg & 255) + " " + constRepr(c, arg >> 20);
      break;
    case Op::BINARY_FF:
      // Packed like BINARY_FC, but the top field is a second local slot.
      hint = at(c.localNames, (arg >> 8) & 4095) + " " + tokenText(arg & 255) + " " + at(c.localNames, arg >> 20);
      break;
    case Op::BUILD_LIST:
    case Op::BUILD_SET:
    case Op::BUILD_TUPLE:
    case Op::UNPACK_SEQUENCE: hint = counted(arg, "item"); break;
    case Op::BUILD_MAP: hint = counted(arg, "pair"); break;
    case Op::CALL:
    case Op::CALL_METHOD: hint = counted(arg, "arg"); break;
    case Op::LOAD_ATTR:
    case Op::STORE_ATTR:
    case Op::DELETE_ATTR:
    case Op::LOAD_METHOD:
      // The attribute's name is a constant, not an entry of names. If its text can't be formed,
      // the row keeps the bare number.
      if (arg >= 0 && arg < int64_t(c.consts.size()) && !c.consts[arg].code) {
        auto d = object::DisplayErr(c.consts[arg].value);
        if (d.ok()) hint = d.value();
      }
      break;
    case Op::JUMP:
    case Op::POP_JUMP_IF_FALSE:
    case Op::JUMP_IF_FALSE_OR_POP:
    case Op::JUMP_IF_TRUE_OR_POP:
    case Op::FOR_ITER:
    case Op::SETUP_EXCEPT: hint = "to " + num; break;
    case Op::MAKE_FUNCTION:
      if (const Code* f = c.CodeAt(arg)) hint = "<code " + f->name + ">";
      break;
    default: break;
  }
  return {num, hint};
}

// fmt must take two strings, an int and two strings, in that order; the compiler can't check this
// because fmt is not a literal here.
std::string format(const char* fmt, const std::string& a, const std::string& b, int64_t i, const std::string& op,
                   const std::string& arg) {
  char buf[64];
  int n = std::snprintf(buf, sizeof buf, fmt, a.c_str(), b.c_str(), int(i), op.c_str(), arg.c_str());
  // snprintf returns the length the whole text needs, without the terminator, so up to 63
  // characters fit in buf. A longer text is formatted again into n + 1 bytes and the terminator is
  // then cut off; a negative result gives an empty string.
  if (n < int(sizeof buf)) return std::string(buf, n > 0 ? n : 0);
  std::string big(n + 1, '\0');
  std::snprintf(big.data(), big.size(), fmt, a.c_str(), b.c_str(), int(i), op.c_str(), arg.c_str());
  big.resize(n);
  return big;
}

// One code object, then its nested ones depth first. Nesting is bounded by
// the syntax tree's height, which the parser limits.
void write(std::string& out, const Code& c, std::unordered_set<const Code*>& listed) {
  // Keyed by address, so two code objects with the same name are both listed.
  if (!listed.insert(&c).second) return;
  out += "Disassembly of " + (c.name.empty() ? std::string("<module>") : c.name) + ":\n";
  std::string facts;
  auto fact = [&](const std::string& f) {
    if (!facts.empty()) facts += ", ";
    facts += f;
  };
  if (!c.isModule && !c.isClassBody) fact("args " + Signature(c));
  fact(std::to_string(c.nlocals) + " locals");
  fact("stack " + std::to_string(c.maxStack));
  if (c.firstLine > 0) fact("line " + std::to_string(c.firstLine));
  if (c.isGen) fact("generator");
  if (c.isAsync) fact("async");
  out += "  " + facts + "\n\n";
  out += "  line    idx  opcode                     arg  meaning\n";

  // Collected before the first row is written, because a backward jump marks a row that comes
  // before the jump itself. A target just past the last instruction marks nothing.
  std::set<int64_t> targets;
  for (const Instr& in : c.instrs)
    if (isJump(in.op)) targets.insert(in.arg);
  int64_t lastLine = -1;
  for (size_t i = 0; i < c.instrs.size(); i++) {
    const Instr& in = c.instrs[i];
    int64_t line = c.LineOf(int64_t(i));
    std::string lineCol(6, ' ');
    if (line > 0 && line != lastLine) {
      char b[32];
      std::snprintf(b, sizeof b, "%5lld ", static_cast<long long>(line));
      lineCol = b;
      lastLine = line;
    }
    std::string mark = targets.count(int64_t(i)) ? ">> " : "   ";
    auto [num, hint] = operand(c, in.op, in.arg);
    // The widths add up to 6 + 3 + 4 + 2 + 22 + 1 + 7 = 45, and the heading's columns follow them,
    // so the two must change together. Longer fields are not cut; they push the rest of the row to
    // the right.
    std::string text = format("%s%s%4d  %-22s %7s", lineCol, mark, int64_t(i), OpName(int(in.op)), num);
    // Without a hint, the loop below strips the padding of a blank operand column, so a RETURN row
    // ends right after the opcode's name.
    if (!hint.empty()) {
      if (text.size() < 45) text.resize(45, ' ');
      text += "  (" + hint + ")";
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out += text;
    out += '\n';
  }
  out += '\n';
  // Nested code follows the complete parent, in the order of the constant pool.
  for (const Const& k : c.consts)
    if (k.code) write(out, *k.code, listed);
}

}  // namespace

std::string Signature(const Code& c) {
  std::vector<std::string> items;
  // params holds the keyword-only names last, so np counts the positional ones. The floor of 0
  // keeps the later conversion to size_t from turning a negative count into a huge index.
  int64_t np = std::max<int64_t>(0, int64_t(c.params.size()) - c.kwOnly);
  for (int64_t i = 0; i < np; i++) {
    if (i == c.posOnly && c.posOnly > 0) items.push_back("/");
    items.push_back(c.params[i]);
  }
  // The loop puts the slash before the parameter at index posOnly. When all np parameters are
  // positional-only there is no such parameter, so it is added here, as in "(a, b, /)".
  if (c.posOnly > 0 && c.posOnly >= np) items.push_back("/");
  // A named * already separates the keyword-only parameters; otherwise a bare one is needed, as in
  // "(a, *, d)".
  if (!c.varArg.empty()) items.push_back("*" + c.varArg);
  else if (c.kwOnly > 0) items.push_back("*");
  for (size_t i = size_t(np); i < c.params.size(); i++) items.push_back(c.params[i]);
  if (!c.kwArg.empty()) items.push_back("**" + c.kwArg);
  std::string s = "(";
  for (size_t i = 0; i < items.size(); i++) s += (i ? ", " : "") + items[i];
  return s + ")";
}

std::string Listing(const Code& c) {
  std::string out;
  // The set starts empty for each call, so listing the same code twice gives the full text both
  // times.
  std::unordered_set<const Code*> listed;
  write(out, c, listed);
  return out;
}

}  // namespace code
