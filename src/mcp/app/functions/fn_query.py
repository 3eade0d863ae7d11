# QUERY: a small query language over a range ("select A, sum(C) where B > 5
# group by A order by sum(C) desc limit 3").  The query is text from the
# sheet: it is only ever split and compared, never evaluated, and every
# malformed query answers "#VALUE!" (`_QBad`) instead of failing.

_Q_KEYWORDS = re.compile(r"(select|where|group\s+by|order\s+by|limit)(?=\s|$)", re.I)
_Q_AGG = re.compile(r"^(sum|avg|average|count|min|max)\s*\((.*)\)$", re.I | re.S)
_Q_WORDOPS = re.compile(r"(contains|starts\s+with|ends\s+with)(?=\s|$|['\"])", re.I)
_Q_SYMOPS = (">=", "<=", "<>", "!=", "=", ">", "<")


class _QBad(Exception):
    pass


def _q_scan(text):
    # Yields (index, char, at top level) outside quotes and brackets.
    q = None
    depth = 0
    for i, c in enumerate(text):
        if q:
            if c == q:
                q = None
            yield i, c, False
            continue
        if c in "'\"`":
            q = c
            yield i, c, False
            continue
        if c == "(":
            depth += 1
            yield i, c, False
            continue
        if c == ")":
            depth -= 1
            yield i, c, False
            continue
        yield i, c, depth == 0
    if q or depth:
        raise _QBad()


def _q_clauses(query):
    # {keyword: clause text}; each keyword at most once.
    starts = []
    for i, _c, top in _q_scan(query):
        if not top or (i > 0 and not query[i - 1].isspace()):
            continue
        m = _Q_KEYWORDS.match(query, i)
        if m:
            if starts and i < starts[-1][2]:
                continue
            starts.append((i, " ".join(m.group(1).lower().split()), m.end()))
    if not starts or query[:starts[0][0]].strip():
        raise _QBad()
    out = {}
    for k, (i, kw, body) in enumerate(starts):
        end = starts[k + 1][0] if k + 1 < len(starts) else len(query)
        if kw in out:
            raise _QBad()
        out[kw] = query[body:end].strip()
    return out


def _q_split(text, sep_rx):
    # Split at a separator pattern found at top level.
    out = []
    start = 0
    skip_to = 0
    for i, _c, top in _q_scan(text):
        if i < skip_to or not top:
            continue
        m = sep_rx.match(text, i)
        if m:
            out.append(text[start:i])
            start = skip_to = m.end()
    out.append(text[start:])
    return out


_Q_COMMA = re.compile(",")
_Q_OR = re.compile(r"\sor\s", re.I)
_Q_AND = re.compile(r"\sand\s", re.I)


def _q_col(name, names, width):
    # Column index of a column reference, or None.
    t = name.strip()
    if len(t) >= 2 and t[0] == "`" and t[-1] == "`":
        t = t[1:-1]
    else:
        m = re.fullmatch(r"Col(\d+)", t)
        if m:
            k = int(m.group(1))
            if 1 <= k <= width:
                return k - 1
        if re.fullmatch(r"[A-Za-z]+", t) and len(t) <= 3:
            k = _colnum(t.upper())
            if 0 <= k < width:
                return k
    low = t.lower()
    for j, n in enumerate(names):
        if n.lower() == low:
            return j
    return None


def _q_value(text):
    t = text.strip()
    if len(t) >= 2 and t[0] == t[-1] and t[0] in "'\"":
        return t[1:-1]
    if t.upper() == "TRUE":
        return True
    if t.upper() == "FALSE":
        return False
    try:
        return float(t) if "." in t else int(t)
    except ValueError:
        return t


def _q_cmp(a, op, b):
    if a is _BLANK:
        a = ""
    if isinstance(a, str) and isinstance(b, str):
        a, b = a.lower(), b.lower()
    elif isinstance(a, str) != isinstance(b, str):
        if op == "=":
            return False
        if op in ("<>", "!="):
            return True
        return False
    try:
        if op == "=":
            return a == b
        if op in ("<>", "!="):
            return a != b
        if op == ">":
            return a > b
        if op == "<":
            return a < b
        if op == ">=":
            return a >= b
        return a <= b
    except TypeError:
        return False


def _q_pred(text, names, width):
    # A test of one row, from "col op value" or "col contains value".
    t = text.strip()
    if t.startswith("`"):
        end = t.find("`", 1)
        if end < 0:
            raise _QBad()
        col_t, rest = t[:end + 1], t[end + 1:]
    else:
        m = re.match(r"[^\s<>=!]+", t)
        if not m:
            raise _QBad()
        col_t, rest = m.group(0), t[m.end():]
    rest = rest.lstrip()
    col = _q_col(col_t, names, width)
    wm = _Q_WORDOPS.match(rest)
    if wm:
        op = " ".join(wm.group(1).lower().split())
        want = _celltext(_q_value(rest[wm.end():])).lower()
        if col is None:
            return lambda row: False

        def word_test(row):
            have = _celltext(row[col]).lower()
            if op == "contains":
                return want in have
            if op == "starts with":
                return have.startswith(want)
            return have.endswith(want)
        return word_test
    for sym in _Q_SYMOPS:
        if rest.startswith(sym):
            value = _q_value(rest[len(sym):])
            if col is None:
                return lambda row: False
            return lambda row: _q_cmp(row[col], sym, value)
    raise _QBad()


