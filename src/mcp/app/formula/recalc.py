# Dependencies, full recalculation and spills.
#
# `recalc` runs four stages (collect, evaluate, spill, finalize) so that the
# chunked loader can run the same logic in timer slices.  The order is a
# depth-first walk over an explicit stack (a chain of any length never
# touches the language's recursion limit).  A cell found not evaluable (it
# reads a cycle) is remembered, so shared sub-graphs are walked once; cycle
# members themselves are found as strongly connected components, which marks
# exactly the cells that lie on a cycle.

_rc_ready = False
_rc_deps = {}
# Cell key -> the formulas that read it by name: the one formula's key
# itself while there is one (most cells have one reader, and a set each
# would be a tracked container per formula), a set once there are more.
# _rdeps_of reads either.
_rdeps = {}
_rc_pos = {}
# The order _rc_pos numbers (position -> formula key).
_rc_order = []
_rc_bail = False
_rc_spill = False
_rc_graph_sig = [None]
# Readers through large ranges: (sheet, column index) -> {formula key: (first
# row, last row, first row, last row, ...)}, so an edited cell finds the
# formulas whose ranges cover it without the ranges ever being expanded cell
# by cell. The spans are one flat tuple: a formula reading one range keeps
# the range's own pair, no container of its own per column.
_rdeps_rng = {}
# "Sheet!COL" of the columns in _rdeps_rng (a superset until the next
# rebuild): a cell elsewhere finds its readers by name alone.
_rdeps_rng_cols = set()
# Edited cell key -> the formulas its edit reruns, in order, while the
# graph stays as it is (a value edited into a value): editing one input
# again and again does not walk and sort its readers each time. Emptied
# whenever an edge or a position changes.
_rc_walks = {}
_RC_WALKS_MAX = 16
# (sort generation, cache signature) the graph was last built from; None
# once the incremental path has changed its edges.  An unchanged pair means
# the rebuild would give the same graph, so it is skipped.
_rc_topo_gen = [0]
_rc_graph_key = [None]
# (the order _topo_all last returned, the compiled entry of each of its
# formulas, the references of each) when the order is the formula list:
# the evaluation takes each entry by position instead of splitting the key
# and hashing (sheet, text) again. A filled family's member is listed with
# its family's entry, whose references are another member's: its own are
# in the third list (_rc_ent_of makes its entry where one is needed), so
# the order step makes no entry per member. Forgotten with the compile
# cache.
_rc_ents = [None, None, None]
# (the compiled entries, the text, the compile signature they were made
# under, the references) of each formula of _rc_order by position, as in
# _rc_ents, when the last full recalculation had them: the incremental path
# builds its entry of each formula it reruns from these instead of from the
# formula's text.
_rc_edit_ents = [None, None, None, None]


def _rc_ent_of(e, rf):
    # The entry of a formula listed with entry e and references rf (see
    # _rc_ents): a family's entry differs from its members' in those alone.
    if e[6] is rf:
        return e
    return (e[0], e[1], e[2], e[3], None, e[5], rf, e[7])

try:
    _errdet
except NameError:
    _errdet = {}
try:
    _spill
except NameError:
    _spill = {}


class _Deps(set):
    # The cells a formula reads. Ranges of more than _DEP_CELLS cells are
    # kept whole in `rngs`, a tuple of (sheet, first col, first row, last
    # col, last row), so registering A1:A1000000 costs what A1:A10 costs (a
    # tuple: a list would be one more container kept per formula).
    # The order step gives a family member that reads single cells only a
    # plain tuple of their keys instead (no ranges, a cell maybe twice):
    # making a set per member is most of that step's cost on a chain.
    # Whatever reads the order's sets or the graph's (_rc_topo[5],
    # _rc_deps) takes either.
    rngs = ()


_DEP_CELLS = 64


def _range_keys(sheet, a, b, out):
    c0, r0, c1, r1 = _corners(a, b)
    if not (_inside(c0, r0) and _inside(c1, r1)):
        # Beyond the sheet: the formula fails with #REF! and reads nothing.
        return
    if (c1 - c0 + 1) * (r1 - r0 + 1) > _DEP_CELLS:
        out.rngs += ((sheet, c0, r0, c1, r1),)
        return
    pres = [sheet + "!" + _collet(c) for c in range(c0, c1 + 1)]
    for r in range(r0, r1 + 1):
        rs = str(r)
        for p in pres:
            out.add(p + rs)


def _deps_q(sheet, text):
    text = text.replace("$", "")
    if _names:
        text = _sub_lambda_names(text)
    text = _wholecols(text, sheet)
    out = _Deps()
    parts = _codeparts(text)
    for i in range(0, len(parts), 2):
        part = parts[i]
        if not part:
            continue
        if "[" in part:
            part = _subtables(part, sheet)
        if _names:
            part = _subnames(part)
        for m in _REFPAT.finditer(part):
            if m.group(1):
                if m.group(3):
                    _range_keys(m.group(1), m.group(2), m.group(3), out)
                else:
                    out.add(m.group(1) + "!" + m.group(2))
            elif m.group(4):
                _range_keys(sheet, m.group(4), m.group(5), out)
            else:
                out.add(sheet + "!" + m.group(6))
    return out


def _deps_cached(sheet, text):
    k = (sheet, text)
    d = _rc_depcache.get(k)
    if d is None:
        d = _deps_q(sheet, text)
        _rc_depcache[k] = d
    return d


# Members of a filled family (formulas compiled to one shared function, see
# _rc_compile) differ only in their references (and constants), so their dependency sets
# have one shape: which references are single cells and which pairs are
# ranges. It is worked out once from the family's shape text and placed per
# member from the member's own references. A family whose text holds
# anything else that _deps_q would read as a reference (a sheet name, a
# whole column, a name, a table) has no shape and each member is read in
# full. Shapes live in _rc_depcache under (None, function), which holds the
# function, so its identity stays its own.
# A hole (AZ9000nn, a range of two) with the sheet that qualifies it, if
# any (=S1!A1*1.01+S1!B1).
_RC_QHOLE_RX = re.compile(r"(?<![A-Za-z0-9_.])(?:([A-Za-z_][A-Za-z0-9_.]*)!)?AZ(\d{6})(?::AZ(\d{6}))?")


class _SheetPlan(tuple):
    # A family's dependency plan whose references name other sheets: all
    # one (`sheet`), or each its own (`sheets`, one a plan entry, None for
    # the member's sheet).
    sheet = None
    sheets = None


def _deps_member(sheet, text, entry):
    # _deps_cached for a formula whose compiled entry is known.
    k = (sheet, text)
    d = _rc_depcache.get(k)
    if d is not None:
        return d
    refs = entry[6]
    if refs and not _names:
        fk = (None, entry[0])
        plan = _rc_depcache.get(fk)
        if plan is None:
            plan = _rc_depcache[fk] = _deps_plan(sheet, text, refs)
        if plan:
            d = _rc_depcache[k] = _deps_place(sheet, refs, plan)
            return d
    d = _rc_depcache[k] = _deps_q(sheet, text)
    return d


def _deps_plan(sheet, text, refs):
    # ((reference index, second index of a range or -1), ...) for a family,
    # checked against the full reading of this member; False when the
    # family has no such shape.
    # The references come first; constants passed after them (a family
    # differing in constants too) are no dependencies.
    shape = _rc_shape(_nodollar(text))
    n = 0 if shape is None else len(shape[1])
    if shape is None or tuple(shape[1]) != tuple(refs[:n]):
        return False
    plan = []
    seen = set()
    # The sheet each reference names ("" for none).
    quals = []
    parts = _codeparts(shape[0])
    for i in range(0, len(parts), 2):
        part = parts[i]
        for m in _RC_QHOLE_RX.finditer(part):
            quals.append(m.group(1) or "")
            a = int(m.group(2)) - 900000
            b = int(m.group(3)) - 900000 if m.group(3) else -1
            for x in (a, b) if b >= 0 else (a,):
                if not 0 <= x < n or x in seen:
                    return False
                seen.add(x)
            plan.append((a, b))
        rest = _RC_QHOLE_RX.sub(" ", part)
        if ":" in rest or "!" in rest or "[" in rest or _REFPAT.search(rest):
            return False
    if len(seen) != n:
        return False
    if [q for q in quals if q]:
        plan = _SheetPlan(plan)
        if len(set(quals)) == 1:
            plan.sheet = quals[0]
        else:
            plan.sheets = tuple(q or None for q in quals)
    else:
        plan = tuple(plan)
    got = _deps_place(sheet, refs, plan)
    want = _deps_q(sheet, text)
    if set(got) != set(want) or list(got.rngs) != list(want.rngs):
        return False
    return plan


