# The macro object model: Cell, Range, Worksheets and the table-by-header
# layer (Rows(), Column(), _MRow) through which macro, module and UserForm
# code reads and changes the workbook.
#
# The objects work on the same stores as the grid and the formula engine:
# the live sheet's globals for the current sheet, a sheet's stored record
# for another. They never repaint; the runner recalculates and repaints
# once when the code has finished. A read of a formula value after a write
# recalculates first, so the code sees what it wrote.

# Run state, reset by the runner at the start of every run.
_m_stale = False
_m_cleared = set()
_m_del_rows = set()

_M_ISO_RX = re.compile(r"[0-9]{4}-[0-9]{2}-[0-9]{2}\Z")
_M_REF_RX = re.compile(r"([A-Z]{1,2})([1-9][0-9]{0,6})\Z")
_M_LETTER_RX = re.compile(r"[A-Z]{1,2}\Z")
_M_PCT_RX = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)\Z")
_M_FORMATS = frozenset(("bold", "italic", "underline", "fill", "color", "number", "border", "align"))
_M_EACH = _M_FORMATS | {"clear"}


def _msheet(name):
    # The stores of a target: the live sheet for no name or the current
    # sheet's; another sheet's stored record, made on first touch.
    if name is None or name == _cur:
        return {"raw": _raw, "style": _style, "notes": _notes, "links": _links}
    if name not in _sheetnames:
        raise Exception("No sheet named " + str(name))
    s = _sheets.get(name)
    if not isinstance(s, dict):
        s = _new_sheet()
        _sheets[name] = s
    for k in ("raw", "style", "notes", "links"):
        if not isinstance(s.get(k), dict):
            s[k] = {}
    return s


def _m_sh(name):
    # A sheet name as objects keep it: None for the current sheet.
    if name is None:
        return None
    name = _m_plain(str(name))
    return None if name == _cur else name


def _m_q(sh, ref):
    return (sh or _cur) + "!" + ref


def _m_ref(ref):
    # A reference text made canonical (upper case, no "$"), refused when it
    # names no cell of the grid.
    t = _m_plain(str(ref)).replace("$", "").strip().upper()
    m = _M_REF_RX.match(t)
    if not m or _colnum(m.group(1)) >= NCOLS or int(m.group(2)) > NROWS:
        raise ValueError("Not a cell reference: " + str(ref))
    return t


def _m_letter(name):
    # A column given as letters: one or two capital letters only.
    return isinstance(name, str) and bool(_M_LETTER_RX.match(name)) and _colnum(name) < NCOLS


def _m_extent(sh):
    # The used block: smallest and largest column, largest row of the
    # non-empty raw cells; column A, column A, row 1 for an empty sheet.
    c0 = c1 = None
    r1 = 1
    for k, t in _msheet(sh)["raw"].items():
        if not t:
            continue
        m = _KEY_RE.match(k)
        if not m:
            continue
        c = _colnum(m.group(1))
        r = int(m.group(2))
        if c0 is None or c < c0:
            c0 = c
        if c1 is None or c > c1:
            c1 = c
        if r > r1:
            r1 = r
    if c0 is None:
        return 0, 0, 1
    return c0, c1, r1


def _m_dateval(v, st, ref):
    # A number in a cell with a date format reads as a date.
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        fmt = (st["style"].get(ref) or {}).get("fmt")
        if isinstance(fmt, str) and fmt.startswith("date"):
            y, m, d = _ymd(int(math.floor(v)))
            return datetime.date(y, m, d)
    return v


def _mget(ref, sh=None):
    global _m_stale
    st = _msheet(sh)
    t = st["raw"].get(ref, "")
    if t and not t.startswith("="):
        if len(t) == 10 and _M_ISO_RX.match(t):
            return datetime.date(int(t[:4]), int(t[5:7]), int(t[8:]))
        return _m_dateval(_lit(t), st, ref)
    if not t and _m_q(sh, ref) in _m_cleared:
        return ""
    if _m_stale:
        recalc()
        _m_stale = False
    v = _val.get(ref) if sh is None else _gval.get(sh + "!" + ref)
    if v is None or v is _BLANK:
        return ""
    return _m_dateval(v, st, ref)


