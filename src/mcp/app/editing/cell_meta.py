# Clearing cells, and what sits on a cell beside its text: notes, hyperlinks,
# locks and the sheet's protection, list validations.

_NOTE_MERGE_SECONDS = 8
_note_last = None  # (key, time) of the last note-card edit, for merging


def _pivots_touched(keys):
    # (whole, partial): anchors of pivots whose output the keys cover fully,
    # and of pivots they touch only in part.
    whole, part = [], []
    if not _pivots:
        return whole, part
    ks = set(keys)
    for anchor, spec in _pivots.items():
        if not isinstance(spec, dict):
            continue
        c0, r0, c1, r1 = _pivot_rect(anchor, spec)
        cells = [_join(c, r) for r in range(r0, r1 + 1) for c in range(c0, min(c1, NCOLS - 1) + 1)]
        n = sum(1 for k in cells if k in ks)
        if n == len(cells):
            whole.append(anchor)
        elif n:
            part.append(anchor)
    return whole, part


def _clear(contents, formats, extras):
    keys = _targets()
    if not keys:
        return
    whole, part = _pivots_touched(keys) if contents else ([], [])
    if part:
        _status("Cannot change part of a PivotTable. Select the whole table, or use Data ▸ Delete PivotTable.")
        return
    if formats and not (contents or extras or _trace):
        # the looks alone: only their rows are repainted
        _checkpoint_styles(keys)
        for k in keys:
            _style.pop(k, None)
        _repaint_cells(keys, True)
        return
    _checkpoint()
    _trace.clear()
    for anchor in whole:
        _pivot_clear(anchor, _pivots[anchor])
        del _pivots[anchor]
    stores = []
    if contents:
        stores.append(_raw)
    if formats:
        stores.append(_style)
    if extras:
        stores.extend((_notes, _links, _validations, _comments))
    for k in keys:
        for s in stores:
            s.pop(k, None)
    recalc()
    _repaint()


def mClearContents_Click():
    _clear(True, False, False)


def mClear_Click():
    _clear(False, True, False)


def mClearAll_Click():
    _clear(True, True, True)


def Sheet_ClearKey(*args):
    _clear(True, False, False)


# Notes ----------------------------------------------------------------------

def _note_set(key, text, merge):
    # One note's text (blank removes it); card edits of one note within a few
    # seconds are one undo step.
    global _note_last
    now = time.time()
    if not (merge and _note_last and _note_last[0] == key and now - _note_last[1] < _NOTE_MERGE_SECONDS):
        _checkpoint()
    _note_last = (key, now) if merge else None
    text = str(text or "")
    if text.strip():
        _notes[key] = text
    else:
        _notes.pop(key, None)
    _repaint()


def mInsertNote_Click():
    if not _active:
        _status("Select a cell first.")
        return
    key = _active
    c, r = _split(key)
    try:
        noteCard("Sheet", r - 1, c)
        _status("Type the note for " + key + " — it is kept as you type. Esc closes the card.")
        return
    except NameError:
        pass
    t = inputbox("Note for " + key + " (blank deletes):", _notes.get(key, ""))
    if t is None:
        return
    _note_set(key, t, False)


def _grid_key(row, col):
    try:
        row, col = int(row), int(col)
    except (TypeError, ValueError):
        return None
    if 0 <= col < NCOLS and 0 <= row < NROWS:
        return _join(col, row + 1)
    return None


def Sheet_NoteEdit(row, col, text=""):
    key = _grid_key(row, col)
    if key is None:
        return
    _note_set(key, text, True)
    _status("Note " + key + (" kept." if key in _notes else " removed."))


def Sheet_NoteReply(row, col, text=""):
    key = _grid_key(row, col)
    if key is None or not str(text or "").strip():
        return
    _checkpoint()
    th = _cm_thread(key)
    if th is None:
        th = {"thread": [], "done": False}
        if key in _notes:
            th["thread"].append(_cm_message(_notes[key]))
        _comments[key] = th
    th["thread"].append(_cm_message(str(text).strip()))
    _repaint()
    _status("Reply added to " + key + ".")


def Sheet_NoteResolve(row, col):
    key = _grid_key(row, col)
    th = _comments.get(key) if key else None
    if not isinstance(th, dict):
        return
    _checkpoint()
    th["done"] = not th.get("done")
    _repaint()


def Sheet_NoteDelete(row, col):
    key = _grid_key(row, col)
    if key is None or (key not in _notes and key not in _comments):
        return
    _checkpoint()
    _notes.pop(key, None)
    _comments.pop(key, None)
    _repaint()
    _status("Deleted the note of " + key + ".")


def mDeleteNote_Click():
    if not _active:
        return
    key = _active
    if key in _notes:
        _checkpoint()
        del _notes[key]
    elif key in _comments:
        _checkpoint()
        del _comments[key]
    else:
        return
    _repaint()


def mShowNotes_Click():
    if not _notes:
        msgbox("No notes on this sheet.")
        return
    msgbox("Notes on " + _cur + ":\n\n" + "\n".join(k + ": " + _notes[k] for k in sorted(_notes)))


# Hyperlinks -----------------------------------------------------------------

