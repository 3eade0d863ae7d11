# File commands of the interactive application, the recent-files list and
# the autosave that carries the open book across restarts.
#
# The autosave file is probed when the script loads: "sarnet.v5.autosave" in
# the working folder when it can be opened for appending (the probe creates
# it empty), else the same name in the home folder.

_AUTOSAVE_MS = 180000
_RECENT_FILE = "sarnet.recent"
_RECENT_MAX = 5
_RECENT_SHOW = 44


def _autosave_path():
    try:
        with open("sarnet.v5.autosave", "a"):
            pass
        return "sarnet.v5.autosave"
    except OSError:
        return os.path.expanduser("~/.sarnet.v5.autosave")


_AUTOSAVE = _autosave_path()
_recent = []


def _basename(path):
    return re.split(r"[/\\]", path)[-1]


def _save_to(path):
    global _bookpath
    if not path:
        return False
    err = _save(path)
    if err:
        msgbox("Could not save " + _basename(path) + ": " + err + "\n\nThe file on the disk is as it was.")
        return False
    _bookpath = path
    _mark_clean()
    _recent_add(path)
    _status("Saved " + _basename(path))
    return True


def mSaveAs_Click():
    return _save_to(saveFileDialog("book.sarnet"))


def mSave_Click():
    if _bookpath:
        return _save_to(_bookpath)
    return mSaveAs_Click()


def _prompt_save_if_dirty(action):
    if not _dirty:
        return True
    who = _basename(_bookpath) if _bookpath else "this workbook"
    try:
        k = int(choose("Do you want to save the changes you made to " + who
                       + "?\n\nYour changes will be lost if you don't save them.",
                       ["Don't Save", "Cancel", "Save"]))
    except NameError:
        k = None
    if k == 0:
        return True
    if k == 1:
        return False
    if k == 2:
        mSave_Click()
        return not _dirty
    # No three-way choice here: ask in two steps.
    if confirm("Save changes before " + action + "?"):
        mSave_Click()
        return not _dirty
    return bool(confirm("Discard unsaved changes?"))


def mNew_Click():
    global _sheets, _sheetnames, _cur, _charts
    if not _prompt_save_if_dirty("creating a new workbook"):
        return
    _book_reset()
    _sheets = {"Sheet1": _new_sheet()}
    _sheetnames = ["Sheet1", "Sheet2", "Sheet3"]
    _cur = "Sheet1"
    _charts = {}
    _hook("_charts_clear")
    _sheet_load(_sheets["Sheet1"])
    setText("curSheet", _cur)
    _tab_reveal(_cur)
    _tabs_paint()
    _mark_clean()
    recalc()
    _repaint()


def _open_path(path, quiet=False):
    # Opens a chosen file like File ▸ Open; False when nothing was opened.
    # A recent file that cannot be opened is passed over without a message.
    global _bookpath
    if path.lower().endswith(".xlsx"):
        return bool(_hook("_import_xlsx", path))
    if not _open(path):
        if not quiet:
            msgbox("Could not open " + _basename(path) + ": it is not a Sarnet workbook.\n"
                   "For a .csv file use File ▸ Import / Export.")
        return False
    _bookpath = path
    _mark_clean()
    _recent_add(path)
    _load_workbook(lambda: _status("Opened " + _basename(path)))
    return True


def mOpen_Click():
    if not _prompt_save_if_dirty("opening another file"):
        return
    path = openFileDialog()
    if path:
        _open_path(path)


# -- recent files ------------------------------------------------------

def _recent_read():
    global _recent
    try:
        with open(_RECENT_FILE, encoding="utf-8") as f:
            d = json.loads(f.read())
    except Exception:
        d = None
    _recent = [p for p in d if isinstance(p, str)][:_RECENT_MAX] if isinstance(d, list) else []
    _recent_paint()


def _recent_label(path):
    if len(path) > _RECENT_SHOW:
        return "…" + path[-(_RECENT_SHOW - 1):]
    return path


def _recent_paint():
    for i in range(_RECENT_MAX):
        setMenuText("mRecent" + str(i + 1), _recent_label(_recent[i]) if i < len(_recent) else "—")


def _recent_add(path):
    global _recent
    if not path or _is_autosave(path):
        return
    _recent = [path] + [p for p in _recent if p != path]
    del _recent[_RECENT_MAX:]
    try:
        with open(_RECENT_FILE, "w", encoding="utf-8") as f:
            f.write(json.dumps(_recent))
    except Exception as e:
        _status("Could not save the list of recent files: " + _err_text(e))
    _recent_paint()


def _recent_open(i):
    if i >= len(_recent):
        return
    if not _prompt_save_if_dirty("opening a recent file"):
        return
    _open_path(_recent[i], True)


def mRecent1_Click():
    _recent_open(0)


def mRecent2_Click():
    _recent_open(1)


def mRecent3_Click():
    _recent_open(2)


def mRecent4_Click():
    _recent_open(3)


def mRecent5_Click():
    _recent_open(4)


# -- autosave ----------------------------------------------------------

def _autosave_now():
    err = _save(_AUTOSAVE, True)
    if err:
        print("Sarnet autosave failed: " + err)


def _autosave_tick():
    if _dirty:
        _autosave_now()


def Form1_Unload():
    global _db_links
    # Links in use are dropped; the ones kept off stay in the document.
    _db_links = {}
    _autosave_now()
