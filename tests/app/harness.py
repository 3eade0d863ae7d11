#!/usr/bin/env python3
"""Runs the workbook application's script under CPython, headless.

Stand-ins for what the forms runtime gives the script: one global object per
control and form (with .text, .visible, .setData), the host functions with
exactly their headless answers, and the modules our interpreter provides but
CPython lacks (datatable, matplotlib.pyplot, ostrel). The script is loaded
once per App, as the server's preview does, and `call` fires McpCall and
returns McpOut's text.

Command line: harness.py DOC.krf reads lines of ["op", "args json"] on
standard input and prints McpOut's text for each.
"""
import contextlib
import io
import json
import os
import sys
import traceback
import types

_SCRIPT_NAME = "<sarnet_app>"


class Control:
    def __init__(self, name, text="", visible=True):
        self.name = name
        self.text = text
        self.visible = visible
        self.data = None

    def setData(self, rows):
        self.data = rows


def _stub_modules():
    mods = {}
    dt = types.ModuleType("datatable")

    def _unavailable(*a, **k):
        raise OSError("datatable is not available under the test harness")

    for n in ("load_csv", "open", "save", "save_csv", "info", "rows", "rows_typed",
              "find", "set_filter", "clear_filters", "stats", "unique", "sort",
              "set_cell", "set_cell_abs", "join", "group_by", "add_column",
              "append_row", "delete_rows", "load_async"):
        setattr(dt, n, _unavailable)
    dt.close = lambda t: None
    dt.load_result = lambda: ("idle", None)
    dt.load_progress = lambda: None
    mods["datatable"] = dt
    mpl = types.ModuleType("matplotlib")
    plt = types.ModuleType("matplotlib.pyplot")
    mpl.pyplot = plt
    mods["matplotlib"] = mpl
    mods["matplotlib.pyplot"] = plt
    ost = types.ModuleType("ostrel")
    ost.RUNTIME = ""
    ost.to_html = lambda spec, title=None: "<html></html>"
    mods["ostrel"] = ost
    return mods


