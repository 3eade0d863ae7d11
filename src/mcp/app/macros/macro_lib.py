# Code stored with a workbook besides its cells: named macros (the macro
# library), modules shared by every macro, and formula functions written in
# code, where each top-level def NAME(...) becomes the cell function
# =NAME(...). A per-user folder of module files sits on the import path.
#
# Formula functions from an opened file run only when the open is trusted
# (the user's own restored book or the autosave, saved with them on) or the
# user enables them; headless, the question answers with no option, so a
# book opened through the server keeps them off. Their source is kept as it
# was and saved unchanged either way.

_py_names = []
_py_docs = {}
_mp_mode = "macro"
_mod_cur = ""

_MOD_LIBS = ["numpy", "pandas", "scipy", "sklearn", "matplotlib.pyplot", "networkx", "sympy",
             "statistics", "datetime", "json", "csv", "re", "math", "random", "requests",
             "decimal", "fractions"]

_MACRO_NAME_RX = re.compile(r"[A-Za-z][A-Za-z0-9_]*\Z")
_MOD_PROC_RX = re.compile(r"^def[ \t]+([A-Za-z_][A-Za-z0-9_]*)[ \t]*\([ \t]*\)", re.M)
_MOD_DEF_RX = re.compile(r"^def[ \t]+([A-Za-z_][A-Za-z0-9_]*)", re.M)
_PY_DEF_RX = re.compile(r"def\s+([A-Za-z_][A-Za-z0-9_]*)\s*\(([^)]*)\)\s*:(.*)\Z")
_MOD_FILE_RX = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\.py\Z")

_PY_TEMPLATE = '''# Python functions of this workbook: each def becomes a cell function.
# Use them in a cell as =DOUBLE(A1) or =BMI(B2, C2).
# A range in one column or row arrives as a list of its values, a block as a
# list of rows, an empty cell as None.
# Apply makes changes live; they are saved with the workbook.

def DOUBLE(x):
    """Twice the number."""
    return x * 2


def BMI(weight_kg, height_m):
    """Body mass index from the weight (kg) and the height (m)."""
    return round(weight_kg / height_m ** 2, 1)
'''


class _ModHandle:
    def __init__(self, name, names):
        self._n = name
        self._names = names

    def __getattr__(self, attr):
        names = self.__dict__.get("_names") or {}
        if attr in names:
            return names[attr]
        raise AttributeError("module " + str(self.__dict__.get("_n")) + " has no " + attr)

    def __repr__(self):
        return "<module " + self._n + ">"

    __str__ = __repr__


# ---- modules ---------------------------------------------------------------------------

def _mod_template(name):
    return ("# " + name + ": procedures and functions shared by every macro, UserForm and module.\n"
            "# Call them as Hello() or as " + name + ".Hello(); F5 in the code window runs the\n"
            "# procedure under the cursor.\n\n"
            "def Hello():\n"
            "    log(\"Hello from " + name + "\")\n")


def _mod_dir():
    return os.environ.get("HOME", "") + "/Documents/Sarnet/Modules"


def _mod_path_ready():
    # A run may leave the search path as it found it: the folder goes in
    # front whenever it is missing.
    d = _mod_dir()
    if d not in sys.path:
        sys.path.insert(0, d)
    try:
        entries = os.listdir(d)
    except Exception:
        return
    stems = set()
    for e in entries:
        if e.endswith(".py"):
            stems.add(e[:-3])
        elif os.path.isdir(os.path.join(d, e)):
            stems.add(e)
    for m in list(sys.modules):
        if m in stems or any(m.startswith(s + ".") for s in stems):
            sys.modules.pop(m, None)


def _mod_files():
    try:
        return sorted(f for f in os.listdir(_mod_dir()) if f.endswith(".py"))
    except Exception:
        return []


def _mod_file_ok(fn):
    return isinstance(fn, str) and bool(_MOD_FILE_RX.match(fn))


