# The plotting package is not built yet: importing works, plotting says so.
import matplotlib
import matplotlib.pyplot as plt

print(matplotlib.__version__, matplotlib.use("Agg"))
for call in (lambda: plt.plot([1, 2]), lambda: plt.figure(figsize=(3, 2)), lambda: plt.savefig("x.png")):
    try:
        call()
    except NotImplementedError as e:
        print(type(e).__name__, e)
print(plt.show.__name__)
