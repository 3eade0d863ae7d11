// Operand and result notation for the operator tests: V("7"), V("2.5"),
// V("True"), V("c1,2") (complex 1+2j), any decimal integer of any size;
// Show gives a result's repr or the error text.
#pragma once

#include <gmp.h>

#include <cstdlib>
#include <string>

#include "object/numbers/complex.h"
#include "object/numbers/int.h"
#include "object/text/repr.h"
#include "object/core/result.h"

namespace object::testing {

inline Value V(const std::string& s) {
  if (s == "True") return Value::Bool(true);
  if (s == "False") return Value::Bool(false);
  if (s == "None") return Value::None();
  if (s[0] == 'c') {
    size_t comma = s.find(',');
    return MakeComplex(std::strtod(s.substr(1, comma - 1).c_str(), nullptr),
                       std::strtod(s.substr(comma + 1).c_str(), nullptr));
  }
  if (s.find_first_of(".en") != std::string::npos) return Value::Float(std::strtod(s.c_str(), nullptr));
  Mpz m;
  mpz_set_str(m, s.c_str(), 10);
  return MakeBig(m);
}

inline std::string Show(const Result<Value>& r) {
  if (r.is_error()) return r.error().text();
  return Repr(r.value());
}

}  // namespace object::testing

#include "token/token.h"

namespace object::testing {

// The operator kind whose text is sym ("+", "<=", "in").
inline int64_t Op(std::string_view sym) {
  for (int64_t k = 0; k <= token::kLastKind; ++k)
    if (token::Name(k) == sym) return k;
  return -1;
}

}  // namespace object::testing
