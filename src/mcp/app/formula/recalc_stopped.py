# Formulas stopped by the tool call's time limit.
#
# The call's bound, once passed, stops every later statement of the call, so
# nothing can be stored while it holds. The evaluation loops therefore note
# the formula they are about to run in _rc_now (and clear it when they end
# normally: a stopped loop never gets there); after the stop the server asks
# the application, under a bound of its own, to record the stop
# (_rc_stopped_note). The formula then shows "#ERR" with the limit's text as
# its error detail, and is not run again while its text and the values it
# reads stay as they were at the stop: otherwise every later call would run
# it again and be stopped again.

# Qualified key of the formula being evaluated, or None.
_rc_now = [None]
# Qualified key -> (formula text, the values it read, the stop's text).
_rc_stopped = {}


def _rc_stopped_inputs(q, text):
    # What the formula reads, as (key, value) pairs in key order.
    sh = _qsplit(q)[0]
    ds = _deps_cached(sh, text[1:])
    g = _gval
    out = [(d, g.get(d)) for d in sorted(ds)]
    rngs = getattr(ds, "rngs", ())
    if rngs:
        for k in sorted(g):
            s, key = _qsplit(k)
            for rs, c0, r0, c1, r1 in rngs:
                if s == rs:
                    c, r = _split(key)
                    if c0 <= c <= c1 and r0 <= r <= r1:
                        out.append((k, g[k]))
                        break
    return out


def _rc_stopped_check(q, text):
    # For a formula with a mark: fails as the stop did while the mark holds,
    # else drops the mark so the formula runs.
    m = _rc_stopped.get(q)
    if m is None:
        return
    if m[0] == text and m[1] == _rc_stopped_inputs(q, text):
        raise TimeoutError(m[2])
    del _rc_stopped[q]


def _rc_stopped_drop(sheet, keys):
    # Cells written anew run again whatever they hold.
    if _rc_stopped:
        for k in keys:
            _rc_stopped.pop(sheet + "!" + k, None)


def _rc_stopped_note(message):
    # After a stop: the formula that was running, qualified, or "" when the
    # stop came outside a formula. Either way the cells may be half
    # recalculated: the next edit recalculates the whole book.
    q = _rc_now[0]
    _rc_now[0] = None
    _rc_pass[0] = None
    _rc_forget()
    if q is None:
        return ""
    sh, key = _qsplit(q)
    text = _sheet_raw(sh).get(key, "")
    if text[:1] != "=":
        return ""
    e = TimeoutError(message)
    _rc_stopped[q] = (text, _rc_stopped_inputs(q, text), message)
    _rc_store(q, _err_code(e), None)
    _errdet[q] = _friendly_err(text, e)
    if sh == _cur:
        _val[key] = _gval.get(q)
    return q
