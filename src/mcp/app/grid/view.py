# The grid view: the live sheet's stores turned into the rows of cell records
# that the grid control draws. A cell is its display text, or a record of its
# style keys plus "v" when anything decorates it. Rows past the last used row
# share one empty row; a sheet longer than one page is sent a page at a time,
# the grid asking for the rest as it scrolls, and the built rows are kept so
# that an edit repaints only the rows it changed.

_VIEW_PAGE = 2000
_VIEW_MIN_ROWS = 100
# A row of a sheet just imported is a tuple: holding texts alone, it is
# never walked by the cycle collector (a page of lists cost a fresh open
# more than building them). A row an edit changes is copied to a list.
_VIEW_EMPTY = ("",) * NCOLS

# Fills that become translucent tints, so that they read on light and dark
# themes alike; text colours made for those fills are dropped with them.
_THEME_FILL = {
    "#e2efda": "rgba(112,173,71,.22)", "#d9e2f3": "rgba(68,114,196,.15)",
    "#c6efce": "rgba(76,175,80,.26)", "#ffc7ce": "rgba(230,70,70,.24)",
    "#ffeb9c": "rgba(245,190,60,.26)", "#fff3a3": "rgba(255,214,10,.28)",
    "#fff2cc": "rgba(255,214,10,.16)", "#f2f2f2": "rgba(128,128,128,.16)",
    "#ffffe1": "rgba(255,214,10,.14)",
}
_THEME_FG_DROP = ("#006100", "#9c0006", "#9c6500")
_TRACE_PAINT = {"prec": ("rgba(26,115,232,0.16)", "#1a73e8"), "dep": ("rgba(24,128,56,0.16)", "#188038")}

_vw_rows = None      # the first page of built rows, or None before a repaint
_vw_more = {}        # rows past the first page built since, as the grid asked for them
_vw_n = 0            # rows shown
_vw_paged = False    # the grid pages over all rows and asks for the unbuilt ones
_vw_plain = True     # no sheet-wide feature: undecorated cells take the fast path
_vw_cov = ()         # cells covered by a merge (not drawn): a _MergeCover after a repaint
_vw_marks = {}       # 0-based grid row -> outline marker of column A
_vw_dv = {}          # validation range source -> its allowed values, for one repaint
_DV_SPAN = {}        # validation range source -> (its sheet, None for the live one, first row, last row)


def _merge_spans():
    # (anchor, column, row, rows spanned, columns spanned) of each readable merge.
    out = []
    for anchor, span in _merges.items():
        try:
            c, r = _split(anchor)
            out.append((anchor, c, r, int(span[0]), int(span[1])))
        except Exception:
            continue
    return out


