# The worksheet function catalogue `_BUILTINS`: every catalogue name mapped
# to its implementation from `_FN_IMPL`.  A family whose bodies are not part
# of the application yet still has its names listed; calling one fails with
# the name error an unknown function gives, so the cell shows "#NAME?"
# rather than the engine breaking.  Also the help and category tables behind
# the function list, autocomplete and the Insert Function window.

# (menu category, names) by family, in catalogue order.
_FN_FAMILIES = (
    ("Text", "TEXT"),
    ("Statistical", "COUNTIF COUNTIFS AVERAGEIF AVERAGEIFS MAXIFS MINIFS"),
    ("Math & Trig", "SUMIF SUMIFS"),
    ("Statistical", "AVERAGE AVG MIN MAX COUNT COUNTA COUNTBLANK AVERAGEA MAXA MINA"),
    ("Math & Trig",
     "SUM PRODUCT SUMPRODUCT SUMSQ SUMX2MY2 SUMX2PY2 SUMXMY2 SERIESSUM AGGREGATE SUBTOTAL "
     "PERCENTOF ABS SIGN ROUND ROUNDUP ROUNDDOWN TRUNC INT MROUND CEILING FLOOR CEILINGMATH "
     "FLOORMATH CEILINGPRECISE ISOCEILING FLOORPRECISE EVEN ODD QUOTIENT MOD SQRT SQRTPI POWER "
     "EXP LN LOG LOG10 PI SIN COS TAN ASIN ACOS ATAN ATAN2 SINH COSH TANH ACOSH ASINH ATANH "
     "ACOT ACOTH COT COTH CSC CSCH SEC SECH DEGREES RADIANS GCD LCM FACT FACTDOUBLE COMBIN "
     "COMBINA PERMUT PERMUTATIONA MULTINOMIAL RAND RANDBETWEEN RANDARRAY MMULT MINVERSE "
     "MDETERM MUNIT BASE DECIMAL ROMAN ARABIC"),
    ("Statistical",
     "MEDIAN MODE MODEMULT STDEV STDEVP STDEVA STDEVPA VAR VARP VARA VARPA AVEDEV DEVSQ "
     "GEOMEAN HARMEAN TRIMMEAN LARGE SMALL RANK RANKEQ RANKAVG PERCENTILE QUARTILE "
     "PERCENTILEEXC QUARTILEEXC PERCENTRANK PERCENTRANKINC PERCENTRANKEXC FREQUENCY SKEW SKEWP "
     "KURT COVARIANCEP COVARIANCES COVAR CORREL PEARSON RSQ SLOPE INTERCEPT FORECAST STEYX "
     "LINEST LOGEST TREND GROWTH STANDARDIZE FISHER FISHERINV SPARKLINE"),
    ("Statistical",
     "GAMMALN GAMMA NORMDIST NORMSDIST NORMINV NORMSINV PHI GAUSS CONFIDENCE CONFIDENCET TDIST "
     "TDISTRT TDISTL TDIST2T TINV TINVL TINV2T CHISQDIST CHISQDISTRT CHISQINV CHISQINVRT "
     "CHIDIST CHIINV CHITEST FDIST FDISTRT FINV FINVL FINVRT FTEST TTEST ZTEST BETADIST BETAINV "
     "GAMMADIST GAMMAINV POISSONDIST POISSON BINOMDIST BINOMINV CRITBINOM BINOMRANGE "
     "NEGBINOMDIST HYPGEOMDIST WEIBULLDIST WEIBULL EXPONDIST LOGNORMDIST LOGNORMINV LOGINV PROB"),
    ("Financial",
     "PMT FV PV NPV NPER RATE IRR XNPV XIRR MIRR IPMT PPMT CUMIPMT CUMPRINC ISPMT SLN SYD DB "
     "DDB EFFECT NOMINAL FVSCHEDULE PDURATION RRI DOLLARDE DOLLARFR"),
    ("Financial",
     "ACCRINT ACCRINTM COUPDAYBS COUPDAYS COUPDAYSNC COUPNCD COUPNUM COUPPCD PRICE YIELD "
     "DURATION MDURATION ODDFPRICE ODDFYIELD ODDLPRICE ODDLYIELD DISC INTRATE RECEIVED "
     "PRICEDISC YIELDDISC PRICEMAT YIELDMAT TBILLEQ TBILLPRICE TBILLYIELD VDB AMORLINC AMORDEGRC"),
    ("Date & Time",
     "DATE YEAR MONTH DAY EDATE EOMONTH DATEDIF DAYS DAYS360 YEARFRAC TODAY NOW WEEKDAY "
     "WEEKNUM ISOWEEKNUM TIME HOUR MINUTE SECOND DATEVALUE TIMEVALUE NETWORKDAYS WORKDAY "
     "NETWORKDAYSINTL WORKDAYINTL"),
    ("Text",
     "CONCAT CONCATENATE TEXTJOIN UPPER LOWER PROPER TRIM CLEAN LEN LENB LEFT LEFTB RIGHT "
     "RIGHTB MID MIDB REPT EXACT FIND FINDB SEARCH SEARCHB SUBSTITUTE REPLACE REPLACEB VALUE "
     "NUMBERVALUE CHAR UNICHAR CODE UNICODE T TEXTBEFORE TEXTAFTER TEXTSPLIT VALUETOTEXT "
     "ARRAYTOTEXT DOLLAR FIXED REGEXTEST REGEXEXTRACT REGEXREPLACE ENCODEURL ASC DBCS JIS "
     "BAHTTEXT PHONETIC JSONGET"),
    ("Lookup & Reference",
     "VLOOKUP HLOOKUP LOOKUP INDEX MATCH XMATCH XLOOKUP CHOOSE ROWS COLUMNS ADDRESS HYPERLINK "
     "UNIQUE SORT SORTBY FILTER SEQUENCE TRANSPOSE TOCOL TOROW TAKE DROP CHOOSEROWS CHOOSECOLS "
     "WRAPROWS WRAPCOLS HSTACK VSTACK EXPAND TRIMRANGE GROUPBY PIVOTBY MAP BYROW BYCOL REDUCE "
     "SCAN MAKEARRAY"),
    ("Engineering",
     "CONVERT BIN2DEC BIN2HEX BIN2OCT DEC2BIN DEC2HEX DEC2OCT HEX2BIN HEX2DEC HEX2OCT OCT2BIN "
     "OCT2DEC OCT2HEX BITAND BITOR BITXOR BITLSHIFT BITRSHIFT DELTA GESTEP ERF ERFC ERFPRECISE "
     "ERFCPRECISE COMPLEX IMREAL IMAGINARY IMABS IMARGUMENT IMCONJUGATE IMSUM IMSUB IMPRODUCT "
     "IMDIV IMPOWER IMSQRT IMEXP IMLN IMLOG10 IMLOG2 IMSIN IMCOS IMTAN IMSINH IMCOSH IMSEC "
     "IMSECH IMCSC IMCSCH IMCOT BESSELJ BESSELY BESSELI BESSELK"),
    ("Logical", "IF IFS AND OR XOR NOT IFERROR IFNA SWITCH"),
    ("Information",
     "ISNUMBER ISTEXT ISNONTEXT ISLOGICAL ISERROR ISERR ISNA ISBLANK ISEVEN ISODD N NA SHEET INFO"),
    ("Database",
     "DSUM DAVERAGE DCOUNT DMAX DMIN DGET DCOUNTA DPRODUCT DSTDEV DSTDEVP DVAR DVARP QUERY"),
    ("Statistical", "FORECASTETS FORECASTETSCONFINT FORECASTETSSEASONALITY FORECASTETSSTAT"),
    ("Math & Trig", "LET"),
    ("Lookup & Reference", "INDIRECT ROW COLUMN FORMULAEXPLAIN"),
    ("Database", "DBLOOKUP DBSUM DBAVG DBCOUNT DBMIN DBMAX DBROWS"),
    ("Other", "AI"),
)

