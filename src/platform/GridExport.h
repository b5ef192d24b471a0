// The spreadsheet grid's two exports, as the grid of the original platform
// had them: delimited text and an Excel 97 workbook. Each writes the grid as
// the person sees it (ShownTable) and replaces the file whole or not at all.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

class SpreadGrid;

struct GridExportResult {
    bool written = false;
    QString error;   // why nothing was written, in words
};

// The header row, then every shown data row; in each, the shown columns from
// 1 (the row-header column and hidden columns left out), each cell's shown
// text.
QList<QStringList> ShownTable(const SpreadGrid& grid);

// UTF-8 text: cells not enclosed, `cellDelimiter` between cells,
// `rowDelimiter` after each row (the last too). A tab, CR, LF or delimiter
// inside a cell is written as a blank, so every row keeps its columns.
GridExportResult ExportGridToText(const SpreadGrid& grid, const QString& path,
                                  const QString& cellDelimiter = QStringLiteral("\t"),
                                  const QString& rowDelimiter = QStringLiteral("\r"));

// An Excel 97 workbook of one sheet (XlsWriter); a grid beyond 65,536 rows or
// 256 columns is refused and nothing written.
GridExportResult ExportGridToExcel(const SpreadGrid& grid, const QString& path, const QString& sheetName);

} // namespace qv
