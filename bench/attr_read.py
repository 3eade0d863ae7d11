# 1.8 * 10^7 attribute reads: two instance fields and one class attribute
# found through a base class.
class Base:
    scale = 3


class Point(Base):
    def __init__(self, x, y):
        self.x = x
        self.y = y


p = Point(1, 2)
total = 0
i = 0
while i < 6_000_000:
    total = total + p.x + p.y + p.scale
    i += 1
print(total)
