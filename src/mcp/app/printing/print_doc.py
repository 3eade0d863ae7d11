# Print, Print Preview and Export as PDF through the host's native print
# window: the sheet laid out on paper as the screen measured it, one
# fixed-size HTML block per page in Excel's page order (down, then over).
# Without a print window the printable HTML page opens in the browser.

_pr_mode = [""]
_pr_pdf_path = [""]
_pr_last_measure = [{}]
_PR_IMG_RX = re.compile(r"data:image/(png|jpeg|gif|webp);base64,[A-Za-z0-9+/=]+\Z")


def _pr_paper(ps):
    # (PW, PH, BH, header band, footer band) in CSS pixels.
    w, h = _PS_PAPER_IN[_ps_paper(ps)]
    if _ps_landscape(ps):
        w, h = h, w
    m = _ps_margins(ps)
    pw = int((w - 2 * _PS_MARGIN_IN_LR[m]) * 96 - 2)
    ph = int((h - 2 * _PS_MARGIN_IN_TB[m]) * 96 - 2)
    head = any(str(ps.get(k, "")).strip() for k in _PS_HF_KEYS[:3])
    foot = any(str(ps.get(k, "")).strip() for k in _PS_HF_KEYS[3:])
    return pw, ph, ph - (_PR_BAND if head else 0) - (_PR_BAND if foot else 0), head, foot


def _pr_measure_num(v, default):
    try:
        n = float(v)
    except (TypeError, ValueError):
        return default
    return n if math.isfinite(n) and n > 4 else default


def _pr_num(v):
    return float(v) if isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v) else 0.0


def _pr_sizes(measure):
    cols = measure.get("cols") if isinstance(measure.get("cols"), list) else []
    rows = measure.get("rows") if isinstance(measure.get("rows"), dict) else {}
    row_h = _pr_measure_num(measure.get("rowH"), _PR_DEF_ROWH)

    def colw(c):
        return _pr_measure_num(cols[c], _PR_DEF_COLW) if c < len(cols) else _PR_DEF_COLW

    def rowh(r):
        return _pr_measure_num(rows.get(str(r)), row_h)
    return colw, rowh


def _pr_charts(name, is_cur, measure, colw, rowh):
    # Boxes {x, y, w, h, img, labels} of the sheet's measured charts.
    out = []
    charts = measure.get("charts") if is_cur and isinstance(measure.get("charts"), dict) else {}
    for cname in sorted(charts):
        ch = charts[cname]
        if not isinstance(ch, dict):
            continue
        try:
            c, r = int(ch.get("c", 0)), int(ch.get("r", 0))
            dx, dy = float(ch.get("dx", 0)), float(ch.get("dy", 0))
            w, h = float(ch.get("w", 0)), float(ch.get("h", 0))
        except (TypeError, ValueError):
            continue
        if not (0 <= c < NCOLS and 0 <= r < NROWS and w > 0 and h > 0):
            continue
        x = sum(colw(k) for k in range(c)) + dx
        y = sum(rowh(k) for k in range(min(r, 10000))) + dy
        out.append({"x": x, "y": y, "w": w, "h": h, "img": ch.get("img"), "labels": ch.get("labels"),
                    "c": c, "r": r})
    return out


def _pr_drawings(s, colw, rowh):
    # Boxes of the sheet's drawings at their places, with the cell under
    # each top-left corner.
    out = []
    for d in _draw_clean(s.get("drawings")):
        x, y = float(d.get("x") or 0), float(d.get("y") or 0)
        w, h = max(1.0, float(d.get("w") or 1)), max(1.0, float(d.get("h") or 1))
        x, y = max(0.0, x), max(0.0, y)
        c, left = 0, colw(0)
        while left <= x and c < NCOLS - 1:
            c += 1
            left += colw(c)
        r, top = 0, rowh(0)
        while top <= y and r < 100000:
            r += 1
            top += rowh(r)
        out.append({"x": x, "y": y, "w": w, "h": h, "c": c, "r": r, "draw": d})
    return out


