# The .sarnet workbook file: one JSON document holding the whole book.
#
# Writing goes through a temporary file in the same folder that is renamed
# over the target, so the old file stays whole whatever fails. Reading either
# replaces the whole book or, when the document has a wrong shape, puts the
# book back exactly as it was. There is no version key: the reader knows the
# current shape, the older single-sheet shape and a bare map of cells.

_PAGESETUP_DEFAULT = {
    "orientation": "portrait", "margins": "normal", "scale": 100, "fit": "none",
    "fit_pages_wide": 1, "fit_pages_tall": 1, "paper": "A4",
    "header": "", "footer": "", "header_l": "", "header_r": "",
    "footer_l": "", "footer_r": "", "titles_rows": "", "titles_cols": "",
    "gridlines": True, "headings": False, "charts_only": False,
}
_pagesetup = dict(_PAGESETUP_DEFAULT)
_db_links_off = {}


def _err_text(e):
    return str(e) or type(e).__name__


def _book_doc():
    _stash()
    _hook("_charts_fold")
    links = {}
    for alias, link in _db_links_off.items():
        links[alias] = link.get("path", "") if isinstance(link, dict) else link
    for alias, link in _db_links.items():
        links[alias] = link.get("path", "") if isinstance(link, dict) else link
    return {
        "sheets": _sheets, "cur": _cur, "order": list(_sheetnames),
        "macros": _macros, "modules": _modules, "userforms": _userforms,
        "pyfuncs": _pyfuncs_src, "pyfuncs_on": _py_on,
        "hiddensheets": sorted(_hidden_sheets), "bookprotect": _book_protect,
        "charts": _charts, "names": _names, "pagesetup": _pagesetup,
        "aicache": _ai_cache, "solver": _slv_models, "dblinks": links,
    }


def _write_replace(path, data):
    # Writes bytes to a fresh file beside the target, synchronously, and
    # renames it over the target: a failure at any step leaves the old file
    # as it was and raises.
    tmp = path + ".tmp"
    try:
        if os.path.lexists(tmp):
            os.remove(tmp)
        fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL | os.O_SYNC, 0o666)
        try:
            done = 0
            while done < len(data):
                done += os.write(fd, data[done:done + (1 << 24)])
        finally:
            os.close(fd)
        os.replace(tmp, path)
    except BaseException:
        try:
            if os.path.lexists(tmp):
                os.remove(tmp)
        except OSError:
            pass
        raise


def _save(path, autosave=False):
    if not path:
        return "no file name"
    try:
        d = _book_doc()
        if autosave:
            d = dict(d)
            d["bookpath"] = _bookpath
            d["dirty"] = _dirty
        _write_replace(path, json.dumps(d).encode("utf-8"))
        return ""
    except Exception as e:
        return _err_text(e)


def _is_autosave(path):
    try:
        return os.path.abspath(path) == os.path.abspath(_AUTOSAVE)
    except Exception:
        return False


def _open(path):
    global _bookpath
    if not path:
        return False
    try:
        with open(path, encoding="utf-8") as f:
            d = json.loads(f.read())
    except Exception:
        return False
    if not isinstance(d, dict):
        return False
    keep = json.loads(json.dumps(_book_doc()))
    keep_path = _bookpath
    try:
        _load_doc(d, path)
        return True
    except Exception as e:
        print("Sarnet: could not open " + path + ": " + _err_text(e))
        _load_doc(keep, "", True)
        _bookpath = keep_path
        return False


def _raw_texts(raw):
    # Raw texts are texts; a number or logical written by another tool is
    # kept as its text, so recalculation never meets a non-text.
    for k, v in list(raw.items()):
        if v is None:
            del raw[k]
        elif not isinstance(v, str):
            raw[k] = str(v)
    return raw


