# Charts in .xlsx packages, as DrawingML: the export writes a sheet's bar
# and X-Y charts as a drawing part with one chart part each; the import
# reads bar, scatter and line charts back into chart slots. Pie, 3-D and
# plotly charts stay in the application.
#
# The export is text built from the chart registry; the import reads the
# chart parts with the same regular expressions as the rest of the reader
# (prefixes optional, attributes in any order), never an XML tree.

_NS_C = "http://schemas.openxmlformats.org/drawingml/2006/chart"
_NS_A = "http://schemas.openxmlformats.org/drawingml/2006/main"
_NS_XDR = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing"
_XL_RANGE_RX = re.compile(r"^\$?([A-Za-z]{1,2})\$?(\d+)(?::\$?([A-Za-z]{1,2})\$?(\d+))?$")


def _xl_is_3d(spec):
    return any("3d" in str(k).lower() for k in spec) or str(spec.get("projection", "")).lower() == "3d"


def _xl_exportable(ch):
    spec = ch.get("spec") if isinstance(ch, dict) else None
    if not isinstance(spec, dict) or spec.get("plotly") or _xl_is_3d(spec):
        return False
    for s in spec.get("series") or []:
        if isinstance(s, dict) and (s.get("type") in ("bar", "hbar")
                                    or (s.get("x") is not None and s.get("y") is not None)):
            return True
    return False


@_hooked
def _xl_sheet_charts(name):
    return [ch for ch in _pl_slot_list(_charts.get(name)) if ch is not None and _xl_exportable(ch)]


def _xl_rangeref(rspec, sh):
    t = str(rspec or "").strip()
    if "!" in t:
        sh, t = t.rsplit("!", 1)
        sh = sh.strip().strip("'")
    m = _XL_RANGE_RX.match(t.strip())
    if not m or not sh:
        return None
    out = sh + "!$" + m.group(1).upper() + "$" + m.group(2)
    if m.group(3):
        out += ":$" + m.group(3).upper() + "$" + m.group(4)
    return out


def _xl_numtext(v):
    return _celltext(float(v)) if isinstance(v, (int, float)) and not isinstance(v, bool) else None


def _c_pts(vals, numeric):
    out = ['<c:ptCount val="' + str(len(vals)) + '"/>']
    for k, v in enumerate(vals):
        t = _xl_numtext(v) if numeric else (None if v is None else str(v))
        if t is not None:
            out.append('<c:pt idx="' + str(k) + '"><c:v>' + _xesc(t) + "</c:v></c:pt>")
    return "".join(out)


def _c_num(tag, ref, vals):
    if ref:
        # The cache holds the referenced cells as they are now, so that it
        # lines up with the reference cell by cell.
        live = [_pl_number(_gval.get(k)) for k in _spec_keys(ref.replace("$", ""), True)]
        body = "<c:numRef><c:f>" + _xesc(ref) + "</c:f><c:numCache>" + _c_pts(live or vals, True) + "</c:numCache></c:numRef>"
    else:
        body = "<c:numLit>" + _c_pts(vals, True) + "</c:numLit>"
    return "<c:" + tag + ">" + body + "</c:" + tag + ">"


def _c_axis(kind, axid, pos, cross):
    return ("<c:" + kind + '><c:axId val="' + str(axid) + '"/><c:scaling><c:orientation val="minMax"/></c:scaling>'
            '<c:delete val="0"/><c:axPos val="' + pos + '"/><c:crossAx val="' + str(cross) + '"/></c:' + kind + ">")


