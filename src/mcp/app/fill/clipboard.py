# Copy, Cut and Paste through the internal clipboard, mirrored to the system
# clipboard as tab-separated text; Paste Special with its operations, and
# Transpose. Text copied in another program since the last copy wins.

_clip = None


def _sel_box():
    # (c0, r0, c1, r1) with 1-based rows: the selection, else the active cell.
    if _selrange:
        r0, c0, r1, c1 = _selrange
        return min(c0, c1), min(r0, r1) + 1, max(c0, c1), max(r0, r1) + 1
    if _active:
        c, r = _split(_active)
        return c, r, c, r
    return None


def _grab_block():
    box = _sel_box()
    if box is None:
        return None
    c0, r0, c1, r1 = box
    cells = {}
    notes = {}
    valid = {}
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            k = _join(c, r)
            raw = _raw.get(k, "")
            st = _style.get(k)
            cells[(r - r0, c - c0)] = (raw, dict(st) if st else {}, _val.get(k, ""))
            if k in _notes:
                notes[(r - r0, c - c0)] = _notes[k]
            if k in _validations:
                valid[(r - r0, c - c0)] = _validations[k]
    return {"cells": cells, "sr": r0, "sc": c0, "h": r1 - r0 + 1, "w": c1 - c0 + 1,
            "notes": notes, "valid": valid}


def _block_tsv(block):
    h = block.get("h") or (1 + max([i for i, _j in block["cells"]] or [0]))
    w = block.get("w") or (1 + max([j for _i, j in block["cells"]] or [0]))
    lines = []
    for i in range(h):
        row = []
        for j in range(w):
            got = block["cells"].get((i, j))
            row.append(_celltext(got[2]) if got else "")
        lines.append("\t".join(row))
    return "\n".join(lines)


def _clipboard_text():
    try:
        t = getClipboardText()
    except NameError:
        return None
    return t if isinstance(t, str) else None


def mCopy_Click():
    # The block taken, or None without a selection or active cell.
    global _clip
    got = _grab_block()
    if got is not None:
        _clip = got
        setClipboardText(_block_tsv(got))
    return got


def mCut_Click():
    got = mCopy_Click()
    if got is None:
        return
    _checkpoint()
    _clear_box(got["sc"], got["sr"], got["sc"] + got["w"] - 1, got["sr"] + got["h"] - 1)
    recalc()
    _repaint()


def _clip_current():
    # The internal block while the system clipboard is empty or still holds it.
    if _clip is None:
        return None
    t = _clipboard_text()
    if not t or t == _block_tsv(_clip):
        return _clip
    return None


def _paste_target(i, j, transpose):
    c, r = _split(_active)
    if transpose:
        i, j = j, i
    tc, tr = c + j, r + i
    if 0 <= tc < NCOLS and 1 <= tr <= NROWS:
        return tc, tr
    return None


def _paste(what):
    if not _active or _clip is None:
        return
    _checkpoint()
    for (i, j), (raw, st, value) in _clip["cells"].items():
        got = _paste_target(i, j, what == "transpose")
        if got is None:
            continue
        tc, tr = got
        tk = _join(tc, tr)
        if what in ("all", "formulas", "values", "transpose"):
            if what == "values":
                text = "" if value is None or value is _BLANK else _celltext(value)
            else:
                text = raw
                if text.startswith("="):
                    text = _offset_refs(text, tc - (_clip["sc"] + j), tr - (_clip["sr"] + i))
            if text:
                _raw[tk] = text
            else:
                _raw.pop(tk, None)
        if what in ("all", "formats", "transpose"):
            if st:
                _style[tk] = dict(st)
            else:
                _style.pop(tk, None)
    recalc()
    _repaint()


def _paste_external(text):
    if not _active:
        return
    c, r = _split(_active)
    lines = re.split(r"\r\n|\r|\n", text)
    if lines and lines[-1] == "":
        lines.pop()
    _checkpoint()
    for i, line in enumerate(lines):
        for j, field in enumerate(line.split("\t")):
            tc, tr = c + j, r + i
            if not (0 <= tc < NCOLS and 1 <= tr <= NROWS):
                continue
            k = _join(tc, tr)
            if field:
                _raw[k] = field
            else:
                _raw.pop(k, None)
    recalc()
    _repaint()
    setText("FormulaBar", _raw.get(_active, ""))


_PASTE_TYPO = {"\u201c": '"', "\u201d": '"', "\u2018": "'", "\u2019": "'", "\u00a0": " ", "\u202f": " "}


def mPaste_Click():
    if _hook("_dt_mode_on"):
        _hook("_dt_paste", _clipboard_text() or "")
        return
    block = _clip_current()
    if block is not None:
        _paste("all")
        return
    t = _clipboard_text()
    if t:
        _paste_external(t)
    else:
        _status("Clipboard is empty.")


def Sheet_PasteFromClipboard(text):
    text = str(text or "")
    if any(ch in text for ch in _PASTE_TYPO):
        text = "".join(_PASTE_TYPO.get(ch, ch) for ch in text)
    if _hook("_dt_mode_on"):
        _hook("_dt_paste", text)
        return
    if _clip is not None and (not text or text == _block_tsv(_clip)):
        _paste("all")
    elif text:
        _paste_external(text)
    else:
        _status("Clipboard is empty.")


