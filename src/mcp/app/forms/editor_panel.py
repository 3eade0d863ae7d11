# The editor panel: a floating window over the sheet (code, output and their
# buttons) that can be moved, resized from its corner grip, maximised and
# minimised to its title bar; it always stays whole inside the client area.

_MP_MEMBERS = ("mpPanel", "mpLbl", "mpMin", "mpMax", "macroClose", "macroPick", "exPick", "mSaveMacro",
               "mDelMacro", "MacroCode", "mRun", "MacroOut", "mpGrip")
_MP_TITLE_BAR = ("mpPanel", "mpLbl", "mpMin", "mpMax", "macroClose")
_MP_CLIENT_W, _MP_CLIENT_H = 1000, 710
_MP_MARGIN = 8
_MP_TOP = 102
_MP_BASE = (542, 142, 450, 502)
_MP_MAXI = (8, 102, 984, 600)
_MP_MINW, _MP_MINH = 440, 300
_MP_TITLE_H = 36

# The panel's rectangle and states, kept while the application runs.
_mp = {"rect": list(_MP_BASE), "max": False, "min": False}


def _win_clamp(x, y, w, h, minw, minh):
    w = max(minw, min(w, _MP_CLIENT_W - 2 * _MP_MARGIN))
    h = max(minh, min(h, _MP_CLIENT_H - _MP_MARGIN - _MP_TOP))
    x = max(_MP_MARGIN, min(x, _MP_CLIENT_W - _MP_MARGIN - w))
    y = max(_MP_TOP, min(y, _MP_CLIENT_H - _MP_MARGIN - h))
    return x, y, w, h


def _mp_layout(x, y, w, h):
    return {
        "mpPanel": (x, y, w, h),
        "macroClose": (x + 12, y + 10, 15, 15), "mpMin": (x + 32, y + 10, 15, 15), "mpMax": (x + 52, y + 10, 15, 15),
        "mpLbl": (x + 76, y + 10, max(120, w - 100), 18),
        "macroPick": (x + 14, y + 32, 160, 24), "exPick": (x + 178, y + 32, 130, 24),
        "mSaveMacro": (x + 312, y + 32, 36, 24), "mDelMacro": (x + 352, y + 32, 36, 24),
        "MacroCode": (x + 14, y + 62, w - 28, h - 176), "mRun": (x + 14, y + h - 106, 90, 26),
        "MacroOut": (x + 14, y + h - 72, w - 28, 58), "mpGrip": (x + w - 20, y + h - 20, 16, 16),
    }


def _mp_rect():
    return list(_MP_MAXI) if _mp["max"] else list(_mp["rect"])


def _macro_show(on):
    if not on:
        for n in _MP_MEMBERS:
            setVisible(n, False)
        return
    x, y, w, h = _mp_rect()
    boxes = _mp_layout(x, y, w, h)
    if _mp["min"]:
        boxes["mpPanel"] = (x, y, w, _MP_TITLE_H)
    for n in _MP_MEMBERS:
        bx, by, bw, bh = boxes[n]
        setLeft(n, bx)
        setTop(n, by)
        setWidth(n, bw)
        setHeight(n, bh)
        setVisible(n, n in _MP_TITLE_BAR or not _mp["min"])


def mpMax_Click():
    _mp["max"] = not _mp["max"]
    _mp["min"] = False
    if not _mp["max"]:
        _mp["rect"] = list(_MP_BASE)
    _macro_show(True)


def mpMin_Click():
    _mp["min"] = not _mp["min"]
    _macro_show(True)


def MpResize(dw, dh):
    x, y, w, h = _mp_rect()
    _mp["rect"] = list(_win_clamp(x, y, w + _mp_px(dw), h + _mp_px(dh), _MP_MINW, _MP_MINH))
    _mp["max"] = False
    _macro_show(True)


def MpMove(dx, dy):
    x, y, w, h = _mp_rect()
    _mp["rect"] = list(_win_clamp(x + _mp_px(dx), y + _mp_px(dy), w, h, _MP_MINW, _MP_MINH))
    _mp["max"] = False
    _macro_show(True)


def _mp_px(v):
    try:
        n = float(v)
    except (TypeError, ValueError):
        return 0
    return int(n) if math.isfinite(n) else 0


def macroClose_Click():
    _macro_show(False)


def exPick_Change():
    pick = str(getText("exPick"))
    if pick in _EX_BY_NAME:
        macroPick_Change(pick)
