# The Solver window: its fields show the model of the current sheet, and
# every field change is stored in that model at once. The constraint list
# has an editor (left side, relation, right side) that edits the selected
# constraint as it is typed; with nothing selected, Add appends one.

_SLV_TEXT_FIELDS = (("slvObj", "obj"), ("slvVal", "val"), ("slvVars", "vars"), ("slvTol", "tol"),
                    ("slvIter", "iter"), ("slvTime", "time"), ("slvPop", "pop"), ("slvSeed", "seed"))
_SLV_CHECK_FIELDS = (("slvNonneg", "nonneg"), ("slvMulti", "multi"), ("slvIgnInt", "ignint"),
                     ("slvCentral", "central"))
_SLV_CHOICE_FIELDS = (("slvSense", "sense", ("Max", "Min", "Value Of")),
                      ("slvMethod", "method", ("Automatic", "Simplex LP", "GRG Nonlinear", "Nelder-Mead",
                                               "Evolutionary")))
_SLV_RELS = ("<=", "=", ">=", "int", "bin")
_SLV_HINTS = {
    "Automatic": "Automatic: Simplex LP when the model is linear, else GRG Nonlinear.",
    "Simplex LP": "Simplex LP: exact for linear models; shadow prices in the report.",
    "GRG Nonlinear": "GRG Nonlinear: quasi-Newton in the bounds; constraints by an augmented Lagrangian. "
                     "Multistart for many optima.",
    "Nelder-Mead": "Nelder-Mead: no derivatives — for IF, ABS, MAX, lookups and other kinks.",
    "Evolutionary": "Evolutionary: differential evolution, global; give bounds for every variable cell.",
}
_SLV_WINDOW = ("slvPanel", "slvMsg", "slvSolve", "slvStop", "slvKeep", "slvRestore", "slvClose", "slvReport",
               "slvReset", "slvObjLbl", "slvObj", "slvSense", "slvVal", "slvVarsLbl", "slvVars", "slvCons",
               "slvLhs", "slvRel", "slvRhs", "slvAdd", "slvDel", "slvMethod", "slvHint", "slvTol", "slvIter",
               "slvTime", "slvPop", "slvSeed", "slvNonneg", "slvMulti", "slvIgnInt", "slvCentral")

# The selected constraint's index in the list, or -1.
_slv_sel = [-1]


def _slv_model():
    # The current sheet's model, made on its first change.
    m = _slv_models.get(_cur)
    if not isinstance(m, dict):
        m = _slv_new_model()
        _slv_models[_cur] = m
    return m


def _slv_show(on):
    for n in _SLV_WINDOW:
        setVisible(n, on)


def mSolver_Click():
    m = _slv_model()
    fresh = not str(m.get("obj", "")).strip()
    if fresh and _active and str(_raw.get(_active, "")).startswith("="):
        m["obj"] = _active
    _slv_sel[0] = -1
    _solver_refresh()
    _slv_show(True)
    if fresh:
        _slv_say("Set the objective, the variable cells and the constraints; each change applies at once. "
                 "▶ Solve, then Keep or Restore.")


def slvClose_Click():
    _slv_show(False)


@_hooked
def _solver_refresh():
    # The fields from the current sheet's model (also on a sheet switch).
    m = _slv_model_of(_slv_models.get(_cur))
    for ctl, key in _SLV_TEXT_FIELDS:
        setText(ctl, str(m[key]))
    for ctl, key in _SLV_CHECK_FIELDS:
        setChecked(ctl, bool(m[key]))
    for ctl, key, _allowed in _SLV_CHOICE_FIELDS:
        setText(ctl, str(m[key]))
    setText("slvHint", _SLV_HINTS.get(m["method"], ""))
    if not 0 <= _slv_sel[0] < len(m["cons"]):
        _slv_sel[0] = -1
    _slv_cons_paint(m)


def _slv_cons_paint(m):
    items = [_slv_con_text(c) for c in m["cons"]]
    setData("slvCons", items)
    k = _slv_sel[0]
    setText("slvCons", items[k] if k >= 0 else "")
    c = m["cons"][k] if k >= 0 else {}
    setText("slvLhs", str(c.get("lhs", "")))
    rel = c.get("rel", "<=")
    setText("slvRel", rel)
    setText("slvRhs", {"int": "integer", "bin": "binary"}.get(rel, str(c.get("rhs", ""))))


def _slv_field(ctl, key):
    _slv_model()[key] = str(getText(ctl))
    _mark_dirty()


def _slv_check(ctl, key):
    _slv_model()[key] = bool(getChecked(ctl))
    _mark_dirty()


def _slv_choice(ctl, key, allowed):
    t = str(getText(ctl)).strip()
    if t in allowed:
        _slv_model()[key] = t
        _mark_dirty()
    return t


def slvObj_Change():
    _slv_field("slvObj", "obj")