def _pz_operand(text, value):
    # A formula gives its text without "=", an empty cell 0, a number the
    # number; anything else is no operand (None).
    if text.startswith("="):
        return text[1:]
    if not text:
        return 0
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return value
    return None


_PZ_OPS = {"add": "+", "subtract": "-", "multiply": "*", "divide": "/"}


def _pz_combine(target_text, target_value, pasted_text, pasted_value, op):
    a = _pz_operand(target_text, target_value)
    b = _pz_operand(pasted_text, pasted_value)
    if a is None or b is None:
        return pasted_text
    if not isinstance(a, str) and not isinstance(b, str):
        if op == "add":
            x = a + b
        elif op == "subtract":
            x = a - b
        elif op == "multiply":
            x = a * b
        else:
            if b == 0:
                return "#DIV/0!"
            x = a / b
        if isinstance(x, float) and x.is_integer():
            return _celltext(x)
        return str(x)
    return "=(" + _celltext(a) + ")" + _PZ_OPS[op] + "(" + _celltext(b) + ")"


def _pz_text_block(text):
    lines = re.split(r"\r\n|\r|\n", text)
    if lines and lines[-1] == "":
        lines.pop()
    cells = {}
    w = 0
    for i, line in enumerate(lines):
        fields = line.split("\t")
        w = max(w, len(fields))
        for j, f in enumerate(fields):
            v = f if (not f or f.startswith("=")) else _lit(f)
            cells[(i, j)] = (f, {}, v)
    return {"cells": cells, "sr": 1, "sc": 0, "h": len(lines), "w": w, "notes": {}, "valid": {}}


def _paste_special(what, op="none", skip=False, transpose=False, block=None):
    block = block if block is not None else _clip
    if not _active or block is None:
        return
    _checkpoint()
    for (i, j), (raw, st, value) in block["cells"].items():
        got = _paste_target(i, j, transpose)
        if got is None or (skip and not raw):
            continue
        tc, tr = got
        tk = _join(tc, tr)
        if what in ("all", "formulas", "values", "noborders", "valfmt"):
            if what in ("values", "valfmt"):
                if isinstance(value, bool):
                    text = "TRUE" if value else "FALSE"
                else:
                    text = "" if value is None or value is _BLANK else _celltext(value)
            else:
                text = raw
                if text.startswith("="):
                    text = _offset_refs(text, tc - (block["sc"] + j), tr - (block["sr"] + i))
            if op in _PZ_OPS:
                pasted_value = value if what in ("values", "valfmt") or not raw.startswith("=") else None
                text = _pz_combine(_raw.get(tk, ""), _val.get(tk, ""), text, pasted_value, op)
            if text:
                _raw[tk] = text
            else:
                _raw.pop(tk, None)
        if what in ("all", "formats", "noborders"):
            new = dict(st) if st else {}
            if what == "noborders":
                mine = _style.get(tk) or {}
                for b in ("bd", "border"):
                    new.pop(b, None)
                    if b in mine:
                        new[b] = mine[b]
            if new:
                _style[tk] = new
            else:
                _style.pop(tk, None)
        if what == "valfmt":
            fmt = (st or {}).get("fmt")
            if fmt:
                cur = dict(_style.get(tk) or {})
                cur["fmt"] = fmt
                _style[tk] = cur
        if what in ("all", "comments", "noborders"):
            note = block["notes"].get((i, j))
            if note is not None:
                _notes[tk] = note
            elif what == "comments":
                _notes.pop(tk, None)
        if what in ("all", "validation", "noborders"):
            vd = block["valid"].get((i, j))
            if vd is not None:
                _validations[tk] = vd
            elif what == "validation":
                _validations.pop(tk, None)
    recalc()
    _repaint()


def mPasteValues_Click():
    _paste("values")


def mPasteFormulas_Click():
    _paste("formulas")


def mPasteFormats_Click():
    _paste("formats")


def mPasteTranspose_Click():
    _paste("transpose")


def mPasteValFmt_Click():
    _paste_special("valfmt")


def mTranspose_Click():
    if not _selrange:
        _status("Select a range first, then Data ▸ Transpose.")
        return
    if _locked_refusal("Transpose"):
        return
    c0, r0, c1, r1 = _sel_box()
    cells = {}
    for r in range(r0, r1 + 1):
        for c in range(c0, c1 + 1):
            k = _join(c, r)
            v = _val.get(k, "")
            cells[(r - r0, c - c0)] = ("" if v is None or v is _BLANK else _celltext(v), _style.get(k))
    _checkpoint()
    _clear_box(c0, r0, c1, r1)
    for (i, j), (text, st) in cells.items():
        tc, tr = c0 + i, r0 + j
        if 0 <= tc < NCOLS and 1 <= tr <= NROWS:
            _put_cell(_join(tc, tr), text, st)
    recalc()
    _repaint()
