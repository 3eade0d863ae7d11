import datatable

print(sorted(n for n in dir(datatable) if not n.startswith("_")))
for call in (lambda: datatable.load_csv("x.csv"), lambda: datatable.close(1)):
    try:
        call()
    except NotImplementedError as e:
        print(type(e).__name__ + ":", e)
