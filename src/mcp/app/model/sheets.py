# Sheets: switching the live sheet and the sheet commands of the tab strip.
#
# Sheet names are identifiers, unique in _sheetnames, and the live sheet is
# always among them. Every command refused by the structure lock or a limit
# says why in a message box and changes nothing.

_SHEET_NAME_RE = re.compile(r"[A-Za-z][A-Za-z0-9_]*\Z")


def _status(msg):
    setText("statusBar", msg)


def _visible_sheets():
    return [n for n in _sheetnames if n not in _hidden_sheets]


def _book_locked(what):
    if _book_protect:
        msgbox("The workbook is protected: sheets cannot be " + what
               + ".\n(Review ▸ Unprotect Workbook first.)")
        return True
    return False


def _switch(name):
    global _cur
    if name == _cur:
        return
    _hook("_dt_view_leave")
    _stash()
    _hook("_charts_fold")
    _hook("_pivot_panel_hide")
    old = _cur
    _cur = name
    s = _sheets.get(name)
    if not isinstance(s, dict):
        s = _new_sheet()
        _sheets[name] = s
    try:
        _sheet_load(s)
    except Exception:
        # A stored sheet of a wrong shape: stay on the old sheet, whose
        # stores would otherwise be stashed under the new name.
        _cur = old
        _sheet_load(_sheets[old])
        raise
    _status_paint()
    _reset_history()
    setText("curSheet", name)
    setText("FormulaBar", "")
    _tab_reveal(name)
    _tabs_paint()
    _hook("_charts_show")
    recalc()
    _hook("_filters_apply")
    _repaint()
    _hook("_dt_view_reopen")
    _hook("_solver_refresh")


def mAddSheet_Click():
    if _book_locked("added"):
        return
    if len(_sheetnames) >= MAXSHEETS:
        msgbox("This workbook holds up to " + str(MAXSHEETS) + " sheets.")
        return
    n = 1
    while "Sheet" + str(n) in _sheetnames:
        n += 1
    name = "Sheet" + str(n)
    _sheetnames.append(name)
    _mark_dirty()
    _switch(name)


def mDupSheet_Click():
    if _book_locked("added"):
        return
    if len(_sheetnames) >= MAXSHEETS:
        msgbox("Sheet limit reached (" + str(MAXSHEETS) + ").")
        return
    _mark_dirty()
    _stash()
    name = _cur + "Copy"
    k = 2
    while name in _sheetnames:
        name = _cur + "Copy" + str(k)
        k += 1
    _sheets[name] = json.loads(json.dumps(_sheets[_cur]))
    _sheetnames.insert(_sheetnames.index(_cur) + 1, name)
    _switch(name)


def _rename_refs(text, old, new):
    # Rewrites old + "!" outside double-quoted text where it is not the tail
    # of a longer name ("XSheet1!" stays).
    pat = old + "!"
    out = []
    i = 0
    n = len(text)
    inq = False
    while i < n:
        ch = text[i]
        if ch == '"':
            inq = not inq
        elif not inq and text.startswith(pat, i):
            prev = text[i - 1] if i > 0 else ""
            if not prev or not (prev.isalnum() or prev in "_."):
                out.append(new + "!")
                i += len(pat)
                continue
        out.append(ch)
        i += 1
    return "".join(out)


