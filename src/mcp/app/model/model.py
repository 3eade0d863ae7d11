# The workbook model: one live sheet in plain globals, the others stored.
#
# Every command reads and writes the live stores directly. _stash folds them
# into _sheets[_cur]; _sheet_load makes a stored dictionary live. The stores
# raw, style, cf, merges, valid, notes, links, tables, pivots and locks are
# shared by reference between the globals and the stored dictionary, so after
# a stash a write to a live store also writes the stored sheet; the others are
# copies that _stash writes back.

MAXSHEETS = 32
VISTABS = 6

# Live sheet.
_raw = {}
_style = {}
_cfrules = []
_merges = {}
_validations = {}
_notes = {}
_links = {}
_tables = {}
_pivots = {}
_locks = {}
_protect = False
_outline = []
_print_area = None
_rowbreaks = []
_colbreaks = []
_filters = {}
_filter_on = False
_filter_box = None
_hidden_rows = set()
_colw = {}
_hidcols = set()
_rowh = {}
_drawings = []
_comments = {}
_freeze_r = 0
_freeze_c = 0

# Computed and view state of the live sheet.
_val = {}
_spill = {}
_errdet = {}
_active = None
_selrange = None
_trace = {}

# The workbook.
_sheetnames = ["Sheet1", "Sheet2", "Sheet3"]
_sheets = {}
_cur = "Sheet1"
_hidden_sheets = set()
_book_protect = False
_names = {}
_macros = {}
_modules = {}
_userforms = {}
_pyfuncs_src = ""
_py_on = False
_charts = {}
_pagesetup = {}
_ai_cache = {}
_slv_models = {}
_db_links = {}
_bookpath = ""
_dirty = False
_autosave_dirty = False
_undo = []
_redo = []
_undo_pics = {}
_tab_off = 0


def _new_sheet():
    return {"raw": {}, "style": {}, "cf": [], "merges": {}, "valid": {},
            "notes": {}, "links": {}, "tables": {}, "pivots": {}}


def _stash():
    old = _sheets.get(_cur)
    tabcolor = old.get("tabcolor", "") if isinstance(old, dict) else ""
    _sheets[_cur] = {
        "raw": _raw, "style": _style, "cf": _cfrules, "merges": _merges,
        "valid": _validations, "notes": _notes, "links": _links,
        "tables": _tables, "pivots": _pivots, "locks": _locks,
        "protect": _protect, "outline": _outline, "printarea": _print_area,
        "rowbreaks": list(_rowbreaks), "colbreaks": list(_colbreaks),
        "filters": {str(c): sorted(v) for c, v in _filters.items()},
        "filteron": _filter_on, "filterbox": _filter_box,
        "hidrows": sorted(_hidden_rows), "colw": dict(_colw),
        "hidcols": sorted(_hidcols), "rowh": dict(_rowh),
        "drawings": _drawings, "comments": _comments,
        "freeze": [_freeze_r, _freeze_c], "tabcolor": tabcolor,
    }


def _store(s, key, default):
    v = s.get(key)
    return v if v is not None else default


def _whole(v):
    return isinstance(v, int) and not isinstance(v, bool)


def _read_area(v):
    # A print area as a file holds it: 0-based first row, first column, last
    # row, last column inside the sheet; anything else is none.
    if not (isinstance(v, list) and len(v) == 4 and all(_whole(x) for x in v)):
        return None
    r0, c0, r1, c1 = min(v[0], v[2]), min(v[1], v[3]), max(v[0], v[2]), max(v[1], v[3])
    if r0 < 0 or c0 < 0 or r1 >= NROWS or c1 >= NCOLS:
        return None
    return [r0, c0, r1, c1]


def _read_breaks(v, first):
    # Manual page breaks as a file holds them: whole numbers past the first
    # row (1-based) or column (0-based), in order.
    if not isinstance(v, list):
        return []
    return sorted(set(x for x in v if _whole(x) and x > first))


