# UserForms: small dialogs defined in the workbook (a form spec in the forms
# runtime's control format plus event code in the VBA manner), run on the
# sheet with their code executed like macros.
#
# A running form keeps a deep copy of its spec that the code changes; what
# the code changes is collected in a patch and sent to the host's window
# when the event code ends, never mid-handler. An event handler that wrote
# the workbook is one undo step; one that only touched controls is none.

_UF_CAPTIONED = ("Label", "Button", "Frame", "Check", "Radio")
_UF_TEXTUAL = ("Label", "Button", "Frame")
_UF_NUMERIC = ("NumberBox", "Slider", "ProgressBar")
_UF_LOGICAL = ("Check", "Radio")
_UF_NAME_RX = re.compile(r"[A-Za-z][A-Za-z0-9_]*\Z")
_UF_DEFAULT_EVENT = {"Button": "Click", "Label": "Click", "Frame": "Click", "ListBox": "Change"}
# Completion: each control type's events and members.
_UF_EVENTS = {"Button": ("Click",), "Label": ("Click",), "Frame": ("Click",), "Entry": ("Change", "Enter"),
              "ListBox": ("Change", "DblClick"), "ProgressBar": ()}
_UF_LIST_MEMBERS = ("Text", "Value", "List", "ListIndex", "ListCount", "AddItem", "RemoveItem", "Clear")
_UF_MEMBERS = {"Entry": ("Text", "Value", "Clear"), "TextArea": ("Text", "Value", "Clear"),
               "DatePicker": ("Text", "Value"), "NumberBox": ("Value", "Text", "Clear"),
               "Label": ("Caption", "Text"), "Button": ("Caption", "Text"), "Frame": ("Caption", "Text"),
               "Check": ("Value", "Caption"), "Radio": ("Value", "Caption"), "Select": _UF_LIST_MEMBERS,
               "ListBox": _UF_LIST_MEMBERS, "Slider": ("Value",), "ProgressBar": ("Value",)}
_UF_COMMON_MEMBERS = ("Name", "Visible", "Enabled", "Left", "Top", "Width", "Height", "BackColor", "ForeColor",
                      "SetFocus")
# The dimmed one-line hint the completion shows beside each member.
_UF_MEMBER_HINTS = {
    "Text": ".Text - the text shown", "Value": ".Value - get/set the value", "Clear": ".Clear() - empty it",
    "Caption": ".Caption - get/set the caption", "List": ".List - the items (setting resets the selection)",
    "ListIndex": ".ListIndex - selected position, -1 for none", "ListCount": ".ListCount - number of items",
    "AddItem": ".AddItem(text) - add an item at the end", "RemoveItem": ".RemoveItem(index) - remove an item",
    "Name": ".Name - the control's name", "Visible": ".Visible - shown or hidden",
    "Enabled": ".Enabled - takes input or not", "Left": ".Left - x position", "Top": ".Top - y position",
    "Width": ".Width - width", "Height": ".Height - height", "BackColor": ".BackColor - fill colour \"#rrggbb\"",
    "ForeColor": ".ForeColor - text colour \"#rrggbb\"", "SetFocus": ".SetFocus() - move the focus here",
    "Hide": ".Hide() - close the form after this handler", "Controls": ".Controls - the form's controls by name",
}

# Running forms: name -> live record.
_uf_live = {}
# The form whose code the editor panel shows.
_uf_cur = [""]
# Depth of user code running now: an event fired from inside a macro or
# another handler belongs to that run's undo step.
_uf_depth = [0]


def _uf_template(name):
    return ("# UserForm " + name + ": its event code.\n"
            "# A control's event calls def <Control>_<Event>(): Button1_Click, TextBox1_Change,\n"
            "# TextBox1_Enter (Return), ListBox1_DblClick.\n"
            "# UserForm_Initialize runs when the form opens, UserForm_Terminate when it closes.\n"
            "# Read and set controls: TextBox1.Text, CheckBox1.Value, ComboBox1.Text,\n"
            "# ComboBox1.ListIndex, ListBox1.List = [...], ListBox1.AddItem(x), Label1.Caption,\n"
            "# Button1.Enabled, Frame1.Visible. Me.Hide() closes the form.\n"
            "# The sheet works as in macros: Cell(\"A1\").value = TextBox1.Text\n\n"
            "def UserForm_Initialize():\n"
            "    pass\n")


def _uf_new_spec(name):
    return {"name": name, "title": name, "width": 320, "height": 200, "controls": []}


def _uf_display(v):
    if v is None:
        return ""
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        return _celltext(v)
    return str(v)


