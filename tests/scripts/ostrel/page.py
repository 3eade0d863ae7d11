# The chart page that ostrel.to_html writes: its parts in order, the title
# escaped as HTML, and no text of the description able to end a script.
import json
import _ostrel
import ostrel

text = _ostrel.runtime(1, "ignored")
print(type(text).__name__, text == ostrel.RUNTIME, "function Ostrel(" in text, "function Ostrel3D(" in text)
for name in ["ostTools", "ostTipAt", "ostEsc", "--kr-surface", "--kr-fg", "--kr-border", "--kr-focus",
             "krChartPlotMoved", "krPrinting", "_krChartLay", "ost-tip", "ost-tools"]:
    print(name, name in text)
try:
    _ostrel.runtime(x=1)
except TypeError as e:
    print(e)
print(ostrel.CSS.startswith("html,body{margin:0;height:100%"), ".ost-tip{position:fixed" in ostrel.CSS)

hostile = "</script><script>alert(1)</script>"
spec = {"title": hostile, "series": [{"type": "line", "x": [1, 2], "y": [3, 4], "label": "a<b & c>d"}]}
page = ostrel.to_html(spec, "Sales < Costs & more")
print(page.startswith("<!DOCTYPE html>"), page.count("<script>"), page.count("</script>"))
print(page[page.index("<title>"):page.index("</title>") + 8])
data = page[page.index("var OST_SPEC = ") + 15:page.index(";</script>")]
print("<" in data, json.loads(data) == spec)
print(page.index("OST_SPEC") < page.index(ostrel.RUNTIME[:40]) < page.index("new Ostrel(document.getElementById("))
for title in ["", None]:
    p = ostrel.to_html({}, title)
    print(p[p.index("<title>"):p.index("</title>") + 8])
