// Every box of every window that takes a number key by key, and every number
// cell of every grid, takes a number as the desktop writes it: typed on an
// English, German, French and Swiss desktop, each key lands (a key is never
// lost between others, so digits never join), and a grid cell stores the
// number the table gives for that desktop or keeps what it held and refuses
// the text by its column's name.
#include "EveryWindow.h"

#include "core/Numbers.h"
#include "platform/NumberValidator.h"
#include "platform/SpreadGrid.h"
#include "support/Fixture.h"
#include "support/TypedNumbers.h"
#include "support/TypedText.h"

#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>

#include <algorithm>
#include <cmath>

using namespace qv;
using qv::test::QvTest;

namespace {

class NumberBoxesTest : public QvTest {
protected:
    bool openDatabasesAtSetUp() const override { return false; }
};

// A box that takes a number key by key: one with a number validator (which
// the box's other rules may have taken inside their own).
bool TakesNumbers(const QLineEdit* box)
{
    const QObjectList children = box->children();
    return std::any_of(children.begin(), children.end(),
                       [](const QObject* o) { return dynamic_cast<const NumberValidator*>(o) != nullptr; });
}

// A grid's number cells that a person can edit: per column, the first of
// its visible rows whose cell is of kind number or whole number.
QList<QPoint> NumberCells(SpreadGrid* g)
{
    QList<QPoint> cells;
    if (g->maxRows() < 1 || !g->isEnabled()) return cells;
    const int col = g->col(), row = g->row();
    for (int c = 1; c <= g->maxCols(); ++c) {
        if (g->isColHidden(c)) continue;
        for (int r = 1; r <= std::min(g->maxRows(), 60); ++r) {
            g->setPosition(c, r);
            const SpreadGrid::CellType type = g->cellType();
            if ((type == SpreadGrid::CellNumber || type == SpreadGrid::CellInteger) && !g->lock() && !g->rowHidden(r)) {
                cells << QPoint(c, r);
                break;
            }
        }
    }
    g->setPosition(col, row);
    return cells;
}

TEST_F(NumberBoxesTest, EveryNumberBoxAndCellTakesTheDesktopsNumbers)
{
    if (!qv::test::InLocaleChild()) {
        for (const char* locale : qv::test::TypedNumberLocales) EXPECT_TRUE(qv::test::RunTestInLocale(locale)) << locale;
        return;
    }
    ASSERT_GT(qv::test::EveryWindow().size(), 40u) << "the windows are found by their declarations";
    qv::test::SeedTypicalDay();
    // Windows answer edits in their own ways (a recalculation, a question);
    // what matters here is what the box holds and the cell stores.
    responder().allowUnplanned();
    int boxes = 0;
    int cells = 0;
    int refusedByName = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        for (QLineEdit* found : w->findChildren<QLineEdit*>()) {
            const QPointer<QLineEdit> box(found);
            if (!TakesNumbers(box) || !box->isEnabled() || box->isReadOnly()) continue;
            // A grid's editor is tried with its cell below.
            if (qobject_cast<QTableView*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr)) continue;
            ++boxes;
            const std::string where = (window + QLatin1Char(' ') + box->objectName()).toStdString();
            for (const qv::test::TypedCase& c : qv::test::TypedCases) {
                const QString typed = QString::fromUtf8(c.text);
                if (typed.startsWith(QLatin1Char('-'))) continue;   // a box of amounts refuses the sign itself
                qv::test::TypeInto(box, typed);
                ASSERT_TRUE(box) << where << ": the window closed as its box was typed into";
                // No key is lost between others into another number: the box
                // holds the start of what was typed, or (a digit beyond the
                // box's whole digits refused) a text that is no number.
                EXPECT_TRUE(typed.startsWith(box->text()) || !NumberValidator::Read(box->text()))
                    << where << " typed " << c.text << ", holds " << box->text().toStdString();
                const std::optional<double> expected = qv::test::TypedValueHere(c);
                if (box->text() == typed && expected) EXPECT_EQ(NumberValidator::Read(typed), expected) << where << " " << c.text;
            }
            box->clear();
        }
        for (SpreadGrid* g : w->findChildren<SpreadGrid*>()) {
            const QPointer<SpreadGrid> grid(g);
            for (const QPoint& at : NumberCells(g)) {
                const int col = at.x(), row = at.y();
                g->setPosition(col, row);
                const bool whole = g->cellType() == SpreadGrid::CellInteger || g->typeDecimals() == 0;
                const double least = g->typeNumberMin(), most = g->typeNumberMax();
                QString name = g->cellText(col, 0).simplified();
                if (name.isEmpty()) name = g->cellText(1, row).simplified();
                const std::string where = QStringLiteral("%1 %2 cell %3,%4 (%5)")
                                              .arg(window, g->objectName())
                                              .arg(col)
                                              .arg(row)
                                              .arg(name)
                                              .toStdString();
                ++cells;
                for (const qv::test::TypedCase& c : qv::test::TypedCases) {
                    if (!grid) {
                        ADD_FAILURE() << where << ": the grid went away as its cells were typed into";
                        return;
                    }
                    const QString typed = QString::fromUtf8(c.text);
                    if (typed.startsWith(QLatin1Char('-'))) continue;
                    g->setActiveCell(col, row);
                    g->setEditMode(true);
                    auto* editor = qobject_cast<QLineEdit*>(g->view()->indexWidget(g->view()->model()->index(row - 1, col - 1)));
                    if (!editor) {
                        g->setEditMode(false);
                        break;   // the window keeps the grid from editing
                    }
                    qv::test::TypeInto(editor, typed);
                    const QString held = editor->text();
                    EXPECT_TRUE(typed.startsWith(held) || !NumberValidator::Read(held))
                        << where << " typed " << c.text << ", holds " << held.toStdString();
                    g->setPosition(col, row);
                    const QString before = g->value();
                    responder().clearMessages();
                    g->setEditMode(false);
                    qv::test::QvTest::processEvents();
                    if (!grid) {
                        ADD_FAILURE() << where << ": the grid went away as its cell " << c.text << " was stored";
                        return;
                    }
                    g->setPosition(col, row);
                    const QString stored = g->value();
                    const std::optional<double> expected = held == typed ? qv::test::TypedValueHere(c) : std::nullopt;
                    const bool refusedFraction = expected && whole && *expected != std::floor(*expected);
                    // A number past the cell's range is refused, never stored as the range's end.
                    const bool outOfRange = expected && (*expected < least || *expected > most);
                    if (held != typed) continue;
                    if (expected && !refusedFraction && !outOfRange) {
                        EXPECT_EQ(stored, PlainNumber(*expected)) << where << " typed " << c.text;
                    } else {
                        const QString message = QStringLiteral("Please enter a %1")
                                                    .arg(refusedFraction ? QStringLiteral("whole number") : QStringLiteral("number"));
                        const QStringList said = responder().messageTexts();
                        const bool named = std::any_of(said.begin(), said.end(), [&](const QString& m) { return m.startsWith(message); });
                        EXPECT_TRUE(named) << where << " typed " << c.text << ": said " << said.join(" / ").toStdString();
                        EXPECT_EQ(stored, before) << where << " typed " << c.text;
                        if (named) ++refusedByName;
                    }
                }
            }
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GT(boxes, 5);
    EXPECT_GT(cells, 5);
    EXPECT_GT(refusedByName, cells);
}

// Every figure a window writes into a box or a text cell for editing is in
// the desktop's form: on a German desktop no editable box or text cell holds
// a figure with the point ("82.125"), which would be read back a thousand
// times larger (or, as "5.9", pass as a number only by chance).
TEST_F(NumberBoxesTest, EveryFigureAWindowWritesForEditingIsInTheDesktopsForm)
{
    if (!qv::test::InLocaleChild()) {
        EXPECT_TRUE(qv::test::RunTestInLocale("de_DE.UTF-8"));
        return;
    }
    qv::test::SeedTypicalDay();
    responder().allowUnplanned();
    static const QRegularExpression pointFigure(QStringLiteral("^\\s*-?\\d+\\.\\d+\\s*$"));
    QStringList past;
    int looked = 0;
    const bool loaded = qv::test::WalkEveryWindow([&](const QString& window, QWidget* w) {
        for (const QLineEdit* box : w->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->isEnabled()) continue;
            // A grid's open editor is its cell, looked at below.
            if (qobject_cast<QTableView*>(box->parentWidget() ? box->parentWidget()->parentWidget() : nullptr)) continue;
            ++looked;
            if (pointFigure.match(box->text()).hasMatch()) past << window + QLatin1Char(' ') + box->objectName() + QStringLiteral(": ") + box->text();
        }
        for (SpreadGrid* g : w->findChildren<SpreadGrid*>()) {
            const int col = g->col(), row = g->row();
            for (int r = 1; r <= std::min(g->maxRows(), 60); ++r)
                for (int c = 1; c <= g->maxCols(); ++c) {
                    g->setPosition(c, r);
                    if (g->cellType() != SpreadGrid::CellEdit || g->lock()) continue;
                    ++looked;
                    const QString shown = g->view()->model()->index(r - 1, c - 1).data(Qt::DisplayRole).toString();
                    if (pointFigure.match(shown).hasMatch())
                        past << QStringLiteral("%1 %2 cell %3,%4: %5").arg(window, g->objectName()).arg(c).arg(r).arg(shown);
                }
            g->setPosition(col, row);
        }
    });
    ASSERT_TRUE(loaded) << "the main window did not load";
    EXPECT_GT(looked, 100);
    EXPECT_TRUE(past.isEmpty()) << past.join(QLatin1Char('\n')).toStdString();
}

} // namespace
