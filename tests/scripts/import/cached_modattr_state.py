# Shared state for cached_modattr.py: a module whose attributes another
# module changes.
value = 1
