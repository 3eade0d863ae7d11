# Changes cached_modattr_state's attributes from outside that module.
import cached_modattr_state


def set_value(v):
    cached_modattr_state.value = v


def set_name(v):
    cached_modattr_state.name = v
