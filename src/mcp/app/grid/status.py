# The two status lines: the figures of the selected block in statusBar and
# the position line in statusLeft. Which figures show is a user setting.

_STAT_LABELS = {"Sum": "Sum", "Average": "Average", "Count": "Count", "Numbers": "Numerical Count",
                "Min": "Min", "Max": "Max", "Median": "Median", "Mode": "Mode", "StdDev": "Std Dev",
                "Range": "Range", "Distinct": "Distinct Count"}
_STAT_SHOWN = {"Numbers": "Numbers", "StdDev": "Std Dev", "Distinct": "Distinct"}


def _stat_values(r0, c0, r1, c1):
    # The block's computed values in block order (row by row); a block much
    # larger than the sheet's values visits the values instead.
    if (r1 - r0 + 1) * (c1 - c0 + 1) > 2 * len(_val):
        found = []
        for k, v in _val.items():
            m = _KEY_RE.match(k)
            if m:
                r, c = int(m.group(2)) - 1, _colnum(m.group(1))
                if r0 <= r <= r1 and c0 <= c <= c1:
                    found.append(((r, c), k, v))
        found.sort(key=lambda t: t[0])
        return [(k, v) for _, k, v in found]
    out = []
    for r in range(r0, r1 + 1):
        rs = str(r + 1)
        for c in range(c0, c1 + 1):
            k = _COLL[c] + rs
            if k in _val:
                out.append((k, _val[k]))
    return out


def _round_float(x, places):
    return round(x, places) if isinstance(x, float) else x


def _stat_figures(r0, c0, r1, c1):
    cells = [(k, v) for k, v in _stat_values(r0, c0, r1, c1) if v is not None and v is not _BLANK and v != ""]
    nums = [v for _, v in cells if _is_num(v)]
    fig = {"Count": len(cells), "Numbers": len(nums)}
    if "Distinct" in _status_stats:
        fig["Distinct"] = len(set(_disp(k) for k, _ in cells))
    if nums:
        n = len(nums)
        total = sum(nums)
        fig["Sum"] = total
        fig["Average"] = round(total / n, 4)
        fig["Min"], fig["Max"] = min(nums), max(nums)
        fig["Range"] = _round_float(fig["Max"] - fig["Min"], 6)
        s = sorted(nums)
        fig["Median"] = _round_float(s[n // 2] if n % 2 else (s[n // 2 - 1] + s[n // 2]) / 2, 6)
        counts = {}
        for v in nums:
            counts[v] = counts.get(v, 0) + 1
        top = max(counts.values())
        if top > 1:
            fig["Mode"] = _round_float(next(v for v in nums if counts[v] == top), 6)
        if n >= 2:
            mean = total / n
            fig["StdDev"] = round((sum((v - mean) ** 2 for v in nums) / (n - 1)) ** 0.5, 6)
    return fig


@_hooked
def _status_figures():
    if not _selrange:
        return
    fig = _stat_figures(*_selrange)
    parts = [_STAT_SHOWN.get(k, k) + ": " + str(fig[k]) for k in _STAT_KEYS if k in _status_stats and k in fig]
    _status("    ".join(parts))


@_hooked
def _stat_menu_paint():
    for k in _STAT_KEYS:
        caption = ("✓ " if k in _status_stats else "    ") + _STAT_LABELS[k]
        _menu_text("mStat" + k, caption)


@_hooked
def _status_left():
    book = re.split(r"[/\\]", _bookpath)[-1] if _bookpath else "untitled"
    parts = [_active or "A1", _cur, book + ("*" if _dirty else ""),
             "calc " + ("manual" if _manual else "auto"), _ZOOM_PCT[_zoom]]
    setText("statusLeft", "  ·  ".join(parts))


def statusBar_Click():
    PopupMenu("Status Bar Figures")


def _stat_handler(key):
    return lambda: _stat_toggle(key)


# View ▸ Status Bar and the status bar's own popup toggle one figure each;
# handlers are found by name, so each is a name of its own.
(
    mStatSum_Click, mStatAverage_Click, mStatCount_Click, mStatNumbers_Click, mStatMin_Click,
    mStatMax_Click, mStatMedian_Click, mStatMode_Click, mStatStdDev_Click, mStatRange_Click,
    mStatDistinct_Click
) = [_stat_handler(k) for k in _STAT_KEYS]
(
    sbSum_Click, sbAverage_Click, sbCount_Click, sbNumbers_Click, sbMin_Click, sbMax_Click,
    sbMedian_Click, sbMode_Click, sbStdDev_Click, sbRange_Click, sbDistinct_Click
) = [_stat_handler(k) for k in _STAT_KEYS]
