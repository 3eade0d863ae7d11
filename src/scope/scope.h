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
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ast/ast.h"

namespace scope {

// Resolution codes below zero; zero and up is a slot number.
enum : int32_t {
  kCell = -1,     // a captured local: in the call's Env
  kFree = -2,     // along the defining Env chain, then builtins
  kGlobal = -3,   // declared global: the module Env, then builtins
  kCompVar = -4,  // a comprehension's iteration variable: its own Env
};

struct FuncScope {
  std::vector<std::string_view> locals;  // slot order
  std::unordered_set<std::string_view> cells;
  std::unordered_set<std::string_view> globals;
  std::unordered_set<std::string_view> nonlocals;
  std::unordered_map<const ast::Expr*, int32_t> res;  // Name and NamedExpr nodes
  bool hasCells = false;

  int32_t Resolve(const ast::Expr* node) const {
    auto it = res.find(node);
    return it == res.end() ? kFree : it->second;
  }
  int32_t SlotOf(std::string_view name) const;
};

// Names declared `global` or `nonlocal` anywhere in the body's own scope.
std::unordered_set<std::string_view> Declarations(const ast::Stmts& body);
// Names bound in the body's own scope, in walk order, repetitions kept.
std::vector<std::string_view> AssignedNames(const ast::Stmts& body);

// The scope of a `def` body or (body == nullptr) a lambda whose expression
// is lambdaBody. params holds every parameter name, star names included.
FuncScope AnalyzeFunction(const std::vector<std::string_view>& params, const ast::Stmts* body,
                          const ast::Expr* lambdaBody);

// Resolution of comprehension variables in module and class code, whose
// other names are looked up by name.
std::unordered_map<const ast::Expr*, int32_t> AnalyzeDynamic(const ast::Stmts& body);

// Placement errors of a whole program ("SyntaxError: 'break' outside loop"
// and its siblings, nonlocal without binding); nullopt when it is sound.
std::optional<std::string> CheckProgram(const ast::Stmts& body);

}  // namespace scope
