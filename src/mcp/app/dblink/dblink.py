# Linked databases: a CSV or saved table file registered under an alias and
# queried live by the DB formula functions. Tables live in the columnar
# engine (_dtmod); a link loads on first use. Column names and keys are
# handed to the engine as values, never spliced into any query text.

# (alias, value column, filter arguments as texts, aggregate) -> value.
_db_aggcache = {}

_DB_STATS = {"DBSUM": "sum", "DBAVG": "avg", "DBCOUNT": "count", "DBMIN": "min", "DBMAX": "max"}


@_hooked
def _db_cache_clear():
    _db_aggcache.clear()


def _db_alias(alias):
    a = _celltext(alias).strip()
    if a in _db_links:
        return a
    for k in _db_links:
        if k.lower() == a.lower():
            return k
    return None


def _db_open_file(path):
    if str(path).lower().endswith(".kdt"):
        return _dtmod.open(path)
    return _dtmod.load_csv(path)


def _db_load(alias):
    # The table id of a linked alias, loading it when needed; None when the
    # alias is not linked. An engine failure fails the formula.
    a = _db_alias(alias)
    if a is None:
        return None
    link = _db_links[a]
    if link.get("id") is None:
        link["id"] = _db_open_file(link["path"])
    return link["id"]


def _db_keytext(v):
    if isinstance(v, float) and v.is_integer():
        return str(int(v))
    return _celltext(v)


def _db_lookup(alias, key_col, key, value_col):
    tid = _db_load(alias)
    if tid is None:
        return "#N/A"
    heads = list(_dtmod.info(tid)["headers"])
    col = _celltext(value_col)
    if col not in heads:
        raise ValueError("no column " + col + " in " + _celltext(alias))
    i = _dtmod.find(tid, _celltext(key_col), _db_keytext(key))
    if i is None or i < 0:
        return ""
    rows = _dtmod.rows_typed(tid, i, 1, False)
    if not rows:
        return ""
    v = rows[0][heads.index(col)]
    return "" if v is None else v


