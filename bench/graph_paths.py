# Graph searches as a program would write them with networkx: a road-like
# grid of 10^5 crossings with some shortcuts, breadth-first shortest paths
# between far corners, its components after closing a band of roads, and a
# weighted route over a town of 2,000 crossings. Run beside Debian's own
# networkx: PYTHON=/usr/bin/python3 bench/run bench/graph_paths.py
import random

import networkx as nx

SIDE = 316  # about 10^5 crossings

random.seed(7)
G = nx.Graph()
for r in range(SIDE):
    for c in range(SIDE):
        if c + 1 < SIDE:
            G.add_edge((r, c), (r, c + 1))
        if r + 1 < SIDE:
            G.add_edge((r, c), (r + 1, c))
for _ in range(2000):
    a = (random.randrange(SIDE), random.randrange(SIDE))
    b = (random.randrange(SIDE), random.randrange(SIDE))
    G.add_edge(a, b)

total = 0
for k in range(5):
    src = (0, k)
    dst = (SIDE - 1, SIDE - 1 - k)
    total += len(nx.shortest_path(G, src, dst))
    total += nx.shortest_path_length(G, dst, src)

for c in range(SIDE):
    if G.has_edge((SIDE // 2, c), (SIDE // 2 + 1, c)):
        G.remove_edge((SIDE // 2, c), (SIDE // 2 + 1, c))
total += nx.number_connected_components(G)
total += sum(1 for _ in nx.bfs_edges(G, (0, 0)))

T = nx.Graph()
for i in range(2000):
    T.add_edge(i, (i + 1) % 2000, weight=random.randint(1, 9))
    T.add_edge(i, random.randrange(2000), weight=random.randint(5, 30))
total += nx.shortest_path_length(T, 0, 1000, weight="weight")
total += nx.density(T) > 0
print(total)
