// Exception groups: BaseExceptionGroup and ExceptionGroup.
//
// A group is an exception instance with the fields message (a Str),
// exceptions (a Tuple of members, groups included) and args (message, the
// exceptions argument as passed). split/subgroup partition a group by a
// condition, rebuilding every level that matches only in part; the except*
// statement works through EGSplitOne and EGReraise, which the lowered code
// reaches as the builtins __eg_split__ and __eg_reraise__.
//
// Scripts can rewrite a group's exceptions field, so a group may contain
// itself. Every walk over members therefore refuses to enter a group that
// it is already inside: such a member is treated as a plain exception.
#pragma once

#include <functional>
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

// Installs the six group methods on both classes (start-up).
void installExceptionGroupMethods(Class* base_group, Class* group);

// Whether v is an instance of BaseExceptionGroup or a subclass.
bool IsExceptionGroup(const Value& v);

// The body of __init__: validates the message and members, re-classes a
// BaseExceptionGroup of ordinary exceptions as ExceptionGroup, stores the
// fields.
Status egInit(Instance* g, const Value& message, const Value& exceptions);

// A new group of class c with no checks and no __init__; args holds a List
// copy of the members.
Ref<Instance> egNew(Class* c, std::string_view message, std::vector<Value> members);
// The same with the class chosen from the members: ExceptionGroup unless a
// member is an instance of a class outside Exception.
Ref<Instance> egNewAuto(std::string_view message, std::vector<Value> members);

struct GroupFields {
  std::string message;          // empty when missing or not a Str
  std::vector<Value> members;   // empty when missing or not a Tuple
};
GroupFields egFields(const Instance* g);

// A condition turned into a test; a failure inside the test counts as false.
using ExcPredicate = std::function<bool(const Value& exc)>;
Result<ExcPredicate> egCondition(const Value& condition);

// (match, rest), each a group or None. The group itself when it matches as
// a whole; otherwise new groups of its class and message. Fails only when
// the groups nest too deep.
Result<std::pair<Value, Value>> egSplit(Instance* g, const ExcPredicate& test);

// The split of an except* clause: a plain exception that matches comes back
// wrapped in a new group with the empty message. The condition must be an
// exception class or a tuple of them (no callables, unlike split()).
Result<std::pair<Value, Value>> EGSplitOne(const Value& caught, const Value& condition);

// What an except* statement raises at its end: nothing, the one exception
// left, or a new group of all of them (handlers' exceptions first).
std::optional<Error> EGReraise(const Value& caught, const Value& rest, const Value& raised);

}  // namespace object
