# User preferences and the per-user files: settings.json, ai.json and
# update.json in one per-user folder.
#
# settings.json is read and written through the host's readFile and
# writeFile (headless, writeFile writes nothing). ai.json holds an API key:
# it is written to a temporary file created with mode 0600 and renamed into
# place, so the key is never readable by others, not even for a moment.

_STAT_KEYS = ["Sum", "Average", "Count", "Numbers", "Min", "Max", "Median",
              "Mode", "StdDev", "Range", "Distinct"]
_STAT_DEFAULT = ["Average", "Count", "Numbers", "Sum"]
_ZOOM_PCT = {-1: "83%", 0: "100%", 1: "117%", 2: "133%", 3: "158%"}

_manual = False
_gridlines = True
_zoom = 0
_pref_ac = True
_pref_preview = True
_pref_upd = True
_ide_want = True
_show_formulas = False
_status_stats = [k for k in _STAT_KEYS if k in _STAT_DEFAULT]


def _cfg_dir():
    d = os.environ.get("HOME", "") + "/Library/Application Support/Sarnet"
    try:
        os.makedirs(d, exist_ok=True)
    except Exception:
        pass
    return d


def _read_json_object(path):
    try:
        text = readFile(path)
        d = json.loads(text) if text else None
    except Exception:
        d = None
    return d if isinstance(d, dict) else {}


def _settings_load():
    return _read_json_object(_cfg_dir() + "/settings.json")


def _settings_doc():
    return {
        "calc": "manual" if _manual else "auto",
        "gridlines": _gridlines, "zoom": _zoom, "autocomplete": _pref_ac,
        "preview": _pref_preview, "status_stats": list(_status_stats),
        "code_window": _ide_want, "update_check": _pref_upd,
    }


def _settings_save():
    try:
        writeFile(_cfg_dir() + "/settings.json", json.dumps(_settings_doc()))
    except Exception as e:
        _status("Could not save the settings: " + _err_text(e))


def _flag(d, key):
    v = d.get(key, True)
    return v if isinstance(v, bool) else True


def _zoom_level(v):
    if isinstance(v, bool) or not isinstance(v, (int, float)) or v != v:
        return 0
    return max(-1, min(3, int(v)))


def _calc_paint():
    _menu_text("mManualCalc", "Automatic Calculation" if _manual else "Manual Calculation")
    setText("rbCalcMode", "Manual" if _manual else "Automatic")


def _grid_paint():
    _menu_text("mGridlines", "Gridlines" if _gridlines else "Show Gridlines")
    setControlClass("Sheet", "nogrid", not _gridlines)


def _zoom_paint():
    for level, cls in ((-1, "zoomm1"), (1, "zoom1"), (2, "zoom2"), (3, "zoom3")):
        setControlClass("Sheet", cls, level == _zoom)


def _settings_apply(d):
    global _manual, _gridlines, _zoom, _pref_ac, _pref_preview, _pref_upd
    global _ide_want, _status_stats
    _manual = d.get("calc") == "manual"
    _calc_paint()
    _ide_want = _flag(d, "code_window")
    _menu_text("mIdeWindow", "Code in Its Own Window" + ("  ✓" if _ide_want else ""))
    _gridlines = _flag(d, "gridlines")
    _grid_paint()
    _zoom = _zoom_level(d.get("zoom", 0))
    _zoom_paint()
    _pref_ac = _flag(d, "autocomplete")
    _hook("_ac_apply")
    _pref_preview = _flag(d, "preview")
    _pref_upd = _flag(d, "update_check")
    stats = d.get("status_stats", _STAT_DEFAULT)
    if not isinstance(stats, list):
        stats = _STAT_DEFAULT
    _status_stats = [k for k in _STAT_KEYS if k in stats]
    _hook("_stat_menu_paint")
    _hook("_status_left")


# -- Settings panel ----------------------------------------------------

def _settings_fill():
    setText("stCalc", "Manual" if _manual else "Automatic")
    setText("stZoom", _ZOOM_PCT[_zoom])
    setChecked("stGrid", _gridlines)
    setChecked("stFormulas", _show_formulas)
    setChecked("stAC", _pref_ac)
    setChecked("stPreview", _pref_preview)
    setChecked("stUpd", _pref_upd)
    for k in _STAT_KEYS:
        setChecked("stSb" + k, k in _status_stats)