def slvVal_Change():
    _slv_field("slvVal", "val")


def slvVars_Change():
    _slv_field("slvVars", "vars")


def slvTol_Change():
    _slv_field("slvTol", "tol")


def slvIter_Change():
    _slv_field("slvIter", "iter")


def slvTime_Change():
    _slv_field("slvTime", "time")


def slvPop_Change():
    _slv_field("slvPop", "pop")


def slvSeed_Change():
    _slv_field("slvSeed", "seed")


def slvNonneg_Change():
    _slv_check("slvNonneg", "nonneg")


def slvMulti_Change():
    _slv_check("slvMulti", "multi")


def slvIgnInt_Change():
    _slv_check("slvIgnInt", "ignint")


def slvCentral_Change():
    _slv_check("slvCentral", "central")


def slvSense_Change():
    _slv_choice("slvSense", "sense", _SLV_CHOICE_FIELDS[0][2])


def slvMethod_Change():
    t = _slv_choice("slvMethod", "method", _SLV_CHOICE_FIELDS[1][2])
    if t in _SLV_HINTS:
        setText("slvHint", _SLV_HINTS[t])
        _slv_say(_SLV_HINTS[t])


# ---- the constraint list and its editor -------------------------------------------------

def slvCons_Change():
    # A list entry chosen: the list reports its text (or its position).
    m = _slv_model()
    t = str(getText("slvCons")).strip()
    items = [_slv_con_text(c) for c in m["cons"]]
    if t in items:
        _slv_sel[0] = items.index(t)
    elif t.isdigit() and int(t) < len(items):
        _slv_sel[0] = int(t)
    else:
        _slv_sel[0] = -1
    _slv_cons_paint(m)


def _slv_edit_selected(change):
    m = _slv_model()
    k = _slv_sel[0]
    if not 0 <= k < len(m["cons"]):
        return
    change(m["cons"][k])
    _mark_dirty()
    setData("slvCons", [_slv_con_text(c) for c in m["cons"]])
    setText("slvCons", _slv_con_text(m["cons"][k]))


def slvLhs_Change():
    t = str(getText("slvLhs")).strip()
    _slv_edit_selected(lambda c: c.update(lhs=t))


def slvRel_Change():
    rel = str(getText("slvRel")).strip()
    if rel not in _SLV_RELS:
        return
    k = _slv_sel[0]
    m = _slv_model()
    was = m["cons"][k].get("rel") if 0 <= k < len(m["cons"]) else None
    if rel in ("int", "bin"):
        setText("slvRhs", "integer" if rel == "int" else "binary")
        _slv_edit_selected(lambda c: c.update(rel=rel, rhs=""))
    else:
        if was in ("int", "bin") or str(getText("slvRhs")).strip() in ("integer", "binary"):
            setText("slvRhs", "0")
            _slv_edit_selected(lambda c: c.update(rel=rel, rhs="0"))
        else:
            _slv_edit_selected(lambda c: c.update(rel=rel))


def slvRhs_Change():
    k = _slv_sel[0]
    m = _slv_model()
    if 0 <= k < len(m["cons"]) and m["cons"][k].get("rel") in ("int", "bin"):
        return
    t = str(getText("slvRhs")).strip()
    _slv_edit_selected(lambda c: c.update(rhs=t))


def slvRhs_Enter():
    if _slv_sel[0] < 0:
        slvAdd_Click()


def slvAdd_Click():
    lhs = str(getText("slvLhs")).strip() or (_active or "")
    if not lhs:
        _slv_say("Give the cell reference of the constraint (or push ⊞ and click it).")
        return
    rel = str(getText("slvRel")).strip() or "<="
    if rel not in _SLV_RELS:
        rel = "<="
    rhs = "" if rel in ("int", "bin") else (str(getText("slvRhs")).strip() or "0")
    c = {"lhs": lhs, "rel": rel, "rhs": rhs}
    m = _slv_model()
    m["cons"].append(c)
    _slv_sel[0] = len(m["cons"]) - 1
    _mark_dirty()
    _slv_cons_paint(m)
    _slv_say("Added " + _slv_con_text(c) + ". Change it in the fields; it is selected.")


def slvDel_Click():
    m = _slv_model()
    k = _slv_sel[0]
    if not 0 <= k < len(m["cons"]):
        _slv_say("Click the constraint to delete in the list first.")
        return
    c = m["cons"].pop(k)
    _slv_sel[0] = -1
    _mark_dirty()
    _slv_cons_paint(m)
    _slv_say("Deleted " + _slv_con_text(c) + ".")


def slvReset_Click():
    if not confirm("Reset all Solver options and cell selections of " + _cur + "?"):
        return
    _slv_models[_cur] = _slv_new_model()
    _slv_sel[0] = -1
    _mark_dirty()
    _solver_refresh()
    _slv_say("The Solver model of " + _cur + " is empty.")
