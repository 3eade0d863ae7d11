// Methods of complex numbers: conjugate, which ignores any arguments.
#include "methods/tables.h"
#include "object/numbers/complex.h"

namespace methods {

using namespace object;

namespace {

// Negation flips the sign bit, so (1+0j).conjugate() has imaginary part -0.0.
Result<Value> complexConjugate(const Value& self, Args) {
  const Complex* c = self.as<Complex>();
  return MakeComplex(c->re, -c->im);
}

}  // namespace

const MethodTable& ComplexMethods() {
  static const MethodTable t = {{"conjugate", complexConjugate}};
  return t;
}

}  // namespace methods
