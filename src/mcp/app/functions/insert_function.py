# The Insert Function window, the fx list beside the formula bar and the
# formula bar's live result: user interface over the catalogue's help,
# category and ranking tables (functions/fn_catalogue.py).
#
# Previews evaluate text at the active cell without storing anything. They
# never run AI or the linked-database functions: an AI call costs a request
# to a model, and a database function may load a whole file; both run only
# when the cell is entered.

_IF_ARGS = 5
_IF_FIXED = ("ifPanel", "ifClose", "ifSearchLbl", "ifSearch", "ifCat", "ifList", "ifSyntax", "ifDesc",
             "ifHint", "ifResult", "ifOK", "ifCancel")
_FX_LIST_HEAD = "fx ▾"
_FX_LIST_RULE = "── functions ──"
_FX_LATER = "… (computed when the cell is entered)"
_FX_NO_PREVIEW = frozenset(_FN_NOT_IN_MENU)  # AI and the linked-database functions
_FX_CALL_RX = re.compile(r"([A-Za-z_][\w.]*)\s*\(")

_if_on = False
_if_names = []   # the name list as shown
_if_pick = ""    # the chosen name
_if_labels = []  # its argument labels, at most _IF_ARGS


# ---- previews ---------------------------------------------------------------------------

def _fx_runs_later(text):
    # Whether the formula text calls a function that previews never run.
    code = _strip_quoted(text)[0]
    for name in _FX_CALL_RX.findall(text if code is None else code):
        if name.upper() in _FX_NO_PREVIEW:
            return True
    return False


def _fx_value_text(v):
    if isinstance(v, list):
        rows = [r if isinstance(r, list) else [r] for r in v]
        return "{" + ";".join(",".join(_celltext(x) for x in r) for r in rows) + "}"
    return _celltext(v)


def _fx_eval(text, key):
    # The text (a formula without its "=") computed in cell key of the
    # current sheet: (True, value text) or (False, the engine's message).
    _rc_cache_check()
    try:
        v = _rc_run(_cur, key or "A1", text, False)
    except Exception as e:
        return False, _friendly_err("=" + text, e)
    return True, _fx_value_text(v)


def _fx_shown(text, key):
    # A preview's text: the value, or "#ERR — " and the engine's message.
    ok, out = _fx_eval(text, key)
    return out if ok else "#ERR — " + out


# ---- the formula bar --------------------------------------------------------------------

def FormulaBar_Change(text=None):
    text = str(getText("FormulaBar") or "") if text is None else str(text)
    # No cell behind the bar: none chosen, a chart's trace being edited in
    # it, or a data table on the grid.
    if not _active or _pl_bar_mode in ("fx", "series") or _dt_on:
        return
    # The typing echo: the cell's row as painted, the typed text in the
    # cell; the stores keep the cell's own text until Enter.
    c, r = _split(_active)
    row = list(_build_row(r - 1))
    if c < len(row):
        row[c] = dict(row[c], v=text) if isinstance(row[c], dict) else text
        setDataRows("Sheet", {str(r - 1): row})
    if not _pref_preview or _selrange or not text.startswith("="):
        return
    if _fx_runs_later(text):
        _status("Formula result = " + _FX_LATER)
        return
    ok, out = _fx_eval(text[1:], _active)
    _status("Formula result = " + out if ok else "#ERR — " + out)


# ---- the fx list ------------------------------------------------------------------------

@_hooked
def _funclist_refresh():
    # The function names offered everywhere, after the catalogue, the
    # workbook's functions or its linked databases changed.
    names = _ac_refresh()
    items = [_FX_LIST_HEAD] + ['DBSUM("' + a + '", )' for a in _db_links] + [_FX_LIST_RULE] + names
    setData("fxList", items)
    setText("fxList", _FX_LIST_HEAD)
    return items


def fxList_Change(choice=None):
    pick = str(choice if choice is not None else getText("fxList") or "")
    setText("fxList", _FX_LIST_HEAD)
    if pick in ("", _FX_LIST_HEAD, _FX_LIST_RULE):
        return
    if pick.startswith('DBSUM("'):
        text = "=" + pick
        _edit_active(text, len(text) - 1)
    else:
        _insert_func(pick)


