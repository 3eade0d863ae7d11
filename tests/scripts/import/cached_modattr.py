# A module attribute read from a loop sees changes made by another module
# at once: a new value, a new attribute, and a value set back.
import cached_modattr_state as state
import cached_modattr_writer as writer


def read():
    try:
        return state.value, state.name
    except AttributeError as e:
        return str(e)


seen = []
for i in range(6):
    if i == 2:
        writer.set_value("two")
    if i == 3:
        writer.set_name(i)
    if i == 5:
        writer.set_value(5)
    seen.append(read())
print(seen)
