"""Text functions: the two readings of a value as text, substrings,
searching, conversions, splitting, regular expressions, encodings,
BAHTTEXT and JSONGET."""
import unittest

from fbase import FormulaCase

CELLS = {"A1": "2.5", "A2": "", "A3": "TRUE", "A4": "x", "A5": "#N/A", "B1": "a", "B3": "c",
         "C1": '{"a": {"b": [1, 2], "c": null}, "k": "v", "n": 3}', "D1": "=2.0"}


class TextFunctions(FormulaCase):
    def test_joining_case_and_lengths(self):
        self.check_table([
            ("=CONCAT(2.0,TRUE)", "2.0True"), ("=CONCATENATE(2.0,TRUE)", "2TRUE"), ("=CONCAT(B1:B3)", "ac"),
            ("=CONCATENATE(D1,\"|\")", "2|"), ("=CONCAT(D1,\"|\")", "2.0|"),
            ("=TEXTJOIN(\", \",TRUE,B1:B3)", "a, c"), ("=TEXTJOIN(\"-\",FALSE,B1:B3)", "a--c"),
            ("=TEXTJOIN(\"-\",TRUE,A1:A4)", "2.5-True-x"), ("=TEXTJOIN(\"-\",TRUE,A5)", "#N/A"),
            ("=UPPER(\"abc\")", "ABC"), ("=LOWER(TRUE)", "true"), ("=PROPER(\"hello world\")", "Hello World"),
            ("=PROPER(\"o'neil mcDONALD2x\")", "O'Neil Mcdonald2X"),
            ("=TRIM(\"  a   b  \")", "a b"), ("=CLEAN(CHAR(7)&\"ab\"&CHAR(10))", "ab"),
            ("=LEN(12.0)", 2), ("=LENB(D1)", 3), ("=LEN(\"é€\")", 2), ("=LEN(A2)", 0),
            ("=LEFT(12345,2)", "12"), ("=LEFT(\"abc\")", "a"), ("=LEFT(\"abc\",-1)", "#VALUE!"),
            ("=RIGHT(\"abc\",0)", ""), ("=RIGHT(\"abc\",5)", "abc"), ("=RIGHTB(\"abc\",-1)", "#VALUE!"),
            ("=MID(\"abc\",0,1)", "#VALUE!"), ("=MID(\"abcdef\",2,3)", "bcd"), ("=MID(\"abc\",5,1)", ""),
            ("=MIDB(\"abc\",1,-1)", "#VALUE!"), ("=REPT(\"ab\",3)", "ababab"), ("=REPT(\"ab\",-1)", ""),
            ("=EXACT(\"a\",\"A\")", False), ("=EXACT(1,\"1\")", True), ("=CONCAT(A5)", "#N/A"),
            ("=\"a\"&1&2.5&TRUE&A2&-3", "a12.5TRUE-3"), ("=A1&A3&A4", "2.5TRUEx"), ("=A5&\"x\"", "#N/A"),
            ("=1/0&\"x\"", "#DIV/0!"), ("=\"#N/A\"&\"x\"", "#N/Ax"), ("=2.0&\"\"", "2"),
        ], CELLS)

    def test_search_and_replace(self):
        self.check_table([
            ("=FIND(\"b\",\"abc\")", 2), ("=FIND(\"B\",\"abc\")", "#VALUE!"), ("=FIND(\"c\",\"abc\",0)", "#VALUE!"),
            ("=FIND(\"a\",\"abca\",2)", 4), ("=FINDB(\"*\",\"a*b\")", 2),
            ("=SEARCH(\"B*\",\"abc\")", 2), ("=SEARCH(\"?c\",\"abc\")", 2), ("=SEARCH(\"~*\",\"a*b\")", 2),
            ("=SEARCH(\"a\",\"abc\",5)", "#VALUE!"), ("=SEARCH(\"z\",\"abc\")", "#VALUE!"),
            ("=SEARCH(\"A\",\"bca\",2)", 3),
            ("=SUBSTITUTE(\"aaa\",\"a\",\"b\",2)", "aba"), ("=SUBSTITUTE(\"aaa\",\"a\",\"b\",5)", "aaa"),
            ("=SUBSTITUTE(\"aaa\",\"aa\",\"b\",2)", "ab"), ("=SUBSTITUTE(\"aaa\",\"a\",\"b\")", "bbb"),
            ("=SUBSTITUTE(\"aaa\",\"a\",\"b\",0)", "#VALUE!"), ("=SUBSTITUTE(\"aaa\",\"a\",\"b\",1.5)", "#VALUE!"),
            ("=SUBSTITUTE(\"aaa\",\"\",\"b\",1)", "aaa"),
            ("=REPLACE(\"abc\",2,1,\"x\")", "axc"), ("=REPLACE(\"abc\",0,1,\"x\")", "#VALUE!"),
            ("=REPLACE(\"abc\",9,1,\"x\")", "abcx"), ("=REPLACEB(\"abc\",1,-1,\"x\")", "#VALUE!"),
        ])

    def test_conversions(self):
        self.check_table([
            ("=VALUE(\"$1,000\")", 1000), ("=VALUE(\"(100)\")", -100), ("=VALUE(\"50%\")", 0.5),
            ("=VALUE(\"12:00\")", 0.5), ("=VALUE(\"2026-01-02\")", 46024), ("=VALUE(\" 1.5e3 \")", 1500.0),
            ("=VALUE(7)", 7), ("=VALUE(\"abc\")", "#VALUE!"), ("=VALUE(TRUE)", "#VALUE!"),
            ("=NUMBERVALUE(\"1.234,5\",\",\",\".\")", 1234.5), ("=NUMBERVALUE(\"1,234.5\")", 1234.5),
            ("=NUMBERVALUE(\"x\")", "#VALUE!"),
            ("=CHAR(65)", "A"), ("=UNICHAR(8364)", "€"), ("=CHAR(-1)", "#NUM!"), ("=UNICHAR(1114112)", "#NUM!"),
            ("=CODE(\"A\")", 65), ("=UNICODE(\"€x\")", 8364), ("=CODE(\"\")", "#VALUE!"),
            ("=T(\"a\")", "a"), ("=T(1)", ""), ("=T(B1)", "a"), ("=T(A5)", "#N/A"),
            ("=FIXED(2.5,0)", "3"), ("=FIXED(1234567.891)", "1,234,567.89"), ("=FIXED(1234.5,1,TRUE)", "1234.5"),
            ("=FIXED(-1234.5,-2)", "-1,200"), ("=FIXED(\"x\")", "#VALUE!"),
            ("=DOLLAR(-1234.5)", "($1,234.50)"), ("=DOLLAR(1234.567,1)", "$1,234.6"),
            ("=VALUETOTEXT(\"x\",1)", "\"x\""), ("=VALUETOTEXT(2.0)", "2"), ("=VALUETOTEXT(TRUE,1)", "TRUE"),
            ("=ARRAYTOTEXT({1,\"a\";TRUE,2.5},1)", "{1,\"a\";TRUE,2.5}"),
            ("=ARRAYTOTEXT({1,\"a\";TRUE,2.5})", "1, a, TRUE, 2.5"), ("=ARRAYTOTEXT(B1:B3)", "a, , c"),
            ("=ENCODEURL(\" /é\")", "%20%2F%C3%A9"), ("=ENCODEURL(\"a-b_c.d~e\")", "a-b_c.d~e"),
            ("=ASC(\"ＡＢ　c\")", "AB c"), ("=DBCS(\"AB c\")", "ＡＢ\u3000ｃ"), ("=JIS(\"1\")", "１"),
            ("=PHONETIC(\"かな\")", "かな"),
        ], CELLS)

    def test_cutting_and_splitting(self):
        self.check_table([
            ("=TEXTAFTER(\"a-b-c\",\"-\",-1)", "c"), ("=TEXTAFTER(\"a-b-c\",\"-\",3)", "#N/A"),
            ("=TEXTBEFORE(\"a-b-c\",\"-\",2)", "a-b"), ("=TEXTBEFORE(\"a-b-c\",\"-\")", "a"),
            ("=TEXTBEFORE(\"aXbxc\",\"x\",1,1)", "a"), ("=TEXTBEFORE(\"aXbxc\",\"x\")", "aXb"),
            ("=TEXTAFTER(\"abc\",\"-\",1,0,0,\"none\")", "none"), ("=TEXTAFTER(\"abc\",\"\")", "#N/A"),
            ("=TEXTAFTER(\"a-b\",\"-\",0)", "#N/A"), ("=TEXTAFTER(\"aaa\",\"aa\",-1)", "a"),
        ])
        self.assertEqual(self.spill('=TEXTSPLIT("a,b;c",",",";")', 2, 2), [["a", "b"], ["c", "#N/A"]])
        self.assertEqual(self.spill('=TEXTSPLIT("1,,true;",",",";",TRUE)', 1, 3), [[1, True, None]])
        self.assertEqual(self.spill('=TEXTSPLIT("a1b2c",{"1","2"})', 1, 3), [["a", "b", "c"]])
        self.assertEqual(self.spill('=TEXTSPLIT("aXbxc","x",,,1,"-")', 1, 3), [["a", "b", "c"]])
        self.assertEqual(self.spill('=TEXTSPLIT("a,b;c",",",";",FALSE,0,0)', 2, 2), [["a", "b"], ["c", "#N/A"]])

    def test_regular_expressions(self):
        self.check_table([
            ("=REGEXTEST(\"ABC\",\"b\",1)", True), ("=REGEXTEST(\"ABC\",\"b\")", False),
            ("=REGEXEXTRACT(\"a1b22\",\"\\d+\")", "1"), ("=REGEXEXTRACT(\"abc\",\"\\d\")", "#N/A"),
            ("=REGEXREPLACE(\"a1b22\",\"(\\d+)\",\"<$1>\")", "a<1>b<22>"),
            ("=REGEXREPLACE(\"a1b22\",\"\\d+\",\"X\",-1)", "a1bX"), ("=REGEXREPLACE(\"a1b22\",\"\\d+\",\"X\",2)", "a1bX"),
            ("=REGEXREPLACE(\"a1b22\",\"\\d+\",\"X\",3)", "a1b22"), ("=REGEXREPLACE(\"AbA\",\"a\",\"-\",0,1)", "-b-"),
            ("=REGEXTEST(\"a\",\"(\")", "#VALUE!"),
        ])
        self.assertEqual(self.spill('=REGEXEXTRACT("a1b22","\\d+",1)', 3, 1), [["1"], ["22"], [None]])
        self.assertEqual(self.spill('=REGEXEXTRACT("ab","(a)(x)?",2)', 1, 2), [["a", ""]])
        self.assertEqual(self.spill('=REGEXEXTRACT("ab","ab",2)', 1, 1), [["ab"]])

    def test_bahttext_and_jsonget(self):
        self.check_table([
            ("=BAHTTEXT(21)", "ยี่สิบเอ็ดบาทถ้วน"), ("=BAHTTEXT(0)", "ศูนย์บาทถ้วน"), ("=BAHTTEXT(0.5)", "ห้าสิบสตางค์"),
            ("=BAHTTEXT(-11.25)", "ลบสิบเอ็ดบาทยี่สิบห้าสตางค์"), ("=BAHTTEXT(1000000)", "หนึ่งล้านบาทถ้วน"),
            ("=BAHTTEXT(2000001)", "สองล้านหนึ่งบาทถ้วน"), ("=BAHTTEXT(0.999)", "หนึ่งบาทถ้วน"),
            ("=BAHTTEXT(105)", "หนึ่งร้อยห้าบาทถ้วน"),
            ("=JSONGET(C1,\"$.a.b[1]\")", 2), ("=JSONGET(C1,\"a.b[-1]\")", 2), ("=JSONGET(C1,\"a.c\")", ""),
            ("=JSONGET(C1,\"a.d\")", "#N/A"), ("=JSONGET(C1,\"a.d\",\"none\")", "none"),
            ("=JSONGET(C1,\"a\")", '{"b":[1,2],"c":null}'), ("=JSONGET(C1,\"['k']\")", "v"),
            ("=JSONGET(C1,\"a.b[5]\")", "#N/A"), ("=JSONGET(C1,\"a[\")", "#VALUE!"), ("=JSONGET(\"{\",\"a\")", "#VALUE!"),
            ("=JSONGET(C1,\"n.x\")", "#N/A"),
        ], CELLS)
        self.assertEqual(self.spill('=JSONGET(C1,"a.b")', 2, 1, CELLS), [[1], [2]])

    def test_argument_counts(self):
        self.check_table([("=LEFT()", "#VALUE!"), ("=MID(\"a\",1)", "#VALUE!"), ("=TEXTJOIN(\",\")", "#VALUE!"),
                          ("=UPPER(\"a\",\"b\")", "#VALUE!")])


if __name__ == "__main__":
    unittest.main()
