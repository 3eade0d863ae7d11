match command.split():
    case [action]:
        run(action)
    case ["go", direction] | ["move", direction] as path:
        go(direction, path)
    case {"x": x, "y": y, **rest} if x > y:
        point(x, y, rest)
    case Point(x=0, y=0) | Color.RED | -1 | "s" | None:
        origin()
    case (first, *others):
        many(first, others)
    case _:
        other()
