# Stand-in for the formula engine until it lands; the formula engine's own files replace this one.
#
# Enough for the model and the tool operations: literals seeded by _lit,
# formulas of cell references, numbers and + - * / ^ evaluated in a simple
# fixed-point loop, failures as error values with a detail in _errdet.

_SEAM_REF = re.compile(
    r"(?:([A-Za-z][A-Za-z0-9_]*)!)?\$?([A-Z]{1,3})\$?([0-9]+)(?::\$?([A-Z]{1,3})\$?([0-9]+))?")


def _seam_translate(sheet, body):
    out = []
    for i, part in enumerate(body.split('"')):
        if i % 2:
            out.append(repr(part))
            continue

        def ref(m):
            sh = m.group(1) or sheet
            a = m.group(2) + m.group(3)
            if m.group(4):
                return "_rng(%r,%r,%r)" % (sh, a, m.group(4) + m.group(5))
            return "_cell(%r,%r)" % (sh, a)

        out.append(_SEAM_REF.sub(ref, part).replace("^", "**"))
    return "".join(out)


def _seam_sum(*args):
    t = 0
    for a in args:
        if isinstance(a, list):
            for row in a:
                for v in row:
                    if isinstance(v, (int, float)) and not isinstance(v, bool) and v is not _BLANK:
                        t += v
        else:
            t += a
    return t


def _seam_eval(sheet, text):
    code = _seam_translate(sheet, text[1:])
    env = {"_cell": _cell, "_rng": _rng, "SUM": _seam_sum}
    try:
        v = eval(code, env)
    except ZeroDivisionError as e:
        return "#DIV/0!", str(e)
    except ValueError as e:
        msg = str(e)
        if " is #" in msg:
            return msg.split(" is ", 1)[1], None
        return "#VALUE!", msg
    except Exception as e:
        return "#NAME?", str(e)
    if v is _BLANK:
        v = 0
    return _ERR_FULL(v), None


def recalc():
    _stash()
    _gval.clear()
    _errdet.clear()
    forms = []
    for sname, s in _sheets.items():
        for k, t in (s.get("raw") or {}).items():
            q = sname + "!" + k
            if isinstance(t, str) and t.startswith("="):
                forms.append((sname, q, t))
            else:
                _gval[q] = _lit(t)
    for _ in range(len(forms) + 1):
        before = dict(_gval)
        for sname, q, t in forms:
            v, det = _seam_eval(sname, t)
            _gval[q] = v
            if det is not None:
                _errdet[q] = det
            else:
                _errdet.pop(q, None)
        if _gval == before:
            break
    _val.clear()
    pre = _cur + "!"
    for q, v in _gval.items():
        if q.startswith(pre):
            _val[q[len(pre):]] = v