def _sheet_load(s):
    global _raw, _style, _cfrules, _merges, _validations, _notes, _links
    global _tables, _pivots, _locks, _protect, _outline, _print_area
    global _rowbreaks, _colbreaks, _filters, _filter_on, _filter_box
    global _hidden_rows, _colw, _hidcols, _rowh, _drawings, _comments
    global _freeze_r, _freeze_c, _active, _selrange
    for k, empty in (("raw", dict), ("style", dict), ("cf", list)):
        if not isinstance(s.get(k), empty):
            s[k] = empty()
    _raw = s["raw"]
    _style = s["style"]
    _cfrules = s["cf"]
    _merges = _store(s, "merges", {})
    _validations = _store(s, "valid", {})
    _notes = _store(s, "notes", {})
    _links = _store(s, "links", {})
    _tables = _store(s, "tables", {})
    _pivots = _store(s, "pivots", {})
    _locks = _store(s, "locks", {})
    _protect = bool(s.get("protect", False))
    _outline = list(s.get("outline") or [])
    _print_area = _read_area(s.get("printarea"))
    _rowbreaks = _read_breaks(s.get("rowbreaks"), 1)
    _colbreaks = _read_breaks(s.get("colbreaks"), 0)
    _filters = {int(c): set(v) for c, v in (s.get("filters") or {}).items()}
    _filter_on = bool(s.get("filteron", False))
    _filter_box = s.get("filterbox")
    _hidden_rows = set(s.get("hidrows") or [])
    _colw = dict(s.get("colw") or {})
    _hidcols = set(s.get("hidcols") or [])
    _rowh = dict(s.get("rowh") or {})
    _drawings = list(s.get("drawings") or [])
    _comments = dict(s.get("comments") or {})
    fr = s.get("freeze") or [0, 0]
    _freeze_r, _freeze_c = int(fr[0]), int(fr[1])
    _active = None
    _selrange = None
    _hook("_trace_clear")
    setColumnWidths("Sheet", json.dumps(_colw))
    setRowHeights("Sheet", json.dumps(_rowh))
    setHiddenColumns("Sheet", json.dumps(sorted(_hidcols)))
    _hook("_drawings_push")
    _hook("_comments_refresh")
    setFreeze("Sheet", _freeze_r, _freeze_c)
    _menu_text("mFilter", "Remove Filter  (▾ off)" if _filter_on else "Filter  (▾ on headers)")
    hdr = _filter_box[1] - 1 if _filter_on and _filter_box else 0
    setFilterMode("Sheet", _filter_on, hdr)
    _menu_text("mProtectSheet", "Unprotect Sheet" if _protect else "Protect Sheet")


def _book_reset():
    global _names, _macros, _modules, _userforms, _pyfuncs_src, _py_on
    global _charts, _ai_cache, _hidden_sheets, _book_protect, _slv_models
    global _db_links, _bookpath, _autosave_dirty
    _reset_history()
    _names = {}
    _macros = {}
    _charts = {}
    _ai_cache = {}
    _modules = {}
    _userforms = {}
    _pyfuncs_src = ""
    _py_on = False
    _hook("_pyfuncs_clear")
    _hidden_sheets = set()
    _book_protect = False
    _menu_text("mProtectBook", "Protect Workbook")
    for link in _db_links.values():
        tid = link.get("id") if isinstance(link, dict) else None
        if tid is not None:
            try:
                _dtmod.close(tid)
            except Exception:
                pass
    _db_links = {}
    _hook("_db_cache_clear")
    _slv_models = {}
    _hook("_slv_forget")
    _hook("_ps_reset")
    _bookpath = ""
    _autosave_dirty = False


def _title_text():
    name = "Sarnet"
    if _bookpath:
        base = re.split(r"[/\\]", _bookpath)[-1]
        name = base + " — Sarnet"
    return ("* " if _dirty else "") + name


def _status_paint():
    setFormTitle(_title_text())
    _hook("_status_left")


def _mark_dirty():
    global _dirty, _autosave_dirty
    if _dirty:
        return
    _dirty = True
    _autosave_dirty = True
    _status_paint()


def _mark_clean():
    global _dirty
    _dirty = False
    _status_paint()


def _repaint():
    # The grid view owns painting; until it is present there is nothing to do.
    _hook("_view")


def _repaint_cells(keys, above=False):
    # After a change of these cells' looks alone: only their rows are
    # repainted (with the row above each when a top border may have changed).
    _hook("_view_cells", keys, above)
