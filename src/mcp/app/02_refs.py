# How formulas and panels read cells.
#
# A translated formula calls _cell for one cell and _rng for a range, always
# with the sheet named, so a formula sees exactly what _gval holds: literals
# are seeded there before any formula runs. An error read alone raises (and
# the evaluation turns the message back into the same error); inside a range
# it is returned as a value for the aggregates to decide.

_gval = {}


def _cell(sheet, key):
    v = _gval.get(sheet + "!" + key, _BLANK)
    if _ERRSTR(v):
        raise ValueError(key + " is " + v)
    return v


def _corners(a, b):
    c0, r0 = _split(a)
    c1, r1 = _split(b)
    if c0 > c1:
        c0, c1 = c1, c0
    if r0 > r1:
        r0, r1 = r1, r0
    return c0, r0, c1, r1


def _rng(sheet, a, b):
    c0, r0, c1, r1 = _corners(a, b)
    pre = [sheet + "!" + _colname(c) for c in range(c0, c1 + 1)]
    g = _gval
    out = _Arr()
    for r in range(r0, r1 + 1):
        rs = str(r)
        out.append([g.get(p + rs, _BLANK) for p in pre])
    out.src = (sheet, r0)
    return out


def _rng_keys(sheet, a, b):
    c0, r0, c1, r1 = _corners(a, b)
    pre = [sheet + "!" + _colname(c) for c in range(c0, c1 + 1)]
    return [[p + str(r) for p in pre] for r in range(r0, r1 + 1)]


def _spec_keys(text, upper=False):
    # A range typed into a panel, as a flat list of qualified keys; never
    # fails: anything unreadable gives no keys.
    try:
        t = str(text or "").strip()
        if not t:
            return []
        if "!" in t:
            sheet, ref = t.rsplit("!", 1)
            sheet = sheet.strip().strip("'")
        else:
            sheet, ref = _cur, t
        ref = ref.replace("$", "").strip()
        if upper:
            ref = ref.upper()
        parts = ref.split(":")
        a = parts[0].strip()
        b = parts[-1].strip()
        keys = []
        for row in _rng_keys(sheet, a, b):
            keys.extend(row)
        return keys
    except Exception:
        return []


def _indirect(sheet, text, a1=True):
    # A1 notation is the only one there is, so the flag is not consulted.
    t = str(text).strip().strip('"').replace("$", "")
    if "!" in t:
        sheet, t = t.split("!", 1)
    corners = t.split(":", 1)
    for k in corners:
        if not _KEY_RE.fullmatch(k):
            raise ValueError("not a cell reference: " + str(text))
    if len(corners) == 2:
        return _rng(sheet, corners[0], corners[1])
    return _cell(sheet, t)


def _offset(sheet, col, row, rows, cols, height=None, width=None):
    c = col + int(cols)
    r = row + int(rows)
    if c < 0 or r < 1:
        return "#REF"
    h = 1 if height is None else int(height)
    w = 1 if width is None else int(width)
    if h == 1 and w == 1:
        return _cell(sheet, _join(c, r))
    return _rng(sheet, _join(c, r), _join(c + w - 1, r + h - 1))
