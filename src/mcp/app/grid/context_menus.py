# The right-click menus: "Cell", "Range", "Column", "Row", "Drawing" and
# "Sheet Tab". Their items' one-line forwarders to the commands of the same
# meaning are built with the form document (gen_menus.py); here are only the
# ones that forward to something other than a menu item.


def SheetTabs_Menu(i):
    # A right-click on tab slot i: that sheet becomes live, then its menu.
    _tab_click(int(i))
    PopupMenu("Sheet Tab")


def stmMoveLeft_Click():
    _sheet_move(-1)


def stmMoveRight_Click():
    _sheet_move(1)
