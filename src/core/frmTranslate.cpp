/*
 * Edits the translation captions of one language at a time in a grid. Load fills the language box
 * and selects an entry, which runs cboLanguage_Click to read that language's rows; cmdSave_Click
 * writes them back. Grid row 0 holds the headings and column 0 each caption's key, which saving
 * needs to find the row again. Whether the Save button is enabled doubles as the mark for unsaved
 * changes: an edit sets it, loading or saving clears it, and QueryUnload tests it.
 */
#include "core/frmTranslate.h"

#include "core/Database.h"
#include "core/Localisation.h"
#include "core/TranslationRows.h"
#include "core/globals.h"
#include "platform/Colors.h"
#include "platform/Interaction.h"
#include "platform/SpreadGrid.h"
#include "platform/Twips.h"
#include "platform/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSqlDriver>
#include <QSqlRecord>
#include <algorithm>

namespace qv {

namespace {

constexpr qint64 ReadOnlyBack = 16579836;   // &HFCFCFC, a very light grey

} // namespace

frmTranslate::frmTranslate()
{
    setWindowTitle(QStringLiteral("Translate"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SizeTwips(this, 11190, 7275);
    setFixedSize(size());

    Label1 = new QLabel(QStringLiteral("Select Language"), this);
    PlaceTwips(Label1, 120, 150, 1500, 255);
    cboLanguage = new QComboBox(this);
    PlaceTwips(cboLanguage, 1680, 90, 2655, 330);
    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    PlaceTwips(cmdSave, 4500, 60, 1215, 375);
    cmdSave->setEnabled(false);
    SSTrans = new SpreadGrid(this);
    PlaceTwips(SSTrans, 30, 525, 11115, 6750);

    SetControlKind(Label1, ControlKind::Label);
    SetControlKind(cboLanguage, ControlKind::ComboBox);
    SetControlKind(SSTrans, ControlKind::Spread);

    connect(cboLanguage, &QComboBox::currentIndexChanged, this, [this] { cboLanguage_Click(); });
    connect(SSTrans, &SpreadGrid::changed, this, [this](int, int) { cmdSave->setEnabled(true); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
}

void frmTranslate::Load()
{
    TranslateForm(this);

    SSTrans->setMaxRows(0);
    SSTrans->setMaxCols(3);
    SSTrans->setCellText(1, 0, QStringLiteral("Form Name"));
    SSTrans->setCellText(2, 0, QStringLiteral("English"));
    SSTrans->setCellText(3, 0, cboLanguage->currentText());
    // Width 0 hides the form name column; its number stays taken, so English is column 2 and the
    // translation column 3.
    SSTrans->setColWidthTwips(1, 0);
    SSTrans->setColWidthTwips(2, 4000);
    SSTrans->setColWidthTwips(3, 4000);

    // One entry per language column, alphabetically, with its position.
    QList<std::pair<QString, int>> languages;
    if (HasTranslations()) {
        const QStringList columns = TranslationColumns();
        // The first two columns are not languages, so positions count from 2. The position is kept
        // with the name because sorting changes the order: with Spanish at 2 and French at 3, the
        // box lists French (3) before Spanish (2).
        for (int i = 2; i < columns.size(); ++i) languages.append({columns[i], i});
    }
    std::stable_sort(languages.begin(), languages.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });
    {
        // Without the blocker the first name added would be selected and its rows read at once.
        // Ending on -1 makes the selection below a real change, even to index 0, so that it loads
        // the rows.
        const QSignalBlocker blocker(cboLanguage);
        cboLanguage->clear();
        for (const auto& [name, position] : languages) cboLanguage->addItem(name, position);
        cboLanguage->setCurrentIndex(-1);
    }
    if (cboLanguage->count() == 0) return;
    // The user's own language first, else the alphabetically first.
    int index = LanguageName.isEmpty() ? -1 : cboLanguage->findText(LanguageName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If the name is not found, the user's language is looked up by its column position.
    if (index < 0 && LanguageColumn >= 2) index = cboLanguage->findData(int(LanguageColumn));
    // With no match, -1 becomes 0, the alphabetically first language.
    cboLanguage->setCurrentIndex(std::max(0, index));
}

void frmTranslate::QueryUnload(bool& cancel, UnloadMode mode)
{
    // No unsaved changes, so the window closes without a question.
    if (!cmdSave->isEnabled()) return;
    // Asked to end from outside, nothing is asked: the changes not saved stay unsaved.
    if (mode == vbAppWindows) return;
    switch (MsgBox(QStringLiteral("Save the changes to the translations?"), vbYesNoCancel | vbQuestion, windowTitle())) {
    case vbYes: {
        // A save that fails says why and offers to close without it.
        std::optional<Failure> failed;
        // Three outcomes: a successful save lets the window close; a failure lets it close only if
        // the user agrees to lose the changes; false without a failure means that nothing could be
        // saved, and the window stays open.
        if (!cmdSave_Click(&failed))
            cancel = !failed || !AskCloseWithoutSaving(*failed, QStringLiteral("The translations could not be saved"));
        break;
    }
    case vbNo: break;
    default: cancel = true; break;
    }
}

void frmTranslate::cboLanguage_Click()
{
    if (cboLanguage->currentIndex() < 0) return;
    const int position = cboLanguage->currentData().toInt();

    QList<TranslationLine> lines;
    try {
        lines = TranslationLines(position);
    } catch (const Failure& f) {
        ShowFailure(f, QStringLiteral("The translations could not be read"), QStringLiteral("Message"));
        return;
    }

    SSTrans->setRedraw(false);
    SSTrans->setMaxRows(0);
    SSTrans->setCellText(3, 0, cboLanguage->currentText());
    SSTrans->setMaxRows(int(lines.size()));
    // Grid rows count from 1 and the list from 0, so row 1 shows lines[0].
    for (int r = 1; r <= lines.size(); ++r) {
        const TranslationLine& line = lines[r - 1];
        SSTrans->setCellText(0, r, line.key);
        // Only the form name and English columns are locked; column 3 stays open for editing.
        for (int c = 1; c <= 2; ++c) {
            SSTrans->setPosition(c, r);
            SSTrans->setCellType(SpreadGrid::CellStatic);
            SSTrans->setLock(true);
            SSTrans->setBackColor(ColorFromNumber(ReadOnlyBack));
        }
        SSTrans->setCellText(2, r, line.english);
        SSTrans->setCellText(3, r, line.translation);
    }
    SSTrans->setRedraw(true);
    // The rows are those stored: edits of the language left are dropped.
    cmdSave->setEnabled(false);
    // The first call comes from Load, when the window may not be visible yet.
    if (isVisible()) SSTrans->setFocus();
}

// Returns true only once the texts are stored. With `failed` given, a failure is handed to the
// caller instead of being shown, so that QueryUnload can ask its own question about it.
bool frmTranslate::cmdSave_Click(std::optional<Failure>* failed)
{
    if (SSTrans->maxRows() == 0 || cboLanguage->currentIndex() < 0) return false;
    const int position = cboLanguage->currentData().toInt();
    const QStringList columns = TranslationColumns();
    // The columns are read anew, so the position is checked again before it is used as an index.
    if (position < 2 || position >= columns.size()) return false;
    QList<std::pair<qint64, QString>> texts;
    for (int r = 1; r <= SSTrans->maxRows(); ++r) {
        bool ok = false;
        const qint64 id = SSTrans->cellText(0, r).trimmed().toLongLong(&ok);
        // A row whose key is not a positive whole number is left out: " 12 " gives 12, while an
        // empty key or "0" is skipped. All other rows are written, changed or not.
        if (!ok || id <= 0) continue;
        QString text = SSTrans->cellText(3, r);
        if (text.isNull()) text = QLatin1String("");   // a cleared cell stores the empty text
        texts.append({id, text});
    }
    try {
        // Lives only inside the try block, so the busy pointer is gone before a message box
        // appears.
        const WaitCursor busy;
        SaveTranslations(columns[position], texts);
    } catch (const Failure& f) {
        if (failed) *failed = f;
        else ShowFailure(f, QStringLiteral("The translations could not be saved"), QStringLiteral("Message"));
        return false;
    }
    cmdSave->setEnabled(false);
    MsgBox(QStringLiteral("Translations Saved."), vbInformation, QStringLiteral("Message"));
    SSTrans->setFocus();
    return true;
}

void frmTranslate::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    // A resize may arrive before the constructor has created the grid.
    if (!SSTrans) return;
    // Worked out in twips: a page 11190 wide gives a grid 10990 wide. The height leaves out the
    // part above the grid and a further 500.
    const int width = std::abs(PixelsToTwipsX(pageSize().width()) - 200);
    const int height = std::abs(PixelsToTwipsY(pageSize().height()) - PixelsToTwipsY(SSTrans->y()) - 500);
    SSTrans->resize(TwipsToPixelsX(width), TwipsToPixelsY(height));
}

} // namespace qv
