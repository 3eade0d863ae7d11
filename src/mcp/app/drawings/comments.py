# Threaded comments: a conversation per cell (`_comments`), kept apart from
# the simple cell notes, with the Comments pane to read, reply, resolve and
# delete. Every change is one undo step.

_cm_open = False
_cm_ref = None  # the thread chosen in the pane's list; None follows the active cell
_CM_CONTROLS = ("cmPanel", "cmTitle", "cmClose", "cmShowDone", "cmList", "cmThread", "cmReply", "cmPost",
                "cmResolve", "cmDelete", "cmNew")


def _cm_author():
    a = _settings_load().get("author")
    a = a.strip() if isinstance(a, str) else ""
    return a or os.environ.get("USER", "") or "Me"


def _cm_message(text):
    return {"a": _cm_author(), "t": datetime.datetime.now().strftime("%Y-%m-%d %H:%M"), "x": str(text)}


def _cm_thread(ref):
    th = _comments.get(ref) if ref else None
    return th if isinstance(th, dict) and isinstance(th.get("thread"), list) else None


def _cm_tip(ref):
    th = _cm_thread(ref)
    if not th or not th["thread"]:
        return ""
    first = th["thread"][0]
    out = str(first.get("a", "")) + ": " + str(first.get("x", ""))
    n = len(th["thread"]) - 1
    if n:
        out += " (+" + str(n) + (" reply)" if n == 1 else " replies)")
    if th.get("done"):
        out += " ✓"
    return out


def _cm_shown():
    return _cm_ref if _cm_ref in _comments else _active


def _cm_refs():
    refs = [k for k in _comments if _KEY_RE.match(k) and _cm_thread(k)]
    if not getChecked("cmShowDone"):
        refs = [k for k in refs if not _comments[k].get("done")]
    return sorted(refs, key=lambda k: (_split(k)[1], _split(k)[0]))


@_hooked
def _comments_panel_refill():
    if not _cm_open:
        return
    setText("cmTitle", "💬 Comments — " + _cur)
    refs = _cm_refs()
    setData("cmList", [k + "  ·  " + _cm_tip(k) for k in refs] or ["(no comments — select a cell and push New)"])
    ref = _cm_shown()
    th = _cm_thread(ref)
    if th:
        parts = [ref + ("   (resolved)" if th.get("done") else "")]
        for m in th["thread"]:
            parts.append(str(m.get("a", "")) + " · " + str(m.get("t", "")) + "\n" + str(m.get("x", "")))
        setText("cmThread", "\n\n".join(parts))
    elif ref:
        setText("cmThread", "No comment on " + ref + " yet — push New.")
    else:
        setText("cmThread", "Select a cell, then New Comment.")
    setText("cmResolve", "Reopen" if th and th.get("done") else "Resolve")


@_hooked
def _comments_refresh():
    # A sheet was loaded: the pane shows its threads.
    global _cm_ref
    _cm_ref = None
    _comments_panel_refill()


@_hooked
def _cm_follow():
    # The active cell moved: the pane shows its thread.
    global _cm_ref
    _cm_ref = None
    _comments_panel_refill()


def _cm_pane(show):
    global _cm_open
    _cm_open = show
    for n in _CM_CONTROLS:
        setVisible(n, show)
    _comments_panel_refill()


def _cm_append(ref, text):
    _checkpoint()
    th = _cm_thread(ref)
    if th is None:
        th = {"thread": [], "done": False}
        _comments[ref] = th
    th["thread"].append(_cm_message(text))
    _repaint()
    _mark_dirty()


def mNewComment_Click():
    if not _active:
        _status("Select a cell first.")
        return
    ref = _active
    t = inputbox(("Reply on " if _cm_thread(ref) else "Comment on ") + ref + ":", "")
    if t is None or not str(t).strip():
        return
    _cm_append(ref, str(t).strip())
    _cm_pane(True)


def mComments_Click():
    _cm_pane(not _cm_open)


def cmList_Change():
    global _cm_ref
    t = str(getText("cmList") or "")
    ref = t.split("  ·  ", 1)[0].strip()
    if not _cm_thread(ref):
        return
    c, r = _split(ref)
    Sheet_CellSelect(r - 1, c)
    _cm_ref = ref
    _comments_panel_refill()


def cmPost_Click():
    t = str(getText("cmReply") or "").strip()
    ref = _cm_shown()
    if not t or not ref:
        return
    _cm_append(ref, t)
    setText("cmReply", "")
    _comments_panel_refill()


def cmReply_KeyDown(key=""):
    if key in ("Return", "Enter"):
        cmPost_Click()


def cmResolve_Click():
    th = _cm_thread(_cm_shown())
    if th is None:
        return
    _checkpoint()
    th["done"] = not th.get("done")
    _repaint()
    _mark_dirty()
    _comments_panel_refill()


def cmDelete_Click():
    global _cm_ref
    ref = _cm_shown()
    if _cm_thread(ref) is None:
        return
    if not confirm("Delete the comment thread on " + ref + "?"):
        return
    _checkpoint()
    del _comments[ref]
    _cm_ref = None
    _repaint()
    _mark_dirty()
    _comments_panel_refill()


def cmNew_Click():
    mNewComment_Click()


def cmClose_Click():
    _cm_pane(False)


def cmShowDone_Change():
    _comments_panel_refill()
