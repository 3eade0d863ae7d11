"""Formulas whose results a spreadsheet user checks against Excel: errors
seen by the functions that look at them, text read as a number by
arithmetic, error values passed on by functions built on other functions,
blank arguments, empty arrays, the domains and tails of the distributions,
and joins over errors.

Every row is (formula, our value, Excel's value, LibreOffice 7.4's value;
LibreOffice's as it computed the rows, read from the file it wrote). "=" in
the last two columns means the same as ours (LibreOffice's Err:502 standing
for #NUM!); None in LibreOffice's means it lacks the function; a value that
differs is written out. Our value departs from Excel's only where a rule of
the engine fixes it (noted beside the row). The fixture cells below are
shared by every row, so a formula may read any of them; Z9 stays empty."""

FIXTURE = {
    "A1": "=1/0", "A2": "=NA()", "A3": "2", "A4": "3", "A5": '="3"', "A6": "4",
    "B1": "1", "B2": "2", "B3": "3", "B4": "4",
}

CASES = [
    # An error value a function returns to another is passed on.
    ("=PPMT(0.1,-3,36,8000)", "#NUM!", "=", "="),
    ("=PPMT(0.1/12,1,36,8000)", -191.47083088403394, "=", "="),
    # An empty cell given as places is 0 places, too few for any digits.
    ("=DEC2BIN(12,Z9)", "#NUM!", "=", "="),
    ("=DEC2OCT(8,Z9)", "#NUM!", "=", "="),
    ("=DEC2HEX(255,Z9)", "#NUM!", "=", "="),
    ("=DEC2BIN(12)", "1100", "=", "="),
    ("=DEC2HEX(255,4)", "00FF", "=", "="),
    # Empty arrays.
    ("=DROP(B1:B3,5)", "#VALUE!", "=", None),
    ("=TAKE(B1:B3,0)", "#VALUE!", "=", None),
    ("=SEQUENCE(0,0)", "#VALUE!", "=", None),
    # Rows omitted means one row.
    ("=SUM(SEQUENCE(,12,,2.5))", 177.0, "=", None),
    ("=COLUMNS(SEQUENCE(,12,,2.5))", 12, "=", None),
    # Depreciation: DB's months are whole months (12.7 is 12); SYD truncates
    # its period, so a period below 1 is period 0 (Excel reads 0.1 as is).
    ("=DB(45,10,4,2,12.7)", 9.676395, "=", "="),
    ("=DB(100,10,4,3,13)", "#NUM!", "=", "="),
    ("=SYD(290,2,5,0.1)", 115.2, 113.28, 113.28),
    ("=SYD(290,2,5,2)", 76.8, "=", "="),
    # BINOM.DIST.RANGE refuses counts outside 0..n or a range running
    # backwards.
    ("=BINOM.DIST.RANGE(60,0.75,48,45)", "#NUM!", "=", None),
    ("=BINOM.DIST.RANGE(60,0.75,45,50)", 0.5236297934718877, "=", None),
    ("=BINOM.DIST.RANGE(60,0.75,48)", 0.08397496742904753, "=", None),
    ("=BINOM.DIST.RANGE(60,0.75,61)", "#NUM!", "=", None),
    ("=BINOM.DIST.RANGE(60,1.5,1)", "#NUM!", "=", None),
    # Tails to full accuracy (Debian's scipy beside Excel).
    ("=POISSON.DIST(1E6,1E6,TRUE)", 0.5002659614862837, "=", 0.500265961828066),
    ("=POISSON.DIST(0,50,TRUE)", 1.9287498479639183e-22, "=", "="),
    ("=POISSON.DIST(2,5,TRUE)", 0.12465201948308108, "=", "="),
    ("=CHISQ.DIST.RT(300,2)", 7.175095973164448e-66, "=", "="),
    ("=GAMMA.DIST(1000,1000,1,TRUE)", 0.5042052441802155, "=", "="),
    ("=BINOM.DIST(500000,1000000,0.5,TRUE)", 0.5003989421806669, "=", 0.500398942114247),
    ("=POISSON.DIST(1E6,1E6,FALSE)", 0.0003989422468833316, "=", "="),
    ("=BINOM.DIST(500000,1000000,0.5,FALSE)", 0.0007978843613317499, "=", 0.000797884361444281),
    # The error tests see the error as a value.
    ("=ISNUMBER(A1)", False, "=", "="),
    ("=ISTEXT(A1)", False, "=", "="),
    ("=ISLOGICAL(A2)", False, "=", "="),
    ("=ISNUMBER(A1+1)", False, "=", "="),
    ("=ISERROR(A1)", True, "=", "="),
    ("=ISERR(A2)", False, "=", "="),
    ("=ISNA(A1)", False, "=", "="),
    ("=ERROR.TYPE(A1)", 2, "=", "="),
    ("=IFERROR(A1,5)", 5, "=", "="),
    ("=IFNA(A2,0)", 0, "=", "="),
    ("=IFNA(A1,0)", "#DIV/0!", "=", "="),
    ('=IFNA(NA()+1,"x")', "x", "=", "="),
    ("=IF(ISNUMBER(A1),1,2)", 2, "=", "="),
    ("=COUNT(A1,A3)", 1, "=", "="),
    ("=COUNTA(A1,A3)", 2, "=", "="),
    ('=COUNTIF(A1,">0")', 0, "=", "="),
    ('=COUNTIF(A1:A4,">0")', 2, "=", "="),
    ('=COUNTIF(A1:A4,"#DIV/0!")', 1, "=", "="),
    ('=COUNTIFS(A2,">0",B1,">0")', 0, "=", "="),
    ('=SUMIF(A1:A4,">0")', 5, "=", "="),
    ("=AGGREGATE(9,6,A1)", 0, "=", "="),
    ("=AGGREGATE(9,6,A1:A4)", 5, "=", "="),
    ("=AGGREGATE(9,4,A1:A4)", "#DIV/0!", "=", "="),
    # Arithmetic reads the number a text spells; "&" still joins.
    ("=A5*4", 12, "=", "="),
    ("=4*A5", 12, "=", "="),
    ("=A5+4", 7, "=", "="),
    ("=-A5", -3, "=", "="),
    ("=--A5", 3, "=", "="),
    ("=1++A5", 4, "=", "="),
    # Unary plus changes nothing, a text included.
    ("=+A5", "3", "=", "="),
    ("=A5^2", 9, "=", "="),
    ("=A5/2", 1.5, "=", "="),
    ("=(A5)*2", 6, "=", "="),
    ('="3"*4', 12, "=", "="),
    ('="3"^2', 9, "=", "="),
    ('=2^"3"', 8, "=", "="),
    ('="1"+"2"', 3, "=", "="),
    ('=" 2 "*3', 6, "=", "="),
    ('="$1,000"*1', 1000, "=", "="),
    ('="50%"*2', 1.0, "=", "="),
    ('=LEFT("35",1)*2', 6, "=", "="),
    ("=SUM(A5:A6*2)", 14, "=", "#VALUE!"),
    ('="a"+4', "#VALUE!", "=", "="),
    ('="a"*2', "#VALUE!", "=", "="),
    ('="a"+"b"', "#VALUE!", "=", "="),
    ("=A5&4", "34", "=", "="),
    # A join answers the first error it holds.
    ("=TEXTJOIN(\"-\",TRUE,A3,A1)", "#DIV/0!", "=", "="),
    ("=TEXTJOIN(\"-\",TRUE,A3:A4,A1:A2)", "#DIV/0!", "=", "="),
    ("=CONCAT(A1:A4)", "#DIV/0!", "=", "="),
    ('=CONCATENATE("a",A2)', "#N/A", "=", "="),
    ("=TEXTJOIN(\"-\",TRUE,A3:A4)", "2-3", "=", "="),
]


