# except* with exception groups: each clause takes its part of what is
# left; what no clause takes, and what handlers raise, goes on.

def run(label, body):
    try:
        body()
    except BaseException as e:
        print(label, "escaped:", repr(e))
    else:
        print(label, "completed")

def both_handled():
    try:
        raise ExceptionGroup("m", [ValueError(1), TypeError(2), ValueError(3)])
    except* ValueError as e:
        print("  values:", repr(e))
    except* TypeError as e:
        print("  types:", repr(e))

run("both handled", both_handled)

def plain_exception():
    try:
        raise ValueError("plain")
    except* ValueError as e:
        print("  wrapped:", repr(e))

run("plain exception", plain_exception)

def rest_goes_on():
    try:
        raise ExceptionGroup("m", [ValueError(1), KeyError(2)])
    except* ValueError as e:
        print("  values:", repr(e))

run("rest goes on", rest_goes_on)

def unmatched_plain():
    try:
        raise KeyError("k")
    except* ValueError:
        print("  not printed")

run("unmatched plain exception", unmatched_plain)

def nested_groups():
    try:
        raise ExceptionGroup("outer", [ValueError(1), ExceptionGroup("inner", [ValueError(2), TypeError(3)])])
    except* ValueError as e:
        print("  values:", repr(e))
    except* TypeError as e:
        print("  types:", repr(e))

run("nested groups", nested_groups)

def base_members():
    try:
        raise BaseExceptionGroup("b", [KeyboardInterrupt(), ValueError(1)])
    except* KeyboardInterrupt as e:
        print("  interrupts:", repr(e))

run("base members", base_members)

def bad_clause_type():
    try:
        raise ExceptionGroup("m", [ValueError(1)])
    except* 5:
        pass

run("bad clause type", bad_clause_type)

# A group whose truth value is false is still a match: the clauses run and
# what they leave is raised again, never dropped.
class FalsyGroup(ExceptionGroup):
    def __bool__(self):
        return False

class EmptyLooking(ExceptionGroup):
    def __len__(self):
        return 0

for cls in (FalsyGroup, EmptyLooking):
    def handled_all(cls=cls):
        try:
            raise cls("f", [TypeError(1), ValueError(2)])
        except* TypeError as e:
            print("  types:", type(e).__name__, repr(e.exceptions))
        except* ValueError as e:
            print("  values:", type(e).__name__, repr(e.exceptions))

    def rest_raised(cls=cls):
        try:
            raise cls("f", [TypeError(1), ValueError(2)])
        except* TypeError as e:
            print("  types:", repr(e.exceptions))

    run("false group, all handled: " + cls.__name__, handled_all)
    run("false group, rest raised: " + cls.__name__, rest_raised)
