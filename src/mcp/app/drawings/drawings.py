# Drawings on the sheet: pictures, shapes, lines, arrows and text boxes
# (slicers are drawings too). The grid draws them and reports changes; every
# record is validated before it reaches the grid or a printed page, so a
# workbook file cannot put markup or scripts into the page that draws it.

_DRAW_KINDS = ("image", "rect", "round", "oval", "line", "arrow", "text", "slicer")
_DRAW_NUM_KEYS = ("x", "y", "w", "h", "lw", "fs")
_DRAW_COLOR_KEYS = ("fill", "stroke", "color")
_DRAW_COLOR_RE = re.compile(r"#[0-9A-Fa-f]{3,8}\Z|[A-Za-z]{3,20}\Z")
_DRAW_SRC_RE = re.compile(r"data:image/(png|jpeg|gif|webp|bmp|svg\+xml);base64,[A-Za-z0-9+/=\s]*\Z")
_DRAW_MAX_BYTES = 6000000
_DRAW_PICTURE_TYPES = {"png": "image/png", "jpg": "image/jpeg", "jpeg": "image/jpeg", "gif": "image/gif",
                       "webp": "image/webp", "svg": "image/svg+xml", "bmp": "image/bmp"}
_DRAW_DEF_COLW = 64
_DRAW_DEF_ROWH = 20
_draw_menu_id = None


def _draw_num(v):
    # A usable number, or None (the key is then removed).
    if isinstance(v, bool):
        return None
    if isinstance(v, str):
        try:
            v = float(v)
        except ValueError:
            return None
    if not isinstance(v, (int, float)):
        return None
    try:
        finite = math.isfinite(v)
    except OverflowError:
        return None
    return v if finite else None


def _draw_clean_one(d):
    if not isinstance(d, dict) or d.get("kind") not in _DRAW_KINDS:
        return None
    try:
        ident = int(d.get("id"))
    except (TypeError, ValueError, OverflowError):
        return None
    d = dict(d)
    d["id"] = ident
    for k in _DRAW_NUM_KEYS:
        if k in d:
            n = _draw_num(d[k])
            if n is None:
                del d[k]
            else:
                d[k] = n
    for k in _DRAW_COLOR_KEYS:
        if k in d and not (isinstance(d[k], str) and _DRAW_COLOR_RE.match(d[k])):
            del d[k]
    if "src" in d and not (isinstance(d["src"], str) and _DRAW_SRC_RE.match(d["src"])):
        d["src"] = ""
    for k in ("text", "title"):
        if k in d:
            d[k] = "" if d[k] is None else str(d[k])
    return d


def _draw_clean(drawings):
    out = []
    for d in drawings or []:
        c = _draw_clean_one(d)
        if c is not None:
            out.append(c)
    return out


@_hooked
def _draw_apply():
    # Validates the live list, refills the slicers and hands it to the grid.
    _drawings[:] = _draw_clean(_drawings)
    _hook("_slicers_refill")
    try:
        setDrawings("Sheet", json.dumps(_drawings))
    except NameError:
        pass


@_hooked
def _drawings_push():
    _draw_apply()


def _draw_at_active():
    if not _active:
        return 20, 20
    c, r = _split(_active)
    x = sum(_draw_num(_colw.get(str(i), _DRAW_DEF_COLW)) or 0 for i in range(c))
    y = sum(_draw_num(_rowh.get(str(i), _DRAW_DEF_ROWH)) or 0 for i in range(r - 1))
    return x + 8, y + 8


def _draw_add(d):
    _checkpoint()
    d = dict(d)
    d["id"] = max([int(x["id"]) for x in _draw_clean(_drawings)] or [0]) + 1
    if "x" not in d:
        d["x"], d["y"] = _draw_at_active()
    _drawings.append(d)
    _draw_apply()
    _mark_dirty()
    return d


def mShapeRect_Click():
    _draw_add({"kind": "rect", "w": 120, "h": 70, "text": ""})


def mShapeRound_Click():
    _draw_add({"kind": "round", "w": 120, "h": 70, "text": ""})


def mShapeOval_Click():
    _draw_add({"kind": "oval", "w": 110, "h": 80, "text": ""})


def mShapeLine_Click():
    _draw_add({"kind": "line", "w": 140, "h": 0.01, "lw": 2})


def mShapeArrow_Click():
    _draw_add({"kind": "arrow", "w": 140, "h": 0.01, "lw": 2})


def mTextBox_Click():
    _draw_add({"kind": "text", "w": 180, "h": 60, "text": "Text"})
    _status("Text box inserted — double-click it to type.")


def _draw_picture_src(path):
    # The data URL of a picture file, or the message that refuses it.
    ext = path.rpartition(".")[2].lower() if "." in path else ""
    mime = _DRAW_PICTURE_TYPES.get(ext)
    if mime is None:
        return None, "Choose a picture file: PNG, JPEG, GIF, WebP, BMP or SVG."
    import base64
    try:
        with open(path, "rb") as f:
            data = f.read(_DRAW_MAX_BYTES + 1)
    except Exception as e:
        return None, "Could not read the picture: " + _err_text(e)
    if len(data) > _DRAW_MAX_BYTES:
        return None, "The picture is too big (more than 6 MB)."
    return "data:" + mime + ";base64," + base64.b64encode(data).decode("ascii"), None


def mInsPicture_Click():
    path = openFileDialog("*.png;*.jpg;*.jpeg;*.gif;*.webp;*.svg;*.bmp")
    if not path:
        return
    src, err = _draw_picture_src(str(path))
    if err:
        msgbox(err)
        return
    _draw_add({"kind": "image", "w": 240, "h": 160, "fit": True, "src": src})
    _status("Picture inserted — drag it to move, its corner to size it, right-click for more.")


