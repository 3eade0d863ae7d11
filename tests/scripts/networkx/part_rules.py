# The graph package's own rules where they are not networkx's: error texts
# and kinds, plain lists where networkx gives generators or views, Dijkstra's
# tie order, integer lengths for integer weights, and the degenerate graphs.
import networkx as nx


def show(label, *values):
    print(label, *values)


def raises(label, f):
    try:
        f()
    except Exception as e:
        print(label, "raises", type(e).__name__, "(%s)" % e)
    else:
        print(label, "does not raise")


show("version", nx.__version__)
show("kinds", issubclass(nx.NetworkXNoPath, nx.NetworkXError), issubclass(nx.NetworkXError, Exception))

G = nx.Graph([(1, 2), (2, 3)])
raises("no target", lambda: nx.shortest_path(G, 1))
G.add_node(9)
raises("no path", lambda: nx.shortest_path(G, 1, 9))
raises("no weighted path", lambda: nx.shortest_path(G, 1, 9, weight="weight"))
raises("no path length", lambda: nx.shortest_path_length(G, 9, 1))
raises("missing source", lambda: nx.shortest_path(G, 7, 1))
show("has_path from a missing node", nx.has_path(G, 7, 1), nx.has_path(G, 1, 7))
raises("remove a missing edge", lambda: G.remove_edge(1, 3))
raises("remove a missing node", lambda: G.remove_node(7))
raises("edge of four items", lambda: G.add_edges_from([(1, 2, 3, 4)]))
raises("empty graph connectivity", lambda: nx.is_connected(nx.Graph()))
raises("undirected topological sort", lambda: nx.topological_sort(G))
raises("cycle", lambda: nx.topological_sort(nx.DiGraph([(1, 2), (2, 3), (3, 2)])))
raises("disconnected diameter", lambda: nx.diameter(G))

# Plain lists and dicts.
show("list kinds", type(G.nodes()).__name__, type(G.edges()).__name__, type(G.degree()).__name__,
     type(nx.connected_components(G)).__name__, type(nx.dfs_edges(G, 1)).__name__,
     type(nx.topological_sort(nx.DiGraph([(1, 2)]))).__name__)
show("degree list", G.degree(), nx.degree(G))
show("generators", type(nx.bfs_edges(G, 1)).__name__, type(nx.all_pairs_shortest_path_length(G)).__name__)
show("components in order of their first node", nx.connected_components(nx.Graph([(5, 6), (1, 2), (6, 7)])))

# Dijkstra: integer weights give an integer length, a missing weight counts
# 1, and of equal distances the node reached first is taken first.
W = nx.Graph()
W.add_edge("s", "a", weight=2)
W.add_edge("s", "b", weight=1)
W.add_edge("b", "a", weight=1)
W.add_edge("a", "t", weight=1)
W.add_edge("b", "t")
show("weighted", nx.shortest_path(W, "s", "t", weight="weight"), nx.shortest_path_length(W, "s", "t", weight="weight"))
show("float weights", nx.shortest_path_length(nx.Graph([("x", "y", {"w": 0.5})]), "x", "y", weight="w"))
T = nx.Graph([("s", "a"), ("s", "b"), ("a", "t"), ("b", "t")])
show("ties keep the first reached", nx.dijkstra_path(T, "s", "t"), nx.shortest_path(T, "s", "t"))
show("directed weighted", nx.dijkstra_path(nx.DiGraph([(1, 2, {"weight": 1}), (2, 3, {"weight": 1}), (1, 3, {"weight": 3})]), 1, 3))

# Kahn's order: zero in-degree nodes in node order, then as they free up.
D = nx.DiGraph([("c", "d"), ("a", "d"), ("d", "e"), ("b", "e")])
show("topological order", nx.topological_sort(D))

# Degenerate graphs.
E = nx.Graph()
show("empty", nx.density(E), nx.is_tree(E), nx.average_clustering(E), nx.number_connected_components(E),
     nx.degree_centrality(E), nx.clustering(E))
one = nx.Graph()
one.add_node("x")
show("one node", nx.density(one), nx.degree_centrality(one), nx.is_tree(one), nx.is_connected(one),
     nx.clustering(one, "x"), nx.diameter(one))
show("clustering below two neighbours", nx.clustering(nx.path_graph(3)))
show("a self-loop is one neighbour", nx.Graph([(1, 1), (1, 2)]).degree(1))

# Copies: to_undirected drops edge attributes; a subgraph copies both kinds.
D2 = nx.DiGraph()
D2.add_node(1, name="one")
D2.add_edge(1, 2, weight=4)
U = D2.to_undirected()
show("to_undirected", U.nodes(data=True), U.edges(data=True), type(U).__name__)
S = D2.subgraph([1, 2])
S[1][2]["weight"] = 9
S.nodes(data=True)[0][1]["name"] = "changed"
show("subgraph copies", type(S).__name__, D2[1][2], D2.nodes(data=True))

# Generators over node collections.
show("star of a collection", nx.star_graph(["hub", "x", "y"]).nodes(), nx.star_graph(["hub", "x", "y"]).edges())
show("star of 0", nx.star_graph(0).nodes(), nx.star_graph(0).edges())
show("cycle of a generator", nx.cycle_graph(c for c in "abc").edges())
show("cycle of 2", nx.cycle_graph(2).edges(), nx.cycle_graph(0).nodes())
show("long path, no recursion", len(nx.dfs_edges(nx.path_graph(20000), 0)))
