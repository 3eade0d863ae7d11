# The printable HTML page: the workbook's sheets as tables that the browser
# paginates by the page setup, with the charts drawn by the embedded chart
# runtime. It is File ▸ Export HTML (printable) and the fallback of Print,
# Print Preview and Export as PDF where the host has no print window.
#
# Cell texts are escaped, styles pass _css_val, and chart specs are embedded
# as JSON with every "<" written \u003c, so no workbook content can end the
# script element or open markup of its own.

_MARGIN_IN = {"normal": "0.75in 0.7in", "narrow": "0.25in", "wide": "1in"}
_HTML_PRINT_NAME = "Sarnet-print.html"


def _sheet_store(name):
    s = _sheets.get(name)
    return s if isinstance(s, dict) else {}


def _sheet_chart_specs(name):
    # The chart specs of a sheet that have series (plotly charts have none).
    got = _charts.get(name)
    items = list(got.values()) if isinstance(got, dict) else list(got or []) if isinstance(got, list) else []
    out = []
    for ch in items:
        spec = ch.get("spec") if isinstance(ch, dict) else None
        if isinstance(spec, dict) and spec.get("series"):
            out.append(spec)
    return out


def _html_json(v):
    return json.dumps(v).replace("<", "\\u003c").replace("\u2028", "\\u2028").replace("\u2029", "\\u2029")


def _html_sheet_table(name, s, area, titles, headings, breaks):
    # One sheet's table: title rows in a head the browser repeats, title
    # columns first in every row, merges spanned, page breaks before rows.
    raw, style = s.get("raw") or {}, s.get("style") or {}
    r0, c0, r1, c1 = area
    tr, tc = titles
    cols = list(range(c0, c1 + 1))
    if tc:
        cols = [c for c in range(tc[0], tc[1] + 1)] + [c for c in cols if not tc[0] <= c <= tc[1]]
    spans, covered = _pr_merges(s)

    def row_html(r):
        cells = ['<th class="hd">' + str(r + 1) + "</th>"] if headings else []
        for c in cols:
            if (r, c) in covered:
                continue
            key = _join(c, r + 1)
            st = style.get(key)
            text, v = _pr_text(name, key, st)
            attrs = ""
            if (r, c) in spans:
                nr, nc = spans[(r, c)]
                attrs = (' rowspan="' + str(nr) + '"' if nr > 1 else "") + (' colspan="' + str(nc) + '"' if nc > 1 else "")
            look = _pr_cell(st, v)
            cells.append("<td" + attrs + (' style="' + look + '"' if look else "") + ">" + _xesc(text) + "</td>")
        brk = ' class="brk"' if (r + 1) in breaks else ""
        return "<tr" + brk + ">" + "".join(cells) + "</tr>"

    out = ["<table>"]
    head = []
    if headings:
        head.append('<tr><th class="hd"></th>' + "".join('<th class="hd">' + _collet(c) + "</th>" for c in cols)
                    + "</tr>")
    body_rows = list(range(r0, r1 + 1))
    if tr:
        t0, t1 = max(tr[0], r0), min(tr[1], r1)
        head += [row_html(r) for r in range(t0, t1 + 1)]
        body_rows = [r for r in body_rows if not t0 <= r <= t1]
    if head:
        out.append("<thead>" + "".join(head) + "</thead>")
    out.append("<tbody>" + "".join(row_html(r) for r in body_rows) + "</tbody></table>")
    return "".join(out)


def _html_row_breaks(s, area, zoom, ps):
    # Rows (1-based) that start a page: the manual breaks and the automatic
    # ones every page height of estimated rows.
    out = set(r for r in (s.get("rowbreaks") or []) if isinstance(r, int) and r > 1)
    w, h = _ps_paper_px(ps)
    ph = max(1.0, h - 2 * _PS_MARGIN_IN_TB[_ps_margins(ps)] * 96)
    per = max(1, int(ph / (_PS_CELL_H * zoom)))
    last = area[0]
    for r in range(area[0], area[2] + 1):
        if (r + 1) in out:
            last = r
        elif r - last >= per:
            out.add(r + 1)
            last = r
    return out


