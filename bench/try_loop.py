# try/except in loops: most iterations succeed, every seventh raises and is
# caught by class, some go through finally and else, and a custom exception
# class carries a field.
class Bad(Exception):
    def __init__(self, code):
        super().__init__(code)
        self.code = code


def check(i):
    if i % 7 == 0:
        raise Bad(i % 10)
    return i


def parse(text):
    try:
        return int(text)
    except ValueError:
        return -1


def run():
    total = 0
    cleanups = 0
    words = ["12", "x", "7", "", "42", "3.5"]
    for i in range(750_000):
        try:
            total += check(i)
        except Bad as e:
            total -= e.code
        except (KeyError, IndexError):
            total += 1
        else:
            total += 1
        finally:
            cleanups += 1
        total += parse(words[i % 6])
    return total, cleanups


print(run())