def agrees(got, want):
    """A number within 1e-9 of the wanted one relative to its size (a tail
    like 1.9e-22 keeps its digits), anything else equal and of the same
    kind (a logical is no number)."""
    if isinstance(want, bool) or isinstance(got, bool):
        return type(got) is type(want) and got == want
    if isinstance(want, (int, float)) and isinstance(got, (int, float)):
        return abs(got - want) <= 1e-9 * abs(want)
    return got == want


# One column of values of every kind and columns of formulas filled down
# beside it, which the engine compiles once per column: (the values in
# G1:G7, then per formula column its text with {r} for the row and Excel's
# values down the rows; LibreOffice 7.4 agrees on every cell but
# ISNUMBER(TRUE), TRUE there, as it holds logicals as numbers).
FILLED_VALUES = ["5", '="3"', "abc", "=1/0", None, "TRUE", "=NA()"]
FILLED = [
    ("=G{r}*2", [10, 6, "#VALUE!", "#DIV/0!", 0, 2, "#N/A"]),
    ("=-G{r}", [-5, -3, "#VALUE!", "#DIV/0!", 0, -1, "#N/A"]),
    ("=ISNUMBER(G{r})", [True, False, False, False, False, False, False]),
    ('=IFNA(G{r},"na")', [5, "3", "abc", "#DIV/0!", 0, True, "na"]),
    ("=ISERROR(G{r}+1)", [False, False, True, True, False, False, True]),
]