def _deps_place(sheet, refs, plan):
    out = _Deps()
    if plan.__class__ is _SheetPlan:
        if plan.sheets is not None:
            for (a, b), q in zip(plan, plan.sheets):
                sh = q or sheet
                if b < 0:
                    out.add(sh + "!" + refs[a])
                else:
                    _range_keys(sh, refs[a], refs[b], out)
            return out
        sheet = plan.sheet
    pre = sheet + "!"
    for a, b in plan:
        if b < 0:
            out.add(pre + refs[a])
        else:
            _range_keys(sheet, refs[a], refs[b], out)
    return out


def _qsplit(q):
    i = q.index("!")
    return q[:i], q[i + 1:]


def _cycle_members(nodes, deps):
    # Nodes of `nodes` that lie on a cycle (strongly connected components of
    # more than one node, or a node reading itself), iteratively.
    index = {}
    low = {}
    stack = []
    onstack = set()
    found = set()
    counter = 0
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(deps[root]))]
        index[root] = low[root] = counter
        counter += 1
        stack.append(root)
        onstack.add(root)
        while work:
            v, it = work[-1]
            pushed = False
            for w in it:
                if w not in nodes:
                    continue
                if w not in index:
                    index[w] = low[w] = counter
                    counter += 1
                    stack.append(w)
                    onstack.add(w)
                    work.append((w, iter(deps[w])))
                    pushed = True
                    break
                if w in onstack and index[w] < low[v]:
                    low[v] = index[w]
            if pushed:
                continue
            work.pop()
            if work:
                u = work[-1][0]
                if low[v] < low[u]:
                    low[u] = low[v]
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    onstack.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                if len(comp) > 1 or v in deps[v]:
                    found.update(comp)
    return found


class _TopoScan:
    # What the order step's test "does any formula read one listed at or
    # after it" looks up, made on first need: formula positions, the
    # columns holding formulas ("Sheet!COL"), their rows, the last formula
    # position inside each large range, and the column prefixes of each
    # column span with whether any of its columns holds a formula. pos may
    # be None: the positions are then made on first need (index()).
    def __init__(self, forms, pos):
        self.forms = forms
        self.pos = pos
        # How many places of the list get() may still search.
        self.room = len(forms)
        self.fcolset = None
        self.fcols = None
        self.last = {}
        self.spans = {}
        # How many more keys the spans' lists may hold between them.
        self.flat_room = 4096 + 16 * len(forms)

    def index(self):
        pos = self.pos
        if pos is None:
            # Pairs from a zip go into a dict without a tuple or a store per key.
            pos = self.pos = dict(zip(self.forms, range(len(self.forms))))
        return pos

    def get(self, q, default=None):
        # index().get, for the order step alone (it reads the sheets as
        # the collect found them): before the positions are made, a key
        # that is no formula cell is told by its sheet, and a formula is
        # found by searching the list while the places searched add up to
        # fewer than the formulas (the open of a column filled down looks
        # up a few).
        pos = self.pos
        if pos is None:
            i = q.find("!")
            t = _sheet_raw(q[:i]).get(q[i + 1:]) if i > 0 else None
            if t is None or not t.startswith("="):
                return default
            try:
                j = self.forms.index(q, 0, self.room)
            except ValueError:
                pos = self.index()
            else:
                self.room -= j + 1
                return j
        return pos.get(q, default)

    def span(self, sh, c0, c1):
        # (column prefixes, whether a formula stands in those columns, the
        # span's cell keys row after row from row 1, grown on demand).
        got = self.spans.get((sh, c0, c1))
        if got is None:
            if self.fcolset is None:
                self.fcolset = {f.rstrip(_DIGITS) for f in self.forms}
            pres = [sh + "!" + _colname(c) for c in range(c0, c1 + 1)]
            fc = self.fcolset
            got = self.spans[(sh, c0, c1)] = (pres, any(p in fc for p in pres), [])
        return got

    def range_last(self, rg):
        # The last position of a formula inside a large range, -1 for none;
        # columns without formulas are told by name alone.
        j = self.last.get(rg)
        if j is None:
            j = -1
            if self.span(rg[0], rg[1], rg[3])[1]:
                if self.fcols is None:
                    self.fcols = _form_columns(self.forms)
                inside = []
                _forms_in_range(self.fcols, rg, inside)
                pos = self.index()
                for f in inside:
                    if pos[f] > j:
                        j = pos[f]
            self.last[rg] = j
        return j

    def cells_last(self, cells):
        j = -1
        get = self.index().get
        for d in cells:
            x = get(d)
            if x is not None and x > j:
                j = x
        return j


def _topo_moving(sh, a, b, ds, scan):
    # _range_keys for a family member whose range moves with its row (a
    # growing or sliding one), giving also the last position of a formula
    # it reads there (-1 for none): a span whose columns hold no formula is
    # decided by its columns alone.
    c0, r0, c1, r1 = _corners(a, b)
    if c0 < 0 or c1 >= NCOLS or r0 < 1 or r1 > NROWS:
        return -1
    # The span's entry is there after its first member: no method call.
    got = scan.spans.get((sh, c0, c1))
    pres, anyf, flat = got if got is not None else scan.span(sh, c0, c1)
    if (c1 - c0 + 1) * (r1 - r0 + 1) > _DEP_CELLS:
        rg = (sh, c0, r0, c1, r1)
        ds.rngs += (rg,)
        return scan.range_last(rg) if anyf else -1
    # The keys come from the span's list, so the members of a sliding or
    # growing family share one key string per cell instead of making
    # their own. The lists start at row 1 and hold a few keys per formula
    # between them: past that the member's own keys are made instead.
    w = len(pres)
    grow = r1 * w - len(flat)
    if grow > scan.flat_room:
        got = [p + str(r) for r in range(r0, r1 + 1) for p in pres]
        ds.update(got)
        return scan.cells_last(got) if anyf else -1
    if grow > 0:
        scan.flat_room -= grow
        top = len(flat) // w + 1
        if w == 1:
            p = pres[0]
            flat.extend([p + str(r) for r in range(top, r1 + 1)])
        else:
            for r in range(top, r1 + 1):
                rs = str(r)
                flat.extend([p + rs for p in pres])
    got = flat[(r0 - 1) * w:r1 * w]
    ds.update(got)
    return scan.cells_last(got) if anyf else -1


def _topo_fam_plan(sheet, refs, plan, scan):
    # A family's dependency plan as (reference index, second index or -1,
    # range) with, for each range, what this member reads of it: (its two
    # references, the cells it adds, its span or None, the last position
    # of a formula inside). Members reading the same two references (a
    # fixed range) take those instead of working the range out again.
    out = []
    for a, b in plan:
        sp = None
        if b >= 0:
            got = _Deps()
            _range_keys(sheet, refs[a], refs[b], got)
            rg = got.rngs[0] if got.rngs else None
            last = scan.range_last(rg) if rg is not None else scan.cells_last(got)
            sp = (refs[a], refs[b], tuple(got), rg, last)
        out.append((a, b, sp))
    return tuple(out)


def _topo_fam_fixed(fp):
    # For a member whose ranges all have the family's references (fixed
    # ranges: a lookup table, a criteria column): (its single references'
    # indexes, (index, second index, reference, second reference) of each
    # range, the ranges' small cells, their large spans in the plan's order,
    # the last formula position inside them).
    rs = []
    cells = []
    rngs = ()
    last = -1
    for a, b, sp in fp:
        if b >= 0:
            rs.append((a, b, sp[0], sp[1]))
            cells.extend(sp[2])
            if sp[3] is not None:
                rngs += (sp[3],)
            if sp[4] > last:
                last = sp[4]
    return (tuple(a for a, b, sp in fp if b < 0), tuple(rs), tuple(cells), rngs, last)


def _topo_cols_hold(scan, k):
    # Whether a formula stands in the columns between two references'
    # letters (k: sheet, letters, letters).
    c0 = _COLIDX.get(k[1])
    c1 = _COLIDX.get(k[2])
    if c0 is None or c1 is None:
        return True
    if c0 > c1:
        c0, c1 = c1, c0
    return scan.span(k[0], c0, c1)[1]


def _topo_member(fam, refs, scan):
    # A family member's dependency set from the family's plan (see
    # _topo_all's `fams`), with the last position of a formula it reads.
    sh = fam[0]
    pre = fam[3]
    fx = fam[5]
    get = scan.index().get
    if fx is not None:
        # Its ranges are the family's fixed ones when their references
        # are: their cells, spans and last formula come from the family
        # in one step.
        for a, b, x, y in fx[1]:
            if refs[a] != x or refs[b] != y:
                break
        else:
            ds = _Deps(fx[2])
            if fx[3]:
                ds.rngs = fx[3]
            jm = fx[4]
            for a in fx[0]:
                d = pre + refs[a]
                ds.add(d)
                j = get(d)
                if j is not None and j > jm:
                    jm = j
            return ds, jm
    ds = _Deps()
    jm = -1
    for a, b, sp in fam[2]:
        if b < 0:
            d = pre + refs[a]
            ds.add(d)
            j = get(d)
            if j is not None and j > jm:
                jm = j
        elif sp[0] == refs[a] and sp[1] == refs[b]:
            # The range the family's first templated member reads (a
            # fixed one): its cells or its span.
            if sp[3] is None:
                ds.update(sp[2])
            else:
                ds.rngs += (sp[3],)
            if sp[4] > jm:
                jm = sp[4]
        else:
            j = _topo_moving(sh, refs[a], refs[b], ds, scan)
            if j > jm:
                jm = j
    return ds, jm


