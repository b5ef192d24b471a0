#!/usr/bin/env python3
"""Reads an .xls workbook with xlrd, an independent reader, and prints its
first sheet as JSON: {"sheets": [names], "name": first sheet's name,
"rows": [[[type, value], ...], ...]} with type "number", "text" or "empty"."""
import json
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
kinds = {xlrd.XL_CELL_NUMBER: "number", xlrd.XL_CELL_TEXT: "text", xlrd.XL_CELL_EMPTY: "empty"}
rows = []
for r in range(sheet.nrows):
    rows.append([[kinds.get(c.ctype, str(c.ctype)), c.value] for c in sheet.row(r)])
json.dump({"sheets": book.sheet_names(), "name": sheet.name, "rows": rows}, sys.stdout, ensure_ascii=False)
