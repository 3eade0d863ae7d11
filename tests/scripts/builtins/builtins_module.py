# The builtins module: the builtin names, the exception classes and the
# constants; names a script adds are seen by later modules.
import builtins

print(builtins.len is len, builtins.int == int, builtins.print is print)
print(getattr(builtins, 'dict.fromkeys') is dict.fromkeys, hasattr(builtins, 'int.from_bytes'))
print(builtins.ValueError is ValueError, builtins.OSError is OSError, hasattr(builtins, 'json.JSONDecodeError'))
print(builtins.__debug__, getattr(builtins, 'None'), getattr(builtins, 'True'), builtins.Ellipsis, builtins.NotImplemented)
print(builtins.__name__, type(builtins).__name__, builtins.open is open)

# Rebinding a builtin in the module leaves the bare name alone.
builtins.len = lambda x: 42
print(len('ab'))
builtins.len = len

# A new name is seen as a bare name everywhere.
builtins.shared_helper = lambda: 'helper seen'
import builtins_user
print(builtins_user.use())
print(shared_helper())
import sys
print(sys.modules['builtins'] is builtins)
