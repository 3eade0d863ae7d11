# The Page Setup panel: its fields show the workbook's page setup and the
# current sheet's print area; every change refreshes a text thumbnail of
# page 1; Apply, Close and Print… store the fields back.

_PS_PANEL = ("psPanel", "psOrient", "psPaper", "psMargins", "psFit", "psScale", "psWide", "psTall", "psTitleRows",
             "psTitleCols", "psHeaderL", "psHeader", "psHeaderR", "psFooterL", "psFooter", "psFooterR", "psGrid",
             "psHeadings", "psThisSheet", "psChartsOnly", "psArea", "psSetArea", "psClearArea", "psPreview",
             "psApply", "psClose", "psPrint", "psGrip")
_PS_HF_FIELDS = (("psHeaderL", "header_l"), ("psHeader", "header"), ("psHeaderR", "header_r"),
                 ("psFooterL", "footer_l"), ("psFooter", "footer"), ("psFooterR", "footer_r"))
_PS_FIT_LABEL = {"width": "Fit to width", "pages": "Fit to pages"}
_PS_AREA_RX = re.compile(r"^\$?([A-Za-z]{1,3})\$?([0-9]+)(?::\$?([A-Za-z]{1,3})\$?([0-9]+))?$")
# The selection there was when the panel opened.
_ps_open_sel = [None]
# True while Set Area waits for the next selection on the sheet.
_ps_picking = [False]


def _ps_area_text(a):
    return _join(a[1], a[0] + 1) + ":" + _join(a[3], a[2] + 1)


def _ps_show(on):
    for n in _PS_PANEL:
        setVisible(n, on)


def mPageSetup_Click():
    global _print_area
    ps = _pagesetup
    setText("psOrient", "Landscape" if _ps_landscape(ps) else "Portrait")
    setText("psPaper", _ps_paper(ps))
    setText("psMargins", _ps_margins(ps).capitalize())
    setText("psFit", _PS_FIT_LABEL.get(ps.get("fit"), "Custom %"))
    setText("psScale", str(_ps_int(ps.get("scale"), 10, 400, 100)))
    setText("psWide", str(_ps_int(ps.get("fit_pages_wide"), 1, 20, 1)))
    setText("psTall", str(_ps_int(ps.get("fit_pages_tall"), 1, 20, 1)))
    setText("psTitleRows", str(ps.get("titles_rows") or ""))
    setText("psTitleCols", str(ps.get("titles_cols") or ""))
    for ctl, key in _PS_HF_FIELDS:
        setText(ctl, str(ps.get(key) or ""))
    setChecked("psGrid", ps.get("gridlines", True) is not False)
    setChecked("psHeadings", bool(ps.get("headings")))
    setChecked("psThisSheet", True)
    setChecked("psChartsOnly", bool(ps.get("charts_only")))
    _ps_open_sel[0] = list(_selrange) if _selrange else None
    _ps_picking[0] = False
    if _print_area is None:
        _print_area = _used_range()
        _stash()
    setText("psArea", _ps_area_text(_print_area) if _print_area else "")
    _ps_show(True)
    _ps_preview()


_PS_KEEP = object()


def _ps_fields():
    # The panel's fields as (page setup, print area or _PS_KEEP, this sheet
    # only); nothing is stored.
    ps = dict(_pagesetup)
    ps["orientation"] = "landscape" if str(getText("psOrient")).strip().lower().startswith("l") else "portrait"
    paper = str(getText("psPaper")).strip()
    ps["paper"] = paper if paper in _PS_PAPER_IN else "A4"
    margins = str(getText("psMargins")).strip().lower()
    ps["margins"] = margins if margins in _PS_MARGIN_IN_TB else "normal"
    fit = str(getText("psFit")).strip().lower()
    ps["fit"] = "width" if fit.startswith("fit to w") else "pages" if fit.startswith("fit to p") else "none"
    ps["scale"] = _ps_int(getText("psScale"), 10, 400, 100)
    ps["fit_pages_wide"] = _ps_int(getText("psWide"), 1, 20, 1)
    ps["fit_pages_tall"] = _ps_int(getText("psTall"), 1, 20, 1)
    ps["titles_rows"] = str(getText("psTitleRows")).strip()
    ps["titles_cols"] = str(getText("psTitleCols")).strip()
    for ctl, key in _PS_HF_FIELDS:
        ps[key] = str(getText(ctl))
    ps["gridlines"] = bool(getChecked("psGrid"))
    ps["headings"] = bool(getChecked("psHeadings"))
    ps["charts_only"] = bool(getChecked("psChartsOnly"))
    text = str(getText("psArea")).strip()
    m = _PS_AREA_RX.match(text)
    area = _PS_KEEP
    if not text:
        area = None
    elif m:
        c0, r0 = _colnum(m.group(1).upper()), int(m.group(2))
        c1, r1 = (_colnum(m.group(3).upper()), int(m.group(4))) if m.group(3) else (c0, r0)
        if 0 <= min(c0, c1) and max(c0, c1) < NCOLS and min(r0, r1) >= 1 and max(r0, r1) <= NROWS:
            area = [min(r0, r1) - 1, min(c0, c1), max(r0, r1) - 1, max(c0, c1)]
    return ps, area, bool(getChecked("psThisSheet"))


