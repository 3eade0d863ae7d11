# Fill Down and Fill Right, AutoFill by the fill handle with its series
# (numbers, dates, days, months, quarters, numbered text) and Fill Series.
# A formula copied to another cell has its relative references moved by the
# distance it travelled; "$" parts stay.

_AF_LISTS = (
    ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"],
    ["Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"],
    ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"],
    ["January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"],
    ["Q1", "Q2", "Q3", "Q4"],
    ["Qtr1", "Qtr2", "Qtr3", "Qtr4"],
    ["Quarter 1", "Quarter 2", "Quarter 3", "Quarter 4"],
)

_AF_TAIL_NUM = re.compile(r"(.*\D)(\d+)", re.S)
_AF_HEAD_NUM = re.compile(r"(\d+)(\D.*)", re.S)


def _fillw(src, dc, dr, target):
    if not src:
        _raw.pop(target, None)
    elif src.startswith("="):
        _raw[target] = _offset_refs(src, dc, dr)
    else:
        _raw[target] = src


def _fill_done():
    recalc()
    _repaint()


def _fill_run(c, r, down):
    # The last row (down) or column (right) the active cell fills to, from
    # the data beside it; None without such data.
    if down:
        for side in (c - 1, c + 1):
            if 0 <= side < NCOLS and r < NROWS and _nonempty(side, r + 1):
                end = r + 1
                while end < NROWS and _nonempty(side, end + 1):
                    end += 1
                return end
    else:
        for side in (r - 1, r + 1):
            if 1 <= side <= NROWS and c < NCOLS - 1 and _nonempty(c + 1, side):
                end = c + 1
                while end < NCOLS - 1 and _nonempty(end + 1, side):
                    end += 1
                return end
    return None


def _fill(down):
    if _selrange:
        r0, c0, r1, c1 = _selrange
        r0, r1 = min(r0, r1) + 1, max(r0, r1) + 1
        c0, c1 = min(c0, c1), max(c0, c1)
        _checkpoint()
        if down:
            for c in range(c0, c1 + 1):
                src = _raw.get(_join(c, r0), "")
                for r in range(r0 + 1, r1 + 1):
                    _fillw(src, 0, r - r0, _join(c, r))
        else:
            for r in range(r0, r1 + 1):
                src = _raw.get(_join(c0, r), "")
                for c in range(c0 + 1, c1 + 1):
                    _fillw(src, c - c0, 0, _join(c, r))
        _fill_done()
        return
    if not _active:
        return
    c, r = _split(_active)
    end = _fill_run(c, r, down)
    if end is None:
        return
    src = _raw.get(_active, "")
    _checkpoint()
    if down:
        for rr in range(r + 1, end + 1):
            _fillw(src, 0, rr - r, _join(c, rr))
    else:
        for cc in range(c + 1, end + 1):
            _fillw(src, cc - c, 0, _join(cc, r))
    _fill_done()


def mFillDown_Click():
    _fill(True)


def mFillRight_Click():
    _fill(False)


def _af_num_text(x):
    if float(x).is_integer():
        return str(int(x))
    return _celltext(round(x, 12))


def _af_is_datefmt(style):
    fmt = str((style or {}).get("fmt") or "").lower()
    return "date" in fmt or ("d" in fmt and "y" in fmt)


def _af_case(word, seed):
    if len(seed) > 1 and seed.isupper():
        return word.upper()
    if seed.islower():
        return word.lower()
    return word


def _af_steps(nums):
    # The constant step of a run of numbers, or None.
    step = nums[1] - nums[0]
    for a, b in zip(nums, nums[1:]):
        if abs((b - a) - step) > 1e-9:
            return None
    return step