def _xl_chart_xml(ch, shname):
    spec = ch["spec"]
    series = [s for s in spec.get("series") or [] if isinstance(s, dict)]
    bar = next((s for s in series if s.get("type") in ("bar", "hbar")), None)
    if bar is not None:
        horiz = bar.get("type") == "hbar"
        h = list(bar.get("h") or [])
        cats = spec.get("ycats" if horiz else "xcats") or bar.get("y" if horiz else "x") or []
        cats = [_celltext(c) for c in cats]
        # The fill is written out: without one LibreOffice draws the bars
        # empty.
        fill = str(bar.get("color") or "#5b7cfa").lstrip("#").upper()
        body = ('<c:barChart><c:barDir val="' + ("bar" if horiz else "col") + '"/><c:grouping val="clustered"/>'
                '<c:varyColors val="0"/><c:ser><c:idx val="0"/><c:order val="0"/><c:spPr><a:solidFill>'
                '<a:srgbClr val="' + _xesc(fill) + '"/></a:solidFill></c:spPr><c:cat><c:strLit>'
                + _c_pts(cats, False) + "</c:strLit></c:cat><c:val><c:numLit>" + _c_pts(h, True)
                + '</c:numLit></c:val></c:ser><c:axId val="100"/><c:axId val="200"/></c:barChart>'
                + _c_axis("catAx", 100, "b", 200) + _c_axis("valAx", 200, "l", 100))
    else:
        xy = [s for s in series if s.get("x") is not None and s.get("y") is not None]
        ysrcs = list(ch.get("ysrcs") or [])
        xref = _xl_rangeref(ch.get("xsrc"), shname)
        sers = []
        for i, s in enumerate(xy):
            # References only where both are known: each cache then lines up
            # with its range cell by cell.
            yref = _xl_rangeref(ysrcs[i], shname) if len(ysrcs) == len(xy) and xref else None
            color = str(s.get("color") or "#e04040").lstrip("#").upper()
            sers.append('<c:ser><c:idx val="' + str(i) + '"/><c:order val="' + str(i) + '"/><c:tx><c:v>'
                        + _xesc(s.get("label") or "S" + str(i + 1)) + '</c:v></c:tx><c:spPr><a:ln w="19050">'
                        '<a:solidFill><a:srgbClr val="' + _xesc(color) + '"/></a:solidFill></a:ln></c:spPr>'
                        '<c:marker><c:symbol val="none"/></c:marker>'
                        + _c_num("xVal", xref if yref else None, list(s["x"]))
                        + _c_num("yVal", yref, list(s["y"])) + '<c:smooth val="0"/></c:ser>')
        body = ('<c:scatterChart><c:scatterStyle val="lineMarker"/><c:varyColors val="0"/>' + "".join(sers)
                + '<c:axId val="100"/><c:axId val="200"/></c:scatterChart>'
                + _c_axis("valAx", 100, "b", 200) + _c_axis("valAx", 200, "l", 100))
    out = [_XML_DECL, '<c:chartSpace xmlns:c="' + _NS_C + '" xmlns:a="' + _NS_A + '" xmlns:r="' + _NS_REL + '"><c:chart>']
    if spec.get("title"):
        out.append("<c:title><c:tx><c:rich><a:bodyPr/><a:p><a:r><a:t>" + _xesc(spec["title"])
                   + '</a:t></a:r></a:p></c:rich></c:tx><c:overlay val="0"/></c:title><c:autoTitleDeleted val="0"/>')
    out.append("<c:plotArea><c:layout/>" + body + "</c:plotArea>")
    if spec.get("legend"):
        out.append('<c:legend><c:legendPos val="r"/><c:overlay val="0"/></c:legend>')
    out.append('<c:plotVisOnly val="1"/></c:chart></c:chartSpace>')
    return "".join(out)


def _xdr_anchor(k):
    c, r = 4 + 2 * k, 1 + 16 * k

    def corner(tag, col, row):
        return ("<xdr:" + tag + "><xdr:col>" + str(col) + "</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>" + str(row)
                + "</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:" + tag + ">")

    return ("<xdr:twoCellAnchor>" + corner("from", c, r) + corner("to", c + 8, r + 15)
            + '<xdr:graphicFrame macro=""><xdr:nvGraphicFramePr><xdr:cNvPr id="' + str(k + 2) + '" name="Chart '
            + str(k + 1) + '"/><xdr:cNvGraphicFramePr/></xdr:nvGraphicFramePr><xdr:xfrm><a:off x="0" y="0"/>'
            '<a:ext cx="0" cy="0"/></xdr:xfrm><a:graphic><a:graphicData uri="' + _NS_C + '"><c:chart xmlns:c="'
            + _NS_C + '" xmlns:r="' + _NS_REL + '" r:id="rIdCh' + str(k + 1) + '"/></a:graphicData></a:graphic>'
            "</xdr:graphicFrame><xdr:clientData/></xdr:twoCellAnchor>")


