# The one reference mapper behind every command that moves cells or copies
# formulas.  It touches only real reference tokens in code parts: never the
# digits of a function name (LOG10), a table name (TBL1[Qty]) or quoted text.

_REF_TOKEN = re.compile(
    r"(?<![A-Za-z0-9_.!$])"
    r"(?:([A-Za-z_][\w.]*|'[^']*')!)?"
    r"(\$?)([A-Z]{1,3})(\$?)(\d+)"
    r"(?::(\$?)([A-Z]{1,3})(\$?)(\d+))?"
    r"(?![A-Za-z0-9_(!\[])")
_SHEET_ID_RX = re.compile(r"^[A-Za-z_][\w.]*$")


def _map_refs(formula, fn):
    def rep(m):
        sh = m.group(1)
        if sh and sh.startswith("'"):
            sh = sh[1:-1]
        a = (m.group(2) == "$", _colnum(m.group(3)), m.group(4) == "$", int(m.group(5)))
        b = None
        if m.group(7):
            b = (m.group(6) == "$", _colnum(m.group(7)), m.group(8) == "$", int(m.group(9)))
        out = fn(sh, a, b)
        return m.group(0) if out is None else out
    return _in_code(formula, lambda p: _REF_TOKEN.sub(rep, p))


def _corner_text(c):
    return ("$" if c[0] else "") + _collet(c[1]) + ("$" if c[2] else "") + str(c[3])


def _ref_text(sheet, a, b=None):
    pre = ""
    if sheet:
        pre = (sheet if _SHEET_ID_RX.match(sheet) else "'" + sheet + "'") + "!"
    return pre + _corner_text(a) + (":" + _corner_text(b) if b else "")


def _offset_refs(formula, dc, dr):
    def move(c):
        col = c[1] if c[0] else c[1] + dc
        row = c[3] if c[2] else c[3] + dr
        if col < 0 or row < 1:
            return None
        return (c[0], col, c[2], row)

    def fn(sheet, a, b):
        na = move(a)
        nb = move(b) if b else None
        if na is None or (b and nb is None):
            return "#REF"
        return _ref_text(sheet, na, nb)
    return _map_refs(formula, fn)


def _mapkey(k, at, delete):
    if delete:
        if k == at:
            return None
        return k - 1 if k > at else k
    return k + 1 if k >= at else k


def _remap(store, is_row, at, delete):
    out = {}
    for key, v in store.items():
        try:
            c, r = _split(key)
        except (ValueError, TypeError, AttributeError):
            out[key] = v
            continue
        if is_row:
            nr = _mapkey(r, at, delete)
            if nr is None:
                continue
            out[_join(c, nr)] = v
        else:
            nc = _mapkey(c, at, delete)
            if nc is None:
                continue
            out[_join(nc, r)] = v
    return out


def _line_mapper(home, is_row, at, delete):
    # fn for _map_refs: moves tokens that point at the current sheet.
    def fn(sheet, a, b):
        if (sheet or home) != _cur:
            return None
        idx = 3 if is_row else 1

        def mv(c, second):
            k = c[idx]
            nk = _mapkey(k, at, delete)
            if nk is None:
                if b is None:
                    return None
                nk = k - 1 if second else k
            c = list(c)
            c[idx] = nk
            return tuple(c)
        na = mv(a, False)
        if na is None:
            return "#REF"
        if b is None:
            return _ref_text(sheet, na)
        nb = mv(b, True)
        if nb[idx] < na[idx]:
            return "#REF"
        return _ref_text(sheet, na, nb)
    return fn


def _rewrite_refs(is_row, at, delete):
    for s in _sheetnames:
        raw = _sheet_raw(s)
        fn = _line_mapper(s, is_row, at, delete)
        for k, t in list(raw.items()):
            if isinstance(t, str) and t.startswith("="):
                nt = "=" + _map_refs(t[1:], fn)
                if nt != t:
                    raw[k] = nt


def _shift_range(text, is_row, at, delete):
    t = str(text)
    pre = ""
    body = t
    if "!" in t:
        sh, body = t.rsplit("!", 1)
        if sh.strip("'") != _cur:
            return text
        pre = sh + "!"
    parts = body.split(":")
    out = []
    for p in parts:
        m = re.match(r"^\$?([A-Za-z]{1,3})\$?(\d+)$", p.strip())
        if not m:
            return text
        c, r = _colnum(m.group(1).upper()), int(m.group(2))
        if is_row:
            nr = _mapkey(r, at, delete)
            r = max(1, r - 1) if nr is None else nr
        else:
            nc = _mapkey(c, at, delete)
            c = max(0, c - 1) if nc is None else nc
        out.append(_join(c, r))
    return pre + ":".join(out)
