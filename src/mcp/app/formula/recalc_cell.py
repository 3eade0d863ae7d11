# Incremental recalculation of one edited cell through the reverse
# dependency graph left by the last full recalculation.  Anything whose
# effect is not local (cycles, spills, volatile formulas, pivots, a changed
# whole-column extent, manual mode) declines by returning None, and the
# caller runs the full `recalc`.

try:
    _manual
except NameError:
    _manual = False


def _recalc_cell(key, cells=None):
    # The rows (1-based) whose values changed, or None to decline; cells, a
    # list, gains the per-formula entry (sheet, key, row, text, compiled,
    # column, inline function, the one reference or None) of
    # each formula of the current sheet that ran, so that a repaint can
    # redraw those cells alone.
    global _rc_bail
    if not _rc_ready or _rc_bail or _rc_spill or _manual:
        return None
    _rc_cache_check()
    if _wc_used and _rc_sig[0] != _rc_graph_sig[0]:
        return None
    if _rc_graph_todo[0] is not None:
        _rc_graph_need()
    q = _cur + "!" + key
    t = _raw.get(key, "")
    _errdet.pop(q, None)
    old = _rc_deps.pop(q, ())
    isf = t[:1] == "="
    if old or isf:
        # The edges change: the next full recalculation builds the graph
        # again. A value edited into a value leaves it as it is.
        _rc_graph_key[0] = None
        _rc_walks.clear()
    for d in old:
        _rdeps_drop(d, q)
    if getattr(old, "rngs", ()):
        _rng_edges(q, old, False)
    if isf:
        if _rc_vol(t):
            _rc_bail = True
            return None
        ds = _deps_cached(_cur, t[1:])
        _rc_deps[q] = ds
        for d in ds:
            _rdeps_add(d, q)
        if ds.rngs:
            _rng_edges(q, ds, True)
        # The formula keeps its place in the order only while every formula
        # it now reads comes before it there; otherwise (or when it reads a
        # large range, whose formulas are not looked at here) it has no
        # known place, and an edit that reaches it takes the full path.
        at = _rc_pos.get(q, -1)
        if at >= 0:
            if ds.rngs:
                at = -1
            else:
                for d in ds:
                    i = _rc_pos.get(d)
                    if i is not None and not 0 <= i < at:
                        at = -1
                        break
        _rc_pos[q] = at
    walk = None if isf else _rc_walks.get(q)
    if walk is None:
        walk = _rc_walk(q, isf)
        if walk is None:
            return None
        if not isf:
            if len(_rc_walks) >= _RC_WALKS_MAX:
                _rc_walks.clear()
            _rc_walks[q] = walk
    run, at = walk
    if not isf:
        v = _lit(t) if t else _BLANK
        _rng_memo_patch(q, v)
        _gval.pop(q, None)
        if t:
            _gval[q] = v
    if t:
        _gidx_note(q)
    # The formulas run are listed only when a pivot may hold one of them.
    piv = bool(_pivots) or any(isinstance(s, dict) and s.get("pivots") for s in _sheets.values())
    changed = [q] if piv else None
    rows = set()
    prog = _rc_prog
    cur = _cur
    raw = _raw
    val = _val
    g = _gval
    errdet = _errdet
    rcols = _rng_cols
    rwatch = _rng_watch
    hi = _RC_INT_SAFE
    lo = -hi
    # A formula not run since the last full recalculation takes its entry
    # from that pass's, by its place in the order (the text check below
    # catches one edited since).
    src = _rc_edit_ents
    ents = src[0] if src[2] is _rc_sig[0] else None
    texts = src[1]
    erfs = src[3]
    if ents is None:
        at = [-1] * len(run)
    pre = cur + "!"
    n = len(pre)
    # Every formula is on the current sheet when the book has one.
    single = len(_sheetnames) == 1 and _sheetnames[0] == cur
    cols = {}
    now = _rc_now
    stopped = _rc_stopped
    for f, i in zip(run, at):
        p = prog.get(f)
        if p is None:
            if i >= 0:
                if single or f.startswith(pre):
                    k = f[n:]
                    sh = cur
                else:
                    sh, k = _qsplit(f)
                # _rc_prog_make, without its call per formula.
                letters = k.rstrip(_DIGITS)
                c = cols.get(letters)
                if c is None:
                    c = cols[letters] = _colnum(letters)
                e = ents[i]
                rf = erfs[i]
                ft = texts[i]
                row = int(k[len(letters):])
                fn = e[0] if not (e[1] or e[2] or e[3]) else None
                one = rf[0] if len(rf) == 1 else None
                if e[6] is not rf and (fn is None or one is None):
                    # A family's member listed with the family's entry (see
                    # _rc_ents) runs with an entry of its own; one reading
                    # one reference keeps the family's (its reference is
                    # `one`: only its second runs below make its own).
                    e = (e[0], e[1], e[2], e[3], None, e[5], rf, e[7])
                p = [sh, k, row, ft, e, c, fn, one]
            else:
                p = _rc_prog_of(f)
                if p is None:
                    continue
                sh, k, row, ft, e, c, fn, one = p
            prog[f] = p
        else:
            # The entry's fields as names: one unpacking instead of an
            # index per use below.
            sh, k, row, ft, e, c, fn, one = p
        text = raw.get(k, "") if sh == cur else _sheet_raw(sh).get(k, "")
        if text is not ft and text != ft:
            p = _rc_prog_of(f)
            if p is None:
                continue
            prog[f] = p
            sh, k, row, ft, e, c, fn, one = p
        if errdet:
            errdet.pop(f, None)
        now[0] = f
        try:
            if stopped:
                _rc_stopped_check(f, text)
            if fn is None:
                v = _rc_exec(e, sh, k)
            else:
                # _rc_exec_bare of a formula reading one reference, inline:
                # a call less per formula, and one class test of the
                # result serves the settle and the store below.
                if one is not None:
                    try:
                        v = fn(None, None, None, None, one)
                    except _RcUndecided:
                        v = _rc_call_marked(_rc_ent_of(e, (one,)), _RC_NOFNS)
                        c = v.__class__
                    except Exception as x:
                        v = _rc_failed(_rc_ent_of(e, (one,)), _RC_NOFNS, x)
                        c = v.__class__
                    else:
                        c = v.__class__
                        if c is str or e[7]:
                            v = _rc_settle(_rc_ent_of(e, (one,)), _RC_NOFNS, v)
                            c = v.__class__
                else:
                    v = _rc_exec_bare(e, fn)
                    c = v.__class__
                # Most results, a finite number or a plain text, are
                # stored as they are (_rc_store's own tests).
                if (c is int and lo <= v <= hi) or (c is float and v - v == 0) \
                        or (c is str and v[:1] != "#" and len(v) <= _TEXT_MAX):
                    if (rcols and f.rstrip(_DIGITS) in rcols) or (rwatch and f in rwatch):
                        _rng_memo_patch(f, v)
                    g[f] = v
                    if sh == cur:
                        val[k] = v
                        rows.add(row)
                        if cells is not None:
                            cells.append(p)
                    if piv and f != q:
                        changed.append(f)
                    continue
        except Exception as e:
            v = _err_code(e)
            errdet[f] = _friendly_err(text, e)
        if isinstance(v, list):
            return None
        _rc_store(f, v, None)
        # A decline below leaves _val to the full recalculation.
        if sh == cur:
            val[k] = g[f]
            rows.add(row)
            if cells is not None:
                cells.append(p)
        if piv and f != q:
            changed.append(f)
    now[0] = None
    if piv:
        for c in changed:
            sh, k = _qsplit(c)
            pivots = _pivots if sh == _cur else (_sheets.get(sh) or {}).get("pivots") or {}
            if pivots:
                col, row = _split(k)
                for p in pivots.values():
                    box = _pivot_box(p)
                    if box is None:
                        return None
                    c0, hr, c1, r1 = box
                    if c0 <= col <= c1 and hr <= row <= r1:
                        return None
    if q in g:
        val[key] = g[q]
    else:
        val.pop(key, None)
    # A cell key is its column letters and its row number.
    rows.add(int(key.lstrip(_COL_LETTERS)))
    return rows


