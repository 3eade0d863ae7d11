# The door for the MCP server: McpAnswer runs one tool operation on the open
# workbook and returns its answer as JSON text; the server calls it
# directly. McpCall, the form's event, leaves the same answer in the hidden
# control McpOut.
#
# Failures are answered as {"ok": false, "error": message} with the
# exception's message alone; McpCall itself never raises for them. A value
# that is not finite, or an int beyond a double's range, is answered as
# "#NUM!", the error the cell shows (JSON has no form for it; the server
# would read it as null).
#
# An open whose import left cells or sheets out says so (left_out), and a
# save over that very file is refused: the server tells which save that is
# (over_opened), since this script only ever sees private copies.

_MCP_MAX_READ = 20000
_MCP_FLOAT_MAX = 1.7976931348623157e308


def _mcp_sheet(name):
    if not name or name == _cur:
        return
    name = str(name)
    if name not in _sheetnames:
        raise Exception("No sheet named " + name)
    _switch(name)


def _mcp_value(v):
    if type(v) is str:
        return v
    if isinstance(v, float):
        if v != v or v in (float("inf"), float("-inf")):
            return "#NUM!"
        return v
    if isinstance(v, bool):
        return v
    if isinstance(v, int):
        v = int(v)  # a plain int, also for the blank
        # Past a double's range, as a float beyond it: the cell's #NUM!.
        return v if -_MCP_FLOAT_MAX <= v <= _MCP_FLOAT_MAX else "#NUM!"
    if v is None:
        return ""
    return str(v)


def _mcp_range_refs(text):
    parts = str(text).replace("$", "").upper().split(":")
    c0, r0 = _split(parts[0])
    c1, r1 = _split(parts[-1])
    return min(c0, c1), min(r0, r1), max(c0, c1), max(r0, r1)


def _mcp_used(raw):
    cols = []
    rows = []
    for k in raw:
        m = _KEY_RE.match(k)
        if m:
            cols.append(_colnum(m.group(1)))
            rows.append(int(m.group(2)))
    if not cols:
        return ""
    return _join(min(cols), min(rows)) + ":" + _join(max(cols), max(rows))


def _mcp_open(a):
    global _mcp_lossy
    path = str(a.get("path", ""))
    runs = _rc_runs[0]
    _rc_stopped.clear()
    left = None
    if path.lower().endswith(".xlsx"):
        done = _hook("_import_xlsx", path)
        left = globals().get("_xl_left_out") if done else None
    else:
        done = _open(path)
    if not done:
        raise Exception("Could not open " + path + " (a .sarnet or .xlsx file)")
    _mcp_lossy = left if left and (left["cells"] or left["sheets"]) else None
    # The import recalculates the book it made; once more over the same
    # texts gives the same values, unless a formula is volatile or spills
    # (a spill may settle only over more passes). The view then shows the
    # values of this last pass.
    if _rc_runs[0] == runs or _rc_bail or _rc_spill:
        recalc()
        _repaint()
    ans = {"sheets": list(_sheetnames), "current": _cur}
    if left:
        ans["left_out"] = {k: v for k, v in left.items() if k != "path"}
    return ans


# The import's record when the open book's import left cells or sheets
# out, else None: saving over its file would lose them.
_mcp_lossy = None


def _mcp_lossy_refusal(path, over_opened):
    # over_opened: the server found the save's target to be the file the
    # open book came from (this script sees private copies only).
    left = _mcp_lossy
    if left is None or not over_opened:
        return None
    what = []
    if left["cells"]:
        what.append(_mcp_count(left["cells"], "cell") + " beyond column " + _collet(NCOLS - 1)
                    + " or row " + _mcp_thousands(NROWS))
    if left["sheets"]:
        what.append(_mcp_count(left["sheets"], "sheet") + " past the " + _mcp_ordinal(MAXSHEETS))
    return (path + " was opened with " + " and ".join(what) + " left out; saving over it would lose them"
            " — save under another name")


def _mcp_thousands(n):
    return "{:,}".format(n)


def _mcp_count(n, noun):
    return _mcp_thousands(n) + " " + noun + ("" if n == 1 else "s")


def _mcp_ordinal(n):
    tail = "th" if 10 <= n % 100 <= 20 else {1: "st", 2: "nd", 3: "rd"}.get(n % 10, "th")
    return str(n) + tail


def _mcp_sheets(a):
    _stash()
    out = []
    for name in _sheetnames:
        s = _sheets.get(name)
        raw = s.get("raw") if isinstance(s, dict) else None
        raw = raw if isinstance(raw, dict) else {}
        out.append({"name": name, "cells": len(raw), "used": _mcp_used(raw)})
    return {"sheets": out, "current": _cur}


def _mcp_read(a):
    _mcp_sheet(a.get("sheet"))
    rng = a.get("range", "A1")
    c0, r0, c1, r1 = _mcp_range_refs(rng)
    if (c1 - c0 + 1) * (r1 - r0 + 1) > _MCP_MAX_READ:
        raise Exception("At most " + str(_MCP_MAX_READ) + " cells per read; ask for a smaller range")
    values = []
    formulas = {}
    # The keys are put together from the columns' letters, made once.
    letters = [_colname(c) for c in range(c0, c1 + 1)]
    val = _val.get
    raw = _raw.get
    for r in range(r0, r1 + 1):
        rs = str(r)
        row = []
        for col in letters:
            k = col + rs
            v = val(k, "")
            row.append(v if type(v) is str else _mcp_value(v))
            t = raw(k)
            if isinstance(t, str) and t.startswith("="):
                formulas[k] = t
        values.append(row)
    return {"sheet": _cur, "range": str(a.get("range", "")), "values": values, "formulas": formulas}


