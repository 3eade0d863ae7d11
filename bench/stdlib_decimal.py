# decimal over 1.28*10^5 operations through _pydecimal (CPython imports its C
# accelerator _decimal for `decimal`; this script uses _pydecimal on both).
from _pydecimal import Decimal, getcontext

getcontext().prec = 28
total = Decimal(0)
step = Decimal("1.0001")
for i in range(32000):
    total = total + step
    total = total * Decimal("0.99999")
    total = total - Decimal("0.5")
    total = total / Decimal("1.00001")
print(total)
