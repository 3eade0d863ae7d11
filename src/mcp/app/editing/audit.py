# Auditing: the Watch Window, tracing precedents and dependents (marks the
# grid paints over the cells), and the jumps to the next error cell and to
# the last used cell.

_watches = []
_WATCH_MAX = 6
_WW_CONTROLS = ("wwPanel", "wwList", "wwAdd", "wwClear", "wwClose")


def _ww_show(on):
    for n in _WW_CONTROLS:
        setVisible(n, on)


def mWatchAdd_Click():
    if not _active:
        _status("Select a cell to watch first.")
        return
    q = _cur + "!" + _active
    if q in _watches:
        _watch_paint()
        return
    if len(_watches) >= _WATCH_MAX:
        _status("Watch list is full (6).")
        return
    _watches.append(q)
    _ww_show(True)
    _watch_paint()


def mWatchClear_Click():
    del _watches[:]
    _watch_paint()


def wwAdd_Click():
    mWatchAdd_Click()


def wwClear_Click():
    mWatchClear_Click()


def wwClose_Click():
    _ww_show(False)


@_hooked
def _watch_paint():
    lines = []
    for q in _watches:
        s, k = q.split("!", 1)
        v = _val.get(k, "") if s == _cur else _gval.get(q, "")
        lines.append(q + " = " + _celltext(v))
    setData("wwList", lines)


def _cell_order(key):
    c, r = _split(key)
    return (r, c)


def _trace_mark(kind, keys):
    for k in [k for k, v in _trace.items() if v == kind]:
        del _trace[k]
    for k in keys:
        _trace[k] = kind
    _repaint()


def mTracePrecedents_Click():
    if not _active:
        _status("Select a cell first.")
        return
    key = _active
    t = _raw.get(key, "")
    if not t.startswith("="):
        _status(key + " has no formula.")
        return
    deps = _deps_q(_cur, t[1:])
    pre = _cur + "!"
    here = sorted({q[len(pre):] for q in deps if q.startswith(pre)}, key=_cell_order)
    other = sorted(q for q in deps if not q.startswith(pre))
    names = here + other
    for s, c0, r0, c1, r1 in getattr(deps, "rngs", ()) or ():
        names.append(("" if s == _cur else s + "!") + _join(c0, r0) + ":" + _join(c1, r1))
    _trace_mark("prec", here)
    _status("Precedents of " + key + ": " + (", ".join(names) if names else "none"))


def _reads(deps, sheet, c, r):
    if (sheet + "!" + _join(c, r)) in deps:
        return True
    for s, c0, r0, c1, r1 in getattr(deps, "rngs", ()) or ():
        if s == sheet and c0 <= c <= c1 and r0 <= r <= r1:
            return True
    return False


def mTraceDependents_Click():
    if not _active:
        _status("Select a cell first.")
        return
    key = _active
    c, r = _split(key)
    _stash()
    found = []
    for s in _sheetnames:
        raw = _raw if s == _cur else (_sheets.get(s) or {}).get("raw") or {}
        for k, t in raw.items():
            if isinstance(t, str) and t.startswith("=") and _reads(_deps_q(s, t[1:]), _cur, c, r):
                found.append((s, k))
    here = sorted((k for s, k in found if s == _cur), key=_cell_order)
    other = sorted(s + "!" + k for s, k in found if s != _cur)
    _trace_mark("dep", here)
    _status("Dependents of " + key + ": " + (", ".join(here + other) if found else "none"))


def mRemoveArrows_Click():
    if _trace:
        _trace.clear()
        _repaint()


def mNextError_Click():
    errs = sorted((k for k, v in _val.items() if isinstance(v, str) and v.startswith("#") and _KEY_RE.match(k)),
                  key=_cell_order)
    if not errs:
        _status("No error cells on this sheet.")
        return
    at = _cell_order(_active) if _active else (0, -1)
    key = errs[0]
    for k in errs:
        if _cell_order(k) > at:
            key = k
            break
    c, r = _split(key)
    Sheet_CellSelect(r - 1, c)
    _status("Error at " + key + ": " + _val[key])


def mLastUsedCell_Click():
    rows = cols = 0
    for k, t in _raw.items():
        m = _KEY_RE.match(k)
        if t and m:
            rows = max(rows, int(m.group(2)))
            cols = max(cols, _colnum(m.group(1)) + 1)
    if not rows:
        _status("Sheet is empty.")
        return
    Sheet_CellSelect(rows - 1, cols - 1)
