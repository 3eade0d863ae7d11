"""Financial functions, securities and day counts, and date and time
functions. Reference values are closed forms evaluated at high precision or
the published worked examples of the common spreadsheet definitions."""
import unittest

from fbase import FormulaCase

FLOWS = {"A1": "-100", "A2": "50", "A3": "x", "A4": "60", "A5": "TRUE",
         "B1": "45000", "B2": "45365", "B4": "45730"}


class Financial(FormulaCase):
    def test_time_value_of_money(self):
        self.check_close([
            ("=PMT(0.05/12,360,200000)", -1073.643246024278), ("=PMT(0,360,200000)", -200000 / 360),
            ("=PMT(0.01,24,1000,5000,1)", -230.13943895008737), ("=PMT(0.01,0,1)", "#DIV/0!"),
            ("=FV(0.01,10,-100)", 1046.221254112045), ("=FV(0.01,10,-100,0,1)", 1056.6834666531656),
            ("=FV(0,10,-100,-5)", 1005), ("=PV(0.01,10,-100)", 947.1304530701672), ("=PV(0,10,-100)", 1000),
            ("=NPER(0.01,-100,1000)", 10.588644459423236), ("=NPER(0.1,-10,1000)", "#NUM!"),
            ("=NPER(0,-100,1000)", 10.0),
            ("=NPV(0.1,-100,60,60)", 3.756574004507889), ("=NPV(0.1,A1:A5)", -100 / 1.1 + 50 / 1.21 + 60 / 1.331),
            ("=NPV(0.1,C1:C3)", 0), ("=NPV(0.1,1,\"#N/A\")", "#N/A"),
            ("=RATE(10,-100,800)", 0.04277497803511146), ("=RATE(10,100,800)", "#NUM!"),
            ("=IRR({-100,50,60})", 0.06394102980498532), ("=IRR(A1:A5)", 0.06394102980498532),
            ("=IRR({100,50})", "#NUM!"), ("=IRR(Q1:Q3)", "#NUM!"),
            ("=XNPV(0.1,{-100,60,60},{45000,45365,45730})", 4.132231404958677),
            ("=XIRR({-100,60,60},{45000,45365,45730})", 0.1306623862918075),
            # the numbers of each array are paired by position, after text and blanks drop out
            ("=XNPV(0.1,A1:A4,B1:B4)", -4.958677685950414), ("=XIRR(A1:A4,B1:B4)", 0.06394102980498532),
            ("=XIRR({1,2},{45000,45100})", "#NUM!"),
            ("=MIRR({-100,50,60},0.1,0.12)", 0.0770329614269008), ("=MIRR({100,50},0.1,0.1)", "#DIV/0!"),
            ("=IPMT(0.1,2,3,100)", -6.978851963746224), ("=PPMT(0.1,2,3,100)", -33.23262839879154),
            ("=IPMT(0.1,1,3,100,0,1)", 0.0), ("=IPMT(0,2,3,100)", 0.0),
            ("=CUMIPMT(0.01,12,1000,1,12,0)", -66.18546414010049), ("=CUMIPMT(0.01,12,1000,2,3,0)", -17.626651460781915),
            ("=CUMPRINC(0.01,12,1000,1,12,0)", -1000.0), ("=CUMIPMT(0.01,12,1000,5,4,0)", 0),
            ("=ISPMT(0.1,1,3,100)", -100 * 0.1 * (1 - 1 / 3)),
            ("=EFFECT(0.1,4)", 0.103812890625), ("=NOMINAL(0.1,4)", 0.09645475633778051),
            ("=FVSCHEDULE(1,{0.1,0.2})", 1.32), ("=FVSCHEDULE(1,A3:A5)", 122.0),
            ("=PDURATION(0.1,100,200)", 7.272540897341719), ("=RRI(10,100,200)", 0.07177346253629316),
        ], FLOWS)

    def test_long_series_keep_their_root(self):
        # 200 flows: at the lower end of the bracket the discount factors
        # underflow, which must not read as "no root".
        cells = {"A1": "-1000"}
        for r in range(2, 201):
            cells["A%d" % r] = "6"
        self.check_close([("=IRR(A1:A200)", 0.0018298483504111643)], cells, rel=1e-8)

    def test_root_search_answers_its_last_midpoint(self):
        # The halvings end where the bracket stops moving or the step count
        # runs out; both give the last midpoint bit for bit, also for a root
        # so near zero that every allowed halving is needed.
        for formula, want in [
            ("=XIRR({-100,150},{45000,45365})", 0.5000000000000002),
            ("=XIRR({-100,100},{45000,45001})", 4.0523140398818214e-14),
            ("=XIRR({-100,100.0001},{45000,45365})", 1.0000000000287557e-06),
            ("=IRR({-100,100})", 8.702223853394981e-12),
            ("=IRR({-1000,1,1,1,1,1,1,1,1,1,1,2000})", 0.06573745414163024),
        ]:
            with self.subTest(formula=formula):
                self.assertEqual(self.calc(formula), want)

    def test_depreciation_and_fractions(self):
        self.check_close([
            ("=SLN(1000,100,5)", 180.0), ("=SYD(1000,100,5,1.9)", 300.0),
            ("=DDB(1000,100,5,2)", 240.0), ("=DDB(1000,100,5,6)", "#NUM!"), ("=DDB(1000,100,5,1,0)", "#NUM!"),
            ("=DDB(1000,900,5,2)", 0.0), ("=DDB(1000,100,1,1,3)", 900.0),
            ("=DB(1000000,100000,6,1,7)", 186083.33333333334), ("=DB(1000000,100000,6,2,7)", 259639.41666666666),
            ("=DOLLARDE(1.02,16)", 1.125), ("=DOLLARFR(1.125,16)", 1.02), ("=DOLLARDE(1.1,0)", "#DIV/0!"),
            ("=DOLLARDE(1.1,-1)", "#NUM!"), ("=DOLLARDE(1.5,1)", 6),
        ])


