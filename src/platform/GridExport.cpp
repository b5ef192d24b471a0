/*
 * Turns a grid into a table of strings and saves it as delimited text or as a workbook. Both
 * exports take their rows from ShownTable and build the complete output in memory before
 * WriteWhole touches the disk. Failures come back as text in the result.
 */
#include "platform/GridExport.h"

#include "platform/OneLineBox.h"
#include "platform/SpreadGrid.h"
#include "platform/XlsWriter.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qv {

namespace {

GridExportResult WriteWhole(const QString& path, const QByteArray& bytes)
{
    GridExportResult result;
    if (QFileInfo(path).isDir()) {
        result.error = QStringLiteral("it is a folder");
        return result;
    }
    QSaveFile file(path);
    // The commit comes last, so a failed open or a short write leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        result.error = file.errorString();
        file.cancelWriting();
        return result;
    }
    result.written = true;
    return result;
}

// A cell as the text file holds it: on one line and without the delimiters,
// so that each row keeps its columns whatever a cell holds (a stored name
// with a tab or a line break in it).
QString TextCell(const QString& text, const QString& cellDelimiter, const QString& rowDelimiter)
{
    QString cell = OneLine(text);
    for (const QString& delimiter : {cellDelimiter, rowDelimiter})
        if (!delimiter.isEmpty()) cell.replace(delimiter, QStringLiteral(" "));
    return cell;
}

} // namespace

QList<QStringList> ShownTable(const SpreadGrid& grid)
{
    QList<int> cols;
    // Gathered once so that all rows share the same columns: of 4 with column 2 hidden, 1, 3 and 4
    // stay.
    for (int c = 1; c <= grid.maxCols(); ++c)
        if (!grid.isColHidden(c)) cols << c;
    QList<QStringList> rows;
    for (int r = 0; r <= grid.maxRows(); ++r) {
        // Row 0, the header, is kept without asking whether it is hidden.
        if (r > 0 && grid.rowHidden(r)) continue;
        QStringList row;
        row.reserve(cols.size());
        for (int c : cols) row << grid.cellText(c, r);
        rows << row;
    }
    return rows;
}

GridExportResult ExportGridToText(const SpreadGrid& grid, const QString& path, const QString& cellDelimiter,
                                  const QString& rowDelimiter)
{
    QString text;
    for (const QStringList& row : ShownTable(grid)) {
        for (qsizetype c = 0; c < row.size(); ++c)
            text += (c > 0 ? cellDelimiter : QString()) + TextCell(row[c], cellDelimiter, rowDelimiter);
        text += rowDelimiter;
    }
    return WriteWhole(path, text.toUtf8());
}

GridExportResult ExportGridToExcel(const SpreadGrid& grid, const QString& path, const QString& sheetName)
{
    const XlsResult workbook = MakeXlsWorkbook(sheetName, ShownTable(grid));
    // Empty bytes mean the workbook was refused; returning here leaves the file at the path
    // untouched.
    if (workbook.bytes.isEmpty()) return {false, workbook.error};
    return WriteWhole(path, workbook.bytes);
}

} // namespace qv
