# Goal Seek: the value of one input cell that makes one formula cell equal
# a target. Every probe writes the input cell and recalculates the whole
# workbook; a point is an answer only when its own probe passes the check,
# so the jump of a step function is never reported as a root.

_GS_CELL_RX = re.compile(r"[A-Z]{1,3}[0-9]+\Z")
_GS_SECANT_STEPS = 60
_GS_BRACKET_STEPS = 64
_GS_HALVINGS = 200


def _gs_probe(setc, changing, target):
    # f(x) for the search: the Set cell's value minus the target, None when
    # it is no finite number.
    def f(x):
        _raw[changing] = _gs_text(x)
        recalc()
        v = _val.get(setc)
        if isinstance(v, bool) or not isinstance(v, (int, float)):
            return None
        v = float(v)
        if not math.isfinite(v):
            return None
        return v - target
    return f


def _gs_text(x):
    # A whole value as a whole number, any other as the number.
    if isinstance(x, float) and x.is_integer() and abs(x) < 1e15:
        return str(int(x))
    return repr(float(x))


def _gs_solve(f, x0, target):
    # The root of f near x0 within 1e-7·max(1, |target|), or None.
    tol = 1e-7 * max(1.0, abs(target))
    seen = {}

    def fx(x):
        if x not in seen:
            seen[x] = f(x)
        return seen[x]

    def tidy(x):
        for digits in (10, 15):
            y = float(format(x, "." + str(digits) + "g"))
            fy = fx(y)
            if fy is not None and abs(fy) <= tol:
                return y
        return x

    a = x0
    b = x0 + max(abs(x0) * 1e-3, 1e-3)
    for _ in range(_GS_SECANT_STEPS):
        fa, fb = fx(a), fx(b)
        if fa is None or fb is None:
            break
        if abs(fb) <= tol:
            return tidy(b)
        if fa == fb:
            break
        c = b - fb * (b - a) / (fb - fa)
        if not math.isfinite(c) or abs(c) > 1e15:
            break
        a, b = b, c
    d = max(abs(x0) * 0.1, 1.0)
    lo = hi = None
    for k in range(1, _GS_BRACKET_STEPS + 1):
        for p, q in ((x0 + d * 2.0 ** (k - 1), x0 + d * 2.0 ** k),
                     (x0 - d * 2.0 ** k, x0 - d * 2.0 ** (k - 1))):
            fp, fq = fx(p), fx(q)
            if fp is None or fq is None:
                continue
            if abs(fp) <= tol:
                return tidy(p)
            if abs(fq) <= tol:
                return tidy(q)
            if (fp < 0) != (fq < 0):
                lo, hi = p, q
                break
        if lo is not None:
            break
    if lo is None:
        return None
    flo = fx(lo)
    for _ in range(_GS_HALVINGS):
        mid = (lo + hi) / 2
        fm = fx(mid)
        if fm is None:
            return None
        if abs(fm) <= tol:
            return tidy(mid)
        if (fm < 0) == (flo < 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if abs(hi - lo) <= 1e-15 * max(1.0, abs(mid)):
            return None
    return None


def _cells_put(texts):
    # Typed texts back into their cells; None empties the cell.
    for k, t in texts.items():
        if t is None:
            _raw.pop(k, None)
        else:
            _raw[k] = t


def _gs_say(msg):
    setText("gsMsg", msg)


def _gs_show(on):
    for n in _GS_CONTROLS:
        setVisible(n, on)


_GS_CONTROLS = ("gsPanel", "gsSetLbl", "gsSet", "gsSetPick", "gsToLbl", "gsTo", "gsByLbl", "gsBy",
                "gsByPick", "gsMsg", "gsOK", "gsCancel")


def mGoalSeek_Click():
    if _hook("_dt_mode_on"):
        _status("Goal Seek works on sheet cells, not a Data Table.")
        return
    setText("gsSet", _active or "")
    setText("gsTo", "0")
    setText("gsBy", "")
    _gs_say("Set cell holds the formula; By changing cell holds a plain number.")
    _gs_show(True)
    _status("Goal Seek — type the references, or click ⊞ and pick them on the sheet.")


# The pick buttons say what to click; the next click (or the top-left cell
# of the next drag) on the sheet fills that field.
_gs_pick = None


def gsSetPick_Click():
    global _gs_pick
    _gs_pick = "gsSet"
    _status("Click the cell that holds the formula.")


def gsByPick_Click():
    global _gs_pick
    _gs_pick = "gsBy"
    _status("Click the cell Goal Seek is allowed to change.")


@_hooked
def _gs_take_cell(key):
    global _gs_pick
    if _gs_pick is None:
        return False
    setText(_gs_pick, key)
    _gs_pick = None
    return True


def gsCancel_Click():
    global _gs_pick
    _gs_pick = None
    _gs_show(False)
    _status("")


def gsSet_KeyDown(key=""):
    _gs_key(key)


def gsTo_KeyDown(key=""):
    _gs_key(key)


def gsBy_KeyDown(key=""):
    _gs_key(key)


def _gs_key(key):
    if key == "Return" or key == "Enter":
        gsOK_Click()
    elif key == "Escape":
        gsCancel_Click()


def gsOK_Click():
    setc = str(getText("gsSet")).strip().replace("$", "").upper()
    changing = str(getText("gsBy")).strip().replace("$", "").upper()
    if _protect and _GS_CELL_RX.match(changing) and _locks.get(changing):
        msgbox("The sheet is protected: " + changing + " is locked.")
        return
    try:
        target = float(str(getText("gsTo")).strip())
    except ValueError:
        target = None
    if target is None or not math.isfinite(target):
        _gs_say("To value must be a number.")
        return
    if not _GS_CELL_RX.match(setc):
        _gs_say("Set cell: one cell reference like B1 (or click ⊞).")
        return
    if not _GS_CELL_RX.match(changing):
        _gs_say("By changing cell: one cell reference like A1 (or click ⊞).")
        return
    if setc == changing:
        _gs_say("Set cell and By changing cell must be different cells.")
        return
    if not str(_raw.get(setc, "")).startswith("="):
        _gs_say("Set cell " + setc + " must contain a formula.")
        return
    old = _raw.get(changing)
    if isinstance(old, str) and old.startswith("="):
        _gs_say("By changing cell " + changing
                + " contains a formula — Goal Seek can only change a cell holding a value.")
        return
    _checkpoint()
    x0 = _val.get(changing)
    x0 = float(x0) if isinstance(x0, (int, float)) and not isinstance(x0, bool) and math.isfinite(x0) else 0.0
    x = _gs_solve(_gs_probe(setc, changing, target), x0, target)
    if x is None:
        _cells_put({changing: old})
        recalc()
        _repaint()
        _gs_say("Goal Seek could not find a solution for that target value.")
        return
    _raw[changing] = _gs_text(x)
    recalc()
    _mark_dirty()
    _repaint()
    _gs_show(False)
    _status("Goal Seek: " + changing + " = " + _raw[changing] + " makes " + setc + " = "
            + _celltext(_val.get(setc)))