def _m_pct(text):
    # The typed-percent rule: (number, display format) or None.
    if len(text) < 2 or not text.endswith("%"):
        return None
    body = text[:-1].replace(",", "").strip()
    if not _M_PCT_RX.match(body):
        return None
    dec = len(body.split(".", 1)[1]) if "." in body else 0
    return round(float(body) / 100, dec + 2), ("pct" if dec == 1 else "pct:" + str(dec))


def _m_plain(v):
    # The plain value that a value user code hands the workbook stands for.
    # The stores outlive the run: a subclass kept there would bring the
    # code's own methods into later calls.
    if v is None or type(v) in (str, int, float, bool):
        return v
    if isinstance(v, str):
        return str.encode(v, "utf-8", "surrogatepass").decode("utf-8", "surrogatepass")
    if isinstance(v, bool):
        return True if v else False
    if isinstance(v, int):
        return int(_m_plain(int.__repr__(v)))
    if isinstance(v, float):
        return float(_m_plain(float.__repr__(v)))
    if isinstance(v, list):
        return [_m_plain(x) for x in v]
    if isinstance(v, tuple):
        return tuple(_m_plain(x) for x in v)
    if isinstance(v, dict):
        return {_m_plain(k): _m_plain(x) for k, x in v.items()}
    return _m_plain(str(v))


def _mset(ref, v, sh=None):
    global _m_stale
    st = _msheet(sh)
    text = "" if v is None else _m_plain(str(v)).strip()
    q = _m_q(sh, ref)
    if not text:
        st["raw"].pop(ref, None)
        _m_cleared.add(q)
    else:
        pct = _m_pct(text)
        if pct is not None:
            text = repr(pct[0])
            _mstyle(ref, "fmt", pct[1], sh)
        st["raw"][ref] = text
        _m_cleared.discard(q)
    _m_stale = True


def _mstyle(ref, key, value, sh=None):
    if isinstance(value, tuple):
        value = str(value)
    value = _m_plain(value)
    store = _msheet(sh)["style"]
    rec = dict(store.get(ref) or {})
    if value is None or value is False or (not isinstance(value, (str, list, dict)) and value == False):
        rec.pop(key, None)
    else:
        rec[key] = value
    if rec:
        store[ref] = rec
    else:
        store.pop(ref, None)


def _m_clear(ref, sh, style):
    global _m_stale
    st = _msheet(sh)
    st["raw"].pop(ref, None)
    if style:
        st["style"].pop(ref, None)
    _m_cleared.add(_m_q(sh, ref))
    _m_stale = True


def _m_end(sh, c, r, direction):
    d = str(direction).lower().replace("xl", "")
    raw = _msheet(sh)["raw"]
    if d in ("up", "-4162"):
        step, vertical = -1, True
    elif d in ("right", "toright", "-4161"):
        step, vertical = 1, False
    elif d in ("left", "toleft", "-4159"):
        step, vertical = -1, False
    else:
        step, vertical = 1, True
    lo, hi = (1, NROWS) if vertical else (0, NCOLS - 1)
    pos = r if vertical else c

    def filled(p):
        return bool(raw.get(_join(c, p) if vertical else _join(p, r)))

    nxt = pos + step
    if filled(pos) and lo <= nxt <= hi and filled(nxt):
        while lo <= nxt + step <= hi and filled(nxt + step):
            nxt += step
        end = nxt
    else:
        end = hi if step > 0 else lo
        if vertical:
            rows = [_split(k)[1] for k, t in raw.items() if t and _KEY_RE.match(k) and _split(k)[0] == c]
            beyond = [x for x in rows if (x > pos if step > 0 else x < pos)]
        else:
            beyond = [x for x in (_split(k)[0] for k, t in raw.items() if t and _KEY_RE.match(k)
                                  and _split(k)[1] == r) if (x > pos if step > 0 else x < pos)]
        if beyond:
            end = min(beyond) if step > 0 else max(beyond)
    return Cell(_join(c, end) if vertical else _join(end, r), sh)


