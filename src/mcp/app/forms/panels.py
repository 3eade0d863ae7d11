# The floating panels: the host moves a panel's members when its title is
# dragged, and reports a drag of its corner grip as (dw, dh) to the panel's
# resize handler.


@_hooked
def _panels_setup():
    setDragMove("mpLbl", list(_MP_MEMBERS))
    setDragMove("ptPanel", list(_PT_MEMBERS))
    setDragResize("mpGrip", "MpResize")
    setDragResize("ptGrip", "PtResize")
    setDragResize("psGrip", "PsResize")
