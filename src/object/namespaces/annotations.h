// Annotations: kept as source text, evaluated only when read.
//
// The evaluator stores every annotation as the text the parser gave (a
// string annotation keeps its quotes): module and class bodies in their
// __annotations__ dict, functions in their annotation map (AnnotMap). Reading
// a class's or a function's __annotations__ evaluates the texts in the
// globals of the defining module, so annotations may name classes defined
// later. A class keeps its resolved dict in its annots cache until its
// __annotations__ attribute is written; a failed resolution caches nothing.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "object/classes/class.h"
#include "object/containers/dict.h"
#include "object/namespaces/env.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

using AnnotTexts = std::unordered_map<std::string, std::string, NameHash, NameEq>;

// A function's annotation map from its parameter names and their texts
// (parallel; empty text for none), the return text and the star
// parameters' names and texts. Empty when nothing is annotated.
AnnotTexts AnnotMap(std::span<const std::string_view> params, std::span<const std::string_view> texts,
                    std::string_view ret, std::string_view var_arg, std::string_view var_text,
                    std::string_view kw_arg, std::string_view kw_text);

// The value of cls.__annotations__: the resolved, cached dict of the class's
// own annotations (an empty dict when it has none of its own), or the raw
// value when the class stored something other than a dict.
Result<Value> classAnnotations(Class* cls);

// A new dict with d's Str values evaluated in the globals of cls's module.
Result<Ref<Dict>> resolveAnnotDict(Dict& d, Class* cls);

// The namespace of the module named name when sys.modules knows it, else
// the running module's globals (null when there is none).
Env* moduleGlobals(std::string_view name);

// One annotation text evaluated as an expression over a copy of g's
// variables; the text itself while no interpreter can evaluate.
Result<Value> EvalAnnotation(std::string_view text, Env* g);

}  // namespace object
