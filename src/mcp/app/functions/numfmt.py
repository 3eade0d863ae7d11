# Number formats, the TEXT engine, the rounding rule and the 1900 day
# serials.
#
# Serial 1 is 1900-01-01 and serial 60 the 29 February 1900 that the
# calendar lacks, so every date before 1 March 1900 is one less than its
# true day count.  Calendar arithmetic is pure integer arithmetic over
# 400-year eras (no date module), valid for the whole proleptic calendar.

_MONTHS = ("January", "February", "March", "April", "May", "June", "July",
           "August", "September", "October", "November", "December")
_WEEKDAYS = ("Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
             "Saturday", "Sunday")
_MAX_SERIAL = 2958465   # 9999-12-31


def _days_from_civil(y, m, d):
    y -= m <= 2
    era = (y if y >= 0 else y - 399) // 400
    yoe = y - era * 400
    doy = (153 * (m + (-3 if m > 2 else 9)) + 2) // 5 + d - 1
    doe = yoe * 365 + yoe // 4 - yoe // 100 + doy
    return era * 146097 + doe - 719468


def _civil_from_days(z):
    z += 719468
    era = (z if z >= 0 else z - 146096) // 146097
    doe = z - era * 146097
    yoe = (doe - doe // 1460 + doe // 36524 - doe // 146096) // 365
    y = yoe + era * 400
    doy = doe - (365 * yoe + yoe // 4 - yoe // 100)
    mp = (5 * doy + 2) // 153
    d = doy - (153 * mp + 2) // 5 + 1
    m = mp + (3 if mp < 10 else -9)
    return y + (m <= 2), m, d


def _clean15(x):
    return float(format(x, ".15g"))


# 10.0 ** n for the usual digit counts, made by the same power.
_ROUND_P = [10.0 ** k for k in range(16)]


def _xlround(x, n=0):
    c = x.__class__
    if (c is float or c is int) and n.__class__ is int and 0 <= n < 16:
        # A plain number to a few places (most calls): the steps below
        # without the conversions and calls.
        p = _ROUND_P[n]
        r = math.floor(float(format(abs(x) * p, ".15g")) + 0.5) / p
        return -r if x < 0 else r
    try:
        x = float(x)
        n = int(float(n))
    except (TypeError, ValueError):
        return "#VALUE!"
    p = 10.0 ** n
    y = _clean15(abs(x) * p)
    r = math.floor(y + 0.5) / p
    return -r if x < 0 else r


def _serial(y, m, d):
    y = int(y)
    m = int(m)
    d = int(d)
    y += (m - 1) // 12
    m = (m - 1) % 12 + 1
    s = _days_from_civil(y, m, 1) + (d - 1) + 25569
    if y == 1900 and m <= 2:
        s -= 1
    return s


def _date_arg(v):
    # A date argument: numbers as they are; text read as a date, else as a
    # number.  The date-text reader belongs to the date functions.
    if isinstance(v, str):
        if "_dnum" in globals():
            return _dnum(v)
        return float(v)
    return v


def _ymd(serial):
    s = int(math.floor(float(_date_arg(serial)))) if not isinstance(serial, int) else serial
    if s == 60:
        return 1900, 2, 29
    if s < 60:
        s += 1
    return _civil_from_days(s - 25569)


def _is_datefmt(code):
    c = str(code).lower()
    if "yy" in c or "dd" in c or "mmm" in c:
        return True
    return any(ch in c for ch in "mdh") and not any(ch in c for ch in "0#?")


# ---- format-code tokens ------------------------------------------------------------

_DIGITPH = ("0", "#", "?")


def _fmt_sections(code):
    out = []
    cur = []
    q = False
    br = False
    i = 0
    while i < len(code):
        c = code[i]
        if c == "\\" and not q and i + 1 < len(code):
            cur.append(code[i:i + 2])
            i += 2
            continue
        if c == '"':
            q = not q
        elif c == "[" and not q:
            br = True
        elif c == "]" and not q:
            br = False
        elif c == ";" and not q and not br:
            out.append("".join(cur))
            cur = []
            i += 1
            continue
        cur.append(c)
        i += 1
    out.append("".join(cur))
    return out


def _fmt_tokens(sec):
    toks = []
    i = 0
    n = len(sec)
    while i < n:
        c = sec[i]
        low = sec[i:i + 7].lower()
        if c == '"':
            j = sec.find('"', i + 1)
            if j < 0:
                j = n
            toks.append(("lit", sec[i + 1:j]))
            i = j + 1
        elif c == "\\":
            toks.append(("lit", sec[i + 1:i + 2]))
            i += 2
        elif c == "_":
            toks.append(("lit", " "))
            i += 2
        elif c == "*":
            i += 2
        elif c == "[":
            j = sec.find("]", i)
            if j < 0:
                j = n
            inner = sec[i + 1:j]
            if re.match(r"^(h+|m+|s+)$", inner, re.I):
                toks.append(("elapsed", inner.lower()))
            i = j + 1
        elif low.startswith("am/pm"):
            toks.append(("ampm", sec[i:i + 5]))
            i += 5
        elif low.startswith("a/p"):
            toks.append(("ap", sec[i:i + 3]))
            i += 3
        elif low.startswith("general"):
            toks.append(("general", sec[i:i + 7]))
            i += 7
        elif c in "eE" and i + 1 < n and sec[i + 1] in "+-":
            toks.append(("exp", sec[i:i + 2]))
            i += 2
        elif c.lower() in "ymdhs":
            j = i
            while j < n and sec[j].lower() == c.lower():
                j += 1
            toks.append(("date", sec[i:j].lower()))
            i = j
        elif c in "0#?.,%@":
            toks.append((c, c))
            i += 1
        else:
            toks.append(("lit", c))
            i += 1
    return toks


def _is_datesec(toks):
    kinds = [k for k, _t in toks]
    if "ampm" in kinds or "ap" in kinds or "elapsed" in kinds:
        return True
    dates = [t for k, t in toks if k == "date"]
    if any(t[0] in "ydhs" for t in dates):
        return True
    return any(t[0] == "m" for t in dates) and not any(k in _DIGITPH for k in kinds)


# ---- the number renderer ------------------------------------------------------------

def _render_number(v, toks, text):
    kinds = [k for k, _t in toks]
    gen = _celltext(v)
    has_digit = any(k in _DIGITPH for k in kinds)
    if not has_digit and ("@" in kinds or "general" in kinds):
        out = []
        for k, t in toks:
            if k == "@":
                out.append(text if text is not None else gen)
            elif k == "general":
                out.append(gen)
            elif k in (",", ".", "%"):
                continue
            else:
                out.append(t)
        return "".join(out)
    ie = kinds.index("exp") if "exp" in kinds else len(toks)
    idot = None
    for i in range(ie):
        if kinds[i] == ".":
            idot = i
            break
    int_end = idot if idot is not None else ie
    int_idx = [i for i in range(int_end) if kinds[i] in _DIGITPH]
    frac_idx = [i for i in range((idot + 1) if idot is not None else ie, ie) if kinds[i] in _DIGITPH]
    exp_idx = [i for i in range(ie + 1, len(toks)) if kinds[i] in _DIGITPH]
    group = bool(int_idx) and any(kinds[i] == "," for i in range(int_idx[0], int_idx[-1]))
    last_ph = max([i for i in range(ie) if kinds[i] in _DIGITPH], default=-1)
    scale_commas = set()
    if last_ph >= 0:
        j = last_ph + 1
        while j < ie and kinds[j] in (",", "."):
            if kinds[j] == ",":
                v /= 1000.0
                scale_commas.add(j)
            j += 1
    v *= 100 ** kinds.count("%")
    nfrac = len(frac_idx)
    e = 0
    if "exp" in kinds:
        k = max(1, len(int_idx))
        eng = bool(int_idx) and kinds[int_idx[0]] == "#" and k > 1
        if v != 0:
            e = math.floor(math.log10(v))
            e = (e // k) * k if eng else e - (k - 1)
        mant = _xlround(v / 10.0 ** e, nfrac)
        if not eng and v != 0 and mant >= 10 ** max(1, k):
            e += 1
            mant = _xlround(v / 10.0 ** e, nfrac)
        v = mant
    else:
        v = _xlround(v, nfrac)
    s = format(v, "." + str(nfrac) + "f")
    ip, _dot, fp = s.partition(".")
    if not int_idx or (all(kinds[i] in ("#", "?") for i in int_idx) and ip == "0"):
        ip = ""
    fd = list(fp)
    for pos in range(len(frac_idx) - 1, -1, -1):
        ph = kinds[frac_idx[pos]]
        if ph == "0" or fd[pos] != "0":
            break
        fd[pos] = "" if ph == "#" else " "
    out_at = {}
    if int_idx:
        if group:
            zeros = sum(1 for i in int_idx if kinds[i] == "0")
            digits = ip.rjust(zeros, "0") if zeros else ip
            grouped = ""
            while len(digits) > 3:
                grouped = "," + digits[-3:] + grouped
                digits = digits[:-3]
            grouped = digits + grouped
            extra = sum(1 for i in int_idx if kinds[i] != "#") - max(len(ip), zeros)
            block = " " * max(0, extra) + grouped
            out_at[int_idx[0]] = block
            for i in int_idx[1:]:
                out_at[i] = ""
        else:
            ds = list(ip)
            for i in reversed(int_idx):
                if ds:
                    out_at[i] = ds.pop()
                else:
                    out_at[i] = {"0": "0", "?": " ", "#": ""}[kinds[i]]
            if ds:
                out_at[int_idx[0]] = "".join(ds) + out_at[int_idx[0]]
    for pos, i in enumerate(frac_idx):
        out_at[i] = fd[pos]
    out = []
    for i, (k, t) in enumerate(toks):
        if i in out_at:
            out.append(out_at[i])
        elif k == "exp":
            es = str(abs(e)).rjust(len(exp_idx), "0")
            sign = "-" if e < 0 else ("+" if t[1] == "+" else "")
            out.append(t[0] + sign + es)
        elif i in exp_idx:
            continue
        elif k == "@":
            out.append(text if text is not None else _celltext(v))
        elif k == "general":
            out.append(_celltext(v))
        elif k == ",":
            continue
        elif k == ".":
            if i == idot:
                out.append(".")
        elif k in _DIGITPH:
            continue
        else:
            out.append(t)
    return "".join(out)


# ---- the date renderer ---------------------------------------------------------------

def _render_date(v, toks):
    kinds = [k for k, _t in toks]
    dec = 0
    for i, (k, t) in enumerate(toks):
        if k == "date" and t[0] == "s" and i + 1 < len(toks) and kinds[i + 1] == ".":
            j = i + 2
            while j < len(toks) and kinds[j] == "0":
                dec += 1
                j += 1
            break
    p = 10 ** dec
    total = math.floor(v * 86400 * p + 0.5) / p
    days = int(math.floor(total / 86400))
    if days < 0 or days > _MAX_SERIAL:
        return _celltext(v)
    rest = total - days * 86400
    hh = int(rest // 3600)
    mi = int((rest % 3600) // 60)
    ss = rest - hh * 3600 - mi * 60
    y, mo, d = _ymd(days)
    half = "ampm" in kinds or "ap" in kinds
    dt = [i for i, k in enumerate(kinds) if k in ("date", "elapsed")]
    out = []
    skip = set()
    for i, (k, t) in enumerate(toks):
        if i in skip:
            continue
        if k == "date":
            c = t[0]
            n = len(t)
            if c == "y":
                out.append(str(y % 100).zfill(2) if n <= 2 else str(y).zfill(4))
            elif c == "m":
                before = [j for j in dt if j < i]
                after = [j for j in dt if j > i]
                is_min = (before and (toks[before[-1]][0] == "elapsed" or toks[before[-1]][1][0] == "h")) \
                    or (after and toks[after[0]][0] == "date" and toks[after[0]][1][0] == "s")
                if is_min:
                    out.append(str(mi).zfill(2) if n >= 2 else str(mi))
                elif n == 1:
                    out.append(str(mo))
                elif n == 2:
                    out.append(str(mo).zfill(2))
                elif n == 3:
                    out.append(_MONTHS[mo - 1][:3])
                else:
                    out.append(_MONTHS[mo - 1])
            elif c == "d":
                if n == 1:
                    out.append(str(d))
                elif n == 2:
                    out.append(str(d).zfill(2))
                else:
                    wd = _WEEKDAYS[(_days_from_civil(y, mo, d) + 3) % 7] if days != 60 else _WEEKDAYS[2]
                    out.append(wd[:3] if n == 3 else wd)
            elif c == "h":
                h = hh
                if half:
                    h = hh % 12 or 12
                out.append(str(h).zfill(2) if n >= 2 else str(h))
            elif c == "s":
                out.append(str(int(ss)).zfill(2) if n >= 2 else str(int(ss)))
                if dec and i + 1 < len(toks) and kinds[i + 1] == ".":
                    frac = format(ss - int(ss), "." + str(dec) + "f")[1:]
                    out.append(frac[:dec + 1])
                    skip.add(i + 1)
                    for j in range(i + 2, i + 2 + dec):
                        skip.add(j)
        elif k == "elapsed":
            c = t[0]
            whole = {"h": total // 3600, "m": total // 60, "s": total}[c]
            out.append(str(int(whole)).zfill(len(t)))
        elif k == "ampm":
            out.append("AM" if hh < 12 else "PM")
        elif k == "ap":
            out.append(t[0] if hh < 12 else t[2])
        elif k == "general":
            out.append(_celltext(v))
        else:
            out.append(t)
    return "".join(out)


# ---- the fraction renderer -----------------------------------------------------------

_FRAC_RX = re.compile(r"^(?P<pre>[^#0?/]*?)(?:(?P<whole>[#0?]+)(?P<sep>\s+))?(?P<num>[#0?]+)\s*/\s*"
                      r"(?P<den>[#0?]+|[1-9]\d*)(?P<suf>[^#0?/]*)$")


def _plain_lit(s):
    return s.replace('"', "").replace("\\", "")


def _render_fraction(v, m):
    has_whole = m.group("whole") is not None
    whole = int(v) if has_whole else 0
    frac = v - whole if has_whole else v
    den = m.group("den")
    if den[0] in "#0?":
        cands = range(1, 10 ** len(den))
    else:
        cands = [int(den)]
    bn, bd, berr = 0, 1, frac
    for d in cands:
        n = math.floor(frac * d + 0.5)
        err = abs(frac - n / d)
        if err < berr - 1e-12:
            bn, bd, berr = n, d, err
    if has_whole and bn == bd:
        whole += 1
        bn = 0
    pre = _plain_lit(m.group("pre"))
    suf = _plain_lit(m.group("suf"))
    nw = len(m.group("num"))
    dw = len(den)
    if bn == 0:
        if has_whole:
            body = str(whole) + " " * (nw + 1 + dw + len(m.group("sep")))
        else:
            body = "0"
        return pre + body + suf
    head = ""
    if has_whole:
        head = (str(whole) + " ") if whole else " " * (len(m.group("whole")) + len(m.group("sep")))
    return pre + head + str(bn).rjust(nw) + "/" + str(bd).ljust(dw) + suf


# ---- the engine ----------------------------------------------------------------------

def _texttfmt(value, code):
    code = _celltext(code) if not isinstance(code, str) else code
    secs = _fmt_sections(code)
    num = None
    if isinstance(value, bool):
        num = None
    elif isinstance(value, (int, float)):
        num = value
    elif isinstance(value, str) and value != "":
        try:
            num = float(_date_arg(value))
        except (TypeError, ValueError, ArithmeticError):
            num = None
    if num is None:
        text = _celltext(value)
        if len(secs) >= 4:
            return _render_number(0, _fmt_tokens(secs[3]), text)
        if len(secs) == 1 and "@" in [k for k, _t in _fmt_tokens(secs[0])]:
            return _render_number(0, _fmt_tokens(secs[0]), text)
        return text
    sign = ""
    if len(secs) >= 3 and num == 0:
        sec = secs[2]
    elif len(secs) >= 2 and num < 0:
        sec = secs[1]
        num = -num
    else:
        sec = secs[0]
        if num < 0 and len(secs) >= 2:
            num = -num
            sign = "-"
    toks = _fmt_tokens(sec)
    if _is_datesec(toks):
        if len(secs) >= 2:
            num = abs(num)
        return _render_date(num, toks)
    if num < 0:
        num = -num
        sign = "-"
    if "/" in sec:
        m = _FRAC_RX.match(sec)
        if m:
            return sign + _render_fraction(num, m)
    return sign + _render_number(num, toks, None)


def TEXT(value, fmt):
    return _texttfmt(value, fmt)


def _applyfmt(value, kind):
    if isinstance(value, bool):
        return _celltext(value)
    try:
        x = float(value)
    except (TypeError, ValueError):
        return _celltext(value)
    kind = str(kind or "")
    if kind.startswith("custom|"):
        return _texttfmt(value if isinstance(value, (int, float)) else x, kind[7:])
    base, _c, dec = kind.partition(":")
    defaults = {"cur": 2, "pct": 1, "num": 2, "comma": 2, "sci": 2}
    n = defaults.get(base, 0)
    if dec.strip().isdigit():
        n = int(dec.strip())
    if base == "cur":
        return "$" + format(x, ",." + str(n) + "f")
    if base == "pct":
        return format(x * 100, ",." + str(n) + "f") + "%"
    if base == "num":
        return format(x, "." + str(n) + "f")
    if base == "comma":
        return format(x, ",." + str(n) + "f")
    if base == "sci":
        return format(x, "." + str(n) + "E")
    if base == "date":
        try:
            y, m, d = _ymd(int(math.floor(x)))
        except (ValueError, OverflowError):
            return _celltext(value)
        return str(y).zfill(4) + "-" + str(m).zfill(2) + "-" + str(d).zfill(2)
    if base == "time":
        h = int((x - math.floor(x)) * 24)
        mi = (int(round(x * 86400)) // 60) % 60
        return str(h).zfill(2) + ":" + str(mi).zfill(2)
    return _celltext(value)


_FN_IMPL["TEXT"] = TEXT


_AUTO_DATE_FNS = {"DATE", "TODAY", "EDATE", "EOMONTH", "WORKDAY", "DATEVALUE", "NOW", "COUPNCD", "COUPPCD"}
_AUTO_TIME_FNS = {"TIME", "TIMEVALUE"}


def _auto_datefmt(text):
    # The format a formula entered into an unformatted cell gets from the
    # first function it calls: "date", "time" or None.  Letters only, so a
    # dotted name (WORKDAY.INTL) gets nothing.
    m = re.match(r"=\s*([A-Za-z]+)\s*\(", str(text))
    if not m:
        return None
    name = m.group(1).upper()
    if name in _AUTO_DATE_FNS:
        return "date"
    if name in _AUTO_TIME_FNS:
        return "time"
    return None
