"""Small .xlsx packages made part by part, for the import tests.

`package(sheets, ...)` writes a minimal valid workbook whose sheet parts hold
the given sheetData rows; any part can be replaced or added by name, so a
test shows exactly the XML it is about.
"""
import zipfile

NS = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
NS_R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
MAIN_CT = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"


def content_types(main=MAIN_CT):
    return ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="' + main + '"/></Types>')


def workbook(names, defined=""):
    sheets = "".join('<sheet name="%s" sheetId="%d" r:id="rId%d"/>' % (n, i + 1, i + 1)
                     for i, n in enumerate(names))
    return '<workbook %s %s><sheets>%s</sheets>%s</workbook>' % (
        NS, NS_R, sheets, "<definedNames>" + defined + "</definedNames>" if defined else "")


def workbook_rels(count, target="worksheets/sheet%d.xml"):
    return ('<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            + "".join('<Relationship Id="rId%d" Type="%s/worksheet" Target="%s"/>'
                      % (i + 1, REL, target % (i + 1) if "%d" in target else target) for i in range(count))
            + "</Relationships>")


def sheet(data, head="", tail=""):
    return "<worksheet %s %s>%s<sheetData>%s</sheetData>%s</worksheet>" % (NS, NS_R, head, data, tail)


def parts(sheets, defined=""):
    """The parts of a workbook of named sheets: {name: sheetData xml}."""
    names = list(sheets)
    out = {"[Content_Types].xml": content_types(), "xl/workbook.xml": workbook(names, defined),
           "xl/_rels/workbook.xml.rels": workbook_rels(len(names))}
    for i, n in enumerate(names):
        out["xl/worksheets/sheet%d.xml" % (i + 1)] = sheet(sheets[n])
    return out


def write(path, partmap, compression=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(path, "w", compression) as z:
        for name, text in partmap.items():
            z.writestr(name, text.encode("utf-8") if isinstance(text, str) else text)
    return path


def patch_declared_size(path, member, size):
    """Rewrites the declared uncompressed size of one member, in both its
    local header and the central directory; the data stay as they are."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    name = member.encode("utf-8")
    at = 0
    while True:
        at = data.find(name, at)
        if at < 0:
            break
        if data[at - 30:at - 26] == b"PK\x03\x04":
            data[at - 8:at - 4] = size.to_bytes(4, "little")
        elif data[at - 46:at - 42] == b"PK\x01\x02":
            data[at - 22:at - 18] = size.to_bytes(4, "little")
        at += len(name)
    with open(path, "wb") as f:
        f.write(bytes(data))
