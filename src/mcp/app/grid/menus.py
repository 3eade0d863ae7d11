# The ribbon's tabs, the captions of menu items that have twins in the
# ribbon's drop-downs and the right-click menus, and the Functions menu's
# insertion of a function. `_RB_TABS` and `_CTX_TWINS` are built with the
# form document (gen_menus.py), as are the items' one-line forwarders.

_RB_STEP = 78  # the tab labels' pitch
_rb_tab = "Home"


def _rb_show(tab):
    global _rb_tab
    if tab not in _RB_TABS:
        return
    for n in _RB_TABS[_rb_tab]:
        setVisible(n, False)
    for n in _RB_TABS[tab]:
        setVisible(n, True)
    for t in _RB_TABS:
        setFontBold("rbTab" + t, t == tab)
    setLeft("rbTabLine", 12 + list(_RB_TABS).index(tab) * _RB_STEP)
    _rb_tab = tab


def _menu_text(item, caption):
    setMenuText(item, caption)
    for twin in _CTX_TWINS.get(item, ()):
        setMenuText(twin, caption)


def _insert_func(name):
    text = "=" + name + "()"
    _edit_active(text, len(text) - 1)  # the caret between the brackets


def _edit_active(text, caret):
    # Opens the active cell for editing with text, the caret before
    # character caret; without an active cell the text goes into the
    # formula bar.
    if _active:
        c, r = _split(_active)
        editCell("Sheet", r - 1, c, text, caret)
    else:
        setText("FormulaBar", text)
        setFocus("FormulaBar")
