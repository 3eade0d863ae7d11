/* Chart runtime: draws a chart description (series in data coordinates)
   on an HTML canvas with autoscaled axes and nice ticks; zoom, pan, hover
   tooltips and a movable plot area; a 3-D view for proj3d descriptions.
   Needs nothing outside the page. Entry points: new Ostrel(canvas, spec),
   Ostrel3D(canvas, spec); helpers ostTools, ostTipAt, ostEsc. A series the
   runtime cannot draw (missing or malformed keys) is skipped, never thrown
   out of the page. */
(function () {
  'use strict';
  var FONT = '-apple-system,Segoe UI,Roboto,sans-serif';
  var MUTED = 'rgba(128,138,152,0.95)', GRID = 'rgba(128,138,152,0.18)';
  var PIE = ['#e04040', '#5b7cfa', '#2fae57', '#c95cd8', '#e8963a', '#39b3c6', '#b3b83b', '#8a7ddc'];
  var TREE = ['#4472c4', '#ed7d31', '#a5a5a5', '#ffc000', '#5b9bd5', '#70ad47'];

  function ostEsc(s) {
    return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  }
  function num(v) { return typeof v === 'number' && isFinite(v); }
  function arr(v) { return Array.isArray(v) ? v : []; }
  function at(a, i, d) { return Array.isArray(a) && i < a.length && a[i] != null ? a[i] : d; }
  // A bar's or box's width: per item, one for the series, or the kind's default.
  function widthAt(s, i, d) { return Array.isArray(s.w) ? +s.w[i] || d : num(s.w) ? s.w : d; }

  function theme(border) {
    var cs = getComputedStyle(document.documentElement);
    function v(name, d) { var x = cs.getPropertyValue(name).trim(); return x || d; }
    return { bg: v('--kr-surface', '#ffffff'), fg: v('--kr-fg', '#1f2430'),
             border: v('--kr-border', border), focus: v('--kr-focus', '#4472c4') };
  }

  function niceNum(range, round) {
    var p = Math.pow(10, Math.floor(Math.log10(range))), f = range / p, nf;
    if (round) nf = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else nf = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nf * p;
  }
  function ticks(lo, hi, n) {
    if (!(hi > lo)) return [lo];
    var range = niceNum(hi - lo, false), step = niceNum(range / (n - 1), true), out = [];
    var v0 = Math.floor(lo / step) * step, v1 = Math.ceil(hi / step) * step;
    for (var v = v0; v <= v1 + step * 0.5 && out.length < 1000; v += step)
      out.push(Math.abs(v) < step * 1e-9 ? 0 : v);
    return out;
  }
  function logTicks(lo, hi) {
    var out = [];
    for (var e = Math.floor(Math.log10(lo)); e <= Math.ceil(Math.log10(hi)) && out.length < 400; e++) {
      var v = Math.pow(10, e);
      if (v >= lo * 0.999 && v <= hi * 1.001) out.push(v);
    }
    return out.length < 2 ? [lo, hi] : out;
  }
  function fmt(v) {
    if (v === 0) return '0';
    if (!num(v)) return String(v);
    var a = Math.abs(v);
    if (a >= 1e6 || a < 1e-4) {
      var s = v.toExponential(1), m = s.split('e');
      return m[0] + 'e' + (m[1][0] === '-' ? '-' : '+') + String(Math.abs(parseInt(m[1], 10)));
    }
    return String(parseFloat(v.toFixed(6)));
  }
  function fmt3(v) {
    if (!num(v)) return String(v);
    var a = Math.abs(v);
    if (v !== 0 && (a < 1e-3 || a >= 1e6)) return v.toExponential(3);
    return String(parseFloat(v.toFixed(3)));
  }

  var tipEl = null;
  function tip() {
    if (tipEl && tipEl.isConnected) return tipEl;
    tipEl = document.querySelector('.ost-tip');
    if (!tipEl) {
      tipEl = document.createElement('div');
      tipEl.className = 'ost-tip';
      document.body.appendChild(tipEl);
    }
    return tipEl;
  }
  function ostTipAt(t, ev, html) {
    t.innerHTML = html;
    t.style.display = 'block';
    t.style.left = (ev.clientX + 12) + 'px';
    t.style.top = (ev.clientY + 12) + 'px';
  }
  function hideTip() { if (tipEl) tipEl.style.display = 'none'; }

  function ostTools(canvas, zoomBy, reset) {
    var host = canvas.parentElement;
    if (!host || (host._ostTools && host._ostTools.parentElement === host)) return;
    var bar = document.createElement('div');
    bar.className = 'ost-tools';
    [['\uff0b', 'Zoom in (or Ctrl/Cmd+scroll)', function () { zoomBy(0.8); }],
     ['\u2212', 'Zoom out', function () { zoomBy(1.25); }],
     ['\u27f2', 'Back to the first view (or double-click)', reset]].forEach(function (b) {
      var el = document.createElement('button');
      el.type = 'button';
      el.textContent = b[0];
      el.title = b[1];
      el.addEventListener('mousedown', function (e) { e.preventDefault(); e.stopPropagation(); });
      el.addEventListener('click', function (e) { e.preventDefault(); e.stopPropagation(); b[2](); });
      bar.appendChild(el);
    });
    host.appendChild(bar);
    host._ostTools = bar;
  }

  function canvasPoint(canvas, e) {
    var r = canvas.getBoundingClientRect();
    return [e.clientX - r.left, e.clientY - r.top];
  }
  function topIsCanvas(canvas, e) {
    var el = document.elementFromPoint(e.clientX, e.clientY);
    return !el || el === canvas;
  }
  function sizeCanvas(canvas, ctx, dpr) {
    var r = canvas.getBoundingClientRect();
    var w = r.width || 640, h = r.height || 420;
    if (!r.width || !r.height) { w = 640; h = 420; }
    canvas.width = Math.round(w * dpr);
    canvas.height = Math.round(h * dpr);
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    return [w, h];
  }
  function moved(canvas, done) {
    if (typeof window.krChartPlotMoved === 'function') {
      try { window.krChartPlotMoved(canvas, done); } catch (e) { /* the host's own fault */ }
    }
  }
  function savedBox(canvas) {
    try {
      var id = canvas.parentElement && canvas.parentElement.id;
      var lay = window._krChartLay && id && window._krChartLay[id];
      if (lay && Array.isArray(lay.p)) return [0, 1, 2, 3].map(function (i) { return +lay.p[i] || 0; });
    } catch (e) { /* no saved layout */ }
    return [0, 0, 0, 0];
  }

  /* ---------------- 2-D ---------------- */

  function Ostrel(canvas, spec) {
    spec = spec || {};
    if (spec.proj3d) return Ostrel3D(canvas, spec);
    var ctx = canvas.getContext('2d');
    var dpr = window.devicePixelRatio || 1;
    var series = arr(spec.series).filter(function (s) { return s && typeof s === 'object'; });
    var W = 640, H = 420, box = savedBox(canvas), view = null, drag = null, G = null;
    var xlog = spec.xscale === 'log', ylog = spec.yscale === 'log';
    tip();

    function tx(v) { return xlog ? Math.log10(v > 0 ? v : 1e-300) : v; }
    function ty(v) { return ylog ? Math.log10(v > 0 ? v : 1e-300) : v; }

    function dataBounds() {
      var xs = [], ys = [], bubbles = false, hbar = false;
      function X(v) { if (num(v) && (!xlog || v > 0)) xs.push(v); }
      function Y(v) { if (num(v) && (!ylog || v > 0)) ys.push(v); }
      series.forEach(function (s) {
        var i, w;
        switch (s.type) {
          case 'line': case 'scatter':
            if (s.r) bubbles = true;
            for (i = 0; i < arr(s.x).length; i++) {
              var yv = at(s.y, i, null);
              if (!num(yv)) continue;
              X(s.x[i]);
              if (!s.y2) Y(yv);
            }
            break;
          case 'bar':
            for (i = 0; i < arr(s.x).length; i++) {
              w = widthAt(s, i, 0.8);
              X(s.x[i] - w / 2); X(s.x[i] + w / 2);
              var b = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), h = at(s.h, i, 0);
              Y(b); Y(b + h);
            }
            break;
          case 'hbar':
            hbar = true;
            for (i = 0; i < arr(s.y).length; i++) {
              w = widthAt(s, i, 0.8);
              Y(s.y[i] - w / 2); Y(s.y[i] + w / 2);
              var hb = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), hh = at(s.h, i, 0);
              X(hb); X(hb + hh);
            }
            break;
          case 'box':
            for (i = 0; i < arr(s.x).length; i++) {
              w = widthAt(s, i, 0.5);
              X(s.x[i] - (w / 2 + 0.3)); X(s.x[i] + (w / 2 + 0.3));
              Y(at(s.lo, i)); Y(at(s.hi, i));
            }
            break;
          case 'ohlc':
            for (i = 0; i < arr(s.x).length; i++) {
              w = widthAt(s, i, 0.6);
              X(s.x[i] - (w / 2 + 0.2)); X(s.x[i] + (w / 2 + 0.2));
              Y(at(s.l, i)); Y(at(s.h, i)); Y(at(s.c, i));
              if (s.o) Y(at(s.o, i));
            }
            break;
          case 'hline': Y(s.y); break;
          case 'vline': X(s.x); break;
          case 'heatmap': X(s.x0); X(s.x1); Y(s.y0); Y(s.y1); break;
          case 'errorbar':
            for (i = 0; i < arr(s.x).length; i++) {
              X(s.x[i]);
              var e = num(at(s.yerr, i, null)) ? s.yerr[i] : 0;
              Y(at(s.y, i) - e); Y(at(s.y, i) + e);
            }
            break;
          case 'fillarea':
            arr(s.x).forEach(X); arr(s.y1).forEach(Y); arr(s.y2).forEach(Y);
            break;
        }
      });
      if (!xs.length) { xs = [0, 1]; ys = [0, 1]; }
      function range(v, log) {
        if (!v.length) return [1, 10];
        var lo = Math.min.apply(null, v), hi = Math.max.apply(null, v);
        if (lo === hi) { lo -= 1; hi += 1; if (log && lo <= 0) lo = hi / 10; }
        return [lo, hi];
      }
      var xr = range(xs.length > 50000 ? [minOf(xs), maxOf(xs)] : xs, xlog);
      var yr = range(ys.length > 50000 ? [minOf(ys), maxOf(ys)] : ys, ylog);
      if (bubbles) {
        var dx = (xr[1] - xr[0]) * 0.12, dy = (yr[1] - yr[0]) * 0.12;
        xr = [xr[0] - dx, xr[1] + dx]; yr = [yr[0] - dy, yr[1] + dy];
      }
      if (hbar) {
        var wx = xr[1] - xr[0];
        xr = [xr[0] < 0 ? xr[0] - wx * 0.05 : xr[0], xr[1] + wx * 0.05];
      }
      if (Array.isArray(spec.xlim) && spec.xlim.length === 2) xr = [+spec.xlim[0], +spec.xlim[1]];
      if (Array.isArray(spec.ylim) && spec.ylim.length === 2) yr = [+spec.ylim[0], +spec.ylim[1]];
      var v = [tx(xr[0]), tx(xr[1]), ty(yr[0]), ty(yr[1])];
      if (!ylog) { var pad = (v[3] - v[2]) * 0.05; v[2] -= pad; v[3] += pad; }
      return v;
    }
    function minOf(a) { var m = Infinity; for (var i = 0; i < a.length; i++) if (a[i] < m) m = a[i]; return m; }
    function maxOf(a) { var m = -Infinity; for (var i = 0; i < a.length; i++) if (a[i] > m) m = a[i]; return m; }

    function geom() {
      var left = 58 + (spec.ylabel ? 16 : 0), right = 16 + (spec.colorbar ? 64 : 0) + (spec.y2lim ? 40 : 0);
      var top = spec.title ? 34 : 14, bottom = 44 + (spec.xlabel ? 16 : 0);
      var l = Math.min(Math.max(left + box[0], 8), W - 80), t = Math.min(Math.max(top + box[1], 4), H - 60);
      var w = Math.max(W - left - right + box[2], 60), h = Math.max(H - top - bottom + box[3], 50);
      return { l: l, t: t, w: w, h: h };
    }
    function px(x) { return G.l + (tx(x) - view[0]) / (view[1] - view[0]) * G.w; }
    function py(y) { return G.t + G.h - (ty(y) - view[2]) / (view[3] - view[2]) * G.h; }
    function py2(y, s) {
      if (s && s.y2 && Array.isArray(spec.y2lim)) {
        var lo = +spec.y2lim[0], hi = +spec.y2lim[1];
        return G.t + G.h - (y - lo) / ((hi - lo) || 1) * G.h;
      }
      return py(y);
    }
    function xName(x) {
      if (Array.isArray(spec.xcats)) {
        var k = Math.round(x);
        if (Math.abs(x - k) <= 0.45 && k >= 0 && k < spec.xcats.length) return ostEsc(spec.xcats[k]);
      }
      return 'x=' + fmt(x);
    }

    function text(s, x, y, align, base, color, font) {
      ctx.fillStyle = color; ctx.textAlign = align; ctx.textBaseline = base;
      ctx.font = font || ('12px ' + FONT);
      ctx.fillText(String(s), x, y);
    }

    function drawAxes(T) {
      var i, v, p;
      ctx.strokeStyle = T.border; ctx.lineWidth = 1;
      if (Array.isArray(spec.xcats)) {
        var k = Math.ceil(spec.xcats.length / 12) || 1;
        for (i = 0; i < spec.xcats.length; i++) {
          if (i < view[0] || i > view[1]) continue;
          p = px(i);
          ctx.beginPath(); ctx.moveTo(p, G.t + G.h); ctx.lineTo(p, G.t + G.h + 4); ctx.stroke();
          if (i % k === 0) text(spec.xcats[i], p, G.t + G.h + 6, 'center', 'top', T.fg, '11px ' + FONT);
        }
      } else if (!spec.noxaxis) {
        var xt = xlog ? logTicks(Math.pow(10, view[0]), Math.pow(10, view[1])) : ticks(view[0], view[1], 7);
        for (i = 0; i < xt.length; i++) {
          v = xt[i]; p = px(v);
          if (p < G.l - 0.5 || p > G.l + G.w + 0.5) continue;
          if (spec.grid) { ctx.strokeStyle = GRID; ctx.beginPath(); ctx.moveTo(p, G.t); ctx.lineTo(p, G.t + G.h); ctx.stroke(); }
          ctx.strokeStyle = T.border;
          ctx.beginPath(); ctx.moveTo(p, G.t + G.h); ctx.lineTo(p, G.t + G.h + 4); ctx.stroke();
          text(fmt(v), p, G.t + G.h + 6, 'center', 'top', T.fg);
        }
      }
      if (Array.isArray(spec.ycats)) {
        var ky = Math.ceil(spec.ycats.length / Math.max(G.h / 16, 1)) || 1;
        for (i = 0; i < spec.ycats.length; i++) {
          if (i < view[2] || i > view[3]) continue;
          p = py(i);
          ctx.beginPath(); ctx.moveTo(G.l - 4, p); ctx.lineTo(G.l, p); ctx.stroke();
          var name = String(spec.ycats[i]);
          if (name.length > 12) name = name.slice(0, 11) + '\u2026';
          if (i % ky === 0) text(name, G.l - 7, p, 'right', 'middle', T.fg, '11px ' + FONT);
        }
      } else {
        var yt = ylog ? logTicks(Math.pow(10, view[2]), Math.pow(10, view[3])) : ticks(view[2], view[3], 6);
        for (i = 0; i < yt.length; i++) {
          v = yt[i]; p = py(v);
          if (p < G.t - 0.5 || p > G.t + G.h + 0.5) continue;
          if (spec.grid) { ctx.strokeStyle = GRID; ctx.beginPath(); ctx.moveTo(G.l, p); ctx.lineTo(G.l + G.w, p); ctx.stroke(); }
          ctx.strokeStyle = T.border;
          ctx.beginPath(); ctx.moveTo(G.l - 4, p); ctx.lineTo(G.l, p); ctx.stroke();
          text(fmt(v), G.l - 7, p, 'right', 'middle', T.fg);
        }
      }
    }

    function drawSeries(s, T) {
      var i, n, c = s.color || '#1f77b4';
      ctx.fillStyle = c; ctx.strokeStyle = c; ctx.globalAlpha = 1; ctx.setLineDash([]);
      switch (s.type) {
        case 'line': {
          ctx.lineWidth = num(s.lw) ? s.lw : 1.5;
          if (Array.isArray(s.dash)) ctx.setLineDash(s.dash);
          ctx.beginPath();
          var pen = false;
          for (i = 0; i < arr(s.x).length; i++) {
            var yv = at(s.y, i, null);
            if (!num(yv) || !num(s.x[i])) { pen = false; continue; }
            var X = px(s.x[i]), Y = py2(yv, s);
            if (pen) ctx.lineTo(X, Y); else ctx.moveTo(X, Y);
            pen = true;
          }
          ctx.stroke();
          break;
        }
        case 'scatter': {
          if (num(s.alpha)) ctx.globalAlpha = s.alpha;
          var rad = Math.max(2, Math.sqrt(num(s.size) ? s.size : 20) / 1.7);
          for (i = 0; i < arr(s.x).length; i++) {
            var sy = at(s.y, i, null);
            if (!num(sy) || !num(s.x[i])) continue;
            var r = Array.isArray(s.r) ? +s.r[i] || 0 : rad;
            ctx.beginPath(); ctx.arc(px(s.x[i]), py2(sy, s), r, 0, 2 * Math.PI); ctx.fill();
            if (Array.isArray(s.r)) {
              ctx.globalAlpha = 1; ctx.lineWidth = 1; ctx.stroke();
              if (num(s.alpha)) ctx.globalAlpha = s.alpha;
            }
          }
          break;
        }
        case 'bar':
          for (i = 0; i < arr(s.x).length; i++) {
            var w = widthAt(s, i, 0.8);
            var b = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), h = +at(s.h, i, 0) || 0;
            var x0 = px(s.x[i] - w / 2), x1 = px(s.x[i] + w / 2), y0 = py(b), y1 = py(b + h);
            ctx.fillStyle = Array.isArray(s.color) ? s.color[i] || '#1f77b4' : c;
            ctx.fillRect(Math.min(x0, x1), Math.min(y0, y1), Math.abs(x1 - x0), Math.abs(y1 - y0));
          }
          break;
        case 'hbar':
          for (i = 0; i < arr(s.y).length; i++) {
            var hw = widthAt(s, i, 0.8);
            var hb = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), hl = +at(s.h, i, 0) || 0;
            var a0 = px(hb), a1 = px(hb + hl), b0 = py(s.y[i] - hw / 2), b1 = py(s.y[i] + hw / 2);
            ctx.fillStyle = Array.isArray(s.color) ? s.color[i] || '#1f77b4' : c;
            ctx.fillRect(Math.min(a0, a1), Math.min(b0, b1), Math.abs(a1 - a0), Math.abs(b1 - b0));
            if (s.vlab && Math.abs(a1 - a0) > 24)
              text(fmt(hl), Math.max(a0, a1) - 4, (b0 + b1) / 2, 'right', 'middle', '#ffffff', '11px ' + FONT);
          }
          break;
        case 'box':
          for (i = 0; i < arr(s.x).length; i++) {
            var bw = widthAt(s, i, 0.5);
            var l = px(s.x[i] - bw / 2), rr = px(s.x[i] + bw / 2), m = px(s.x[i]);
            var q1 = py(at(s.q1, i, 0)), q3 = py(at(s.q3, i, 0));
            ctx.globalAlpha = 0.35; ctx.fillRect(l, Math.min(q1, q3), rr - l, Math.abs(q1 - q3));
            ctx.globalAlpha = 1; ctx.lineWidth = 1; ctx.strokeRect(l, Math.min(q1, q3), rr - l, Math.abs(q1 - q3));
            ctx.lineWidth = 2; ctx.beginPath();
            var md = py(at(s.med, i, 0)); ctx.moveTo(l, md); ctx.lineTo(rr, md); ctx.stroke();
            ctx.lineWidth = 1; ctx.beginPath();
            var lo = py(at(s.lo, i, 0)), hi = py(at(s.hi, i, 0)), cap = (rr - l) / 4;
            ctx.moveTo(m, Math.max(q1, q3)); ctx.lineTo(m, lo); ctx.moveTo(m, Math.min(q1, q3)); ctx.lineTo(m, hi);
            ctx.moveTo(m - cap, lo); ctx.lineTo(m + cap, lo); ctx.moveTo(m - cap, hi); ctx.lineTo(m + cap, hi);
            ctx.stroke();
            if (num(at(s.mean, i, null))) {
              var mx = m, my = py(s.mean[i]);
              ctx.beginPath(); ctx.moveTo(mx - 3, my - 3); ctx.lineTo(mx + 3, my + 3);
              ctx.moveTo(mx - 3, my + 3); ctx.lineTo(mx + 3, my - 3); ctx.stroke();
            }
          }
          break;
        case 'ohlc': {
          var oc = s.color || '#4472c4';
          for (i = 0; i < arr(s.x).length; i++) {
            var ow = widthAt(s, i, 0.6);
            var cx = px(s.x[i]), hx = Math.abs(px(s.x[i] + ow / 2) - cx);
            var H_ = py(at(s.h, i, 0)), L_ = py(at(s.l, i, 0)), C_ = py(at(s.c, i, 0));
            ctx.lineWidth = 1;
            if (Array.isArray(s.o)) {
              var O_ = py(at(s.o, i, 0)), up = at(s.c, i, 0) >= at(s.o, i, 0);
              var col = up ? '#548235' : '#c00000';
              ctx.strokeStyle = col;
              ctx.beginPath(); ctx.moveTo(cx, H_); ctx.lineTo(cx, L_); ctx.stroke();
              ctx.fillStyle = up ? '#ffffff' : '#c00000';
              var top = Math.min(O_, C_), ht = Math.max(Math.abs(O_ - C_), 1);
              ctx.fillRect(cx - hx, top, 2 * hx, ht); ctx.strokeRect(cx - hx, top, 2 * hx, ht);
            } else {
              ctx.strokeStyle = oc;
              ctx.beginPath(); ctx.moveTo(cx, H_); ctx.lineTo(cx, L_); ctx.moveTo(cx, C_); ctx.lineTo(cx + hx, C_); ctx.stroke();
            }
          }
          break;
        }
        case 'hline': case 'vline': {
          ctx.strokeStyle = s.color || '#000'; ctx.lineWidth = 1; ctx.beginPath();
          if (s.type === 'hline') { var hy = py(s.y); ctx.moveTo(G.l, hy); ctx.lineTo(G.l + G.w, hy); }
          else { var vx = px(s.x); ctx.moveTo(vx, G.t); ctx.lineTo(vx, G.t + G.h); }
          ctx.stroke();
          break;
        }
        case 'heatmap': {
          var nx = s.nx | 0, ny = s.ny | 0;
          if (nx <= 0 || ny <= 0) break;
          for (var r2 = 0; r2 < ny; r2++)
            for (var c2 = 0; c2 < nx; c2++) {
              var colr = at(at(s.colors, r2, null), c2, null);
              if (!colr) continue;
              var cx0 = px(s.x0 + (s.x1 - s.x0) * c2 / nx), cx1 = px(s.x0 + (s.x1 - s.x0) * (c2 + 1) / nx);
              var cy0 = py(s.y1 - (s.y1 - s.y0) * r2 / ny), cy1 = py(s.y1 - (s.y1 - s.y0) * (r2 + 1) / ny);
              ctx.fillStyle = colr;
              ctx.fillRect(Math.min(cx0, cx1) - 0.5, Math.min(cy0, cy1) - 0.5, Math.abs(cx1 - cx0) + 1, Math.abs(cy1 - cy0) + 1);
            }
          break;
        }
        case 'errorbar': {
          var capw = num(s.capsize) ? s.capsize : 3;
          ctx.lineWidth = 1;
          for (i = 0; i < arr(s.x).length; i++) {
            var ex = s.x[i], ey = at(s.y, i, null);
            if (!num(ex) || !num(ey)) continue;
            var X2 = px(ex), Y2 = py(ey);
            ctx.beginPath();
            if (num(at(s.yerr, i, null))) {
              var ya = py(ey - s.yerr[i]), yb = py(ey + s.yerr[i]);
              ctx.moveTo(X2, ya); ctx.lineTo(X2, yb);
              ctx.moveTo(X2 - capw, ya); ctx.lineTo(X2 + capw, ya); ctx.moveTo(X2 - capw, yb); ctx.lineTo(X2 + capw, yb);
            }
            if (num(at(s.xerr, i, null))) {
              var xa = px(ex - s.xerr[i]), xb = px(ex + s.xerr[i]);
              ctx.moveTo(xa, Y2); ctx.lineTo(xb, Y2);
              ctx.moveTo(xa, Y2 - capw); ctx.lineTo(xa, Y2 + capw); ctx.moveTo(xb, Y2 - capw); ctx.lineTo(xb, Y2 + capw);
            }
            ctx.stroke();
            ctx.beginPath(); ctx.arc(X2, Y2, 2.5, 0, 2 * Math.PI); ctx.fill();
          }
          break;
        }
        case 'fillarea': {
          var fx = arr(s.x);
          if (!fx.length) break;
          ctx.globalAlpha = num(s.alpha) ? s.alpha : 0.3;
          ctx.beginPath();
          for (i = 0; i < fx.length; i++) ctx.lineTo(px(fx[i]), py(at(s.y1, i, 0)));
          for (i = fx.length - 1; i >= 0; i--) ctx.lineTo(px(fx[i]), py(at(s.y2, i, 0)));
          ctx.closePath(); ctx.fill();
          break;
        }
      }
      ctx.globalAlpha = 1; ctx.setLineDash([]);
    }

    /* Whole-plot kinds: pie, radar, treemap. Each returns hover targets. */
    function pieGeom(s) {
      var vals = arr(s.values).map(function (v) { return num(v) && v > 0 ? v : 0; });
      var sum = vals.reduce(function (a, b) { return a + b; }, 0);
      return { vals: vals, sum: sum, cx: G.l + 0.34 * G.w, cy: G.t + G.h / 2,
               r: Math.max(Math.min(0.30 * G.w, G.h / 2 - 10), 4) };
    }
    function drawPie(s, T) {
      var g = pieGeom(s), a = -Math.PI / 2, i;
      for (i = 0; i < g.vals.length && g.sum > 0; i++) {
        var da = g.vals[i] / g.sum * 2 * Math.PI;
        ctx.fillStyle = at(s.colors, i, PIE[i % PIE.length]);
        ctx.beginPath(); ctx.moveTo(g.cx, g.cy); ctx.arc(g.cx, g.cy, g.r, a, a + da); ctx.closePath(); ctx.fill();
        ctx.strokeStyle = T.bg; ctx.lineWidth = 1; ctx.stroke();
        var share = g.vals[i] / g.sum;
        if (share > 0.03) {
          var hole = num(s.hole) ? s.hole : 0, lr = hole > 0 ? g.r * (1 + hole) / 2 : g.r * 0.62;
          text(Math.round(share * 100) + '%', g.cx + lr * Math.cos(a + da / 2), g.cy + lr * Math.sin(a + da / 2),
               'center', 'middle', '#ffffff', '11px ' + FONT);
        }
        a += da;
      }
      if (num(s.hole) && s.hole > 0) {
        ctx.fillStyle = T.bg; ctx.beginPath(); ctx.arc(g.cx, g.cy, s.hole * g.r, 0, 2 * Math.PI); ctx.fill();
      }
      var lx = G.l + 0.68 * G.w;
      for (i = 0; i < g.vals.length; i++) {
        var ly = G.t + 10 + i * 18;
        if (ly > H - 8) break;
        ctx.fillStyle = at(s.colors, i, PIE[i % PIE.length]); ctx.fillRect(lx, ly - 5, 10, 10);
        text(String(at(s.labels, i, i + 1)) + ' (' + fmt(+at(s.values, i, 0)) + ')', lx + 16, ly, 'left', 'middle', T.fg);
      }
    }
    function radarGeom(s) {
      var cats = arr(s.cats), ser = arr(s.series), mx = num(s.max) ? s.max : 0;
      ser.forEach(function (q) { arr(q && q.values).forEach(function (v) { if (num(v) && v > mx) mx = v; }); });
      if (!(mx > 0)) mx = 1;
      return { cats: cats, ser: ser, mx: mx, cx: G.l + 0.42 * G.w, cy: G.t + G.h / 2 + 4,
               r: Math.max(Math.min(0.34 * G.w, G.h / 2 - 24), 4) };
    }
    function radarPt(g, k, v) {
      var ang = (-90 + k * 360 / g.cats.length) * Math.PI / 180, rr = g.r * v / g.mx;
      return [g.cx + rr * Math.cos(ang), g.cy + rr * Math.sin(ang)];
    }
    function drawRadar(s, T) {
      var g = radarGeom(s), n = g.cats.length, k, ring;
      ctx.strokeStyle = T.border; ctx.lineWidth = 1; ctx.strokeRect(G.l, G.t, G.w, G.h);
      if (n < 3) return;
      ctx.strokeStyle = GRID;
      for (ring = 1; ring <= 5; ring++) {
        ctx.beginPath();
        for (k = 0; k <= n; k++) { var p = radarPt(g, k % n, g.mx * ring / 5); ctx.lineTo(p[0], p[1]); }
        ctx.stroke();
      }
      for (k = 0; k < n; k++) {
        var e = radarPt(g, k, g.mx);
        ctx.beginPath(); ctx.moveTo(g.cx, g.cy); ctx.lineTo(e[0], e[1]); ctx.stroke();
        var lp = radarPt(g, k, g.mx * 1.12);
        text(g.cats[k], lp[0], lp[1], lp[0] < g.cx - 1 ? 'right' : lp[0] > g.cx + 1 ? 'left' : 'center', 'middle', T.fg, '11px ' + FONT);
      }
      g.ser.forEach(function (q, si) {
        if (!q) return;
        var col = q.color || PIE[si % PIE.length];
        ctx.beginPath();
        for (k = 0; k < n; k++) { var p = radarPt(g, k, +at(q.values, k, 0) || 0); ctx.lineTo(p[0], p[1]); }
        ctx.closePath();
        ctx.fillStyle = col; ctx.globalAlpha = 0.15; ctx.fill(); ctx.globalAlpha = 1;
        ctx.strokeStyle = col; ctx.lineWidth = 2; ctx.stroke();
        var ly = G.t + 10 + si * 18;
        ctx.fillRect(G.l + 0.80 * G.w, ly - 2, 16, 4);
        text(q.label || 'Series ' + (si + 1), G.l + 0.80 * G.w + 20, ly, 'left', 'middle', T.fg);
      });
    }
    function treeCells(s) {
      var vals = arr(s.values).map(function (v, i) { return { v: num(v) && v > 0 ? v : 0, i: i }; })
        .filter(function (c) { return c.v > 0; });
      var total = vals.reduce(function (a, c) { return a + c.v; }, 0), cells = [];
      if (!(total > 0)) return cells;
      var scale = G.w * G.h / total, rect = { x: G.l, y: G.t, w: G.w, h: G.h }, k = 0;
      function worst(row, side) {
        var s2 = 0, mx = 0, mn = Infinity;
        row.forEach(function (c) { var a = c.v * scale; s2 += a; mx = Math.max(mx, a); mn = Math.min(mn, a); });
        return Math.max(side * side * mx / (s2 * s2), (s2 * s2) / (side * side * mn));
      }
      while (k < vals.length) {
        var side = Math.min(rect.w, rect.h), row = [vals[k++]];
        while (k < vals.length && worst(row.concat([vals[k]]), side) <= worst(row, side)) row.push(vals[k++]);
        var area = row.reduce(function (a, c) { return a + c.v * scale; }, 0), thick = area / side, off = 0;
        row.forEach(function (c) {
          var len = c.v * scale / thick;
          if (rect.w >= rect.h) cells.push({ x: rect.x, y: rect.y + off, w: thick, h: len, i: c.i });
          else cells.push({ x: rect.x + off, y: rect.y, w: len, h: thick, i: c.i });
          off += len;
        });
        if (rect.w >= rect.h) { rect.x += thick; rect.w -= thick; } else { rect.y += thick; rect.h -= thick; }
      }
      return cells;
    }
    function drawTree(s, T) {
      treeCells(s).forEach(function (c) {
        ctx.fillStyle = at(s.colors, c.i, TREE[c.i % TREE.length]);
        ctx.fillRect(c.x, c.y, c.w, c.h);
        ctx.strokeStyle = T.bg; ctx.lineWidth = 2; ctx.strokeRect(c.x, c.y, c.w, c.h);
        if (c.w > 36 && c.h > 18) {
          text(String(at(s.labels, c.i, c.i + 1)), c.x + 6, c.y + 12, 'left', 'middle', '#ffffff');
          if (c.h > 34) text(fmt(+s.values[c.i]), c.x + 6, c.y + 28, 'left', 'middle', '#ffffff', '11px ' + FONT);
        }
      });
    }
    function wholePlot() {
      var kinds = ['pie', 'radar', 'treemap'];
      for (var k = 0; k < kinds.length; k++)
        for (var i = 0; i < series.length; i++) if (series[i].type === kinds[k]) return series[i];
      return null;
    }

    function draw() {
      var T = theme('#c8ced8');
      G = geom();
      ctx.save();
      ctx.clearRect(0, 0, W, H);
      ctx.fillStyle = T.bg; ctx.fillRect(0, 0, W, H);
      var whole = wholePlot();
      if (whole) {
        try {
          if (whole.type === 'pie') drawPie(whole, T);
          else if (whole.type === 'radar') drawRadar(whole, T);
          else drawTree(whole, T);
        } catch (e) { /* draw what we can */ }
        if (spec.title && !spec.overlayText) text(spec.title, W / 2, 16, 'center', 'middle', T.fg, 'bold 15px ' + FONT);
        ctx.restore();
        return;
      }
      ctx.strokeStyle = T.border; ctx.lineWidth = 1; ctx.strokeRect(G.l + 0.5, G.t + 0.5, G.w, G.h);
      if (!window.krPrinting) {
        ctx.strokeStyle = T.focus; ctx.lineWidth = 2; ctx.beginPath();
        var bx = G.l + G.w, by = G.t + G.h;
        ctx.moveTo(bx - 9, by); ctx.lineTo(bx, by); ctx.lineTo(bx, by - 9); ctx.stroke();
      }
      try { drawAxes(T); } catch (e) { /* axes from odd limits */ }
      ctx.save();
      ctx.beginPath(); ctx.rect(G.l, G.t, G.w, G.h); ctx.clip();
      series.forEach(function (s) { try { drawSeries(s, T); } catch (e) { /* skip this series */ } });
      ctx.restore();
      if (Array.isArray(spec.y2lim)) {
        var y2 = ticks(+spec.y2lim[0], +spec.y2lim[1], 6), lo2 = +spec.y2lim[0], hi2 = +spec.y2lim[1];
        y2.forEach(function (v) {
          if (v < lo2 || v > hi2) return;
          var p = G.t + G.h - (v - lo2) / ((hi2 - lo2) || 1) * G.h;
          text(fmt(v) + (spec.y2pct ? '%' : ''), G.l + G.w + 6, p, 'left', 'middle', T.fg);
        });
      }
      if (spec.colorbar && Array.isArray(spec.colorbar.colors) && spec.colorbar.colors.length) {
        var cb = spec.colorbar, n = cb.colors.length, cbx = G.l + G.w + 16 + (spec.y2lim ? 40 : 0);
        for (var i = 0; i < n; i++) {
          ctx.fillStyle = cb.colors[n - 1 - i];
          ctx.fillRect(cbx, G.t + G.h * i / n, 14, G.h / n + 0.5);
        }
        ctx.strokeStyle = T.border; ctx.lineWidth = 1; ctx.strokeRect(cbx, G.t, 14, G.h);
        text(fmt(+cb.vmax), cbx + 18, G.t + 4, 'left', 'middle', T.fg, '11px ' + FONT);
        text(fmt(+cb.vmin), cbx + 18, G.t + G.h - 4, 'left', 'middle', T.fg, '11px ' + FONT);
      }
      if (!spec.overlayText) {
        if (spec.title) text(spec.title, G.l + G.w / 2, G.t / 2 + 2, 'center', 'middle', T.fg, 'bold 15px ' + FONT);
        if (spec.xlabel) text(spec.xlabel, G.l + G.w / 2, H - 6, 'center', 'bottom', T.fg);
        if (spec.ylabel) {
          ctx.save(); ctx.translate(12, G.t + G.h / 2); ctx.rotate(-Math.PI / 2);
          text(spec.ylabel, 0, 0, 'center', 'middle', T.fg); ctx.restore();
        }
      }
      if (spec.legend) {
        var lab = series.filter(function (s) { return s.label != null && s.label !== ''; });
        if (lab.length) {
          ctx.font = '12px ' + FONT;
          var lw = 0;
          lab.forEach(function (s) { lw = Math.max(lw, ctx.measureText(String(s.label)).width); });
          var bw = lw + 34, bh = 18 * lab.length + 10, lx = G.l + G.w - 8 - bw, ly = G.t + 8;
          ctx.globalAlpha = 0.88; ctx.fillStyle = T.bg; ctx.fillRect(lx, ly, bw, bh); ctx.globalAlpha = 1;
          ctx.strokeStyle = T.border; ctx.strokeRect(lx, ly, bw, bh);
          lab.forEach(function (s, k) {
            var yy = ly + 14 + 18 * k;
            ctx.fillStyle = typeof s.color === 'string' ? s.color : '#1f77b4'; ctx.fillRect(lx + 6, yy - 2, 16, 4);
            text(s.label, lx + 28, yy, 'left', 'middle', T.fg);
          });
        }
      }
      ctx.restore();
    }

    function resize() {
      var s = sizeCanvas(canvas, ctx, dpr);
      W = s[0]; H = s[1];
      draw();
      moved(canvas);
    }

    /* hover */
    function nearestPoint(p) {
      var best = null, bd = 144;
      series.forEach(function (s, si) {
        if (s.type !== 'line' && s.type !== 'scatter') return;
        for (var i = 0; i < arr(s.x).length; i++) {
          var yv = at(s.y, i, null);
          if (!num(yv) || !num(s.x[i])) continue;
          var dx = px(s.x[i]) - p[0], dy = py2(yv, s) - p[1], d = dx * dx + dy * dy;
          if (Array.isArray(s.r) && d <= (+s.r[i] || 0) * (+s.r[i] || 0)) d = Math.min(d, 1);
          if (d < bd) { bd = d; best = { s: s, si: si, i: i }; }
        }
      });
      return best;
    }
    function inPlot(x, y) { G = G || geom(); return x >= G.l && x <= G.l + G.w && y >= G.t && y <= G.t + G.h; }
    function onFrame(x, y) {
      G = G || geom();
      return inPlot(x, y) && (x - G.l <= 6 || G.l + G.w - x <= 6 || y - G.t <= 6 || G.t + G.h - y <= 6);
    }
    function onFrameCorner(x, y) {
      G = G || geom();
      return Math.abs(x - (G.l + G.w)) <= 13 && Math.abs(y - (G.t + G.h)) <= 13;
    }
    function label(s) { return s.label != null && s.label !== '' ? '<b>' + ostEsc(s.label) + '</b>  ' : ''; }
    function tipFor(p) {
      var whole = wholePlot(), i;
      if (whole && whole.type === 'pie') {
        var g = pieGeom(whole), dx = p[0] - g.cx, dy = p[1] - g.cy, d = Math.sqrt(dx * dx + dy * dy);
        var hole = num(whole.hole) ? whole.hole : 0;
        if (d < hole * g.r || d > g.r || !(g.sum > 0)) return null;
        var ang = Math.atan2(dx, -dy); if (ang < 0) ang += 2 * Math.PI;
        var acc = 0;
        for (i = 0; i < g.vals.length; i++) {
          var da = g.vals[i] / g.sum * 2 * Math.PI;
          if (ang >= acc && ang < acc + da)
            return '<b>' + ostEsc(at(whole.labels, i, i + 1)) + '</b>  ' + fmt(+whole.values[i]) + '  (' +
                   (g.vals[i] / g.sum * 100).toFixed(1) + '%)';
          acc += da;
        }
        return null;
      }
      if (whole && whole.type === 'treemap') {
        var cells = treeCells(whole), tot = 0;
        arr(whole.values).forEach(function (v) { if (num(v) && v > 0) tot += v; });
        for (i = 0; i < cells.length; i++) {
          var c = cells[i];
          if (p[0] >= c.x && p[0] <= c.x + c.w && p[1] >= c.y && p[1] <= c.y + c.h)
            return '<b>' + ostEsc(at(whole.labels, c.i, c.i + 1)) + '</b>  ' + fmt(+whole.values[c.i]) + '  (' +
                   (whole.values[c.i] / tot * 100).toFixed(1) + '%)';
        }
        return null;
      }
      if (whole && whole.type === 'radar') {
        var rg = radarGeom(whole), bestD = 144, out = null;
        if (rg.cats.length < 3) return null;
        rg.ser.forEach(function (q, si) {
          for (var k = 0; k < rg.cats.length; k++) {
            var v = +at(q && q.values, k, 0) || 0, pt = radarPt(rg, k, v);
            var dd = (pt[0] - p[0]) * (pt[0] - p[0]) + (pt[1] - p[1]) * (pt[1] - p[1]);
            if (dd < bestD) {
              bestD = dd;
              out = '<b>' + ostEsc((q && q.label) || 'Series ' + (si + 1)) + '</b>  ' + ostEsc(rg.cats[k]) + ': ' + fmt(v);
            }
          }
        });
        return out;
      }
      if (!inPlot(p[0], p[1])) return null;
      for (var si = 0; si < series.length; si++) {
        var s = series[si];
        for (i = 0; s.type === 'hbar' && i < arr(s.y).length; i++) {
          var hw = widthAt(s, i, 0.8);
          var hb = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), hl = +at(s.h, i, 0) || 0;
          var a0 = Math.min(px(hb), px(hb + hl)) - 2, a1 = Math.max(px(hb), px(hb + hl)) + 2;
          var b0 = Math.min(py(s.y[i] - hw / 2), py(s.y[i] + hw / 2)), b1 = Math.max(py(s.y[i] - hw / 2), py(s.y[i] + hw / 2));
          if (p[0] >= a0 && p[0] <= a1 && p[1] >= b0 && p[1] <= b1) {
            var k2 = Math.round(s.y[i]);
            var cat = Array.isArray(spec.ycats) && k2 >= 0 && k2 < spec.ycats.length ? ostEsc(spec.ycats[k2]) : fmt(s.y[i]);
            return label(s) + cat + ': ' + fmt(hl);
          }
        }
        for (i = 0; (s.type === 'box' || s.type === 'ohlc') && i < arr(s.x).length; i++) {
          var bw = Array.isArray(s.w) ? +s.w[i] : num(s.w) ? s.w : s.type === 'box' ? 0.5 : 0.6;
          var half = Math.abs(px(s.x[i] + bw / 2) - px(s.x[i]));
          if (s.type === 'ohlc') half = Math.max(half, 5);
          var top = py(s.type === 'box' ? at(s.hi, i, 0) : at(s.h, i, 0)) - 4;
          var bot = py(s.type === 'box' ? at(s.lo, i, 0) : at(s.l, i, 0)) + 4;
          if (Math.abs(p[0] - px(s.x[i])) > half || p[1] < top || p[1] > bot) continue;
          if (s.type === 'box') {
            var t = '<b>' + (s.label != null && s.label !== '' ? ostEsc(s.label) : xName(s.x[i])) + '</b>' +
                    '<br>Max ' + fmt(at(s.hi, i)) + '<br>Q3 ' + fmt(at(s.q3, i)) + '<br>Median ' + fmt(at(s.med, i));
            if (num(at(s.mean, i, null))) t += '<br>Mean ' + fmt(s.mean[i]);
            return t + '<br>Q1 ' + fmt(at(s.q1, i)) + '<br>Min ' + fmt(at(s.lo, i));
          }
          var o = '<b>' + xName(s.x[i]) + '</b>';
          if (Array.isArray(s.o)) o += '<br>Open ' + fmt(at(s.o, i));
          return o + '<br>High ' + fmt(at(s.h, i)) + '<br>Low ' + fmt(at(s.l, i)) + '<br>Close ' + fmt(at(s.c, i));
        }
        for (i = 0; s.type === 'bar' && i < arr(s.x).length; i++) {
          var w = widthAt(s, i, 0.8);
          var b = num(at(s.b, i, null)) ? s.b[i] : (num(s.b) ? s.b : 0), h = +at(s.h, i, 0) || 0;
          var x0 = Math.min(px(s.x[i] - w / 2), px(s.x[i] + w / 2)), x1 = Math.max(px(s.x[i] - w / 2), px(s.x[i] + w / 2));
          var y0 = Math.min(py(b), py(b + h)) - 2, y1 = Math.max(py(b), py(b + h)) + 2;
          if (p[0] >= x0 && p[0] <= x1 && p[1] >= y0 && p[1] <= y1)
            return label(s) + xName(Math.round(s.x[i])) + ': ' + fmt(h);
        }
      }
      var hit = nearestPoint(p);
      if (!hit) return null;
      var S = hit.s, X = S.x[hit.i], Y = S.y[hit.i];
      if (Array.isArray(S.r)) {
        var nm = Array.isArray(S.names) ? '<b>' + ostEsc(at(S.names, hit.i, '')) + '</b>  ' : '';
        return nm + 'x=' + fmt(X) + '  y=' + fmt(Y) + '  size=' + fmt(Array.isArray(S.rv) ? +at(S.rv, hit.i, 0) : +S.r[hit.i]);
      }
      if (S.y2 && spec.y2pct)
        return label(S) + (Array.isArray(spec.xcats) ? xName(X) + ': ' : '') + fmt(Y) + '%';
      if (Array.isArray(spec.xcats)) return label(S) + xName(X) + ': ' + fmt(Y);
      return label(S) + 'x=' + fmt(X) + '  y=' + fmt(Y);
    }

    function zoomAbout(f, dx, dy) {
      view = [dx - (dx - view[0]) * f, dx + (view[1] - dx) * f, dy - (dy - view[2]) * f, dy + (view[3] - dy) * f];
      draw();
    }
    function zoomBy(f) { zoomAbout(f, (view[0] + view[1]) / 2, (view[2] + view[3]) / 2); }
    function reset() { view = dataBounds(); draw(); }

    function onWheel(e) {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      var p = canvasPoint(canvas, e);
      G = geom();
      var dx = view[0] + (p[0] - G.l) / G.w * (view[1] - view[0]);
      var dy = view[2] + (G.t + G.h - p[1]) / G.h * (view[3] - view[2]);
      zoomAbout(e.deltaY < 0 ? 0.85 : 1 / 0.85, dx, dy);
    }
    function onDown(e) {
      var p = canvasPoint(canvas, e);
      G = geom();
      if (onFrameCorner(p[0], p[1])) { drag = { mode: 'pr', x: p[0], y: p[1], w: box[2], h: box[3] }; e.preventDefault(); }
      else if (onFrame(p[0], p[1])) { drag = { mode: 'pm', x: p[0], y: p[1], bx: box[0], by: box[1] }; e.preventDefault(); }
      else drag = { mode: 'pan', x: p[0], y: p[1], view: view.slice() };
    }
    function onMove(e) {
      var p = canvasPoint(canvas, e);
      if (drag) {
        var mx = p[0] - drag.x, my = p[1] - drag.y;
        if (drag.mode === 'pm') { box[0] = drag.bx + mx; box[1] = drag.by + my; draw(); moved(canvas); }
        else if (drag.mode === 'pr') { box[2] = drag.w + mx; box[3] = drag.h + my; draw(); moved(canvas); }
        else {
          var vw = drag.view[1] - drag.view[0], vh = drag.view[3] - drag.view[2];
          view = [drag.view[0] - mx / G.w * vw, drag.view[1] - mx / G.w * vw,
                  drag.view[2] + my / G.h * vh, drag.view[3] + my / G.h * vh];
          draw();
        }
        hideTip();
        return;
      }
      var over = e.target === canvas;
      if (over) canvas.style.cursor = onFrameCorner(p[0], p[1]) ? 'nwse-resize' : onFrame(p[0], p[1]) ? 'move' : '';
      if (!over && !(p[0] >= 0 && p[1] >= 0 && p[0] <= W && p[1] <= H)) { if (e.target !== tipEl) return; }
      var whole = wholePlot();
      if ((!whole && !inPlot(p[0], p[1])) || !topIsCanvas(canvas, e)) { hideTip(); return; }
      var html = null;
      try { html = tipFor(p); } catch (err) { html = null; }
      if (html) ostTipAt(tip(), e, html); else hideTip();
    }
    function onUp() {
      if (drag && (drag.mode === 'pm' || drag.mode === 'pr')) moved(canvas, true);
      drag = null;
    }
    function onDbl() { reset(); }

    view = dataBounds();
    canvas.addEventListener('wheel', onWheel, { passive: false });
    canvas.addEventListener('mousedown', onDown);
    canvas.addEventListener('dblclick', onDbl);
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    window.addEventListener('resize', resize);
    ostTools(canvas, zoomBy, reset);
    resize();

    return {
      redraw: draw,
      reset: reset,
      hitSeries: function (x, y) {
        if (!inPlot(x, y)) return -1;
        var h = nearestPoint([x, y]);
        return h ? h.si : -1;
      },
      inPlot: inPlot,
      onFrame: onFrame,
      onFrameCorner: onFrameCorner,
      plotRect: function () { G = geom(); return { l: G.l, t: G.t, w: G.w, h: G.h }; },
      plotBox: function () { return box.slice(); },
      setPlotBox: function (b) { b = b || []; box = [0, 1, 2, 3].map(function (i) { return +b[i] || 0; }); draw(); },
      destroy: function () {
        window.removeEventListener('mousemove', onMove);
        window.removeEventListener('mouseup', onUp);
        window.removeEventListener('resize', resize);
        hideTip();
      }
    };
  }

  /* ---------------- 3-D ---------------- */

  function Ostrel3D(canvas, spec) {
    spec = spec || {};
    var ctx = canvas.getContext('2d');
    var dpr = window.devicePixelRatio || 1;
    var b = Array.isArray(spec.bounds) && spec.bounds.length === 6 ? spec.bounds.map(Number) : [0, 1, 0, 1, 0, 1];
    var az0 = num(spec.azim) ? spec.azim : -60, el0 = num(spec.elev) ? spec.elev : 30;
    var az = az0, el = el0, zoom = 1, box = savedBox(canvas), drag = null, targets = [], W = 640, H = 420, A = null;
    tip();

    function norm(p) {
      function one(v, lo, hi) { var s = hi - lo; return (v - (lo + hi) / 2) / (s || 1); }
      return [one(+p[0], b[0], b[1]), one(+p[1], b[2], b[3]), one(+p[2], b[4], b[5])];
    }
    function project(p) {
      var n = norm(p), a = az * Math.PI / 180, e = el * Math.PI / 180;
      var f = n[0] * Math.cos(a) + n[1] * Math.sin(a);
      return [-n[0] * Math.sin(a) + n[1] * Math.cos(a), n[2] * Math.cos(e) - f * Math.sin(e), f * Math.cos(e) + n[2] * Math.sin(e)];
    }
    function area() {
      var top = (spec.title ? 24 : 8) + 22;
      return { x: 30 + box[0], y: top + box[1], w: Math.max(W - 60 + box[2], 80), h: Math.max(H - top - 44 + box[3], 60) };
    }
    function corners() {
      var out = [];
      for (var i = 0; i < 8; i++) out.push([b[i & 1 ? 1 : 0], b[i & 2 ? 3 : 2], b[i & 4 ? 5 : 4]]);
      return out;
    }
    function mapper() {
      var pr = corners().map(project);
      var x0 = Math.min.apply(null, pr.map(function (q) { return q[0]; })), x1 = Math.max.apply(null, pr.map(function (q) { return q[0]; }));
      var y0 = Math.min.apply(null, pr.map(function (q) { return q[1]; })), y1 = Math.max.apply(null, pr.map(function (q) { return q[1]; }));
      var ew = (x1 - x0) || 1, eh = (y1 - y0) || 1, ar = area();
      var sx = ar.w * 0.82 / ew * zoom, sy = ar.h * 0.82 / eh * zoom, cx = ar.x + ar.w / 2, cy = ar.y + ar.h / 2;
      return function (p) {
        var q = project(p);
        return [cx + (q[0] - (x0 + x1) / 2) * sx, cy - (q[1] - (y0 + y1) / 2) * sy, q[2]];
      };
    }
    function pts(v) { return arr(v).filter(function (p) { return Array.isArray(p) && p.length >= 3; }); }

    function draw() {
      var T = theme('#d2d6de'), map = mapper(), list = [];
      A = area();
      ctx.save();
      ctx.clearRect(0, 0, W, H);
      ctx.fillStyle = T.bg; ctx.fillRect(0, 0, W, H);
      targets = [];
      var c = corners();
      [[0, 1], [2, 3], [4, 5], [6, 7], [0, 2], [1, 3], [4, 6], [5, 7], [0, 4], [1, 5], [2, 6], [3, 7]].forEach(function (e) {
        list.push({ d: -Infinity, kind: 'edge', v: [map(c[e[0]]), map(c[e[1]])] });
      });
      function mean(sp) { return sp.reduce(function (a, q) { return a + q[2]; }, 0) / (sp.length || 1); }
      arr(spec.quads).forEach(function (q) {
        var v = pts(q && q.v);
        if (v.length < 3) return;
        var sp = v.map(map);
        sp.forEach(function (s, i) { targets.push({ s: s, p: v[i], pt: false }); });
        list.push({ d: mean(sp), kind: 'quad', v: sp, color: q.fill || '#1f77b4' });
      });
      arr(spec.wires).forEach(function (w) {
        var v = pts(w && w.v);
        if (v.length < 2) return;
        var sp = v.map(map);
        list.push({ d: mean(sp), kind: 'wire', v: sp, color: w.color || '#888' });
      });
      arr(spec.lines).forEach(function (l) {
        var v = pts(l && l.v);
        if (v.length < 2) return;
        var sp = v.map(map);
        list.push({ d: mean(sp), kind: 'line', v: sp, color: l.color || '#1f77b4', lw: num(l.lw) ? l.lw : 1.5 });
      });
      arr(spec.points).forEach(function (p) {
        if (!p || !Array.isArray(p.p) || p.p.length < 3) return;
        var s = map(p.p);
        targets.push({ s: s, p: p.p, pt: true });
        list.push({ d: s[2], kind: 'point', v: [s], color: p.color || '#1f77b4', r: num(p.r) ? p.r : 3 });
      });
      list.sort(function (x, y) { return x.d - y.d; });
      list.forEach(function (it) {
        ctx.beginPath();
        if (it.kind === 'point') {
          ctx.fillStyle = it.color; ctx.arc(it.v[0][0], it.v[0][1], it.r, 0, 2 * Math.PI); ctx.fill();
          return;
        }
        it.v.forEach(function (s, i) { if (i) ctx.lineTo(s[0], s[1]); else ctx.moveTo(s[0], s[1]); });
        if (it.kind === 'quad' || it.kind === 'wire') ctx.closePath();
        if (it.kind === 'quad') {
          ctx.fillStyle = it.color; ctx.fill(); ctx.strokeStyle = it.color; ctx.lineWidth = 0.5; ctx.stroke();
        } else {
          ctx.strokeStyle = it.kind === 'edge' ? T.border : it.color;
          ctx.lineWidth = it.kind === 'line' ? it.lw : 1;
          ctx.stroke();
        }
      });
      ctx.strokeStyle = T.border; ctx.lineWidth = 1; ctx.strokeRect(A.x, A.y, A.w, A.h);
      if (!window.krPrinting) {
        ctx.strokeStyle = T.focus; ctx.lineWidth = 2; ctx.beginPath();
        ctx.moveTo(A.x + A.w - 9, A.y + A.h); ctx.lineTo(A.x + A.w, A.y + A.h); ctx.lineTo(A.x + A.w, A.y + A.h - 9); ctx.stroke();
      }
      if (spec.title && !spec.overlayText) {
        ctx.fillStyle = T.fg; ctx.font = '15px ' + FONT; ctx.textAlign = 'center'; ctx.textBaseline = 'middle';
        ctx.fillText(String(spec.title), W / 2, 14);
      }
      if (!window.krPrinting) {
        ctx.fillStyle = '#9aa3b2'; ctx.font = '10px ' + FONT; ctx.textAlign = 'right'; ctx.textBaseline = 'bottom';
        ctx.fillText('drag to rotate \u00b7 \u2318/Ctrl+scroll to zoom', W - 6, H - 4);
      }
      ctx.restore();
    }
    function resize() {
      var s = sizeCanvas(canvas, ctx, dpr);
      W = s[0]; H = s[1];
      draw();
      moved(canvas);
    }
    function inPlot(x, y) { return x > 22 && x < W - 22 && y > 26 && y < H - 26; }
    function onFrame(x, y) {
      A = area();
      var inside = x >= A.x && x <= A.x + A.w && y >= A.y && y <= A.y + A.h;
      return inside && (x - A.x <= 7 || A.x + A.w - x <= 7 || y - A.y <= 7 || A.y + A.h - y <= 7);
    }
    function onFrameCorner(x, y) { A = area(); return Math.abs(x - (A.x + A.w)) <= 14 && Math.abs(y - (A.y + A.h)) <= 14; }
    function zoomTo(f) { zoom = Math.min(6, Math.max(0.3, f)); draw(); }
    function reset() { az = az0; el = el0; zoom = 1; draw(); }

    function onDown(e) {
      var p = canvasPoint(canvas, e);
      if (onFrameCorner(p[0], p[1])) drag = { mode: 'pr', x: p[0], y: p[1], w: box[2], h: box[3] };
      else if (onFrame(p[0], p[1])) drag = { mode: 'pm', x: p[0], y: p[1], bx: box[0], by: box[1] };
      else drag = { mode: 'rot', x: p[0], y: p[1], az: az, el: el };
      e.preventDefault();
    }
    function onMove(e) {
      var p = canvasPoint(canvas, e);
      if (drag) {
        hideTip();
        var mx = p[0] - drag.x, my = p[1] - drag.y;
        if (drag.mode === 'pm') { box[0] = drag.bx + mx; box[1] = drag.by + my; draw(); moved(canvas); }
        else if (drag.mode === 'pr') { box[2] = drag.w + mx; box[3] = drag.h + my; draw(); moved(canvas); }
        else { az = drag.az - 0.4 * mx; el = Math.max(-89, Math.min(89, drag.el + 0.4 * my)); draw(); }
        return;
      }
      if (e.target !== canvas) {
        if (tipEl && tipEl.style.display === 'block' && !canvas.contains(e.target)) hideTip();
        return;
      }
      canvas.style.cursor = onFrameCorner(p[0], p[1]) ? 'nwse-resize' : onFrame(p[0], p[1]) ? 'move' : 'grab';
      if (!topIsCanvas(canvas, e)) { hideTip(); return; }
      var best = null, bd = 196;
      targets.forEach(function (t) {
        var dx = t.s[0] - p[0], dy = t.s[1] - p[1], d = dx * dx + dy * dy;
        if (d < bd || (t.pt && d <= bd + 20)) { bd = Math.min(bd, d); best = t; }
      });
      if (!best) { hideTip(); return; }
      ostTipAt(tip(), e, 'x=' + fmt3(+best.p[0]) + '  y=' + fmt3(+best.p[1]) + '  <b>z=' + fmt3(+best.p[2]) + '</b>');
    }
    function onUp() {
      if (drag && (drag.mode === 'pm' || drag.mode === 'pr')) moved(canvas, true);
      drag = null;
    }
    function onWheel(e) {
      if (!e.ctrlKey && !e.metaKey) return;
      e.preventDefault();
      zoomTo(e.deltaY < 0 ? zoom * 1.1 : zoom / 1.1);
    }

    canvas.addEventListener('wheel', onWheel, { passive: false });
    canvas.addEventListener('mousedown', onDown);
    canvas.addEventListener('dblclick', reset);
    window.addEventListener('mousemove', onMove);
    window.addEventListener('mouseup', onUp);
    window.addEventListener('resize', resize);
    ostTools(canvas, function (f) { zoomTo(zoom / f); }, reset);
    resize();
    return {
      redraw: draw, inPlot: inPlot, onFrame: onFrame, onFrameCorner: onFrameCorner, reset: reset,
      destroy: function () {
        window.removeEventListener('mousemove', onMove);
        window.removeEventListener('mouseup', onUp);
        window.removeEventListener('resize', resize);
        hideTip();
      }
    };
  }

  window.Ostrel = Ostrel;
  window.Ostrel3D = Ostrel3D;
  window.ostTools = ostTools;
  window.ostTipAt = ostTipAt;
  window.ostEsc = ostEsc;
})();
var Ostrel = window.Ostrel, Ostrel3D = window.Ostrel3D, ostTools = window.ostTools, ostTipAt = window.ostTipAt,
    ostEsc = window.ostEsc;
