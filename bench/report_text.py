# Builds a text report piece by piece: a header, one line per row with
# f-strings and padding, a running `out += ...` for the body and a list of
# parts joined at the end for the summary, then an HTML table the same way.
import random


def rows(n, seed=3):
    rng = random.Random(seed)
    regions = ["North", "South", "East", "West", "Central"]
    for i in range(n):
        yield {"id": i, "region": rng.choice(regions), "qty": rng.randint(1, 500),
               "price": round(rng.uniform(1, 99), 2)}


def text_report(data):
    out = "ID     REGION     QTY      PRICE      TOTAL\n"
    out += "-" * 44 + "\n"
    grand = 0.0
    for r in data:
        total = r["qty"] * r["price"]
        grand += total
        out += f"{r['id']:<6} {r['region']:<10} {r['qty']:>4} {r['price']:>10.2f} {total:>10.2f}\n"
    out += "=" * 44 + "\n"
    out += f"{'':<22}{grand:>22.2f}\n"
    return out


def html_table(data):
    parts = ["<table>"]
    for r in data:
        cells = "".join("<td>" + str(r[k]) + "</td>" for k in ("id", "region", "qty", "price"))
        parts.append("<tr>" + cells + "</tr>")
    parts.append("</table>")
    return "\n".join(parts)


def main():
    data = list(rows(120_000))
    text = text_report(data)
    html = html_table(data)
    escaped = html.replace("<", "&lt;").replace(">", "&gt;")
    print(len(text), text.count("\n"), len(html), len(escaped), text[-30:].strip())


main()