def _rc_walk(q, isf):
    # (the formulas an edit of q reruns, in the last full order with q first
    # when it holds a formula; their places in that order), or None when
    # the full path must decide.
    byname = _rdeps.get
    pget = _rc_pos.get
    cols = _rdeps_rng_cols if _rdeps_rng else ()
    found = []
    # A chain of single readers is followed first with neither a set nor a
    # stack: it ends where a cell has no single reader, and a chain that
    # runs past the number of formulas met a cell twice (a cycle), which
    # the full path decides.
    x = q
    for _ in range(len(_rc_deps) + 1):
        # Most cells are read by name alone (_readers, without its call).
        rs = _readers(x) if cols and x.rstrip(_DIGITS) in cols else byname(x)
        if type(rs) is not str:
            break
        found.append(rs)
        x = rs
    else:
        return None
    if rs:
        # The rest from x on, with a stack and the readers found so far.
        readers = set(found)
        stack = [x]
        while stack:
            x = stack.pop()
            while True:
                rs = _readers(x) if cols and x.rstrip(_DIGITS) in cols else byname(x, ())
                if type(rs) is str:
                    # One reader (see _rdeps), followed without the stack.
                    if rs in readers:
                        break
                    readers.add(rs)
                    found.append(rs)
                    x = rs
                    continue
                if rs:
                    # Several readers: the new ones by one set difference (a
                    # cell of a large table can have thousands).
                    new = (rs if rs.__class__ is set else set(rs)) - readers
                    if new:
                        readers |= new
                        found.extend(new)
                        stack.extend(new)
                break
        if q in readers:
            return None
    # One reader without a place in the last full order (a formula this path
    # added, or one the last order left out because it read a cycle) has no
    # known place among the others: the full path decides.
    at = list(map(pget, found))
    if None in at or -1 in at:
        return None
    # The readers run in the last full order; found in it (a chain's), they
    # need no look-up back by position.
    got = sorted(at)
    if got != at:
        found = [_rc_order[i] for i in got]
        at = got
    if isf:
        found.insert(0, q)
        at.insert(0, pget(q, -1))
    return found, at


