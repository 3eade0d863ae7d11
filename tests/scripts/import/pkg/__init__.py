print("pkg body runs, __package__ =", __package__)
