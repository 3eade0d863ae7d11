# Pages parsed and searched in a loop: each document is released with its
# soup and tags (their parent and child links are cycles, so the collector
# frees them), which weak references to every soup and tag show; the long
# loop that watches memory is bench/bs4_pages.py.
import gc
import weakref

from bs4 import BeautifulSoup

ROWS = "".join("<tr><td class='n'>%d</td><td>%s</td></tr>" % (i, "cell " * 20) for i in range(40))
PAGE = "<html><body><table>" + ROWS + "</table></body></html>"

total = 0
refs = []
for i in range(300):
    soup = BeautifulSoup(PAGE)
    cells = soup.select("td.n")
    total += len(cells) + len(soup.find_all("tr")) + len(cells[-1].parent.text)
    refs += [weakref.ref(soup), weakref.ref(cells[0]), weakref.ref(cells[-1].parent)]
del soup, cells
gc.collect()
print(total, "alive:", sum(r() is not None for r in refs))
