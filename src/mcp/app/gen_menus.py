"""The form parts that gen_document.py builds rather than reads.

- The ribbon (ribbon.json): its tab labels, the underline, each tab's
  controls laid out left to right, and the drop-down popups whose items are
  copies of menu-bar items (captions taken from the menu bar, so a caption
  is written once).
- The Functions menu: one submenu per menu category of the function
  catalogue, its names read from functions/fn_catalogue.py.
- The one-line forwarders of the menus' and the ribbon's items ("rccmBold"
  runs mBold_Click), the twins map `_CTX_TWINS` and the ribbon's `_RB_TABS`,
  as script text put before the application's files.

A forwarder whose target is missing, or an item with no handler at all,
fails the build.
"""
import ast
import json
import os
import re

# Item prefix -> target prefix; the longest prefix wins. "fn" items insert
# their function instead (see forwarder()).
_FORWARD = (("rbpm", "m"), ("rccm", "m"), ("rcm", "m"), ("hchd", "hd"), ("hrhd", "hd"),
            ("hcm", "m"), ("hrm", "m"), ("stm", "m"), ("dmdw", "dw"), ("rb", "m"))
# Item prefix -> the prefix of the menu-bar item it is a twin of.
_TWINS = (("rbpm", "m"), ("rccm", "m"), ("rcm", "m"), ("hcm", "m"), ("hrm", "m"),
          ("stm", "m"), ("sb", "mStat"))

RIBBON = "ribbon.json"
_CATALOGUE = "functions/fn_catalogue.py"
_TAB_STEP = 78  # the tab labels' pitch; the underline moves by it


def _walk(items):
    for it in items:
        yield it
        yield from _walk(it.get("items", []))


def _strip(prefix_rules, name):
    for p, t in prefix_rules:
        if name.startswith(p) and len(name) > len(p) and (name[len(p)].isupper() or name[len(p)].isdigit()):
            return t + name[len(p):]
    return None


def catalogue_menu(folder):
    """[(category, sorted names)] of the Functions menu, from the catalogue's literal tables."""
    with open(os.path.join(folder, _CATALOGUE), encoding="utf-8") as f:
        tree = ast.parse(f.read())
    lit = {}
    for node in tree.body:
        if isinstance(node, ast.Assign) and len(node.targets) == 1 and isinstance(node.targets[0], ast.Name):
            name = node.targets[0].id
            if name in ("_FN_FAMILIES", "_FN_TRANSLATED", "_FN_NOT_IN_MENU", "_FN_CATS"):
                lit[name] = ast.literal_eval(node.value)
    cat = {}
    for group, names in lit["_FN_FAMILIES"]:
        for n in names.split():
            cat.setdefault(n, group)
    for n, group in lit["_FN_TRANSLATED"]:
        cat.setdefault(n, group)
    cat["TRUE"] = cat["FALSE"] = "Logical"
    for n in lit["_FN_NOT_IN_MENU"]:
        cat.pop(n, None)
    out = []
    for group in lit["_FN_CATS"]:
        names = sorted(n for n, g in cat.items() if g == group)
        if names:
            out.append((group, names))
    left = sorted(n for n, g in cat.items() if g not in lit["_FN_CATS"] or g == "Other")
    if left or any(g == "Other" for g, _ in out):
        raise SystemExit("Functions menu: no menu category for %s" % ", ".join(left or ["Other"]))
    return out


def _functions_menu(folder):
    return {"caption": "Functions", "items": [
        {"caption": group, "items": [{"name": "fn" + n, "caption": n} for n in names]}
        for group, names in catalogue_menu(folder)]}


