# Standard input at its end (golden scripts run with it empty).
import sys

for reader in [input, lambda: input('prompt> ')]:
    try:
        reader()
    except EOFError as e:
        print()
        print('EOFError:', e)


class Lines:
    def __init__(self, lines):
        self.lines = lines

    def readline(self):
        return self.lines.pop(0) if self.lines else ''


sys.stdin = Lines(['first\r\n', '\n', 'last'])
print(repr(input()), repr(input()), repr(input()))
try:
    input()
except EOFError as e:
    print('EOFError:', e)
try:
    input(1, 2)
except TypeError as e:
    print('TypeError:', e)