_SETTINGS_CONTROLS = ["stCalc", "stZoom", "stGrid", "stFormulas", "stAC", "stPreview",
                      "stUpd", "stReset", "stAI", "stClose"] + ["stSb" + k for k in _STAT_KEYS]


def _settings_show(on):
    setVisible("settingsPanel", on)
    for n in _SETTINGS_CONTROLS:
        setVisible(n, on)


def mSettings_Click():
    _settings_fill()
    _settings_show(True)


def stCalc_Change():
    global _manual
    want = getText("stCalc") == "Manual"
    if want != _manual:
        _manual = want
        _calc_paint()
        if not _manual:
            recalc()
            _repaint()
    _settings_save()


def stZoom_Change():
    global _zoom
    label = getText("stZoom")
    for level, text in _ZOOM_PCT.items():
        if text == label:
            _zoom = level
    _zoom_paint()
    _settings_save()


def stGrid_Change():
    global _gridlines
    _gridlines = not _gridlines
    _grid_paint()
    _settings_save()


def stFormulas_Change():
    global _show_formulas
    _show_formulas = bool(getChecked("stFormulas"))
    _repaint()


def stAC_Change():
    global _pref_ac
    _pref_ac = bool(getChecked("stAC"))
    _hook("_ac_apply")
    _settings_save()


def stPreview_Change():
    global _pref_preview
    _pref_preview = bool(getChecked("stPreview"))
    _settings_save()


def stUpd_Change():
    global _pref_upd
    _pref_upd = bool(getChecked("stUpd"))
    _settings_save()


def _stat_toggle(key):
    global _status_stats
    on = set(_status_stats) ^ {key}
    _status_stats = [k for k in _STAT_KEYS if k in on]
    _settings_save()
    _hook("_stat_menu_paint")
    _hook("_status_figures")


def stSbSum_Change():
    _stat_toggle("Sum")


def stSbAverage_Change():
    _stat_toggle("Average")


def stSbCount_Change():
    _stat_toggle("Count")


def stSbNumbers_Change():
    _stat_toggle("Numbers")


def stSbMin_Change():
    _stat_toggle("Min")


def stSbMax_Change():
    _stat_toggle("Max")


def stSbMedian_Change():
    _stat_toggle("Median")


def stSbMode_Change():
    _stat_toggle("Mode")


def stSbStdDev_Change():
    _stat_toggle("StdDev")


def stSbRange_Change():
    _stat_toggle("Range")


def stSbDistinct_Change():
    _stat_toggle("Distinct")


def stReset_Click():
    _settings_apply({})
    _settings_save()
    _settings_fill()
    _status("Settings are back to their defaults.")


def stAI_Click():
    _hook("mAISettings_Click")


def stClose_Click():
    _settings_show(False)


# -- ai.json and update.json --------------------------------------------

_AI_DEFAULT = {"provider": "off", "model": "", "url": "http://localhost:11434", "key": ""}


def _ai_cfg_load():
    d = _read_json_object(_cfg_dir() + "/ai.json")
    out = dict(_AI_DEFAULT)
    for k in _AI_DEFAULT:
        if k in d and d[k] is not None:
            out[k] = str(d[k])
    return out


def _write_private(path, text):
    # Created 0600 from the start, then renamed over the old file.
    tmp = path + ".tmp"
    try:
        os.remove(tmp)
    except OSError:
        pass
    fd = os.open(tmp, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    try:
        data = text.encode("utf-8")
        while data:
            n = os.write(fd, data)
            data = data[n:]
    except Exception:
        os.close(fd)
        os.remove(tmp)
        raise
    os.close(fd)
    os.replace(tmp, path)


def _ai_cfg_save(cfg):
    d = {k: str(cfg.get(k, _AI_DEFAULT[k])) for k in _AI_DEFAULT}
    _write_private(_cfg_dir() + "/ai.json", json.dumps(d))


def _upd_checked():
    v = _read_json_object(_cfg_dir() + "/update.json").get("checked", 0)
    return float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else 0.0


def _upd_mark(t):
    try:
        writeFile(_cfg_dir() + "/update.json", json.dumps({"checked": float(t)}))
    except Exception:
        pass
