# Run-time helpers that the translator writes into formula text: "&" joins,
# Excel's "^", the lazy forms of the error guards and branches, and the
# wrapped arguments of the functions that look at errors.  A wrapped
# argument is a function of no arguments; calling it computes the
# argument, so an untaken branch (or a guarded failure) never runs.
#
# Who sees an error as a value is declared here, not in each function: a
# cell read alone raises its error (model/refs.py), and only the guards and
# the places listed in `_ERR_VALUE_ARGS` turn that failure back into the
# error's value for the function to look at.


def _cat_lifted(values, cat):
    # "&" over arrays: element by element, pair by pair.
    acc = values[0]
    for v in values[1:]:
        acc = _arr_apply(cat, acc, v) if isinstance(acc, list) or isinstance(v, list) else cat(acc, v)
    return acc


def _CAT(*values):
    # Plain texts and integers, most parts, are taken as _celltext shows
    # them without a call each.
    parts = []
    for v in values:
        c = v.__class__
        if c is str:
            parts.append(v)
        elif c is int:
            parts.append(str(v))
        elif isinstance(v, list):
            return _cat_lifted(values, _CAT)
        else:
            parts.append(_celltext(v))
    out = "".join(parts)
    if len(out) > _TEXT_MAX:
        _text_room(len(out))
    if "#" in out:
        for v in values:
            if v.__class__ is str and v in _XL_ERRORS:
                # Possibly a function's error value: fail, so that the run
                # that tells returned errors from texts decides.
                raise TypeError("an error value in a joined text")
    return out


class _ErrV(str):
    # An error value a catalogue function returned, as a formula that runs
    # with its functions' error values marked sees it (`_rc_run`): the
    # formula's own operators (arithmetic, comparison, "&") on it give that
    # error instead, as they do on a cell that holds one.  The guards and the
    # functions that take error values as values get the plain text.
    __slots__ = ()

    def _fail(self, *other):
        raise ValueError("a function's result is " + str.__str__(self))

    __add__ = __radd__ = __sub__ = __rsub__ = __mul__ = __rmul__ = _fail
    __truediv__ = __rtruediv__ = __floordiv__ = __rfloordiv__ = _fail
    __mod__ = __rmod__ = __pow__ = __rpow__ = _fail
    __neg__ = __pos__ = __abs__ = _fail
    __lt__ = __le__ = __gt__ = __ge__ = __eq__ = __ne__ = _fail
    __hash__ = str.__hash__


def _plain(v):
    # A marked error value as the plain text the catalogue compares by name.
    return str.__str__(v) if v.__class__ is _ErrV else v


# The functions that look at errors: each receives an error in the
# argument places named here as a value, whether a cell it reads alone holds
# it, an operator inside the argument fails with it or a function there
# returns it (the translation wraps those arguments in `_ERRARG`; a plain
# range or a constant is passed as it is, errors inside a range already
# being values).  None means every place.  The lazy guards (IFERROR, ISERROR,
# ISERR, ISNA, ISNONTEXT, ERROR.TYPE, TYPE) do the same for their one value.
_ERR_VALUE_ARGS = {
    "ISNUMBER": None, "ISTEXT": None, "ISLOGICAL": None, "ISBLANK": None, "IFNA": None,
    "COUNT": None, "COUNTA": None,
    "COUNTIF": None, "COUNTIFS": None, "SUMIF": None, "SUMIFS": None, "AVERAGEIF": None,
    "AVERAGEIFS": None, "MAXIFS": None, "MINIFS": None,
    # AGGREGATE's function and option numbers stay numbers: an error there
    # is the formula's error, while its options decide about the reference's.
    "AGGREGATE": frozenset((2,)),
}

# The functions that take an error value as an argument like any other
# value: those above, COUNTBLANK, AND and OR (which answer the first error
# they meet), and the stacks that hold it as an element.  Every other
# function given a function's error value as an argument answers that
# error, as it does for a cell that holds one.
_ERR_ARG_OK = frozenset((
    "IFERROR", "ISERROR", "ISERR", "ISNA", "ISNONTEXT", "COUNTBLANK", "AND", "OR",
    "HSTACK", "VSTACK", "_CAT")) | frozenset(n for n, at in _ERR_VALUE_ARGS.items() if at is None)

