total = first + \
        second
call(a,
     b,  # trailing comment
     c=[1, 2,
        3])
d = {
    'k': (1,
          2),
}
if a and \
   b:
    pass
