print(list(map(str.capitalize, ["ab", "cd"])))
print(sorted(["b", "A"], key=str.lower))
