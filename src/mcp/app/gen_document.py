#!/usr/bin/env python3
"""Builds the workbook application's form document at build time.

The script files listed in load_order.txt are joined in that order into the
document's one script; form.json gives the form, its controls and menus,
and gen_menus.py adds the parts built from other sources (the ribbon, the
Functions menu, the menus' forwarders), whose script text comes first.
Outputs:
  sarnet_app.krf        the form document (JSON)
  sarnet_app.lines.json where each source file starts in the joined script,
                        so an error's line number can be traced to its file
  document.cpp          the document without its script as mcp::app::FormText()
                        and the script as mcp::app::ScriptText(), which the
                        server writes out as the document and its .krv
                        sibling: the forms runtime then reads the script as
                        it is instead of decoding a megabyte of JSON string

The names and shapes the forms runtime insists on are checked here, so a bad
form fails the build rather than the server's start-up.
"""
import json
import os
import re
import sys

import gen_menus

_IDENT = re.compile(r"[A-Za-z_][A-Za-z0-9_]*\Z")
_TYPES = {
    "Label", "Button", "Entry", "Check", "Slider", "ProgressBar", "Select",
    "Radio", "TextArea", "ListBox", "Image", "Frame", "Timer", "Grid",
    "ListView", "TreeView", "Tabs", "NumberBox", "DatePicker", "Link", "Chart",
    "FilePicker", "PictureBox", "Shape", "Line", "Repeater", "HScrollBar",
    "VScrollBar",
}
_ORDER = "load_order.txt"


def script_files(folder):
    """The script files in load order; a script file left out of the list fails the build."""
    with open(os.path.join(folder, _ORDER), encoding="utf-8") as f:
        names = [n.strip() for n in f if n.strip() and not n.startswith("#")]
    listed = set(names)
    for root, _, files in os.walk(folder):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/")
            if f.endswith(".py") and not rel.startswith("gen_") and rel not in listed:
                raise SystemExit("%s is not listed in %s" % (rel, _ORDER))
    return names


def assemble(folder, line=1):
    """The joined script text and its line map [first line, file, lines]."""
    parts = []
    line_map = []
    for name in script_files(folder):
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            text = f.read()
        if not text.endswith("\n"):
            text += "\n"
        count = text.count("\n")
        line_map.append([line, name, count])
        parts.append(text)
        line += count
    return "".join(parts), line_map


_MODS = {"CMD": "Cmd", "COMMAND": "Cmd", "META": "Cmd", "SUPER": "Cmd", "CMDORCTRL": "Cmd",
         "CTRL": "Ctrl", "CONTROL": "Ctrl", "ALT": "Alt", "OPT": "Alt", "OPTION": "Alt",
         "SHIFT": "Shift"}
_KEYS = {"ENTER", "RETURN", "SPACE", "TAB", "DELETE", "BACKSPACE", "ESC", "ESCAPE", "LEFT",
         "RIGHT", "UP", "DOWN", "HOME", "END", "PAGEUP", "PAGEDOWN", "COMMA", "PERIOD",
         "SLASH", "MINUS", "EQUAL", "SEMICOLON", "BACKQUOTE", "QUOTE"}
_PUNCT = {"COMMA": ",", "PERIOD": ".", "SLASH": "/", "MINUS": "-", "EQUAL": "=",
          "SEMICOLON": ";", "QUOTE": "'", "BACKQUOTE": "`"}


def shortcut_norm(text):
    """Canonical text of a menu shortcut; SystemExit when the runtime would refuse it."""
    mods = set()
    key = ""
    parts = text.strip().split("+")
    for i, part in enumerate(parts):
        u = part.strip().upper()
        if u in _MODS:
            mods.add(_MODS[u])
        elif i == len(parts) - 1 and u:
            key = u
        else:
            raise SystemExit("shortcut %r: bad part %r" % (text, part))
    bare = not (mods & {"Cmd", "Ctrl", "Alt"})
    ok = key in _KEYS or re.fullmatch(r"F([1-9]|1[0-2])", key) or (
        len(key) == 1 and (key.isdigit() or "A" <= key <= "Z") and not bare)
    if not ok:
        raise SystemExit("shortcut %r is not accepted" % text)
    return "".join(m + "+" for m in ("Cmd", "Ctrl", "Alt", "Shift") if m in mods) + _PUNCT.get(key, key)


