import argparse
p = argparse.ArgumentParser(prog="tool", description="A tool.")
p.add_argument("-v", "--verbose", action="count", default=0)
sub = p.add_subparsers(dest="cmd", required=True)
a = sub.add_parser("add", help="add numbers")
a.add_argument("nums", type=int, nargs="+")
a.add_argument("--scale", type=float, default=1.0)
g = sub.add_parser("greet")
g.add_argument("name")
g.add_argument("--shout", action="store_true")
for argv in (["add", "1", "2", "3"], ["-vv", "add", "4", "--scale", "2.5"], ["greet", "bob", "--shout"]):
    ns = p.parse_args(argv)
    print(sorted(vars(ns).items()))
print(p.format_help())
print(a.format_usage())
try:
    p.parse_args(["add"])
except SystemExit as e:
    print("exit", e.code)
