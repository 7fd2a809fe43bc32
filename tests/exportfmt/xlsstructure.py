#!/usr/bin/python3
# Prints how a spreadsheet reader sees the first sheet of an .xls file: its
# name, merged ranges, column widths, and for every cell of the first rows its
# number format, with "*" before it when the cell's font is bold.
#
#   xlsstructure.py FILE [ROWS]
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
print("sheet", sheet.name)
for r0, r1, c0, c1 in sorted(sheet.merged_cells):
    print("merged rows %d-%d columns %d-%d" % (r0, r1 - 1, c0, c1 - 1))
for column, info in sorted(sheet.colinfo_map.items()):
    print("width", column, info.width)
rows = min(sheet.nrows, int(sys.argv[2])) if len(sys.argv) > 2 else sheet.nrows
for r in range(rows):
    cells = []
    for c in range(sheet.ncols):
        xf = book.xf_list[sheet.cell_xf_index(r, c)]
        bold = book.font_list[xf.font_index].weight >= 700
        cells.append(("*" if bold else "") + book.format_map[xf.format_key].format_str)
    print("row", r, "|".join(cells))
