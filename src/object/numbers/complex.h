// Complex numbers: two float64 parts, immutable.
#pragma once

#include "object/core/value.h"

namespace object {

// The parts are const, so one object can be shared by several values; arithmetic makes a new one
// through MakeComplex.
class Complex final : public Obj {
 public:
  static constexpr Kind kKind = Kind::Complex;
  Complex(double re, double im) : Obj(kKind), re(re), im(im) {}
  std::string_view TypeName() const override { return "complex"; }

  const double re;
  const double im;
};

inline Value MakeComplex(double re, double im) { return Value(New<Complex>(re, im)); }

}  // namespace object