_FN_INTERNAL = ("_FORMULATEXT", "_ISFORMULA", "_SHEETIDX", "_CELL")


def _fn_unavailable(name):
    msg = "name '" + name + "' is not defined"

    def unavailable(*args, **kw):
        raise NameError(msg)
    return unavailable


def _placeholder_row(*args):
    return 0


def _placeholder_indirect(*args):
    return "#REF"


def _placeholder_formulaexplain(target=""):
    return _formulaexplain(_cur, target)


def _placeholder_let(*args):
    return "#VALUE"


_FN_IMPL.setdefault("ROW", _placeholder_row)
_FN_IMPL.setdefault("COLUMN", _placeholder_row)
_FN_IMPL.setdefault("INDIRECT", _placeholder_indirect)
_FN_IMPL.setdefault("FORMULAEXPLAIN", _placeholder_formulaexplain)
_FN_IMPL.setdefault("LET", _placeholder_let)


def _build_catalogue():
    cat = {}
    menu = {}
    for group, names in _FN_FAMILIES:
        for n in names.split():
            cat[n] = _FN_IMPL.get(n) or _fn_unavailable(n)
            menu.setdefault(n, group)
    cat["TRUE"] = True
    cat["FALSE"] = False
    for n in _FN_INTERNAL:
        cat[n] = _FN_IMPL.get(n) or _fn_unavailable(n)
    return cat, menu


