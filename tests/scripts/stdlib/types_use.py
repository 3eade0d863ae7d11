import types; print(types.FunctionType, types.SimpleNamespace(a=1, b="x"), types.ModuleType, types.MethodType, types.GeneratorType)
ns = types.SimpleNamespace(x=1); ns.y = 2; print(ns, ns == types.SimpleNamespace(x=1, y=2))
C = types.new_class("C", (object,), {}, lambda ns: ns.update(a=1)); print(C.a, C.__name__)
print(isinstance(len, types.BuiltinFunctionType), isinstance(lambda: 0, types.FunctionType))
