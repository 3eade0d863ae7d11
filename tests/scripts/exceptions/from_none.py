# raise ... from None hides the exception being handled from the report.
def fetch(k):
    if k != "a":
        raise KeyError(k)
    return 1

def lookup(k):
    try:
        return fetch(k)
    except KeyError:
        raise LookupError("no " + k) from None

print(lookup("a"))
lookup("b")
