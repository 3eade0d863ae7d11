# Long bodies and deep expressions compile and list without exhausting
# anything; the stack depth of a right-nested sum grows with its nesting.
import dis

body = "".join(f"    x{i % 7} = {i}\n" for i in range(70000))
text = dis.get_disassembly("def f():\n" + body)
lines = text.splitlines()
print(lines[lines.index("Disassembly of f:") + 1])
for line in lines[-6:]:
    print(line)

deep = "y = " + "(1 + " * 180 + "x" + ")" * 180 + "\n"
text = dis.get_disassembly(deep)
print(text.splitlines()[1])

unary = "y = " + "-" * 240 + "x\n"
print(dis.get_disassembly(unary).splitlines()[1])

nested = "y = " + "[" * 180 + "]" * 180 + "\n"
print(dis.get_disassembly(nested).splitlines()[1])