def _ps_read():
    global _print_area
    ps, area, only = _ps_fields()
    _pagesetup.update(ps)
    _ps_only_cur[0] = only
    if area is not _PS_KEEP:
        _print_area = area
    _stash()
    _mark_dirty()


def _ps_preview():
    # A text thumbnail of page 1 and a summary under it.
    ps, area, _only = _ps_fields()
    if area is _PS_KEEP:
        area = _print_area
    area = area or _used_range() or [0, 0, 19, 7]
    ncols, nrows = area[3] - area[1] + 1, area[2] - area[0] + 1
    zoom = _ps_compute_zoom(ps, ncols, nrows)
    pages = _ps_est_pages(ps, ncols, nrows, zoom)
    w, h = _ps_paper_px(ps)
    m = _ps_margins(ps)
    pw = max(1.0, w - 2 * _PS_MARGIN_IN_LR[m] * 96)
    ph = max(1.0, h - 2 * _PS_MARGIN_IN_TB[m] * 96)
    fit_c = max(1, min(ncols, int(pw / (_PS_CELL_W * zoom))))
    fit_r = max(1, min(nrows, int(ph / (_PS_CELL_H * zoom))))
    if ps.get("charts_only"):
        lines = ["Charts only —", "no chart on " + _cur]
    else:
        show_c = min(fit_c, 8)
        lines = ["    " + "".join(_collet(c).ljust(7) for c in range(area[1], area[1] + show_c))
                 + ("┊" if ncols > fit_c else "")]
        for r in range(area[0], area[0] + min(fit_r, 12)):
            cells = []
            for c in range(area[1], area[1] + show_c):
                t = _celltext(_val.get(_join(c, r + 1), ""))
                cells.append((t[:5] + "…" if len(t) > 6 else t).ljust(7))
            lines.append(str(r + 1).rjust(3) + " " + "".join(cells))
        if nrows > min(fit_r, 12):
            lines.append("  ⋮")
    mode = {"width": "fit-width", "pages": "fit " + str(ps.get("fit_pages_wide", 1)) + "x"
            + str(ps.get("fit_pages_tall", 1))}.get(ps.get("fit"), "custom")
    lines.append("")
    lines.append(_ps_area_text(area) + " · " + str(int(round(zoom * 100))) + "% " + mode + " · page 1: "
                 + str(fit_c) + " × " + str(fit_r) + " cells · ~" + str(pages) + " page(s)")
    foot = _hf_expand(ps.get("footer", ""), _cur, pages)
    if foot:
        lines.append(foot)
    setText("psPreview", "\n".join(lines))
    setFontSize("psPreview", max(3, min(9, int(round(9 * zoom)))))


def _ps_changed():
    _ps_preview()


def psOrient_Change():
    _ps_changed()


def psPaper_Change():
    _ps_changed()


def psMargins_Change():
    _ps_changed()


def psFit_Change():
    _ps_changed()


def psScale_Change():
    setText("psFit", "Custom %")
    _ps_changed()


def psWide_Change():
    setText("psFit", "Fit to pages")
    _ps_changed()


def psTall_Change():
    setText("psFit", "Fit to pages")
    _ps_changed()


def psField_Change():
    _ps_changed()


def _ps_set_area(area):
    global _print_area
    _print_area = area
    _stash()
    _mark_dirty()
    setText("psArea", _ps_area_text(_print_area))
    _status("Print area: " + _ps_area_text(_print_area))
    _ps_preview()


def psSetArea_Click():
    area = _sel_area(_selrange or _ps_open_sel[0])
    if area is None:
        _ps_show(False)
        _ps_picking[0] = True
        _status("Select the print area on the sheet (click or drag)…")
        return
    _ps_set_area(area)


@_hooked
def _ps_take_pick(r0, c0, r1, c1):
    # The selection that ends the pick mode of Set Area; True when taken.
    if not _ps_picking[0]:
        return False
    _ps_picking[0] = False
    _ps_set_area([min(r0, r1), min(c0, c1), max(r0, r1), max(c0, c1)])
    return True


def PsResize(dw, dh):
    # The corner grip grows or shrinks the print area: 12 px of drag a
    # column, 5 px a row, never past the sheet nor above its first cell.
    typed = _ps_fields()[1]
    area = _print_area if typed is _PS_KEEP or typed is None else typed
    r0, c0, r1, c1 = area or [0, 0, 0, 0]
    c1 = max(c0, min(NCOLS - 1, c1 + round(_mp_px(dw) / 12)))
    r1 = max(r0, min(NROWS - 1, r1 + round(_mp_px(dh) / 5)))
    _ps_set_area([r0, c0, r1, c1])


def psClearArea_Click():
    global _print_area
    _print_area = None
    _stash()
    _mark_dirty()
    setText("psArea", "")
    _status("Print area cleared — the whole used range prints.")
    _ps_preview()


def psApply_Click():
    _ps_read()
    _ps_show(False)
    _status("Page setup saved.")


def psClose_Click():
    _ps_read()
    _ps_show(False)


def psPrint_Click():
    _ps_read()
    _ps_show(False)
    mPrint_Click()
