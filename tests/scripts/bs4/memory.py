# 10,000 pages parsed and searched in a loop: each document is released
# with its soup and tags, so the resident size stays flat.
from bs4 import BeautifulSoup


def resident_kib():
    with open("/proc/self/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])


ROWS = "".join("<tr><td class='n'>%d</td><td>%s</td></tr>" % (i, "cell " * 20) for i in range(40))
PAGE = "<html><body><table>" + ROWS + "</table></body></html>"

total = 0
for i in range(10000):
    soup = BeautifulSoup(PAGE)
    cells = soup.select("td.n")
    total += len(cells) + len(soup.find_all("tr")) + len(cells[-1].parent.text)
    if i == 1000:
        after_warm_up = resident_kib()
grown = resident_kib() - after_warm_up
print(total, "flat" if grown < 16 * 1024 else "grew by %d KiB" % grown)