def _load_doc(d, path, restore=False):
    global _sheets, _sheetnames, _cur, _macros, _modules, _userforms
    global _hidden_sheets, _book_protect, _pyfuncs_src, _py_on, _bookpath
    global _autosave_dirty, _ai_cache, _charts, _names, _db_links
    global _db_links_off, _slv_models
    sheets = d.get("sheets")
    if isinstance(sheets, dict):
        for name, s in sheets.items():
            if not isinstance(s, dict) or not isinstance(s.get("raw", {}), dict):
                raise ValueError("sheet " + str(name) + " is not a sheet")
    autosave = bool(path) and _is_autosave(path)
    trusted = restore or autosave
    _book_reset()
    if isinstance(sheets, dict):
        _sheets = dict(sheets)
        cur = d.get("cur")
        cur = cur if isinstance(cur, str) and cur else "Sheet1"
        order = d.get("order")
        if isinstance(order, list) and order:
            names = [n for n in order if isinstance(n, str)]
        else:
            names = list(_sheets)
    elif isinstance(d.get("raw"), dict):
        style = d.get("style")
        cf = d.get("cf")
        s = _new_sheet()
        s["raw"] = d["raw"]
        s["style"] = style if isinstance(style, dict) else {}
        s["cf"] = cf if isinstance(cf, list) else []
        _sheets = {"Sheet1": s}
        cur = "Sheet1"
        names = ["Sheet1", "Sheet2", "Sheet3"]
    else:
        s = _new_sheet()
        s["raw"] = dict(d)
        _sheets = {"Sheet1": s}
        cur = "Sheet1"
        names = ["Sheet1", "Sheet2", "Sheet3"]
    _sheetnames = list(dict.fromkeys(names))
    if cur not in _sheetnames:
        _sheetnames.append(cur)
    for s in _sheets.values():
        if isinstance(s.get("raw"), dict):
            _raw_texts(s["raw"])
    _cur = cur
    if not restore:
        _hook("_uf_load", d)
    _macros = dict(d.get("macros") or {})
    _modules = dict(d.get("modules") or {})
    _userforms = {}
    for fname, uf in (d.get("userforms") or {}).items():
        uf = dict(uf) if isinstance(uf, dict) else {}
        if not isinstance(uf.get("spec"), dict):
            uf["spec"] = {"name": fname, "title": fname, "width": 320, "height": 200, "controls": []}
        if not isinstance(uf.get("code"), str):
            uf["code"] = ""
        _userforms[fname] = uf
    _hidden_sheets = set(n for n in (d.get("hiddensheets") or [])
                         if n in _sheetnames and n != _cur)
    _book_protect = bool(d.get("bookprotect", False))
    _menu_text("mProtectBook", "Unprotect Workbook" if _book_protect else "Protect Workbook")
    src = d.get("pyfuncs") or ""
    src = src if isinstance(src, str) else ""
    if trusted and not d.get("pyfuncs_on"):
        # The user's own book, saved with its functions off: they stay off
        # without a question, and the source is kept.
        _py_load("", True)
        _pyfuncs_src = src
    else:
        _py_load(src, trusted)
    if autosave:
        bp = d.get("bookpath")
        _bookpath = bp if isinstance(bp, str) else ""
        _autosave_dirty = bool(d.get("dirty", False))
    _ai_cache = dict(d.get("aicache") or {})
    _charts = dict(d.get("charts") or {})
    _names = dict(d.get("names") or {})
    links = {a: p for a, p in (d.get("dblinks") or {}).items() if isinstance(p, str)}
    _db_links = {}
    _db_links_off = {}
    if links:
        allow = trusted
        if not trusted:
            base = re.split(r"[/\\]", path)[-1] if path else "this file"
            lines = "".join("  " + p + "\n" for p in list(links.values())[:6])
            k = _choose_index("This workbook reads data files on this Mac:\n" + lines
                              + "\nAllow it only when you trust " + base + ".",
                              ["Keep Them Off", "Allow"])
            allow = k == 1
        for a, p in links.items():
            if allow:
                _db_links[a] = {"path": p, "id": None}
            else:
                _db_links_off[a] = {"path": p, "id": None}
        if not allow:
            _status("Linked data files are off: formulas that read them show #N/A. "
                    "Data ▸ Linked Database links them again.")
    _hook("_db_tables_close")
    _hook("_db_cache_clear")
    ps = d.get("pagesetup")
    if isinstance(ps, dict):
        _pagesetup.update(ps)
    s = _sheets.get(_cur)
    if not isinstance(s, dict):
        s = _new_sheet()
        _sheets[_cur] = s
    _sheet_load(s)
    setText("curSheet", _cur)
    _slv_models = {k: _slv_model_of(v) for k, v in dict(d.get("solver") or {}).items()}
    _tab_reveal(_cur)
    _tabs_paint()
    _hook("_charts_show")
