# The plotting package imports under its usual names and records plots on
# the current figure's one axes.
import matplotlib
import matplotlib.pyplot as plt
from mpl_toolkits.mplot3d import Axes3D

print(matplotlib.__version__, matplotlib.use("Agg"))
fig = plt.figure(figsize=(3, 2))
print(fig.w, fig.h, type(plt.plot([1, 2])).__name__, plt.gca() is fig.axes)
print(type(fig.add_subplot(projection="3d")) is Axes3D, plt.gca() is fig.axes)
print(plt.show.__name__)