def _mod_file_read(fn):
    try:
        with open(os.path.join(_mod_dir(), fn), encoding="utf-8") as f:
            return f.read()
    except Exception:
        return None


def _mod_file_write(fn, code):
    try:
        os.makedirs(_mod_dir(), exist_ok=True)
        with open(os.path.join(_mod_dir(), fn), "w", encoding="utf-8") as f:
            f.write(code)
        return True
    except Exception:
        return False


def _mod_names_for(ns):
    _mod_path_ready()
    if not _modules:
        return
    shared = dict(ns)
    for name in sorted(_modules):
        before = dict(shared)
        try:
            exec(compile(str(_modules[name]), "<module " + name + ">", "exec"), shared)
        except Exception as e:
            _macro_log.append("⚠ module " + name + ": " + (str(e) or type(e).__name__))
            continue
        own = {}
        for k, v in shared.items():
            if k.startswith("_") or k == "__builtins__":
                continue
            if k not in before or before[k] is not v:
                own[k] = v
        for k, v in own.items():
            if k not in ns:
                ns[k] = v
        # Later modules reach this one by its name too.
        ns[name] = shared[name] = _ModHandle(name, own)


def _mod_load(d):
    global _modules
    _modules = dict(d) if isinstance(d, dict) else {}


def _mod_procs(src):
    return _MOD_PROC_RX.findall(str(src))


def _mod_defs():
    words = set()
    by_mod = {}
    for name, src in _modules.items():
        defs = _MOD_DEF_RX.findall(str(src))
        words.add(name)
        words.update(defs)
        by_mod[name] = defs
    words.update(f[:-3] for f in _mod_files())
    return sorted(words), by_mod


def _mod_run(name, code, proc=""):
    procs = _mod_procs(code)
    if not proc:
        if len(procs) != 1:
            text = "Put the cursor in a procedure (def name():) and press F5."
            text += " Procedures: " + ", ".join(procs) if procs else " This module has none yet."
            return {"error": text, "log": [], "changed": 0, "formula_errors": [], "deleted_rows": 0}
        proc = procs[0]
    elif proc not in procs:
        return {"error": proc + " is not a procedure of " + name + " (a def with no arguments).",
                "log": [], "changed": 0, "formula_errors": [], "deleted_rows": 0}
    return _macro_run(proc + "()")


# ---- the editor panel ------------------------------------------------------------------

def _macro_list_paint():
    items = ["macros ▾"] + sorted(_macros) + ["▤ " + n for n in sorted(_modules)]
    items += ["▣ " + n for n in sorted(_userforms)] + ["▣ New UserForm…"]
    _hook("setData", "macroPick", items)
    return items


def _mp_mode_set(mode):
    global _mp_mode
    if _mp_mode == "module" and mode != "module":
        _mod_save_editor()
    elif _mp_mode == "form" and mode != "form":
        _hook("_uf_save_code")
    _mp_mode = mode
    if mode == "form":
        _hook("setText", "mRunMacro", "▶  Show")
    elif mode == "module":
        _hook("setText", "mRunMacro", "▶  Run")
    elif mode == "funcs":
        _hook("setText", "macroTitle", "🐍 Python Functions — each def is a cell function · drag here to move")
        _hook("setText", "mRunMacro", "✓  Apply")
    else:
        _hook("setText", "macroTitle", "korvo Editor  —  drag here to move · F5 runs")
        _hook("setText", "mRunMacro", "▶  Run")


def _mod_open_panel(name):
    global _mod_cur
    _mp_mode_set("module")
    _mod_cur = name
    src = str(_modules.get(name, ""))
    MacroCode.text = src
    _hook("setText", "macroTitle", "▤ " + name + " — module · F5 runs its procedure · drag here to move")
    procs = _mod_procs(src)
    MacroOut.text = "Procedures: " + (", ".join(procs) if procs else "none yet")
    _hook("setVisible", "macroPanel", True)