class Securities(FormulaCase):
    def test_day_counts_and_coupons(self):
        s, m = "DATE(2011,1,25)", "DATE(2011,11,15)"
        self.check_close([
            ("=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),0)", 209 / 360),
            ("=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),1)", 211 / 366),
            ("=YEARFRAC(DATE(2012,7,30),DATE(2012,1,1),3)", 211 / 365),
            ("=YEARFRAC(DATE(2012,1,1),DATE(2012,7,30),2)", 211 / 360),
            ("=YEARFRAC(DATE(2012,1,31),DATE(2012,3,31),4)", 60 / 360),
            ("=YEARFRAC(DATE(2024,1,1),DATE(2024,7,1),1)", 182 / 366),
            ("=YEARFRAC(DATE(2023,3,1),DATE(2024,2,29),1)", 365 / 366),
            ("=YEARFRAC(DATE(2023,1,1),DATE(2025,1,1),1)", 2.000912408759124),
            ("=YEARFRAC(DATE(2012,1,1),DATE(2012,1,1))", 0.0), ("=YEARFRAC(1,2,5)", "#NUM!"),
            ("=YEARFRAC(1,2,\"1\")", "#NUM!"),
            ("=COUPPCD(%s,%s,2,1)" % (s, m), 40497), ("=COUPNCD(%s,%s,2,1)" % (s, m), 40678),
            ("=COUPDAYBS(%s,%s,2,1)" % (s, m), 71), ("=COUPDAYS(%s,%s,2,1)" % (s, m), 181),
            ("=COUPDAYSNC(%s,%s,2,1)" % (s, m), 110), ("=COUPNUM(%s,%s,2,1)" % (s, m), 2),
            ("=COUPDAYS(%s,%s,2)" % (s, m), 180.0), ("=COUPDAYS(%s,%s,2,Q1)" % (s, m), 180.0),
            ("=COUPDAYS(%s,%s,2,\"\")" % (s, m), 180.0), ("=COUPDAYS(%s,%s,2,\" 1 \")" % (s, m), 181),
            ("=COUPDAYS(%s,%s,2,\"one\")" % (s, m), "#VALUE!"), ("=COUPDAYS(%s,%s,2,TRUE)" % (s, m), 181), ("=COUPDAYBS(%s,%s,2,0)" % (s, m), 70),
            ("=COUPDAYSNC(%s,%s,2,0)" % (s, m), 110.0), ("=COUPDAYS(%s,%s,4,3)" % (s, m), 91.25),
            ("=COUPNUM(%s,%s,3,1)" % (s, m), "#NUM!"), ("=COUPNUM(%s,%s,2,5)" % (s, m), "#NUM!"),
            ("=COUPNUM(%s,%s,2,1)" % (m, s), "#NUM!"), ("=COUPNCD(%s,%s,1)" % (m, m), "#NUM!"),
            ("=COUPPCD(A1:A2,%s,2)" % m, "#VALUE!"), ("=COUPPCD(B1,%s,2)" % m, 40497),
            ("=COUPPCD(\"2011-01-25\",%s,2)" % m, 40497), ("=COUPPCD(\"soon\",%s,2)" % m, "#VALUE!"),
            ("=COUPPCD(-5,%s,2)" % m, "#NUM!"),
        ], {"A1": "40568", "A2": "40569", "B1": "40568"})

    def test_prices_and_yields(self):
        self.check_close([
            ("=PRICE(DATE(2008,2,15),DATE(2017,11,15),0.0575,0.065,100,2,0)", 94.63436162132213),
            ("=YIELD(DATE(2008,2,15),DATE(2016,11,15),0.0575,95.04287,100,2,0)", 0.0650000068807548),
            ("=PRICE(DATE(2008,2,15),DATE(2017,11,15),-0.1,0.065,100,2)", "#NUM!"),
            ("=YIELD(DATE(2008,2,15),DATE(2016,11,15),0.0575,0,100,2)", "#NUM!"),
            ("=DURATION(DATE(2018,7,1),DATE(2048,1,1),0.08,0.09,2,1)", 10.919145281591925),
            ("=MDURATION(DATE(2008,1,1),DATE(2016,1,1),0.08,0.09,2,1)", 5.735669813918838),
            ("=ODDFPRICE(DATE(2008,11,11),DATE(2021,3,1),DATE(2008,10,15),DATE(2009,3,1),0.0785,0.0625,100,2,1)",
             113.59771747407883),
            ("=ODDFYIELD(DATE(2008,11,11),DATE(2021,3,1),DATE(2008,10,15),DATE(2009,3,1),0.0575,84.5,100,2,0)",
             0.0772455415972989),
            ("=ODDFPRICE(DATE(2008,11,11),DATE(2021,3,1),DATE(2008,12,15),DATE(2009,3,1),0.0785,0.0625,100,2)",
             "#NUM!"),
            ("=ODDLPRICE(DATE(2008,2,7),DATE(2008,6,15),DATE(2007,10,15),0.0375,0.0405,100,2,0)", 99.87828601472134),
            ("=ODDLYIELD(DATE(2008,4,20),DATE(2008,6,15),DATE(2007,12,24),0.0375,99.875,100,2,0)",
             0.04519223562916916),
            ("=ODDLPRICE(DATE(2008,2,7),DATE(2008,6,15),DATE(2008,2,7),0.0375,0.0405,100,2)", "#NUM!"),
        ])

    def test_discounted_bills_and_accrued_interest(self):
        s, m = "DATE(2008,2,16)", "DATE(2008,3,1)"
        self.check_close([
            ("=DISC(DATE(2007,1,25),DATE(2007,6,15),97.975,100,1)", (100 - 97.975) / 100 / (141 / 365)),
            ("=INTRATE(DATE(2008,2,15),DATE(2008,5,15),1000000,1014420,2)", 0.05768),
            ("=RECEIVED(DATE(2008,2,15),DATE(2008,5,15),1000000,0.0575,2)", 1014584.6544071021),
            ("=PRICEDISC(%s,%s,0.0525,100,2)" % (s, m), 100 - 0.0525 * 100 * 14 / 360),
            ("=YIELDDISC(%s,%s,99.795,100,2)" % (s, m), (100 - 99.795) / 99.795 / (14 / 360)),
            ("=DISC(%s,%s,0,100)" % (s, m), "#NUM!"), ("=DISC(%s,%s,99,100)" % (m, s), "#NUM!"),
            ("=PRICEMAT(DATE(2008,2,15),DATE(2008,4,13),DATE(2007,11,11),0.061,0.061,0)", 99.98449887555694),
            ("=YIELDMAT(DATE(2008,3,15),DATE(2008,11,3),DATE(2007,11,8),0.0625,100.0123,0)", 0.060954333691538576),
            ("=YIELDMAT(DATE(2008,3,15),DATE(2008,11,3),DATE(2008,3,15),0.0625,100.0123,0)", "#NUM!"),
            ("=TBILLPRICE(DATE(2008,3,31),DATE(2008,6,1),0.09)", 98.45),
            ("=TBILLPRICE(DATE(2008,3,31),DATE(2009,6,1),0.09)", "#NUM!"),
            ("=TBILLPRICE(DATE(2008,3,31),DATE(2008,6,1),Q1)", "#NUM!"),
            ("=TBILLEQ(DATE(2008,3,31),DATE(2008,6,1),0.0914)", 0.09415149356594302),
            ("=TBILLYIELD(DATE(2008,3,31),DATE(2008,6,1),98.45)", 0.09141696292534264),
            ("=TBILLYIELD(DATE(2008,3,31),DATE(2008,6,1),0)", "#NUM!"),
            ("=ACCRINT(DATE(2008,3,1),DATE(2008,8,31),DATE(2008,5,1),0.1,1000,2,0)", 16.666666666666664),
            ("=ACCRINT(DATE(2008,3,1),DATE(2008,8,31),DATE(2008,5,1),0,1000,2,0)", "#NUM!"),
            ("=ACCRINTM(DATE(2008,4,1),DATE(2008,6,15),0.1,1000,3)", 1000 * 0.1 * 75 / 365),
            ("=ACCRINTM(DATE(2008,6,15),DATE(2008,4,1),0.1)", "#NUM!"), ("=ACCRINTM(\"#N/A\",1,1)", "#N/A"),
        ])

    def test_vdb_and_french_depreciation(self):
        self.check_close([
            ("=VDB(2400,300,10,0,0.875,1.5)", 315.0), ("=VDB(2400,300,3650,0,1)", 1.3150684931506476),
            ("=VDB(2400,300,120,6,18)", 396.3060533279248), ("=VDB(2400,300,10,0,1)", 480.0),
            ("=VDB(2400,300,10,6,10)", 329.1456), ("=VDB(2400,300,10,6,10,2,TRUE)", 329.1456), ("=VDB(2400,300,10,0,10)", 2100.0),
            ("=VDB(2400,300,10,6,11)", "#NUM!"), ("=VDB(2400,3000,10,0,1)", "#NUM!"),
            ("=AMORDEGRC(2400,DATE(2008,8,19),DATE(2008,12,31),300,1,0.15,1)", 776.0),
            ("=AMORLINC(2400,DATE(2008,8,19),DATE(2008,12,31),300,1,0.15,1)", 360.0),
            ("=AMORLINC(2400,DATE(2008,8,19),DATE(2008,12,31),300,0,0.15,1)", 2400 * 0.15 * 134 / 366),
            ("=AMORLINC(2400,DATE(2009,8,19),DATE(2008,12,31),300,1,0.15,1)", "#NUM!"),
        ])


