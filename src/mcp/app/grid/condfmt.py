# Conditional formats: rules evaluated on the computed values at each
# repaint. A value rule compares a number; a range rule (duplicates, above or
# below the mean, colour scale, data bar, icon set) reads figures of its whole
# range, gathered once per repaint. Rules are tried in list order, the first
# match wins, and a cell's own fill beats any conditional one.

_CF_ICONS = {"traffic": ("🔴", "🟡", "🟢"), "arrows": ("⬇️", "➡️", "⬆️"), "signs": ("❌", "⚠️", "✅")}
_CF_NAMES = {"databar": "Data Bars", "colorscale": "Color Scale", "dup": "Duplicates",
             "aboveavg": "Above Average", "belowavg": "Below Average"}
_CF_OPS = {">": lambda a, b: a > b, "<": lambda a, b: a < b, ">=": lambda a, b: a >= b,
           "<=": lambda a, b: a <= b, "=": lambda a, b: a == b}

_cf_stats = []   # per rule, in list order: its range's figures (None for a value rule)


def _is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _in_rect(rng, r, c):
    return rng[0] <= r <= rng[2] and rng[1] <= c <= rng[3]


def _rect_keys(rng):
    # The keys of the rectangle that hold a computed value; a rectangle much
    # larger than the sheet's values visits the values instead.
    r0, c0, r1, c1 = rng
    if (r1 - r0 + 1) * (c1 - c0 + 1) > 2 * len(_val):
        out = []
        for k in _val:
            m = _KEY_RE.match(k)
            if m and r0 <= int(m.group(2)) - 1 <= r1 and c0 <= _colnum(m.group(1)) <= c1:
                out.append(k)
        return out
    return [_COLL[c] + str(r + 1) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)
            if _COLL[c] + str(r + 1) in _val]


def _rule_rect(rule):
    rng = rule.get("range")
    try:
        r0, c0, r1, c1 = [int(x) for x in rng]
    except Exception:
        return None
    return (min(r0, r1), min(c0, c1), max(r0, r1), max(c0, c1))


def _cf_prepare():
    global _cf_stats
    stats = []
    for rule in _cfrules:
        rect = _rule_rect(rule) if isinstance(rule, dict) and rule.get("type") else None
        if rect is None:
            stats.append(None)
            continue
        nums = []
        counts = {}
        for k in _rect_keys(rect):
            v = _val.get(k)
            if _is_num(v):
                nums.append(v)
            t = _disp(k)
            if t != "":
                counts[t] = counts.get(t, 0) + 1
        st = {"rect": rect, "counts": counts}
        if nums:
            st["min"], st["max"], st["mean"] = min(nums), max(nums), sum(nums) / len(nums)
        stats.append(st)
    _cf_stats = stats


def _cf_scale(st, v):
    span = st["max"] - st["min"]
    return (v - st["min"]) / (span or 1)


def _cf_colour(t):
    if t < 0.5:
        rgb = (2 * t * 255, 200, 0)
    else:
        rgb = (255, 200 * (1 - 2 * (t - 0.5)), 0)
    return "#" + "".join("%02X" % max(0, min(255, int(x))) for x in rgb)


def _cf_bar(st, v):
    m = min(0, st["min"])
    p = str(int((v - m) / ((st["max"] - m) or 1) * 100))
    return "linear-gradient(90deg,#8fb7f0 " + p + "%,transparent " + p + "%)"


def _cf_value_match(rule, v):
    op = _CF_OPS.get(rule.get("op"))
    if op is None or not _is_num(v):
        return False
    try:
        return op(v, float(rule.get("val")))
    except (TypeError, ValueError):
        return False


def _cf_bg(r, c, v, text):
    for i, rule in enumerate(_cfrules):
        if not isinstance(rule, dict):
            continue
        kind = rule.get("type")
        if not kind:
            rect = _rule_rect(rule) if rule.get("range") else None
            if (rect is None or _in_rect(rect, r, c)) and _cf_value_match(rule, v):
                return rule.get("bg") or "#ffc7ce"
            continue
        st = _cf_stats[i] if i < len(_cf_stats) else None
        if st is None or not _in_rect(st["rect"], r, c):
            continue
        if kind == "dup":
            if text != "" and st["counts"].get(text, 0) > 1:
                return "#ffc7ce"
            continue
        if not _is_num(v) or "mean" not in st:
            continue
        if kind == "aboveavg" and v > st["mean"]:
            return "#c6efce"
        if kind == "belowavg" and v < st["mean"]:
            return "#ffc7ce"
        if kind == "colorscale":
            return _cf_colour(_cf_scale(st, v))
        if kind == "databar":
            return _cf_bar(st, v)
    return None