def mHyperlink_Click():
    if not _active:
        _status("Select a cell first.")
        return
    key = _active
    t = inputbox("Hyperlink for " + key + " (URL or Sheet!A1, blank removes):", _links.get(key, ""))
    if t is None:
        return
    t = str(t).strip()
    if t == _links.get(key, ""):
        return
    _checkpoint()
    if t:
        _links[key] = t
    else:
        _links.pop(key, None)
    _repaint()


def _link_follow(target):
    # An inner link (Sheet!A1 or A1) goes to its cell; anything else that is
    # not a cell of an existing sheet does nothing.
    t = str(target or "").strip()
    if re.match(r"(?i)(https?://|mailto:)", t):
        return
    sheet = _cur
    if "!" in t:
        sheet, t = t.rsplit("!", 1)
        sheet = sheet.strip("'")
    m = re.match(r"\$?([A-Za-z]+)\$?([0-9]+)\Z", t.strip())
    if sheet not in _sheetnames or not m:
        return
    c, r = _colnum(m.group(1).upper()), int(m.group(2))
    if not (0 <= c < NCOLS and 1 <= r <= NROWS):
        return
    if sheet != _cur:
        _switch(sheet)
    Sheet_CellSelect(r - 1, c)


def Sheet_HyperlinkClick(row, col):
    key = _grid_key(row, col)
    if key and key in _links:
        _link_follow(_links[key])


# Locks and protection -------------------------------------------------------

def mLockCell_Click():
    box = _sel_box()
    if box is None:
        _status("Select a cell first.")
        return
    c0, r0, c1, r1 = box
    keys = [_join(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]
    lock = not _locks.get(keys[0])
    _checkpoint()
    for k in keys:
        if lock:
            _locks[k] = True
        else:
            _locks.pop(k, None)
    what = keys[0] if len(keys) == 1 else str(len(keys)) + " cells"
    _repaint()
    _status(("🔒 locked " if lock else "unlocked ") + what)


def mProtectSheet_Click():
    global _protect
    _checkpoint()
    _protect = not _protect
    _menu_text("mProtectSheet", "Unprotect Sheet" if _protect else "Protect Sheet")
    n = sum(1 for v in _locks.values() if v)
    if not _protect:
        _status("Sheet unprotected — all cells editable again.")
    elif n:
        _status("Sheet protected — " + str(n) + " locked cell(s) are now read-only.")
    else:
        _status("Sheet protected — but no cells are locked yet (Review ▸ Lock Cell first).")
    _repaint()


# List validation --------------------------------------------------------------

def _valid_parse(text):
    # A comma list of allowed values, or one range (optionally on a sheet);
    # None for an empty entry.
    t = str(text or "").strip()
    if not t:
        return None
    m = re.match(r"((?:'[^']+'|[A-Za-z_][A-Za-z0-9_]*)!)?\$?[A-Za-z]{1,2}\$?\d+(:\$?[A-Za-z]{1,2}\$?\d+)?\Z", t)
    if m:
        return {"src": t.upper() if not m.group(1) else m.group(1) + t[len(m.group(1)):].upper()}
    items = [x.strip() for x in t.split(",") if x.strip()]
    return items or None


_DV_CONTROLS = ("dvPanel", "dvLbl", "dvEntry", "dvPick", "dvOk", "dvCancel")
_dv_keys = []      # the cells chosen when the panel opened
_dv_sheet = None   # and their sheet
_dv_picking = False


def _dv_show(on):
    for n in _DV_CONTROLS:
        setVisible(n, on)


def mDataValidation_Click():
    global _dv_keys, _dv_sheet
    keys = _targets()
    if not keys:
        return
    _dv_keys, _dv_sheet = keys, _cur
    cur = _validations.get(keys[0])
    setText("dvEntry", "" if cur is None else (cur.get("src", "") if isinstance(cur, dict) else ", ".join(cur)))
    _dv_show(True)


def dvPick_Click():
    # The panel steps aside; the next dragged block, on any sheet, fills it.
    global _dv_picking
    _dv_picking = True
    _dv_show(False)


@_hooked
def _dv_take_block(block):
    global _dv_picking
    if not _dv_picking:
        return False
    _dv_picking = False
    setText("dvEntry", _cur + "!" + block)
    _dv_show(True)
    return True


def dvOk_Click():
    v = _valid_parse(getText("dvEntry"))
    _dv_show(False)
    if not _dv_keys or _dv_sheet not in _sheetnames:
        return
    if _dv_sheet != _cur:
        _stash()
        store = _sheets[_dv_sheet].setdefault("valid", {})
        _mark_dirty()
    else:
        _checkpoint()
        store = _validations
    for k in _dv_keys:
        if v is None:
            store.pop(k, None)
        else:
            store[k] = list(v) if isinstance(v, list) else dict(v)
    if _dv_sheet != _cur:
        _switch(_dv_sheet)
    _repaint()


def dvCancel_Click():
    global _dv_picking
    _dv_picking = False
    _dv_show(False)


def mClearValidation_Click():
    keys = _targets()
    if not keys:
        return
    _checkpoint()
    for k in keys:
        _validations.pop(k, None)
    _repaint()