def _mod_save_editor():
    if _mp_mode == "module" and _mod_cur and _modules.get(_mod_cur) != MacroCode.text:
        _modules[_mod_cur] = MacroCode.text
        _mark_dirty()


def _mod_run_panel():
    _mod_save_editor()
    rec = _mod_run(_mod_cur, str(_modules.get(_mod_cur, "")))
    if rec["error"]:
        return "⚠ " + rec["error"]
    return "\n".join(rec["log"]) if rec["log"] else "✓ ran"


def macroPick_Change(choice=None):
    pick = str(choice) if choice is not None else _hook("getText", "macroPick") or ""
    if pick == "▣ New UserForm…":
        _hook("_uf_new")
    elif pick.startswith("▣ "):
        _hook("_uf_open_code", pick[2:])
    elif pick.startswith("▤ "):
        _mod_open_panel(pick[2:])
    else:
        _mp_mode_set("macro")
        if pick in _macros:
            MacroCode.text = _macros[pick]
            MacroOut.text = "Loaded macro: " + pick
        elif pick in _EX_BY_NAME:
            MacroCode.text = _EX_BY_NAME[pick]
            MacroOut.text = "Loaded example: " + pick


def _macro_save_as(name, code):
    # Stores a macro under a name; the refusal text, or "".
    if not _MACRO_NAME_RX.match(name):
        return "Macro names: letters, digits and _ only, starting with a letter."
    _macros[name] = code
    _mark_dirty()
    return ""


def mSaveMacro_Click():
    if _mp_mode == "funcs":
        mRun_Click()
        return
    if _mp_mode == "module":
        _mod_save_editor()
        MacroOut.text = "Saved module " + _mod_cur
        return
    if _mp_mode == "form":
        _hook("_uf_save_code")
        _mark_dirty()
        return
    name = inputbox("Save this macro as (letters, digits, _):", "MyMacro")
    if name is None or name == "":
        return
    name = str(name).strip()
    refusal = _macro_save_as(name, MacroCode.text)
    if refusal:
        msgbox(refusal)
        return
    _macro_list_paint()
    MacroOut.text = "Saved macro: " + name + "  (stored in the workbook)"


def mDelMacro_Click():
    global _mod_cur
    pick = str(_hook("getText", "macroPick") or "")
    if _mp_mode == "module" and not pick.startswith("▤ ") and _mod_cur:
        pick = "▤ " + _mod_cur
    if pick.startswith("▤ ") and pick[2:] in _modules:
        name = pick[2:]
        if confirm("Delete the module " + name + "?"):
            del _modules[name]
            _mod_cur = ""
            _mp_mode_set("macro")
            MacroCode.text = ""
            _mark_dirty()
            MacroOut.text = "Deleted module: " + name
            _macro_list_paint()
    elif pick.startswith("▣ ") and pick[2:] in _userforms:
        name = pick[2:]
        if confirm("Delete the UserForm " + name + " and its code?"):
            del _userforms[name]
            _mark_dirty()
            MacroOut.text = "Deleted UserForm: " + name
            _macro_list_paint()
    elif pick in _macros:
        del _macros[pick]
        _mark_dirty()
        MacroOut.text = "Deleted macro: " + pick
        _macro_list_paint()
    else:
        MacroOut.text = "Pick a saved macro to delete first."


def MacroCode_RunKey(*args):
    mRun_Click()


# ---- formula functions from code -------------------------------------------------------

def _py_defs(src):
    lines = str(src).split("\n")
    out = []
    for i, line in enumerate(lines):
        if not line.startswith("def"):
            continue
        m = _PY_DEF_RX.match(line)
        if not m:
            continue
        doc = ""
        if i + 1 < len(lines):
            nxt = lines[i + 1].strip()
            for q in ('"""', "'''"):
                if nxt.startswith(q):
                    body = nxt[3:]
                    end = body.find(q)
                    doc = (body if end < 0 else body[:end]).strip()
                    break
        out.append((m.group(1), m.group(2).strip(), doc))
    return out