def _html_page(mode):
    # (page text, what was printed for the status, paper, orientation,
    # zoom percent, area text) or (None, message).
    _stash()
    _hook("_charts_fold")
    recalc()
    ps = _pagesetup
    paper, landscape = _ps_paper(ps), _ps_landscape(ps)
    orient = "landscape" if landscape else "portrait"
    margins = _MARGIN_IN.get(ps.get("margins"), "0.7in")
    grid, headings, charts_only = ps.get("gridlines", True) is not False, bool(ps.get("headings")), bool(
        ps.get("charts_only"))
    cur = _sheet_store(_cur)
    pa = cur.get("printarea")
    area = pa if isinstance(pa, list) and len(pa) == 4 else _used_range() or [0, 0, 19, 7]
    zoom = _ps_compute_zoom(ps, area[3] - area[1] + 1, area[2] - area[0] + 1)
    pages = _ps_est_pages(ps, area[3] - area[1] + 1, area[2] - area[0] + 1, zoom)
    titles = _ps_titles(ps, cur)
    names = [_cur] if _ps_only_cur[0] else list(_sheetnames)
    blocks, scripts, nchart = [], [], 0
    for name in names:
        s = _sheet_store(name)
        specs = _sheet_chart_specs(name)
        has_cells = bool(s.get("raw")) or bool(s.get("style"))
        if charts_only and not specs:
            continue
        if not has_cells and not specs:
            continue
        part = ['<section class="sheet"><h2>' + _xesc(name) + "</h2>"]
        if not charts_only:
            if name == _cur and isinstance(pa, list) and len(pa) == 4:
                sa = pa
            else:
                sa = _used_range_of(s.get("raw"), s.get("style"))
            if sa:
                is_cur = name == _cur
                part.append(_html_sheet_table(name, s, sa, titles if is_cur else (None, None), headings,
                                              _html_row_breaks(s, sa, zoom, ps) if is_cur else set()))
        for spec in specs:
            nchart += 1
            cid = "krchart" + str(nchart)
            part.append('<div class="chart"><canvas id="' + cid + '" width="600" height="340"></canvas></div>')
            scripts.append("new Ostrel(document.getElementById('" + cid + "'), " + _html_json(spec) + ");")
        part.append("</section>")
        blocks.append("".join(part))
    if charts_only and not nchart:
        return None, ("Charts only is on, but there are no charts to print. Insert a chart first, or turn off "
                      "'Charts only' in Page Setup.")
    hf = {k: _hf_expand(ps.get(k, ""), _cur, pages, True) for k in _PS_HF_KEYS}
    css = ("@page{size:" + paper + " " + orient + ";margin:" + margins + "}"
           "body{font:12px -apple-system,Helvetica,Arial,sans-serif;counter-reset:page;margin:0}"
           ".book{zoom:" + format(round(zoom, 4), "g") + "}"
           "table{border-collapse:collapse}"
           "td,th{border:" + ("1px solid #ccc" if grid else "none") + ";padding:3px 8px;min-width:40px;"
           "white-space:nowrap;vertical-align:bottom}"
           "th.hd{background:#f0f0f0;color:#666;font-weight:600}"
           "h2{font-size:15px}thead{display:table-header-group}tr{page-break-inside:avoid}"
           "tr.brk{page-break-before:always}"
           ".chart{width:600px;height:340px;page-break-inside:avoid}"
           ".bar{display:flex;justify-content:space-between;font-size:11px;color:#444}"
           ".bar span{flex:1}.bar .c{text-align:center}.bar .r{text-align:right}"
           ".pgnum::after{content:counter(page)}"
           "#printbtn{position:fixed;top:8px;right:8px}"
           "@media print{#printbtn{display:none}.hdr{position:fixed;top:0;left:0;right:0}"
           ".ftr{position:fixed;bottom:0;left:0;right:0}}")
    out = ['<!DOCTYPE html><html><head><meta charset="utf-8"><title>Sarnet</title><style>' + css
           + "</style></head><body>",
           '<button id="printbtn" onclick="window.print()">🖨 Print</button>']
    for cls, keys in (("hdr", _PS_HF_KEYS[:3]), ("ftr", _PS_HF_KEYS[3:])):
        if any(str(ps.get(k, "")).strip() for k in keys):
            out.append('<div class="bar ' + cls + '"><span>' + hf[keys[0]] + '</span><span class="c">' + hf[keys[1]]
                       + '</span><span class="r">' + hf[keys[2]] + "</span></div>")
    out.append('<div class="book">' + "".join(blocks) + "</div>")
    if scripts:
        out.append("<script>" + _ostrel_runtime() + "</script><script>" + "".join(scripts) + "</script>")
    if mode == "print":
        out.append("<script>window.addEventListener('load',function(){setTimeout(function(){window.print()},400)})"
                   "</script>")
    out.append("</body></html>")
    if charts_only:
        what = str(nchart) + " chart(s) only"
    else:
        what = "data" + (" + " + str(nchart) + " chart(s)" if nchart else "")
    area_text = ""
    if isinstance(pa, list) and len(pa) == 4 and not charts_only:
        area_text = " · area " + _join(pa[1], pa[0] + 1) + ":" + _join(pa[3], pa[2] + 1)
    return "".join(out), {"what": what + area_text, "paper": paper, "orient": orient,
                          "zoom": int(round(zoom * 100))}


def _ostrel_runtime():
    try:
        import ostrel
        return str(ostrel.RUNTIME).replace("</script", "<\\/script")
    except Exception:
        return ""


def _do_export_html(mode="export"):
    if mode == "export":
        path = saveFileDialog("sarnet.html")
        if not path:
            return
    else:
        path = os.path.join(_cfg_dir(), _HTML_PRINT_NAME)
    page, info = _html_page(mode)
    if page is None:
        msgbox(info)
        return
    writeFile(path, page)
    try:
        openExternal(path)
    except Exception:
        pass
    par = " (" + info["paper"] + " " + info["orient"] + ", " + str(info["zoom"]) + "%)"
    if mode == "print":
        _status("Printing " + info["what"] + par + ": the print dialog opens in your browser.")
    elif mode == "preview":
        _status("Print preview of " + info["what"] + par + " in your browser — 🖨 Print there.")
    else:
        _status("Exported " + info["what"] + par + " to " + path + " — opened in your browser; click Print there.")


def mExportHTML_Click():
    _do_export_html("export")
