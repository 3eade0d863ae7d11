# The update check: at most once a day at start, and from Help ▸ Check for
# Updates…, the version file on the maker's site is read through the host's
# http_stream; a newer version shows a notice whose button opens the release
# page. One check waits at a time; an answer after the time-out is ignored.
# The version file's address may be replaced through SARNET_UPDATE_URL (a
# test's server on this computer, a staging site).

_VERSION = "1.1"
_PRODUCT = "Sarnet"
_UPD_SITE = "https://sarnet.app"
_UPD_PAGE = _UPD_SITE + "/"
_UPD_TIMEOUT_MS = 8000
_UPD_DAY = 86400.0
_UPD_CONTROLS = ("updPanel", "updTitle", "updText", "updGet", "updLater")
_upd_running = False
_upd_task = None
_upd_timer = None
_upd_manual = False
_upd_info = None


def _upd_url():
    return os.environ.get("SARNET_UPDATE_URL", "") or _UPD_SITE + "/Sarnet-version.json"


def _upd_parse(v):
    v = str(v).strip()
    if v[:1] in ("v", "V"):
        v = v[1:]
    out = []
    for part in v.split("."):
        m = re.match(r"\d+", part)
        if not m:
            return None
        out.append(int(m.group(0)))
    return out


def _upd_newer(latest, current):
    a = _upd_parse(latest)
    b = _upd_parse(current)
    if a is None or b is None:
        return False
    n = max(len(a), len(b))
    a = a + [0] * (n - len(a))
    b = b + [0] * (n - len(b))
    return a > b


@_hooked
def _update_check():
    _upd_start()


def _upd_start():
    last = _upd_checked()
    now = time.time()
    due = _pref_upd and (last <= 0 or last > now or now - last >= _UPD_DAY)
    if due:
        _upd_mark(now)
        _upd_check(False)


def _upd_check(manual):
    global _upd_running, _upd_manual, _upd_timer, _upd_task
    if _upd_running:
        if manual:
            _upd_manual = True
        return
    _upd_running = True
    _upd_manual = bool(manual)
    _upd_timer = after(_UPD_TIMEOUT_MS, "_upd_timeout")
    _upd_task = http_stream("GET", _upd_url(), {}, "", "_upd_on_lines", "_upd_on_done")


def _upd_on_lines(lines):
    pass


def _upd_stop():
    global _upd_running, _upd_timer
    _upd_running = False
    if _upd_timer is not None:
        try:
            cancel(_upd_timer)
        except Exception:
            pass
        _upd_timer = None
    if _upd_manual:
        _status("")


def _upd_on_done(info):
    global _upd_info
    if not _upd_running:
        return
    _upd_stop()
    rec = None
    if isinstance(info, dict) and info.get("ok"):
        try:
            d = json.loads("\n".join(str(x) for x in info.get("lines") or []))
        except Exception:
            d = None
        if isinstance(d, dict) and isinstance(d.get("version"), str) and d["version"].strip():
            page = d.get("page")
            rec = {"version": d["version"].strip(), "date": d.get("date") if isinstance(d.get("date"), str) else "",
                   "note": d.get("note") if isinstance(d.get("note"), str) else "",
                   "page": page if isinstance(page, str) and page.startswith("https://") else _UPD_PAGE}
    if rec is None:
        _upd_not_read()
        return
    rec["newer"] = _upd_newer(rec["version"], _VERSION)
    _upd_info = rec
    if rec["newer"]:
        _upd_notice(rec)
    elif _upd_manual:
        msgbox(_PRODUCT + " " + _VERSION + " is the newest version.")


def _upd_timeout():
    global _upd_task
    if not _upd_running:
        return
    _upd_stop()
    if _upd_task is not None:
        try:
            cancel(_upd_task)
        except Exception:
            pass
        _upd_task = None
    _upd_not_read()


def _upd_not_read():
    if _upd_manual:
        msgbox(_PRODUCT + " could not read the version file from " + _UPD_SITE + ".\n\n"
               "Check the internet connection and try again later, or see " + _UPD_PAGE)


def _upd_notice(rec):
    setText("updTitle", _PRODUCT + " " + rec["version"] + " is available")
    setText("updText", ("Released " + rec["date"] + ". " if rec["date"] else "")
            + (rec["note"] + " " if rec["note"] else "") + "You have " + _VERSION + ".")
    for n in _UPD_CONTROLS:
        setVisible(n, True)


def updGet_Click():
    updLater_Click()
    openExternal((_upd_info or {}).get("page") or _UPD_PAGE)


def updLater_Click():
    for n in _UPD_CONTROLS:
        setVisible(n, False)


def mCheckUpdates_Click():
    _status("Asking " + _UPD_SITE + " for a newer " + _PRODUCT + "…")
    _upd_check(True)