class App:
    """One loaded application, as the server's headless preview holds it."""

    def __init__(self, doc_path, workdir):
        with open(doc_path, encoding="utf-8") as f:
            self.doc = json.load(f)
        lines_path = doc_path[:-4] + ".lines.json" if doc_path.endswith(".krf") else None
        self.line_map = []
        if lines_path and os.path.exists(lines_path):
            with open(lines_path, encoding="utf-8") as f:
                self.line_map = json.load(f)
        self.workdir = workdir
        self.props = {}
        self.timers = []
        self.stdout = ""
        for name, mod in _stub_modules().items():
            sys.modules[name] = mod
        g = {"__name__": "__main__"}
        self.g = g
        for form in self.doc["forms"]:
            g[form["name"]] = Control(form["name"], form.get("title", ""))
            for c in form.get("controls", []):
                g[c["name"]] = Control(c["name"], c.get("text", ""), not c.get("hidden", False))
        g.update(self._host_functions())
        code = compile(self.doc["code"], _SCRIPT_NAME, "exec")
        with self._in_workdir():
            self._run(lambda: exec(code, g))

    # -- host functions, headless answers -------------------------------
    def _host_functions(self):
        app = self
        g = self.g

        def setText(name, text):
            if name in g and isinstance(g[name], Control):
                g[name].text = str(text)

        def getText(name):
            c = g.get(name)
            return c.text if isinstance(c, Control) else ""

        def record(prop):
            def f(name, *args):
                app.props.setdefault(str(name), {})[prop] = args[0] if len(args) == 1 else list(args)
            return f

        def setVisible(name, on):
            c = g.get(name)
            if isinstance(c, Control):
                c.visible = bool(on)

        def getVisible(name):
            c = g.get(name)
            return c.visible if isinstance(c, Control) else False

        def readFile(path):
            try:
                with open(path, encoding="utf-8") as f:
                    return f.read()
            except (OSError, UnicodeDecodeError):
                return None

        def queue_timer(ms, fn):
            app.timers.append((ms, fn))
            return len(app.timers)

        def event_pending(*args):
            if len(args) != 1:
                raise TypeError("event_pending(name) takes 1 argument")
            return False

        def nothing(*a, **k):
            return None

        def false(*a, **k):
            return False

        h = {
            "setText": setText, "getText": getText,
            "_kr_setText": setText, "_kr_getText": getText,
            "setVisible": setVisible, "getVisible": getVisible,
            "msgbox": nothing,
            "confirm": lambda text: True,
            "inputbox": lambda prompt, default="": default,
            "choose": lambda text, buttons: -2,
            "colorDialog": lambda default="": default,
            "fontDialog": nothing,
            "openFileDialog": lambda *a: "",
            "saveFileDialog": lambda *a: "",
            "readFile": readFile,
            "writeFile": nothing,
            "setClipboardText": nothing,
            "getClipboardText": nothing,
            "after": queue_timer, "every": queue_timer, "cancel": nothing,
            "event_pending": event_pending,
            "openExternal": nothing, "quitApp": nothing,
            "spellCheck": nothing, "printHTML": false,
            "measureGrid": nothing, "userForm": nothing,
            "ideWindow": false,
            "setCodeEditor": nothing, "setAutocomplete": nothing,
            "setDrawings": nothing, "setChartLayout": nothing,
            "setChartObject": nothing, "setChartAxisFields": nothing,
            "editCell": nothing, "setGridRows": nothing, "setDataRows": nothing,
            "setFreeze": nothing, "setFilterMode": nothing, "setHiddenRows": nothing,
            "setColumnWidths": nothing, "setHiddenColumns": nothing,
            "setRowHeights": nothing, "noteCard": nothing,
            "setFormTitle": lambda t: app.props.setdefault("Form1", {}).__setitem__("title", t),
            "setDragMove": nothing, "resetDragMove": nothing,
            "setDragReorder": nothing, "setDragResize": nothing,
            "PopupMenu": nothing, "setFocus": nothing, "setData": nothing,
        }
        for prop in ("setMenuText", "setEnabled", "setFontBold", "setFontSize",
                     "setForeColor", "setBackColor", "setLeft", "setTop", "setWidth",
                     "setHeight", "setControlClass", "setChecked"):
            h[prop] = record(prop[3:])
        h["getChecked"] = lambda name: bool(app.props.get(str(name), {}).get("Checked", False))
        return h

    # -- running --------------------------------------------------------
    @contextlib.contextmanager
    def _in_workdir(self):
        old = os.getcwd()
        os.chdir(self.workdir)
        try:
            yield
        finally:
            os.chdir(old)

    def _run(self, fn):
        buf = io.StringIO()
        try:
            with contextlib.redirect_stdout(buf):
                return fn()
        except Exception as e:
            raise RuntimeError(self.describe(e)) from e
        finally:
            self.stdout = buf.getvalue()

    def where(self, line):
        """Source file and line of a line of the joined script."""
        for first, name, count in self.line_map:
            if first <= line < first + count:
                return "%s:%d" % (name, line - first + 1)
        return "line %d" % line

    def describe(self, e):
        out = ["%s: %s" % (type(e).__name__, e)]
        for fr in traceback.extract_tb(e.__traceback__):
            if fr.filename == _SCRIPT_NAME:
                out.append("  at " + self.where(fr.lineno) + " in " + fr.name)
        return "\n".join(out)

    def fire(self, handler, *args):
        with self._in_workdir():
            return self._run(lambda: self.g[handler](*args))

    def call(self, op, args_json):
        self.fire("McpCall", op, args_json)
        return self.g["McpOut"].text


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: harness.py DOC.krf < calls")
    import tempfile
    app = App(argv[1], tempfile.mkdtemp(prefix="sarnet-mcp-"))
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        op, args = json.loads(line)
        print(app.call(op, args), flush=True)


if __name__ == "__main__":
    main(sys.argv)
