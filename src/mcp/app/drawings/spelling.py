# The spelling check of the sheet's text cells over the host's dictionary
# (`spellCheck`): each unknown word is shown with its cell, to be ignored or
# changed; each change is one undo step.

_SPELL_WORD_RE = re.compile("[A-Za-z\u00c0-\u00d6\u00d8-\u00f6\u00f8-\u017f']{2,}")
_SPELL_SHOW = 160


def _spell_words(text):
    out = []
    for m in _SPELL_WORD_RE.finditer(text):
        w = m.group(0).strip("'")
        if len(w) >= 2:
            out.append(w)
    return out


def _spell_cells():
    # [(key, text, words)] of the selection (or the sheet), row by row.
    keys = [k for k, t in _raw.items() if isinstance(t, str) and t and not t.startswith("=") and _KEY_RE.match(k)]
    if _selrange:
        r0, c0, r1, c1 = _selrange
        inside = []
        for k in keys:
            c, r = _split(k)
            if c0 <= c <= c1 and r0 + 1 <= r <= r1 + 1:
                inside.append(k)
        keys = inside
    keys.sort(key=lambda k: (_split(k)[1], _split(k)[0]))
    out = []
    for k in keys:
        v = _val.get(k)
        if isinstance(v, (int, float)) and not isinstance(v, bool):
            continue
        words = _spell_words(_raw[k])
        if words:
            out.append((k, _raw[k], words))
    return out


def _spell_replace(text, word, new):
    # The first occurrence of word that no ASCII letter touches.
    for m in re.finditer(re.escape(word), text):
        a, b = m.start(), m.end()
        before = text[a - 1] if a else ""
        after = text[b] if b < len(text) else ""
        if not (before.isascii() and before.isalpha()) and not (after.isascii() and after.isalpha()):
            return text[:a] + new + text[b:]
    return text


def _spell_ask(word, key, text, sugs):
    # The index of the chosen button; the first (Stop) without the dialog.
    msg = "Not in the dictionary: “" + word + "”  (" + key + ")\n\n" + text[:_SPELL_SHOW]
    buttons = ["Stop", "Ignore", "Ignore All", "Other…"]
    if sugs:
        msg += "\n\nSuggestions: " + ", ".join(sugs)
        buttons.append("Change to “" + sugs[0] + "”")
    try:
        return int(choose(msg, buttons))
    except NameError:
        return 0


def mSpelling_Click():
    cells = _spell_cells()
    if not cells:
        _status("There is no text to check here.")
        return
    words = sorted({w for _k, _t, ws in cells for w in ws})
    try:
        answer = spellCheck(words)
    except NameError:
        answer = None
    unknown = None
    if answer:
        try:
            unknown = json.loads(answer) if isinstance(answer, str) else answer
        except ValueError:
            unknown = None
    if not isinstance(unknown, dict):
        _status("Spelling needs the macOS spelling dictionary (not on this computer).")
        return
    if not unknown:
        _status("The spelling check is complete: no unknown words.")
        return
    ignored = set()
    changes = 0
    for key, text, ws in cells:
        for w in ws:
            if w not in unknown or w in ignored:
                continue
            sugs = [str(s) for s in (unknown.get(w) or [])]
            cur = _raw.get(key, "")
            pick = _spell_ask(w, key, cur, sugs)
            if pick == 1:
                continue
            if pick == 2:
                ignored.add(w)
                continue
            if pick == 3:
                new = inputbox("Change “" + w + "” to:", sugs[0] if sugs else w)
                if new is None or str(new) == w or str(new) == "":
                    continue
                new = str(new)
            elif pick == 4 and sugs:
                new = sugs[0]
            else:
                _status("Spelling stopped. " + str(changes) + " change(s) made.")
                return
            changed = _spell_replace(cur, w, new)
            if changed != cur:
                _checkpoint_cells([key])
                _raw[key] = changed
                recalc()
                _repaint()
                changes += 1
    _status("The spelling check is complete. " + str(changes) + " change(s) made.")
