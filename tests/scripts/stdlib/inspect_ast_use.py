# Everyday use of inspect (signatures, predicates, members) and ast (node
# classes, walk, visitors and transformers over a tree built by hand).
import inspect, ast
def f(a, b: int = 2, *args, c, d=4, **kw) -> str:
    "Doc of f."
    return "x"
async def co(): pass
def gen(): yield 1
class C:
    def m(self, x=1): pass
    @classmethod
    def k(cls): pass
    @staticmethod
    def s(y): pass
    @property
    def p(self): return 1
sig = inspect.signature(f)
print(sig, list(sig.parameters), sig.return_annotation)
for p in sig.parameters.values():
    print(p.name, p.kind, p.default is inspect.Parameter.empty, p.annotation)
print(inspect.signature(C.m), inspect.signature(C().m), inspect.signature(C.k), inspect.signature(C.s))
print([(n, g(x)) for n, g in [("isfunction", inspect.isfunction), ("isclass", inspect.isclass), ("ismethod", inspect.ismethod), ("isgeneratorfunction", inspect.isgeneratorfunction), ("iscoroutinefunction", inspect.iscoroutinefunction)] for x in [f]])
print(inspect.isgeneratorfunction(gen), inspect.iscoroutinefunction(co), inspect.ismethod(C().m), inspect.isclass(C), inspect.getdoc(f), inspect.isbuiltin(len))
print([n for n, _ in inspect.getmembers(C) if not n.startswith("__")])
print(inspect.Parameter("x", inspect.Parameter.KEYWORD_ONLY, default=3), inspect.Signature([inspect.Parameter("a", inspect.Parameter.POSITIONAL_OR_KEYWORD)]))
tree = ast.Module(body=[ast.Expr(value=ast.BinOp(left=ast.Constant(value=1), op=ast.Add(), right=ast.Name(id="x", ctx=ast.Load())))], type_ignores=[])
print([type(n).__name__ for n in ast.walk(tree)])
class V(ast.NodeVisitor):
    def visit_Name(self, node): print("name", node.id)
    def visit_Constant(self, node): print("const", node.value)
V().visit(tree)
class T(ast.NodeTransformer):
    def visit_Constant(self, node): return ast.Constant(value=node.value * 10)
t2 = T().visit(tree)
print(t2.body[0].value.left.value, [n for n, _ in ast.iter_fields(ast.Name(id="y", ctx=ast.Load()))], ast.BinOp._fields, isinstance(ast.Add(), ast.operator))