def _m_copy_block(src_sh, c1, r1, c2, r2, dest):
    sh, dc, dr = _m_corner(dest)
    src = _msheet(src_sh)
    cells = []
    for r in range(r1, r2 + 1):
        for c in range(c1, c2 + 1):
            k = _join(c, r)
            t = src["raw"].get(k, "")
            if t.startswith("="):
                t = _offset_refs(t, dc - c1, dr - r1)
            s = src["style"].get(k)
            cells.append((c - c1 + dc, r - r1 + dr, t, dict(s) if s else None))
    dst = _msheet(sh)
    for c, r, t, s in cells:
        if not (0 <= c < NCOLS and 1 <= r <= NROWS):
            raise ValueError("The copy goes past the edge of the sheet")
        k = _join(c, r)
        _mset(k, t, sh)
        if s:
            dst["style"][k] = s
        else:
            dst["style"].pop(k, None)
    return Range(_join(dc, dr), _join(dc + c2 - c1, dr + r2 - r1), sheet=sh or _cur)


def _m_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, datetime.date)


class _MFixed:
    # A macro changes the workbook through the properties that have a
    # setter; any other attribute set on a model object would stay on the
    # object and change nothing, so it is refused by name. The object's own
    # fields (_m_fields) are set once, when it is made.
    _m_fields = ()

    def __setattr__(self, name, value):
        d = getattr(type(self), name, None)
        if isinstance(d, property) and d.fset is not None:
            d.fset(self, value)
        elif name in type(self)._m_fields and name not in self.__dict__:
            object.__setattr__(self, name, value)
        else:
            raise AttributeError(type(self).__name__ + "." + name + " cannot be set by a macro")


class Cell(_MFixed):
    _m_fields = ("ref", "sh")

    def __init__(self, ref, sh=None):
        self.ref = _m_ref(ref)
        self.sh = _m_sh(sh)

    def _get(self):
        return _mget(self.ref, self.sh)

    def _set(self, v):
        _mset(self.ref, v, self.sh)

    value = property(_get, _set)
    Value = value

    def _fget(self):
        return _msheet(self.sh)["raw"].get(self.ref, "")

    formula = property(_fget, _set)
    Formula = formula

    @property
    def row(self):
        return _split(self.ref)[1]

    Row = row

    @property
    def column(self):
        return _split(self.ref)[0] + 1

    Column = column

    @property
    def address(self):
        return self.ref

    def offset(self, dr=0, dc=0):
        c, r = _split(self.ref)
        return Cell(_join(c + int(dc), r + int(dr)), self.sh)

    Offset = offset

    def end(self, direction="down"):
        c, r = _split(self.ref)
        return _m_end(self.sh, c, r, direction)

    End = end

    def _style(self, key, value):
        _mstyle(self.ref, key, value, self.sh)
        return self

    def bold(self, on=True):
        return self._style("bold", on)

    def italic(self, on=True):
        return self._style("italic", on)

    def underline(self, on=True):
        return self._style("underline", on)

    def fill(self, color):
        return self._style("bg", color)

    def color(self, c):
        return self._style("fg", c)

    def fontSize(self, n):
        return self._style("fs", int(n))

    def align(self, a):
        return self._style("align", a)

    def border(self, on=True):
        return self._style("border", "1px solid #888" if on else None)

    def number(self, fmt):
        return self._style("fmt", fmt)

    def note(self, text):
        notes = _msheet(self.sh)["notes"]
        if text:
            notes[self.ref] = _m_plain(str(text))
        else:
            notes.pop(self.ref, None)
        return self

    def hyperlink(self, target):
        links = _msheet(self.sh)["links"]
        if target:
            links[self.ref] = _m_plain(str(target))
        else:
            links.pop(self.ref, None)
        return self

    def clear(self):
        _m_clear(self.ref, self.sh, True)
        return self

    def clear_contents(self):
        _m_clear(self.ref, self.sh, False)
        return self

    def __repr__(self):
        v = self.value
        return "Cell(" + self.ref + "=" + (str(v) if isinstance(v, datetime.date) else _celltext(v)) + ")"

    __str__ = __repr__


