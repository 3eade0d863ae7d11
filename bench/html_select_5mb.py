# Parsing a 5 MB HTML page and running 100 CSS selector queries over it:
# korvo's bs4 (libgumbo and its own selector matcher) against CPython's
# BeautifulSoup over html.parser (Debian's python3-bs4, for the comparison
# only). The page is well formed, so both build the same tree.
import sys

try:
    import _bs4  # korvo: its bs4 module sits on it
    from bs4 import BeautifulSoup

    def parse(text):
        return BeautifulSoup(text)
except ImportError:
    sys.path.append("/usr/lib/python3/dist-packages")
    from bs4 import BeautifulSoup

    def parse(text):
        return BeautifulSoup(text, "html.parser")

rows = []
for i in range(16000):
    rows.append('<tr class="r%d" data-n="%d"><td class="id">%d</td><td><a href="/item/%d">item %d</a></td>'
                '<td class="price">%d.%02d</td><td><span>%s</span></td></tr>'
                % (i % 7, i, i, i, i, i % 500, i % 100, "lorem ipsum dolor " * 6))
page = ("<html><head><title>big</title></head><body><div id=\"main\"><table><tbody>" + "".join(rows)
        + "</tbody></table></div></body></html>")
soup = parse(page)
queries = ["td.price", "tr.r3 > td.id", "a[href^='/item/1']", "div#main tr:nth-child(100) span", "tr td + td a",
           "tr.r0 td.price", "tbody > tr:first-child", "span", "td:not(.price):not(.id)", "tr[data-n='15999'] a"]
total = len(page)
for q in queries * 10:
    total += len(soup.select(q))
print(total)
