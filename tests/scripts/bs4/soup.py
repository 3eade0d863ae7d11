# The bs4 surface over fixed pages: searching, attributes, text and
# strings, navigation, serialisation, and pages broken as browsers see them.
import io
from bs4 import BeautifulSoup

soup = BeautifulSoup('<p class="x y">Hi</p>')
p = soup.find("p")
print(soup.name, repr(soup), repr(p), p.name, p.attrs, p.get("class"), p["class"], p.string, p.text)
print(soup.find_all("p", class_="x"), soup.find_all(class_=["x", "y"]), soup.find_all(attrs={"class": "x"}))
print(soup.find_all(["p", "b"]), soup.find_all(True))
print(soup.find("p") == soup.find("p"), soup.find("p").parent.name, soup.parent)
print(soup.find_all("p", limit=0), soup.find_all("p", string="Hi"), soup.find_all("p", string="H"))
print(soup.select("p")[0]._h == soup.find("p")._h, soup.select_one("nothing"), soup.find("table"))

page = BeautifulSoup("""
<table id="prices" class="data">
  <tr><th>Fruit</th><th>Price</th></tr>
  <tr class="row"><td>Apple</td><td data-unit="kg">1.20</td></tr>
  <tr class="row odd"><td>Pear</td><td data-unit="kg">2.05</td></tr>
</table>
<a href="/next" title="Next &amp; last">Next &raquo;</a>
""")
rows = page.find_all("tr", class_="row")
print([[td.text for td in r.find_all("td")] for r in rows])
print(page.find("td", attrs={"data-unit": "kg"}).text, page.find(id="prices").get("class"))
a = page.find("a")
print(a["href"], a.get("title"), a.text, a.has_attr("href"), a.has_attr("rel"), a.get("rel", "none"))
try:
    a["rel"]
except KeyError as e:
    print("KeyError", e)
print(page.find("table").find_all("td", recursive=False), len(page.find("tr").find_all("th", recursive=False)))
print([t.name for t in page.find("table").children], [t.name for t in page.find("tr").contents])
print(page.find_all("td", data_unit="kg"), len(page.find_all("td", **{"data-unit": "kg"})))
print(page.findAll("th")[1].text, page.find("tr", {"class": "odd"}).find("td").text)

# Text: separators, stripping (only with True) and the string rule.
t = BeautifulSoup("<p>a<b>b</b>c</p><div> a <b> </b></div>")
print(t.find("p").get_text("|"), t.find("p").get_text(), repr(t.find("div").get_text(strip=True)))
print(repr(t.find("div").get_text(strip=1)), repr(t.find("div").get_text("/", True)))
for html in ["<p><b>x</b></p>", "<p> <b>x</b> </p>", "<p>  x  </p>", "<p>x<b>y</b></p>", "<p></p>",
             "<p><i><b>deep</b></i></p>", "<p><!-- c -->x</p>"]:
    print(repr(BeautifulSoup(html).find("p").string))
print(repr(BeautifulSoup("<p>caf&eacute; &lt;3 &#x263A;</p>").find("p").text))
print(BeautifulSoup("<script>if (a < b) {}</script>").text)

# Markup from bytes (bad UTF-8 becomes U+FFFD) and from a file object.
print(BeautifulSoup(b"<p>\xff</p>").find("p").text, BeautifulSoup(io.StringIO("<b>io</b>")).find("b").text)
try:
    BeautifulSoup(None)
except TypeError as e:
    print("TypeError:", e)

# Broken markup is repaired as browsers do.
for html in ["<p>one<p>two", "<b><i>x</b>y</i>", "<table><td>cell", "<ul><li>a<li>b</ul>", "<div><span>open",
             "text only", ""]:
    print(str(BeautifulSoup(html)))

# Serialisation of a tag and of a whole document.
print(BeautifulSoup('<!DOCTYPE html><p title="a&quot;b">x &amp; y<br>z</p>').decode())
print(str(BeautifulSoup('<div><img src="a.png" alt=""><!--c--></div>').find("div")))
try:
    soup.select("p[")
except ValueError as e:
    print("ValueError:", e)
