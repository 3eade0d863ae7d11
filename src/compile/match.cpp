// Match statements: each case's pattern is lowered once into a constant
// that one MATCH instruction applies to the subject; the code around it
// evaluates the values the pattern needs, binds the captures and runs the
// guard and the body. The subject stays on the stack for the whole
// statement.
#include "compile/compiler.h"
#include "matchpat/lower.h"

namespace compile {

using code::Op;
using object::Ok;

int64_t Compiler::constPattern(std::shared_ptr<const matchpat::MPat> pat) {
  code::Const k;
  k.pattern = std::move(pat);
  c->consts.push_back(std::move(k));
  return int64_t(c->consts.size()) - 1;
}

Status Compiler::compileMatch(const ast::Match* m) {
  TRY(expr(m->Subject));
  std::vector<int64_t> ends;
  for (const ast::MatchCase& cs : m->Cases) {
    matchpat::Lowered lowered = matchpat::Lower(cs.Pattern);
    for (const ast::Expr* v : lowered.vals) TRY(expr(v));
    emit(Op::BUILD_LIST, int64_t(lowered.vals.size()));
    emit(Op::MATCH, constPattern(std::move(lowered.pat)));
    int64_t fail = here();
    emit(Op::POP_JUMP_IF_FALSE, -1);
    for (std::string_view name : matchpat::CaptureNames(cs.Pattern)) {
      emit(Op::DUP_TOP, 0);
      emit(Op::LOAD_CONST, strIdx(name));
      emit(Op::SUBSCR, 0);
      storeName(std::string(name));
    }
    emit(Op::POP, 0);
    int64_t guard = -1;
    if (cs.Guard != nullptr) {
      TRY(expr(cs.Guard));
      guard = here();
      emit(Op::POP_JUMP_IF_FALSE, -1);
    }
    TRY(block(cs.Body));
    ends.push_back(here());
    emit(Op::JUMP, -1);
    patch(fail, here());
    emit(Op::POP, 0);
    if (guard >= 0) patch(guard, here());
  }
  for (int64_t e : ends) patch(e, here());
  emit(Op::POP, 0);
  return Ok();
}

}  // namespace compile