class _UfCtl:
    # One control of a running form, as its event code sees it.
    def __init__(self, live, name):
        object.__setattr__(self, "_live", live)
        object.__setattr__(self, "_name", name)

    def _spec(self):
        for c in self._live["spec"].get("controls") or []:
            if isinstance(c, dict) and c.get("name") == self._name:
                return c
        return {}

    def _type(self):
        return str(self._spec().get("type", ""))

    def _set(self, prop, value, spec_key=None):
        if spec_key:
            self._spec()[spec_key] = value
        self._live["patch"].setdefault(self._name, {})[prop] = value

    def _sent(self):
        vals = self._live["vals"]
        return (True, vals[self._name]) if self._name in vals else (False, None)

    def _text(self):
        t, sp = self._type(), self._spec()
        if t in _UF_CAPTIONED:
            return str(sp.get("text", ""))
        sent, v = self._sent()
        if sent:
            return _uf_display(v)
        if t in _UF_LOGICAL:
            return bool(sp.get("value"))
        if t in _UF_NUMERIC:
            return sp.get("value", 0)
        return str(sp.get("text", ""))

    def _value(self):
        t = self._type()
        if t in _UF_TEXTUAL:
            return str(self._spec().get("text", ""))
        sent, v = self._sent()
        if sent:
            return v
        sp = self._spec()
        if t in _UF_LOGICAL:
            return bool(sp.get("value"))
        if t in _UF_NUMERIC:
            return sp.get("value", 0)
        return str(sp.get("text", ""))

    def _set_text(self, v):
        if self._type() in _UF_CAPTIONED:
            self._set("text", str(v), "text")
        else:
            self._live["vals"][self._name] = str(v)
            self._set("text", str(v), "text")

    def _options(self):
        got = self._spec().get("options")
        return list(got) if isinstance(got, list) else []

    def _set_list(self, items):
        items = [_uf_display(x) for x in items]
        self._set("options", items, "options")
        self._live["vals"][self._name] = ""
        self._live["idx"][self._name] = -1

    def _index(self):
        idx = self._live["idx"]
        if self._name in idx:
            try:
                return int(idx[self._name])
            except (TypeError, ValueError):
                return -1
        opts = self._options()
        t = str(self._spec().get("text", ""))
        return opts.index(t) if t in opts else -1

    def __getattr__(self, key):
        sp = self._spec()
        if key == "Name":
            return self._name
        if key in ("Text", "Caption"):
            return self._text()
        if key == "Value":
            return self._value()
        if key == "List":
            return self._options()
        if key == "ListCount":
            return len(self._options())
        if key == "ListIndex":
            return self._index()
        if key == "Enabled":
            return not sp.get("disabled")
        if key == "Visible":
            return not sp.get("hidden")
        if key in ("Left", "Top", "Width", "Height"):
            return sp.get({"Left": "x", "Top": "y"}.get(key, key.lower()), 0)
        if key in ("BackColor", "ForeColor"):
            return sp.get(key[0].lower() + key[1:], "")
        if key == "AddItem":
            return lambda x: self._set_list(self._options() + [x])
        if key == "RemoveItem":
            return lambda i: self._set_list([o for k, o in enumerate(self._options()) if k != int(i)])
        if key == "Clear":
            return self._clear
        if key == "SetFocus":
            return lambda: None
        raise AttributeError(self._name + " has no member " + key)

    def _clear(self):
        if self._type() in ("Select", "ListBox"):
            self._set_list([])
        else:
            self._set_text("")

    def __setattr__(self, key, v):
        t = self._type()
        if key in ("Text", "Caption"):
            self._set_text(v)
        elif key == "Value":
            if t in _UF_LOGICAL:
                self._live["vals"][self._name] = bool(v)
                self._set("value", bool(v), "value")
            elif t in _UF_NUMERIC:
                self._live["vals"][self._name] = v
                self._set("value", v, "value")
            else:
                self._set_text(v)
        elif key == "List":
            self._set_list(list(v))
        elif key == "ListIndex":
            opts = self._options()
            i = int(v)
            self._live["idx"][self._name] = i
            self._live["vals"][self._name] = opts[i] if 0 <= i < len(opts) else ""
            self._set("index", i)
        elif key in ("Enabled", "Visible"):
            flag = "disabled" if key == "Enabled" else "hidden"
            self._spec()[flag] = not v
            self._set(key.lower(), bool(v))
        elif key in ("Left", "Top", "Width", "Height"):
            prop = {"Left": "x", "Top": "y"}.get(key, key.lower())
            self._set(prop, v, prop)
        elif key in ("BackColor", "ForeColor"):
            prop = key[0].lower() + key[1:]
            self._set(prop, str(v), prop)
        else:
            raise AttributeError(self._name + " has no member " + key)

    def __str__(self):
        return _uf_display(self._text())


