# 10,000 small pages parsed and searched in a loop with BeautifulSoup: each
# document is released with its soup and tags, so memory stays flat while
# the time goes into parsing and selecting.
from bs4 import BeautifulSoup

ROWS = "".join("<tr><td class='n'>%d</td><td>%s</td></tr>" % (i, "cell " * 20) for i in range(40))
PAGE = "<html><body><table>" + ROWS + "</table></body></html>"

total = 0
for i in range(10000):
    soup = BeautifulSoup(PAGE, "html.parser")
    cells = soup.select("td.n")
    total += len(cells) + len(soup.find_all("tr")) + len(cells[-1].parent.text)
print(total)