@_hooked
def _xl_chart_entries():
    # (entries, content-type overrides, indexes of the sheets with charts):
    # each sheet's drawing, its chart parts and the drawing's relationships.
    entries = []
    ct = []
    with_charts = set()
    n = 0
    for i, name in enumerate(_sheetnames, 1):
        charts = _xl_sheet_charts(name)
        if not charts:
            continue
        with_charts.add(i)
        drawing = [_XML_DECL, '<xdr:wsDr xmlns:xdr="' + _NS_XDR + '" xmlns:a="' + _NS_A + '">']
        rels = [_XML_DECL, '<Relationships xmlns="' + _NS_PKG_REL + '">']
        parts = []
        for k, ch in enumerate(charts):
            n += 1
            drawing.append(_xdr_anchor(k))
            rels.append('<Relationship Id="rIdCh' + str(k + 1) + '" Type="' + _NS_REL + '/chart" Target="../charts/chart'
                        + str(n) + '.xml"/>')
            parts.append(("xl/charts/chart" + str(n) + ".xml", _xl_chart_xml(ch, name)))
            ct.append('<Override PartName="/xl/charts/chart' + str(n) + '.xml" ContentType="' + _CT_BASE
                      + 'drawingml.chart+xml"/>')
        drawing.append("</xdr:wsDr>")
        rels.append("</Relationships>")
        ct.append('<Override PartName="/xl/drawings/drawing' + str(i) + '.xml" ContentType="' + _CT_BASE
                  + 'drawing+xml"/>')
        entries.append(("xl/drawings/drawing" + str(i) + ".xml", "".join(drawing)))
        entries += parts
        entries.append(("xl/drawings/_rels/drawing" + str(i) + ".xml.rels", "".join(rels)))
    return entries, ct, with_charts


# -- import --------------------------------------------------------------

_XC_SER_RX = _xel_rx("ser")
_XC_PT_RX = _xel_rx("pt")
_XC_V_RX = _xel_rx("v")
_XC_F_RX = _xel_rx("f")
_XC_SRGB_RX = re.compile(r"<(?:[\w.-]+:)?srgbClr\s[^>]*?val\s*=\s*[\"']([0-9A-Fa-f]{6})[\"']")


def _xc_first(tag, xml):
    m = _xel_rx(tag).search(xml or "")
    return None if m is None else (m.group(2) or "")


@_hooked
def _xl_drawing_charts(pkg, part):
    # The chart parts a drawing names, at most three texts.
    dxml = pkg.text(part) or ""
    folder, _s, fname = part.rpartition("/")
    rmap = _rels_map(pkg.text(folder + "/_rels/" + fname + ".rels"))
    out = []
    for m in _XCHART_RX.finditer(dxml):
        rid = _xattr_local(_xattrs(m.group(1)), "id")
        target = rmap.get(rid) if rid else None
        text = pkg.text(_zp(target, folder)) if target else None
        if text:
            out.append(text)
        if len(out) == 3:
            break
    return out


def _xl_impref(ref, shmap, ownsheet):
    ref = str(ref or "").strip()
    if not ref:
        return ""
    if "!" not in ref:
        return ref.replace("$", "")
    sh, _b, cells = ref.rpartition("!")
    sh = sh.strip()
    if len(sh) >= 2 and sh[0] == "'" and sh[-1] == "'":
        sh = sh[1:-1].replace("''", "'")
    sh = shmap.get(sh) or _xl_sheet_name(sh) or ownsheet
    return sh + "!" + cells.replace("$", "")


def _xc_block(xml, tag, shmap, ownsheet):
    # (reference, cached point texts) of a data block, or None without it.
    body = _xc_first(tag, xml)
    if body is None:
        return None
    f = _xc_first("f", body)
    ref = _xl_impref(_xunesc(f), shmap, ownsheet) if f else ""
    pts = []
    for m in _XC_PT_RX.finditer(body):
        try:
            idx = int(_xattrs(m.group(1)).get("idx", ""))
        except ValueError:
            continue
        v = _xc_first("v", m.group(2) or "")
        if v is not None:
            pts.append((idx, _xunesc(v)))
    pts.sort(key=lambda p: p[0])
    return ref, [t for _i, t in pts]


def _xc_live_keys(ref, ownsheet):
    return _spec_keys(ref if "!" in ref else ownsheet + "!" + ref, True)


def _xc_nums(block, ownsheet):
    if block is None:
        return []
    ref, cached = block
    out = []
    for t in cached:
        try:
            out.append(_pl_number(float(t)))
        except ValueError:
            out.append(None)
    if ref and not any(v is not None for v in out):
        out = [_pl_number(_gval.get(k)) for k in _xc_live_keys(ref, ownsheet)]
    return out


def _xc_texts(block, ownsheet):
    if block is None:
        return []
    ref, cached = block
    if cached or not ref:
        return cached
    return [_celltext(_gval.get(k, "")) for k in _xc_live_keys(ref, ownsheet)]