def _topo_run(texts, i0, step, hget, hk, most, rec, r0):
    # The references of the members of family hk at positions i0, i0 +
    # step, ... one after another, at most `most` of them: from rec (the
    # import's run whose member r0 is the one at i0) while the texts are
    # the run's, else looked up in windows that double (a short run costs
    # little more than itself). A member known by another key object than
    # hk ends the run: the member-by-member way takes it. Each member's
    # references come as a tuple, with (from a run) the references of
    # each place as a list, else None.
    if rec is not None and rec[0] is hk:
        rt = rec[1]
        k = min(most, len(rt) - r0)
        part = texts[i0:i0 + k * step:step]
        if part != rt[r0:r0 + k]:
            k = 0
            for a, b in zip(part, rt[r0:]):
                if a != b:
                    break
                k += 1
        cols = [c[r0:r0 + k] for c in rec[2]]
        return list(zip(*cols)), cols
    out = []
    w = 16
    while len(out) < most:
        part = texts[i0:i0 + w * step:step]
        got = [h[1] for h in map(hget, part) if h is not None and h[0] is hk]
        if len(got) < len(part):
            m = 0
            for h in map(hget, part):
                if h is None or h[0] is not hk:
                    break
                m += 1
            out += got[:m]
            break
        out += got
        if len(part) < w:
            break
        i0 += w * step
        w += w
    if len(out) > most:
        out = out[:most]
    if [r for r in out if r.__class__ is not tuple]:
        out = [r if r.__class__ is tuple else tuple(r) for r in out]
    return out, None


def _topo_col(refsl, rcols, a):
    # The references at place a of the members refsl (rcols: those of
    # each place, if known).
    return rcols[a] if rcols is not None else [r[a] for r in refsl]


# The widest row of formulas whose next rows _topo_block takes together.
_TOPO_ROW_MAX = 64


def _topo_block(i, forms, texts, hget, rget, fams, one):
    # The rows of family members listed after position i (a family's first
    # templated member) that repeat the families of the formulas listed
    # last, one member of each a row: columns filled down, side by side or
    # alone. (The row's width, the number of rows, each column's family and
    # members' references), or None. rget: the import's runs by their
    # first member's text (_rc_handed_runs), whose later members are not
    # looked up one by one: a column starts with a run's first member or
    # its second.
    n = len(forms)
    if i + 1 >= n:
        return None
    t1 = texts[i + 1]
    h = hget(t1)
    k = h[0] if h is not None else None
    x = i
    lo = max(0, i + 1 - _TOPO_ROW_MAX)
    if k is not None:
        # The row's width is where the cell above the next one stands: a
        # family spanning the row's columns (=left+1 across them) would
        # give the nearest member of its family, one column back.
        q = forms[i + 1]
        c = q.rstrip(_DIGITS)
        r = q[len(c):]
        if r and r != "1":
            above = c + str(int(r) - 1)
            for y in range(i, lo - 1, -1):
                if forms[y] == above:
                    g = hget(texts[y])
                    if g is not None and g[0] is k:
                        x = lo = y
                    break
    while x >= lo:
        if k is None:
            # The member after a run's first.
            r = rget(texts[x])
            if r is not None and len(r[1]) > 1 and r[1][1] == t1:
                break
        else:
            g = hget(texts[x])
            if g is not None and g[0] is k:
                break
        x -= 1
    else:
        return None
    w = i + 1 - x
    cols = []
    most = (n - i - 1) // w
    for c, t in enumerate(texts[x:i + 1]):
        g = hget(t)
        fam = fams.get(g[0]) if g is not None else None
        if fam is None:
            return None
        rec = rget(texts[i + 1 + c])
        got, rcols = _topo_run(texts, i + 1 + c, w, hget, g[0], most, rec or rget(t), 0 if rec else 1)
        most = len(got)
        if not most:
            return None
        cols.append((fam, got, rcols))
    if not one:
        # On the families' sheet (the sheets' formulas come one sheet
        # after another).
        pre = cols[0][0][7]
        if [c for c in cols if c[0][7] != pre] or not forms[i + 1].startswith(pre):
            return None
        while most and not forms[i + most * w].startswith(pre):
            most -= 1
        if not most:
            return None
    return w, most, cols


def _topo_block_take(blk, i0, forms, sks, scan, mcols, test, dss, ents, rfs, wr, runs):
    # Appends the members of a _topo_block found at i0 to the order's
    # lists as the member-by-member way gives them, the sets of members
    # reading single cells only or ranges whose sets the member-by-member
    # way leaves for later left to _topo_fill (runs). With `test`, whether
    # one reads a formula listed at or after itself (sks: the formulas'
    # keys within their sheets).
    w, m, cols = blk
    end = i0 + w * m
    ahead = False
    made = []
    for c, (fam, refsl, rcols) in enumerate(cols):
        p0 = i0 + c
        if len(refsl) > m:
            refsl = refsl[:m]
            if rcols is not None:
                rcols = [x[:m] for x in rcols]
        pre = fam[3]
        sg = fam[4]
        if sg is not None:
            # The cells' keys are made with the sets (_topo_fill), but for
            # those the test below had to make.
            idx = (sg,) if sg.__class__ is int else sg
            keys = [None] * len(idx)
            runs.append((p0, w, fam, refsl, (idx, keys)))
            if test and not ahead:
                for c, a in enumerate(idx):
                    got, keys[c] = _topo_col_ahead(_topo_col(refsl, rcols, a), pre if fam[8] is None else fam[8][c],
                                                   forms, sks, p0, w, scan)
                    if got:
                        ahead = True
                        break
            made.append((fam[1], refsl, [None] * m))
            continue
        got = _topo_ranges_ahead(fam, refsl, rcols, p0, w, forms, sks, scan, mcols)
        if got is not None:
            runs.append((p0, w, fam, refsl, None))
            if got:
                ahead = True
            made.append((fam[1], refsl, [None] * m))
            continue
        # A member whose set is needed to know: made now, as one at a time.
        sets = []
        for p, r in zip(range(p0, end, w), refsl):
            ds, jm = _topo_member(fam, r, scan)
            sets.append(ds)
            if ds.rngs:
                wr.append(p)
            if jm >= p:
                ahead = True
        made.append((fam[1], refsl, sets))
    if w == 1:
        e, refsl, sets = made[0]
        dss.extend(sets)
        ents.extend([e] * m)
        rfs.extend(_topo_tailed(refsl, cols[0][0][6]))
    else:
        dss.extend([None] * (w * m))
        ents.extend([None] * (w * m))
        rfs.extend([None] * (w * m))
        for c, (e, refsl, sets) in enumerate(made):
            dss[i0 + c:end:w] = sets
            ents[i0 + c:end:w] = [e] * m
            rfs[i0 + c:end:w] = _topo_tailed(refsl, cols[c][0][6])
        # The positions of sets made now, in order.
        wr.sort()
    return ahead


def _topo_tailed(refsl, tail):
    # The members' references as their entry takes them: with the family's
    # constants after them, when its shape passes any.
    if not tail:
        return refsl
    return [r + tail for r in refsl]


def _topo_ranges_ahead(fam, refsl, rcols, p0, step, forms, sks, scan, mcols):
    # For members of a family reading ranges at p0, p0 + step, ... (refsl:
    # their references), whether one reads a formula listed at or after
    # itself, found as the member-by-member way finds it without their
    # sets: None where it makes a member's set (a moving range over
    # columns holding formulas), and where some members read a range as
    # the family's first templated member does and others a moved one.
    sh = fam[0]
    pre = fam[3]
    m = len(refsl)
    last = -1
    # The indexes of its single references.
    ones = []
    for a, b, sp in fam[2]:
        if b < 0:
            ones.append(a)
            continue
        ca = _topo_col(refsl, rcols, a)
        cb = _topo_col(refsl, rcols, b)
        na = ca.count(sp[0])
        nb = cb.count(sp[1])
        if na == m and nb == m:
            if sp[4] > last:
                last = sp[4]
            continue
        if na and nb:
            return None
        for k in set(zip([r.rstrip(_DIGITS) for r in ca], [r.rstrip(_DIGITS) for r in cb])):
            k = (sh,) + k
            got = mcols.get(k)
            if got is None:
                got = mcols[k] = _topo_cols_hold(scan, k)
            if got:
                return None
    if last >= p0:
        return True
    for a in ones:
        if _topo_col_ahead(_topo_col(refsl, rcols, a), pre, forms, sks, p0, step, scan)[0]:
            return True
    return False


