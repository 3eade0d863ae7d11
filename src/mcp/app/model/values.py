# Values, errors and cell keys.
#
# A computed value is a number (int or float), a text, a logical, the blank
# _BLANK, an _Arr of rows while a formula runs, or an error: a text that
# begins with "#". Column indices are 0-based and row numbers 1-based; a key
# is column letters plus row ("B7"), a qualified key puts "Sheet!" in front.

NCOLS = 52
NROWS = 1000000

_UPPER = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"


def _colnum(letters):
    # Bijective base 26: A is 0, Z is 25, AA is 26.
    n = 0
    for ch in letters:
        n = n * 26 + (ord(ch) - 64)
    return n - 1


def _collet(i):
    s = ""
    i += 1
    while i > 0:
        i, r = divmod(i - 1, 26)
        s = _UPPER[r] + s
    return s


_COLL = [_collet(i) for i in range(NCOLS)]
# Column letters -> index.
_COLIDX = {letters: i for i, letters in enumerate(_COLL)}


def _colname(i):
    # Letters of any column, the 52 grid columns from the table made once.
    if 0 <= i < NCOLS:
        return _COLL[i]
    return _collet(i)


def _join(col, row):
    return _colname(col) + str(row)


_KEY_RE = re.compile(r"([A-Z]+)([0-9]+)")


def _split(key):
    # Reads the leading letters and digits, so "B7:C9" gives (1, 7); a text
    # that does not start that way fails in the match. A plain key of a
    # grid column (most) is told without the pattern.
    head = key.rstrip("0123456789")
    if len(head) < len(key):
        c = _COLIDX.get(head)
        if c is not None:
            return c, int(key[len(head):])
    m = _KEY_RE.match(key)
    return _colnum(m.group(1)), int(m.group(2))


class _Blank(int):
    # The empty cell: 0 in arithmetic, "" as text, equal to None, "" and any
    # number equal to 0 but never to a logical. Aggregates find it by identity.
    def __str__(self):
        return ""

    def __repr__(self):
        return "0"

    def __format__(self, spec):
        if spec == "":
            return ""
        return format(0, spec)

    def __hash__(self):
        return 0

    def __round__(self, n=None):
        return 0

    def __eq__(self, other):
        if other is None:
            return True
        if isinstance(other, bool):
            return False
        if isinstance(other, str):
            return other == ""
        if isinstance(other, (int, float)):
            return other == 0
        return False

    def __ne__(self, other):
        return not self.__eq__(other)


_BLANK = _Blank(0)

_XL_ERRORS = frozenset([
    "#DIV/0!", "#N/A", "#NAME?", "#NULL!", "#NUM!", "#REF!", "#VALUE!",
    "#SPILL!", "#CALC!", "#ERR", "#CIRC",
    "#DIV/0", "#NAME", "#NUM", "#REF", "#VALUE", "#NULL",
])

_ERR_SHORT_FULL = {
    "#DIV/0": "#DIV/0!", "#VALUE": "#VALUE!", "#NUM": "#NUM!", "#REF": "#REF!",
    "#NAME": "#NAME?", "#NULL": "#NULL!", "#SPILL": "#SPILL!", "#CALC": "#CALC!",
}


class _Txt(str):
    # A text that spells like an error ("#N/A" typed as text, an imported
    # text cell): data, never an error. It hashes apart from the plain text,
    # so the membership tests of the error set miss it.
    __slots__ = ()

    def __hash__(self):
        return str.__hash__(self) ^ 0x5bd1e995


def _ERRSTR(v):
    return isinstance(v, str) and v.startswith("#") and v.__class__ is not _Txt


def _ERR_FULL(v):
    # Short spellings become the full names; anything else passes unchanged.
    if isinstance(v, str):
        return _ERR_SHORT_FULL.get(v, v)
    return v


def _cmpel(v, other, op):
    # One element of an array comparison; a nested list keeps its shape.
    if isinstance(v, list):
        return [_cmpel(x, other, op) for x in v]
    try:
        if op == "==":
            return v == other
        if op == "!=":
            return v != other
        if op == "<":
            return v < other
        if op == "<=":
            return v <= other
        if op == ">":
            return v > other
        return v >= other
    except TypeError:
        return op == "!="