_COL_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def _rc_prog_of(f):
    # The _rc_prog entry of formula key f from its cell's text now; None
    # when the cell holds no formula.
    sh, k = _qsplit(f)
    text = _raw.get(k, "") if sh == _cur else _sheet_raw(sh).get(k, "")
    if text[:1] != "=":
        return None
    return _rc_prog_make(sh, k, text, _rc_entry(sh, text[1:]), {})


def _rc_prog_make(sh, k, text, e, cols):
    # The _rc_prog entry of the formula of text and compiled entry e in
    # cell k of sheet sh; cols is a memo of column numbers by letters.
    # A cell key is its column letters and its row number.
    letters = k.rstrip(_DIGITS)
    c = cols.get(letters)
    if c is None:
        c = cols[letters] = _colnum(letters)
    # Then the compiled function when it needs no cell functions (it runs
    # inline); last, the one reference of a formula that reads one (run
    # inline), or None.
    rf = e[6]
    return [sh, k, int(k[len(letters):]), text, e, c, e[0] if not (e[1] or e[2] or e[3]) else None,
            rf[0] if len(rf) == 1 else None]


# A tool's write of a few cells takes the incremental path cell by cell, as
# the cell-edit command does: it gives the values the full recalculation
# would. A larger write, or any decline, recalculates the whole workbook.
_RC_EDIT_MAX = 64


def _rc_forget():
    # Cells may have changed without a recalculation (a tool call that
    # failed part way): the next edit takes the full path.
    global _rc_ready
    _rc_ready = False


def _recalc_cells(keys, cells=None):
    # The rows (1-based) whose values changed when every key of the current
    # sheet was taken by the incremental path; None means the caller runs
    # `recalc`. cells as for _recalc_cell.
    if len(keys) > _RC_EDIT_MAX:
        return None
    if len(keys) == 1:
        # One cell's rows as they are (a chain edit reports thousands).
        return _recalc_cell(next(iter(keys)), cells)
    rows = set()
    for k in keys:
        got = _recalc_cell(k, cells)
        if got is None:
            return None
        rows |= got
    return rows


def _pivot_box(p):
    # The pivot's source rectangle (first col, header row, last col, last
    # row), or None when it has no source range.
    src = p.get("src") if isinstance(p, dict) else None
    if not src:
        return None
    try:
        if isinstance(src, (list, tuple)) and len(src) == 4:
            return tuple(int(x) for x in src)
        a, b = str(src).replace("$", "").split("!")[-1].split(":")
        c0, r0 = _split(a.upper())
        c1, r1 = _split(b.upper())
        return min(c0, c1), min(r0, r1), max(c0, c1), max(r0, r1)
    except (ValueError, TypeError):
        return None
