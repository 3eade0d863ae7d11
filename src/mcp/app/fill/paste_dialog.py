# The Paste Special dialog: what to paste, an operation, skip blanks and
# transpose, over the internal block or, when another program copied text
# since, over that text as values.

_PZ_PANEL = ("pzPanel", "pzMsg", "pzWhat", "pzOp", "pzSkip", "pzTranspose", "pzOK", "pzLink", "pzCancel")
_PZ_WHAT = {"All": "all", "Formulas": "formulas", "Values": "values", "Formats": "formats", "Comments": "comments",
            "Validation": "validation", "All except borders": "noborders", "Values & number formats": "valfmt"}
_pz_block = [None]


def _pz_source():
    # (block, description, internal) or None.
    t = _clipboard_text()
    if _clip is not None and (t is None or t == _block_tsv(_clip)):
        return _clip, "copied in Sarnet", True
    if t:
        return _pz_text_block(t), "copied from another app (values only)", False
    return None


def _pz_show(on):
    for n in _PZ_PANEL:
        setVisible(n, on)


def mPasteSpecial_Click():
    src = _pz_source()
    _pz_block[0] = src[0] if src else None
    if src is None:
        msg = "Nothing is copied yet. Select cells, push ⌘C, then open Paste Special again."
    else:
        block, what, _internal = src
        n = len(block["cells"])
        msg = (str(n) + (" cell " if n == 1 else " cells ") + what + ". They go to "
               + (_active or "the active cell") + " and to its right and below.")
    setText("pzMsg", msg)
    setEnabled("pzOK", src is not None)
    setEnabled("pzLink", src is not None and src[2])
    _pz_show(True)


def pzOK_Click():
    block = _pz_block[0]
    _pz_show(False)
    if block is None:
        return
    what = _PZ_WHAT.get(str(getText("pzWhat")).strip(), "all")
    op = str(getText("pzOp")).strip().lower()
    _paste_special(what, op if op in _PZ_OPS else "none", bool(getChecked("pzSkip")),
                   bool(getChecked("pzTranspose")), block)


def pzLink_Click():
    block = _pz_block[0]
    _pz_show(False)
    if block is None or block is not _clip or not _active:
        return
    _checkpoint()
    _raw[_active] = "=" + _join(block["sc"], block["sr"])
    recalc()
    _repaint()


def pzCancel_Click():
    _pz_show(False)
