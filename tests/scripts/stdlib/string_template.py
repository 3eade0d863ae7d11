# string.Template: placeholders found by the class's pattern, which a
# subclass changes through delimiter, idpattern, braceidpattern, flags or a
# pattern of its own.
import re
import string
from string import Template


def case(label, fn):
    try:
        result = repr(fn())
    except Exception as e:
        result = f"{type(e).__name__}: {e}"
    print(f"{label}: {result}")


class Percent(Template):
    delimiter = "%"


class Dotted(Template):
    idpattern = r"[_a-z][_a-z0-9]*(?:\.[_a-z][_a-z0-9]*)*"


class BracedOnly(Template):
    braceidpattern = r"@[a-z]+@"


class CaseSensitive(Template):
    flags = 0
    idpattern = r"[a-z]+"


class OwnPattern(Template):
    pattern = r"""
    \{\{(?:
      (?P<escaped>\{\{) |
      (?P<named>[_a-z][_a-z0-9]*)\}\} |
      (?P<braced>[_a-z][_a-z0-9]*)\}\} |
      (?P<invalid>)
    )
    """


class Unexpected(Template):
    pattern = r"\$(?P<other>x)|(?P<named>zz)"


values = {"who": "tim", "what": "ham", "bag.foo.who": "tim", "bag.what": "ham", "@x@": 1, "x": 2, "ab": 3}
cases = [
    ("plain", lambda: Template("$who likes ${what}, $$5").substitute(values)),
    ("keywords over mapping", lambda: Template("$who/$what").substitute(values, what="jam")),
    ("missing key", lambda: Template("$nobody").substitute(values)),
    ("bad placeholder", lambda: Template("ok\n $ 5").substitute(values)),
    ("bad placeholder at the start", lambda: Template("$").substitute()),
    ("safe keeps unknowns", lambda: Template("$who $nobody ${none} $ $$").safe_substitute(values)),
    ("non-ASCII is not an identifier", lambda: Template("$wh\u00f6").safe_substitute(wh="W")),
    ("identifiers", lambda: Template("$a ${b} $a $$c $").get_identifiers()),
    ("valid", lambda: (Template("$a ${b}").is_valid(), Template("$a $").is_valid())),
    ("delimiter %", lambda: Percent("%who pays %% for %{what}").substitute(values)),
    ("dotted idpattern", lambda: Dotted("$bag.foo.who likes ${bag.what}").substitute(values)),
    ("braceidpattern", lambda: BracedOnly("${@x@} and $x").substitute(values)),
    ("flags 0", lambda: CaseSensitive("$ab$AB").safe_substitute(values)),
    ("own pattern", lambda: OwnPattern("{{who}} likes {{{{ {{what}}").substitute(values)),
    ("own pattern invalid", lambda: OwnPattern("{{who}} {{5").substitute(values)),
    ("unexpected group", lambda: Unexpected("$x").substitute(values)),
    ("unexpected group, identifiers", lambda: Unexpected("$x").get_identifiers()),
    ("pattern is compiled", lambda: isinstance(Template.pattern, re.Pattern)),
    ("capwords", lambda: string.capwords("  hello   wORLD  ")),
]
for label, fn in cases:
    case(label, fn)