def _rename_sheet(old, new):
    # Returns the refusal message, or "" once renamed.
    global _cur
    new = new.strip()
    if not _SHEET_NAME_RE.match(new):
        return "Sheet names: letters, digits and _ only, starting with a letter."
    if new in _sheetnames:
        return "A sheet named " + new + " already exists."
    _stash()
    _sheets[new] = _sheets.pop(old, _new_sheet())
    if old in _slv_models:
        _slv_models[new] = _slv_models.pop(old)
    if old in _charts:
        _charts[new] = _charts.pop(old)
    if old in _hidden_sheets:
        _hidden_sheets.discard(old)
        _hidden_sheets.add(new)
    _sheetnames[_sheetnames.index(old)] = new
    if _cur == old:
        _cur = new
        setText("curSheet", new)
    pat = old + "!"
    for s in _sheets.values():
        raw = s.get("raw") or {}
        for k, t in list(raw.items()):
            if isinstance(t, str) and t.startswith("=") and pat in t:
                raw[k] = _rename_refs(t, old, new)
        for v in (s.get("valid") or {}).values():
            if isinstance(v, dict) and isinstance(v.get("src"), str) and pat in v["src"]:
                v["src"] = _rename_refs(v["src"], old, new)
    # Defined names on the sheet follow it.
    for n, v in list(_names.items()):
        if isinstance(v, str) and pat in v:
            _names[n] = _rename_refs(v, old, new)
    return ""


def mRenameSheet_Click():
    if _book_locked("renamed"):
        return
    old = _cur
    new = inputbox("New name for " + old + " (letters, digits, _):", old)
    if not new or new.strip() == old:
        return
    err = _rename_sheet(old, new)
    if err:
        msgbox(err)
        return
    _mark_dirty()
    _tabs_paint()
    recalc()
    _repaint()


def mDeleteSheet_Click():
    global _cur
    if _book_locked("deleted"):
        return
    vis = _visible_sheets()
    if len(vis) <= 1 and _cur in vis:
        msgbox("A workbook must show at least one sheet.")
        return
    name = _cur
    if not confirm("Delete sheet " + name + "? Its data is lost and formulas that reference it will error."):
        return
    i = _sheetnames.index(name)
    left = [n for n in _sheetnames[:i] if n not in _hidden_sheets]
    _sheetnames.remove(name)
    _sheets.pop(name, None)
    _charts.pop(name, None)
    vis = _visible_sheets()
    _cur = left[-1] if left else (vis[0] if vis else _sheetnames[0])
    s = _sheets.get(_cur)
    if not isinstance(s, dict):
        s = _new_sheet()
        _sheets[_cur] = s
    _sheet_load(s)
    # The charts shown were the deleted sheet's.
    _hook("_charts_show")
    _reset_history()
    setText("curSheet", _cur)
    _mark_dirty()
    _tab_reveal(_cur)
    _tabs_paint()
    recalc()
    _repaint()


def _sheet_move(d):
    # Swaps the live sheet with its visible neighbour; hidden sheets between
    # them keep their places.
    if _book_locked("moved"):
        return
    vis = _visible_sheets()
    if _cur not in vis:
        return
    j = vis.index(_cur) + d
    if j < 0 or j >= len(vis):
        return
    other = vis[j]
    _sheetnames.remove(_cur)
    k = _sheetnames.index(other)
    _sheetnames.insert(k if d < 0 else k + 1, _cur)
    _mark_dirty()
    _tabs_paint()


def SheetTabs_Reorder(i, j):
    if _book_locked("moved"):
        return
    vis = _visible_sheets()
    a = _tab_off + int(i)
    b = _tab_off + int(j)
    if a == b or not (0 <= a < len(vis)) or not (0 <= b < len(vis)):
        return
    moving = vis[a]
    target = vis[b]
    _sheetnames.remove(moving)
    k = _sheetnames.index(target)
    _sheetnames.insert(k if b < a else k + 1, moving)
    _mark_dirty()
    _tabs_paint()


def mHideSheet_Click():
    if _book_locked("hidden"):
        return
    vis = _visible_sheets()
    if len(vis) <= 1:
        msgbox("A workbook must show at least one sheet.")
        return
    name = _cur
    i = vis.index(name)
    nxt = vis[i - 1] if i > 0 else vis[i + 1]
    _hidden_sheets.add(name)
    _switch(nxt)
    _mark_dirty()
    _tabs_paint()
    _status("Sheet " + name + " is hidden — right-click a tab ▸ Unhide Sheet… to show it.")


def _choose_index(text, buttons):
    try:
        return int(choose(text, buttons))
    except NameError:
        return 0