def _topo_col_ahead(col, pre, forms, sks, p0, step, scan):
    # Whether the member at p0 + step * m, reading the cell pre + col[m],
    # reads a formula listed at or after itself (sks: the formulas' keys
    # within their sheets), with the cells' keys when they were made.
    pget = scan.get
    e = p0 + step * len(col)
    d = col[-1]
    # The member a few rows above the last one is looked for first (a
    # chain, a running total): its position then needs no look-up.
    for j in range(e - 2 * step, max(p0, e - 9 * step) - 1, -step):
        if sks[j] == d:
            if forms[j] != pre + d:
                j = pget(pre + d)
            break
    else:
        j = pget(pre + d)
    if j is not None and p0 <= j < e - step and (j - p0) % step == 0 \
            and forms[p0] == pre + sks[p0] and forms[e - step] == pre + sks[e - step]:
        # Each member reading the member k before it in its column (a
        # chain, a running total): in order, but perhaps the first k. The
        # cells are compared by their keys within the sheet (most are the
        # sheet's own strings): the members at both ends are on the sheet
        # of pre, and so those between (the formulas come one sheet after
        # another).
        k = (e - step - j) // step
        if col[k:] == sks[p0:e - k * step:step]:
            for p, d in zip(range(p0, e, step), col[:k]):
                j = pget(pre + d)
                if j is not None and j >= p:
                    return True, None
            return False, None
    keys = [pre + d for d in col]
    js = list(map(scan.index().get, keys, [-1] * len(keys)))
    if max(js) < p0:
        return False, keys
    for j, p in zip(js, range(p0, e, step)):
        if j >= p:
            return True, keys
    return False, keys


# (the order's sets, the positions of those left for later, the order
# step's look-ups, the positions of the sets holding large ranges, the
# runs left for later) while
# the sets the last order step left are still to be made: the graph makes
# them (_rc_graph_make), an open never edited does not.
_rc_topo_lazy = [None]


def _topo_fill(dss, lazy, scan, wr, runs):
    # Makes the sets _topo_all left as (family, references), and those of
    # the runs of members it left ((first position, step, family, their
    # references, when they read single cells only the indexes of those
    # references and each one's cell keys if made, else None)), in place.
    for i0, step, fam, refsl, cols in runs:
        if cols is not None:
            pres = fam[8] or [fam[3]] * len(cols[0])
            cols = [ks if ks is not None else [pre + r[a] for r in refsl] for a, ks, pre in zip(cols[0], cols[1], pres)]
            dss[i0:i0 + step * len(refsl):step] = list(zip(*cols))
            continue
        for i, refs in zip(range(i0, i0 + step * len(refsl), step), refsl):
            ds = dss[i] = _topo_member(fam, refs, scan)[0]
            if ds.rngs:
                wr.append(i)
    for i in lazy:
        fam, refs = dss[i]
        ds = dss[i] = _topo_member(fam, refs, scan)[0]
        if ds.rngs:
            wr.append(i)
    wr.sort()