class _MergeCover:
    # The cells that merges cover (every cell of a merge but its anchor),
    # tested against the merge rectangles: one merge may span the whole
    # sheet, whose cells are far too many to list. Each block of
    # _COVER_ROWS rows knows the merges that reach into it, so a test looks
    # at those alone.

    def __init__(self, spans):
        self.blocks = {}
        for anchor, c, r, nr, nc in spans:
            if nr < 1 or nc < 1 or (nr == 1 and nc == 1):
                continue
            last = min(r + nr - 1, NROWS)
            rect = (c, r, min(c + nc - 1, NCOLS - 1), last)
            for b in range(r // _COVER_ROWS, last // _COVER_ROWS + 1):
                self.blocks.setdefault(b, []).append(rect)

    def __bool__(self):
        return bool(self.blocks)

    def __contains__(self, key):
        if not self.blocks:
            return False
        try:
            c, r = _split(key)
        except Exception:
            return False
        for c0, r0, c1, r1 in self.blocks.get(r // _COVER_ROWS, ()):
            if c0 <= c <= c1 and r0 <= r <= r1 and (c != c0 or r != r0):
                return True
        return False


_COVER_ROWS = 1024


def _merge_cover():
    return _MergeCover(_merge_spans())


def _used_row(cap=NROWS):
    # The last used row; the scan may stop at the first row beyond cap, so
    # that a paged view costs what its first page costs, not what the sheet
    # holds (at most a page of cells lie above the cap).
    last = 0
    for store in (_raw, _style, _notes, _links, _validations, _spill, _pivots):
        last = max(last, _last_used_row(store, cap))
        if last > cap:
            return min(last, NROWS)
    for anchor, c, r, nr, nc in _merge_spans():
        last = max(last, r + nr - 1)
    for rule in _cfrules:
        rng = rule.get("range") if isinstance(rule, dict) else None
        if rng and len(rng) == 4:
            last = max(last, int(rng[2]) + 1)
    return min(last, NROWS)


def _outline_marks():
    marks = {}
    for g in _outline:
        if isinstance(g, dict):
            r0 = int(g["r0"])
            marks[r0 - 1] = ("+" if g.get("collapsed") else "−", "grp:" + str(r0))
    return marks


@_hooked
def _view():
    global _vw_rows, _vw_more, _vw_n, _vw_paged, _vw_plain, _vw_cov, _vw_marks
    if _hook("_dt_mode_on"):
        return
    _vw_dv.clear()
    _cf_prepare()
    _vw_cov = _merge_cover()
    _vw_marks = _outline_marks()
    pbp = bool(_hook("_pb_view_on"))
    _vw_plain = not (_show_formulas or _cfrules or _tables or pbp or _trace)
    bare = _vw_plain and not _vw_marks and not (_style or _vw_cov or _merges or _validations or _notes
                                                or _links or _comments)
    page = _bare_page(_VIEW_PAGE) if bare else None
    used = page[1] if page is not None else _used_row(_VIEW_PAGE)
    extra = max(list(_vw_marks) + [-1]) + 1
    if pbp:
        extra = max(extra, _hook("_pb_prepare") or 0)
    n = min(NROWS, max(used, _VIEW_MIN_ROWS, extra))
    paged = n > _VIEW_PAGE
    built = max(used, extra)
    shown = min(n, _VIEW_PAGE)
    if page is not None:
        _vw_rows = page[0][:min(built, shown)]
        if shown > built:
            _vw_rows.extend([_VIEW_EMPTY] * (shown - built))
    elif bare:
        _vw_rows = _bare_rows(min(built, shown), shown)
    else:
        _vw_rows = [_build_row(r) if r < built else _VIEW_EMPTY for r in range(shown)]
    _vw_more = {}
    _vw_n = NROWS if paged else n
    if paged != _vw_paged:
        _vw_paged = paged
        setGridRows("Sheet", _vw_n, paged)
    setData("Sheet", _vw_rows)
    _hook("_watch_paint")
    _hook("_slicers_follow")


@_hooked
def _sheet_rows_needed(a, b):
    # The grid scrolled onto rows of a paged view that are not built yet.
    if _vw_rows is None:
        return
    _vw_dv.clear()
    out = {}
    for r in range(max(0, a), min(b, _vw_n)):
        row = _vw_rows[r] if r < len(_vw_rows) else _vw_more.get(r)
        if row is None:
            row = _vw_more[r] = _build_row(r)
        out[str(r)] = row
    if out:
        setDataRows("Sheet", out)


@_hooked
def _view_fast(rows, cells=None):
    # After a single-cell edit: rebuild the given rows (1-based, as the
    # incremental recalculation reports them) alone. cells, when given,
    # names every cell that changed: lists whose items 1, 2 and 5 are its
    # key, row (from 1) and column (from 0), as the incremental
    # recalculation keeps them. In a plain view a cell is drawn from its own
    # stores alone, so a built row then takes those cells alone (a chain
    # edit changes one cell in each of thousands of 52-cell rows).
    if _vw_rows is None or _cfrules or _show_formulas or _hook("_pb_view_on"):
        _view()
        return
    _vw_dv.clear()
    if rows.__class__ is not set:
        rows = set(map(int, rows))
    readers = _dv_readers(rows)
    # The cell path redraws the named cells alone, so a drop-down list that
    # reads a changed row (its own cell named or not) takes the row path.
    if cells is not None and _vw_plain and not readers:
        _view_changed_cells(rows, cells)
        return
    rows = rows | readers
    out = {}
    for r in sorted(rows):
        i = int(r) - 1
        if i < len(_vw_rows):
            row = _vw_rows[i] = _build_row(i)
        elif i in _vw_more:
            row = _vw_more[i] = _build_row(i)
        elif _vw_paged and i < _vw_n:
            continue    # a placeholder: built when the grid asks for it
        else:
            _view()
            return
        out[str(i)] = row
    if out:
        setDataRows("Sheet", out)
    _hook("_watch_paint")


def _view_changed_cells(rows, cells):
    # _view_fast of a plain view with the changed cells named.
    built = len(_vw_rows)
    # Rows within the built ones need no look at each (a chain edit names
    # thousands).
    # The rows come as a set of ints (_view_fast); on a paged view every row
    # up to the page count has a place, so the highest tells.
    top = max(rows) if rows else 0
    if top > built and not (_vw_paged and top - 1 < _vw_n):
        for r in rows:
            i = r - 1
            if not (i < built or i in _vw_more or (_vw_paged and i < _vw_n)):
                _view()
                return
    out = {}
    sent = {}   # the same rows by the row's text, as the grid takes them
    # A sheet without decorations draws each cell from its value alone.
    bare = not (_style or _vw_cov or _merges or _validations or _notes or _links or _comments
                or _vw_marks)
    get = _val.get
    # Most cells of a long edit lie past the built rows, on placeholders:
    # with no rows built beyond those, each such cell costs one test.
    more = _vw_more
    for p in cells:
        i = p[2] - 1
        if i < built:
            rows_of = _vw_rows
        elif more and i in more:
            rows_of = more
        else:
            continue    # a placeholder: built when the grid asks for it
        row = out.get(i)
        if row is None:
            # A row an import drew is a tuple; one drawn since, a list.
            row = rows_of[i]
            row = out[i] = row.copy() if row.__class__ is list else list(row)
            rows_of[i] = row
            sent[str(i)] = row
        c = p[5]
        if bare:
            v = get(p[1])
            # A chain edit draws thousands of numbers and texts.
            t = v.__class__
            row[c] = str(v) if t is int else v if t is str else "" if v is None else _celltext(v)
        else:
            row[c] = _built_cell(i, c, p[1])
    if sent:
        setDataRows("Sheet", sent)
    _hook("_watch_paint")


def _built_cell(r, c, k):
    # What a plain view draws for cell k (row r from 0, column c), as
    # _build_row draws it.
    if not (k in _style or k in _vw_cov or k in _merges or k in _validations or k in _notes
            or k in _links or k in _comments or (c == 0 and r in _vw_marks)):
        v = _val.get(k)
        return "" if v is None else _celltext(v)
    return _build_cell(r, c, k)


@_hooked
def _view_cells(keys, above=False):
    # After a change of these cells' looks alone (a format command, its
    # undo): their rows are rebuilt as after a typed edit, with the row above
    # each when asked, since a bottom border gives way to the top border of
    # the cell below it.
    rows = set()
    for k in keys:
        r = _split(k)[1]
        rows.add(r)
        if above and r > 1:
            rows.add(r - 1)
    if rows:
        _view_fast(rows)


def _bare_page(cap):
    # The first cap rows of a view with nothing decorated (a book just
    # imported) and the last used row: a value's row is the one the used-row
    # scan of the texts would find, as long as the cells with a value are
    # exactly the cells with a text (no spill, no pivot table). None when
    # that does not hold or when a look-up of every cell of the page is the
    # cheaper road.
    if _spill or _pivots or 2 * len(_val) > cap * NCOLS:
        return None
    got = _bare_filled(cap)
    if got is not None and got[1] > cap and got[2] in _raw:
        # Taller than the page: one text past the page makes the view paged
        # whatever the other texts are, and every row is drawn from the
        # values (no comparison of all the keys).
        return got[0], min(got[1], NROWS)
    if _val.keys() != _raw.keys():
        return None
    if got is None:
        rows, last = _bare_scan(cap)
    else:
        rows, last = got[0], got[1]
    return rows, min(last, NROWS)


def _bare_filled(cap):
    # The page of a sheet whose columns are each filled from row 1 down (a
    # table just imported), its last row and the key of a value there, or
    # None: each column's height is found by a
    # search over a few of its keys, its cells are then looked up at once
    # and the rows made by one zip, instead of every cell's key taken apart
    # and its text put into its row one by one. The looked-up keys are all
    # of the sheet's when all are found and as many as the sheet holds.
    get = _val.get
    heights = [_bare_height(letters, get) for letters in _COLL]
    last = max(heights)
    if sum(heights) != len(_val):
        return None
    m = min(last, cap)
    text = _celltext
    blank = ("",) * m
    # Only the columns up to the last filled one are zipped; the rest of
    # each row is added as one run of empty texts.
    used = max(c for c in range(NCOLS) if heights[c]) + 1 if last else 0
    cols = [blank] * used
    filled = [c for c in range(used) if heights[c]]
    # A table whose every column runs past the page: once every cell is
    # known to lie in those columns, the page's rows of them are all the
    # page holds, and the cells past the page are not looked up.
    tall = m < last and min(heights[c] for c in filled) > m and _bare_in_columns(filled)
    texts = [str(r) for r in range(1, (m if tall else last) + 1)]
    for c in filled:
        n = m if tall else heights[c]
        letters = _COLL[c]
        vals = list(map(get, (letters + ("\n" + letters).join(texts if n == len(texts) else texts[:n])).split("\n")))
        if None in vals:
            return None
        col = [v if v.__class__ is str else str(v) if v.__class__ is int else text(v) for v in vals[:m]]
        if n < m:
            col.extend(blank[n:])
        cols[c] = col
    tail = _VIEW_EMPTY[used:]
    top = _COLL[heights.index(last)] + str(last) if last else None
    if used == 1:
        # One column (a list, a chain): no zip to go through.
        return [(v,) + tail for v in cols[0]], last, top
    return [cells + tail for cells in zip(*cols)], last, top


def _bare_in_columns(filled):
    # Whether every value's key lies in one of these columns: one match over
    # the joined keys (no key of the grid holds a line break) instead of a
    # look-up of every cell of the columns.
    one = "(?:" + "|".join([_COLL[c] for c in filled]) + ")[0-9]+"
    return re.fullmatch(one + "(?:\n" + one + ")*", "\n".join(list(_val))) is not None


def _bare_height(letters, get):
    # The last row of the column's first run of filled rows from row 1,
    # taking its rows as filled from row 1 down (the caller checks that).
    if get(letters + "1") is None:
        return 0
    lo, hi = 1, 2
    while hi <= NROWS and get(letters + str(hi)) is not None:
        lo, hi = hi, 2 * hi
    hi = min(hi, NROWS + 1)
    # Row lo is filled and row hi is not (or past the grid).
    while hi - lo > 1:
        mid = (lo + hi) // 2
        if get(letters + str(mid)) is None:
            hi = mid
        else:
            lo = mid
    return lo


def _bare_scan(n):
    # The first n rows, each filled cell put into its row, and the largest
    # row of the values' keys.
    empty = _VIEW_EMPTY
    rows = [list(empty) for _r in range(n)]
    cols = _COLIDX
    digits = _DIGITS
    text = _celltext
    last = 0
    for k, v in _val.items():
        letters = k.rstrip(digits)
        r = int(k[len(letters):])
        if r > last:
            last = r
        if 0 < r <= n:
            c = cols.get(letters)
            if c is not None:
                t = v.__class__
                rows[r - 1][c] = v if t is str else str(v) if t is int else text(v)
    return rows, last


def _bare_rows(built, shown):
    # The rows of a view with nothing decorated, as _build_row draws them:
    # each filled cell is put into its row, instead of a look-up of all 52
    # cells of every row (a long column fills a page of mostly empty cells),
    # while that costs less (putting a cell costs about two look-ups).
    rows = _bare_columns(built) if 2 * len(_val) > built * NCOLS else _bare_scan(built)[0]
    if shown > built:
        rows.extend([_VIEW_EMPTY] * (shown - built))
    return rows


def _bare_columns(built):
    # A page of a sheet with more cells than the page holds, nothing
    # decorated: looked up a column at a time, so that a column with no cell
    # in the page (most of the 52) is passed over after one count.
    if built < 1:
        return []
    empty = _VIEW_EMPTY
    rows = [list(empty) for _r in range(built)]
    texts = [str(r) for r in range(1, built + 1)]
    get = _val.get
    text = _celltext
    for c in range(NCOLS):
        letters = _COLL[c]
        # The column's keys made by one join and one split: a third cheaper
        # for our interpreter than a concatenation a cell.
        vals = [get(k) for k in (letters + ("\n" + letters).join(texts)).split("\n")]
        if vals.count(None) == built:
            continue
        r = 0
        for v in vals:
            if v is not None:
                t = v.__class__
                rows[r][c] = v if t is str else str(v) if t is int else text(v)
            r += 1
    return rows


def _build_row(r):
    rs = str(r + 1)
    out = []
    plain = _vw_plain
    # Most sheets decorate their cells one way at most (formats, say): the
    # cells are then told apart by one look-up each instead of seven.
    decos = [d for d in (_style, _vw_cov, _merges, _validations, _notes, _links, _comments) if d]
    if plain and not decos and r not in _vw_marks:
        # Nothing decorated (a book just imported): one look-up a cell.
        get = _val.get
        for letters in _COLL:
            v = get(letters + rs)
            out.append("" if v is None else _celltext(v))
        return out
    if plain and len(decos) < 2 and r not in _vw_marks:
        deco = decos[0] if decos else {}
        get = _val.get
        for c in range(NCOLS):
            k = _COLL[c] + rs
            if k in deco:
                out.append(_build_cell(r, c, k))
            else:
                v = get(k)
                out.append("" if v is None else _celltext(v))
        return out
    for c in range(NCOLS):
        k = _COLL[c] + rs
        if plain and not (k in _style or k in _vw_cov or k in _merges or k in _validations or k in _notes
                          or k in _links or k in _comments or (c == 0 and r in _vw_marks)):
            v = _val.get(k)
            out.append("" if v is None else _celltext(v))
        else:
            out.append(_build_cell(r, c, k))
    return out


def _table_paint(rec, r, c):
    for t in _tables.values():
        try:
            hr, c0, dr1, c1 = int(t["hr"]), int(t["c0"]), int(t["dr1"]), int(t["c1"])
        except Exception:
            continue
        if not (c0 <= c <= c1) or not (hr <= r + 1 <= dr1):
            continue
        if r + 1 == hr:
            rec.setdefault("bold", True)
            rec.setdefault("bg", "#4472C4")
            rec.setdefault("fg", "#ffffff")
        elif (r + 1 - hr) % 2 == 1:
            rec.setdefault("bg", "#D9E2F3")
        return True
    return False


def _theme_colours(rec):
    bg = rec.get("bg")
    if isinstance(bg, str):
        tint = _THEME_FILL.get(bg.lower())
        if tint:
            rec["bg"] = tint
    fg = rec.get("fg")
    if isinstance(fg, str):
        if fg.lower() in _THEME_FG_DROP:
            del rec["fg"]
        elif fg.lower() == "#1f4e78":
            rec["fg"] = "var(--kr-link)"


def _side(key, side):
    st = _style.get(key)
    bd = st.get("bd") if st else None
    return bool(bd) and bool(bd.get(side))


_SIDE_POS = {"t": "top / 100% {w}", "b": "bottom / 100% {w}", "l": "left / {w} 100%", "r": "right / {w} 100%"}


def _border_layers(rec, bd, r, c):
    colour = rec.get("fg") or "currentColor"
    layers = []
    for side in ("t", "b", "l", "r"):
        weight = bd.get(side)
        if not weight:
            continue
        if side == "b" and r + 1 < NROWS and _side(_COLL[c] + str(r + 2), "t"):
            continue
        if side == "r" and c + 1 < NCOLS and _side(_COLL[c + 1] + str(r + 1), "l"):
            continue
        w = "2px" if weight == 2 else "1px"
        layers.append("linear-gradient(" + colour + "," + colour + ") " + _SIDE_POS[side].format(w=w) + " no-repeat")
    if layers:
        rec["bg"] = ", ".join(layers + [rec.get("bg") or "transparent"])


def _cell_text(k, v, fmt):
    if v is None:
        return ""
    if fmt and not (isinstance(v, str) and v == ""):
        return _applyfmt(v, fmt)
    return _celltext(v)


def _build_cell(r, c, k):
    if _show_formulas:
        return _raw.get(k) or ""
    if k in _vw_cov:
        return {"_cov": 1}
    st = _style.get(k)
    v = _val.get(k)
    fmt = st.get("fmt") if st else None
    text = _cell_text(k, v, fmt)
    fill = _cf_bg(r, c, v, text) if _cfrules else None
    icon = _cf_icon(r, c, v) if _cfrules else None
    merge = _merges.get(k)
    dv = _validations.get(k)
    note = _notes.get(k)
    link = _links.get(k)
    cmt = _comment_record(_comments.get(k)) if k in _comments else None
    mark = _vw_marks.get(r) if c == 0 else None
    trace = _trace.get(k) if _trace else None
    rec = dict(st) if st else {}
    in_table = bool(_tables) and _table_paint(rec, r, c)
    pb = _hook("_pb_cell", r, c) if not _vw_plain else None
    if not (st or fill or merge or dv or note or link or cmt or mark or trace or in_table or pb):
        return icon + " " + text if icon else text
    if mark:
        rec["pe"], rec["peid"] = mark
    rec.pop("fmt", None)
    if icon:
        text = icon + " " + text
    if fill and not (st and st.get("bg")):
        rec["bg"] = fill
    spark = rec.pop("spark", None)
    if spark:
        sbg = _spark_bg(spark)
        if sbg:
            rec["bg"] = sbg
            text = ""
    if merge:
        try:
            rec["rowspan"], rec["colspan"] = int(merge[0]), int(merge[1])
        except Exception:
            pass
    if dv:
        rec["dv"] = _dv_values(dv)
    if note:
        rec["note"] = note
    if cmt:
        rec["cmt"] = cmt
        rec["cmtx"] = cmt
    if link:
        rec["link"] = link
    _theme_colours(rec)
    if pb:
        rec["bg"] = pb[0] + ", " + (rec.get("bg") or "transparent")
        if pb[1]:
            rec["pb"] = pb[1]
    bd = rec.pop("bd", None)
    if bd:
        _border_layers(rec, bd, r, c)
    if trace in _TRACE_PAINT:
        tint, line = _TRACE_PAINT[trace]
        rec["bg"] = "linear-gradient(" + tint + "," + tint + "), " + (rec.get("bg") or "transparent")
        rec["outline"] = "2px solid " + line
    rec["v"] = text
    return rec


def _comment_record(th):
    # A comment thread as the grid takes it: its messages as [author, time,
    # text] and its resolved flag; None for a thread that is not one.
    if not isinstance(th, dict) or not isinstance(th.get("thread"), list):
        return None
    msgs = [[str(m.get("a", "")), str(m.get("t", "")), str(m.get("x", ""))] for m in th["thread"] if isinstance(m, dict)]
    return {"t": msgs, "d": bool(th.get("done"))}


def _dv_values(rule):
    # The allowed values of a validation, its range source read once per
    # repaint however many cells share it.
    if not isinstance(rule, dict):
        return _valid_items(rule)
    src = str(rule.get("src", ""))
    got = _vw_dv.get(src)
    if got is None:
        got = _vw_dv[src] = _valid_items(rule)
    return list(got)


def _dv_span(src):
    got = _DV_SPAN.get(src)
    if got is None:
        rect = _spec_rect(src, True)
        sheet = src.rsplit("!", 1)[0].strip().strip("'") if "!" in src else None
        got = (sheet, rect[2], rect[4]) if rect else (sheet, 0, -1)
        _DV_SPAN[src] = got
    return got


def _dv_readers(rows):
    # The rows (1-based) of the cells whose drop-down lists read a cell of
    # these rows of the live sheet.
    out = set()
    if not rows or not _validations:
        return out
    lo, hi = min(rows), max(rows)
    for k, rule in _validations.items():
        if isinstance(rule, dict):
            sheet, r0, r1 = _dv_span(str(rule.get("src", "")))
            if (sheet is None or sheet == _cur) and r0 <= hi and lo <= r1 and any(r0 <= r <= r1 for r in rows):
                out.add(_split(k)[1])
    return out