def _py_arg(a):
    if a is None or a is _BLANK:
        return None
    if isinstance(a, list):
        rows = [[_py_arg(x) for x in r] if isinstance(r, list) else _py_arg(r) for r in a]
        if rows and all(isinstance(r, list) for r in rows):
            if len(rows) == 1:
                return rows[0]
            if all(len(r) == 1 for r in rows):
                return [r[0] for r in rows]
        return rows
    return a


def _py_wrap(fn):
    def cellfn(*args):
        return fn(*[_py_arg(a) for a in args])
    cellfn.__name__ = getattr(fn, "__name__", "cellfn")
    return cellfn


def _py_unregister():
    global _py_names, _py_docs
    for n in _py_names:
        _funcs.pop(n, None)
    _py_names = []
    _py_docs = {}


def _py_apply(src, quiet=False):
    global _pyfuncs_src, _py_names, _py_docs, _py_on
    ns = {}
    for name in _MACRO_UI_FNS:
        ns[name] = _macro_blocked(name)
    for name in _MACRO_UI_NAMES:
        ns[name] = None
    _py_on = True
    try:
        compiled = compile(str(src), "<python functions>", "exec")
        _user_code(lambda: exec(compiled, ns))
    except Exception as e:
        return False, "⚠ The code has an error: " + (str(e) or type(e).__name__)
    taken = []
    skipped = []
    docs = {}
    for name, params, doc in _py_defs(src):
        if name.startswith("_") or not callable(ns.get(name)):
            continue
        up = name.upper()
        if up in _BUILTINS or (up in _funcs and up not in _py_names):
            if up not in skipped:
                skipped.append(up)
            continue
        if up in docs:
            continue
        args = [p.split("=")[0].strip() for p in params.split(",") if p.strip()]
        taken.append((up, ns[name]))
        docs[up] = (up + "(" + ", ".join(args) + ")", doc or "A Python function of this workbook.")
    _py_unregister()
    for up, fn in taken:
        _funcs[up] = _py_wrap(fn)
    _pyfuncs_src = str(src)
    _py_names = [up for up, _ in taken]
    _py_docs = docs
    if not quiet:
        recalc()
        _repaint()
        _hook("_funclist_refresh")
    if _py_names:
        msg = "✓ Ready: " + ", ".join(docs[u][0] for u in _py_names)
    else:
        msg = "No def found — write def NAME(arguments):"
    if skipped:
        msg += "\n⚠ Not used (a built-in function has this name): " + ", ".join(skipped)
    return True, msg


def _py_load(src, trusted):
    global _pyfuncs_src, _py_on
    _py_unregister()
    _pyfuncs_src = src if isinstance(src, str) else ""
    _py_on = False
    if not _pyfuncs_src.strip():
        return
    if not trusted:
        k = _choose_index("This workbook has Python functions — code that runs on this Mac.\n\n"
                          "Enable them only when you trust the file.", ["Keep Them Off", "Enable"])
        if k != 1:
            _status("Python functions are off. Functions ▸ Python Functions… shows the code; "
                    "✓ Apply turns them on.")
            return
    _py_apply(_pyfuncs_src, True)


def _pyfuncs_clear():
    # The workbook reset: no functions of the old book stay registered.
    _py_unregister()


def mPyFuncs_Click():
    if _hook("_ide_open_funcs"):
        return
    _mp_mode_set("funcs")
    MacroCode.text = _pyfuncs_src or _PY_TEMPLATE
    text = "Write def NAME(arguments): … and push ✓ Apply. Then use =NAME(…) in any cell."
    if _py_names:
        text += "\nIn use now: " + ", ".join(_py_docs[n][0] for n in _py_names)
    MacroOut.text = text
