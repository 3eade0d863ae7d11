# The demonstration book's sales table and its pivot table, written into the
# live sheet when the application starts without a saved last state, and
# File ▸ Quit.

_DEMO_PRODUCTS = ["Americano", "Cappuccino", "Espresso", "Latte", "Mocha"]
_DEMO_REGIONS = ["East", "North", "South", "West"]


def _demo_csv():
    # Three sales a day from 1 July to 28 September 2024, the same every
    # time; whole sales from 516 to 1500.
    lines = ["Date,Product,Region,Sales"]
    day0 = datetime.date(2024, 7, 1)
    for i in range(270):
        d = day0 + datetime.timedelta(days=i // 3)
        lines.append("%d/%d/%d,%s,%s,%d" % (d.month, d.day, d.year, _DEMO_PRODUCTS[(i * 7 + i // 3) % 5],
                                            _DEMO_REGIONS[(i * 3 + i // 5) % 4], 516 + (i * 389) % 985))
    return "\n".join(lines) + "\n"


_BENCHMARK_CSV = _demo_csv()


def _phaseb_install():
    rows = _parse_csv(_BENCHMARK_CSV, ",")
    for r, rec in enumerate(rows, 1):
        for c, text in enumerate(rec[:NCOLS]):
            if text:
                _raw[_join(c, r)] = text
    last = len(rows)
    _tables["Q3Sales"] = {"hr": 1, "c0": 0, "dr1": last, "c1": 3, "cols": {h: i for i, h in enumerate(rows[0][:4])}}
    for c in range(4):
        st = _style.setdefault(_join(c, 1), {})
        st.update({"bold": True, "fg": "#ffffff", "bg": "#4472C4"})
    for r in range(2, last + 1, 2):
        for c in range(4):
            _style.setdefault(_join(c, r), {}).setdefault("bg", "#D9E2F3")
    anchor = _join(3 + 2, 1)
    _pivots[anchor] = {"src": [0, 1, 3, last], "rows": ["Product"], "cols": ["Region"], "filters": [],
                       "values": [{"f": "Sales", "agg": "sum"}], "sel": {}, "calc": {}, "collapsed": [],
                       "nr": 0, "nc": 0}


def mQuit_Click():
    quitApp()
