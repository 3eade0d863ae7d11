// Exception classes and exception values.
//
// Failures travel in two forms (see result.h): a "Class: message" text, or a
// raised exception instance. The registry below maps every built-in
// exception class name (dotted for native modules' classes, plus the aliases
// IOError and EnvironmentError) to its Class, which is what makes the text
// prefix part of the contract: AsException turns a text into an instance of
// the class it names, or into an Exception carrying the whole text when the
// prefix names no registered class.
//
// The registry is built once, on first use, before any script runs, and is
// only read afterwards; script-defined classes are never registered.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "object/classes/class.h"
#include "object/classes/instance.h"
#include "object/functions/native.h"
#include "object/core/result.h"
#include "object/core/value.h"

namespace object {

// The registered class of this exact name (aliases included), or null.
Class* FindExceptionClass(std::string_view name);
// Every registry entry (name, class) in registration order, aliases last;
// the builtins module binds the undotted ones.
const std::vector<std::pair<std::string, Class*>>& ExceptionClassEntries();
// Adds a class under a (dotted) name with the given bases; for native
// modules' start-up (sqlite3). Returns the new class.
Class* RegisterExceptionClass(std::string name, std::vector<Class*> bases);

Class* BaseExceptionClass();
Class* ExceptionClass();
Class* SyntaxErrorClass();
Class* BaseExceptionGroupClass();
Class* ExceptionGroupClass();

// Whether c is BaseException or one of its direct bases derives from it.
bool IsExceptionClass(const Class* c);
// Whether v is an Instance whose class passes IsExceptionClass.
bool IsExceptionInstance(const Value& v);

// A new exception of class cls: message = msg, args = (msg,), and the
// SyntaxError fields for SyntaxError and its subclasses. No __init__ runs.
Ref<Instance> NewExc(Class* cls, std::string_view msg);
// The same by registry name (an unknown name gives an Exception with msg).
Ref<Instance> NewExc(std::string_view cls_name, std::string_view msg);
// A raised-exception error built with NewExc.
Error RaiseNew(std::string_view cls_name, std::string_view msg);

// The exception object of an error: the instance of a raised error (the
// same object every time), else a new instance converted from the text.
Value AsException(const Error& err);

// The error's text: for a text error the text itself; for a raised one its
// first display text, else "Class" or "Class: message".
std::string ErrorText(const Error& err);

// Stores constructor arguments: args = tuple(items); message = the single
// item, or a tuple of two or more (unchanged for none).
void SetExcArgs(Instance* exc, Args items);

// An exception class becomes an instance (called with no arguments through
// the call hook; the call's failure is returned, so the class is called
// once); anything else gives v back.
Result<Value> EnsureExcInstance(const Value& v);

// SyntaxError fields from a message: msg, lineno and offset from a trailing
// " (line N)" / " (line N, col M)" suffix, filename, text, end_lineno and
// end_offset None.
void addSyntaxFields(Instance* exc, std::string_view msg);

// Parses a trailing position suffix; the message without it in *rest.
struct PositionSuffix {
  std::optional<int64_t> line;  // nullopt when the number does not fit int64
  std::optional<int64_t> col;   // nullopt when absent or too large
};
std::optional<PositionSuffix> ParsePositionSuffix(std::string_view msg, std::string_view* rest);

// Adds a file name to a SyntaxError (compile() and eval() of text that does
// not parse); any other error comes back unchanged.
Error SyntaxErrorWithFile(const Error& err, std::string_view filename);

// A StopIteration carrying v as its value (None when absent); args is ()
// for None, else (v,).
Ref<Instance> NewStopIteration(std::optional<Value> v = std::nullopt);

// The native BaseException.__str__ (the instance is the first argument).
Result<Value> baseExcStr(const Value& recv, Args args);

}  // namespace object