# Keys as tools mostly send them, one a line: upper case, no "$", a column
# of the grid (A to AZ) and a row without leading zeros below 1,000,000.
# Such a key is its own cell key.
_MCP_PLAIN_KEYS = re.compile(r"(?:A?[A-Z][1-9][0-9]{0,5}\n)*A?[A-Z][1-9][0-9]{0,5}")


def _mcp_plain_keys(cells):
    # The keys of `cells` when every one is plain, else None: one match over
    # all of them instead of a split and a join per key.
    if not isinstance(cells, dict):
        return None
    keys = list(cells)
    text = "\n".join(keys)
    if keys and text.count("\n") == len(keys) - 1 and _MCP_PLAIN_KEYS.fullmatch(text):
        return keys
    return None


def _mcp_write(a):
    _mcp_sheet(a.get("sheet"))
    cells = a.get("cells") or {}
    plain = _mcp_plain_keys(cells)
    refused = None
    if plain is not None:
        keys = plain
        cks = plain
        texts = [str(v).strip() for v in cells.values()]
    else:
        keys = []
        cks = []
        texts = []
        # The keys up to the first refused one are written, as they come.
        try:
            for key, value in cells.items():
                k = str(key).replace("$", "").upper()
                if "!" in k:
                    # The sheet is an argument of its own.
                    sh, _b, plain = str(key).rpartition("!")
                    raise Exception(str(key) + " names a sheet: cells takes plain keys such as "
                                    + plain.replace("$", "").upper() + ", with the sheet given as \"sheet\": \""
                                    + sh.strip("'") + "\"")
                c, r = _split(k)
                if not (0 <= c < NCOLS and 1 <= r <= NROWS):
                    raise Exception(k + " is outside the sheet")
                keys.append(k)
                cks.append(_join(c, r))
                texts.append(str(value).strip())
        except Exception as e:
            refused = e
    # The write changes these raw texts only: its undo step keeps just them.
    _checkpoint_cells(cks)
    raw = _raw
    for ck, text in zip(cks, texts):
        if text:
            raw[ck] = text
        else:
            raw.pop(ck, None)
    _rc_stopped_drop(_cur, cks)
    if refused is not None:
        raise refused
    ran = []
    rows = _recalc_cells(cks, ran)
    if rows is None:
        recalc()
    # Charts follow the edit; the incremental path reports no rows, so every
    # X-Y chart of the sheet redraws (at most three).
    _hook("_pl_live_refresh", None, None)
    if rows is None:
        _repaint()
    else:
        # Only the changed cells are drawn again: a long sheet is not
        # redrawn for each write.
        for k in cks:
            c, r = _split(k)
            rows.add(r)
            ran.append([_cur, k, r, None, None, c])
        _view_fast(rows, ran)
    errors = {}
    pre = _cur + "!"
    for q, det in _errdet.items():
        if q.startswith(pre):
            errors[q[len(pre):]] = det
    get = _val.get
    values = {k: _mcp_value(get(ck, "")) for k, ck in zip(keys, cks)}
    return {"sheet": _cur, "values": values, "errors": errors}


def _mcp_run_macro(a):
    _mcp_sheet(a.get("sheet"))
    MacroCode.text = str(a.get("code", ""))
    mRun_Click()
    out = MacroOut.text
    if out.startswith("⚠"):
        raise Exception("The macro failed: " + out[1:].strip())
    return {"output": out}


def _mcp_save(a):
    path = str(a.get("path", ""))
    if not path:
        raise Exception("A path is needed (.sarnet or .xlsx)")
    refusal = _mcp_lossy_refusal(path, a.get("over_opened") is True)
    if refusal:
        raise Exception(refusal)
    if path.lower().endswith(".xlsx"):
        if not _hook("_export_xlsx", path):
            raise Exception("Could not write " + path)
    else:
        err = _save(path)
        if err:
            raise Exception("Could not write " + path + ": " + err)
    return {"saved": path}


def _mcp_macro_api(a):
    return {"guide": _MACRO_DOC}


def _mcp_stopped(a):
    # Not a tool: the server's own call after a call ran past its time
    # limit, with the limit's text as "error" (recalc_stopped.py).
    q = _rc_stopped_note(str(a.get("error", "")))
    return {"cell": q, "value": _celltext(_gval.get(q, "")) if q else ""}


_MCP_OPS = {
    "open": _mcp_open, "sheets": _mcp_sheets, "read": _mcp_read,
    "write": _mcp_write, "run_macro": _mcp_run_macro, "save": _mcp_save,
    "macro_api": _mcp_macro_api, "stopped": _mcp_stopped,
}


def _mcp_do(op, a):
    f = _MCP_OPS.get(op)
    if f is None:
        raise Exception("Unknown operation " + op)
    return f(a)


def McpAnswer(op, arg):
    # The server's direct entry: the answer as JSON text.
    try:
        a = json.loads(arg) if arg else {}
        ans = dict(_mcp_do(str(op), a))
        ans["ok"] = True
    except Exception as e:
        _rc_forget()
        ans = {"ok": False, "error": str(e)}
    return json.dumps(ans)


def McpCall(op, arg):
    McpOut.text = McpAnswer(op, arg)
