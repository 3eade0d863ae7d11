// Statements: the dispatcher, assignments and targets, conditionals and
// loops, and the exits of return, break and continue.
#include "compile/compiler.h"

namespace compile {

using code::Op;
using object::Error;
using object::Ok;

Status Compiler::stmt(const ast::Stmt* s) {
  if (s == nullptr) return Error::Text("compile: unhandled statement <nil>");
  // A line of 0 or less keeps the previous statement's line, while the columns below are replaced
  // each time.
  if (int line = ast::StmtLine(s); line > 0) curLine = line;
  ast::StmtPosition pos = ast::StmtPos(s);
  curCol = pos.col;
  curEndCol = pos.end_col;
  switch (s->kind) {
    case ast::StmtKind::ExprStmt:
      TRY(expr(ast::As<const ast::ExprStmt>(s)->X));
      // The expression leaves its value on the stack and nothing uses it, so it is dropped here.
      emit(Op::POP, 0);
      return Ok();
    case ast::StmtKind::Assign: {
      auto* a = ast::As<const ast::Assign>(s);
      return assign(a->Target, a->Value);
    }
    case ast::StmtKind::AnnAssign: {
      auto* a = ast::As<const ast::AnnAssign>(s);
      // A bare annotation such as "x: int" emits nothing: neither the target nor the annotation is
      // evaluated.
      if (a->Value == nullptr) return Ok();
      return assign(a->Target, a->Value);
    }
    case ast::StmtKind::AugAssign: {
      auto* a = ast::As<const ast::AugAssign>(s);
      TRY(expr(a->Target));
      TRY(expr(a->Value));
      emit(Op::INPLACE, static_cast<int64_t>(a->Op));
      return storeTarget(a->Target);
    }
    case ast::StmtKind::Return: return compileReturn(ast::As<const ast::Return>(s));
    case ast::StmtKind::Raise: {
      auto* r = ast::As<const ast::Raise>(s);
      if (r->Exc == nullptr) {
        emit(Op::RAISE_CURRENT, 0);
        return Ok();
      }
      // The cause goes on the stack first, so the exception ends up on top. The operand of RAISE,
      // 1 or 0, tells it whether a cause lies underneath.
      if (r->Cause != nullptr) TRY(expr(r->Cause));
      TRY(expr(r->Exc));
      emit(Op::RAISE, r->Cause != nullptr ? 1 : 0);
      return Ok();
    }
    case ast::StmtKind::Pass:
    case ast::StmtKind::Global:
    case ast::StmtKind::Nonlocal: return Ok();
    case ast::StmtKind::Break: return compileLoopExit(true);
    case ast::StmtKind::Continue: return compileLoopExit(false);
    case ast::StmtKind::Block: return block(ast::As<const ast::Block>(s)->Body);
    case ast::StmtKind::ImportStar:
      TRY(expr(ast::As<const ast::ImportStar>(s)->Module));
      emit(Op::IMPORT_STAR, 0);
      return Ok();
    case ast::StmtKind::FuncDef: {
      auto* d = ast::As<const ast::FuncDef>(s);
      TRY(emitMakeFunction(d->Name, d->Params, d->Defaults, d->VarArg, d->KwArg, d->PosOnly, d->KwOnly, d->Body, d, d));
      // Name goes into the function being made, while the result is stored under BindName(); the
      // two need not be the same.
      storeName(std::string(d->BindName()));
      return Ok();
    }
    case ast::StmtKind::ClassDef: return classDef(ast::As<const ast::ClassDef>(s));
    case ast::StmtKind::Match: return compileMatch(ast::As<const ast::Match>(s));
    case ast::StmtKind::If: return compileIf(ast::As<const ast::If>(s));
    case ast::StmtKind::While: return compileWhile(ast::As<const ast::While>(s));
    case ast::StmtKind::For: return compileFor(ast::As<const ast::For>(s));
    case ast::StmtKind::Try: return compileTry(ast::As<const ast::Try>(s));
    case ast::StmtKind::Del:
      for (const ast::Expr* t : ast::As<const ast::Del>(s)->Targets) TRY(compileDel(t));
      return Ok();
    default: return Error::Text("compile: unhandled statement " + KindText(s));
  }
}

// ---- Assignment ----

namespace {
// A null target is switched on as IntLit, so it falls to the default and is refused. Starred is
// absent on purpose of the grammar: "*a = x" is refused here, although storeTarget accepts a
// Starred element inside an unpacking.
bool isTargetKind(const ast::Expr* t) {
  switch (t ? t->kind : ast::ExprKind::IntLit) {
    case ast::ExprKind::Name:
    case ast::ExprKind::Attribute:
    case ast::ExprKind::Index:
    case ast::ExprKind::Slice:
    case ast::ExprKind::TupleLit:
    case ast::ExprKind::ListLit: return t != nullptr;
    default: return false;
  }
}
}  // namespace

// The target's kind is checked before the value emits any code. Only the outermost kind is
// checked; elements nested in a tuple or list are checked later, when storeTarget reaches them.
Status Compiler::assign(const ast::Expr* target, const ast::Expr* value) {
  if (!isTargetKind(target)) return Error::Text("SyntaxError: cannot assign to " + KindText(target));
  TRY(expr(value));
  return storeTarget(target);
}

// Pushes one value in either case. SLICE operations rely on this to find three bounds, and
// compileReturn to have something to return.
Status Compiler::exprOrNone(const ast::Expr* e) {
  if (e != nullptr) return expr(e);
  emit(Op::LOAD_CONST, noneIdx());
  return Ok();
}

// Handles the target forms that storing and deleting share; the caller supplies the three opcodes.
// False means nothing was emitted and the caller must deal with the kind itself. When storing, the
// value is already on the stack, so the container and subscript pushed here lie above it.
Result<bool> Compiler::accessTarget(const ast::Expr* t, Op attr, Op subscr, Op slice) {
  switch (t ? t->kind : ast::ExprKind::IntLit) {
    case ast::ExprKind::Attribute: {
      auto* a = ast::As<const ast::Attribute>(t);
      TRY(expr(a->Value));
      emit(attr, strIdx(a->Name));
      return true;
    }
    case ast::ExprKind::Index: {
      auto* i = ast::As<const ast::Index>(t);
      TRY(expr(i->Value));
      TRY(expr(i->Index));
      emit(subscr, 0);
      return true;
    }
    case ast::ExprKind::Slice: {
      auto* sl = ast::As<const ast::Slice>(t);
      TRY(expr(sl->Value));
      TRY(exprOrNone(sl->Lo));
      TRY(exprOrNone(sl->Hi));
      TRY(exprOrNone(sl->Step));
      emit(slice, 0);
      return true;
    }
    default: return false;
  }
}

// Expects the value to store on top of the stack. Tuples and lists recurse through unpackInto, so
// nested targets such as "a, (b, c)" work to any depth.
Status Compiler::storeTarget(const ast::Expr* t) {
  if (TRY(accessTarget(t, Op::STORE_ATTR, Op::STORE_SUBSCR, Op::STORE_SLICE))) return Ok();
  switch (t ? t->kind : ast::ExprKind::IntLit) {
    case ast::ExprKind::Name: storeName(std::string(ast::As<const ast::Name>(t)->Id)); return Ok();
    case ast::ExprKind::TupleLit: return unpackInto(ast::As<const ast::TupleLit>(t)->Elts);
    case ast::ExprKind::ListLit: return unpackInto(ast::As<const ast::ListLit>(t)->Elts);
    case ast::ExprKind::Starred: return storeTarget(ast::As<const ast::Starred>(t)->Value);
    default: return Error::Text("SyntaxError: cannot assign to " + KindText(t));
  }
}

Status Compiler::unpackInto(const ast::Exprs& elts) {
  int64_t n = elts.size, star = -1;
  for (int64_t i = 0; i < n && star < 0; i++)
    if (ast::Is<ast::Starred>(elts[i])) star = i;
  // UNPACK_EX packs two counts into its operand: the elements before the star above the low 8
  // bits, those after it below. For "a, *b, c, d", n is 4 and star is 1, so the operand is (1 <<
  // 8) | 2 = 258.
  if (star < 0) emit(Op::UNPACK_SEQUENCE, n);
  else emit(Op::UNPACK_EX, (star << 8) | (n - star - 1));
  // Targets are stored left to right, each taking the top of the stack, so the unpacked values
  // must lie with the first one uppermost.
  for (const ast::Expr* e : elts) TRY(storeTarget(e));
  return Ok();
}

// Deletion never reaches cells or free variables: a captured local goes
// through its fast slot, anything without a slot through the globals.
Status Compiler::compileDel(const ast::Expr* t) {
  if (TRY(accessTarget(t, Op::DELETE_ATTR, Op::DELETE_SUBSCR, Op::DELETE_SLICE))) return Ok();
  switch (t ? t->kind : ast::ExprKind::IntLit) {
    case ast::ExprKind::Name: {
      std::string name(ast::As<const ast::Name>(t)->Id);
      auto it = localIdx.find(name);
      // The fast slot is used only inside a function, for a name that is not declared global and
      // has a local index. Module code and the remaining names go through DELETE_GLOBAL.
      if (!isModule && !globals.count(name) && it != localIdx.end()) emit(Op::DELETE_FAST, it->second);
      else emit(Op::DELETE_GLOBAL, globalName(name));
      return Ok();
    }
    default: return Error::Text("SyntaxError: cannot delete " + KindText(t));
  }
}

// ---- Conditionals and loops ----

Status Compiler::compileIf(const ast::If* s) {
  TRY(expr(s->Cond));
  // Forward jumps are emitted with -1 and their position kept, because the destination is unknown
  // until the code between has been emitted; patch then fills it in.
  int64_t j1 = here();
  emit(Op::POP_JUMP_IF_FALSE, -1);
  TRY(block(s->Body));
  if (s->Else.empty()) {
    patch(j1, here());
    return Ok();
  }
  int64_t j2 = here();
  emit(Op::JUMP, -1);
  // Patched after the JUMP that ends the body, so a false condition lands on the first instruction
  // of the else part and not on that JUMP.
  patch(j1, here());
  TRY(block(s->Else));
  patch(j2, here());
  return Ok();
}

namespace {
// Records how deep the compiler's nesting is when the loop opens. compileLoopExit compares these
// marks with the current depths and undoes only what was entered inside the loop.
Loop openLoop(const Compiler& cc, int64_t continueTo, bool isFor) {
  Loop l;
  l.continueTo = continueTo;
  l.isFor = isFor;
  l.protDepth = cc.prot.size();
  l.handlerDepth = cc.handlerDepth;
  l.inFlightExc = cc.inFlightExc;
  l.pendingReturn = cc.pendingReturn;
  return l;
}
}  // namespace

Status Compiler::compileWhile(const ast::While* s) {
  int64_t top = here();
  TRY(expr(s->Cond));
  int64_t jx = here();
  emit(Op::POP_JUMP_IF_FALSE, -1);
  loops.push_back(openLoop(*this, top, false));
  TRY(block(s->Body));
  emit(Op::JUMP, top);
  std::vector<int64_t> breaks = std::move(loops.back().breaks);
  // The loop is closed before its else part is compiled, so a break or continue there belongs to
  // the enclosing loop. The breaks are moved out first, since they can be patched only once the
  // else part has been emitted and skipped.
  loops.pop_back();
  patch(jx, here());
  TRY(block(s->Else));
  for (int64_t b : breaks) patch(b, here());
  return Ok();
}

Status Compiler::compileFor(const ast::For* s) {
  TRY(expr(s->Iter));
  emit(Op::GET_ITER, 0);
  // This is both the continue target and the position of FOR_ITER, which is why patch(top, ...)
  // below sets where the loop goes once the iterator is exhausted.
  int64_t top = here();
  emit(Op::FOR_ITER, -1);
  // Each form consumes the item FOR_ITER supplies. A starred target standing alone is refused
  // here, though storeTarget would take it.
  switch (s->Target ? s->Target->kind : ast::ExprKind::IntLit) {
    case ast::ExprKind::Name: storeName(std::string(ast::As<const ast::Name>(s->Target)->Id)); break;
    case ast::ExprKind::TupleLit: TRY(unpackInto(ast::As<const ast::TupleLit>(s->Target)->Elts)); break;
    case ast::ExprKind::ListLit: TRY(unpackInto(ast::As<const ast::ListLit>(s->Target)->Elts)); break;
    case ast::ExprKind::Attribute:
    case ast::ExprKind::Index:
    case ast::ExprKind::Slice: TRY(storeTarget(s->Target)); break;
    default: return Error::Text("SyntaxError: invalid for-loop target " + KindText(s->Target));
  }
  loops.push_back(openLoop(*this, top, true));
  TRY(block(s->Body));
  emit(Op::JUMP, top);
  std::vector<int64_t> breaks = std::move(loops.back().breaks);
  loops.pop_back();
  patch(top, here());
  TRY(block(s->Else));
  for (int64_t b : breaks) patch(b, here());
  return Ok();
}

// ---- Try statements ----

// A finally clause wraps the whole try-except in a block of its own; its
// body is emitted on the normal path, on the exceptional path and again at
// every exit that leaves it.
Status Compiler::compileTry(const ast::Try* s) {
  if (s->Final.empty()) return compileTryCore(s);
  int64_t setup = here();
  emit(Op::SETUP_EXCEPT, -1);
  // While this entry is on prot, a return, break or continue that leaves the try finds the finally
  // body and emits its own copy. It is popped before the copies below, which must not run the
  // clause again.
  prot.push_back({&s->Final});
  TRY(compileTryCore(s));
  prot.pop_back();
  emit(Op::POP_BLOCK, 0);
  TRY(block(s->Final));
  int64_t j = here();
  emit(Op::JUMP, -1);
  patch(setup, here());
  // On this path the exception being handled is on the stack while the body runs. The count lets a
  // return or loop exit inside the body discard that state instead of reaching the RERAISE.
  inFlightExc++;
  TRY(block(s->Final));
  inFlightExc--;
  emit(Op::POP_EXCEPT, 0);
  emit(Op::RERAISE, 0);
  patch(j, here());
  return Ok();
}

Status Compiler::compileTryCore(const ast::Try* s) {
  if (s->Handlers.empty()) return block(s->Body);
  int64_t setup = here();
  emit(Op::SETUP_EXCEPT, -1);
  // A null body marks a block that needs a POP_BLOCK on the way out but has no finally code to
  // run.
  prot.push_back({nullptr});
  TRY(block(s->Body));
  prot.pop_back();
  emit(Op::POP_BLOCK, 0);
  // Emitted after POP_BLOCK, so an exception raised in the else part is not caught by this
  // statement's own handlers.
  TRY(block(s->Orelse));
  std::vector<int64_t> exits{here()};
  emit(Op::JUMP, -1);
  patch(setup, here());
  for (const ast::ExceptHandler& h : s->Handlers) {
    int64_t next = -1;
    if (h.Type != nullptr) {
      // EXC_MATCH tests a copy, so the exception is still there for the next handler when the
      // types differ.
      emit(Op::DUP_TOP, 0);
      TRY(expr(h.Type));
      emit(Op::EXC_MATCH, 0);
      next = here();
      emit(Op::POP_JUMP_IF_FALSE, -1);
    }
    // Either way the exception leaves the stack before the body, which is why exits count
    // handlerDepth apart from inFlightExc: here only POP_EXCEPT is owed.
    if (!h.Name.empty()) storeName(std::string(h.Name));
    else emit(Op::POP, 0);
    handlerDepth++;
    TRY(block(h.Body));
    handlerDepth--;
    emit(Op::POP_EXCEPT, 0);
    exits.push_back(here());
    emit(Op::JUMP, -1);
    // A failed match continues at the next handler, or at the RERAISE after the last one. A bare
    // except has no such jump, so next stays -1.
    if (next >= 0) patch(next, here());
  }
  emit(Op::POP_EXCEPT, 0);
  emit(Op::RERAISE, 0);
  for (int64_t e : exits) patch(e, here());
  return Ok();
}

// ---- Leaving loops and protected blocks ----

// A finally body copied inline at an exit runs outside its own block.
Status Compiler::reemitFinally(size_t i) {
  // prot is cut to the entries outside i, so an exit inside the body unwinds only those and does
  // not emit this same body again. The status is held rather than returned through TRY, so prot is
  // restored on failure too.
  std::vector<ProtEntry> kept = prot;
  prot.resize(i);
  Status st = block(*kept[i].body);
  prot = std::move(kept);
  return st;
}

Status Compiler::compileReturn(const ast::Return* s) {
  // The value is computed before any finally body runs and waits on the stack beneath them.
  // pendingReturn records it, so that a loop exit in such a body can drop it.
  TRY(exprOrNone(s->Value));
  pendingReturn++;
  // Innermost first: each block is removed before its finally body is emitted, so the body runs
  // under the outer blocks only.
  for (size_t i = prot.size(); i-- > 0;) {
    emit(Op::POP_BLOCK, 0);
    if (prot[i].body != nullptr) TRY(reemitFinally(i));
  }
  pendingReturn--;
  for (int64_t i = 0; i < handlerDepth; i++) emit(Op::POP_EXCEPT, 0);
  for (int64_t i = 0; i < inFlightExc; i++) emit(Op::POP_EXCEPT, 0);
  emit(Op::RETURN, 0);
  return Ok();
}

Status Compiler::compileLoopExit(bool isBreak) {
  if (loops.empty())
    return Error::Text(isBreak ? "SyntaxError: 'break' outside loop" : "SyntaxError: 'continue' not properly in loop");
  // A copy: a finally body re-emitted here may open and close loops of its own.
  size_t li = loops.size() - 1;
  Loop l = loops[li];
  // With protDepth 2 and four entries on prot, entries 3 and 2 are unwound in that order, and the
  // blocks around the loop stay in place.
  for (size_t i = prot.size(); i-- > l.protDepth;) {
    emit(Op::POP_BLOCK, 0);
    if (prot[i].body != nullptr) TRY(reemitFinally(i));
  }
  for (int64_t i = l.handlerDepth; i < handlerDepth; i++) emit(Op::POP_EXCEPT, 0);
  for (int64_t i = l.pendingReturn; i < pendingReturn; i++) emit(Op::POP, 0);
  // Unlike in compileReturn, execution goes on in this frame, so the exception value itself must
  // be popped along with its handling state.
  for (int64_t i = l.inFlightExc; i < inFlightExc; i++) {
    emit(Op::POP, 0);
    emit(Op::POP_EXCEPT, 0);
  }
  if (isBreak) {
    // Only break emits this; continue returns to FOR_ITER, which still needs the iterator.
    if (l.isFor) emit(Op::POP, 0);
    // Recorded through the index, not in the copy l, because compileWhile and compileFor patch the
    // list held in loops.
    loops[li].breaks.push_back(here());
    emit(Op::JUMP, -1);
  } else {
    emit(Op::JUMP, l.continueTo);
  }
  return Ok();
}

}  // namespace compile
