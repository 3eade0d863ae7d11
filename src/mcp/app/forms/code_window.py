# The code window: a separate window of the host (tabs, a project list,
# completion, an output area) driven through ideWindow(command, argument).
# The application sends it JSON messages, held in a queue until its page
# says it is ready; its events come back as the IDE_ handlers. Without the
# host's window, everything opens in the editor panel.

_MACRO_API = ["Cell", "Range", "Cells", "ActiveCell", "Selection", "Worksheets", "cell", "rng", "log", "print",
              "value", "formula", "Value", "Formula", "row", "column", "address", "offset", "bold", "italic",
              "underline", "fill", "color", "align", "border", "number", "note", "hyperlink", "clear",
              "clear_contents", "set", "values", "sum", "avg", "min", "max", "count", "range", "len", "str", "int",
              "float", "round", "for", "in", "if", "else", "def"]
_MACRO_HINTS = {
    "Cell": "Cell(\"A1\") - one cell", "Cells": "Cells(row, col) - 1-based", "Range": "Range(\"A1:B3\") - a block",
    "ActiveCell": "the focused cell", "Selection": "the selected range",
    "Worksheets": "Worksheets(\"Data\") - another sheet", "value": ".value - get/set value",
    "formula": ".formula - get/set formula", "Value": ".Value - VBA alias", "Formula": ".Formula - VBA alias",
    "offset": ".offset(dr, dc) - relative cell", "row": ".row - 1-based row", "column": ".column - 1-based column",
    "address": ".address - e.g. A1", "bold": ".bold() - chainable", "italic": ".italic()",
    "underline": ".underline()", "fill": ".fill(\"#rrggbb\")", "color": ".color(\"#rrggbb\") - text",
    "align": ".align(\"left|center|right\")", "border": ".border()", "number": ".number(\"cur|pct|num\")",
    "note": ".note(text) - comment", "hyperlink": ".hyperlink(url_or_ref) - link",
    "clear": ".clear() - value + format", "clear_contents": ".clear_contents()", "set": ".set(v) - fill a range",
    "values": ".values() - list", "sum": ".sum()", "avg": ".avg()", "min": ".min()", "max": ".max()",
    "count": ".count()", "log": "log(...) - print to output",
}
_IDE_NAME_RX = re.compile(r"[A-Za-z][A-Za-z0-9_]*\Z")

# The window: wanted by the setting (_ide_want), on the screen, page ready,
# and the messages sent before it was.
_ide = {"on": False, "ready": False, "queue": []}


def _ide_open():
    if not _ide_want:
        return False
    try:
        ok = bool(ideWindow("open", "Sarnet — Code"))
    except Exception:
        ok = False
    _ide["on"] = ok
    return ok


def _ide_send(msg):
    text = json.dumps(msg)
    if not _ide["ready"]:
        _ide["queue"].append(text)
        return
    try:
        ideWindow("send", text)
    except Exception:
        pass


def _ide_words():
    words, by_mod = _mod_defs()
    fns = set(n for n in _BUILTINS if not n.startswith("_"))
    return sorted(set(_MACRO_API) | fns | set(words)), by_mod


def _ide_state():
    words, by_mod = _ide_words()
    members = {n: ["Show", "Hide"] for n in _userforms}
    members.update(by_mod)
    return {"type": "state", "macros": sorted(_macros), "forms": sorted(_userforms), "modules": sorted(_modules),
            "files": _mod_files(), "libs": list(_MOD_LIBS), "folder": _mod_dir(), "examples": list(_EX_BY_NAME),
            "words": words, "hints": _MACRO_HINTS, "members": members}


def _ide_refresh():
    if _ide["on"]:
        _ide_send(_ide_state())


def IDE_Ready():
    _ide["ready"] = True
    queued, _ide["queue"] = _ide["queue"], []
    _ide_send(_ide_state())
    for text in queued:
        _ide_send(json.loads(text))


def IDE_Closed():
    _ide.update(on=False, ready=False, queue=[])


def _ide_out(text, error=False):
    msg = {"type": "output", "text": text}
    if error:
        msg["error"] = True
    _ide_send(msg)


