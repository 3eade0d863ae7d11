@cache
@register("cells", level=2)
def compute(cell, /, *, strict=True) -> "Value":
    return cell.value

@dataclass
class Cell:
    __slots__ = ("__row", "col")
    def __init__(self, row):
        self.__row = row
