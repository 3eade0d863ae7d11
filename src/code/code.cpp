#include "code/code.h"

#include <algorithm>
#include <array>

namespace code {

namespace {

// Names are placed by their order in ops.def and num is dropped, so the entries must follow the
// opcode numbers from 0 without a gap. They must also fill all 64 places, since a spare place
// would hold a null pointer.
const std::array<const char*, 64> kOpNames = {
#define OP(num, name) #name,
#include "code/ops.def"
};

}  // namespace

std::string OpName(int op) {
  if (op >= 0 && op < int(kOpNames.size())) return kOpNames[op];
  return "OP(" + std::to_string(op) + ")";
}

std::vector<std::string> SortedOpNames() {
  std::vector<std::string> out(kOpNames.begin(), kOpNames.end());
  std::sort(out.begin(), out.end());
  return out;
}

bool Code::Simple() const {
  return varArg.empty() && kwArg.empty() && ndefaults == 0 && posOnly == 0 && kwOnly == 0;
}

int64_t Code::LineOf(int64_t i) const { return i >= 0 && i < int64_t(lines.size()) ? lines[i] : 0; }

Code::ColSpan Code::ColsOf(int64_t i) const {
  if (i < 0 || i >= int64_t(cols.size()) || i >= int64_t(endCols.size()) || cols[i] >= endCols[i]) return {};
  return {cols[i], endCols[i], true};
}

int64_t Code::LocalSlot(const std::string& n) const {
  auto it = std::find(params.begin(), params.end(), n);
  if (it != params.end()) return it - params.begin();
  int64_t np = int64_t(params.size());
  if (!varArg.empty() && varArg == n) return np;
  // With params a and b, *rest and **kw, rest gets slot 2 and kw slot 3; without *rest, kw moves
  // to 2.
  if (!kwArg.empty() && kwArg == n) return np + (varArg.empty() ? 0 : 1);
  return -1;
}

int64_t StackEffect(const Code& c, const Instr& in) {
  int64_t n = in.arg;
  switch (in.op) {
    case Op::LOAD_CONST:
    case Op::LOAD_FAST:
    case Op::LOAD_GLOBAL:
    case Op::LOAD_FREE:
    case Op::BINARY_FC:
    case Op::BINARY_FF:
    case Op::MAKE_CLASS_NS:
    case Op::LOAD_METHOD:
    case Op::DUP_TOP:
    case Op::LOAD_SUPER:
    case Op::MATCH:
    case Op::LOAD_DEREF:
    case Op::LOAD_CLOSURE:
    case Op::FOR_ITER: return 1;
    case Op::STORE_FAST:
    case Op::STORE_GLOBAL:
    case Op::POP:
    case Op::BINARY:
    case Op::INPLACE:
    case Op::SUBSCR:
    case Op::DELETE_ATTR:
    case Op::POP_JUMP_IF_FALSE:
    case Op::JUMP_IF_FALSE_OR_POP:
    case Op::JUMP_IF_TRUE_OR_POP:
    case Op::EXC_MATCH:
    case Op::STORE_DEREF:
    case Op::IMPORT_STAR: return -1;
    case Op::BUILD_LIST:
    case Op::BUILD_SET:
    case Op::BUILD_TUPLE:
    case Op::BUILD_LIST_UNPACK:
    case Op::BUILD_MAP_UNPACK: return 1 - n;
    case Op::UNPACK_SEQUENCE: return n - 1;
    // Two counts share the operand: 258 is 1 * 256 + 2, a net growth of 3.
    case Op::UNPACK_EX: return (n >> 8) + (n % 256);
    case Op::BUILD_MAP: return 1 - 2 * n;
    case Op::BUILD_CLASS: return -2 * n - 1;
    // classDef leaves the metaclass, name, bases and namespace on the stack, plus a keyword map
    // when n is 1; one class replaces these 4 + n values.
    case Op::BUILD_CLASS_NS: return -3 - n;
    case Op::STORE_ATTR:
    case Op::DELETE_SUBSCR:
    case Op::CALL_EX: return -2;
    case Op::STORE_SUBSCR:
    case Op::SLICE: return -3;
    case Op::DELETE_SLICE: return -4;
    case Op::STORE_SLICE: return -5;
    case Op::CALL: return -n;
    case Op::CALL_METHOD: return -n - 1;
    case Op::MAKE_FUNCTION: {
      const Code* f = c.CodeAt(n);
      // With 1 default and 2 free names the effect is 1 - 1 - 2 = -2.
      return f ? 1 - f->ndefaults - int64_t(f->freeNames.size()) : 1;
    }
    default: return 0;
  }
}

int64_t MaxStackDepth(const Code& c) {
  struct Item {
    int64_t ip, d;
  };
  const int64_t n = int64_t(c.instrs.size());
  std::vector<bool> seen(c.instrs.size(), false);
  std::vector<Item> work{{0, 0}};
  int64_t max = 0;
  while (!work.empty()) {
    Item it = work.back();
    work.pop_back();
    int64_t ip = it.ip, d = it.d;
    while (ip >= 0 && ip < n && !seen[ip]) {
      // An instruction is walked once, at the depth it is first reached with; this ends loops and
      // relies on equal depths where paths meet.
      seen[ip] = true;
      const Instr& in = c.instrs[ip];
      bool ends = false;
      switch (in.op) {
        case Op::RETURN: ends = true; break;
        case Op::RAISE:
        case Op::RERAISE:
          max = std::max(max, d + 1);
          ends = true;
          break;
        case Op::POP_JUMP_IF_FALSE:
          d -= 1;
          work.push_back({in.arg, d});
          break;
        case Op::JUMP_IF_FALSE_OR_POP:
        case Op::JUMP_IF_TRUE_OR_POP:
          // Queued before the pop, since the jump path keeps the tested value.
          work.push_back({in.arg, d});
          d -= 1;
          break;
        case Op::FOR_ITER:
          work.push_back({in.arg, d - 1});
          d += 1;
          break;
        case Op::SETUP_EXCEPT: work.push_back({in.arg, d + 1}); break;
        case Op::JUMP: break;
        default: d += StackEffect(c, in);
      }
      max = std::max(max, d);
      if (ends) break;
      ip = in.op == Op::JUMP ? in.arg : ip + 1;
    }
  }
  // Two LOAD_CONST, BINARY and RETURN reach depths 1, 2, 1 and 1, so the result is 3; empty code
  // gives 1.
  return max + 1;
}

}  // namespace code
