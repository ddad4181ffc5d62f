#!/usr/bin/env python3
"""Prints what openpyxl reads of an xlsx file, in a stable text, so that two files can be compared:
cells (values, cached results, types, number formats, fonts, fills, borders, alignment,
protection), merges, columns, rows, print titles, page setup, margins, header and footer, breaks
and frozen panes."""
import sys

import openpyxl


def color(c, font=False):
    if c is None:
        return None
    if c.type == "rgb":
        return c.rgb
    if c.type == "theme":
        # the text colour of the theme is the automatic colour of a font...
        return None if font and c.theme == 1 else "theme%d" % c.theme
    if c.type == "indexed":
        # as is the system's text colour
        return None if font and c.indexed == 64 else "indexed%d" % c.indexed
    return "auto"


def value(v):
    if isinstance(v, (int, float)) and not isinstance(v, bool):
        # one number, whether its text has a point or not, to 15 digits (the library writes 16)
        return format(float(v), ".15g")
    if hasattr(v, "isoformat"):
        return v.isoformat()
    return repr(v)


def style(o):
    f, fl, b, a = o.font, o.fill, o.border, o.alignment
    return [
        o.number_format,
        [f.name, f.sz, f.b, f.i, f.strike, f.u, color(f.color, True)],
        [fl.patternType, color(fl.fgColor), color(fl.bgColor)] if fl.patternType else None,
        [[s.style, color(s.color)] for s in (b.left, b.right, b.top, b.bottom)],
        [a.horizontal, a.vertical, a.wrap_text, a.shrink_to_fit, a.indent, a.text_rotation],
        o.protection.locked,
    ]


def main(path):
    wb = openpyxl.load_workbook(path)
    cached = openpyxl.load_workbook(path, data_only=True)
    out = []
    for ws in wb.worksheets:
        wc = cached[ws.title]
        out.append("sheet %r" % ws.title)
        out.append("size %d %d" % (ws.max_row, ws.max_column))
        for row in ws.iter_rows():
            for c in row:
                if c.value is None and not c.has_style:
                    continue
                out.append("%s %s %s %s %r" % (c.coordinate, c.data_type, value(c.value), value(wc[c.coordinate].value), style(c)))
        out.append("merged %s" % sorted(str(r) for r in ws.merged_cells.ranges))
        for k in sorted(ws.column_dimensions, key=lambda k: openpyxl.utils.column_index_from_string(k)):
            d = ws.column_dimensions[k]
            out.append("col %s %s %s %s %s %r" % (k, d.min, d.max, d.width, d.hidden, style(d)))
        for k in sorted(ws.row_dimensions):
            d = ws.row_dimensions[k]
            out.append("row %s %s %s %s" % (k, d.ht, d.hidden, d.customHeight))
        out.append("format %s %s" % (ws.sheet_format.defaultRowHeight, ws.sheet_format.customHeight))
        out.append("titles %s %s" % (ws.print_title_rows, ws.print_title_cols))
        ps = ws.page_setup
        out.append("setup %s %s %s %s %s %s" % (ps.orientation, ps.paperSize, ps.scale, ps.fitToWidth, ps.fitToHeight,
                                                ws.sheet_properties.pageSetUpPr.fitToPage if ws.sheet_properties.pageSetUpPr else None))
        po = ws.print_options
        out.append("print %s %s %s" % (po.horizontalCentered, po.verticalCentered, po.gridLines))
        m = ws.page_margins
        out.append("margins %s %s %s %s %s %s" % (m.left, m.right, m.top, m.bottom, m.header, m.footer))
        hf = ws.HeaderFooter
        for name, part in (("header", hf.oddHeader), ("footer", hf.oddFooter)):
            out.append("%s %r %r %r" % (name, part.left.text, part.center.text, part.right.text))
        out.append("breaks %s" % [b.id for b in ws.row_breaks.brk])
        out.append("freeze %s" % ws.freeze_panes)
        sel = ws.sheet_view.selection
        out.append("selection %s" % [(s.pane, s.activeCell, str(s.sqref)) for s in sel])
    print("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
