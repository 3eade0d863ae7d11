# What the plotting calls record and how figures turn into specs: colour
# cycle and colour texts, histogram bins, heat-map colours, contours,
# data bounds and tick texts (through the SVG), the 3-D axes and its spec.
import json
import re
import matplotlib.pyplot as plt


def items():
    return plt.gca().items


def ticks(fig=None):
    svg = (fig or plt.gcf()).to_svg()
    return (re.findall(r'text-anchor="middle" font-size="11">([^<]*)<', svg),
            re.findall(r'text-anchor="end" font-size="11">([^<]*)<', svg))


# The cycle advances on every call, given colour or not.
plt.plot([1, 2])
plt.plot([1, 2], color="r")
plt.scatter([1], [1])
plt.bar([1], [1], color="0.5")
print([it["color"] for it in items()])
# Colour texts: named, grey levels, prefixed names, hex forms, tuples.
for c in ["k", "blue", 0.6, "0.25", "tab:green", "C1", "#00FF00", "#0f0", "#11223344", (1, 0, 0.5), [0, 0, 0, 1]]:
    print(repr(c), plt._color(c, None))
# Anything else passes through unchanged (the rasteriser draws it black).
for c in ["reddish", "xkcd:sky", "#12345", (1, 2, 3), ("a", 0, 0), 1.5, [0.5] * 5]:
    print(repr(c), plt._color(c, None) is c)

# y range 0.9..3.1 (5 % margin), x range 0..2; ylim replaces without margin.
plt.clf()
plt.plot([1, 2, 3])
print(plt.gca()._bounds())
print(ticks())
plt.ylim(0, 10)
print(plt.gca()._bounds(), ticks()[1])
plt.clf()
plt.plot([5, 5])
print(plt.gca()._bounds())

# A bar's bounds include 0 and its edges; text categories become 0..n-1.
plt.clf()
plt.bar(["a", "b", "c"], [1, 2, 3])
print(items()[0]["x"], plt.gca()._bounds())
print(plt.hist([1, 1, 1], bins=2), items()[-1]["x"], items()[-1]["w"])
print(plt.hist([0, 1, 2, 3, 4, 5, 6, 7, 8, 10], bins=5)[0])

# Error bars, bands and reference lines.
plt.clf()
e = plt.errorbar([1, 2], [3, 4], yerr=0.5)
f = plt.fill_between([1, 2], [1, 2], 0.5, color="g")
plt.axhline(2)
plt.axvline(1.5, color="m")
print(e["yerr"], f["y2"], f["color"], [it["color"] for it in items()[2:]])
print(plt.gca()._bounds())

# Heat maps: viridis by value, origin and extent.
plt.clf()
h = plt.imshow([[0, 1], [2, 3]], origin="lower", extent=[0, 4, 10, 2])
print(h["colors"], (h["x0"], h["x1"], h["y0"], h["y1"]), plt.gca().xlim, plt.gca().ylim)
print(plt.imshow([[1, 1]])["colors"], plt._viridis(float("nan")), plt._viridis(0.5), plt._viridis(7))
plt.colorbar()
cb = plt.gca()._colorbar
print(cb["vmin"], cb["vmax"], len(cb["colors"]), cb["colors"][8])

# Contours: segments where the level crosses the cell edges.
plt.clf()
plt.contour([0, 1, 2], [0, 10], [[0, 1, 2], [1, 2, 3]], levels=[1.5], colors="k")
print([(it["x"], it["y"], it["color"]) for it in items()])
plt.clf()
plt.contour([[0, 2], [2, 0]], levels=[1])
print(len(items()), [(it["x"], it["y"]) for it in items()])
plt.clf()
plt.contourf([[0, 1], [1, 2]])
print(items()[0]["colors"], plt.pcolormesh([[3, 3]])["nx"])

# Log axes: ticks at the powers of ten inside the plot.
plt.clf()
plt.loglog([1, 1000], [0.01, 100])
print(plt.gca().xscale, plt.gca().yscale, ticks())

# Chart spec of a 2-D figure.
plt.clf()
plt.plot([1, 2], label="a")
plt.pie([1, 2], labels=[1, "b"], colors=["r", None])
plt.title("T")
print(json.dumps(plt.to_chart_spec(), sort_keys=True))

# The 3-D axes.
plt.clf()
fig, ax = plt.subplots(subplot_kw={"projection": "3D"})
print(type(ax).__name__, plt.gca() is ax, plt.gca(projection="3d") is ax)
ax.plot_surface([[0, 1], [0, 1]], [[0, 0], [1, 1]], [[0, 1], [2, 3]], color="red")
ax.plot_surface([[0, 1, 2]], [[0, 0, 0]], [[1, 1, 1]])
ax.plot_wireframe([[0, 1], [0, 1]], [[0, 0], [1, 1]], [[1, 1], [1, 1]])
ax.scatter([0], [1], [2])
ax.scatter([1], [0], [1], color="k", s=100)
ax.plot([0, 1], [0, 1], [3, 3], label="l")
ax.view_init(elev=90)
print(ax.elev, ax.azim, ax._bounds())
spec = plt.to_chart_spec()
print(json.dumps(spec, sort_keys=True))
svg = fig.to_svg()
print(svg.count("<polyline"), svg.count("<polygon"), svg.count("<circle"), svg.count('fill="red"'))
empty = plt.figure()
empty.gca(projection="3d")
print(empty.to_svg().count("<polyline"), empty.to_chart_spec()["bounds"])
quoted = plt.figure().add_subplot(projection="3d")
quoted.plot_surface([[0, 1], [0, 1]], [[0, 0], [1, 1]], [[0, 1], [2, 3]], color='x" onload="y')
quoted.set_title("a<b")
print('onload="y' in plt.gcf().to_svg(), "a&lt;b" in plt.gcf().to_svg())

# close forgets the current figure; the next call makes a new default one.
f1 = plt.figure(figsize=(3, 2))
plt.plot([1, 2])
plt.close()
print(plt.gcf() is f1)
f2 = plt.figure()
plt.close(f1)
print(plt.gcf() is f2)
plt.close("all")
print(plt.gcf() is f2)