def _ide_form_words(name):
    rec = _userforms.get(name) or {}
    ctls = [c for c in (rec.get("spec") or {}).get("controls") or [] if isinstance(c, dict)]
    words = ["Me", "MsgBox", "InputBox", "Unload", "UserForm_Initialize", "UserForm_Terminate"]
    hints, members = {}, {"Me": ["Caption", "Hide", "Name", "Controls"]}
    for c in ctls:
        n, t = str(c.get("name", "")), str(c.get("type", ""))
        words.append(n)
        hints[n] = t
        words += [n + "_" + e for e in _UF_EVENTS.get(t, ("Change",))]
        members[n] = list(_UF_MEMBERS.get(t, ("Text", "Value"))) + list(_UF_COMMON_MEMBERS)
        members["Me"].append(n)
    for names in members.values():
        for m in names:
            if m in _UF_MEMBER_HINTS:
                hints.setdefault(m, _UF_MEMBER_HINTS[m])
    base, _by_mod = _ide_words()
    return sorted(set(base) | set(words)), hints, members


def IDE_Open(kind, name):
    if kind == "macro":
        _ide_send({"type": "doc", "kind": "macro", "name": name, "code": str(_macros.get(name, "")), "focus": True})
    elif kind in ("form", "design") and name in _userforms:
        if kind == "design":
            _ide_send({"type": "design", "name": name, "spec": _userforms[name]["spec"]})
        else:
            words, hints, members = _ide_form_words(name)
            _ide_send({"type": "doc", "kind": "form", "name": name, "code": _userforms[name]["code"], "focus": True,
                       "words": words, "hints": hints, "members": members})
    elif kind == "funcs":
        _ide_send({"type": "doc", "kind": "funcs", "name": "funcs", "code": _pyfuncs_src or _PY_TEMPLATE,
                   "focus": True})
    elif kind == "module" and name in _modules:
        _ide_send({"type": "doc", "kind": "module", "name": name, "code": str(_modules[name]), "focus": True})
    elif kind == "pyfile" and _mod_file_ok(name):
        text = _mod_file_read(name)
        if text is not None:
            _ide_send({"type": "doc", "kind": "pyfile", "name": name, "code": text, "focus": True})
    elif kind == "example" and name in _EX_BY_NAME:
        _ide_send({"type": "doc", "kind": "example", "name": name, "code": _EX_BY_NAME[name], "focus": True})


def IDE_Save(kind, name, code):
    code = str(code)
    if kind == "macro" and _IDE_NAME_RX.match(str(name)):
        if _macros.get(name) != code:
            _macros[name] = code
            _mark_dirty()
    elif kind == "form" and name in _userforms:
        if _userforms[name].get("code") != code:
            _userforms[name]["code"] = code
            _mark_dirty()
    elif kind == "module" and name in _modules:
        if _modules[name] != code:
            _modules[name] = code
            _mark_dirty()
            _ide_refresh()
    elif kind == "pyfile" and _mod_file_ok(name):
        if not _mod_file_write(name, code):
            _ide_out("Could not write " + _mod_dir() + "/" + name, True)


def _ide_run_out(label, rec):
    if rec["error"]:
        _ide_out("\n".join(rec["log"] + ["⚠ " + label + ": " + rec["error"]]), True)
    else:
        _ide_out("\n".join(rec["log"] + ["✓ " + label + " ran — " + str(rec["changed"]) + " cell(s) changed."]))


def IDE_Run(kind, name, code, proc=""):
    code, proc = str(code), str(proc or "")
    if kind == "module":
        IDE_Save(kind, name, code)
        _ide_run_out(name + ("." + proc if proc else ""), _mod_run(name, code, proc))
    elif kind == "pyfile" and _mod_file_ok(name):
        IDE_Save(kind, name, code)
        stem = name[:-3]
        src = ("import " + stem + "\n" + stem + "." + proc + "()") if proc else code
        _ide_run_out(name + ("." + proc if proc else ""), _macro_run(src))
    elif kind in ("macro", "example"):
        if kind == "macro":
            IDE_Save(kind, name, code)
        _ide_run_out(name, _macro_run(code))
    elif kind in ("form", "design") and name in _userforms:
        if kind == "form":
            IDE_Save(kind, name, code)
        _uf_show(name)
        _ide_out("Showing " + name + " on the sheet. Close it with × or Esc.")
    elif kind == "funcs":
        ok, msg = _py_apply(code)
        if ok:
            _mark_dirty()
        _ide_out(msg, not ok)


