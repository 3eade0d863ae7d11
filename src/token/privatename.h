// Private names: an identifier written inside a class body with two leading
// underscores (and not two trailing ones) stands for "_Class__x", so that
// subclasses do not clash with it. The parser rewrites the names of class
// bodies; the object model applies the same rule to declared __slots__.
#pragma once

#include <string>
#include <string_view>

namespace token {

// Whether name is private to its class ("__x", not "__x__").
bool IsPrivateName(std::string_view name);

// "_C__x" for the private name "__x" written in class "C" (the class name's
// leading underscores dropped); name itself when it is not private or the
// class name is all underscores.
std::string PrivateName(std::string_view name, std::string_view class_name);

}  // namespace token
