# Find & Replace: the panel's search over raw and displayed texts, on the live
# sheet or the whole book, Find Next, Find All, Replace and Replace All.

_fr_case = False
_fr_found = []
_fr_jump = None
_fr_on = False
_FR_LIST_MAX = 500
_FR_CONTROLS = ("frPanel", "frFindLbl", "FindEntry", "frCase", "frReplaceLbl", "ReplaceEntry", "frWhole",
                "frByCols", "frLookIn", "frWithin", "frNext", "frAll", "frReplace", "frReplaceAll", "frList",
                "frClose")


def _fr_show(on):
    global _fr_on
    _fr_on = on
    for n in _FR_CONTROLS:
        setVisible(n, on)


def mFind_Click():
    _fr_show(True)
    setFocus("FindEntry")


def mReplace_Click():
    mFind_Click()


def frClose_Click():
    _fr_show(False)


def frCase_Click():
    global _fr_case
    _fr_case = not _fr_case
    setFontBold("frCase", _fr_case)


def _fr_needle():
    # The text to find; "" (and the prompt to type one) when empty.
    needle = str(getText("FindEntry") or "")
    if not needle:
        _status("Type something to find.")
    return needle


def _fr_opts():
    look = str(getText("frLookIn") or "")
    return {
        "whole": bool(getChecked("frWhole")),
        "raw": look != "Values",
        "shown": look != "Formulas",
        "book": str(getText("frWithin") or "") == "Workbook",
        "cols": bool(getChecked("frByCols")),
    }


def _fr_match(text, needle, whole):
    if not _fr_case:
        text, needle = text.lower(), needle.lower()
    return text == needle if whole else needle in text


def _fr_shown(sheet, key, style):
    # The cell's displayed text: its value with its number format.
    v = _val.get(key, "") if sheet == _cur else _gval.get(sheet + "!" + key, "")
    fmt = (style.get(key) or {}).get("fmt")
    return _applyfmt(v, fmt) if fmt else _celltext(v)


def _fr_order(key, cols):
    c, r = _split(key)
    return (c, r) if cols else (r, c)


def _fr_sheets(book):
    if not book:
        return [_cur]
    _stash()
    i = _sheetnames.index(_cur)
    return _sheetnames[i:] + _sheetnames[:i]


def _fr_hits(needle, o):
    # [(sheet, key)] in search order: the live sheet first.
    out = []
    for s in _fr_sheets(o["book"]):
        rec = _sheets.get(s) if s != _cur else None
        raw = _raw if s == _cur else (rec or {}).get("raw") or {}
        style = _style if s == _cur else (rec or {}).get("style") or {}
        keys = []
        for k, t in raw.items():
            if not t or not _KEY_RE.match(k):
                continue
            if (o["raw"] and _fr_match(t, needle, o["whole"])) or (
                    o["shown"] and _fr_match(_fr_shown(s, k, style), needle, o["whole"])):
                keys.append(k)
        keys.sort(key=lambda k: _fr_order(k, o["cols"]))
        out.extend((s, k) for k in keys)
    return out


def _fr_goto(sheet, key):
    # The selection shows a pending `_fr_jump` in the status line.
    if sheet != _cur:
        _switch(sheet)
    c, r = _split(key)
    Sheet_CellSelect(r - 1, c)


def _fr_label(sheet, key):
    return key if sheet == _cur else sheet + "!" + key


def frNext_Click():
    global _fr_jump
    needle = _fr_needle()
    if not needle:
        return
    o = _fr_opts()
    hits = _fr_hits(needle, o)
    if not hits:
        _status("Not found: " + needle)
        return
    i = 0
    at = _fr_order(_active, o["cols"]) if _active else None
    for j, (s, k) in enumerate(hits):
        if s != _cur or at is None or _fr_order(k, o["cols"]) > at:
            i = j
            break
    s, k = hits[i]
    msg = "Found " + _fr_label(s, k) + "  (" + str(i + 1) + " of " + str(len(hits)) + ")"
    _fr_jump = msg
    _fr_goto(s, k)


def FindEntry_KeyDown(key=""):
    if key in ("Return", "Enter"):
        frNext_Click()


def frAll_Click():
    global _fr_found
    needle = _fr_needle()
    if not needle:
        return
    hits = _fr_hits(needle, _fr_opts())
    _fr_found = hits[:_FR_LIST_MAX]
    lines = []
    for s, k in _fr_found:
        rec = _sheets.get(s) if s != _cur else None
        raw = _raw if s == _cur else (rec or {}).get("raw") or {}
        style = _style if s == _cur else (rec or {}).get("style") or {}
        line = s + "!" + k + "    " + _fr_shown(s, k, style)
        if raw.get(k, "").startswith("="):
            line += "    " + raw[k]
        lines.append(line)
    setData("frList", lines or ["(no match)"])
    n = len(hits)
    count = str(n) + (" cell found" if n == 1 else " cells found")
    if n > _FR_LIST_MAX:
        count += " — the first 500 are listed"
    _status(count)


def frList_Change():
    t = str(getText("frList") or "")
    for s, k in _fr_found:
        if t.startswith(s + "!" + k + "    "):
            _fr_goto(s, k)
            return


def _fr_sub(text, needle, rep, whole):
    # The text with every occurrence of needle replaced (the whole text when
    # matching whole cells); a case-insensitive search finds the occurrences
    # in the lower-cased text and keeps the text between them.
    if whole:
        return rep if _fr_match(text, needle, True) else text
    if _fr_case:
        return text.replace(needle, rep)
    low, n = text.lower(), needle.lower()
    out = []
    i = 0
    while True:
        j = low.find(n, i)
        if j < 0:
            break
        out.append(text[i:j])
        out.append(rep)
        i = j + len(n)
    out.append(text[i:])
    return "".join(out)


def frReplace_Click():
    needle = _fr_needle()
    if not needle:
        return
    rep = str(getText("ReplaceEntry") or "")
    o = _fr_opts()
    key = _active
    t = _raw.get(key, "") if key else ""
    if t and not _cell_locked(key) and _fr_match(t, needle, o["whole"]):
        new = _fr_sub(t, needle, rep, o["whole"])
        if new != t:
            _checkpoint_cells([key])
            _trace.clear()
            if new:
                _raw[key] = new
            else:
                _raw.pop(key, None)
            recalc()
            _repaint()
    frNext_Click()


def ReplaceEntry_KeyDown(key=""):
    if key in ("Return", "Enter"):
        frReplace_Click()


def frReplaceAll_Click():
    needle = _fr_needle()
    if not needle:
        return
    if _locked_refusal("Replace All"):
        return
    rep = str(getText("ReplaceEntry") or "")
    o = _fr_opts()
    hits = _fr_hits(needle, o)
    changes = []
    for s, k in hits:
        raw = _raw if s == _cur else _sheets[s].get("raw") or {}
        t = raw.get(k, "")
        new = _fr_sub(t, needle, rep, o["whole"])
        if new != t:
            changes.append((raw, k, new))
    if changes:
        if any(raw is not _raw for raw, _k, _n in changes):
            _checkpoint_book()
        else:
            _checkpoint_cells([k for _r, k, _n in changes])
        _trace.clear()
        for raw, k, new in changes:
            if new:
                raw[k] = new
            else:
                raw.pop(k, None)
        recalc()
        _repaint()
    _status("Replaced " + str(len(changes)) + " cell(s).")