class Dates(FormulaCase):
    def test_building_and_taking_apart(self):
        self.check_close([
            ("=DATE(24,1,1)", 8767), ("=DATE(2024,15,1)", 45717), ("=DATE(2024,3,0)", 45351),
            ("=DATE(2024.9,1,1)", 45292), ("=YEAR(45292)", 2024), ("=MONTH(60)", 2), ("=DAY(60)", 29),
            ("=DAY(\"2026-01-02\")", 2), ("=YEAR(\"x\")", "#VALUE!"),
            ("=EDATE(DATE(2024,1,31),1)", 45351), ("=EDATE(DATE(2024,3,31),-1.9)", 45351),
            ("=EOMONTH(DATE(2024,1,15),1)", 45351), ("=EOMONTH(DATE(2024,1,15),-1)", 45291),
            ("=DAYS(DATE(2024,3,1),DATE(2024,2,1))", 29), ("=DAYS(\"2024-03-01\",45323.9)", 29),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"Y\")", 0),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"M\")", 1),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"MD\")", 24),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"YD\")", 55),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"d\")", 55),
            ("=DATEDIF(DATE(2023,11,30),DATE(2024,3,1),\"YM\")", 3),
            ("=DATEDIF(DATE(2022,3,10),DATE(2024,3,9),\"Y\")", 1),
            ("=DATEDIF(DATE(2023,5,20),DATE(2024,3,9),\"YD\")", 294),
            ("=DATEDIF(DATE(2024,3,10),DATE(2024,1,15),\"D\")", "#NUM!"),
            ("=DATEDIF(DATE(2024,1,15),DATE(2024,3,10),\"W\")", "#NUM!"),
            ("=DAYS360(DATE(2023,1,31),DATE(2023,3,31))", 60), ("=DAYS360(DATE(2023,2,28),DATE(2023,3,31))", 30),
            ("=DAYS360(DATE(2023,1,15),DATE(2023,3,31))", 76),
            ("=DAYS360(DATE(2023,1,31),DATE(2023,3,31),TRUE)", 60),
            ("=TIME(25,0,0)", 1 / 24), ("=TIME(0,-1,0)", "#NUM!"), ("=TIME(12,30,30)", 45030 / 86400),
            ("=HOUR(0.75)", 18), ("=MINUTE(\"12:45:00 PM\")", 45), ("=SECOND(0.5+1.6/86400)", 2),
            ("=HOUR(\"x\")", "#VALUE!"),
        ])

    def test_weeks(self):
        self.check_table([
            ("=WEEKDAY(DATE(2026,1,2))", 6), ("=WEEKDAY(\"2026-01-02\")", 6), ("=WEEKDAY(DATE(2026,1,2),2)", 5),
            ("=WEEKDAY(DATE(2026,1,2),3)", 4), ("=WEEKDAY(DATE(2026,1,2),15)", 1), ("=WEEKDAY(DATE(2026,1,2),16)", 7),
            ("=WEEKDAY(DATE(2026,1,2),17)", 6), ("=WEEKDAY(DATE(2026,1,2),11)", 5),
            ("=WEEKDAY(DATE(2026,1,2),4)", "#NUM!"),
            ("=WEEKNUM(DATE(2024,1,1))", 1), ("=WEEKNUM(DATE(2026,1,4))", 2), ("=WEEKNUM(DATE(2026,1,4),2)", 1),
            ("=WEEKNUM(DATE(2026,1,5),2)", 2), ("=WEEKNUM(DATE(2026,1,5),21)", 2), ("=WEEKNUM(DATE(2026,1,5),9)", "#NUM!"),
            ("=ISOWEEKNUM(DATE(2021,1,1))", 53), ("=ISOWEEKNUM(DATE(2024,12,30))", 1),
            ("=ISOWEEKNUM(DATE(2026,1,1))", 1),
        ])

    def test_reading_text(self):
        self.check_close([
            ("=DATEVALUE(\"1/2/2026\")", 46024), ("=DATEVALUE(\"5-Jan-26\")", 46027),
            ("=DATEVALUE(\"2026-02-30\")", "#VALUE!"), ("=DATEVALUE(\"2 Jan 2026\")", 46024),
            ("=DATEVALUE(\"January 2, 2026\")", 46024), ("=DATEVALUE(\"Sept. 2 1999\")", 36405),
            ("=DATEVALUE(\"2026.01.02 13:45\")", 46024), ("=DATEVALUE(\"1/2/30\")", 10960),
            ("=DATEVALUE(\"Foo 2 2026\")", "#VALUE!"), ("=DATEVALUE(46024.7)", 46024),
            ("=TIMEVALUE(\"12:45:00 PM\")", 0.53125), ("=TIMEVALUE(\"13:00 pm\")", "#VALUE!"),
            ("=TIMEVALUE(\"12:00 am\")", 0.0), ("=TIMEVALUE(\"at 6:30:30.5\")", (6 * 3600 + 30 * 60 + 30.5) / 86400),
            ("=TIMEVALUE(\"24:00\")", "#VALUE!"), ("=TIMEVALUE(\"0:60\")", "#VALUE!"), ("=TIMEVALUE(1.25)", 0.25),
        ])

    def test_working_days(self):
        fri, mon = "DATE(2024,1,5)", "DATE(2024,1,8)"
        cells = {"A1": "45293", "A2": "2024-01-10", "A3": "x", "A4": "TRUE"}
        self.check_table([
            ("=NETWORKDAYS(%s,%s)" % (fri, mon), 2), ("=NETWORKDAYS(%s,%s)" % (mon, fri), -2),
            ("=WORKDAY(%s,1)" % fri, 45299), ("=WORKDAY(DATE(2024,1,6),0)", 45297),
            ("=WORKDAY(%s,-1)" % mon, 45296),
            ("=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31))", 23),
            ("=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31),A1:A2)", 21),
            ("=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31),A1:A4)", "#VALUE!"),
            ("=NETWORKDAYS(DATE(2024,1,1),DATE(2024,1,31),A4)", 23),
            ("=WORKDAY(DATE(2024,1,1),2,A1:A2)", 45295),
            ("=NETWORKDAYS.INTL(DATE(2024,1,1),DATE(2024,1,31),\"0000011\")", 23),
            ("=NETWORKDAYS.INTL(DATE(2024,1,1),DATE(2024,1,31),\"1111111\")", "#NUM!"),
            ("=NETWORKDAYS.INTL(DATE(2024,1,1),DATE(2024,1,31),11)", 27),
            ("=NETWORKDAYS.INTL(DATE(2024,1,1),DATE(2024,1,31),7)", 23),
            ("=NETWORKDAYS.INTL(DATE(2024,1,1),DATE(2024,1,31),8)", "#NUM!"),
            ("=WORKDAY.INTL(DATE(2024,1,5),1,7)", 45298), ("=WORKDAY.INTL(DATE(2024,1,5),1,\"111110\")", "#NUM!"),
        ], cells)


    def test_holiday_edits_between_recalculations(self):
        # Every reader of one holiday range sees each edit, whether the whole
        # book is recalculated or only the edited cell's readers. H2 is a
        # formula inside the range that follows H1; H3 a Saturday, later a text.
        readers = {"C1": "=NETWORKDAYS(45292,45322,H1:H3)", "C2": "=NETWORKDAYS.INTL(45292,45322,11,H1:H3)",
                   "C3": "=WORKDAY(45292,1,H1:H3)", "C4": "=NETWORKDAYS(45296,45292,H1:H3)"}
        steps = [
            ({}, [21, 24, 45294, -4]),
            ({"H1": "45298"}, [23, 26, 45293, -5]),
            ({"H3": None}, [23, 27, 45293, -5]),
            ({"H3": "2024-01-05"}, [22, 26, 45293, -4]),
            ({"H1": "#N/A"}, ["#N/A"] * 4),
            ({"H1": "x"}, ["#VALUE!"] * 4),
        ]
        g = self.g
        for incremental in (False, True):
            self.clear()
            self.put(dict(readers, H1="45293", H2="=H1+7", H3="45297"))
            for edit, want in steps:
                with self.subTest(incremental=incremental, edit=edit):
                    if incremental and edit:
                        for k, v in edit.items():
                            if v is None:
                                g["_raw"].pop(k, None)
                            else:
                                g["_raw"][k] = v
                            if g["_recalc_cell"](k) is None:
                                g["recalc"]()
                    else:
                        self.put(edit)
                    self.assertEqual([self.val(k) for k in sorted(readers)], want)

if __name__ == "__main__":
    unittest.main()
