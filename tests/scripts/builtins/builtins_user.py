# Imported by builtins_module.py: uses a name that script put into builtins.
def use():
    return shared_helper()