def mUnhideSheet_Click():
    if _book_locked("shown"):
        return
    hidden = [n for n in _sheetnames if n in _hidden_sheets]
    if not hidden:
        msgbox("No sheet is hidden.")
        return
    if len(hidden) <= 5:
        k = _choose_index("Unhide which sheet?", hidden + ["Cancel"])
        if k < 0 or k >= len(hidden):
            return
        name = hidden[k]
    else:
        name = inputbox("Unhide which sheet? (" + ", ".join(hidden) + ")", hidden[0])
        name = (name or "").strip()
        if name not in _hidden_sheets:
            return
    _hidden_sheets.discard(name)
    _mark_dirty()
    _switch(name)
    _tabs_paint()


def mProtectBook_Click():
    global _book_protect
    _book_protect = not _book_protect
    _menu_text("mProtectBook", "Unprotect Workbook" if _book_protect else "Protect Workbook")
    _mark_dirty()
    if _book_protect:
        _status("Workbook protected: sheets cannot be added, deleted, renamed, moved, hidden or shown.")
    else:
        _status("Workbook unprotected.")


def _set_tabcolor(color):
    _stash()
    _sheets[_cur]["tabcolor"] = color
    _mark_dirty()
    _tabs_paint()


def mTabColor_Click():
    c = colorDialog("#2b7de9")
    if c:
        _set_tabcolor(c)


def mTabColorClear_Click():
    _set_tabcolor("")


def _tab_clamp(nvis):
    global _tab_off
    _tab_off = max(0, min(_tab_off, nvis - VISTABS))


def _tab_reveal(name):
    # Scrolls the strip the least amount that shows the sheet's tab.
    global _tab_off
    vis = _visible_sheets()
    if name not in vis:
        return
    i = vis.index(name)
    if i < _tab_off:
        _tab_off = i
    elif i >= _tab_off + VISTABS:
        _tab_off = i - VISTABS + 1
    _tab_clamp(len(vis))


def _tabs_paint():
    vis = _visible_sheets()
    _tab_clamp(len(vis))
    for i in range(VISTABS):
        ctl = "mSheet" + str(i + 1)
        k = _tab_off + i
        if k < len(vis):
            name = vis[k]
            s = _sheets.get(name)
            color = s.get("tabcolor", "") if isinstance(s, dict) else ""
            setText(ctl, name)
            setVisible(ctl, True)
            setFontBold(ctl, name == _cur)
            setControlClass(ctl, "pill-sel", name == _cur)
            setBackColor(ctl, color or "")
        else:
            setVisible(ctl, False)
    setVisible("tabAdd", len(_sheetnames) < MAXSHEETS)
    setEnabled("tabLeft", _tab_off > 0)
    setEnabled("tabRight", _tab_off + VISTABS < len(vis))


def _tab_click(i):
    vis = _visible_sheets()
    k = _tab_off + i
    if k < len(vis):
        _switch(vis[k])
        _tabs_paint()


def mSheet1_Click():
    _tab_click(0)


def mSheet2_Click():
    _tab_click(1)


def mSheet3_Click():
    _tab_click(2)


def mSheet4_Click():
    _tab_click(3)


def mSheet5_Click():
    _tab_click(4)


def mSheet6_Click():
    _tab_click(5)


def tabLeft_Click():
    global _tab_off
    _tab_off -= 1
    _tabs_paint()


def tabRight_Click():
    global _tab_off
    _tab_off += 1
    _tabs_paint()


def mNameManager_Click():
    if not _names:
        msgbox("No defined names yet. Select a range, then Insert > Name…")
        return
    lines = ["Defined names:"] + [n + " = " + _names[n] for n in sorted(_names)]
    name = inputbox("\n".join(lines) + "\n\nType a name to DELETE (blank keeps all):", "")
    name = (name or "").strip()
    if not name:
        return
    if name not in _names:
        msgbox('No name called "' + name + '".')
        return
    _checkpoint()
    del _names[name]
    recalc()
    _repaint()
    _status("Deleted name " + name)
