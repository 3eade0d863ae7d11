# 3-D surface and scatter charts: the selection becomes a figure of the
# plotting package with a 3-D axes, and its chart JSON is the spec the chart
# control rotates and zooms itself (corners off). Where the plotting package
# refuses the data, the command says so and the slot it took stays empty.


def _chart3d_grid(c0, r0, c1, r1):
    return [[v if v is not None else 0.0 for v in (_pl_number(_chart_val(c, r)) for c in range(c0, c1 + 1))]
            for r in range(r0, r1 + 1)]


def _chart3d(mode):
    if not _selrange:
        msgbox("Select a range first (a grid for Surface, three columns for Scatter).")
        return
    c0, r0, c1, r1 = _chart_block()
    if mode == "scatter" and c1 - c0 + 1 < 3:
        msgbox("3D Scatter needs three columns: x, y, z.")
        return
    if not _pl_new_slot():
        return
    # The plotting package is loaded here, at the first 3-D chart, not with
    # the application: nothing else of it is used, and the start is shorter.
    import matplotlib.pyplot as plt
    try:
        plt.clf()
        fig = plt.figure()
        ax = fig.add_subplot(111, projection="3d")
        if mode == "surface":
            z = _chart3d_grid(c0, r0, c1, r1)
            if len(z) < 2 or len(z[0]) < 2:
                msgbox("Surface needs at least a 2x2 grid of numbers.")
                return
            xg = [[float(j) for j in range(len(z[0]))] for _row in z]
            yg = [[float(i)] * len(z[0]) for i in range(len(z))]
            ax.plot_surface(xg, yg, z)
            ax.set_title("Surface " + _join(c0, r0) + ":" + _join(c1, r1))
        else:
            pts = []
            for r in range(r0, r1 + 1):
                p = [_pl_number(_chart_val(c, r)) for c in range(c0, c0 + 3)]
                if None not in p:
                    pts.append(p)
            if not pts:
                msgbox("No numeric x, y, z rows in the selection.")
                return
            ax.scatter([p[0] for p in pts], [p[1] for p in pts], [p[2] for p in pts])
            ax.set_title("3D Scatter")
        spec = json.loads(plt.to_chart_json())
    except Exception as e:
        msgbox("3D charts need the plotting package: " + _err_text(e))
        return
    _pl_put_spec(spec)


def m3DSurface_Click():
    _chart3d("surface")


def m3DScatter_Click():
    _chart3d("scatter")


def _macro_surface(ref):
    _chart_select_ref(ref)
    _chart3d("surface")


def _macro_scatter3d(ref):
    _chart_select_ref(ref)
    _chart3d("scatter")
