# Shortest paths on a grid maze with tuple coordinates in sets and dicts,
# then counting word pairs with tuple keys: the kind of dict and set work
# puzzle solutions and small analytics scripts are made of.
import random
from collections import deque


def make_maze(w, h, seed):
    rng = random.Random(seed)
    walls = set()
    for y in range(h):
        for x in range(w):
            if rng.random() < 0.28 and (x, y) not in ((0, 0), (w - 1, h - 1)):
                walls.add((x, y))
    return walls


def bfs(walls, w, h, start, goal):
    dist = {start: 0}
    queue = deque([start])
    while queue:
        x, y = queue.popleft()
        if (x, y) == goal:
            return dist[(x, y)]
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            nx, ny = x + dx, y + dy
            if 0 <= nx < w and 0 <= ny < h and (nx, ny) not in walls and (nx, ny) not in dist:
                dist[(nx, ny)] = dist[(x, y)] + 1
                queue.append((nx, ny))
    return -1


def pair_counts(words):
    pairs = {}
    seen = set()
    for a, b in zip(words, words[1:]):
        key = (a, b)
        pairs[key] = pairs.get(key, 0) + 1
        seen.add(a + "|" + b)
    return pairs, seen


def main():
    total = 0
    for seed in range(20):
        walls = make_maze(120, 120, seed)
        total += bfs(walls, 120, 120, (0, 0), (119, 119))
    rng = random.Random(7)
    vocab = ["w%d" % i for i in range(400)]
    words = [rng.choice(vocab) for _ in range(525_000)]
    pairs, seen = pair_counts(words)
    best = max(pairs.items(), key=lambda kv: kv[1])
    print(total, len(pairs), len(seen), best[1])


main()