def _q_where(text, names, width):
    groups = []
    for g in _q_split(text, _Q_OR):
        preds = [_q_pred(p, names, width) for p in _q_split(g, _Q_AND)]
        groups.append(preds)
    return lambda row: any(all(p(row) for p in preds) for preds in groups)


def _q_items(text, names, width):
    # Select items: ("col", index, header) or ("agg", name, index or None, header).
    items = []
    for part in _q_split(text, _Q_COMMA):
        p = part.strip()
        if not p:
            raise _QBad()
        if p == "*":
            items.extend(("col", j, names[j]) for j in range(width))
            continue
        m = _Q_AGG.match(p)
        if m:
            fn = m.group(1).lower()
            arg = m.group(2).strip()
            if arg == "*":
                if fn != "count":
                    raise _QBad()
                items.append(("agg", fn, None, p))
                continue
            j = _q_col(arg, names, width)
            if j is None:
                raise _QBad()
            items.append(("agg", fn, j, p))
            continue
        j = _q_col(p, names, width)
        if j is None:
            raise _QBad()
        items.append(("col", j, names[j]))
    return items


def _q_agg(fn, j, rows):
    if j is None:
        return len(rows)
    vals = [r[j] for r in rows]
    if fn == "count":
        return sum(1 for v in vals if not _arr_empty(v))
    nums = [v for v in vals if _isnum(v)]
    if fn == "sum":
        return sum(nums)
    if fn in ("avg", "average"):
        return sum(nums) / len(nums) if nums else 0
    if fn == "min":
        return min(nums) if nums else 0
    return max(nums) if nums else 0


def _q_sortkey(v):
    if _isnum(v):
        return (0, v, "")
    return (1, 0, _celltext(v).lower())


def _q_run(data, query, header_rows):
    g = _2d(data)
    if not g:
        raise _QBad()
    width = max(len(r) for r in g)
    h = max(0, min(int(float(header_rows)), len(g)))
    if h:
        names = [_celltext(v) for v in g[h - 1]] + [""] * (width - len(g[h - 1]))
    else:
        names = ["Col" + str(j + 1) for j in range(width)]
    rows = [["" if v is _BLANK else v for v in r] + [""] * (width - len(r)) for r in g[h:]]
    cl = _q_clauses(str(query))
    if "select" not in cl:
        raise _QBad()
    items = _q_items(cl["select"], names, width)
    if "where" in cl:
        test = _q_where(cl["where"], names, width)
        rows = [r for r in rows if test(r)]
    if any(it[0] == "agg" for it in items):
        keys = []
        if "group by" in cl:
            for part in _q_split(cl["group by"], _Q_COMMA):
                j = _q_col(part, names, width)
                if j is None:
                    raise _QBad()
                keys.append(j)
        buckets = {}
        order = []
        for r in rows:
            k = tuple(_arr_ukey(r[j]) for j in keys)
            if k not in buckets:
                buckets[k] = []
                order.append(k)
            buckets[k].append(r)
        if not order:
            order.append(())
            buckets[()] = []
        out = []
        for k in order:
            b = buckets[k]
            line = []
            for it in items:
                if it[0] == "col":
                    line.append(b[0][it[1]] if b else "")
                else:
                    line.append(_q_agg(it[1], it[2], b))
            out.append(line)
    else:
        out = [[r[it[1]] for it in items] for r in rows]
    if "order by" in cl:
        specs = []
        for part in _q_split(cl["order by"], _Q_COMMA):
            p = part.strip()
            desc = False
            m = re.match(r"(.*?)\s+(asc|desc)$", p, re.I | re.S)
            if m:
                p, desc = m.group(1).strip(), m.group(2).lower() == "desc"
            pos = None
            for k, it in enumerate(items):
                if (it[3] if it[0] == "agg" else it[2]).lower() == p.lower():
                    pos = k
                    break
            if pos is None:
                j = _q_col(p, names, width)
                for k, it in enumerate(items):
                    if it[0] == "col" and it[1] == j:
                        pos = k
                        break
            if pos is None:
                raise _QBad()
            specs.append((pos, desc))
        for pos, desc in reversed(specs):
            out.sort(key=lambda line: _q_sortkey(line[pos]), reverse=desc)
    if "limit" in cl:
        t = cl["limit"].strip()
        if not re.fullmatch(r"[+-]?\d+", t):
            raise _QBad()
        n = int(t)
        out = out[:n] if n >= 0 else []
    head = [it[3] if it[0] == "agg" else it[2] for it in items]
    return [head] + out


def QUERY(data, query, header_rows=1):
    try:
        return _q_run(data, query, header_rows)
    except (_QBad, ValueError, TypeError, IndexError, KeyError, OverflowError):
        return "#VALUE!"


_FN_IMPL["QUERY"] = QUERY