def _af_series(seeds, styles):
    if any(not s or s.startswith("=") for s in seeds):
        return "copy"
    vals = [_lit(s) for s in seeds]
    if all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in vals):
        if len(vals) == 1:
            if not _af_is_datefmt(styles[0] if styles else None):
                return "copy"
            first = vals[0]
            return lambda k: _af_num_text(first + k + 1)
        step = _af_steps(vals)
        if step is None:
            return "copy"
        last = vals[-1]
        return lambda k: _af_num_text(last + step * (k + 1))
    low = [s.lower() for s in seeds]
    for lst in _AF_LISTS:
        lows = [w.lower() for w in lst]
        if all(s in lows for s in low):
            pos = [lows.index(s) for s in low]
            n = len(lst)
            step = (pos[1] - pos[0]) % n if len(pos) > 1 else 1
            if step == 0:
                return "copy"
            last = pos[-1]
            seed = seeds[-1]
            return lambda k: _af_case(lst[(last + step * (k + 1)) % n], seed)
    for rx, num_at in ((_AF_TAIL_NUM, 2), (_AF_HEAD_NUM, 1)):
        ms = [rx.fullmatch(s) for s in seeds]
        if not all(ms):
            continue
        around = {(m.group(1), "") if num_at == 2 else ("", m.group(2)) for m in ms}
        if len(around) != 1:
            return "copy"
        nums = [int(m.group(num_at)) for m in ms]
        step = _af_steps(nums) if len(nums) > 1 else 1
        if step is None:
            return "copy"
        before, after = around.pop()
        last = nums[-1]
        width = len(ms[-1].group(num_at))

        def nth(k):
            x = last + step * (k + 1)
            return before + (str(x).zfill(width) if x >= 0 else str(x)) + after
        return nth
    return "copy"


def _af_line(seed_keys, target_keys, along_rows):
    seeds = [_raw.get(k, "") for k in seed_keys]
    styles = [_style.get(k) for k in seed_keys]
    series = _af_series(seeds, styles)
    n = len(seed_keys)
    for k, tk in enumerate(target_keys):
        sk = seed_keys[k % n]
        if series == "copy":
            sc, sr = _split(sk)
            tc, tr = _split(tk)
            _fillw(seeds[k % n], tc - sc, tr - sr, tk)
        else:
            _raw[tk] = series(k)
        st = styles[k % n]
        if st:
            _style[tk] = dict(st)
        else:
            _style.pop(tk, None)


def Sheet_FillTo(r0, c0, r1, c1, tr, tc):
    if _hook("_dt_mode_on"):
        return
    r0, c0, r1, c1, tr, tc = int(r0), int(c0), int(r1), int(c1), int(tr), int(tc)
    if tr > r1 and tc <= c1:
        _checkpoint()
        for c in range(c0, c1 + 1):
            seeds = [_join(c, r + 1) for r in range(r0, r1 + 1)]
            targets = [_join(c, r + 1) for r in range(r1 + 1, min(tr, NROWS - 1) + 1)]
            _af_line(seeds, targets, True)
    elif tc > c1:
        _checkpoint()
        for r in range(r0, r1 + 1):
            seeds = [_join(c, r + 1) for c in range(c0, c1 + 1)]
            targets = [_join(c, r + 1) for c in range(c1 + 1, min(tc, NCOLS - 1) + 1)]
            _af_line(seeds, targets, False)
    else:
        return
    _fill_done()
    _status("Filled — series continue (numbers, dates, days, months, Item 1); formulas re-offset.")


def _fs_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def mFillSeries_Click():
    if not _selrange:
        _status("Select a range starting with one or two seed numbers, then Fill Series.")
        return
    r0, c0, r1, c1 = _selrange
    r0, r1 = min(r0, r1) + 1, max(r0, r1) + 1
    c0, c1 = min(c0, c1), max(c0, c1)
    down = (r1 - r0) >= (c1 - c0)
    lines = []
    if down:
        for c in range(c0, c1 + 1):
            lines.append([_join(c, r) for r in range(r0, r1 + 1)])
    else:
        for r in range(r0, r1 + 1):
            lines.append([_join(c, r) for c in range(c0, c1 + 1)])
    _checkpoint()
    for keys in lines:
        first = _val.get(keys[0], "")
        if not _fs_num(first):
            continue
        step = 1
        if len(keys) > 1 and _fs_num(_val.get(keys[1], "")):
            step = _val[keys[1]] - first
        for k, key in enumerate(keys):
            _raw[key] = _celltext(first + step * k)
    _fill_done()
