# Every selector form over one small page: the ids (or tag names) of the
# matches in document order.
from bs4 import BeautifulSoup

PAGE = """<!DOCTYPE html>
<html lang="en-GB"><head><title id="t">Shop</title><link id="l1" rel="stylesheet" href="s.css"></head>
<body id="b">
<div id="main" class="box wide" data-kind="top-level">
  <h1 id="h">Fresh <em id="em">Fruit</em></h1>
  <p id="p1" class="note first">Apples are red</p>
  <p id="p2" class="note">Pears, 3 kinds</p>
  <span id="s1"></span>
  <p id="p3" lang="fr">Pommes</p>
  <ul id="list">
    <li id="i1"><a id="a1" href="/a">one</a></li>
    <li id="i2"><a id="a2" href="">two</a></li>
    <li id="i3" class="last"> </li>
    <li id="i4">four<!-- note --></li>
  </ul>
</div>
<form id="f">
  <input id="c1" type="checkbox" checked>
  <input id="c2" type="radio">
  <input id="c3" type="text" disabled>
  <select id="sel"><option id="o1" selected>x</option><option id="o2">y</option></select>
  <textarea id="ta"></textarea>
  <button id="btn">Go</button>
</form>
</body></html>"""

soup = BeautifulSoup(PAGE)

CASES = [
    "*", "p", "P", "#main", ".note", ".note.first", "p.note", "div#main.box",
    "[data-kind]", "[class=note]", "[class~=note]", "[lang|=en]", "[lang|=fr]", "[href^='/']",
    "[rel$=sheet]", "[data-kind*=lev]", "a[href!='/a']", "[id#=(^p[0-9]$)]", "[id#=(c\\d)]",
    "div p", "div > p", "h1 + p", "h1 ~ p", "ul > li a", "body > * > h1 em",
    "h1, ul", "p, #p1",
    "p:not(.note)", "li:not([id=i1]):not(.last)", "div:has(em)", "li:has(a[href='/a'])",
    "div:haschild(ul)", "body:haschild(li)",
    ":contains('APPLES')", "p:contains(kinds)", "h1:containsOwn(fresh)", "h1:containsOwn(fruit)",
    "p:matches(\\d)", "h1:matchesOwn(^Fresh)", "h1:matches(Fruit$)",
    "li:nth-child(2)", "li:nth-child(odd)", "li:nth-child(even)", "li:nth-child(2n+1)", "li:nth-child(-n+2)",
    "li:nth-last-child(1)", "p:nth-of-type(2)", "p:nth-last-of-type(1)", "li:first-child", "li:last-child",
    "p:first-of-type", "p:last-of-type", "a:only-child", "em:only-of-type", "h1:only-child",
    "li:empty", "span:empty", ":root", ":link", "p:lang(en)", ":lang(fr)",
    ":input", "input:enabled", ":disabled", ":checked",
    "a:hover", "a:active", "a:focus", "a:visited", "a:target", "li a:hover, #h",
]

for css in CASES:
    print("%-34s %s" % (css, " ".join(t.get("id") or t.name for t in soup.select(css))))

# select() on a tag lists the tag itself when it matches.
main = soup.find(id="main")
print([t.get("id") for t in main.select("div")], [t.get("id") for t in main.select("div p")][:1])
