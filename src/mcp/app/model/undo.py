# Undo and redo history.
#
# A step is JSON text: a sheet snapshot {"sheet", "names"} of the live sheet,
# "BOOK:" and the whole book document where a change reaches other sheets,
# "CELLS:" and {cell key: raw text before, null for none} for a change of
# raw texts alone (a tool's write), or "STYLES:" and {cell key: style before,
# null for none} for a change of styles alone (a format command):
# snapshotting a large sheet for each small change cost more than the change.
# Every sheet switch, new book, open and sheet deletion empties both lists,
# so each sheet snapshot belongs to the live sheet. Large picture sources are
# kept once in _undo_pics under their SHA-1 instead of in every step.

_UNDO_MAX = 200
_PIC_INLINE_MAX = 512


def _reset_history():
    global _undo, _redo
    _undo = []
    _redo = []


def _doc():
    _stash()
    s = dict(_sheets[_cur])
    drs = []
    for d in s.get("drawings") or []:
        src = d.get("src") if isinstance(d, dict) else None
        if isinstance(src, str) and len(src) > _PIC_INLINE_MAX:
            key = "pic:" + hashlib.sha1(src.encode("utf-8")).hexdigest()
            _undo_pics[key] = src
            d = dict(d)
            d["src"] = key
        drs.append(d)
    s["drawings"] = drs
    return json.dumps({"sheet": s, "names": _names})


def _book_step():
    return "BOOK:" + json.dumps(_book_doc())


def _cells_step(keys):
    return "CELLS:" + json.dumps({k: _raw.get(k) for k in keys})


def _checkpoint_styles(keys):
    # Before a change of the styles of keys (live sheet) and nothing else.
    _push_undo(_styles_step(keys))


def _styles_step(keys):
    return "STYLES:" + json.dumps({k: _style.get(k) for k in keys})


def _push_undo(step):
    _undo.append(step)
    if len(_undo) > _UNDO_MAX:
        del _undo[0]
    del _redo[:]
    _mark_dirty()


def _checkpoint():
    _push_undo(_doc())


def _checkpoint_book():
    _push_undo(_book_step())


def _checkpoint_cells(keys):
    # Before a change of the raw texts of keys (live sheet) and nothing else.
    _push_undo(_cells_step(keys))


def _restore(step):
    global _names, _active, _bookpath
    if step.startswith("BOOK:"):
        # Loading a book empties the history; the lists being walked stay.
        undo, redo, path = _undo, _redo, _bookpath
        _load_doc(json.loads(step[5:]), "", True)
        _undo[:] = undo
        _redo[:] = redo
        _bookpath = path
        recalc()
        _repaint()
        return
    if step.startswith("CELLS:"):
        raw = _raw
        for k, t in json.loads(step[6:]).items():
            if t is None:
                raw.pop(k, None)
            else:
                raw[k] = t
        _hook("_filters_apply")
        recalc()
        _repaint()
        return
    if step.startswith("STYLES:"):
        styles = json.loads(step[7:])
        for k, st in styles.items():
            if st:
                _style[k] = st
            else:
                _style.pop(k, None)
        _repaint_cells(list(styles), True)
        return
    d = json.loads(step)
    s = d.get("sheet") or _new_sheet()
    for dr in s.get("drawings") or []:
        src = dr.get("src") if isinstance(dr, dict) else None
        if isinstance(src, str) and src.startswith("pic:"):
            dr["src"] = _undo_pics.get(src, "")
    _sheets[_cur] = s
    _names = d.get("names") or {}
    keep = _active
    _sheet_load(s)
    _active = keep
    _hook("_comments_panel_refill")
    _hook("_filters_apply")
    recalc()
    _repaint()


def _present_like(step):
    if step.startswith("BOOK:"):
        return _book_step()
    if step.startswith("CELLS:"):
        return _cells_step(json.loads(step[6:]))
    if step.startswith("STYLES:"):
        return _styles_step(json.loads(step[7:]))
    return _doc()


def mUndo_Click():
    if _hook("_dt_mode_on"):
        _hook("_dt_undo")
        return
    if not _undo:
        return
    step = _undo.pop()
    _redo.append(_present_like(step))
    _restore(step)
    _mark_dirty()


def mRedo_Click():
    if _hook("_dt_mode_on"):
        _hook("_dt_redo")
        return
    if not _redo:
        return
    step = _redo.pop()
    _undo.append(_present_like(step))
    _restore(step)
    _mark_dirty()
