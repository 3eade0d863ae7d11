# Bringing a newly opened book to the grid.
#
# A small book is computed and painted at once. A large one, or one whose
# formulas read linked data files not loaded yet, is worked off in timer
# steps with one progress figure (0 to 100) over three bands: links, the
# calculation and the painting. Headless, timers never fire, which is why the
# tool operations call recalc directly instead.

_LOAD_ROW_THRESH = 1000
_LOAD_SLICE = 300
_LOAD_PAINT_ROWS = 50
_LOAD_PASS_SHARE = (81, 12, 7)
_loading = None


def _last_used_row(raw, cap=NROWS):
    # The largest row of the store's keys; the scan may stop at the first
    # row beyond cap.
    last = 0
    for k in raw:
        m = _KEY_RE.match(k)
        if m:
            r = int(m.group(2))
            if r > last:
                last = r
                if last > cap:
                    break
    return last


def _pending_links():
    out = []
    for alias, link in _db_links.items():
        if link.get("id") is not None:
            continue
        pat = '"' + alias + '"'
        for s in _sheets.values():
            if any(isinstance(t, str) and t.startswith("=") and pat in t
                   for t in (s.get("raw") or {}).values()):
                out.append(alias)
                break
    return out


def _load_progress(pct):
    pct = max(0.0, min(100.0, pct))
    setWidth("loadFill", max(8, int(884 * pct / 100)))
    _status(str(int(pct)) + "%")


def _load_workbook(on_done):
    global _loading
    if _loading is not None:
        return
    _stash()
    _hook("_funclist_refresh")  # the fx list's linked databases
    pending = _pending_links()
    if _last_used_row(_raw) < _LOAD_ROW_THRESH and not pending:
        recalc()
        _repaint()
        on_done()
        return
    bands = {"links": (0, 60), "calc": (60, 85), "paint": (85, 100)} if pending \
        else {"links": (0, 0), "calc": (0, 50), "paint": (50, 100)}
    _loading = {"on_done": on_done, "bands": bands, "pending": pending,
                "phase": "links" if pending else "calc", "link_i": 0, "link_busy": False}
    setVisible("loadTrack", True)
    setVisible("loadFill", True)
    _load_progress(0)
    after(16, "_load_step")


def _load_band(name, frac):
    lo, hi = _loading["bands"][name]
    _load_progress(lo + (hi - lo) * frac)


def _load_step():
    L = _loading
    if L is None:
        return
    if L["phase"] == "links":
        _load_links_step(L)
    elif L["phase"] == "calc":
        _load_calc_step(L)
    else:
        _load_paint_step(L)


def _load_links_step(L):
    pend = L["pending"]
    i = L["link_i"]
    if i >= len(pend):
        L["phase"] = "calc"
        after(16, "_load_step")
        return
    alias = pend[i]
    if not L["link_busy"]:
        try:
            _dtmod.load_async(_db_links[alias]["path"])
            L["link_busy"] = True
        except Exception:
            L["link_i"] = i + 1
        after(120, "_load_step")
        return
    state, tid = _dtmod.load_result()
    if state == "running":
        prog = _dtmod.load_progress()
        part = prog[0] / prog[1] if prog and prog[1] else 0
        _load_band("links", (i + part) / len(pend))
        after(120, "_load_step")
        return
    if state == "done":
        _db_links[alias]["id"] = tid
    L["link_busy"] = False
    L["link_i"] = i + 1
    _load_band("links", (i + 1) / len(pend))
    after(16, "_load_step")


def _load_calc_step(L):
    if "_rc_collect" not in globals():
        recalc()
        L["phase"] = "paint"
        after(16, "_load_step")
        return
    c = L.get("calc")
    if c is None:
        raws, forms, order = _rc_collect()
        c = L["calc"] = {"raws": raws, "forms": forms, "order": order, "i": 0,
                         "pass": 0, "lists": {}, "ghosts": set(), "prev": None}
    n = len(c["order"])
    i0 = c["i"]
    i1 = min(n, i0 + _LOAD_SLICE)
    _rc_eval_slice(c["raws"], c["order"], i0, i1, c["lists"])
    c["i"] = i1
    done_share = sum(_LOAD_PASS_SHARE[:c["pass"]])
    share = _LOAD_PASS_SHARE[c["pass"]]
    _load_band("calc", (done_share + share * (i1 / n if n else 1)) / 100)
    if i1 < n:
        after(16, "_load_step")
        return
    c["ghosts"] = _rc_spill_apply(c["raws"], c["forms"], c["lists"], c["ghosts"])
    c["pass"] += 1
    again = bool(c["lists"]) and c["pass"] < 3 and _gval != c["prev"]
    if again:
        c["prev"] = dict(_gval)
        c["lists"] = {}
        c["i"] = 0
    else:
        _rc_finalize(c["raws"], c["forms"], c["order"], c["ghosts"], c["lists"])
        L["phase"] = "paint"
    after(16, "_load_step")


def _load_paint_step(L):
    global _loading
    _repaint()
    _load_band("paint", 1)
    setVisible("loadTrack", False)
    setVisible("loadFill", False)
    _status("")
    on_done = L["on_done"]
    _loading = None
    on_done()