def _db_agg(alias, value_col, pairs, agg):
    a = _db_alias(alias)
    if a is None:
        return "#N/A"
    texts = tuple(_db_keytext(p) for p in pairs[:len(pairs) // 2 * 2])
    key = (a, _celltext(value_col), texts, agg)
    if key in _db_aggcache:
        return _db_aggcache[key]
    tid = _db_load(a)
    _dtmod.clear_filters(tid)
    try:
        for i in range(0, len(texts), 2):
            _dtmod.set_filter(tid, texts[i], "=", texts[i + 1])
        st = _dtmod.stats(tid, _celltext(value_col))
    finally:
        _dtmod.clear_filters(tid)
    if not isinstance(st, dict) or st.get(agg) is None:
        raise ValueError("empty result")
    _db_aggcache[key] = st[agg]
    return st[agg]


def DBLOOKUP(alias, key_col, key, value_col):
    return _db_lookup(alias, key_col, key, value_col)


def DBSUM(alias, value_col, *pairs):
    return _db_agg(alias, value_col, pairs, "sum")


def DBAVG(alias, value_col, *pairs):
    return _db_agg(alias, value_col, pairs, "avg")


def DBCOUNT(alias, value_col, *pairs):
    return _db_agg(alias, value_col, pairs, "count")


def DBMIN(alias, value_col, *pairs):
    return _db_agg(alias, value_col, pairs, "min")


def DBMAX(alias, value_col, *pairs):
    return _db_agg(alias, value_col, pairs, "max")


def DBROWS(alias):
    tid = _db_load(alias)
    if tid is None:
        return "#N/A"
    return int(_dtmod.info(tid)["rows"])


_FN_IMPL.update({"DBLOOKUP": DBLOOKUP, "DBSUM": DBSUM, "DBAVG": DBAVG, "DBCOUNT": DBCOUNT,
                 "DBMIN": DBMIN, "DBMAX": DBMAX, "DBROWS": DBROWS})


def _db_basename(path):
    return re.split(r"[/\\]", str(path))[-1]


def _db_autolink(path):
    for a, link in _db_links.items():
        if link.get("path") == path:
            return a
    base = re.sub(r"\.[^.]*$", "", _db_basename(path))
    alias = re.sub(r"[^A-Za-z0-9_]", "_", base)
    if not alias or not (alias[0].isalpha() or alias[0] == "_"):
        alias = "db_" + alias
    name = alias
    n = 2
    while name in _db_links:
        name = alias + "_" + str(n)
        n += 1
    _db_links[name] = {"path": path, "id": None}
    _hook("_funclist_refresh")
    return name


def _db_link(path, alias):
    # Links and loads a file; the error text, or "" when it worked.
    old = _db_links.get(alias)
    _db_links[alias] = {"path": path, "id": None}
    try:
        _db_load(alias)
    except Exception as e:
        if old is None:
            del _db_links[alias]
        else:
            _db_links[alias] = old
        return str(e) or type(e).__name__
    if old and old.get("id") is not None and old.get("id") != _db_links[alias]["id"]:
        _db_close_quiet(old["id"])
    for k in [k for k in _db_aggcache if k[0] == alias]:
        del _db_aggcache[k]
    _hook("_funclist_refresh")
    return ""


def _db_close_quiet(tid):
    try:
        _dtmod.close(tid)
    except Exception:
        pass


def mLinkDb_Click():
    path = openFileDialog("*.csv")
    if not path:
        return
    base = re.sub(r"\.[^.]*$", "", _db_basename(path))
    alias = str(inputbox('Name for this database (use it in formulas: =DBSUM("sales", …)):', base) or "").strip()
    if not alias:
        return
    _db_link_named(path, alias)


def _db_link_named(path, alias):
    # Link Database once the file and the name are chosen.
    if not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", alias):
        msgbox("Use a simple name: letters, digits, underscores.")
        return
    err = _db_link(path, alias)
    if err:
        msgbox("Could not open the database: " + err)
        return
    _mark_dirty()
    recalc()
    _repaint()
    n = _dtmod.info(_db_links[alias]["id"])["rows"]
    _status('Linked "' + alias + '" → ' + _db_basename(path) + " (" + format(int(n), ",") + " rows). "
            "Use DBLOOKUP(alias, key_col, key, value_col) or DBSUM(alias, value_col, filter_col, value).")


def mUnlinkDb_Click():
    if not _db_links:
        msgbox("No linked databases (Data ▸ Linked Database ▸ Link Database…).")
        return
    if len(_db_links) == 1:
        alias = list(_db_links)[0]
    else:
        names = sorted(_db_links)
        alias = str(inputbox("Unlink which database?  Linked: " + ", ".join(names), names[0]) or "").strip()
        if not alias:
            return
        if alias not in _db_links:
            msgbox("No linked database named " + alias + ".")
            return
    link = _db_links.pop(alias)
    if link.get("id") is not None:
        _db_close_quiet(link["id"])
    _db_aggcache.clear()
    _mark_dirty()
    recalc()
    _repaint()
    _status("Unlinked database " + alias + " — its DB formulas report an error until relinked.")


def mRefreshDb_Click():
    for link in _db_links.values():
        if link.get("id") is not None:
            _db_close_quiet(link["id"])
            link["id"] = None
    _db_aggcache.clear()
    n = len(_db_links)
    _load_workbook(lambda: _status("Re-read " + str(n) + " linked database(s) from disk and recalculated."))


def mListDb_Click():
    if not _db_links:
        msgbox("No linked databases yet. Data ▸ Linked Database ▸ Link Database… links a CSV file under a name;\n"
               'then use it in formulas: =DBLOOKUP("sales", "sku", A2, "price") or '
               '=DBSUM("sales", "amount", "country", "Romania").')
        return
    lines = ["Linked databases", ""]
    for a in sorted(_db_links):
        link = _db_links[a]
        lines.append(a + "  →  " + str(link.get("path")) + ("   (loaded)" if link.get("id") is not None
                                                             else "   (loads on use)"))
    lines.append("DBLOOKUP(alias, key_col, key, value_col) · DBSUM/DBAVG/DBCOUNT/DBMIN/DBMAX(alias, value_col, "
                 "[filter_col, value]…) · DBROWS(alias)")
    msgbox("\n".join(lines))