def _xc_name(ser, shmap, ownsheet):
    tx = _xc_first("tx", ser)
    if tx is None:
        return None
    v = _xc_first("v", tx)
    if v is not None and _xc_first("f", tx) is None:
        return _xunesc(v).strip()
    f = _xc_first("f", tx)
    if f:
        keys = _xc_live_keys(_xl_impref(_xunesc(f), shmap, ownsheet), ownsheet)
        if keys:
            return _celltext(_gval.get(keys[0], ""))
    return _xunesc(v).strip() if v is not None else None


def _xl_chart_slot(cxml, shmap, ownsheet):
    head = cxml.split("plotArea", 1)[0]
    title = ""
    t = _xc_first("title", head)
    if t is not None:
        title = _xtexts(t).strip()
        if not title:
            v = _xc_first("v", t)
            f = _xc_first("f", t)
            if v is not None:
                title = _xunesc(v).strip()
            elif f:
                keys = _xc_live_keys(_xl_impref(_xunesc(f), shmap, ownsheet), ownsheet)
                title = _celltext(_gval.get(keys[0], "")) if keys else ""
    legend = _xc_first("legend", cxml) is not None
    rec = {"xsrc": "", "ysrcs": [], "fxexpr": _PL_FX_DEFAULT, "layout": ""}
    body = _xc_first("barChart", cxml)
    if body is not None:
        m = _XC_SER_RX.search(body)
        if not m:
            return None
        ser = m.group(2) or ""
        h = _xc_nums(_xc_block(ser, "val", shmap, ownsheet), ownsheet)
        if not h:
            return None
        cats = _xc_texts(_xc_block(ser, "cat", shmap, ownsheet), ownsheet)
        n = len(h)
        label = _xc_name(ser, shmap, ownsheet) or title or "Series 1"
        rec.update({"corners": False, "spec": {
            "series": [{"type": "bar", "x": list(range(n)), "h": _chart_z(h), "w": 0.8, "color": "#5b7cfa",
                        "label": label}],
            "xcats": [cats[j] if j < len(cats) and cats[j] != "" else str(j) for j in range(n)],
            "grid": True, "title": title or None, "xlabel": None, "ylabel": None, "legend": legend,
            "xlim": None, "ylim": None}})
        return rec
    scatter = _xc_first("scatterChart", cxml)
    body = scatter if scatter is not None else _xc_first("lineChart", cxml)
    if body is None:
        return None
    xtag, ytag = ("xVal", "yVal") if scatter is not None else ("cat", "val")
    series = []
    for i, m in enumerate(_XC_SER_RX.finditer(body)):
        ser = m.group(2) or ""
        yb = _xc_block(ser, ytag, shmap, ownsheet)
        if yb is None:
            continue
        ys = _xc_nums(yb, ownsheet)
        xb = _xc_block(ser, xtag, shmap, ownsheet)
        xs = _xc_nums(xb, ownsheet)
        if not any(x is not None for x in xs):
            xs = [float(j) for j in range(len(ys))]
            xb = None
        px = []
        py = []
        for x, y in zip(xs, ys):
            if x is not None and y is not None:
                px.append(x)
                py.append(y)
        if not px:
            continue
        s = _pl_line(px, py, i, _xc_name(ser, shmap, ownsheet) or "Series " + str(i + 1))
        c = _XC_SRGB_RX.search(ser)
        if c:
            s["color"] = "#" + c.group(1).lower()
            s.pop("dash", None)
        series.append(s)
        if xb is not None and xb[0] and not rec["xsrc"]:
            rec["xsrc"] = xb[0]
        rec["ysrcs"].append(yb[0])
    if not series:
        return None
    allx = [x for s in series for x in s["x"]]
    ally = [y for s in series for y in s["y"]]
    lo, hi = min(ally), max(ally)
    pad = (hi - lo) * 0.05 if hi > lo else 1.0
    rec.update({"corners": True, "spec": {
        "series": series, "grid": True, "title": title or None, "xlabel": None, "ylabel": None,
        "legend": legend or len(series) > 1, "xlim": [min(allx), max(allx)], "ylim": [lo - pad, hi + pad]}})
    return rec


@_hooked
def _xl_charts_install(book, found, shmap):
    # After the import's recalculation: the kept chart texts become slots.
    made = 0
    for sh, texts in found:
        name = next((n for n, s in book if s is sh), None)
        if name is None:
            continue
        slots = []
        for cxml in texts:
            try:
                rec = _xl_chart_slot(cxml, shmap, name)
            except Exception:
                rec = None
            if rec is not None:
                slots.append(rec)
        if slots:
            _charts[name] = (slots + [None, None, None])[:3]
            made += len(slots)
    _pl_load(_cur)
    return made
