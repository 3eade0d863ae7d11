# Sorting the data rows of a block: by value, by fill colour, by a custom
# list; and Remove Duplicates. Rows move whole, with everything kept per
# cell, and moved formulas keep pointing where a user expects (=B3*10 sorted
# to row 7 reads =B7*10). The header row stays in place.

# The stores that travel with a cell when its row moves.
def _row_stores():
    return (_raw, _style, _notes, _comments, _links, _validations, _locks)


def _sortkey(value):
    # Numbers, then texts without case, then logicals; the caller keeps
    # empty values out of the ordering.
    if isinstance(value, bool):
        return (2, int(value), "")
    if isinstance(value, (int, float)):
        return (0, value, "")
    return (1, 0, _celltext(value).lower())


def _is_empty_value(v):
    return v is None or v is _BLANK or (isinstance(v, str) and v == "")


def _permute_rows(rows, c0, hr, c1, r1):
    # Writes the rows `rows` (source row numbers, in their new order) under
    # the header; rows after the written ones stay empty. False when refused.
    if _locked_refusal("sorting"):
        return False
    _checkpoint()
    stores = _row_stores()
    taken = []
    for src in rows:
        cells = []
        for store in stores:
            got = {}
            for c in range(c0, c1 + 1):
                k = _join(c, src)
                if k in store:
                    got[c] = store[k]
            cells.append(got)
        taken.append((src, cells))
    for store in stores:
        for r in range(hr + 1, r1 + 1):
            for c in range(c0, c1 + 1):
                store.pop(_join(c, r), None)
    for i, (src, cells) in enumerate(taken):
        dst = hr + 1 + i
        d = dst - src
        for store, got in zip(stores, cells):
            for c, v in got.items():
                if store is _raw and d and isinstance(v, str) and v.startswith("="):
                    v = _offset_refs(v, 0, d)
                store[_join(c, dst)] = v
    recalc()
    _apply_filters()
    _repaint()
    return True


def _sort_by(col, descending, c0, hr, c1, r1):
    full = []
    empty = []
    for r in range(hr + 1, r1 + 1):
        v = _val.get(_join(col, r), "")
        (empty if _is_empty_value(v) else full).append((v, r))
    full.sort(key=lambda p: _sortkey(p[0]), reverse=bool(descending))
    return _permute_rows([r for _v, r in full] + [r for _v, r in empty], c0, hr, c1, r1)


def _sort_by_color(col, c0, hr, c1, r1):
    filled = []
    plain = []
    for r in range(hr + 1, r1 + 1):
        bg = (_style.get(_join(col, r)) or {}).get("bg")
        if bg:
            filled.append((str(bg), r))
        else:
            plain.append(r)
    filled.sort(key=lambda p: p[0])
    return _permute_rows([r for _b, r in filled] + plain, c0, hr, c1, r1)


def _sort_target(no_table):
    # The filter table to sort by the active cell's column, or None with the
    # status saying what is missing.
    if not _active:
        _status("Click a cell in the column to sort by first.")
        return None
    box = _filter_table()
    if box is None:
        _status(no_table)
    return box


def _sort_active(descending):
    box = _sort_target("No table to sort here.")
    if box is not None:
        _sort_by(_split(_active)[0], descending, *box)


def mSortAZ_Click():
    _sort_active(False)


def mSortZA_Click():
    _sort_active(True)


_CUSTOM_LISTS = (
    ["monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"],
    ["mon", "tue", "wed", "thu", "fri", "sat", "sun"],
    ["january", "february", "march", "april", "may", "june", "july", "august",
     "september", "october", "november", "december"],
    ["jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"],
    ["q1", "q2", "q3", "q4"],
)


def _custom_key(value):
    t = _celltext(value).strip().lower()
    for lst in _CUSTOM_LISTS:
        if t in lst:
            return (0, lst.index(t), "")
    return (1, 0, t)


def mSortCustom_Click():
    box = _sort_target("No table to sort.")
    if box is None:
        return
    c0, hr, c1, r1 = box
    col = _split(_active)[0]
    rows = list(range(hr + 1, r1 + 1))
    rows.sort(key=lambda r: _custom_key(_val.get(_join(col, r), "")))
    _permute_rows(rows, c0, hr, c1, r1)


def _header_table():
    # The filter table when it has data rows.
    box = _filter_table()
    if box is None or box[3] <= box[1]:
        return None
    return box


def Sheet_HeaderSort(col, direction):
    box = _header_table()
    if box is not None:
        _sort_by(int(col), float(direction) < 0, *box)
    _apply_filters()


def Sheet_HeaderSortColor(col):
    box = _header_table()
    if box is not None:
        _sort_by_color(int(col), *box)
    _apply_filters()


def mRemoveDup_Click():
    box = _table_at_hand()
    if box is None:
        _status("Select the table (or a cell in it), then Data ▸ Remove Duplicates.")
        return
    c0, hr, c1, r1 = box
    if r1 <= hr:
        _status("No data rows to check for duplicates.")
        return
    seen = set()
    keep = []
    for r in range(hr + 1, r1 + 1):
        key = tuple(_disp(_join(c, r)) for c in range(c0, c1 + 1))
        if key not in seen:
            seen.add(key)
            keep.append(r)
    removed = (r1 - hr) - len(keep)
    if not removed:
        _status("No duplicate rows found.")
        return
    if _permute_rows(keep, c0, hr, c1, r1):
        _status("Removed " + str(removed) + " duplicate row(s).")