def _ribbon(form, spec, calls):
    """Adds the ribbon's controls and drop-down popups to the form, and what its tab labels
    and drop-down buttons call to `calls`; returns {tab: control names}."""
    by_name = {c["name"]: c for c in form["controls"]}
    bar = {it["name"]: it for m in form["menus"] if not m.get("popup") for it in _walk(m.get("items", []))
           if it.get("name")}
    top, row_y = spec["tabY"], spec["rowY"]
    tabs = {}
    for i, tab in enumerate(spec["tabs"]):
        label = {"type": "Label", "name": "rbTab" + tab["name"], "text": tab["name"],
                 "x": 12 + i * _TAB_STEP, "y": top, "width": _TAB_STEP - 4, "height": spec["tabH"],
                 "onClick": "rbTab" + tab["name"] + "_Click", "fontBold": i == 0}
        form["controls"].append(label)
        calls[label["name"]] = "_rb_show(%s)" % json.dumps(tab["name"])
        x = 12
        names = []
        for c in tab["controls"]:
            if isinstance(c, str):  # a control of form.json placed on this tab
                c = by_name[c]
            else:
                c = dict(c)
                c.setdefault("type", "Button")
                c.setdefault("onClick", c["name"] + "_Click")
                form["controls"].append(c)
            c.update({"x": x, "y": row_y, "height": spec["rowH"], "hidden": i != 0})
            x += c.get("width", 64) + 4
            names.append(c["name"])
        if x > form["width"]:
            raise SystemExit("ribbon tab %s is %d px wide" % (tab["name"], x))
        tabs[tab["name"]] = names
    form["controls"].append({"type": "Frame", "name": "rbTabLine", "text": "", "x": 12,
                             "y": top + spec["tabH"], "width": _TAB_STEP - 4, "height": 2,
                             "backColor": "#1a73e8"})
    placed = {n for names in tabs.values() for n in names}
    for dd in spec["dropdowns"]:
        if dd["button"] not in placed:
            raise SystemExit("ribbon drop-down %s: no button %s" % (dd["popup"], dd["button"]))
        calls[dd["button"]] = "PopupMenu(%s)" % json.dumps(dd["popup"])
        items = []
        for n in dd["items"]:
            if n == "-":
                items.append({"caption": "-"})
            elif n not in bar:
                raise SystemExit("ribbon drop-down %s: %s is not a menu-bar item" % (dd["popup"], n))
            else:
                items.append({"name": "rbpm" + n[1:], "caption": bar[n]["caption"]})
        form["menus"].append({"caption": dd["popup"], "popup": True, "items": items})
    return tabs


_DEF = re.compile(r"^[ \t]*def (\w+)\(", re.M)
_BOUND = re.compile(r"\b(\w+)\s*[,)=]")
def _defined_names(code):
    # Defs, and names bound in an assignment (handlers made by a factory):
    # one scan of the script, not a search of it per handler.
    return set(_DEF.findall(code)) | set(_BOUND.findall(code))


def forwarder(name, defined, calls):
    """The source of name_Click's forwarder, or None when the script handles it itself."""
    handler = name + "_Click"
    if handler in defined:
        return None
    if name in calls:
        return "def %s():\n    %s\n" % (handler, calls[name])
    if name.startswith("fn") and name[2:].isupper():
        return "def %s():\n    _insert_func(%s)\n" % (handler, json.dumps(name[2:]))
    target = _strip(_FORWARD, name)
    if target is None:
        raise SystemExit("%s has no handler" % handler)
    if target + "_Click" not in defined:
        raise SystemExit("%s would forward to %s_Click, which the script lacks" % (handler, target))
    return "def %s():\n    %s_Click()\n" % (handler, target)


def build(folder, app, code):
    """Adds the built parts to the form document; returns the script text to put first."""
    form = app["forms"][0]
    with open(os.path.join(folder, RIBBON), encoding="utf-8") as f:
        spec = json.load(f)
    menus = form["menus"]
    at = next((i for i, m in enumerate(menus) if m.get("caption") == spec["functionsBefore"]), len(menus))
    menus.insert(at, _functions_menu(folder))
    calls = {}
    tabs = _ribbon(form, spec, calls)

    bar = {it["name"] for m in menus if not m.get("popup") for it in _walk(m.get("items", [])) if it.get("name")}
    twins = {}
    items = [it["name"] for m in menus for it in _walk(m.get("items", []))
             if it.get("name") and it.get("caption") != "-"]
    for n in items:
        t = _strip(_TWINS, n)
        if t in bar:
            twins.setdefault(t, []).append(n)
    clicks = items + [c["name"] for c in form["controls"]
                      if c.get("onClick") == c["name"] + "_Click" and c["name"].startswith("rb")]
    defined = _defined_names(code)
    defs = [d for d in (forwarder(n, defined, calls) for n in clicks) if d]
    lines = ["# Built by gen_document.py from the form's menus and ribbon.json.",
             "_CTX_TWINS = {"]
    lines += ["    %s: %s," % (json.dumps(k), json.dumps(sorted(v))) for k, v in sorted(twins.items())]
    lines += ["}", "_RB_TABS = {"]
    lines += ["    %s: %s," % (json.dumps(k), json.dumps(v)) for k, v in tabs.items()]
    lines += ["}"]
    return "\n".join(lines) + "\n\n\n" + "\n\n".join(defs) + "\n\n"