class _Arr(list):
    # A range value: a list of rows. Against a non-list it compares element
    # by element; against a list it stays an ordinary list comparison (the
    # recalculation compares dictionaries of values and needs a truth value).
    #
    # The views and marks a range value may carry (see model/refs.py and the
    # aggregates) default here to what their readers' getattr defaults
    # were: a miss made our interpreter build and drop an AttributeError on
    # every read of a value that carries none.
    shared = False
    sparse = None
    answers = None
    prefix = None
    src = None
    box = None
    lk_views = None
    any_view = None
    flat_view = None
    text_view = None
    select_view = None
    count_view = False
    filled_count = None

    def _cmp(self, other, op, plain):
        if isinstance(other, list):
            return plain(self, other)
        return _Arr(_cmpel(x, other, op) for x in self)

    def __eq__(self, other):
        return self._cmp(other, "==", list.__eq__)

    def __ne__(self, other):
        return self._cmp(other, "!=", list.__ne__)

    def __lt__(self, other):
        return self._cmp(other, "<", list.__lt__)

    def __le__(self, other):
        return self._cmp(other, "<=", list.__le__)

    def __gt__(self, other):
        return self._cmp(other, ">", list.__gt__)

    def __ge__(self, other):
        return self._cmp(other, ">=", list.__ge__)

    __hash__ = None


_LIT_START = "+-.iInN"
# A raw text that begins with this mark is a literal text: the rest, as it
# is, never a number, logical or formula ("'01234" keeps its zero, "'=1+1"
# never runs). Imported text cells that would read as something else get it.
_LIT_MARK = "'"
# Letters that begin neither a number ("inf", "nan") nor TRUE or FALSE.
_LIT_TEXT = frozenset("abcdeghjklmopqrsuvwxyzABCDEGHJKLMOPQRSUVWXYZ")


def _lit(t):
    # The value of a literal raw text. Most texts start with a letter and are
    # returned without any number conversion being tried.
    if not t:
        return t
    if t[0] in _LIT_TEXT:
        return t
    if t[0] == _LIT_MARK:
        return _Txt(t[1:]) if t[1:2] == "#" else t[1:]
    n = len(t)
    if n == 4 or n == 5:
        u = t.upper()
        if u == "TRUE":
            return True
        if u == "FALSE":
            return False
    c = t[0]
    if not (c.isdigit() or c.isspace() or c in _LIT_START):
        return t
    # A point or an exponent is never an int: skip the failing int() (most
    # imported numbers are such floats). Nor is a run of more digits than the
    # language's integer conversion takes: it refuses those (float() reads
    # them), and our int() of millions of digits would take seconds first.
    if "." not in t and "e" not in t and "E" not in t and (n <= _LIT_INT_DIGITS or _lit_digits(t) <= _LIT_INT_DIGITS):
        try:
            return int(t)
        except ValueError:
            pass
    try:
        return float(t)
    except ValueError:
        return t


# The most digits the language's int() converts from text (CPython's
# default int_max_str_digits).
_LIT_INT_DIGITS = 4300


def _lit_digits(t):
    # The digits of an integer literal text: all but the white space around
    # it, its sign and the underscores between digits.
    t = t.strip()
    return len(t) - (t[:1] in ("+", "-")) - t.count("_")


def _lit_raw(text):
    # The raw text that holds a text as itself: marked only when it would
    # read as a number, logical, error or formula, or begins with the mark.
    if not text or (text[0] not in ("=", "#", _LIT_MARK) and _lit(text) is text):
        return text
    return _LIT_MARK + text


def _celltext(v):
    # The one display rule of a value.
    if v is None or v is _BLANK:
        return ""
    if v is True:
        return "TRUE"
    if v is False:
        return "FALSE"
    if isinstance(v, float):
        if v.is_integer() and abs(v) < 1e15:
            return str(int(v))
        return format(v, ".15g")
    if isinstance(v, str):
        # A _Txt as the plain text (joins take exact texts only).
        return v if v.__class__ is str else str.__str__(v)
    return str(v)