def _m_corner(x):
    # (sheet or None, column, row) of a corner (a copy's destination, a
    # range's end) given as a Cell, a Range or text.
    if isinstance(x, Cell):
        c, r = _split(x.ref)
        return x.sh, c, r
    if isinstance(x, Range):
        return x.sh, x.c1, x.r1
    t = str(x)
    sh = None
    if "!" in t:
        name, t = t.rsplit("!", 1)
        sh = _m_sh(name.strip().strip("'"))
    c, r = _split(_m_ref(t))
    return sh, c, r


def _m_span(text, sh):
    # "A1:C10", "2:13" (whole rows) or "D:D" (whole columns) of one sheet.
    a, b = text.split(":", 1)
    if a.isdigit() and b.isdigit():
        e = _m_extent(sh)
        return e[0], int(a), e[1], int(b)
    if _m_letter(a) and _m_letter(b):
        e = _m_extent(sh)
        return _colnum(a), 1, _colnum(b), e[2]
    c1, r1 = _split(_m_ref(a))
    c2, r2 = _split(_m_ref(b))
    return c1, r1, c2, r2


class Range(_MFixed):
    _m_fields = ("sh", "c1", "c2", "r1", "r2")

    def __init__(self, a, b=None, sheet=None):
        sh = None
        if isinstance(a, (Cell, Range)) or b is not None:
            sh, c1, r1 = _m_corner(a)
            if b is None:
                c2, r2 = c1, r1
            else:
                sh2, c2, r2 = _m_corner(b)
                sh = sh if sh is not None else sh2
        else:
            t = str(a).strip()
            if "!" in t:
                name, t = t.rsplit("!", 1)
                sh = _m_sh(name.strip().strip("'"))
            t = t.replace("$", "").upper()
            if sheet is not None:
                sh = _m_sh(sheet)
            if ":" in t:
                c1, r1, c2, r2 = _m_span(t, sh)
            else:
                c1, r1 = _split(_m_ref(t))
                c2, r2 = c1, r1
        if sheet is not None:
            sh = _m_sh(sheet)
        self.sh = sh
        self.c1, self.c2 = min(c1, c2), max(c1, c2)
        self.r1, self.r2 = min(r1, r2), max(r1, r2)

    def _keys(self):
        for r in range(self.r1, self.r2 + 1):
            for c in range(self.c1, self.c2 + 1):
                yield _join(c, r)

    @property
    def cells(self):
        return [Cell(k, self.sh) for k in self._keys()]

    def __iter__(self):
        for k in self._keys():
            yield Cell(k, self.sh)

    def __len__(self):
        return (self.c2 - self.c1 + 1) * (self.r2 - self.r1 + 1)

    @property
    def count_all(self):
        return len(self)

    def __getitem__(self, i):
        n = len(self)
        i = int(i)
        if i < 0:
            i += n
        if not 0 <= i < n:
            raise IndexError("Range index out of range")
        w = self.c2 - self.c1 + 1
        return Cell(_join(self.c1 + i % w, self.r1 + i // w), self.sh)

    def set(self, v):
        if isinstance(v, (list, tuple)):
            flat = []
            for x in v:
                if isinstance(x, (list, tuple)):
                    flat.extend(x)
                else:
                    flat.append(x)
            for k, x in zip(self._keys(), flat):
                _mset(k, x, self.sh)
        elif not isinstance(v, (str, bytes, dict)) and hasattr(v, "__iter__"):
            self.set(list(v))
        else:
            for k in self._keys():
                _mset(k, v, self.sh)
        return self

    def _get(self):
        if len(self) == 1:
            return _mget(_join(self.c1, self.r1), self.sh)
        return self.values()

    value = property(_get, set)
    Value = value

    def _fget(self):
        raw = _msheet(self.sh)["raw"]
        if len(self) == 1:
            return raw.get(_join(self.c1, self.r1), "")
        return [raw.get(k, "") for k in self._keys()]

    def _fset(self, f):
        f = "" if f is None else str(f)
        if f.strip().startswith("="):
            f = f.strip()
            for r in range(self.r1, self.r2 + 1):
                for c in range(self.c1, self.c2 + 1):
                    _mset(_join(c, r), _offset_refs(f, c - self.c1, r - self.r1), self.sh)
        else:
            for k in self._keys():
                _mset(k, f, self.sh)

    formula = property(_fget, _fset)
    Formula = formula

    def values(self):
        return [_mget(k, self.sh) for k in self._keys()]

    def _nums(self):
        out = []
        for v in self.values():
            if v is True or v is False:
                out.append(int(v))
            elif _m_num(v):
                out.append(v)
        return out

    def sum(self):
        return sum(self._nums())

    def count(self):
        return len(self._nums())

    def avg(self):
        n = self._nums()
        return sum(n) / len(n) if n else 0

    def max(self):
        n = self._nums()
        return max(n) if n else 0

    def min(self):
        n = self._nums()
        return min(n) if n else 0

    def offset(self, dr=0, dc=0):
        dr, dc = int(dr), int(dc)
        return Range(_join(self.c1 + dc, self.r1 + dr), _join(self.c2 + dc, self.r2 + dr), sheet=self.sh or _cur)

    Offset = offset

    @property
    def row(self):
        return self.r1

    @property
    def column(self):
        return self.c1 + 1

    @property
    def last_cell(self):
        last = None
        for k in self._keys():
            if _mget(k, self.sh) != "":
                last = k
        return Cell(last or _join(self.c1, self.r1), self.sh)

    def end(self, direction="down"):
        return _m_end(self.sh, self.c1, self.r1, direction)

    End = end

    def delete(self):
        if self.sh is not None:
            raise Exception("delete works on the current sheet only")
        _m_del_rows.update(range(self.r1, self.r2 + 1))

    def copy(self, dest):
        return _m_copy_block(self.sh, self.c1, self.r1, self.c2, self.r2, dest)

    def Copy(self, dest=None, Destination=None):
        return self.copy(dest if dest is not None else Destination)

    def find(self, what):
        want = _m_findkey(what)
        for k in self._keys():
            if _m_findkey(_mget(k, self.sh)) == want:
                return Cell(k, self.sh)
        return None

    def __getattr__(self, name):
        # The formatting calls and clear: the Cell call on every cell.
        if name not in _M_EACH:
            raise AttributeError("'Range' object has no attribute '" + name + "'")

        def each(*args):
            for cell in self:
                getattr(cell, name)(*args)
            return self
        return each

    def sort(self, by=None, descending=False, reverse=None, key=None, ascending=None, Key=None,
             Key1=None, Order=None, Order1=None, header=False, Header=None):
        _m_sort(self, by, descending, reverse, key, ascending, Key, Key1, Order, Order1, header, Header)
        return self

    Sort = sort

    def __repr__(self):
        return "Range(" + str(len(self)) + " cells)"

    __str__ = __repr__


def _m_findkey(v):
    if isinstance(v, datetime.date):
        return v.isoformat()
    if isinstance(v, str):
        return v.strip().lower()
    return v


def _m_sortkey(v):
    # The engine's sort order: numbers, texts without case, logical values.
    if v is True or v is False:
        return (2, int(v), "")
    if _m_num(v):
        return (0, v, "")
    if isinstance(v, datetime.date):
        return (1, 0, v.isoformat())
    return (1, 0, str(v).lower())


def _m_header_col(rng, name):
    # The column of a header text: the row above the block, then its first
    # row; (column, found in the first row) or None.
    want = str(name).strip().lower()
    rows = ([rng.r1 - 1] if rng.r1 > 1 else []) + [rng.r1]
    for r in rows:
        for c in range(rng.c1, rng.c2 + 1):
            v = _mget(_join(c, r), rng.sh)
            if isinstance(v, datetime.date):
                v = v.isoformat()
            if _celltext(v).strip().lower() == want:
                return c, r == rng.r1
    return None


def _m_sort(rng, by, descending, reverse, key, ascending, Key, Key1, Order, Order1, header, Header):
    k = by
    for alt in (key, Key, Key1):
        if k is None:
            k = alt
    desc = bool(descending)
    order = Order if Order is not None else Order1
    if order is not None:
        desc = order == 2
    if ascending is not None:
        desc = not ascending
    if reverse is not None:
        desc = bool(reverse)
    keep_top = bool(header) or Header == 1 or Header is True
    if k is None:
        col = rng.c1
    elif isinstance(k, (Cell, Range)):
        col = _split(k.ref)[0] if isinstance(k, Cell) else k.c1
    elif _m_num(k) and not isinstance(k, bool):
        col = rng.c1 + int(k) - 1
    else:
        found = _m_header_col(rng, k)
        if found is not None:
            col = found[0]
            keep_top = keep_top or found[1]
        elif _m_letter(k):
            col = _colnum(k)
        else:
            raise Exception("sort: no column " + repr(k) + " in " +
                            _join(rng.c1, rng.r1) + ":" + _join(rng.c2, rng.r2))
    first = rng.r1 + 1 if keep_top else rng.r1
    st = _msheet(rng.sh)
    raw, style = st["raw"], st["style"]
    # The block's column letters once: keys are letters + row.
    lets = [_colname(c) for c in range(rng.c1, rng.c2 + 1)]
    key_let = _colname(col)
    rows = []
    for r in range(first, rng.r2 + 1):
        row = str(r)
        keys = [x + row for x in lets]
        rows.append((_m_sortkey(_mget(key_let + row, rng.sh)), r, [raw.get(k, "") for k in keys],
                     [style.get(k) for k in keys]))
    rows.sort(key=lambda x: x[0], reverse=desc)
    for i, (_, old, texts, styles) in enumerate(rows):
        r = first + i
        row = str(r)
        for x, t, s in zip(lets, texts, styles):
            ck = x + row
            if t.startswith("=") and r != old:
                t = _offset_refs(t, 0, r - old)
            _mset(ck, t, rng.sh)
            if s:
                style[ck] = dict(s)
            else:
                style.pop(ck, None)


class _MRow(_MFixed, dict):
    _m_fields = ("sheet", "table")

    def __init__(self, values, sheet, table):
        dict.__init__(self, values)
        self.sheet = sheet
        self.table = table

    def _col(self, name, make):
        t = self.table
        c = t["cols"].get(str(name).strip().lower())
        if c is None and make:
            c = t["next"]
            if c >= NCOLS:
                raise Exception("No room for a new column " + repr(name))
            _mset(_join(c, t["hr"]), str(name).strip(), self.sheet)
            t["cols"][str(name).strip().lower()] = c
            t["heads"].append(str(name).strip())
            t["next"] = c + 1
        return c

    def __setitem__(self, name, v):
        if name != "_row":
            c = self._col(name, True)
            _mset(_join(c, self["_row"]), v, self.sheet)
        dict.__setitem__(self, name, v)

    def cell(self, name):
        if name == "_row" or not str(name).strip():
            raise Exception("No column named " + repr(name))
        c = self._col(name, False)
        if c is None and _m_letter(name):
            c = _colnum(name)
        if c is None:
            c = self._col(name, True)
        return Cell(_join(c, self["_row"]), self.sheet)

    def range(self):
        t = self.table
        c0 = t["c0"]
        return Range(_join(c0, self["_row"]), _join(max(c0, t["next"] - 1), self["_row"]),
                     sheet=self.sheet or _cur)

    def __getattr__(self, name):
        # The formatting calls format the row's range.
        if name not in _M_FORMATS:
            raise AttributeError("'_MRow' object has no attribute '" + name + "'")
        return getattr(self.range(), name)

    def delete(self):
        if self.sheet is not None:
            raise Exception("delete works on the current sheet only")
        _m_del_rows.add(self["_row"])

    def copy(self, dest=None):
        if dest is None:
            return dict(self)
        return self.range().copy(dest)


def _m_rows(sh, rng=None):
    if rng is None:
        c0, c1, last = _m_extent(sh)
        hr = 1
    else:
        if not isinstance(rng, Range):
            rng = Range(rng)
        sh = rng.sh
        c0, c1, hr, last = rng.c1, rng.c2, rng.r1, rng.r2
    heads = []
    cols = {}
    for c in range(c0, c1 + 1):
        v = _mget(_join(c, hr), sh)
        h = (v.isoformat() if isinstance(v, datetime.date) else _celltext(v)).strip() or _colname(c)
        heads.append(h)
        cols[h.lower()] = c
    table = {"cols": cols, "heads": heads, "next": c1 + 1, "hr": hr, "c0": c0}
    out = []
    for r in range(hr + 1, last + 1):
        vals = [_mget(_join(c, r), sh) for c in range(c0, c1 + 1)]
        if all(v == "" for v in vals):
            continue
        d = {}
        for h, v in zip(heads, vals):
            d[h] = v
        d["_row"] = r
        out.append(_MRow(d, sh, table))
    return out


class _MRowsFn(_MFixed):
    _m_fields = ("sh", "Count")

    def __init__(self, sh, count):
        self.sh = _m_sh(sh)
        self.Count = count

    def __call__(self, rng=None):
        return _m_rows(self.sh, rng)


def _m_column(name, sh=None):
    c0, c1, last = _m_extent(sh)
    want = str(name).strip().lower()
    target = sh or _cur
    for c in range(c0, c1 + 1):
        v = _mget(_join(c, 1), sh)
        if (v.isoformat() if isinstance(v, datetime.date) else _celltext(v)).strip().lower() == want:
            return Range(_join(c, 2), _join(c, max(2, last)), sheet=target)
    if _m_letter(name):
        c = _colnum(name)
        return Range(_join(c, 2), _join(c, max(2, last)), sheet=target)
    empty = not any(t for t in _msheet(sh)["raw"].values())
    c = 0 if empty else c1 + 1
    if c >= NCOLS:
        raise Exception("No room for a new column " + repr(name))
    _mset(_join(c, 1), str(name).strip(), sh)
    return Range(_join(c, 2), _join(c, max(2, last)), sheet=target)


class Worksheets(_MFixed):
    _m_fields = ("name",)

    def __init__(self, name):
        name = _m_plain(str(name))
        if name not in _sheetnames:
            raise Exception("No sheet named " + name)
        self.name = name

    def _sh(self):
        return _m_sh(self.name)

    def Cell(self, ref):
        return Cell(ref, self._sh())

    def cell(self, ref):
        return Cell(str(ref).upper(), self._sh())

    def Cells(self, r, c=None):
        if c is None:
            return Cell(str(r).upper(), self._sh())
        return Cell(_join(int(c) - 1, int(r)), self._sh())

    def Range(self, a, b=None):
        return Range(a, b, sheet=self.name)

    @property
    def Rows(self):
        return _MRowsFn(self.name, NROWS)

    @property
    def Columns(self):
        return _MRowsFn(self.name, NCOLS)

    def Column(self, name):
        return _m_column(name, self._sh())

    @property
    def UsedRange(self):
        sh = self._sh()
        if not any(t for t in _msheet(sh)["raw"].values()):
            return Range("A1", sheet=self.name)
        c0, c1, last = _m_extent(sh)
        return Range("A1", _join(c1, last), sheet=self.name)

    def __repr__(self):
        return 'Worksheets("' + self.name + '")'

    __str__ = __repr__
