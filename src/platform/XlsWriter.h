// XlsWriter: a workbook of one sheet as an Excel 97 file (BIFF8 records in
// the "Workbook" stream of an OLE2 compound file), the form the grid's .xls
// export writes.
//
// The globals hold BOF, CODEPAGE (UTF-16), WINDOW1, the fonts, the style and
// cell XFs, STYLE, BOUNDSHEET (with the sheet's offset), the shared string
// table (SST, split into CONTINUE records past 8,224 bytes) and EOF; the sheet
// holds BOF, DIMENSIONS, WINDOW2, a NUMBER for each cell whose text is wholly
// a number in point form ("1800.5", "-3", "0") and a LABELSST for any other
// non-empty text, then EOF.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The largest sheet BIFF8 holds.
inline constexpr int XlsMaxRows = 65536;
inline constexpr int XlsMaxCols = 256;

struct XlsResult {
    QByteArray bytes;   // the whole file; empty on failure
    QString error;      // why nothing was made, in words
};

// The workbook of one sheet named `sheetName` (at most 31 characters; the
// caller makes it a name Excel accepts) holding `rows` (row 0 first, each a
// row's cell texts from column 0).
XlsResult MakeXlsWorkbook(const QString& sheetName, const QList<QStringList>& rows);

// Whether a cell text is wholly a number in point form, so that it is
// written as a number.
bool XlsIsNumber(const QString& text, double* value = nullptr);

} // namespace qv