def _draw_index(ident):
    try:
        ident = int(ident)
    except (TypeError, ValueError):
        return None
    for i, d in enumerate(_drawings):
        if isinstance(d, dict) and d.get("id") == ident:
            return i
    return None


def Sheet_DrawingChanged(text):
    try:
        rec = _draw_clean_one(json.loads(text) if isinstance(text, str) else text)
    except ValueError:
        return
    i = _draw_index(rec["id"]) if rec else None
    if i is None:
        return
    old = _drawings[i]
    # The first fit of a new picture belongs to the insert's undo step.
    if not (old.get("fit") and not rec.get("fit")):
        _checkpoint()
    _drawings[i] = rec
    _draw_apply()
    _mark_dirty()


def Sheet_DrawingMenu(ident):
    global _draw_menu_id
    _draw_menu_id = ident
    PopupMenu("Drawing")


def _draw_remove(ident):
    i = _draw_index(ident)
    if i is None:
        return
    _checkpoint()
    del _drawings[i]
    _draw_apply()
    _mark_dirty()


def Sheet_DrawingDelete(ident):
    _draw_remove(ident)


def _draw_change(fn):
    # One change of the drawing whose menu was opened, as one undo step.
    i = _draw_index(_draw_menu_id)
    if i is None:
        return
    d = dict(_drawings[i])
    if fn(d) is False:
        return
    _checkpoint()
    _drawings[i] = d
    _draw_apply()
    _mark_dirty()


def dwText_Click():
    def edit(d):
        if d.get("kind") in ("image", "line", "arrow"):
            return False
        t = inputbox("Text:", d.get("text", ""))
        if t is None:
            return False
        d["text"] = str(t)
    _draw_change(edit)


def _draw_colour(key, default):
    def edit(d):
        c = colorDialog(d.get(key) or default)
        if not c:
            return False
        d[key] = str(c)
    _draw_change(edit)


def dwFill_Click():
    _draw_colour("fill", "#dae3f3")


def dwNoFill_Click():
    _draw_change(lambda d: d.update({"fill": "transparent"}))


def dwLine_Click():
    _draw_colour("stroke", "#4472c4")


def dwFont_Click():
    def edit(d):
        t = inputbox("Font size (px):", str(int(d.get("fs") or 12)))
        try:
            n = int(str(t).strip())
        except (TypeError, ValueError):
            return False
        if not 6 <= n <= 96:
            return False
        d["fs"] = n
    _draw_change(edit)


def _draw_restack(to_front):
    i = _draw_index(_draw_menu_id)
    if i is None:
        return
    _checkpoint()
    d = _drawings.pop(i)
    if to_front:
        _drawings.append(d)
    else:
        _drawings.insert(0, d)
    _draw_apply()
    _mark_dirty()


def dwFront_Click():
    _draw_restack(True)


def dwBack_Click():
    _draw_restack(False)


def dwDelete_Click():
    _draw_remove(_draw_menu_id)


@_hooked
def _draw_print_html(d, x, y):
    # One drawing as an absolutely placed box of a printed page.
    d = _draw_clean_one(d)
    if d is None:
        return ""
    w = max(1, d.get("w") or 1)
    h = max(1, d.get("h") or 1)
    box = "position:absolute;left:%spx;top:%spx;width:%spx;height:%spx;" % (_num_css(x), _num_css(y),
                                                                           _num_css(w), _num_css(h))
    kind = d["kind"]
    if kind == "slicer":
        return _hook("_slicer_print_html", d, box) or ""
    if kind == "image":
        return '<img style="' + box + '" src="' + _xesc(d.get("src", "")) + '">'
    if kind in ("line", "arrow"):
        stroke = _xesc(d.get("stroke") or "#4472c4")
        lw = _num_css(d.get("lw") or 2)
        head = ""
        marker = ""
        if kind == "arrow":
            mid = "ah" + str(d["id"])
            head = ('<defs><marker id="' + mid + '" markerWidth="10" markerHeight="7" refX="10" refY="3.5" '
                    'orient="auto"><polygon points="0 0, 10 3.5, 0 7" fill="' + stroke + '"/></marker></defs>')
            marker = ' marker-end="url(#' + mid + ')"'
        return ('<svg style="' + box + 'overflow:visible" width="' + _num_css(w) + '" height="' + _num_css(h) + '">'
                + head + '<line x1="0" y1="0" x2="' + _num_css(w) + '" y2="' + _num_css(h) + '" stroke="' + stroke
                + '" stroke-width="' + lw + '"' + marker + '/></svg>')
    is_text = kind == "text"
    fill = d.get("fill") or ("#ffffff" if is_text else "#dae3f3")
    stroke = d.get("stroke") or ("#8a8f98" if is_text else "#4472c4")
    radius = {"round": "14px", "oval": "50%"}.get(kind, "0")
    style = (box + "box-sizing:border-box;background:" + fill + ";border:" + _num_css(d.get("lw") or 1)
             + "px solid " + stroke + ";border-radius:" + radius + ";padding:4px 6px;overflow:hidden;"
             + "white-space:pre-wrap;word-wrap:break-word;font-size:" + _num_css(d.get("fs") or 12) + "px;color:"
             + (d.get("color") or "#1f1f1f") + ";")
    if not is_text:
        style += "display:flex;align-items:center;justify-content:center;text-align:center;"
    return '<div style="' + _xesc(style) + '">' + _xesc(d.get("text", "")) + "</div>"


def _num_css(v):
    # A number as CSS writes it: whole numbers without ".0".
    f = float(v)
    return str(int(f)) if f == int(f) else repr(round(f, 3))
