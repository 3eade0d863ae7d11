# The sys module: fixed facts, records, functions and the streams.
import sys

print(sys.platform, sys.byteorder, sys.maxsize, sys.maxunicode, sys.argv)
print(sys.version, sys.version_info, sys.version_info == (3, 12, 0), sys.version_info[:2] == (3, 12))
print(sys.version_info >= (3, 8), len(sys.version_info), sys.hexversion, sys.api_version)
try:
    sys.version_info.major
except AttributeError:
    print('version_info is a plain tuple')
print(sys.float_repr_style, sys.dont_write_bytecode, sys.prefix, sys.builtin_module_names)
print(type(sys.flags).__name__, sys.flags.dont_write_bytecode, sys.flags.int_max_str_digits, sys.flags.optimize)
print(sys.hash_info.algorithm, sys.hash_info.modulus, sys.float_info.epsilon, sys.float_info.max)
print(sys.int_info.bits_per_digit, sys.int_info.default_max_str_digits)
print(sys.executable.endswith('korvo'), sys.executable.startswith('/'))
print(sys.modules['sys'] is sys, type(sys.path).__name__, sys.meta_path, sys.warnoptions)

print(sys.getrecursionlimit(), sys.setrecursionlimit(10), sys.getrecursionlimit())
print(sys.getsizeof([1, 2, 3]), sys.getsizeof())
s = 'interned'
print(sys.intern(s) is s, sys.intern(5), sys.intern(), sys.intern(1, 2))
print(sys.audit('x'), sys.addaudithook(print))

print(sys.exc_info())
try:
    raise ValueError('inner')
except ValueError:
    t, v, tb = sys.exc_info()
    print(t, repr(v), tb.tb_lineno)
    try:
        raise KeyError('nested')
    except KeyError:
        print(sys.exc_info()[1])
    print(sys.exc_info()[1])
print(sys.exc_info())

for arg in [(), (3,), (True,), ('text',), (None,), (2.5,), (2 ** 70,), (-1,)]:
    try:
        sys.exit(*arg)
    except SystemExit as e:
        print(repr(arg), e.args)
try:
    sys.exit(1)
except Exception:
    print('not an Exception')
except BaseException:
    print('a BaseException')

f = sys._getframe()
n = 0
g = f
while g is not None:
    n += 1
    g = g.f_back
print(n, f.f_lineno, f.f_code.co_name, f.f_globals is f.f_locals, 'sys' in f.f_globals)

print(type(sys.stdout).__name__, type(sys.stderr).__name__, type(sys.stdin).__name__)
print(sys.stderr.write('to stderr: é\n'), sys.stderr.flush())
print(sys.stdin.readline() == '', sys.stdin.read(), sys.stdin.readlines())
