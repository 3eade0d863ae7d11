# A module's __doc__ is its docstring, or None without one.
import keyword
import colorsys
print(keyword.__doc__.splitlines()[0])
print(colorsys.__doc__.splitlines()[0])