def _topo_all(forms, texts, sks):
    # The order of the formulas `forms`, of raw texts `texts` and keys
    # within their sheets `sks`.
    global _rc_topo
    if _rc_topo is not None and _rc_topo[0] == forms and _rc_topo[1] == texts:
        for q in _rc_topo[3]:
            _gval[q] = "#CIRC"
        order = list(_rc_topo[2])
        if _rc_ents[0] is not None:
            _rc_ents[0] = order
        return order
    _rc_ents[0] = None
    # The formulas' positions: a book the import handed runs over looks
    # up few (see _TopoScan.get), and those made go to the graph.
    scan = _TopoScan(forms, None if _rc_handed_runs else dict(zip(forms, range(len(forms)))))
    pget = scan.get if scan.pos is None else scan.pos.get
    dss = []
    ents = []
    rfs = []
    # Positions of the sets holding large ranges: the finish enters those
    # readers without testing every set.
    wr = []
    vol = False
    # Volatility is a family's: its members differ only in references,
    # which cannot spell the words _rc_vol looks for (function -> flag).
    vols = {}
    # The usual book lists every formula after the formulas it reads (in
    # its sheets' order); its order is then the list itself, which is what
    # the walk below would give, and no graph is made. One formula reading
    # a later one, or itself, sends the book to the walk.
    ahead = False
    # A filled family's members (the import handed over their compile
    # shape, _rc_handed) get their compiled entry and dependency set here
    # from the family's, known after its first templated member: what
    # _rc_entry and _deps_member would give, without their calls and
    # look-ups per member (shape text -> (the sheet its references read,
    # entry, plan with the member's ranges, that sheet + "!", the indexes
    # of its references when all are single cells, else what its fixed
    # ranges give, the constants its entry takes after the references,
    # the members' own sheet + "!")). The last
    # position of a formula each one reads comes with its set: a fixed
    # range's from the family's plan, a moving one's by its columns when
    # they hold no formula (a member reading ranges has its set made
    # later, see below).
    fams = {}
    # Positions of the members whose sets are left for later, and whether
    # a moving range's columns hold a formula ((sheet, first letters,
    # second letters) -> flag).
    lazy = []
    mcols = {}
    # Runs of members whose sets are left for later (see _topo_fill).
    runs = []
    hget = _rc_handed.get if _rc_handed and not _names and not _rc_older else None
    rget = _rc_handed_runs.get
    h = None
    # Every formula is on the family's sheet when the book has one.
    one = len(_sheetnames) == 1
    n = len(forms)
    # The formulas from `start` on: rows of family members (see
    # _topo_block) are taken at once, and the loop goes on after them;
    # `run` once a family's first templated member is met.
    start = 0
    run = False
    retry = False
    while start < n:
        if scan.pos is not None:
            pget = scan.pos.get
        for i in range(start, n):
            q = forms[i]
            if retry and i:
                # The first formula of a new row: the row just listed gives
                # the width of a block of the rows below.
                qp = forms[i - 1]
                if q[len(q.rstrip(_DIGITS)):] != qp[len(qp.rstrip(_DIGITS)):]:
                    retry = False
                    got = _topo_block(i - 1, forms, texts, hget, rget, fams, one)
                    if got is not None:
                        if _topo_block_take(got, i, forms, sks, scan, mcols, not ahead, dss, ents,
                                            rfs, wr, runs):
                            ahead = True
                        start = i + got[0] * got[1]
                        retry = True
                        break
            t = texts[i]
            if hget is not None:
                h = hget(t)
                if h is None and fams and _rc_handed_lazy:
                    # Perhaps a member no run took whole (the formulas
                    # before the first family are not members).
                    h = _rc_handed_all().get(t)
                if h is not None:
                    fam = fams.get(h[0])
                    # The family's sheet, told by the key's prefix: no slice
                    # of the key is made for a member.
                    if fam is not None and (one or q.startswith(fam[7])):
                        # A member compiled before (a second full recalculation)
                        # is given the same: its entry and set are functions of
                        # its sheet and text. Neither is kept in the caches by
                        # text (a store per member): the evaluation, the graph
                        # and the edits take them from the order's lists, and a
                        # later look-up by text works them out again (the walk
                        # below, whose evaluation looks them up, keeps the
                        # entries).
                        sh = fam[0]
                        f = fam[1]
                        refs = h[1]
                        if refs.__class__ is not tuple:
                            refs = tuple(refs)
                        sg = fam[4]
                        if sg is not None:
                            # A family reading single cells only (a chain, a
                            # product of two cells): no plan entries to unpack,
                            # and its cells as a tuple (see _Deps).
                            if sg.__class__ is int:
                                d = fam[3] + refs[sg]
                                ds = (d,)
                                if not ahead:
                                    j = pget(d)
                                    if j is not None and j >= i:
                                        ahead = True
                            else:
                                pre = fam[3]
                                if fam[8] is not None:
                                    ds = tuple([p + refs[a] for p, a in zip(fam[8], sg)])
                                elif len(sg) == 2:
                                    # The most common: the two keys without a
                                    # list made first.
                                    ds = (pre + refs[sg[0]], pre + refs[sg[1]])
                                else:
                                    ds = tuple([pre + refs[a] for a in sg])
                                if not ahead:
                                    for d in ds:
                                        j = pget(d)
                                        if j is not None and j >= i:
                                            ahead = True
                                            break
                            dss.append(ds)
                            ents.append(f)
                            rfs.append(refs + fam[6] if fam[6] else refs)
                            continue
                        # A member reading ranges: the order needs only the
                        # last formula it reads, known for a fixed range from
                        # the family's plan and for a moving one over columns
                        # holding no formula from its columns alone; its set
                        # is then made when it is needed (_topo_fill).
                        jm = -1
                        for a, b, sp in fam[2]:
                            if b < 0:
                                j = pget(fam[3] + refs[a])
                                if j is not None and j > jm:
                                    jm = j
                            elif sp[0] == refs[a] and sp[1] == refs[b]:
                                if sp[4] > jm:
                                    jm = sp[4]
                            else:
                                k = (sh, refs[a].rstrip(_DIGITS), refs[b].rstrip(_DIGITS))
                                got = mcols.get(k)
                                if got is None:
                                    got = mcols[k] = _topo_cols_hold(scan, k)
                                if got:
                                    break
                        else:
                            dss.append((fam, refs))
                            lazy.append(i)
                            ents.append(f)
                            rfs.append(refs + fam[6] if fam[6] else refs)
                            if jm >= i:
                                ahead = True
                            continue
                        ds, jm = _topo_member(fam, refs, scan)
                        dss.append(ds)
                        ents.append(f)
                        rfs.append(refs + fam[6] if fam[6] else refs)
                        if ds.rngs:
                            wr.append(i)
                        if jm >= i:
                            ahead = True
                        continue
            ft = t[1:]
            sh = q[:q.index("!")]
            e = _rc_entry(sh, ft)
            ds = _deps_member(sh, ft, e)
            if hget is not None and h is not None and e[4] is None \
                    and e[6][:len(h[1])] == tuple(h[1]) and h[0] not in fams:
                # A templated member of a family (not its first, which is
                # compiled on its own): the rest follow it. Its entry may
                # take the constants its shape shares with other families
                # after the references (=MOD(B1+3,17) beside =MOD(A1+2,17)):
                # the family's members, whose text differs only in its
                # references, pass the same ones.
                plan = _rc_depcache.get((None, e[0]))
                # Each single reference's sheet + "!" when they name
                # several sheets (=Price!B2*Volume!B2); a family reading
                # ranges on several sheets has its members read one by one.
                pres = None
                if plan and plan.__class__ is _SheetPlan and plan.sheets is not None:
                    if len(plan) < 2 or [b for a, b in plan if b >= 0]:
                        plan = None
                    else:
                        pres = tuple((q or sh) + "!" for q in plan.sheets)
                if plan:
                    # The reference indexes of a family reading single cells
                    # only (one index as an int), else None.
                    sg = tuple(a for a, b in plan) if all(b < 0 for a, b in plan) else None
                    if sg is not None and len(sg) == 1:
                        sg = sg[0]
                    # The sheet its references read (the members' own,
                    # or the one other sheet they all name).
                    rsh = (plan.sheet if plan.__class__ is _SheetPlan else None) or sh
                    fp = _topo_fam_plan(rsh, e[6], plan, scan)
                    fams[h[0]] = (rsh, e, fp, rsh + "!", sg, _topo_fam_fixed(fp) if sg is None else None,
                                  e[6][len(h[1]):], sh + "!", pres)
                    run = True
            # Volatility is looked at here only: the members given their
            # entry above share the function of a member that came here.
            if not vol:
                if e[6]:
                    got = vols.get(e[0])
                    if got is None:
                        got = vols[e[0]] = _rc_vol(t)
                    vol = got
                else:
                    vol = _rc_vol(t)
            dss.append(ds)
            ents.append(e)
            rfs.append(e[6])
            if not ahead:
                for d in ds:
                    j = pget(d)
                    if j is not None and j >= i:
                        ahead = True
                        break
            if ds.rngs:
                wr.append(i)
                if not ahead:
                    for rg in ds.rngs:
                        if scan.range_last(rg) >= i:
                            ahead = True
                            break
            if run:
                # The rows of members listed right after a family's first
                # templated one (columns filled down) are taken together.
                run = False
                # A block may end where the row's width was not yet known
                # (the families of a row registered one after another): the
                # rows after the next row's end are tried again (retry).
                got = _topo_block(i, forms, texts, hget, rget, fams, one)
                if got is not None:
                    if _topo_block_take(got, i + 1, forms, sks, scan, mcols, not ahead, dss, ents,
                                        rfs, wr, runs):
                        ahead = True
                    start = i + 1 + got[0] * got[1]
                    retry = True
                    break
        else:
            break
    _rc_topo_lazy[0] = None
    if lazy or runs:
        if ahead:
            _topo_fill(dss, lazy, scan, wr, runs)
        else:
            _rc_topo_lazy[0] = (dss, lazy, scan, wr, runs)
    if not ahead:
        # The order is the formula list itself, kept and handed out as it
        # is: nothing changes the collect's lists once they are made.
        _rc_topo = (forms, texts, forms, [], forms, dss, vol, scan.pos, wr)
        _rc_topo_gen[0] += 1
        _rc_ents[0] = forms
        _rc_ents[1] = ents
        _rc_ents[2] = rfs
        return forms
    if fams:
        # The evaluation of an order that is not the list looks each entry
        # up by its sheet and text.
        for q, t, e, rf in zip(forms, texts, ents, rfs):
            k = (q[:q.index("!")], t[1:])
            if k not in _rc_compiled:
                _rc_compiled[k] = _rc_ent_of(e, rf)
    deps = {}
    # A large range that holds formulas is one node of the graph, read by
    # its readers and reading the formulas inside it: a column of lookups
    # into a table of formulas costs readers plus cells, not their product.
    # The nodes are tuples, never formula keys, and never join the order.
    rng_node = {}
    # Formulas of one text on one sheet share their dependency set: its
    # formula keys are picked out once (id -> (set, keys); the set is held,
    # so its id stays its own).
    picked = {}
    pos = scan.index()
    for q, ds in zip(forms, dss):
        got = picked.get(id(ds))
        if got is None:
            got = picked[id(ds)] = (ds, [d for d in ds if d in pos])
        dl = got[1]
        if ds.__class__ is not tuple and ds.rngs:
            dl = list(dl)
            if scan.fcols is None:
                scan.fcols = _form_columns(forms)
            for rg in ds.rngs:
                node = rng_node.get(rg)
                if node is None:
                    inside = []
                    _forms_in_range(scan.fcols, rg, inside)
                    node = rng_node[rg] = rg if inside else ()
                    if inside:
                        deps[node] = inside
                if node:
                    dl.append(node)
        deps[q] = dl
    order = []
    placed = set()
    failed = set()
    onpath = set()
    for root in forms:
        if root in placed or root in failed:
            continue
        stack = [[root, deps[root], 0, True]]
        onpath.add(root)
        while stack:
            fr = stack[-1]
            ds = fr[1]
            if fr[2] < len(ds):
                d = ds[fr[2]]
                fr[2] += 1
                if d in placed:
                    continue
                if d in onpath or d in failed:
                    fr[3] = False
                    continue
                onpath.add(d)
                stack.append([d, deps[d], 0, True])
                continue
            stack.pop()
            onpath.discard(fr[0])
            if fr[3]:
                placed.add(fr[0])
                if type(fr[0]) is str:
                    order.append(fr[0])
            else:
                failed.add(fr[0])
                if stack:
                    stack[-1][3] = False
    circ = sorted(q for q in _cycle_members(failed, deps) if type(q) is str) if failed else []
    for q in circ:
        _gval[q] = "#CIRC"
    # The caller's list and each formula's dependency set, for the graph
    # that _rc_finalize builds from the same formulas.
    _rc_topo = (list(forms), texts, order, circ, forms, dss, vol, None, wr)
    _rc_topo_gen[0] += 1
    return list(order)


def _form_columns(forms):
    # (sheet, column index) -> sorted rows of the formula cells there.
    cols = {}
    for q in forms:
        sh, k = _qsplit(q)
        c, r = _split(k)
        cols.setdefault((sh, c), []).append(r)
    for rows in cols.values():
        rows.sort()
    return cols


def _forms_in_range(fcols, rg, out):
    sh, c0, r0, c1, r1 = rg
    for c in range(c0, c1 + 1):
        rows = fcols.get((sh, c))
        if rows:
            p = sh + "!" + _colname(c)
            out.extend(p + str(r) for r in rows[_bisect_left(rows, r0):_bisect_left(rows, r1 + 1)])


def _rdeps_of(q):
    # The formulas that read q by name, as a collection.
    r = _rdeps.get(q, ())
    return (r,) if type(r) is str else r


def _rdeps_add(d, q):
    r = _rdeps.get(d)
    if r is None:
        _rdeps[d] = q
    elif type(r) is str:
        if r != q:
            _rdeps[d] = {r, q}
    else:
        r.add(q)


def _rdeps_drop(d, q):
    r = _rdeps.get(d)
    if r is None:
        return
    if type(r) is str:
        if r == q:
            del _rdeps[d]
    else:
        r.discard(q)