def _pr_range(s, is_cur, boxes, colw, rowh):
    pa = s.get("printarea")
    if is_cur and isinstance(pa, list) and len(pa) == 4:
        return list(pa)
    used = _used_range() if is_cur else _used_range_of(s.get("raw"), s.get("style"))
    for b in boxes:
        # widened so every chart box lies inside
        c1, x = b["c"], sum(colw(k) for k in range(b["c"]))
        while x + colw(c1) < b["x"] + b["w"] and c1 < NCOLS - 1:
            x += colw(c1)
            c1 += 1
        r1, y = b["r"], sum(rowh(k) for k in range(min(b["r"], 10000)))
        while y + rowh(r1) < b["y"] + b["h"] and r1 < b["r"] + 10000:
            y += rowh(r1)
            r1 += 1
        used = [0, 0, max(used[2], r1), max(used[3], c1)] if used else [0, 0, r1, c1]
    return used


def _pr_blocks(items, size, space, breaks):
    # Items cut greedily into blocks no larger than the space (plus 0.5 px);
    # an item in breaks always starts a block.
    out, cur, used = [], [], 0.0
    for it in items:
        h = size(it)
        if cur and (it in breaks or used + h > space + 0.5):
            out.append(cur)
            cur, used = [], 0.0
        cur.append(it)
        used += h
    if cur:
        out.append(cur)
    return out


def _pr_plan(name, s, is_cur, measure, ps, paper):
    # The page plan of one sheet, or None when nothing prints.
    colw, rowh = _pr_sizes(measure)
    boxes = _pr_drawings(s, colw, rowh) + _pr_charts(name, is_cur, measure, colw, rowh)
    area = _pr_range(s, is_cur, boxes, colw, rowh)
    if not area:
        return None
    r0, c0, r1, c1 = area
    # the current sheet's rows hidden by hand, by collapsed groups, by filters and by slicers
    hid_r = (set(_hook("_hidden_now") or _hidden_rows) if is_cur
             else set(x for x in s.get("hidrows") or [] if isinstance(x, int)))
    hid_c = set(_hidcols) if is_cur else set(x for x in s.get("hidcols") or [] if isinstance(x, int))
    r1 = min(r1, r0 + 100000)
    rows = [r for r in range(r0, r1 + 1) if r not in hid_r]
    cols = [c for c in range(c0, c1 + 1) if c not in hid_c]
    if not rows or not cols:
        return None
    trows, tcols = [], []
    if is_cur:
        tr, tc = _ps_titles(ps, s)
        trows = [r for r in range(tr[0], tr[1] + 1) if r not in hid_r] if tr else []
        tcols = [c for c in range(tc[0], tc[1] + 1)] if tc else []
    heads = bool(ps.get("headings"))
    hw, hh = (_PR_HEAD_W, _PR_HEAD_H) if heads else (0, 0)
    tw, th = sum(colw(c) for c in tcols), sum(rowh(r) for r in trows)
    total_w = hw + sum(colw(c) for c in cols) + sum(colw(c) for c in tcols if c not in cols)
    total_h = hh + sum(rowh(r) for r in rows) + sum(rowh(r) for r in trows if r not in rows)
    pw, ph, bh = paper[0], paper[1], paper[2]
    fit = ps.get("fit")
    if fit == "width":
        z = min(4.0, pw / total_w)
    elif fit == "pages":
        wide = _ps_int(ps.get("fit_pages_wide"), 1, 10 ** 6, 1)
        tall = _ps_int(ps.get("fit_pages_tall"), 1, 10 ** 6, 1)
        z = min(4.0, wide * pw / total_w, tall * bh / total_h)
    else:
        z = _ps_int(ps.get("scale"), 10, 400, 100) / 100.0
    z = max(0.1, z)
    rbreaks = set(r - 1 for r in (s.get("rowbreaks") or []) if isinstance(r, int))
    cbreaks = set(c for c in (s.get("colbreaks") or []) if isinstance(c, int))
    rblocks = _pr_blocks(rows, rowh, bh / z - hh - th, rbreaks)
    cblocks = _pr_blocks(cols, colw, pw / z - hw - tw, cbreaks)
    return {"name": name, "s": s, "z": z, "rows": rblocks, "cols": cblocks, "trows": trows, "tcols": tcols,
            "colw": colw, "rowh": rowh, "boxes": boxes, "heads": heads, "cur": is_cur}