class _UfMe:
    # The running form itself: its controls by name, Caption, Hide().
    def __init__(self, live):
        object.__setattr__(self, "_live", live)

    def __getattr__(self, key):
        live = self._live
        if key == "Caption":
            return str(live["spec"].get("title", ""))
        if key == "Name":
            return live["name"]
        if key == "Controls":
            return list(live["ctl"].values())
        if key == "Hide":
            return lambda: live.__setitem__("hide", True)
        if key == "Show":
            return lambda: None
        if key in live["ctl"]:
            return live["ctl"][key]
        raise AttributeError(live["name"] + " has no control " + key)

    def __setattr__(self, key, v):
        if key != "Caption":
            raise AttributeError(self._live["name"] + " has no control " + key)
        self._live["spec"]["title"] = str(v)
        self._live["patch"].setdefault("__form", {})["title"] = str(v)


class _UfHandle:
    # What macros see under a form's name.
    def __init__(self, name):
        self.name = name

    def Show(self):
        return _uf_in_run(self.name)

    def Hide(self):
        _uf_close(self.name)

    def __str__(self):
        return "UserForm " + self.name


@_hooked
def _uf_names_for(ns):
    handles = {n: _UfHandle(n) for n in _userforms}
    ns["UserForms"] = handles
    ns["ShowForm"] = lambda name: _uf_in_run(str(name))
    for n, h in handles.items():
        if n not in ns:
            ns[n] = h


def _uf_in_run(name):
    # A form shown by running code: its Initialize belongs to that run.
    _uf_depth[0] += 1
    try:
        return _uf_show(name)
    finally:
        _uf_depth[0] -= 1


def _uf_show(name):
    if name not in _userforms:
        raise Exception("There is no UserForm named " + name)
    rec = _userforms[name]
    spec = json.loads(json.dumps(rec.get("spec") or _uf_new_spec(name)))
    live = {"name": name, "spec": spec, "vals": {}, "idx": {}, "patch": {}, "hide": False, "ctl": {}, "ns": None}
    ns = _macro_ns()
    for c in spec.get("controls") or []:
        if isinstance(c, dict) and _UF_NAME_RX.match(str(c.get("name", ""))):
            live["ctl"][c["name"]] = _UfCtl(live, c["name"])
    ns.update(live["ctl"])
    ns["Me"] = _UfMe(live)
    ns["Unload"] = lambda x=None: live.__setitem__("hide", True)
    ns["MsgBox"] = lambda text, *a, **k: msgbox(_uf_display(text))
    ns["InputBox"] = lambda prompt, title="", default="": inputbox(str(prompt), str(default))
    live["ns"] = ns
    try:
        exec(compile(str(rec.get("code") or ""), "<userform " + name + ">", "exec"), ns)
    except Exception as e:
        msgbox(name + ": its code has an error — " + (str(e) or type(e).__name__))
        return False
    _uf_live[name] = live
    userForm("show", name, json.dumps({"spec": spec}))
    _uf_call(live, "UserForm_Initialize")
    return True


def _uf_call(live, handler, closing=False):
    fn = live["ns"].get(handler)
    if not callable(fn):
        return
    name = live["name"]
    outer = _uf_depth[0] > 0
    if not outer:
        del _macro_log[:]
        before = _book_step()
    _uf_depth[0] += 1
    try:
        fn()
    except Exception as e:
        msgbox(name + " — " + handler + ": " + (str(e) or type(e).__name__))
    finally:
        _uf_depth[0] -= 1
    if not outer:
        recalc()
        if _book_step() != before:
            _push_undo(before)
        _repaint()
        if _macro_log:
            _status(" · ".join(_macro_log)[-300:])
    if not closing:
        if live["patch"]:
            userForm("update", name, json.dumps(live["patch"]))
            live["patch"] = {}
        if live["hide"] and _uf_live.get(name) is live:
            _uf_close(name)


def _uf_close(name):
    live = _uf_live.pop(name, None)
    if live is None:
        return
    _uf_call(live, "UserForm_Terminate", closing=True)
    userForm("hide", name)


def UserForm_Event(fid, ctl, evt, vals=None):
    live = _uf_live.get(fid)
    if live is None:
        userForm("hide", fid)
        return
    try:
        d = json.loads(vals) if isinstance(vals, str) and vals else dict(vals or {})
    except (ValueError, TypeError):
        d = {}
    if not isinstance(d, dict):
        d = {}
    idx = d.pop("__index", None)
    live["vals"].update(d)
    if isinstance(idx, dict):
        live["idx"].update(idx)
    if evt == "Close":
        _uf_close(fid)
        return
    _uf_call(live, str(ctl) + "_" + str(evt))