_ERRARG_CALL_RX = re.compile(r"(?<![\w.])(" + "|".join(sorted(_ERR_VALUE_ARGS, key=len, reverse=True))
                             + r")\s*\(", re.I)
# An argument passed as it is: empty (the omitted-argument pass fills it),
# a number, a quoted text, a logical, or a plain range (its errors are
# values already).
_ERRARG_PLAIN_RX = re.compile(
    r"\s*(?:|[0-9.]+(?:[eE][+-]?[0-9]+)?|\"(?:[^\"]|\"\")*\"|TRUE|FALSE"
    r"|(?:(?:[A-Za-z_][\w.]*|'[^']*')!)?\$?[A-Za-z]{1,3}\$?[0-9]+:\$?[A-Za-z]{1,3}\$?[0-9]+)\s*", re.I)


def _error_args(text):
    # Translation pass: the arguments of the functions that look at errors
    # wrapped so that the function receives an error as its value.
    up = text.upper()
    if not ("IS" in up or "IF" in up or "COUNT" in up or "AGGREGATE" in up):
        return text
    pos = 0
    while True:
        m = _ERRARG_CALL_RX.search(text, pos)
        if m is None:
            return text
        pos = m.end()
        if _inside_quotes(text, m.start()):
            continue
        op = m.end() - 1
        cl = _scan_close(text, op)
        if cl < 0:
            return text
        at = _ERR_VALUE_ARGS[m.group(1).upper()]
        args = _split_args(text[op + 1:cl])
        out = []
        for k, a in enumerate(args):
            if (at is None or k in at) and not _ERRARG_PLAIN_RX.fullmatch(a):
                a = "_ERRARG(lambda: (" + a + "))"
            out.append(a)
        text = text[:op + 1] + ",".join(out) + text[cl:]


def _ERRARG(value):
    # A wrapped argument's value, an error it fails with given as that
    # error's value.
    return _guarded(value)[0]


def _errv_fn(f, takes_errors):
    # f with an error value it returns marked as one.  A function that takes
    # error values gets its arguments unmarked; any other fails with the
    # first marked argument's error before it runs.  (A formula passes no
    # keyword arguments: its "=" is always a comparison.)
    if takes_errors:
        def marked(*args):
            for a in args:
                if a.__class__ is _ErrV:
                    args = [_plain(x) for x in args]
                    break
            v = f(*args)
            if v.__class__ is str and v[:1] == "#" and (v in _XL_ERRORS or v in _ERR_SHORT_FULL):
                return _ErrV(v)
            return v
    else:
        def marked(*args):
            for a in args:
                if a.__class__ is _ErrV:
                    a._fail()
            v = f(*args)
            if v.__class__ is str and v[:1] == "#" and (v in _XL_ERRORS or v in _ERR_SHORT_FULL):
                return _ErrV(v)
            return v
    return marked


def _CAT_MARKED(*values):
    for v in values:
        if v.__class__ is _ErrV:
            v._fail()
        if isinstance(v, list):
            return _cat_lifted(values, _CAT_MARKED)
    out = "".join(_celltext(v) for v in values)
    _text_room(len(out))
    return out


def _POW(a, b):
    if isinstance(a, list) or isinstance(b, list):
        return _arr_apply(_POW, a, b)
    if a.__class__ is str or b.__class__ is str:
        a, b = _ANUM(a), _ANUM(b)
    if a == 0 and b == 0:
        raise ValueError("0^0 has no value")
    r = a ** b
    if isinstance(r, complex):
        raise ValueError("a negative number to a fraction power")
    return r


_CELLERR_RX = re.compile(r" is (#[A-Z0-9/!?_]+)$")


