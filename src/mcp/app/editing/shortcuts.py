# Help ▸ Keyboard Shortcuts: the menu shortcuts and the grid's keys, as one
# text in a message box.

_SHORTCUT_MENU = [
    ("⌘N", "New"), ("⌘O", "Open"), ("⌘S", "Save"), ("⌘⇧S", "Save As"), ("⌘P", "Print"), ("⌘,", "Settings"),
    ("⌘Z", "Undo"), ("⌘⇧Z", "Redo"), ("⌘A", "Select All"), ("⌘G", "Go To Last Used Cell"), ("⌘X", "Cut"),
    ("⌘C", "Copy"), ("⌘V", "Paste"), ("⌘CtrlV", "Paste Special"), ("⌘D", "Fill Down"), ("⌘R", "Fill Right"),
    ("⌘⇧T", "AutoSum Sum (Σ)"), ("⌘F", "Find"), ("CtrlH", "Find & Replace"),
    ("⌘⇧=", "Rows & Columns Insert Row Above"), ("⌘-", "Rows & Columns Delete Row"),
    ("Ctrl;", "Date & Time Today (date)"), ("⌘;", "Date & Time Now (time)"), ("⌘K", "Links & Tables Hyperlink"),
    ("⌘T", "Links & Tables Table"), ("⌘1", "Cells"), ("⌘B", "Font Bold"), ("⌘I", "Font Italic"),
    ("⌘U", "Font Underline"), ("Ctrl⇧4", "Number Currency"), ("Ctrl⇧5", "Number Percent"),
    ("F7", "Review Spelling"), ("⌘⇧M", "Review New Comment"), ("⌘⇧L", "Filter (▾ on headers)"),
    ("Ctrl`", "Show Formulas"), ("CtrlAltF", "Search Functions"), ("⇧F3", "Insert Function"),
]
_SHORTCUT_KEYS = [
    ("Enter", "commit and move down"), ("Tab", "commit and move right"), ("Arrows", "move"),
    ("⇧ Arrows", "extend the selection"), ("⌘ Arrows", "jump to the edge of the data"),
    ("⌘⇧ Arrows", "select to the edge of the data"), ("F2 or double-click", "edit in place"),
    ("Delete", "clear the contents"), ("Esc", "cancel the edit"),
    ("=", "start a formula and click cells to insert references"), ("Drag", "select a range"),
    ("Right-click on a chart", "delete or edit it"),
]
_SHORTCUTS_TEXT = "\n".join(
    ["Sarnet — Keyboard Shortcuts", "", "MENU COMMANDS"]
    + [k + "  —  " + c for k, c in _SHORTCUT_MENU]
    + ["", "NAVIGATION & EDITING"]
    + [k + "  —  " + c for k, c in _SHORTCUT_KEYS])


def mShortcuts_Click():
    msgbox(_SHORTCUTS_TEXT)