def _readers(q):
    # The formulas that read q: by name, and through the large ranges that
    # cover it.
    r = _rdeps_of(q)
    if not _rdeps_rng or q.rstrip(_DIGITS) not in _rdeps_rng_cols:
        return r
    sh, key = _qsplit(q)
    c, row = _split(key)
    by = _rdeps_rng.get((sh, c))
    if not by:
        return r
    # Plain loops: a column can have tens of thousands of range readers.
    extra = []
    for f, spans in by.items():
        if spans[0] <= row <= spans[1]:
            extra.append(f)
        elif len(spans) > 2:
            for k in range(2, len(spans), 2):
                if spans[k] <= row <= spans[k + 1]:
                    extra.append(f)
                    break
    return set(r).union(extra) if extra else r


def _rng_edges(q, ds, add):
    for sh, c0, r0, c1, r1 in ds.rngs:
        for c in range(c0, c1 + 1):
            if add:
                by = _rdeps_rng.get((sh, c))
                if by is None:
                    # A column's name is listed when its entry is made.
                    by = _rdeps_rng[(sh, c)] = {}
                    _rdeps_rng_cols.add(sh + "!" + _colname(c))
                got = by.get(q)
                by[q] = (r0, r1) if got is None else got + (r0, r1)
            else:
                by = _rdeps_rng.get((sh, c))
                if by is not None:
                    by.pop(q, None)
                    if not by:
                        del _rdeps_rng[(sh, c)]


class _RcRaws:
    # The collected cells' raw texts by key with the sheet's name, read as
    # a dict: kept as the keys' and texts' lists, the dict made at the
    # first look-up (most recalculations make none; its store per cell was
    # a fifth of the collect).
    def __init__(self, keys, texts):
        self.keys = keys
        self.texts = texts
        self.d = None

    def __len__(self):
        return len(self.keys)

    def __iter__(self):
        return iter(self.keys)

    def _dict(self):
        d = self.d
        if d is None:
            d = self.d = dict(zip(self.keys, self.texts))
        return d

    def __getitem__(self, q):
        return self._dict()[q]

    def get(self, q, default=None):
        return self._dict().get(q, default)


def _rc_collect():
    _rc_cache_check()
    _stash()
    # Every cell's key with its sheet's name and its text, in the sheets'
    # order (see _RcRaws).
    keys = []
    vals = []
    # The formulas' keys, texts and keys within their sheets, the last two
    # for the order step (a run may put its own lists in their places).
    fl = [[], [], []]
    _gval.clear()
    _gidx_reset()
    for s in _sheetnames:
        d = _sheet_raw(s)
        # The keys within the sheet, and with its name made from them by
        # one join and one split (a cell's key holds no NUL): our
        # interpreter makes them so for less than a call of __add__ each,
        # and joins a list for less than the store.
        ks = list(d)
        pre = s + "!"
        qs = (pre + ("\x00" + pre).join(ks)).split("\x00") if ks else []
        vs = list(d.values())
        if keys:
            keys += qs
            vals += vs
        else:
            # (The first sheet's lists themselves: most books have one.)
            keys = qs
            vals = vs
        blk = [b for b in _rc_handed_blocks if b[0] is d] if _rc_handed_blocks else None
        if not blk or not _rc_collect_run(blk[0], ks, qs, vs, fl):
            _rc_collect_cells(qs, vs, len(s) + 1, *fl)
    _errdet.clear()
    forms, texts, sks = fl
    return _RcRaws(keys, vals), forms, _topo_all(forms, texts, sks)


def _rc_collect_cells(qs, vs, n, forms, texts, sks):
    # Cells one by one (qs: their keys with the sheet's name, n letters
    # long, vs: their texts): a formula is listed, a value stored. (Two
    # lists zipped cost our interpreter less a cell than three.)
    for q, t in zip(qs, vs):
        # (A method call costs our interpreter less than a slice.)
        if t.startswith("="):
            forms.append(q)
            texts.append(t)
            sks.append(q[n:])
        elif len(t) < 16 and t.isdigit() and t.isascii():
            # A short whole number, as _lit reads it, without the call
            # (most stored values of a large table).
            _gval[q] = int(t)
        else:
            _gval[q] = _lit(t)


def _rc_collect_run(blk, ks, qs, vs, fl):
    # A sheet's cells (ks: their keys within it) as _rc_collect_cells takes
    # them into the lists fl, with the import's runs (blk, see
    # _rc_handed_blocks) taken by slices where their places still hold their
    # texts: a column filled down is listed without a step per member, and
    # its slices are the lists themselves while those are empty. False, with
    # nothing listed, when a place holds another text or a cell between the
    # members holds a formula.
    i0, w, m, runs = blk[1:]
    end = i0 + w * m
    if end > len(vs):
        return False
    tcols = [vs[i0 + o:end:w] for o, _ts in runs]
    if [1 for t, (o, ts) in zip(tcols, runs) if t != ts]:
        return False
    n0 = len(fl[0])
    n = len(qs[0]) - len(ks[0]) if qs else 0
    _rc_collect_cells(qs[:i0], vs[:i0], n, *fl)
    r = len(runs)
    for j, cols in enumerate(([qs[i0 + o:end:w] for o, _ts in runs], tcols,
                              [ks[i0 + o:end:w] for o, _ts in runs])):
        if r == 1:
            got = cols[0]
        else:
            # A row's members in the sheet's order.
            got = [None] * (r * m)
            for k, col in enumerate(cols):
                got[k::r] = col
        if fl[j]:
            fl[j] += got
        else:
            fl[j] = got
    forms, texts, sks = fl
    if r < w:
        # The plain cells between the members, row by row.
        others = [o for o in range(w) if o not in [o for o, _ts in runs]]
        c = len(others)
        pl = []
        for lists in (qs, vs):
            got = [None] * (c * m)
            for j, o in enumerate(others):
                got[j::c] = lists[i0 + o:end:w]
            pl.append(got)
        n1 = len(forms)
        _rc_collect_cells(pl[0], pl[1], n, forms, texts, sks)
        if len(forms) > n1:
            del forms[n0:], texts[n0:], sks[n0:]
            return False
    _rc_collect_cells(qs[end:], vs[end:], n, forms, texts, sks)
    return True


def _rc_store(q, v, lists):
    # Store one formula result; False when it is an array and there is no
    # place for one (the incremental path).
    c = v.__class__
    if c is float:
        # Most results: a finite number is stored as it is.
        if v - v != 0:
            v = "#NUM!"
    elif c is int:
        if v > _DBL_MAX_INT or v < _DBL_MIN_INT:
            v = "#NUM!"
    elif isinstance(v, str):
        v = _ERR_FULL(v) if len(v) <= _TEXT_MAX else "#VALUE!"
    elif isinstance(v, list):
        grid = v if v and isinstance(v[0], list) else [[x] for x in v]
        if lists is None:
            return False
        for row in grid:
            for i, x in enumerate(row):
                if x.__class__ is str:
                    if len(x) > _TEXT_MAX:
                        row[i] = "#VALUE!"
                elif _num_bad(x):
                    row[i] = "#NUM!"
        lists[q] = grid
        v = grid[0][0] if grid and grid[0] else ""
        if (_rng_cols and q.rstrip(_DIGITS) in _rng_cols) or (_rng_watch and q in _rng_watch):
            _rng_memo_patch(q, v)
        _gval[q] = v
        return True
    elif v is _BLANK:
        v = 0
    elif callable(v):
        # A bare LAMBDA (never called) has no value to show.
        v = "#CALC!"
    elif _num_bad(v):
        v = "#NUM!"
    # The test _rng_memo_patch starts with, here: most results lie in no
    # kept range.
    if (_rng_cols and q.rstrip(_DIGITS) in _rng_cols) or (_rng_watch and q in _rng_watch):
        _rng_memo_patch(q, v)
    _gval[q] = v
    return True


_DBL_MAX_INT = int(sys.float_info.max)
# Negated once: a negation of a number this large makes a new one each time.
_DBL_MIN_INT = -_DBL_MAX_INT
# Integers within this bound are stored without a look at the bounds above
# (comparing with those is a multi-word comparison).
_RC_INT_SAFE = 2 ** 53


def _num_bad(v):
    # A result no cell can hold as a number: complex (a negative number to
    # a fraction power inside a function), an integer beyond the double
    # range (2^1024, FACT(171)), an infinity or NaN.
    c = v.__class__
    if c is float:
        return v - v != 0
    if c is int:
        return v > _DBL_MAX_INT or v < _DBL_MIN_INT
    return c is complex


# References built at run time (INDIRECT, OFFSET) are no edges of the
# order, so a formula may read through one a formula cell that comes later
# in the order and has not run in this pass.  The read then stops the
# running formula (`_RcPending`), the cells it wants run first, and it runs
# again: an explicit stack of frames (cell, cells it waits for), so a chain
# of any length stays off the language's recursion limit.  A cell read that
# way whose own formula waits, directly or through others, for a cell on the
# stack lies on a cycle and shows "#CIRC".


