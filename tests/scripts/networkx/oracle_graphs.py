# Graphs whose answers Debian's networkx gives too: this script runs under
# both, and oracle_graphs.out is what networkx prints (tests/interop checks
# that it still does).
import networkx as nx


def show(label, *values):
    print(label, *values)


def raises(label, f, kind):
    try:
        f()
    except kind:
        print(label, "raises", kind.__name__)
    else:
        print(label, "does not raise")


# Building and listing.
G = nx.Graph([(1, 2), (2, 3)])
show("edges", list(G.edges()))
show("density", nx.density(G))
show("counts", G.number_of_nodes(), G.number_of_edges(), len(G), nx.number_of_edges(G))
G.add_edges_from([(3, 1), (4, 4), (5, 1)])
show("edges once, first met", list(G.edges()))
show("nodes", list(G.nodes()), list(G))
show("degree of 2", G.degree(2), nx.degree(G, 2))
show("neighbors of 1", list(G.neighbors(1)), list(nx.neighbors(G, 1)))
show("membership", 1 in G, 9 in G, [] in G, G.has_node(4), G.has_edge(1, 3), G.has_edge(3, 1), G.has_edge(1, 9))
show("adjacency of 3", G[3], G.adj[2])
show("directed", G.is_directed())

# Attributes.
A = nx.Graph()
A.add_node("a", colour="red")
A.add_node("a")
A.add_node("a", size=2)
A.add_nodes_from(["b", ("c", {"colour": "blue"})], size=1)
A.add_edge("a", "b", weight=3)
A.add_edge("b", "a", label="x")
A.add_edges_from([("b", "c"), ("c", "d", {"weight": 7})], weight=1)
A.add_weighted_edges_from([("d", "e", 0.5)], weight="cost")
show("node data", list(A.nodes(data=True)))
show("edge data", list(A.edges(data=True)))
show("one dict both ways", A["a"]["b"] is A["b"]["a"])
A.remove_edge("b", "a")
show("after remove_edge", list(A.edges()), list(A.nodes()))
A.remove_node("c")
show("after remove_node", list(A.edges()), list(A.nodes()))
S = A.subgraph(["d", "e", "a"])
show("subgraph", sorted(S.nodes()), list(S.edges(data=True)), dict(S.nodes(data=True))["a"])

# Directed graphs.
D = nx.DiGraph()
D.add_edges_from([(1, 2), (2, 3), (3, 1), (1, 4), (4, 4)])
show("directed edges", list(D.edges()), D.number_of_edges(), D.is_directed())
show("successors", list(D.successors(1)), list(D.neighbors(1)), "predecessors", list(D.predecessors(1)))
show("in/out of 1", D.in_degree(1), D.out_degree(1), D.degree(1))
show("in degrees", list(D.in_degree()), "out degrees", list(D.out_degree()))
show("directed density", nx.density(D))
U = D.to_undirected()
show("undirected copy", U.is_directed(), list(U.edges()))
D.remove_node(4)
show("directed after remove_node", list(D.edges()), list(D.predecessors(1)))

# Paths.
P = nx.Graph()
P.add_edge("a", "b", weight=1)
P.add_edge("b", "c", weight=1)
P.add_edge("a", "c", weight=5)
P.add_edge("c", "d")
show("bfs path", nx.shortest_path(P, "a", "d"), nx.shortest_path_length(P, "a", "d"))
show("weighted path", nx.shortest_path(P, "a", "c", weight="weight"), nx.shortest_path_length(P, "a", "c", weight="weight"))
show("dijkstra", nx.dijkstra_path(P, "a", "d"), "to itself", nx.shortest_path(P, "b", "b"))
P.add_node("z")
show("has_path", nx.has_path(P, "a", "d"), nx.has_path(P, "a", "z"), nx.has_path(P, "a", "a"))
raises("no path", lambda: nx.shortest_path(P, "a", "z"), nx.NetworkXNoPath)
raises("no weighted path", lambda: nx.dijkstra_path(P, "z", "a"), nx.NetworkXNoPath)
raises("no path length", lambda: nx.shortest_path_length(P, "z", "a"), nx.NetworkXNoPath)
show("bfs edges", list(nx.bfs_edges(P, "a")), "dfs edges", list(nx.dfs_edges(P, "a")))
show("distances", sorted((n, sorted(d.items())) for n, d in nx.all_pairs_shortest_path_length(nx.path_graph(4))))
DP = nx.DiGraph([(1, 2), (2, 3)])
show("directed path", nx.shortest_path(DP, 1, 3), nx.has_path(DP, 3, 1))

# Connectivity and measures.
C = nx.Graph([(1, 2), (3, 4), (4, 5)])
C.add_node(6)
show("components", [sorted(c) for c in nx.connected_components(C)], nx.number_connected_components(C))
show("connected", nx.is_connected(C), nx.is_connected(nx.path_graph(3)))
raises("disconnected diameter", lambda: nx.diameter(C), nx.NetworkXError)
show("diameter", nx.diameter(nx.path_graph(5)), nx.diameter(nx.cycle_graph(6)))
show("trees", nx.is_tree(nx.path_graph(4)), nx.is_tree(nx.cycle_graph(4)), nx.is_tree(C))
show("degree centrality", nx.degree_centrality(nx.star_graph(3)))
K = nx.complete_graph(4)
K.add_edge(3, 4)
K.add_edge(4, 0)
K.add_edge(4, 4)
show("clustering", nx.clustering(K), nx.clustering(K, 3), nx.clustering(K, [0, 4]))
show("average clustering", nx.average_clustering(K))
show("topological order", list(nx.topological_sort(nx.DiGraph([(1, 2), (2, 3), (3, 4)]))))
raises("cycle", lambda: list(nx.topological_sort(nx.DiGraph([(1, 2), (2, 1)]))), Exception)

# Generators.
show("complete", list(nx.complete_graph(4).edges()), list(nx.complete_graph("xyz").edges()))
show("path", list(nx.path_graph(["a", "b", "c"]).edges()), list(nx.path_graph(0).nodes()))
show("cycle", list(nx.cycle_graph(4).edges()), list(nx.cycle_graph(1).edges()), nx.cycle_graph(3).number_of_edges())
show("star", list(nx.star_graph(3).nodes()), list(nx.star_graph(3).edges()))
