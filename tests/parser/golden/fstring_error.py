text = f"{a +}"


other = f"{1 + }"