@_hooked
def _uf_load(d):
    # An opened workbook's forms: running ones close first.
    for name in list(_uf_live):
        _uf_close(name)


def _uf_delete(name):
    _uf_close(name)
    _userforms.pop(name, None)
    _mark_dirty()


# ---- making and editing forms -----------------------------------------------------------

def _uf_name_refusal(name):
    if not _UF_NAME_RX.match(name):
        return "UserForm names: letters, digits and _ only, starting with a letter."
    if name in _userforms or name in _sheetnames or name in _macros:
        return "The name " + name + " is in use already."
    return ""


@_hooked
def _uf_new():
    mUserForm_Click()


def mUserForm_Click():
    n = 1
    while "UserForm" + str(n) in _userforms:
        n += 1
    name = inputbox("Name of the new UserForm (letters, digits, _):", "UserForm" + str(n))
    if name is None or str(name).strip() == "":
        return
    name = str(name).strip()
    refusal = _uf_name_refusal(name)
    if refusal:
        msgbox(refusal)
        return
    _userforms[name] = {"spec": _uf_new_spec(name), "code": _uf_template(name)}
    _mark_dirty()
    _uf_open(name)
    _status("UserForm " + name + ": add controls from the toolbox, double-click one for its code, ▶ Run to try it.")


def _uf_open(name):
    if _ide_open():
        _ide_refresh()
        words, hints, members = _ide_form_words(name)
        _ide_send({"type": "doc", "kind": "form", "name": name, "code": _userforms[name]["code"], "focus": False,
                   "words": words, "hints": hints, "members": members})
        _ide_send({"type": "design", "name": name, "spec": _userforms[name]["spec"]})
        return
    _uf_code_open(name)
    userForm("design", name, json.dumps({"spec": _userforms[name]["spec"]}))


@_hooked
def _uf_open_code(name):
    if name in _userforms:
        _uf_open(name)


def _uf_code_open(name, stub=""):
    rec = _userforms[name]
    added = ""
    if stub and not re.search(r"^def\s+" + re.escape(stub) + r"\s*\(", rec["code"], re.M):
        rec["code"] = rec["code"].rstrip("\n") + "\n\n\ndef " + stub + "():\n    pass\n"
        added = "Added " + stub + "() at the end. "
        _mark_dirty()
    _mp_mode_set("form")
    _uf_cur[0] = name
    MacroCode.text = rec["code"]
    setText("macroTitle", "▣ " + name + " — form code · F5 shows the form · drag here to move")
    names = [str(c.get("name")) for c in rec["spec"].get("controls") or [] if isinstance(c, dict)]
    MacroOut.text = added + "▶ Show (F5) runs the form. Its controls: " + (", ".join(names) or "none yet")
    _uf_editor_words()


@_hooked
def _uf_save_code():
    name = _uf_cur[0]
    if name in _userforms and _userforms[name].get("code") != MacroCode.text:
        _userforms[name]["code"] = MacroCode.text
        _mark_dirty()


@_hooked
def _uf_show_current():
    _uf_save_code()
    if _uf_cur[0] in _userforms:
        _uf_show(_uf_cur[0])


def _uf_rename_in_code(code, old, new):
    # Every whole-word use of the old control name, handler prefixes too.
    return re.sub(r"(?<![A-Za-z0-9_])" + re.escape(old) + r"(?=_|(?![A-Za-z0-9]))", new, code)


def UserForm_Design(fid, action, data=""):
    rec = _userforms.get(fid)
    if rec is None:
        return
    if action == "spec":
        try:
            spec = json.loads(data) if isinstance(data, str) else data
        except ValueError:
            return
        if isinstance(spec, dict):
            spec["name"] = fid
            rec["spec"] = spec
    elif action == "rename":
        try:
            old, new = json.loads(data) if isinstance(data, str) else data
        except (ValueError, TypeError):
            return
        if _UF_NAME_RX.match(str(old)) and _UF_NAME_RX.match(str(new)):
            rec["code"] = _uf_rename_in_code(rec["code"], str(old), str(new))
            if _uf_cur[0] == fid:
                MacroCode.text = rec["code"]
    elif action == "code":
        ctype = ""
        for c in rec["spec"].get("controls") or []:
            if isinstance(c, dict) and c.get("name") == data:
                ctype = str(c.get("type", ""))
        _uf_code_open(fid, str(data) + "_" + _UF_DEFAULT_EVENT.get(ctype, "Change"))
    elif action == "run":
        _uf_save_code()
        _uf_show(fid)
    _mark_dirty()
