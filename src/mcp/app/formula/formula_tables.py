# Formula engine tables shared by translation, evaluation and the catalogue.
#
# These names are the contract between the translator (which writes them into
# formula text) and the evaluator (which supplies them in the closed formula
# namespace).  Keep them in one place so the two never drift apart.

import re
import math

# Error guards: typed name -> (implementation, argument count).  The
# implementation's name carries "_" right before the guard's own letters so a
# rewritten call never matches the guard pattern again.
_LAZYGUARD = {
    "IFERROR": ("_IFERR", 2),
    "ISERROR": ("_ISERR_ANY", 1),
    "ISERR": ("_ISERR_NOTNA", 1),
    "ISNA": ("_ISNA_LAZY", 1),
    "ISNONTEXT": ("_ISNONTEXT_LAZY", 1),
    "ERROR.TYPE": ("_ERRTYPE_LAZY", 1),
    "ERRORTYPE": ("_ERRTYPE_LAZY", 1),
    "TYPE": ("_TYPE_LAZY", 1),
}

_LAZYBRANCH = {
    "IF": "_IF_LAZY",
    "IFS": "_IFS_LAZY",
    "CHOOSE": "_CHOOSE_LAZY",
    "SWITCH": "_SWITCH_LAZY",
}

# Functions that receive None (their default) for an omitted middle argument;
# every other function receives 0.
_OMIT_NONE = {
    "TAKE", "DROP", "EXPAND", "SEQUENCE", "RANDARRAY", "XLOOKUP", "XMATCH",
    "SORT", "TEXTBEFORE", "TEXTAFTER", "TEXTSPLIT", "GROUPBY", "PIVOTBY",
    "TOCOL", "TOROW", "WRAPCOLS", "WRAPROWS", "TRIMRANGE",
}

_XL_DOTTED = {}
for _d in ("STDEV.P VAR.P RANK.EQ CEILING.MATH FLOOR.MATH NORM.S.DIST NORM.S.INV "
           "NORM.DIST NORM.INV T.DIST.RT T.DIST.2T T.INV.2T T.TEST Z.TEST "
           "CHISQ.DIST.RT CHISQ.DIST CHISQ.INV.RT CHISQ.INV F.DIST.RT F.DIST "
           "F.INV.RT F.TEST BETA.DIST BETA.INV GAMMA.DIST GAMMA.INV POISSON.DIST "
           "BINOM.DIST BINOM.INV NEGBINOM.DIST HYPGEOM.DIST WEIBULL.DIST "
           "EXPON.DIST LOGNORM.DIST LOGNORM.INV MODE.MULT SKEW.P COVARIANCE.P "
           "COVARIANCE.S PERCENTRANK.INC CONFIDENCE.T RANK.AVG PERCENTILE.EXC "
           "QUARTILE.EXC PERCENTRANK.EXC ERF.PRECISE ERFC.PRECISE CEILING.PRECISE "
           "ISO.CEILING FLOOR.PRECISE NETWORKDAYS.INTL WORKDAY.INTL FORECAST.ETS "
           "FORECAST.ETS.CONFINT FORECAST.ETS.SEASONALITY FORECAST.ETS.STAT").split():
    _XL_DOTTED[_d] = _d.replace(".", "")
_XL_DOTTED.update({
    "STDEV.S": "STDEV", "VAR.S": "VAR", "MODE.SNGL": "MODE",
    "PERCENTILE.INC": "PERCENTILE", "QUARTILE.INC": "QUARTILE",
    "FORECAST.LINEAR": "FORECAST", "CONFIDENCE.NORM": "CONFIDENCE",
    "T.DIST": "TDISTL", "T.INV": "TINVL", "CHISQ.TEST": "CHITEST",
    "F.INV": "FINVL", "GAMMALN.PRECISE": "GAMMALN",
    "BINOM.DIST.RANGE": "BINOMRANGE",
})

# Names a compiled formula can never bind as default arguments.
_RC_CELLFNS = ("ROW", "COLUMN", "INDIRECT", "FORMULAEXPLAIN")
_RC_NOBIND = set(_RC_CELLFNS) | {
    "False", "None", "True", "and", "as", "assert", "async", "await", "break",
    "class", "continue", "def", "del", "elif", "else", "except", "finally",
    "for", "from", "global", "if", "import", "in", "is", "lambda", "nonlocal",
    "not", "or", "pass", "raise", "return", "try", "while", "with", "yield",
}
_EXPR_WORDS = {"and", "or", "not", "if", "else", "for", "in", "is", "lambda",
               "True", "False", "None"}

_CODEPART_RX = re.compile(r'("[^"]*")')


def _codeparts(text):
    # Even pieces are code, odd pieces double-quoted texts (quotes kept).
    return _CODEPART_RX.split(text)


def _in_code(text, fn):
    # Rewrite the code parts of a formula with fn, leaving quoted texts alone.
    parts = _codeparts(text)
    for i in range(0, len(parts), 2):
        if parts[i]:
            parts[i] = fn(parts[i])
    return "".join(parts)


def _nodollar(text):
    # "$" only matters to Fill and Paste; drop it outside double quotes.
    if "$" not in text:
        return text
    out = []
    q = False
    for ch in text:
        if ch == '"':
            q = not q
        elif ch == "$" and not q:
            continue
        out.append(ch)
    return "".join(out)


def _sheet_raw(sheet):
    # The raw texts of a sheet: the live store for the current sheet.
    if sheet == _cur:
        return _raw
    s = _sheets.get(sheet)
    if not s:
        return {}
    return s.get("raw") or {}


# Worksheet function implementations by catalogue name.  Each family file
# registers its functions here; the catalogue (built last) takes every name
# it lists from this table.
_FN_IMPL = {}

# Help of the family functions, name to (category, syntax, description);
# the catalogue folds it into its help table.
_FN_HELP_MORE = {}


def _fn_help_add(category, text):
    # One "NAME(arguments) | description" per line; a line may end with
    # "| Compatibility" (or another category) to override the family's.
    for line in text.strip().split("\n"):
        parts = [p.strip() for p in line.split("|")]
        syntax = parts[0]
        cat = parts[2] if len(parts) > 2 else category
        _FN_HELP_MORE[syntax[:syntax.index("(")]] = (cat, syntax, parts[1])
