# Drawings on a printed page: each box absolutely placed in the page's
# overlay. Only known kinds, numbers, colours of the colour form and data
# URLs of pictures reach the page; texts are escaped, so a workbook cannot
# add markup, scripts or fetches through its drawings.

_DRAW_PRINT_KINDS = ("image", "rect", "round", "oval", "line", "arrow", "text", "slicer")
_DRAW_PRINT_COLOR = re.compile(r"#[0-9A-Fa-f]{3,8}\Z|[A-Za-z]{3,20}\Z")
_DRAW_PRINT_SRC = re.compile(r"data:image/(?:png|jpeg|gif|webp|bmp|svg\+xml);base64,[A-Za-z0-9+/=]+\Z")
# Arrow-head markers need ids unique on the page.
_draw_print_marks = [0]


def _draw_print_num(v, default):
    if isinstance(v, bool):
        return default
    try:
        n = float(v)
    except (TypeError, ValueError):
        return default
    return n if math.isfinite(n) else default


def _draw_print_color(v, default):
    return v if isinstance(v, str) and _DRAW_PRINT_COLOR.match(v) else default


@_hooked
def _draw_print_html(d, x, y):
    if not isinstance(d, dict) or d.get("kind") not in _DRAW_PRINT_KINDS:
        return ""
    kind = d["kind"]
    w = max(1.0, _draw_print_num(d.get("w"), 1.0))
    h = max(1.0, _draw_print_num(d.get("h"), 1.0))
    x, y = _draw_print_num(x, 0.0), _draw_print_num(y, 0.0)
    if kind == "slicer":
        return _hook("_slicer_print_html", d, (x, y, w, h)) or ""
    place = ("position:absolute;left:" + format(x, "g") + "px;top:" + format(y, "g") + "px;width:"
             + format(w, "g") + "px;height:" + format(h, "g") + "px")
    if kind == "image":
        src = d.get("src")
        if not (isinstance(src, str) and _DRAW_PRINT_SRC.match(src)):
            return ""
        return '<img src="' + src + '" style="' + place + '">'
    if kind in ("line", "arrow"):
        stroke = _xesc(_draw_print_color(d.get("stroke"), "#4472c4"))
        lw = format(_draw_print_num(d.get("lw"), 2.0), "g")
        head = ""
        end = ""
        if kind == "arrow":
            _draw_print_marks[0] += 1
            mid = "krarrow" + str(_draw_print_marks[0])
            head = ('<defs><marker id="' + mid + '" markerWidth="10" markerHeight="10" refX="9" refY="5" '
                    'orient="auto" markerUnits="strokeWidth"><path d="M0,0 L10,5 L0,10 z" fill="' + stroke
                    + '"/></marker></defs>')
            end = ' marker-end="url(#' + mid + ')"'
        # The line runs to the drawn corner: a flat line stays flat in its
        # one-pixel box.
        x2 = format(max(0.0, _draw_print_num(d.get("w"), 0.0)), "g")
        y2 = format(max(0.0, _draw_print_num(d.get("h"), 0.0)), "g")
        return ('<svg style="' + place + ';overflow:visible" width="' + format(w, "g") + '" height="'
                + format(h, "g") + '">' + head + '<line x1="0" y1="0" x2="' + x2 + '" y2="' + y2 + '" stroke="' + stroke + '" stroke-width="' + lw + '"' + end + "/></svg>")
    text_box = kind == "text"
    fill = _draw_print_color(d.get("fill"), "#ffffff" if text_box else "#dae3f3")
    stroke = _draw_print_color(d.get("stroke"), "#8a8f98" if text_box else "#4472c4")
    color = _draw_print_color(d.get("color"), "#1f1f1f")
    radius = {"round": "14px", "oval": "50%"}.get(kind, "0")
    align = "" if text_box else ";display:flex;align-items:center;justify-content:center;text-align:center"
    return ('<div style="' + place + ";box-sizing:border-box;background:" + _xesc(fill) + ";border:"
            + format(_draw_print_num(d.get("lw"), 1.0), "g") + "px solid " + _xesc(stroke) + ";border-radius:"
            + radius + ";padding:4px 6px;overflow:hidden;white-space:pre-wrap;font-size:"
            + format(_draw_print_num(d.get("fs"), 12.0), "g") + "px;color:" + _xesc(color) + align + '">'
            + _xesc(str(d.get("text") or "")) + "</div>")