def _pr_page(plan, rb, cb, ps, paper, pageno, pages, charts_only):
    colw, rowh = plan["colw"], plan["rowh"]
    s, name = plan["s"], plan["name"]
    raw_style = s.get("style") or {}
    heads = plan["heads"] and not charts_only
    tcols = [c for c in plan["tcols"] if c not in cb]
    trows = [r for r in plan["trows"] if r not in rb and r < rb[0]]
    cols = tcols + cb
    rows = ([] if charts_only else trows + rb)
    spans, covered = _pr_merges(s)
    on_page_r, on_page_c = set(rows), set(cols)
    out = ['<table><colgroup>']
    if heads:
        out.append('<col style="width:' + str(_PR_HEAD_W) + 'px">')
    out += ['<col style="width:' + format(colw(c), "g") + 'px">' for c in cols]
    out.append("</colgroup>")
    if heads:
        out.append('<tr style="height:' + str(_PR_HEAD_H) + 'px"><th class="hd"></th>'
                   + "".join('<th class="hd">' + _collet(c) + "</th>" for c in cols) + "</tr>")
    for r in rows:
        cells = ['<th class="hd">' + str(r + 1) + "</th>"] if heads else []
        for c in cols:
            if (r, c) in covered:
                anchor = covered[(r, c)]
                if anchor[0] in on_page_r and anchor[1] in on_page_c:
                    continue
                cells.append("<td></td>")
                continue
            key = _join(c, r + 1)
            st = raw_style.get(key)
            text, v = _pr_text(name, key, st)
            attrs = ""
            if (r, c) in spans:
                nr, nc = spans[(r, c)]
                nr = len([x for x in rows if r <= x < r + nr])
                nc = len([x for x in cols if c <= x < c + nc])
                attrs = (' rowspan="' + str(nr) + '"' if nr > 1 else "") + (' colspan="' + str(nc) + '"' if nc > 1 else "")
            look = _pr_cell(st, v)
            cells.append("<td" + attrs + (' style="' + look + '"' if look else "") + ">" + _xesc(text) + "</td>")
        out.append('<tr style="height:' + format(rowh(r), "g") + 'px">' + "".join(cells) + "</tr>")
    out.append("</table>")
    # the overlay of charts: the block's own area, after headings and titles
    ox = sum(colw(c) for c in range(cb[0]))
    oy = sum(rowh(r) for r in range(min(rb[0], 100000)))
    bw = sum(colw(c) for c in cb)
    bhh = sum(rowh(r) for r in rb)
    left = (_PR_HEAD_W if heads else 0) + sum(colw(c) for c in tcols)
    top = (_PR_HEAD_H if heads else 0) + sum(rowh(r) for r in trows)
    over = []
    for b in plan["boxes"]:
        x, y = b["x"] - ox, b["y"] - oy
        if x >= bw or y >= bhh or x + b["w"] <= 0 or y + b["h"] <= 0:
            continue
        if "draw" in b:
            over.append(_draw_print_html(b["draw"], x, y))
            continue
        img = b.get("img") if isinstance(b.get("img"), str) and _PR_IMG_RX.match(b["img"]) else ""
        box = ['<div class="chart" style="left:' + format(x, "g") + "px;top:" + format(y, "g") + "px;width:"
               + format(b["w"], "g") + "px;height:" + format(b["h"], "g") + 'px">']
        if img:
            box.append('<img src="' + img + '" style="width:100%;height:100%">')
        for lb in b.get("labels") or []:
            if not isinstance(lb, dict):
                continue
            al = lb.get("al") if lb.get("al") in ("left", "center", "right") else "center"
            geo = [_pr_num(lb.get(k)) for k in ("x", "y", "w", "h")]
            fs = lb.get("fs") if isinstance(lb.get("fs"), (int, float)) and 0 < lb.get("fs") < 200 else 11
            box.append('<div class="lbl" style="left:' + format(geo[0], "g") + "px;top:" + format(geo[1], "g")
                       + "px;width:" + format(geo[2], "g") + "px;height:" + format(geo[3], "g") + "px;font-size:"
                       + format(fs, "g") + "px;text-align:" + al + (";font-weight:bold" if lb.get("b") else "")
                       + '">' + _xesc(lb.get("t", "")) + "</div>")
        box.append("</div>")
        over.append("".join(box))
    body = ('<div class="zoom" style="zoom:' + format(round(plan["z"], 4), "g") + '">' + "".join(out)
            + '<div class="over" style="left:' + format(left, "g") + "px;top:" + format(top, "g") + "px;width:"
            + format(bw, "g") + "px;height:" + format(bhh, "g") + 'px">' + "".join(over) + "</div></div>")
    page = ['<div class="page">']

    def band(keys):
        parts = [_hf_expand(str(ps.get(k, "")).replace("&P", str(pageno)).replace("&N", str(pages)), name, pages)
                 for k in keys]
        return ('<div class="band"><span>' + parts[0] + '</span><span class="c">' + parts[1]
                + '</span><span class="r">' + parts[2] + "</span></div>")
    if paper[3]:
        page.append(band(_PS_HF_KEYS[:3]))
    page.append('<div class="body" style="height:' + str(paper[2]) + 'px">' + body + "</div>")
    if paper[4]:
        page.append(band(_PS_HF_KEYS[3:]))
    page.append("</div>")
    return "".join(page)


