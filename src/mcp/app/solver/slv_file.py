# Solver models: one per sheet, kept with the workbook, and their .xlsx
# form as hidden defined names local to the sheet, written and read as
# Excel writes them.

_SLV_DEFAULTS = (
    ("obj", ""), ("sense", "Max"), ("val", "0"), ("vars", ""), ("nonneg", True),
    ("method", "Automatic"), ("tol", "1e-6"), ("iter", "1000"), ("time", "100"), ("multi", False),
    ("pop", ""), ("seed", "1"), ("ignint", False), ("central", False))
_SLV_SENSE_NUM = {"Max": 1, "Min": 2, "Value Of": 3}
_SLV_REL_NUM = {"<=": 1, "=": 2, ">=": 3, "int": 4, "bin": 5}
_SLV_ENG_NUM = {"GRG Nonlinear": 1, "Simplex LP": 2, "Evolutionary": 3}
# An imported limit of this size means none: the defaults stand for it.
_SLV_NO_LIMIT = "2147483647"
_SLV_REF_RX = re.compile(r"([A-Z]{1,3})([0-9]+)(?::([A-Z]{1,3})([0-9]+))?\Z")


def _slv_new_model():
    m = dict(_SLV_DEFAULTS)
    m["cons"] = []
    return m


def _slv_model_of(d):
    # A stored model with the keys an older file lacks given their defaults.
    m = _slv_new_model()
    if isinstance(d, dict):
        m.update(d)
    if not isinstance(m["cons"], list):
        m["cons"] = []
    return m


def _slv_abs(sheet, text):
    # A cell list in absolute form with its sheet, comma-separated; a part
    # that is no cell or range (a defined name) as typed.
    out = []
    for p in re.split(r"[,;]", str(text)):
        p = p.strip()
        if not p:
            continue
        m = _SLV_REF_RX.match(p.rpartition("!")[2].replace("$", "").upper())
        if m is None:
            out.append(p)
            continue
        t = sheet + "!$" + m.group(1) + "$" + m.group(2)
        if m.group(3):
            t += ":$" + m.group(3) + "$" + m.group(4)
        out.append(t)
    return ",".join(out)


def _slv_is_number(text):
    try:
        float(str(text).strip())
        return True
    except ValueError:
        return False


def _slv_xlsx_names(sheet, m):
    # The model's hidden names, in Excel's order: [(name, value text)].
    m = _slv_model_of(m)
    cons = [c for c in m["cons"] if isinstance(c, dict)]
    out = [("solver_opt", _slv_abs(sheet, m["obj"])),
           ("solver_typ", str(_SLV_SENSE_NUM.get(m["sense"], 1))),
           ("solver_val", str(m["val"]).strip() or "0"),
           ("solver_adj", _slv_abs(sheet, m["vars"])),
           ("solver_neg", "1" if m["nonneg"] else "2"),
           ("solver_num", str(len(cons)))]
    for k, c in enumerate(cons, 1):
        rel = c.get("rel", "<=")
        rhs = str(c.get("rhs", "")).strip()
        if rel == "int":
            rhs = '"integer"'
        elif rel == "bin":
            rhs = '"binary"'
        elif not _slv_is_number(rhs):
            rhs = _slv_abs(sheet, rhs.lstrip("="))
        out += [("solver_lhs" + str(k), _slv_abs(sheet, c.get("lhs", ""))),
                ("solver_rel" + str(k), str(_SLV_REL_NUM.get(rel, 1))),
                ("solver_rhs" + str(k), rhs)]
    out += [("solver_eng", str(_SLV_ENG_NUM.get(m["method"], 1))),
            ("solver_cvg", str(m["tol"]).strip() or "0"),
            ("solver_pre", "0.000001"),
            ("solver_itr", str(m["iter"]).strip() or "0"),
            ("solver_tim", str(m["time"]).strip() or "0"),
            ("solver_msl", "1" if m["multi"] else "2"),
            ("solver_rsd", str(m["seed"]).strip() or "0"),
            ("solver_ssz", str(m["pop"]).strip() or "100"),
            ("solver_rlx", "1" if m["ignint"] else "2"),
            ("solver_drv", "2" if m["central"] else "1"),
            ("solver_ver", "3")]
    if m["method"] not in _SLV_ENG_NUM:
        out.append(("solver_snm", str(m["method"])))
    return out


def _slv_defined_names():
    # <definedName> elements of every sheet's model that has an objective.
    out = []
    for i, name in enumerate(_sheetnames):
        m = _slv_models.get(name)
        if not isinstance(m, dict) or not str(m.get("obj", "")).strip():
            continue
        for nm, v in _slv_xlsx_names(name, m):
            out.append('<definedName name="' + nm + '" localSheetId="' + str(i) + '" hidden="1">'
                       + _xesc(v) + "</definedName>")
    return out


def _slv_plain_refs(text):
    # An imported cell list: quotes, a leading "=", sheets and "$" dropped.
    t = str(text).strip()
    if t.startswith("="):
        t = t[1:]
    out = []
    for p in t.split(","):
        p = p.replace('"', "").replace("'", "").strip()
        p = p.rpartition("!")[2].replace("$", "").strip()
        if p:
            out.append(p)
    return ", ".join(out)


def _slv_from_names(d):
    # A model from one sheet's "solver_" names ({name: text}).
    m = _slv_new_model()

    def get(k, default=""):
        return str(d.get(k, default)).strip()
    m["obj"] = _slv_plain_refs(get("solver_opt"))
    m["sense"] = {"1": "Max", "2": "Min", "3": "Value Of"}.get(get("solver_typ"), "Max")
    m["val"] = get("solver_val", "0") or "0"
    m["vars"] = _slv_plain_refs(get("solver_adj"))
    m["nonneg"] = get("solver_neg", "1") != "2"
    try:
        n = int(float(get("solver_num", "0")))
    except ValueError:
        n = 0
    for k in range(1, min(n, 10000) + 1):
        rel = {"1": "<=", "2": "=", "3": ">=", "4": "int", "5": "bin"}.get(get("solver_rel" + str(k)))
        if rel is None:
            continue
        rhs = ""
        if rel not in ("int", "bin"):
            rhs = get("solver_rhs" + str(k)).lstrip("=").strip()
            if not _slv_is_number(rhs):
                rhs = _slv_plain_refs(rhs)
        m["cons"].append({"lhs": _slv_plain_refs(get("solver_lhs" + str(k))), "rel": rel, "rhs": rhs})
    snm = get("solver_snm")
    m["method"] = snm or {"1": "GRG Nonlinear", "2": "Simplex LP", "3": "Evolutionary"}.get(
        get("solver_eng"), "Automatic")
    m["tol"] = get("solver_cvg") or m["tol"]
    itr = get("solver_itr")
    m["iter"] = "1000" if itr in ("", _SLV_NO_LIMIT) else itr
    tim = get("solver_tim")
    m["time"] = "100" if tim in ("", _SLV_NO_LIMIT) else tim
    m["multi"] = get("solver_msl") == "1"
    pop = get("solver_ssz")
    m["pop"] = "" if pop in ("", "100") else pop
    m["seed"] = get("solver_rsd") or m["seed"]
    m["ignint"] = get("solver_rlx") == "1"
    m["central"] = get("solver_drv") == "2"
    return m
