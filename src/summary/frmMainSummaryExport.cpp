// The progress window's Export: the grid of the page in front to a
// tab-separated text file or an Excel 97 workbook, with a line per export in
// export.log.
#include "summary/frmMainSummary.h"

#include "core/Paths.h"
#include "platform/GridExport.h"
#include "platform/Interaction.h"
#include "platform/SaveTypeDialog.h"
#include "platform/SpreadGrid.h"
#include "summary/SummaryPageKit.h"

#include <QDateEdit>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>

namespace qv {

using namespace summary;

namespace {

const QString TextType = QStringLiteral("Text file (*.txt)");
const QString ExcelType = QStringLiteral("Excel file (*.xls)");

// Appends one line to export.log (owner-only): the time, the file, the kind,
// the rows and the result.
void LogExport(const QString& path, const QString& kind, int rows, const GridExportResult& result)
{
    const QString log = ProgramPath(QStringLiteral("export.log"));
    QFile file(log);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning("%s: %s", qPrintable(log), qPrintable(file.errorString()));
        return;
    }
    MakePrivateFile(log);
    const QString line = QStringLiteral("%1\t%2\t%3\t%4 rows\t%5\n")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate), path, kind)
                             .arg(rows)
                             .arg(result.written ? QStringLiteral("written")
                                                 : QStringLiteral("not written: ") + result.error);
    file.write(line.toUtf8());
}

// Whether the file lies in the program folder or a folder under it, links
// resolved.
bool InProgramFolder(const QString& path)
{
    const QString folder = QFileInfo(ProgramFolder()).canonicalFilePath();
    const QString parent = QFileInfo(QFileInfo(path).absolutePath()).canonicalFilePath();
    if (folder.isEmpty() || parent.isEmpty()) return false;
    return parent == folder || parent.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString ExportFileName(const QString& caption, const QDate& first, const QDate& last)
{
    QString name = caption;
    name.remove(QStringLiteral("- ")).replace(QLatin1Char('/'), QLatin1Char(' '));
    const QLocale locale = QLocale::system();
    return name + QLatin1Char(' ') + locale.toString(first, QStringLiteral("MMMM dd yyyy")) + QStringLiteral(" to ") +
           locale.toString(last, QStringLiteral("MMMM dd yyyy"));
}

QString ExportSheetName(const QString& caption)
{
    QString name = caption;
    for (QChar c : QStringLiteral(":\\/?*[]")) name.replace(c, QLatin1Char('-'));
    return name.left(31);
}

void frmMainSummary::cmdExport_Click()
{
    const QString proposed =
        ExportFileName(SummaryTab->tabText(SummaryTab->currentIndex()), txtStartDate->date(), txtEndDate->date());
    const QString path = GetSaveFileNameAndType(QString(), ProgramFolder(), proposed, TextType + QStringLiteral(";;") + ExcelType,
                                                nullptr);
    if (path.isEmpty()) return;

    // The page and its grid as they are now.
    const QString caption = SummaryTab->tabText(SummaryTab->currentIndex());
    QWidget* page = SummaryTab->currentWidget();
    SpreadGrid* grid = page ? page->findChild<SpreadGrid*>() : nullptr;
    if (!grid) return;
    const bool excel = path.endsWith(QLatin1String("xls"), Qt::CaseSensitive);
    const GridExportResult result =
        excel ? ExportGridToExcel(*grid, path, ExportSheetName(caption)) : ExportGridToText(*grid, path);
    LogExport(path, excel ? QStringLiteral("xls") : QStringLiteral("text"), grid->maxRows() + 1, result);
    if (!result.written) {
        MsgBox(QStringLiteral("The file \"%1\" could not be written: %2").arg(path, result.error), vbExclamation,
               QStringLiteral("Message"));
        return;
    }
    // In the program folder the export keeps to its owner, as the health log
    // there does; a file the person saves anywhere else has the mode the
    // desktop gives new files (or keeps the mode of the file it replaced).
    if (InProgramFolder(path)) MakePrivateFile(path);
    MsgBox(QStringLiteral("Export Complete."), vbInformation, QStringLiteral("Message"));
}

} // namespace qv