# ---- the Insert Function window ---------------------------------------------------------

def _if_category(name):
    h = _FN_HELP.get(name)
    if h:
        return h[0]
    return _FN_MENUCAT.get(name, "Other")


def _if_ranked(query, cat):
    # The names of the category ("All": every one) that match the query,
    # best first.
    hits = []
    for n in _fn_names():
        if cat != "All" and _if_category(n) != cat:
            continue
        k = _fn_rank(n, query)
        if k is not None:
            hits.append((k, n))
    hits.sort()
    return [n for _k, n in hits]


def _if_arg_labels(syntax):
    inner = syntax[syntax.find("(") + 1:syntax.rfind(")")] if "(" in syntax else ""
    return [a.strip() for a in inner.split(",") if a.strip() and a.strip() != "…"][:_IF_ARGS]


def _if_show(on):
    global _if_on
    _if_on = on
    for n in _IF_FIXED:
        setVisible(n, on)
    _if_arg_fields()


def _if_arg_fields():
    # One row of fields per argument label.
    for i in range(_IF_ARGS):
        shown = _if_on and i < len(_if_labels)
        for n in ("ifArgLbl", "ifArg", "ifArgVal"):
            setVisible(n + str(i), shown)


def _if_list():
    global _if_names
    _if_names = _if_ranked(str(getText("ifSearch") or ""), str(getText("ifCat") or "All"))
    setData("ifList", _if_names)
    if _if_names and _if_pick not in _if_names:
        _if_choose(_if_names[0])
    elif not _if_names:
        _if_choose("")


def _if_choose(name):
    global _if_pick, _if_labels
    _if_pick = name
    _cat, syn, desc = _fn_doc(name) if name else ("", "", "")
    _if_labels = _if_arg_labels(syn) if name else []
    setText("ifList", name)
    setText("ifSyntax", syn)
    setText("ifDesc", desc)
    setText("ifHint", _fn_arg_hint(syn) if name else "")
    for i in range(_IF_ARGS):
        setText("ifArgLbl" + str(i), _if_labels[i] if i < len(_if_labels) else "")
        setText("ifArg" + str(i), "")
        setText("ifArgVal" + str(i), "")
    _if_arg_fields()
    _if_preview()


def _if_args():
    # The argument texts up to the last one filled in.
    args = [str(getText("ifArg" + str(i)) or "").strip() for i in range(len(_if_labels))]
    while args and not args[-1]:
        args.pop()
    return args


def _if_formula():
    return "=" + _if_pick + "(" + ", ".join(_if_args()) + ")"


def _if_preview():
    if not _if_pick:
        setText("ifResult", "")
        return
    for i in range(len(_if_labels)):
        t = str(getText("ifArg" + str(i)) or "").strip()
        if not t:
            shown = ""
        elif _fx_runs_later(t):
            shown = "= …"
        else:
            shown = "= " + _fx_shown(t, _active)
        setText("ifArgVal" + str(i), shown)
    text = _if_formula()
    if _fx_runs_later(text):
        setText("ifResult", "Formula result = " + _FX_LATER)
    else:
        setText("ifResult", "Formula result = " + _fx_shown(text[1:], _active))


def mInsertFunction_Click():
    _funclist_refresh()
    _if_show(True)
    _if_list()
    setFocus("ifSearch")


def mSearchFunctions_Click():
    setText("ifSearch", "")
    mInsertFunction_Click()


def ifSearch_Change():
    _if_list()


def ifCat_Change():
    _if_list()


def ifList_Change():
    name = str(getText("ifList") or "")
    if name in _if_names and name != _if_pick:
        _if_choose(name)


def ifArg0_Change():
    _if_preview()


def ifArg1_Change():
    _if_preview()


def ifArg2_Change():
    _if_preview()


def ifArg3_Change():
    _if_preview()


def ifArg4_Change():
    _if_preview()


def ifOK_Click():
    if not _if_pick:
        return
    text = _if_formula()
    _if_show(False)
    if _active:
        c, r = _split(_active)
        Sheet_CellEdit(r - 1, c, text)
    else:
        setText("FormulaBar", text)
        setFocus("FormulaBar")


def ifCancel_Click():
    _if_show(False)


def ifClose_Click():
    _if_show(False)