def _print_html(measure):
    # (document, info) or (None, the reason nothing prints).
    ps = _pagesetup
    paper = _pr_paper(ps)
    charts_only = bool(ps.get("charts_only"))
    plans = []
    for name in ([_cur] if _ps_only_cur[0] else list(_sheetnames)):
        is_cur = name == _cur
        s = _sheets.get(name)
        if not isinstance(s, dict):
            continue
        if charts_only and not (s.get("drawings") or (is_cur and measure.get("charts"))):
            continue
        plan = _pr_plan(name, s, is_cur, measure, ps, paper)
        if plan:
            plans.append(plan)
    order = [(p, rb, cb) for p in plans for cb in p["cols"] for rb in p["rows"]]
    if not order:
        if charts_only:
            return None, ("Charts only is on, but there are no charts to print. Insert a chart first, or turn off "
                          "'Charts only' in Page Setup.")
        return None, "There is nothing to print on this sheet yet."
    pages = len(order)
    pw, ph = paper[0], paper[1]
    css = ("@page{margin:0}body{margin:0}*{-webkit-print-color-adjust:exact;print-color-adjust:exact}"
           ".page{position:relative;width:" + str(pw) + "px;height:" + str(ph) + "px;overflow:hidden;"
           "page-break-after:always}.page:last-child{page-break-after:auto}"
           ".body{position:relative;width:" + str(pw) + "px;overflow:hidden}.zoom{position:relative}"
           "table{table-layout:fixed;border-collapse:collapse;font:12px -apple-system,Helvetica,Arial,sans-serif}"
           "td,th{padding:0 3px;white-space:nowrap;vertical-align:bottom;line-height:1.2;overflow:hidden}"
           + ("td{border-right:1px solid #d4d4d4;border-bottom:1px solid #d4d4d4}" if ps.get("gridlines", True)
              is not False else "")
           + "th.hd{background:#f0f0f0;font-size:10px;font-weight:600;color:#666}"
           ".over{position:absolute;overflow:hidden}.chart{position:absolute}.lbl{position:absolute}"
           ".band{display:flex;height:22px;line-height:22px;font-size:11px;color:#444}.band span{flex:1}"
           ".band .c{text-align:center}.band .r{text-align:right}")
    doc = ['<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sarnet</title><style>' + css
           + "</style></head><body>"]
    for k, (plan, rb, cb) in enumerate(order, 1):
        doc.append(_pr_page(plan, rb, cb, ps, paper, k, pages, charts_only))
    doc.append("</body></html>")
    info = (str(pages) + (" page" if pages == 1 else " pages") + " on " + _ps_paper(ps) + " "
            + ("landscape" if _ps_landscape(ps) else "portrait"))
    return "".join(doc), info