class _RcPending(BaseException):
    # Not an Exception: the error guards and the catalogue's own handlers
    # must let it through to the pass.
    def __init__(self, keys):
        BaseException.__init__(self)
        self.keys = keys


class _RcPass:
    # One evaluation pass over the order, as INDIRECT and OFFSET see it.
    def __init__(self, raws, order, lists):
        self.raws = raws
        self.order = order
        self.lists = lists
        self.at = -1          # index in the order of the formula running
        self.ahead = set()    # formulas run before their turn
        self.onpath = set()   # formulas on the stack, waiting or running
        self.pos = None       # formula key -> index in the order
        self.fcols = None     # (sheet, column) -> sorted formula rows

    def index(self):
        if self.pos is None:
            got = _rc_pass_idx[0]
            if got is None or got[0] is not self.order:
                got = (self.order, {q: i for i, q in enumerate(self.order)},
                       _form_columns(self.order))
                _rc_pass_idx[0] = got
            self.pos, self.fcols = got[1], got[2]
        return self.pos


# The pass running now (only while a slice runs), the last pass (a loader
# slice continues it), and the index of the order both were made from.
_rc_pass = [None]
_rc_pass_last = [None]
_rc_pass_idx = [None]


def _rc_pending(st, keys, out):
    # Adds to out the formulas of keys not yet run in this pass; a formula
    # on the stack is a cycle, reported as its key.
    pos = st.pos
    for k in keys:
        i = pos.get(k)
        if i is None or i < st.at or k in st.ahead:
            continue
        if i == st.at or k in st.onpath:
            return k
        out.append(k)
    return None


def _rc_need(sheet, c0, r0, c1, r1):
    # Called by INDIRECT and OFFSET before they read the rectangle.
    st = _rc_pass[0]
    pos = st.index()
    if c0 == c1 and r0 == r1:
        keys = (sheet + "!" + _colname(c0) + str(r0),)
    else:
        keys = []
        _forms_in_range(st.fcols, (sheet, c0, r0, min(c1, NCOLS - 1), r1), keys)
    want = []
    cyc = _rc_pending(st, keys, want)
    if cyc is not None:
        raise ValueError(_qsplit(cyc)[1] + " is #CIRC")
    if want:
        raise _RcPending(want)


def _rc_static_pending(st, q, out):
    # The formula cells q reads by reference that have not run in this
    # pass, or the key of one on the stack (a cycle).
    sh, _k = _qsplit(q)
    ds = _deps_cached(sh, st.raws[q][1:])
    cyc = _rc_pending(st, ds, out)
    if cyc is None and ds.rngs:
        inside = []
        for rg in ds.rngs:
            _forms_in_range(st.fcols, rg, inside)
        cyc = _rc_pending(st, inside, out)
    return cyc


def _rc_eval_one(q, raws, lists):
    sh, key = _qsplit(q)
    _rc_now[0] = q
    try:
        if _rc_stopped:
            _rc_stopped_check(q, raws[q])
        v = _rc_run(sh, key, raws[q][1:])
    except Exception as e:
        v = _err_code(e)
        _errdet[q] = _friendly_err(raws[q], e)
    _rc_store(q, v, lists)


def _rc_eval_waiting(st, root, keys):
    # Runs root after the formula cells it read before their turn (keys),
    # and theirs before them.
    frames = [[root, keys]]
    st.onpath.add(root)
    try:
        while frames:
            fr = frames[-1]
            q = fr[0]
            if fr[1]:
                k = fr[1].pop()
                if k in st.ahead or k in st.onpath:
                    continue
                wait = []
                if _rc_static_pending(st, k, wait) is not None:
                    # It reads, by reference, a cell waiting for it.
                    _rc_store(k, "#CIRC", st.lists)
                    st.ahead.add(k)
                    continue
                wait.sort(key=st.pos.get, reverse=True)
                frames.append([k, wait])
                st.onpath.add(k)
                continue
            try:
                _rc_eval_one(q, st.raws, st.lists)
            except _RcPending as p:
                fr[1] = sorted(p.keys, key=st.pos.get, reverse=True)
                continue
            frames.pop()
            st.onpath.discard(q)
            if q is not root:
                st.ahead.add(q)
    finally:
        st.onpath.clear()


def _rc_eval_slice(raws, order, i0, i1, lists):
    _rc_cache_check()
    st = _rc_pass_last[0]
    if i0 == 0 or st is None or st.order is not order or st.lists is not lists:
        st = _rc_pass_last[0] = _RcPass(raws, order, lists)
    ahead = st.ahead
    _rc_pass[0] = st
    ents = _rc_ents[1] if _rc_ents[0] is order else None
    rfs = _rc_ents[2]
    g = _gval
    rcols = _rng_cols
    rwatch = _rng_watch
    # The bounds of an integer result stored as it is, as locals: two global
    # look-ups and a negation a formula otherwise.
    hi = _RC_INT_SAFE
    lo = -hi
    # The last entry run bare (without cell functions), with its function
    # and its number of references: a family's members come one after
    # another with one entry, which is then looked at once, not per member.
    # A formula with cell functions (ROW, INDIRECT, ...) runs apart, and
    # the next bare one looks at its entry again.
    be = fn = None
    n = 0
    now = _rc_now
    stopped = _rc_stopped
    try:
        for i in range(i0, i1):
            q = order[i]
            if ahead and q in ahead:
                continue
            st.at = i
            now[0] = q
            try:
                if stopped:
                    _rc_stopped_check(q, raws[q])
                if ents is not None:
                    e = ents[i]
                    rf = rfs[i]
                else:
                    e = _rc_entry(_qsplit(q)[0], raws[q][1:])
                    rf = e[6]
                if e is not be:
                    fn = e[0]
                    if fn is None or e[1] or e[2] or e[3]:
                        be = None
                        sh, key = _qsplit(q)
                        _rc_store(q, _rc_exec(_rc_ent_of(e, rf), sh, key), lists)
                        continue
                    be = e
                    # Every formula of one entry passes as many references
                    # as its function takes.
                    n = len(rf)
                # _rc_exec_bare inline: a call less per formula.
                try:
                    if n == 1:
                        v = fn(None, None, None, None, rf[0])
                    elif n == 2:
                        v = fn(None, None, None, None, rf[0], rf[1])
                    elif n == 3:
                        v = fn(None, None, None, None, rf[0], rf[1], rf[2])
                    elif n == 0:
                        v = fn(None, None, None, None)
                    else:
                        v = fn(None, None, None, None, *rf)
                except _RcUndecided:
                    v = _rc_call_marked(_rc_ent_of(e, rf), _RC_NOFNS)
                except Exception as x:
                    v = _rc_failed(_rc_ent_of(e, rf), _RC_NOFNS, x)
                else:
                    c = v.__class__
                    # Most results, a finite number or a plain text, are
                    # stored as they are (_rc_store's own tests; the
                    # settle leaves them as they are). Integers, the most
                    # common, are tested first.
                    if ((c is int and lo <= v <= hi) or (c is float and v - v == 0)
                            or (c is str and v[:1] != "#" and len(v) <= _TEXT_MAX)) \
                            and not ((rcols and q.rstrip(_DIGITS) in rcols) or (rwatch and q in rwatch)):
                        g[q] = v
                        continue
                    if c is str or (e[7] and c is not int and c is not float):
                        v = _rc_settle(_rc_ent_of(e, rf), _RC_NOFNS, v)
            except _RcPending as p:
                _rc_eval_waiting(st, q, sorted(p.keys, key=st.pos.get, reverse=True))
                continue
            except Exception as e:
                v = _err_code(e)
                _errdet[q] = _friendly_err(raws[q], e)
            _rc_store(q, v, lists)
        now[0] = None
    finally:
        _rc_pass[0] = None


def _rc_spill_apply(raws, forms, lists, ghosts):
    for k in ghosts:
        _gval.pop(k, None)
    if ghosts or lists:
        _gidx_reset()
    new = set()
    _spill.clear()
    if not lists:
        # No result is an array (most recalculations): nothing spills, and
        # the formulas need no look each.
        return new
    for q in forms:
        grid = lists.get(q)
        if grid is None:
            continue
        sh, key = _qsplit(q)
        c0, r0 = _split(key)
        pre = sh + "!"
        nc = max(len(r) for r in grid) if grid else 0
        targets = []
        blocked = False
        for i, row in enumerate(grid):
            r = r0 + i
            if r > NROWS:
                break
            rs = str(r)
            for j in range(nc):
                c = c0 + j
                if c >= NCOLS:
                    break
                if i == 0 and j == 0:
                    continue
                k = _collet(c) + rs
                if raws.get(pre + k):
                    blocked = True
                    break
                targets.append((k, row[j] if j < len(row) else ""))
            if blocked:
                break
        if blocked:
            _gval[q] = "#SPILL!"
            continue
        for k, v in targets:
            _gval[pre + k] = v
            new.add(pre + k)
            if sh == _cur:
                _spill[k] = key
    return new


