// Lowering walks the pattern once; see lower.h for the contract. Recursion
// follows the syntax tree, whose height the parser bounds.
#include "matchpat/lower.h"

#include <string>

namespace matchpat {
namespace {

// One instance serves one lowering. The indices that Pat stores in nodes are positions in this
// instance's vals, so entries may only be appended, never reordered or dropped.
class Lowerer {
 public:
  std::vector<const ast::Expr*> vals;

  // Returns the position just filled, so the first expression gets 0. Repeated expressions are not
  // merged; each use has its own entry and is evaluated separately.
  int64_t AddVal(const ast::Expr* e) {
    vals.push_back(e);
    return static_cast<int64_t>(vals.size()) - 1;
  }

  MPat Pat(const ast::Pattern* p) {
    MPat m;
    // A null pattern becomes the default node, a wildcard. The mapping and class cases below rely
    // on this for absent sub-patterns.
    if (p == nullptr) return m;
    switch (p->kind) {
      case ast::PatternKind::PatCapture: {
        auto* n = ast::As<const ast::PatCapture>(p);
        if (n->Name == "_") return m;
        m.Kind = MKind::kCapture;
        m.Name = std::string(n->Name);
        return m;
      }
      case ast::PatternKind::PatValue: {
        auto* n = ast::As<const ast::PatValue>(p);
        m.Kind = MKind::kValue;
        m.ValueIdx = AddVal(n->Expr);
        // With UseIs set the matcher also checks the subject's type for these literals, so `case
        // True` does not match the integer 1.
        m.UseIs = ast::Is<ast::BoolLit>(n->Expr) || ast::Is<ast::NoneLit>(n->Expr);
        return m;
      }
      case ast::PatternKind::PatAs: {
        auto* n = ast::As<const ast::PatAs>(p);
        // Sub is allocated even when the inner pattern is null, because the matcher dereferences
        // it without a check.
        m.Sub = std::make_unique<MPat>(Pat(n->Sub));
        m.Kind = MKind::kAs;
        m.Name = std::string(n->Name);
        return m;
      }
      case ast::PatternKind::PatOr: {
        auto* n = ast::As<const ast::PatOr>(p);
        m.Kind = MKind::kOr;
        for (const ast::Pattern* alt : n->Alts) m.Elts.push_back(Pat(alt));
        return m;
      }
      case ast::PatternKind::PatSequence: {
        auto* n = ast::As<const ast::PatSequence>(p);
        m.Kind = MKind::kSequence;
        // StarIdx counts within Elts, where the star has a slot of its own: `[a, *r, b]` gives
        // three Elts and StarIdx 1, and the matcher then needs at least two items.
        m.StarIdx = n->StarIdx;
        m.StarName = std::string(n->StarName);
        for (const ast::Pattern* e : n->Elts) m.Elts.push_back(Pat(e));
        return m;
      }
      case ast::PatternKind::PatMapping: {
        auto* n = ast::As<const ast::PatMapping>(p);
        m.Kind = MKind::kMapping;
        m.RestName = std::string(n->Rest);
        // A key is added before the values inside its own sub-pattern.
        for (size_t i = 0; i < n->Keys.size; ++i) {
          // For `{"k": 1, "j": 2}` the list becomes "k", 1, "j", 2 and KeyIdx is 0, 2.
          m.KeyIdx.push_back(AddVal(n->Keys[i]));
          m.Elts.push_back(Pat(i < n->Vals.size ? n->Vals[i] : nullptr));
        }
        return m;
      }
      case ast::PatternKind::PatClass: {
        auto* n = ast::As<const ast::PatClass>(p);
        m.Kind = MKind::kClass;
        m.ClassIdx = AddVal(n->Cls);
        // NPos is the split point in Elts: `C(a, x=b)` gives NPos 1 and KwNames `x`, whose
        // sub-pattern the matcher reads at Elts[NPos + 0].
        m.NPos = static_cast<int64_t>(n->Pos.size);
        for (const ast::Pattern* e : n->Pos) m.Elts.push_back(Pat(e));
        for (size_t i = 0; i < n->KwNames.size; ++i) {
          m.KwNames.emplace_back(n->KwNames[i]);
          m.Elts.push_back(Pat(i < n->KwVals.size ? n->KwVals[i] : nullptr));
        }
        return m;
      }
    }
    return m;
  }
};

// Appends views, not copies, so the results are valid only while the pattern's name texts live.
void Captures(const ast::Pattern* p, std::vector<std::string_view>& out) {
  auto add = [&](std::string_view name) {
    if (!name.empty() && name != "_") out.push_back(name);
  };
  if (p == nullptr) return;
  switch (p->kind) {
    case ast::PatternKind::PatCapture:
      add(ast::As<const ast::PatCapture>(p)->Name);
      return;
    case ast::PatternKind::PatAs: {
      auto* n = ast::As<const ast::PatAs>(p);
      Captures(n->Sub, out);
      add(n->Name);
      return;
    }
    case ast::PatternKind::PatOr:
      for (const ast::Pattern* alt : ast::As<const ast::PatOr>(p)->Alts) Captures(alt, out);
      return;
    case ast::PatternKind::PatSequence: {
      auto* n = ast::As<const ast::PatSequence>(p);
      for (const ast::Pattern* e : n->Elts) Captures(e, out);
      // Added after all elements because the matcher binds the star last: in `[a, *r, b]`, r
      // follows b.
      add(n->StarName);
      return;
    }
    case ast::PatternKind::PatMapping: {
      auto* n = ast::As<const ast::PatMapping>(p);
      for (const ast::Pattern* v : n->Vals) Captures(v, out);
      add(n->Rest);
      return;
    }
    case ast::PatternKind::PatClass: {
      auto* n = ast::As<const ast::PatClass>(p);
      for (const ast::Pattern* e : n->Pos) Captures(e, out);
      for (const ast::Pattern* e : n->KwVals) Captures(e, out);
      return;
    }
    case ast::PatternKind::PatValue:
      return;
  }
}

}  // namespace

Lowered Lower(const ast::Pattern* p) {
  Lowerer l;
  // Pat must finish before vals is moved out, since the walk fills it.
  auto pat = std::make_shared<const MPat>(l.Pat(p));
  return Lowered{std::move(pat), std::move(l.vals)};
}

std::vector<std::string_view> CaptureNames(const ast::Pattern* p) {
  std::vector<std::string_view> out;
  Captures(p, out);
  return out;
}

}  // namespace matchpat