def _cf_icon(r, c, v):
    if not _is_num(v):
        return None
    for i, rule in enumerate(_cfrules):
        if not isinstance(rule, dict) or rule.get("type") != "iconset":
            continue
        st = _cf_stats[i] if i < len(_cf_stats) else None
        if st is None or "mean" not in st or not _in_rect(st["rect"], r, c):
            continue
        t = _cf_scale(st, v)
        glyphs = _CF_ICONS.get(rule.get("variant"), _CF_ICONS["traffic"])
        return glyphs[0] if t < 1 / 3 else glyphs[1] if t < 2 / 3 else glyphs[2]
    return None


# -- Commands -----------------------------------------------------------

def _cf_block():
    # The selection rectangle, else the active cell, as 0-based rows.
    if _selrange:
        return list(_selrange)
    if _active:
        c, r = _split(_active)
        return [r - 1, c, r - 1, c]
    return None


def _cf_value_rule(op, word, fill):
    answer = inputbox("Highlight numeric cells " + word + ":", "0")
    if answer is None:
        return
    try:
        val = float(str(answer).strip().replace(",", "."))
    except ValueError:
        return
    if val == int(val) and abs(val) < 1e15:
        val = int(val)
    _checkpoint()
    _cfrules.append({"op": op, "val": val, "bg": fill})
    _repaint()


def _cf_range_rule(kind, variant=None):
    rng = _cf_block()
    if rng is None:
        return
    rule = {"type": kind, "range": rng}
    if variant:
        rule["variant"] = variant
    _checkpoint()
    _cfrules.append(rule)
    _repaint()
    if kind == "iconset":
        _status("Icon set (" + variant + ") applied — thirds of the range get low/mid/high icons.")


def mCondGreater_Click():
    _cf_value_rule(">", "greater than", "#ffc7ce")


def mCondLess_Click():
    _cf_value_rule("<", "less than", "#c6efce")


def mCondDuplicates_Click():
    _cf_range_rule("dup")


def mCondAboveAvg_Click():
    _cf_range_rule("aboveavg")


def mCondBelowAvg_Click():
    _cf_range_rule("belowavg")


def mCondDataBars_Click():
    _cf_range_rule("databar")


def mCondColorScale_Click():
    _cf_range_rule("colorscale")


def mCondIconTraffic_Click():
    _cf_range_rule("iconset", "traffic")


def mCondIconArrows_Click():
    _cf_range_rule("iconset", "arrows")


def mCondIconSigns_Click():
    _cf_range_rule("iconset", "signs")


def mCondClear_Click():
    if not _cfrules:
        return
    _checkpoint()
    del _cfrules[:]
    _repaint()


def _fixed_fill(pick):
    # Fills the targets that `pick` chooses (by value and display text) with
    # a plain fill of their own: not a rule, so it stays as it is.
    keys = _targets()
    if not keys:
        return
    chosen = []
    for k in keys:
        fill = pick(_val.get(k), _disp(k))
        if fill:
            chosen.append((k, fill))
    if not chosen:
        return
    _checkpoint_styles([k for k, fill in chosen])
    for k, fill in chosen:
        _style_set(k, "bg", fill)
    _repaint_cells([k for k, fill in chosen])


def mCondTopN_Click():
    answer = inputbox("Highlight the top how many values?", "3")
    try:
        n = int(str(answer).strip())
    except (TypeError, ValueError):
        return
    if n < 1:
        return
    nums = sorted((v for v in (_val.get(k) for k in _targets()) if _is_num(v)), reverse=True)
    if not nums:
        return
    floor = nums[min(n, len(nums)) - 1]
    _fixed_fill(lambda v, t: "#c6efce" if _is_num(v) and v >= floor else None)


def mCondBlanks_Click():
    _fixed_fill(lambda v, t: "#fff3a3" if t == "" else None)


def mCondErrors_Click():
    _fixed_fill(lambda v, t: "#ffc7ce" if isinstance(v, str) and v.startswith("#") else None)


# -- Manage Rules panel ---------------------------------------------------

_CF_PANEL = ["cfPanel", "cfList", "cfDelete", "cfUp", "cfDown", "cfClearAll", "cfClose"]


