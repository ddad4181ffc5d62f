#!/usr/bin/env python3
"""Re-creates the seed corpora of the fuzz targets from the tree's own files (templates, form
resources and the texts the tests use). Run from anywhere: fuzz/seeds.py"""
import hashlib, pathlib, re

root = pathlib.Path(__file__).resolve().parent.parent
corpus = root / "fuzz" / "corpus"


def put(target, data):
    if isinstance(data, str):
        data = data.encode()
    d = corpus / target
    d.mkdir(parents=True, exist_ok=True)
    (d / hashlib.sha1(data).hexdigest()[:16]).write_bytes(data)


def cpp_strings(path):
    """Raw strings and plain string literals of a C++ source, decoded."""
    text = path.read_text(encoding="utf-8")
    out = [m.group(1) for m in re.finditer(r'R"\((.*?)\)"', text, re.S)]
    for m in re.finditer(r'"((?:[^"\\\n]|\\.)*)"', text):
        s = m.group(1)
        try:
            s = s.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode("utf-8")
        except (UnicodeDecodeError, UnicodeEncodeError):
            continue
        out.append(s)
    return out


# templates: the whole workbook and each of its sheets with the styles
tpl = (root / "templates/ReportTemplates/AmountReport_KV.xls").read_text(encoding="utf-8")
head = tpl[: tpl.index("<Worksheet")]
sheets = re.findall(r"<Worksheet.*?</Worksheet>", tpl, re.S)
put("fuzz_template", tpl)
for s in sheets[:40]:
    put("fuzz_template", head + s + "</Workbook>")
for f in (root / "tests/platform/excel").glob("*.cpp"):
    for s in cpp_strings(f):
        if "<Worksheet" in s or "<Workbook" in s:
            put("fuzz_template", s)

# cell expressions: the expression rows of the template's sheets, tab-separated
for s in sheets:
    rows = []
    for r in re.findall(r"<Row.*?</Row>", s, re.S):
        cells = re.findall(r'<Data ss:Type="String"[^>]*>([^<]*)</Data>', r)
        if any("#" in c for c in cells):
            rows.append("\t".join(c.replace("&amp;", "&") for c in cells[:6]))
    if rows:
        put("fuzz_cellexpr", "\n".join(rows[:5]))
put("fuzz_cellexpr", "#Title\tReport\n#DS.CLIENT\t#SUM(DS.AMOUNT)\n#DS.CARD\t#DS.AMOUNT\t=RC[-1]*2\n"
                     "f1\t#DS.CLIENT\t#SUM(DS.AMOUNT)\ntotal\t#SUM(DS.AMOUNT)\t#Num\t#When")

# formulas: two bytes place the cell, the rest is the formula
formulas = set(re.findall(r'ss:Formula="([^"]*)"', tpl))
for f in (root / "tests/platform/excel").glob("*.cpp"):
    formulas.update(s for s in cpp_strings(f) if s.startswith("=") and len(s) > 1)
for i, f in enumerate(sorted(formulas)):
    put("fuzz_formula", bytes([5 + i % 7, 3 + i % 5]) + f.replace("&quot;", '"').replace("&amp;", "&").encode())

# form resources: every resource of the tree
for f in sorted(root.glob("src/**/*.dfm")) + sorted(root.glob("tests/**/*.dfm")):
    put("fuzz_resource", f.read_bytes())

# INI files: the tests' samples and the settings the console writes
for f in (root / "tests/platform/win").glob("test_inifiles.cpp"):
    text = f.read_text(encoding="utf-8")
    m = re.search(r"kSample =\s*((?:\s*\"(?:[^\"\\]|\\.)*\"\s*)+);", text)
    if m:
        put("fuzz_ini", "".join(bytes(s, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
                                for s in re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(1))))
put("fuzz_ini", "[COM_SETTINGS]\nRepTmpltFldr=/tmp/t\n[E-MAIL]\nSrv=smtp.example.com\nPort=465\nUSESSL=1\n"
                "Usr=u\nFrom=a@example.com\nSbct=Отчёты\nTLS=implicit\nTimeout=30\n")

# filter texts of data sets
for s in cpp_strings(root / "tests/platform/vcl/test_filter.cpp"):
    if any(op in s for op in ("=", "<", ">")) and len(s) < 200:
        put("fuzz_filter", s.replace("RCHECK", "RCHECK").replace("client_id", "ID"))
for s in ("ID=1", "(RCHECK='+') OR (AMOUNT > 5)", "NOT (NAME = 'O''Brien')", "DT >= '01.01.2026' AND FLAG = 1",
          "BIG <> 5000000000", "NAME = 'Иванов' and not ID=3"):
    put("fuzz_filter", s)

# grid filter lines and sort orders
for s in ("NAME CONTAINS ООО \"Ромашка\"", "ID >= 10", "AMOUNT <> 1,5", "DT < 01.02.2026", "FLAG = 1", "ID >="):
    put("fuzz_gridfilter", s)
for s in ("NAME DESC,ID", " name  desc , id asc ", "ID;DELETE", "ID DESC DESC", "NAME COLLATE NOCASE", "ID,", ""):
    put("fuzz_sortorder", s)

# RTF: every document of the word tests; replace cases as document, NUL, find, NUL, replacement
for f in sorted((root / "tests/platform/word").glob("*.[ch]*")):
    text = f.read_text(encoding="utf-8")
    for s in re.findall(r'R"\((\{\\rtf.*?)\)"', text, re.S):
        put("fuzz_rtf", s)
    for doc, find, repl in re.findall(r'R"\((\{\\rtf.*?)\)",\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"', text, re.S):
        put("fuzz_rtf", doc + "\0" + find + "\0" + repl)