def check_form(app):
    names = set()
    forms = {f["name"] for f in app["forms"]}

    def add(name, where):
        if not _IDENT.match(name):
            raise SystemExit("%s: %r is not an identifier" % (where, name))
        if name in names or name in forms:
            raise SystemExit("%s: duplicate name %r" % (where, name))
        names.add(name)

    def menus(items, used):
        for it in items:
            if it.get("caption") != "-" and it.get("name"):
                add(it["name"], "menu")
            if it.get("shortcut"):
                if it.get("items") or not it.get("name") or it.get("caption") == "-":
                    raise SystemExit("shortcut on %r: only a named leaf item" % it.get("caption"))
                canon = shortcut_norm(it["shortcut"])
                if canon in used:
                    raise SystemExit("shortcut %s used by %s and %s" % (canon, used[canon], it["name"]))
                used[canon] = it["name"]
            menus(it.get("items", []), used)

    for form in app["forms"]:
        for c in form["controls"]:
            if c["type"] not in _TYPES:
                raise SystemExit("control %r: unknown type %r" % (c["name"], c["type"]))
            add(c["name"], "control")
        menus(form.get("menus", []), {})


def raw_string(text):
    # Raw string pieces below 16 KiB each, with a delimiter the text lacks.
    delim = "krf"
    while (")" + delim + '"') in text:
        delim += "x"
    data = text.encode("utf-8")
    chunks = []
    i = 0
    while i < len(data):
        j = min(len(data), i + 16000)
        while j < len(data) and (data[j] & 0xC0) == 0x80:
            j -= 1  # never split a UTF-8 sequence
        chunks.append(data[i:j].decode("utf-8"))
        i = j
    if not chunks:
        return '    ""'
    return "\n".join('    R"%s(%s)%s"' % (delim, c, delim) for c in chunks)


def cpp_source(form, script):
    return (
        "// Generated by gen_document.py from src/mcp/app; do not edit.\n"
        '#include "mcp/app/document.h"\n\n'
        "namespace mcp::app {\n\n"
        "namespace {\n"
        "constexpr char kForm[] =\n" + raw_string(form) + ";\n"
        "constexpr char kScript[] =\n" + raw_string(script) + ";\n"
        "}  // namespace\n\n"
        "std::string_view FormText() { return std::string_view(kForm, sizeof(kForm) - 1); }\n\n"
        "std::string_view ScriptText() { return std::string_view(kScript, sizeof(kScript) - 1); }\n\n"
        "}  // namespace mcp::app\n"
    )


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv):
    if len(argv) != 3:
        raise SystemExit("usage: gen_document.py SOURCE_DIR OUTPUT_DIR")
    src, out = argv[1], argv[2]
    with open(os.path.join(src, "form.json"), encoding="utf-8") as f:
        app = json.load(f)
    code, _ = assemble(src)
    built = gen_menus.build(src, app, code)
    code, line_map = assemble(src, built.count("\n") + 1)
    code = built + code
    app["code"] = code
    check_form(app)
    os.makedirs(out, exist_ok=True)
    doc = json.dumps(app, ensure_ascii=False, indent=1) + "\n"
    write_if_changed(os.path.join(out, "sarnet_app.krf"), doc)
    write_if_changed(os.path.join(out, "sarnet_app.lines.json"), json.dumps(line_map) + "\n")
    app["code"] = ""
    form = json.dumps(app, ensure_ascii=False, indent=1) + "\n"
    write_if_changed(os.path.join(out, "document.cpp"), cpp_source(form, code))


if __name__ == "__main__":
    main(sys.argv)