_RC_VOL_WORDS = ("INDIRECT", "OFFSET", "NOW(", "TODAY(", "RAND")


def _rc_vol(text):
    # A text that names none of the words anywhere is decided without
    # splitting it into code and quoted parts (most formulas).
    up = text.upper()
    for w in _RC_VOL_WORDS:
        if w in up:
            break
    else:
        return False
    code = " ".join(_codeparts(text)[0::2]).upper()
    return any(w in code for w in _RC_VOL_WORDS)


# What _rc_graph_make builds the reverse graph from (the formulas, their
# order, their dependency sets, the positions of the sets holding large
# ranges, the formulas' positions when the order is the formula list),
# while it is still to be made.
_rc_graph_todo = [None]


def _rc_graph_need():
    # Makes the reverse graph left for the first edit, if it is still to
    # be made.
    got = _rc_graph_todo[0]
    if got is not None:
        _rc_graph_todo[0] = None
        _rc_graph_make(*got)


def _rc_graph_make(forms, order, dss, wr, pos):
    got = _rc_topo_lazy[0]
    if got is not None and got[0] is dss:
        _rc_topo_lazy[0] = None
        _topo_fill(*got)
    _rc_deps.update(zip(forms, dss))
    # Each formula enters its readers directly: most dependency sets
    # are a family member's own, so grouping the formulas of one set
    # first costs more than it saves.
    rget = _rdeps.get
    cget = _rdeps_rng.get
    # A large range -> its columns' reader maps and its rows: a
    # family's members reading one fixed range (a lookup table) find
    # them once, not one (sheet, column) look-up each per member.
    rby = {}
    for q, ds in zip(forms, dss):
        for d in ds:
            # _rdeps_add, without its call per reader.
            r = rget(d)
            if r is None:
                _rdeps[d] = q
            elif type(r) is str:
                if r != q:
                    _rdeps[d] = {r, q}
            else:
                r.add(q)
    # _rng_edges, without its call per reader.
    for i in wr:
        q = forms[i]
        for rg in dss[i].rngs:
            got = rby.get(rg)
            if got is None:
                sh, c0, r0, c1, r1 = rg
                bys = []
                for c in range(c0, c1 + 1):
                    by = cget((sh, c))
                    if by is None:
                        by = _rdeps_rng[(sh, c)] = {}
                        _rdeps_rng_cols.add(sh + "!" + _colname(c))
                    bys.append(by)
                got = rby[rg] = (bys, (r0, r1))
            span = got[1]
            for by in got[0]:
                had = by.get(q)
                by[q] = span if had is None else had + span
    if pos is not None:
        # The order is the formula list, whose positions the order kept.
        _rc_pos.update(pos)
    else:
        _rc_pos.update(zip(order, range(len(order))))
    _rc_order[:] = order


def _rc_finalize(raws, forms, order, ghosts, lists, now=False):
    # now: raws was collected from the sheets as they still are (no edit
    # came between, as between the loader's slices one may).
    global _rc_ready, _rc_bail, _rc_spill
    _val.clear()
    pre = _cur + "!"
    n = len(pre)
    if len(_sheetnames) == 1 and _sheetnames[0] == _cur:
        sr = _sheet_raw(_cur)
        if now and not ghosts and not lists and len(_gval) == len(raws) == len(sr):
            # Nothing spilled: the values are the collected cells', whose
            # short keys are the sheet's own, in the same order (no key
            # made and hashed per cell).
            _val.update(zip(sr, map(_gval.__getitem__, raws)))
        else:
            # Every key is the sheet's: no test of each.
            _val.update(zip([q[n:] for q in _gval], _gval.values()))
    else:
        for q, v in _gval.items():
            if q.startswith(pre):
                _val[q[n:]] = v
    for anchor in list(_pivots):
        try:
            _hook("_pivot_render", anchor)
        except (ValueError, KeyError, IndexError):
            pass
    key = (_rc_topo_gen[0], _rc_sig[0])
    if not (_rc_ready and _rc_graph_key[0] == key and _rc_topo is not None):
        _rc_deps.clear()
        _rdeps.clear()
        _rdeps_rng.clear()
        _rdeps_rng_cols.clear()
        _rc_pos.clear()
        _rc_order.clear()
        _rc_walks.clear()
        kept = _rc_topo is not None and _rc_topo[4] is forms
        if kept:
            dss = _rc_topo[5]
            # Whether a formula is volatile, as the order found it.
            bail = _rc_topo[6]
            wr = _rc_topo[8]
            pos = _rc_topo[7]
        else:
            dss = [_deps_cached(_qsplit(q)[0], raws[q][1:]) for q in forms]
            bail = any(_rc_vol(raws[q]) for q in forms)
            wr = [i for i, ds in enumerate(dss) if ds.rngs]
            pos = None
        # The reverse graph is made by the first edit that needs it: an
        # open that is never edited does not pay for it (a chain's first
        # edit then pays a store per formula beside the run of every
        # formula an edit of its first cell reaches).
        _rc_graph_todo[0] = (forms, order, dss, wr, pos)
        _rc_prog.clear()
        _rc_bail = bail
        _rc_graph_key[0] = key
    if _rc_ents[0] is order and _rc_topo is not None:
        # The order is the formula list, the texts the order was made from.
        _rc_edit_ents[:] = (_rc_ents[1], _rc_topo[1], _rc_sig[0], _rc_ents[2])
    else:
        _rc_edit_ents[:] = (None, None, None, None)
    _rc_spill = bool(ghosts) or bool(lists)
    _rc_pass_last[0] = None
    _rc_pass_idx[0] = None
    _rc_ready = True
    _rc_graph_sig[0] = _rc_sig[0]


# Full recalculations run so far: a caller that sees one has just run (the
# import's own) need not run another over the same texts.
_rc_runs = [0]


def recalc():
    _rc_runs[0] += 1
    raws, forms, order = _rc_collect()
    ghosts = set()
    lists = {}
    prev = None
    for _ in range(3):
        lists = {}
        _rc_eval_slice(raws, order, 0, len(order), lists)
        ghosts = _rc_spill_apply(raws, forms, lists, ghosts)
        if not lists:
            break
        if prev is not None and _gval == prev:
            break
        prev = dict(_gval)
    _rc_finalize(raws, forms, order, ghosts, lists, True)


def _lex_rows(lo, hi, n):
    # The first n row numbers of lo..hi in text order ("10" before "9"): a
    # walk over digit prefixes that skips every prefix with no row in range.
    out = []
    stack = list(range(9, 0, -1))
    while stack and len(out) < n:
        p = stack.pop()
        a, b = p, p
        while a <= hi and b < lo:
            a, b = a * 10, b * 10 + 9
        if a > hi:
            continue
        if p >= lo:
            out.append(p)
        stack.extend(p * 10 + d for d in range(9, -1, -1))
    return out


def _first_deps(ds, n):
    # The first n dependency keys in text order, ranges included, without
    # listing a range cell by cell: in text order a column's keys all come
    # before the next column's (a digit sorts before a letter).
    keys = set(ds)
    for sh, c0, r0, c1, r1 in ds.rngs:
        got = 0
        for c in sorted(range(c0, c1 + 1), key=_colname):
            p = sh + "!" + _colname(c)
            for r in _lex_rows(r0, r1, n - got):
                keys.add(p + str(r))
                got += 1
            if got >= n:
                break
    return sorted(keys)


def _formulaexplain(sheet, target):
    t = str(target).replace("$", "").strip()
    sh = sheet
    if "!" in t:
        sh, t = t.split("!", 1)
    t = t.upper()
    if not _CELL_RX.match(t):
        return "#VALUE!"
    q = sh + "!" + t
    shown = t if sh == sheet else q
    raw = _sheet_raw(sh).get(t)
    if not raw and q not in _gval:
        return shown + ": blank"
    if not raw or not str(raw).startswith("="):
        v = _gval[q] if q in _gval else _lit(raw)
        return shown + ": value " + _celltext(v)
    deps = _first_deps(_deps_cached(sh, raw[1:]), 9)
    if deps:
        names = [d[len(sh) + 1:] if d.startswith(sh + "!") else d for d in deps]
        dtext = "depends on " + ", ".join(names[:8]) + (", …" if len(names) > 8 else "")
    else:
        dtext = "no cell dependencies"
    out = shown + ": " + raw + "; " + dtext
    if q in _errdet:
        return out + "; error " + _errdet[q]
    return out + "; result " + (_celltext(_gval[q]) if q in _gval else "pending")