def _print_start(mode):
    try:
        native = bool(printHTML())
    except Exception:
        native = False
    if not native:
        if mode == "pdf":
            msgbox("Save the PDF from the print page: Print, then Save as PDF.")
            mode = "print"
        _do_export_html(mode)
        return
    _pr_mode[0] = mode
    names = _hook("_chart_control_names") or []
    measureGrid("Sheet", json.dumps(list(names)), "Sheet_PrintMeasured")


def _pr_measure_read(text):
    # The grid's measure as a dictionary; anything unreadable is empty.
    try:
        measure = json.loads(text) if isinstance(text, str) else dict(text or {})
    except (ValueError, TypeError):
        measure = {}
    return measure if isinstance(measure, dict) else {}


def Sheet_PrintMeasured(text=""):
    measure = _pr_measure_read(text)
    _pr_last_measure[0] = measure
    _stash()
    _hook("_charts_fold")
    recalc()
    doc, info = _print_html(measure)
    if doc is None:
        msgbox(info)
        return
    ps = _pagesetup
    paper_pt = _PR_PAPER_PT[_ps_paper(ps)]
    m = _ps_margins(ps)
    opts = {"job": _book_base() + " — " + _cur, "landscape": _ps_landscape(ps),
            "paperW": paper_pt[0], "paperH": paper_pt[1], "top": _PS_MARGIN_IN_TB[m] * 72,
            "bottom": _PS_MARGIN_IN_TB[m] * 72, "left": _PS_MARGIN_IN_LR[m] * 72, "right": _PS_MARGIN_IN_LR[m] * 72}
    mode = _pr_mode[0]
    if mode == "pdf":
        path = _pr_pdf_path[0]
        if printHTML(doc, json.dumps(dict(opts, pdf=path))):
            _status("Saved " + info + " as PDF: " + path)
            return
        msgbox("This computer saves PDF files from the print window: choose Save as PDF there.")
        mode = "print"
    if printHTML(doc, json.dumps(opts)):
        _status("Print: " + info + ". Set the printer, copies and pages in the print window.")
    else:
        _do_export_html(mode)


def mPrint_Click():
    _print_start("print")


def mPrintPreview_Click():
    _print_start("preview")


def mExportPDF_Click():
    path = saveFileDialog(_book_base() + ".pdf")
    if not path:
        return
    path = str(path)
    if not path.lower().endswith(".pdf"):
        path += ".pdf"
    _pr_pdf_path[0] = path
    _print_start("pdf")


def mSetPrintArea_Click():
    global _print_area
    area = _sel_area(_selrange)
    if area is None:
        _status("Select the print area on the sheet (click or drag)…")
        return
    _checkpoint()
    _print_area = area
    _stash()
    _mark_dirty()
    _status("Print area: " + _join(_print_area[1], _print_area[0] + 1) + ":" + _join(_print_area[3], _print_area[2] + 1))


def mClearPrintArea_Click():
    global _print_area
    _checkpoint()
    _print_area = None
    _stash()
    _mark_dirty()
    _status("Print area cleared — the whole used range prints.")
