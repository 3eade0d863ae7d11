# Writes one chart page per case with ostrel.to_html into the folder named
# by CHART_OUT: every series kind, the 3-D view, hostile texts and broken
# data. browser_test.py loads them in headless chromium.
import json
import math
import os
import ostrel

out = os.getenv("CHART_OUT")
xs = list(range(10))
HOSTILE = "</script><script>alert(1)</script>"
CASES = {
    "line": {"series": [{"type": "line", "x": xs, "y": [math.sin(x / 2) for x in xs], "color": "#ff0000", "lw": 3}]},
    "scatter": {"series": [{"type": "scatter", "x": xs, "y": [x * x for x in xs], "color": "#0000ff", "size": 80}]},
    "bubbles": {"series": [{"type": "scatter", "x": [1, 2, 3], "y": [3, 1, 2], "r": [20, 30, 40], "color": "#00a000",
                            "names": ["a", "b", "c"], "rv": [1, 2, 3]}]},
    "bar": {"xcats": ["a", "b", "c", "d"], "series": [{"type": "bar", "x": [0, 1, 2, 3], "h": [3, 5, 2, 4], "w": 0.6,
                                                      "color": "#00a000", "label": "sales"}]},
    "hbar": {"ycats": ["north", "south", "a very long region name"],
             "series": [{"type": "hbar", "y": [0, 1, 2], "h": [5, 9, 3], "w": 0.6, "color": "#ff0000", "vlab": True}]},
    "box": {"series": [{"type": "box", "x": [1, 2], "w": 0.5, "q1": [2, 3], "q3": [6, 7], "med": [4, 5], "lo": [0, 1],
                        "hi": [9, 8], "mean": [4.2, 5.1], "color": "#0000ff"}]},
    "candles": {"series": [{"type": "ohlc", "x": [0, 1, 2, 3], "w": 0.6, "o": [5, 6, 4, 7], "h": [8, 9, 8, 9],
                            "l": [3, 4, 2, 5], "c": [6, 4, 7, 5]}]},
    "ohlc": {"series": [{"type": "ohlc", "x": [0, 1, 2, 3], "w": 0.6, "h": [8, 9, 8, 9], "l": [3, 4, 2, 5],
                         "c": [6, 4, 7, 5], "color": "#0000ff"}]},
    "lines": {"series": [{"type": "line", "x": xs, "y": xs, "color": "#888888"},
                         {"type": "hline", "y": 4.5, "color": "#ff0000"}, {"type": "vline", "x": 2, "color": "#0000ff"}]},
    "heatmap": {"colorbar": {"colors": ["#ffffff", "#0000ff"], "vmin": 0, "vmax": 1},
                "series": [{"type": "heatmap", "x0": 0, "x1": 4, "y0": 0, "y1": 3, "nx": 4, "ny": 3,
                            "colors": [["#0000ff", "#00a000", "#0000ff", "#00a000"]] * 3}]},
    "errorbar": {"series": [{"type": "errorbar", "x": xs, "y": xs, "yerr": [1] * 10, "xerr": [0.2] * 10,
                             "color": "#ff0000"}]},
    "fillarea": {"series": [{"type": "fillarea", "x": xs, "y1": [0] * 10, "y2": xs, "color": "#0000ff", "alpha": 1}]},
    "pie": {"title": "Shares", "series": [{"type": "pie", "values": [1, 1, 2], "labels": ["a", "b", "c"], "hole": 0.4}]},
    "radar": {"series": [{"type": "radar", "cats": ["a", "b", "c", "d", "e"], "max": 10,
                          "series": [{"values": [5, 8, 3, 9, 6], "color": "#00a000", "label": "one"}]}]},
    "treemap": {"series": [{"type": "treemap", "values": [6, 3, 2, 1], "labels": ["w", "x", "y", "z"]}]},
    "surface": {"proj3d": True, "title": "Surface", "bounds": [0, 1, 0, 1, 0, 1],
                "quads": [{"v": [[0, 0, 0], [1, 0, 0], [1, 1, 0.5], [0, 1, 0.5]], "fill": "#ff0000"}],
                "lines": [{"v": [[0, 0, 1], [1, 1, 1]], "color": "#00a000", "lw": 3}],
                "wires": [{"v": [[0, 0, 0], [0, 1, 0], [0, 1, 1]]}],
                "points": [{"p": [0.5, 0.5, 0.9], "color": "#0000ff", "r": 8}]},
    "hostile": {"title": HOSTILE, "xlabel": HOSTILE, "ylabel": "<b>y</b>", "legend": True, "grid": True,
                "series": [{"type": "line", "x": xs, "y": xs, "color": "#ff0000", "label": HOSTILE}]},
    "broken": {"series": [{"type": "line", "x": [1, "a", None], "y": "oops"}, {"type": "bar"},
                          {"type": "scatter", "x": [1, 2], "y": [None, "z"]}, {"type": "heatmap", "nx": 3, "ny": 2},
                          {"type": "box", "x": [1]}, {"type": "unknown"}, 5,
                          {"type": "line", "x": xs, "y": xs, "color": "#ff0000", "lw": 3}]},
    "axes": {"xscale": "log", "grid": True, "legend": True, "y2lim": [0, 100], "y2pct": True, "xlabel": "size",
             "ylabel": "cost", "series": [{"type": "line", "x": [1, 10, 100, 1000], "y": [1, 3, 2, 4], "color": "#0000ff",
                                           "label": "main"},
                                          {"type": "line", "x": [1, 10, 100, 1000], "y": [20, 50, 80, 30], "y2": True,
                                           "color": "#ff0000", "label": "share"}]},
}
for name, spec in CASES.items():
    title = HOSTILE if name == "hostile" else name
    with open(os.path.join(out, name + ".html"), "w") as f:
        f.write(ostrel.to_html(spec, title))
with open(os.path.join(out, "runtime.js"), "w") as f:
    f.write(ostrel.RUNTIME)
with open(os.path.join(out, "cases.json"), "w") as f:
    f.write(json.dumps(sorted(CASES)))