def _guarded(value):
    # (value, raised): a failure that carries a cell's error ("B7 is #N/A")
    # stands for that error value, so ISNA(A1) sees the #N/A that A1 holds;
    # any other failure gives the error it maps to, and raised.
    try:
        v = value()
    except Exception as e:
        m = _CELLERR_RX.search(str(e))
        if m:
            return _ERR_FULL(m.group(1)), False
        _unmarked_value_error(e)
        return _err_code(e), True
    if v.__class__ is _ErrV:
        v = str.__str__(v)
    return v, False


# True while a formula runs with its functions' error values marked.
_rc_marking = [False]


class _RcUndecided(BaseException):
    # Ends a formula's run past every guard (not an Exception), so that it
    # runs again with its functions' error values marked.
    pass


def _unmarked_value_error(e):
    # A #VALUE! failure met before error values are marked may be an
    # operator on a function's error value (ISNA(NA()+1)); only the marked
    # run tells which error it was.
    if not _rc_marking[0] and _err_code(e) == "#VALUE!":
        raise _RcUndecided()


def _IFERR(value, fallback):
    try:
        v = value()
    except Exception:
        return fallback()
    if _ERRSTR(v):
        return fallback()
    return v


def _ISERR_ANY(value):
    try:
        return bool(_ERRSTR(value()))
    except Exception:
        return True


def _ISERR_NOTNA(value):
    v, raised = _guarded(value)
    return raised or (bool(_ERRSTR(v)) and v != "#N/A")


def _ISNA_LAZY(value):
    v, raised = _guarded(value)
    return not raised and _ERRSTR(v) and v == "#N/A"


def _ISNONTEXT_LAZY(value):
    try:
        v = value()
    except Exception:
        return True
    return not (isinstance(v, str) and not _ERRSTR(v))


_ERRTYPE_NUM = {
    "#NULL!": 1, "#DIV/0!": 2, "#VALUE!": 3, "#REF!": 4, "#NAME?": 5,
    "#NUM!": 6, "#N/A": 7, "#GETTING_DATA": 8, "#SPILL!": 9, "#CALC!": 14,
    "#DIV/0": 2, "#VALUE": 3, "#REF": 4, "#NAME": 5, "#NUM": 6, "#ERR": 3,
}
_ERRCODE_RX = re.compile(r"#[A-Z/0!?_]+")


def _errtype_of(value):
    # ERROR.TYPE number of a wrapped value, or None when it is no error.
    try:
        v = value()
    except ZeroDivisionError:
        return 2
    except NameError:
        return 5
    except Exception as e:
        _unmarked_value_error(e)
        m = _ERRCODE_RX.search(str(e))
        return _ERRTYPE_NUM.get(m.group(0), 3) if m else 3
    if v.__class__ is _ErrV:
        v = str.__str__(v)
    if isinstance(v, str) and v.startswith("#") and v in _ERRTYPE_NUM:
        return _ERRTYPE_NUM[v]
    return None


def _ERRTYPE_LAZY(value):
    n = _errtype_of(value)
    return "#N/A" if n is None else n


def _TYPE_LAZY(value):
    if _errtype_of(value) is not None:
        return 16
    v = value()
    if isinstance(v, bool):
        return 4
    if isinstance(v, (int, float)):
        return 1
    if isinstance(v, list):
        return 64
    return 2


def _IF_LAZY(test, then=None, otherwise=None):
    if test:
        return True if then is None else then()
    return False if otherwise is None else otherwise()


def _IFS_LAZY(*args):
    for i in range(0, len(args) - 1, 2):
        t = args[i]()
        if t.__class__ is _ErrV:
            t._fail()
        if t:
            return args[i + 1]()
    return "#N/A"


def _CHOOSE_LAZY(index, *choices):
    i = int(index)
    if 1 <= i <= len(choices):
        return choices[i - 1]()
    return "#VALUE"


def _SWITCH_LAZY(value, *args):
    n = len(args)
    for i in range(0, n - 1, 2):
        if args[i]() == value:
            return args[i + 1]()
    if n % 2 == 1:
        return args[-1]()
    return "#N/A"
