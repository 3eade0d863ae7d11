// Static scope analysis of function bodies.
//
// A function's locals live in a slot array of its call frame; the analysis
// decides, once per definition, which names are locals (and their slots),
// which locals nested functions capture (those live in the call's Env so
// closures can reach them by name), and how every Name node of the body is
// resolved. Resolution is keyed by node address: the body's nodes outlive
// the analysis because both are owned by the same code record.
//
// Names not in the resolution table are free: looked up along the defining
// Env chain (enclosing calls' captured locals, then the module) and then in
// the builtins.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "ast/ast.h"
#include "scope/names.h"

namespace scope {

// Resolution codes below zero; zero and up is a slot number.
enum : int32_t {
  kCell = -1,     // a captured local: in the call's Env
  kFree = -2,     // along the defining Env chain, then builtins
  kGlobal = -3,   // declared global: the module Env, then builtins
  kCompVar = -4,  // a comprehension's variable a closure captures, or in module or class code: its own Env
  kWalrus = -5,   // an assignment expression of a generator expression: binds in its host
};

struct FuncScope {
  std::vector<std::string_view> locals;  // slot order
  // The last compSlots of locals are comprehension variables' slots, unbound
  // outside their comprehension; SlotOf never finds them.
  size_t compSlots = 0;
  NameSet cells;
  NameSet globals;
  NameSet nonlocals;
  bool hasCells = false;

  static int32_t Resolve(const ast::Expr* node) {
    int32_t r = node->kind == ast::ExprKind::Name ? static_cast<const ast::Name*>(node)->Res
                                                  : static_cast<const ast::NamedExpr*>(node)->Res;
    return r == ast::kNoRes ? kFree : r;
  }
  int32_t SlotOf(std::string_view name) const;
};

// Names declared `global` or `nonlocal` anywhere in the body's own scope.
std::unordered_set<std::string_view> Declarations(const ast::Stmts& body);
// The same, the `global` names and the `nonlocal` ones apart.
void DeclarationsApart(const ast::Stmts& body, std::unordered_set<std::string_view>& globals,
                       std::unordered_set<std::string_view>& nonlocals);
// Names bound in the body's own scope, in walk order, repetitions kept,
// parser temporaries included (callers filter).
std::vector<std::string_view> AssignedNames(const ast::Stmts& body);

// The scope of a `def` body or (body == nullptr) a lambda whose expression
// is lambdaBody. params holds every parameter name, star names included.
// genexp: the body is a generator expression's function, whose assignment
// expressions bind in the scope around the expression. def, when given, is
// the definition whose body this is: what the program check kept on it
// spares walks.
FuncScope AnalyzeFunction(const std::vector<std::string_view>& params, const ast::Stmts* body,
                          const ast::Expr* lambdaBody, bool genexp = false, const ast::FuncDef* def = nullptr);

// Marks the comprehension variables of module and class code, whose other
// names are looked up by name.
void AnalyzeDynamic(const ast::Stmts& body);

// Placement errors of a whole program ("SyntaxError: 'break' outside loop"
// and its siblings, nonlocal without binding); then, when the warning hook
// is set, the parser's warnings and the finally-block exits through it.
// nullopt when it is sound.
std::optional<std::string> CheckProgram(const ast::Stmts& body);
std::optional<std::string> CheckProgram(const ast::Program& program);

// The first placement error of a body, without warnings.
std::optional<std::string> CheckPlacement(const ast::Stmts& body);

// A return, break or continue inside a finally block.
struct FinallyExit {
  std::string_view Kind;  // "return", "break" or "continue"
  int Line = 0;
};
std::vector<FinallyExit> FinallyExits(const ast::Stmts& body);
// Reports every finally exit through the hook table's finally_warn; its first error.
std::optional<std::string> CheckFinallyExits(const ast::Stmts& body);

}  // namespace scope