def _cf_rule_text(rule):
    if not rule.get("type"):
        return str(rule.get("op")) + " " + _celltext(rule.get("val")) + "  (" + str(rule.get("bg")) + ")"
    name = _CF_NAMES.get(rule["type"]) or "Icon Set: " + str(rule.get("variant"))
    rect = _rule_rect(rule)
    where = _join(rect[1], rect[0] + 1) + ":" + _join(rect[3], rect[2] + 1) if rect else ""
    return name + "  " + where


def _cf_list_paint():
    lines = [str(i + 1) + ". " + _cf_rule_text(r) for i, r in enumerate(_cfrules) if isinstance(r, dict)]
    setData("cfList", lines or ["(no rules on this sheet)"])
    setText("cfList", "")


def _cf_picked():
    text = str(getText("cfList") or "")
    head = text.split(".", 1)[0]
    if not head.isdigit():
        return None
    i = int(head) - 1
    return i if 0 <= i < len(_cfrules) else None


def mCondManage_Click():
    for n in _CF_PANEL:
        setVisible(n, True)
    _cf_list_paint()


def cfClose_Click():
    for n in _CF_PANEL:
        setVisible(n, False)


def cfDelete_Click():
    i = _cf_picked()
    if i is None:
        _status("Select a rule in the list first.")
        return
    _checkpoint()
    del _cfrules[i]
    _repaint()
    _cf_list_paint()
    _status(str(len(_cfrules)) + " rule(s) remaining.")


def _cf_swap(d):
    i = _cf_picked()
    if i is None:
        _status("Select a rule in the list first.")
        return
    j = i + d
    if not (0 <= j < len(_cfrules)):
        return
    _checkpoint()
    _cfrules[i], _cfrules[j] = _cfrules[j], _cfrules[i]
    _repaint()
    _cf_list_paint()
    setText("cfList", str(j + 1) + ". " + _cf_rule_text(_cfrules[j]))


def cfUp_Click():
    _cf_swap(-1)


def cfDown_Click():
    _cf_swap(1)


def cfClearAll_Click():
    if not _cfrules:
        _status("No rules to clear.")
        return
    _checkpoint()
    del _cfrules[:]
    _repaint()
    _cf_list_paint()
    _status("All conditional-format rules cleared.")


# -- Sparklines -----------------------------------------------------------

def _spark_nums(text):
    try:
        a, _, b = str(text).upper().partition(":")
        c0, r0 = _split(a)
        c1, r1 = _split(b or a)
    except Exception:
        return []
    out = []
    for r in range(min(r0, r1), max(r0, r1) + 1):
        for c in range(min(c0, c1), max(c0, c1) + 1):
            v = _val.get(_COLL[c] + str(r))
            if _is_num(v):
                out.append(v)
    return out


def _spark_bg(text):
    nums = _spark_nums(text)
    if len(nums) < 2:
        return None
    lo, hi = min(nums), max(nums)
    span = (hi - lo) or 1
    n = len(nums)
    pts = []
    for i, v in enumerate(nums):
        pts.append(_celltext(round(i * 100 / (n - 1), 1)) + "," + _celltext(round(21 - (v - lo) * 18 / span, 1)))
    svg = ("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 24' preserveAspectRatio='none'>"
           "<polyline points='" + " ".join(pts) + "' fill='none' stroke='%23217346' stroke-width='2'/></svg>")
    for a, b in (("<", "%3C"), (">", "%3E"), ("'", "%27"), (" ", "%20"), ('"', "%22")):
        svg = svg.replace(a, b)
    return 'url("data:image/svg+xml,' + svg + '") no-repeat center / 94% 82%'


def mSparkline_Click():
    if not _selrange:
        _status("Select the DATA range first, then Insert ▸ Sparkline.")
        return
    r0, c0, r1, c1 = _selrange
    rng = _join(c0, r0 + 1) + ":" + _join(c1, r1 + 1)
    wide = (c1 - c0) >= (r1 - r0)
    if wide:
        guess = _join(min(c1 + 1, NCOLS - 1), r0 + 1)
    else:
        guess = _join(c0, min(r1 + 2, NROWS))
    answer = inputbox("Sparkline of " + rng + " — into which cell?", guess)
    if not answer:
        return
    cell = str(answer).strip().upper().replace("$", "")
    m = _KEY_RE.fullmatch(cell)
    if not m or _colnum(m.group(1)) >= NCOLS or not (1 <= int(m.group(2)) <= NROWS):
        _status("Enter a single cell, e.g. F2.")
        return
    _checkpoint_styles([cell])
    _style_set(cell, "spark", rng)
    _repaint_cells([cell])
    _status("Sparkline in " + cell + " tracking " + rng + " (delete: clear the cell's formats).")
