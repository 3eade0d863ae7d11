// Conversions between script values and the chemistry engine's values, shared
// by every binding of the _chem module: numbers, number lists, component
// lists, a feed composition, dictionary entries with defaults, and the
// builders of result lists and dictionaries.
//
// Every failure is a script error whose class (TypeError, ValueError,
// KeyError) leads its text; fname, the calling function's script name, is
// part of the messages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chem/thermo/component.h"
#include "object/containers/dict.h"
#include "object/core/result.h"
#include "object/functions/native.h"

namespace builtins::chem {

using object::Args;
using object::Dict;
using object::Error;
using object::Result;
using object::Value;

// args[i], or None past the end.
Value argAt(Args args, size_t i);
// The items of a list or tuple; nothing for any other value.
std::optional<std::vector<Value>> seqItems(const Value& v);
// Argument i as a number (int, float or bool).
Result<double> chemFloat(Args args, size_t i, std::string_view fname);
// A list or tuple of numbers; nothing when it is not one.
std::optional<std::vector<double>> chemFloatSlice(const Value& v);
// A list or tuple of str ids, each in the data bank.
Result<::chem::thermo::Components> chemResolve(const Value& v, std::string_view fname);

struct Feed {
  ::chem::thermo::Components comps;
  std::vector<double> z;  // normalised by its sum
};
// Arguments 0 (ids) and 1 (fractions).
Result<Feed> chemFeed(Args args, std::string_view fname);

// The entry under a str key, when present.
std::optional<Value> dictEntry(Dict* d, std::string_view key);
// Entries with defaults: a missing entry or one of another kind gives the
// default; dictInt truncates a number toward zero.
double dictFloat(Dict* d, std::string_view key, double dflt);
int64_t dictInt(Dict* d, std::string_view key, int64_t dflt);
std::string dictStr(Dict* d, std::string_view key, std::string_view dflt);

Value floatList(const std::vector<double>& values);
Value strList(const std::vector<std::string>& texts);
void dsetF(Dict* d, std::string_view key, double v);
void dsetI(Dict* d, std::string_view key, int64_t v);
void dsetS(Dict* d, std::string_view key, std::string_view v);
void dsetL(Dict* d, std::string_view key, Value v);
void dsetB(Dict* d, std::string_view key, bool v);

// A ValueError carrying an engine failure: "<prefix>: <engine text>".
Error engineError(std::string_view prefix, const std::string& text);

}  // namespace builtins::chem