# Functions the formula translation provides, with their menu categories.
_FN_TRANSLATED = (
    ("CELL", "Information"), ("ERRORTYPE", "Information"), ("FORMULATEXT", "Information"),
    ("ISFORMULA", "Information"), ("ISREF", "Information"), ("LAMBDA", "Math & Trig"),
    ("OFFSET", "Lookup & Reference"), ("SHEETS", "Information"), ("TYPE", "Information"),
)

# Left out of the Functions menu: AI has no menu category, and the linked
# database functions are offered per linked database by the fx list.
_FN_NOT_IN_MENU = ("AI", "DBLOOKUP", "DBSUM", "DBAVG", "DBCOUNT", "DBMIN", "DBMAX", "DBROWS")

_BUILTINS, _FN_MENUCAT = _build_catalogue()
for _n, _g in _FN_TRANSLATED:
    _FN_MENUCAT.setdefault(_n, _g)
for _n in ("TRUE", "FALSE"):
    _FN_MENUCAT[_n] = "Logical"

_FN_CATS = ("Financial", "Date & Time", "Math & Trig", "Statistical", "Lookup & Reference",
            "Database", "Text", "Logical", "Information", "Engineering", "Other")

# Hand-written help: (category, syntax, description).
_FN_HELP = {
    "SUM": ("Math & Trig", "SUM(number1, [number2], …)", "Adds all the numbers in a range of cells."),
    "AVG": ("Other", "AVG(number1, [number2], …)", "Returns the average of its arguments (the same as AVERAGE)."),
    "RANDBETWEEN": ("Math & Trig", "RANDBETWEEN(low, high)", "Random integer in a range (recalculates)."),
    "LET": ("Math & Trig", "LET(name1, value1, …, calculation)", "Names intermediate results inside a formula."),
    "OFFSET": ("Lookup & Reference", "OFFSET(ref, rows, cols, [h], [w])", "A range shifted from a reference."),
    "LAMBDA": ("Math & Trig", "LAMBDA([parameter1, …], calculation)", "Makes a function of its parameters."),
    "GETPIVOTDATA": ("Lookup & Reference", "GETPIVOTDATA(data_field, pivot_table, [field1, item1], …)",
                     "A value from a pivot table."),
    "TEXT": ("Text", "TEXT(value, format_text)", "Formats a number as text with a format code."),
    "COUNTIF": ("Statistical", "COUNTIF(range, criteria)", "Counts the cells that meet a criterion."),
    "SUMIF": ("Math & Trig", "SUMIF(range, criteria, [sum_range])", "Adds the cells that meet a criterion."),
    "AVERAGEIF": ("Statistical", "AVERAGEIF(range, criteria, [average_range])",
                  "Averages the cells that meet a criterion."),
    "COUNTIFS": ("Statistical", "COUNTIFS(criteria_range1, criteria1, …)", "Counts the cells that meet every criterion."),
    "SUMIFS": ("Math & Trig", "SUMIFS(sum_range, criteria_range1, criteria1, …)", "Adds the cells that meet every criterion."),
    "AVERAGEIFS": ("Statistical", "AVERAGEIFS(average_range, criteria_range1, criteria1, …)",
                   "Averages the cells that meet every criterion."),
    "MAXIFS": ("Statistical", "MAXIFS(max_range, criteria_range1, criteria1, …)",
               "The largest value among the cells that meet every criterion."),
    "MINIFS": ("Statistical", "MINIFS(min_range, criteria_range1, criteria1, …)",
               "The smallest value among the cells that meet every criterion."),
    "AVERAGE": ("Statistical", "AVERAGE(number1, [number2], …)", "Returns the average of its arguments."),
    "MIN": ("Statistical", "MIN(number1, [number2], …)", "Returns the smallest number."),
    "MAX": ("Statistical", "MAX(number1, [number2], …)", "Returns the largest number."),
    "COUNT": ("Statistical", "COUNT(value1, [value2], …)", "Counts the numbers."),
    "COUNTA": ("Statistical", "COUNTA(value1, [value2], …)", "Counts the values that are not empty."),
    "COUNTBLANK": ("Statistical", "COUNTBLANK(range)", "Counts the empty cells."),
    "PRODUCT": ("Math & Trig", "PRODUCT(number1, [number2], …)", "Multiplies its arguments."),
    "SUMPRODUCT": ("Math & Trig", "SUMPRODUCT(array1, [array2], …)", "Sum of the products of matching elements."),
    "SUMSQ": ("Math & Trig", "SUMSQ(number1, [number2], …)", "Sum of the squares."),
    "AGGREGATE": ("Math & Trig", "AGGREGATE(function_num, options, ref, [k])", "An aggregate that can skip errors."),
    "SUBTOTAL": ("Math & Trig", "SUBTOTAL(function_num, ref1, [ref2], …)", "An aggregate that can skip hidden rows."),
    "ROUND": ("Math & Trig", "ROUND(number, [num_digits])", "Rounds half away from zero to a number of digits."),
    "ROUNDUP": ("Math & Trig", "ROUNDUP(number, [num_digits])", "Rounds away from zero."),
    "ROUNDDOWN": ("Math & Trig", "ROUNDDOWN(number, [num_digits])", "Rounds toward zero."),
    "TRUNC": ("Math & Trig", "TRUNC(number, [num_digits])", "Cuts a number to a number of digits."),
    "INT": ("Math & Trig", "INT(number)", "Rounds down to a whole number."),
    "MROUND": ("Math & Trig", "MROUND(number, multiple)", "Rounds to the nearest multiple."),
    "CEILING": ("Compatibility", "CEILING(number, [significance])", "Rounds up to a multiple."),
    "FLOOR": ("Compatibility", "FLOOR(number, [significance])", "Rounds down to a multiple."),
    "MOD": ("Math & Trig", "MOD(number, divisor)", "The remainder with the divisor's sign."),
    "QUOTIENT": ("Math & Trig", "QUOTIENT(numerator, denominator)", "The whole part of a division."),
    "POWER": ("Math & Trig", "POWER(number, power)", "A number raised to a power."),
    "SQRT": ("Math & Trig", "SQRT(number)", "The square root."),
    "LOG": ("Math & Trig", "LOG(number, [base])", "The logarithm to a base (10 by default)."),
    "ABS": ("Math & Trig", "ABS(number)", "The absolute value."),
    "ATAN2": ("Math & Trig", "ATAN2(x_num, y_num)", "The angle of the point (x, y)."),
    "FACT": ("Math & Trig", "FACT(number)", "The factorial."),
    "COMBIN": ("Math & Trig", "COMBIN(number, number_chosen)", "The number of combinations."),
    "PERMUT": ("Statistical", "PERMUT(number, number_chosen)", "The number of permutations."),
    "GCD": ("Math & Trig", "GCD(number1, [number2], …)", "The greatest common divisor."),
    "LCM": ("Math & Trig", "LCM(number1, [number2], …)", "The least common multiple."),
    "RAND": ("Math & Trig", "RAND()", "A random number from 0 to 1 (recalculates)."),
    "RANDARRAY": ("Math & Trig", "RANDARRAY([rows], [columns], [min], [max], [whole_number])",
                  "A grid of random numbers (recalculates)."),
    "MMULT": ("Math & Trig", "MMULT(array1, array2)", "The matrix product."),
    "MINVERSE": ("Math & Trig", "MINVERSE(array)", "The inverse matrix."),
    "MDETERM": ("Math & Trig", "MDETERM(array)", "The determinant."),
    "MUNIT": ("Math & Trig", "MUNIT(dimension)", "The identity matrix."),
    "BASE": ("Math & Trig", "BASE(number, radix, [min_length])", "A number written in another base."),
    "DECIMAL": ("Math & Trig", "DECIMAL(text, radix)", "A number read from another base."),
    "ROMAN": ("Math & Trig", "ROMAN(number)", "A number as Roman numerals."),
    "ARABIC": ("Math & Trig", "ARABIC(text)", "Roman numerals as a number."),
    "SERIESSUM": ("Math & Trig", "SERIESSUM(x, n, m, coefficients)", "The sum of a power series."),
    "PERCENTOF": ("Math & Trig", "PERCENTOF(data_subset, data_all)", "The share of a subset in a total."),
    "AVERAGEA": ("Statistical", "AVERAGEA(value1, [value2], …)", "Average counting text as 0 and logicals as 1 or 0."),
    "MAXA": ("Statistical", "MAXA(value1, [value2], …)", "The largest value, counting text as 0 and logicals as 1 or 0."),
    "MINA": ("Statistical", "MINA(value1, [value2], …)", "The smallest value, counting text as 0 and logicals as 1 or 0."),
    "SUMX2MY2": ("Math & Trig", "SUMX2MY2(array_x, array_y)", "Sum of the differences of squares."),
    "SUMX2PY2": ("Math & Trig", "SUMX2PY2(array_x, array_y)", "Sum of the sums of squares."),
    "SUMXMY2": ("Math & Trig", "SUMXMY2(array_x, array_y)", "Sum of the squared differences."),
    "SIGN": ("Math & Trig", "SIGN(number)", "1, 0 or -1 by the sign of a number."),
    "CEILINGMATH": ("Math & Trig", "CEILINGMATH(number, [significance], [mode])", "Rounds up to a multiple."),
    "FLOORMATH": ("Math & Trig", "FLOORMATH(number, [significance], [mode])", "Rounds down to a multiple."),
    "CEILINGPRECISE": ("Math & Trig", "CEILINGPRECISE(number, [significance])", "Rounds up to a multiple, whatever the signs."),
    "ISOCEILING": ("Math & Trig", "ISOCEILING(number, [significance])", "Rounds up to a multiple, whatever the signs."),
    "FLOORPRECISE": ("Math & Trig", "FLOORPRECISE(number, [significance])", "Rounds down to a multiple, whatever the signs."),
    "EVEN": ("Math & Trig", "EVEN(number)", "Rounds away from zero to an even whole number."),
    "ODD": ("Math & Trig", "ODD(number)", "Rounds away from zero to an odd whole number."),
    "SQRTPI": ("Math & Trig", "SQRTPI(number)", "The square root of a number times pi."),
    "EXP": ("Math & Trig", "EXP(number)", "e raised to a power."),
    "LN": ("Math & Trig", "LN(number)", "The natural logarithm."),
    "LOG10": ("Math & Trig", "LOG10(number)", "The base-10 logarithm."),
    "PI": ("Math & Trig", "PI()", "The number pi."),
    "SIN": ("Math & Trig", "SIN(number)", "The sine of an angle in radians."),
    "COS": ("Math & Trig", "COS(number)", "The cosine of an angle in radians."),
    "TAN": ("Math & Trig", "TAN(number)", "The tangent of an angle in radians."),
    "ASIN": ("Math & Trig", "ASIN(number)", "The arcsine, in radians."),
    "ACOS": ("Math & Trig", "ACOS(number)", "The arccosine, in radians."),
    "ATAN": ("Math & Trig", "ATAN(number)", "The arctangent, in radians."),
    "SINH": ("Math & Trig", "SINH(number)", "The hyperbolic sine."),
    "COSH": ("Math & Trig", "COSH(number)", "The hyperbolic cosine."),
    "TANH": ("Math & Trig", "TANH(number)", "The hyperbolic tangent."),
    "ASINH": ("Math & Trig", "ASINH(number)", "The inverse hyperbolic sine."),
    "ACOSH": ("Math & Trig", "ACOSH(number)", "The inverse hyperbolic cosine."),
    "ATANH": ("Math & Trig", "ATANH(number)", "The inverse hyperbolic tangent."),
    "ACOT": ("Math & Trig", "ACOT(number)", "The arccotangent, in radians."),
    "ACOTH": ("Math & Trig", "ACOTH(number)", "The inverse hyperbolic cotangent."),
    "COT": ("Math & Trig", "COT(number)", "The cotangent of an angle in radians."),
    "COTH": ("Math & Trig", "COTH(number)", "The hyperbolic cotangent."),
    "CSC": ("Math & Trig", "CSC(number)", "The cosecant of an angle in radians."),
    "CSCH": ("Math & Trig", "CSCH(number)", "The hyperbolic cosecant."),
    "SEC": ("Math & Trig", "SEC(number)", "The secant of an angle in radians."),
    "SECH": ("Math & Trig", "SECH(number)", "The hyperbolic secant."),
    "DEGREES": ("Math & Trig", "DEGREES(angle)", "Radians to degrees."),
    "RADIANS": ("Math & Trig", "RADIANS(angle)", "Degrees to radians."),
    "FACTDOUBLE": ("Math & Trig", "FACTDOUBLE(number)", "The double factorial."),
    "COMBINA": ("Math & Trig", "COMBINA(number, number_chosen)", "Combinations with repetition."),
    "PERMUTATIONA": ("Statistical", "PERMUTATIONA(number, number_chosen)", "Permutations with repetition."),
    "MULTINOMIAL": ("Math & Trig", "MULTINOMIAL(number1, [number2], …)", "The multinomial coefficient."),
}
for _n, _h in list(_FN_HELP_MORE.items()) + list(_FN_HELP_LOOKUP.items()):
    _FN_HELP.setdefault(_n, _h)