def IDE_New(kind, name):
    name = str(name).strip()
    if kind == "pyfile":
        if not name.endswith(".py"):
            name += ".py"
        if not _mod_file_ok(name):
            _ide_out("File names: letters, digits and _ only, then .py.", True)
            return
        if os.path.exists(os.path.join(_mod_dir(), name)):
            _ide_out(name + " is there already.", True)
            return
        stem = name[:-3]
        sample = ("# " + name + ": import it in a macro with: import " + stem + "\n\n"
                  "def hello(name):\n    return 'Hello ' + name\n")
        if not _mod_file_write(name, sample):
            _ide_out("Could not write in " + _mod_dir(), True)
            return
        _ide_refresh()
        _ide_out("Made " + _mod_dir() + "/" + name + " — use it with: import " + stem)
        return
    if not _IDE_NAME_RX.match(name):
        _ide_out("Names: letters, digits and _ only, starting with a letter.", True)
        return
    if name in _macros or name in _userforms or name in _sheetnames or name in _modules:
        _ide_out("The name " + name + " is in use already.", True)
        return
    if kind == "macro":
        _macros[name] = "# " + name + ": a macro. F5 runs it.\n\n"
    elif kind == "module":
        _modules[name] = _mod_template(name)
    elif kind == "form":
        _userforms[name] = {"spec": _uf_new_spec(name), "code": _uf_template(name)}
    else:
        return
    _mark_dirty()
    _ide_refresh()
    if kind == "form":
        IDE_Open("form", name)
        IDE_Open("design", name)
    else:
        IDE_Open(kind, name)


def IDE_Delete(kind, name):
    if kind == "macro" and name in _macros:
        del _macros[name]
    elif kind == "form" and name in _userforms:
        _uf_delete(name)
        _ide_send({"type": "close", "key": "design:" + name})
    elif kind == "module" and name in _modules:
        del _modules[name]
    elif kind == "pyfile" and _mod_file_ok(name):
        # never erased: the file moves aside
        try:
            os.replace(os.path.join(_mod_dir(), name), os.path.join(_mod_dir(), name + ".deleted"))
        except OSError:
            _ide_out("Could not delete " + name, True)
            return
    else:
        return
    _mark_dirty()
    _ide_send({"type": "close", "key": kind + ":" + name})
    _ide_refresh()
    _ide_out("Deleted " + name + ".")


def mIdeWindow_Click():
    global _ide_want
    _ide_want = not _ide_want
    _menu_text("mIdeWindow", "Code in Its Own Window" + ("  ✓" if _ide_want else ""))
    if not _ide_want and _ide["on"]:
        try:
            ideWindow("hide", "")
        except Exception:
            pass
        IDE_Closed()
    _settings_save()
    _status("Macros open in their own window." if _ide_want else "Macros open in the panel over the sheet.")


def mMacros_Click():
    if _ide_open():
        _ide_refresh()
        return
    _mp_mode_set("macro")
    _macro_list_paint()
    _uf_editor_words()
    _macro_show(True)


@_hooked
def _ide_open_funcs():
    if not _ide_open():
        return False
    _ide_refresh()
    IDE_Open("funcs", "funcs")
    return True


def _uf_editor_words():
    # The editor panel's completion: the open form's words in form mode,
    # otherwise the macro vocabulary with the form handles' members.
    if _mp_mode == "form" and _uf_cur[0] in _userforms:
        words, hints, members = _ide_form_words(_uf_cur[0])
        hints = dict(_MACRO_HINTS, **hints)
    else:
        words, _by_mod = _ide_words()
        hints = _MACRO_HINTS
        members = {n: ["Show", "Hide"] for n in _userforms}
    try:
        setCodeEditor("MacroCode", words, hints, members)
    except Exception:
        pass
