# What the interactive application does when its window opens. The headless
# server never fires Form1_Load: there the book is the empty start book.
#
# The autosave file carries the last session's book; when it cannot be
# opened, a demonstration book is made: a sales table on Sheet1 and an
# oscillator worksheet on Sheet2.

def _demo_seed():
    global _sheets, _sheetnames, _cur
    s1 = _new_sheet()
    s2 = _new_sheet()
    for c, h in enumerate(["t", "y(t)", "env+", "env-"]):
        s2["raw"][_join(c, 1)] = h
        s2["style"][_join(c, 1)] = {"bold": True, "bg": "#dfe7f5"}
    for i in range(180):
        r = i + 2
        a = "A" + str(r)
        s2["raw"][a] = repr(round(i * 12 / 180, 4))
        s2["raw"]["B" + str(r)] = "=EXP(-%s/3)*SIN(5*%s)" % (a, a)
        s2["raw"]["C" + str(r)] = "=EXP(-%s/3)" % a
        s2["raw"]["D" + str(r)] = "=-EXP(-%s/3)" % a
    for r, (label, f) in enumerate([("peak", "=MAX(B2:B181)"),
                                    ("RMS", "=SQRT(SUMSQ(B2:B181)/180)"),
                                    ("mean", "=ROUND(AVERAGE(B2:B181), 6)")], 1):
        s2["raw"]["F" + str(r)] = label
        s2["raw"]["G" + str(r)] = f
        s2["style"]["F" + str(r)] = {"bold": True}
    _book_reset()
    _sheets = {"Sheet1": s1, "Sheet2": s2}
    _sheetnames = ["Sheet1", "Sheet2", "Sheet3"]
    _cur = "Sheet1"
    _sheet_load(s1)
    setText("curSheet", _cur)
    _phaseb_install()


def Form1_Load():
    _hook("_chrome_classes")
    seeded = not _open(_AUTOSAVE)
    if seeded:
        _demo_seed()
    _hook("_funclist_refresh")
    _settings_apply(_settings_load())
    _hook("_macro_editor_setup")
    _hook("_panels_setup")
    _tabs_paint()
    _hook("_macro_list_paint")
    _recent_read()

    def done():
        said_dirty = _autosave_dirty
        if seeded:
            _hook("_demo_chart", "Sheet2!A2:A181", ["B", "C", "D"])
            _hook("_pivot_panel_open", "F1")
        _mark_clean()
        if said_dirty and not seeded:
            _mark_dirty()
        every(_AUTOSAVE_MS, "_autosave_tick")
        after(3000, "_update_check_later")

    _load_workbook(done)


def _update_check_later():
    _hook("_update_check")