for _n in sorted(_BUILTINS):
    if _n.startswith("_") or _n in _FN_HELP or _n in ("TRUE", "FALSE", "TDISTL", "AI"):
        continue
    _FN_HELP[_n] = (_FN_MENUCAT.get(_n, "Other"), _n + "(…)", "")
_FN_HELP["AI"] = ("Text", "AI(prompt, [cells], …)",
                  "Asks the AI model set in Tools ▸ AI ▸ AI Settings and puts its answer in the cell.")


def _fn_doc(name):
    f = _funcs.get(name)
    if f is not None and name != "GETPIVOTDATA":
        doc = getattr(f, "__doc__", None) or ""
        return ("Python", name + "(…)", doc.strip())
    if name in _FN_HELP:
        return _FN_HELP[name]
    for k, v in _names.items():
        if k.upper() == name.upper():
            t = str(v).strip().lstrip("=")
            if t[:7].upper() == "LAMBDA(":
                got = _call_args(t, 6)
                params = [a.strip() for a in got[0][:-1]] if got else []
                return ("Named LAMBDA", name.upper() + "(" + ", ".join(params) + ")",
                        "A LAMBDA defined in the Name Manager.")
    return (_FN_MENUCAT.get(name, "Other"), "NAME(…)", "")


def _fn_rank(name, query):
    q = query.strip()
    if q.startswith("="):
        q = q[1:]
    q = q.split("(")[0].strip().upper()
    n = name.upper()
    if not q:
        return 2
    if n == q:
        return 0
    if n.startswith(q):
        return 1
    if q in n:
        return 2
    cat, syn, desc = _fn_doc(name)
    hay = (name + " " + syn + " " + desc + " " + cat).lower()
    if all(w in hay for w in q.lower().split()):
        return 3
    return None


def _fn_names():
    names = {n for n in _BUILTINS if n not in ("TRUE", "FALSE")}
    names.update(_funcs)
    names.update(_lambda_names())
    return sorted(n for n in names if not n.startswith("_"))


def _ac_refresh():
    names = _fn_names()
    info = {}
    for n in names:
        _cat, syn, desc = _fn_doc(n)
        if desc or not syn.endswith("(…)"):
            info[n] = [syn, desc]
    pref = True
    if "_pref_ac" in globals():
        pref = _pref_ac
    setAutocomplete("Sheet", names if pref else [], info)
    setAutocomplete("ifSearch", names, info)
    return names


@_hooked
def _ac_apply():
    # The autocomplete setting was read or changed: the grid's names follow it.
    _ac_refresh()


def _fn_arg_hint(syntax):
    inner = syntax[syntax.find("(") + 1:syntax.rfind(")")] if "(" in syntax else ""
    args = [a.strip() for a in inner.split(",") if a.strip()]
    if not args:
        return "No arguments"
    req = sum(1 for a in args if not a.startswith("[") and a != "…")
    opt = sum(1 for a in args if a.startswith("["))
    if any("…" in a for a in args):
        return str(req) + "+ arguments (add more as needed)"
    if opt:
        return str(req) + " required, " + str(opt) + " optional"
    return str(req) + " argument" + ("s" if req != 1 else "") + " required"
