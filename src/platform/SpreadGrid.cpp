/*
 * Builds a spreadsheet-like grid widget on a Qt table view. The storage keeps cells, columns and
 * rows with row 0 and column 0 as headers; the model shows it to Qt shifted by one, the delegate
 * makes editors and writes their text back, and the view turns keys, mouse and drops into the
 * widget's signals. Formulas are evaluated on demand and cached for one version of the content, so
 * a change must raise the version before the repaint. Changes of size drop the open editor first
 * and set a flag that keeps the view's own notices from passing for a person's actions.
 */
#include "platform/SpreadGrid.h"

#include "platform/Colors.h"

#include "platform/Interaction.h"
#include "platform/KeyCodes.h"
#include "platform/NumberValidator.h"
#include "platform/OneLineBox.h"
#include <QMouseEvent>
#include "platform/Twips.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSharedData>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QTime>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <functional>

namespace qv {

namespace {

constexpr int DefaultColWidthTwips = 9 * SpreadGrid::TwipsPerChar;
constexpr int DefaultRowHeaderWidthTwips = 4 * SpreadGrid::TwipsPerChar;

// --- formulas ------------------------------------------------------------------

enum FormulaError { NoError, ErrValue, ErrDiv0, ErrRef, ErrName, ErrCycle };

// NoError would fall into the default and read as "#VALUE!", so callers test the error before they
// ask for its text.
QString errorText(FormulaError e)
{
    switch (e) {
    case ErrDiv0: return QStringLiteral("#DIV/0!");
    case ErrRef: return QStringLiteral("#REF!");
    case ErrName: return QStringLiteral("#NAME?");
    case ErrCycle: return QStringLiteral("#CIRC!");
    default: return QStringLiteral("#VALUE!");
    }
}

// The value counts only while `error` is NoError.
struct Result {
    double value = 0;
    FormulaError error = NoError;
};


// A cell's kind and format. Cells share one until one of them changes it
// (copy on write), so a new row copies its column's format by reference.
struct CellFormat : QSharedData {
    SpreadGrid::CellType type = SpreadGrid::CellEdit;
    bool locked = false;
    // An invalid colour, here and in `back`, means that the cell has none of its own and takes the
    // desktop's.
    QColor fore;
    QColor back;
    bool bold = false;
    // 0 stands for the size of the grid's font.
    double fontSize = 0;
    SpreadGrid::HAlign align = SpreadGrid::AlignDefault;
    bool wrap = false;
    // A negative count means decimals as typed: the number is shown as it was written, without
    // rounding.
    int decimals = 2;
    // This wide range doubles as "no range set": wantedNumber names a range to the person only
    // when it is narrower than these two defaults.
    double min = -1e15;
    double max = 1e15;
    bool spin = false;
    double spinInc = 1;
    QStringList comboItems;
    bool comboEditable = false;
    int comboMaxDrop = 8;
    QString mask;
    bool time24 = false;
    QString buttonText;
    // 0 sets no limit on the length.
    int maxEditLen = 0;
};

// One format object serves all cells nobody has formatted, so making or copying such a cell costs
// a reference count and no copy of the strings and lists.
QSharedDataPointer<CellFormat> defaultFormat()
{
    static const QSharedDataPointer<CellFormat> format(new CellFormat);
    return format;
}

// A cell holds either a text or a formula. A formula that is not empty decides what the cell shows
// and is worth, and setting one clears the text, as setting a text clears the formula.
// `comboIndex` is the place of the text in the format's list of choices, -1 when it is not there.
struct Cell {
    QString text;
    QString formula;
    int comboIndex = -1;
    // Read through fmt(); written through edit(), which gives this cell a
    // format of its own when it shares one.
    QSharedDataPointer<CellFormat> f = defaultFormat();

    const CellFormat& fmt() const { return *f; }
    // The non-const access detaches the shared pointer, even when the caller only reads. Reading
    // through this would give the cell a copy of the format for nothing, so readers take fmt().
    CellFormat& edit() { return *f; }

    // A formula's result, cached for one version of the grid's content.
    enum EvalState : unsigned char { NotEvaluated, Evaluating, Evaluated };
    // The cached result counts only while this equals the version in the storage. That one starts
    // at 1 and this at 0, so a new cell is never taken for an evaluated one. The three cache
    // fields are mutable because const readers fill them.
    mutable quint64 evalVersion = 0;
    mutable EvalState evalState = NotEvaluated;
    mutable Result evalResult;

    Cell() = default;
    explicit Cell(const QSharedDataPointer<CellFormat>& format) : f(format) {}

    // The cell with its content removed and its format kept (shared).
    Cell formatOnly() const { return Cell(f); }
};

// The header cells are copies of one static cell and share its format until a header is formatted,
// when it gets its own.
Cell headerCell()
{
    static const Cell header = [] {
        Cell c;
        c.edit().type = SpreadGrid::CellStatic;
        return c;
    }();
    return header;
}

// Of `defaults` just the format is used when a row is added; a default cell's text does not reach
// the new cells.
struct ColInfo {
    int widthTwips = DefaultColWidthTwips;
    Cell defaults;
};

struct RowInfo {
    int heightTwips = -1;   // -1: the grid's default height
    bool hidden = false;
};

// --- numbers -----------------------------------------------------------------

bool parseNumber(const QString& text, double* value)
{
    // Reads the C form of a number, with a point as the decimal mark whatever the desktop uses,
    // because that is how cells store their figures. Blank text is no number, and on failure
    // `*value` stays as it was, so callers set it beforehand.
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok && value) *value = v;
    return ok;
}

QString fixedNumber(double v, int decimals)
{
    QString s = QString::number(v, 'f', qBound(0, decimals, 15));
    // A small negative that rounds to nothing loses its minus: -0.004 with 2 decimals comes out as
    // "-0.00", has no digit from 1 to 9, and becomes "0.00". -0.02 keeps its sign.
    if (s.startsWith(QLatin1Char('-')) && s.indexOf(QRegularExpression(QStringLiteral("[1-9]"))) < 0) s.remove(0, 1);
    return s;
}

QString plainNumber(double v)
{
    // Negative zero compares equal to 0 too, so it does not come out as "-0".
    if (v == 0) return QStringLiteral("0");
    // Fifteen significant digits drop the noise of binary fractions: 0.1 + 0.2 gives "0.3".
    return QString::number(v, 'g', 15);
}

bool checkedText(const QString& text)
{
    // A number other than zero counts as ticked, and so does "true" in any letter case. "0.5" is
    // ticked; "0", blank text and other words are not.
    double v = 0;
    if (parseNumber(text, &v)) return v != 0;
    return text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}


} // namespace

// The model's storage: rows 0..maxRows by columns 0..maxCols.
struct SpreadGrid::Data {
    // The outer list is as long as `rows` and each inner list as long as `cols`, headers included.
    // Code that changes one must change the others inside the same begin and end calls of the
    // model, or indexes run past a list.
    QList<QList<Cell>> cells;   // [row][col]
    QList<ColInfo> cols;
    QList<RowInfo> rows;
    // The format that new columns start with; setters addressing the whole grid change it too.
    Cell gridDefault;
    // -1 leaves new rows at the view's own default height.
    int defaultRowHeightTwips = -1;
    // Kept at 1 or more even in a grid without rows; activeRow() reports 0 then, and the place is
    // there again once rows are added.
    int activeRow = 1;
    int activeCol = 1;
    // Set while the grid itself changes its size or moves the view's current cell; the view then
    // reports neither a cell change nor a selection change.
    bool syncing = false;
    // Tracked apart from the view's own editing state so that the start and the end of an edit are
    // each told once, also when the editor is replaced halfway.
    bool editing = false;
    // Cleared when an editor opens, set by userEdit, and handed out with the signal that the edit
    // has ended.
    bool changeMade = false;
    bool startingEdit = false;   // the key that opens an editor was already reported
    // Set with the first formula and not cleared here afterwards. From then on the change of one
    // cell repaints the whole grid, since a formula anywhere may read that cell.
    bool hasFormulas = false;
    // Counts changes of content and kinds; a cached formula result of an
    // older version is evaluated again.
    quint64 version = 1;
    // Persistent, so it turns invalid by itself if its row or column is removed.
    QPersistentModelIndex editIndex;

    SpreadGridModel* model = nullptr;
    SpreadGridView* view = nullptr;
    SpreadGridDelegate* delegate = nullptr;

    // The header row sits in the list too, so the size less one is both the number of body rows
    // and the last valid row: with the header alone it is 0.
    int maxRows() const { return int(rows.size()) - 1; }
    int maxCols() const { return int(cols.size()) - 1; }
    // Header cells count as valid here. Code that wants a body cell must rule out row 0 and column
    // 0 itself, as cellNumber does.
    bool valid(int col, int row) const { return row >= 0 && row <= maxRows() && col >= 0 && col <= maxCols(); }

    QList<Cell> newRow() const
    {
        // The new cells share their column's format and start empty. The list has an entry for
        // each column including the row header, which keeps the rows equally long.
        QList<Cell> r;
        r.reserve(cols.size());
        for (const ColInfo& c : cols) r.emplace_back(c.defaults.f);
        return r;
    }

    // Makes all cached formula results stale at once. It must run after a change of text, formula,
    // kind or size and before the repaint that follows, or the grid paints old results.
    void touch() { ++version; }
    Result formulaResult(int col, int row) const;
    QList<QPoint> formulaCellsReferenced(int col, int row) const;
    Result cellNumber(int col, int row) const;
    QString shownText(int col, int row) const;
    // shownText as a person reads it: a number cell's figure in the
    // desktop's form (NumberValidator::Shown).
    QString displayedText(int col, int row) const;
    QString valueText(int col, int row) const;
};

namespace {

// A recursive-descent reader of one formula over the grid's cells.
class FormulaReader {
public:
    // Works on a trimmed copy of the text with one leading "=" taken off. The storage is held by
    // reference, so a reader is made for one reading and dropped before the storage can change.
    FormulaReader(const SpreadGrid::Data& data, const QString& text) : d_(data), s_(text.trimmed())
    {
        if (s_.startsWith(QLatin1Char('='))) s_.remove(0, 1);
    }

    // Every reference and range of the formula (a range as its two corners;
    // a single cell as the same corner twice), in the order they appear.
    QList<std::pair<QPoint, QPoint>> references()
    {
        // Scans the text without evaluating it, so it also finds the references in a formula that
        // is malformed further on.
        QList<std::pair<QPoint, QPoint>> refs;
        pos_ = 0;
        while (pos_ < s_.size()) {
            const QChar c = s_[pos_];
            const bool startsToken = c.isLetter() || c == QLatin1Char('$');
            // A letter right after a letter, digit, point or "$" belongs to a longer word. In
            // "2.E5" the scan skips the "2" and the point one after the other, and this test keeps
            // the exponent "E5" from being taken for a cell.
            const bool afterWord = pos_ > 0 && (s_[pos_ - 1].isLetterOrNumber() || s_[pos_ - 1] == QLatin1Char('.')
                                                || s_[pos_ - 1] == QLatin1Char('$'));
            Ref a;
            if (!startsToken || afterWord || !reference(&a)) {
                // Not a reference: skip the character, or the whole word (a
                // function name, a number) that it starts.
                const bool word = c.isLetterOrNumber() || c == QLatin1Char('$');
                ++pos_;
                while (word && pos_ < s_.size() && (s_[pos_].isLetterOrNumber() || s_[pos_] == QLatin1Char('$'))) ++pos_;
                continue;
            }
            Ref b = a;
            // When no second corner follows, the position goes back to just behind the first one,
            // so the scan goes on at the colon.
            const int save = pos_;
            if (!(take(QLatin1Char(':')) && reference(&b))) {
                pos_ = save;
                b = a;
            }
            refs.append({QPoint(a.col, a.row), QPoint(b.col, b.row)});
        }
        return refs;
    }

    // The whole text must be one expression. In "1 2" the expression ends after the 1, and the
    // rest turns the result into "#VALUE!". An error from inside the expression is kept as it is.
    Result read()
    {
        Result r = expr();
        skipBlanks();
        if (r.error == NoError && pos_ < s_.size()) r.error = ErrValue;
        return r;
    }

private:
    struct Ref {
        int col = 0;
        int row = 0;
    };

    void skipBlanks()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace()) ++pos_;
    }
    bool take(QChar c)
    {
        // Blanks are passed over even when the wanted character is not there, so a caller that may
        // have to go back saves the position first.
        skipBlanks();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    static Result fail(FormulaError e) { return Result{0, e}; }

    // Each level of the grammar has its own method, weakest operator first: this one takes sums,
    // term products, power exponents, unary signs. The loop makes the operators group from the
    // left, so 10-4-3 is 3. The first error ends the reading and travels up unchanged.
    Result expr()
    {
        Result left = term();
        while (left.error == NoError) {
            if (take(QLatin1Char('+'))) {
                const Result r = term();
                if (r.error) return r;
                left.value += r.value;
            } else if (take(QLatin1Char('-'))) {
                const Result r = term();
                if (r.error) return r;
                left.value -= r.value;
            } else {
                break;
            }
        }
        return left;
    }

    // Products and quotients group from the left as well: 12/3/2 is 2.
    Result term()
    {
        Result left = power();
        while (left.error == NoError) {
            if (take(QLatin1Char('*'))) {
                const Result r = power();
                if (r.error) return r;
                left.value *= r.value;
            } else if (take(QLatin1Char('/'))) {
                const Result r = power();
                if (r.error) return r;
                // Tested before the division, because a double would quietly give an infinity or
                // no number where the cell has to show "#DIV/0!".
                if (r.value == 0) return fail(ErrDiv0);
                left.value /= r.value;
            } else {
                break;
            }
        }
        return left;
    }

    // Calling itself for the exponent makes powers group from the right: 2^3^2 is 2^9, or 512. The
    // base is read by unary, so a sign binds tighter than the power, and -2^2 is 4.
    Result power()
    {
        Result base = unary();
        if (base.error == NoError && take(QLatin1Char('^'))) {
            const Result e = power();
            if (e.error) return e;
            base.value = std::pow(base.value, e.value);
            // Catches a root of a negative number, such as (-8)^0.5, as well as a result too big
            // for a double, such as 10^400.
            if (!std::isfinite(base.value)) return fail(ErrValue);
        }
        return base;
    }

    Result unary()
    {
        // Signs may be stacked: "--5" goes through here twice and is 5.
        if (take(QLatin1Char('-'))) {
            Result r = unary();
            r.value = -r.value;
            return r;
        }
        if (take(QLatin1Char('+'))) return unary();
        return primary();
    }

    Result primary()
    {
        skipBlanks();
        // The text ends where a value is due, as after the plus in "=1+".
        if (pos_ >= s_.size()) return fail(ErrValue);
        if (take(QLatin1Char('('))) {
            Result r = expr();
            if (r.error) return r;
            if (!take(QLatin1Char(')'))) return fail(ErrValue);
            return r;
        }
        const QChar c = s_[pos_];
        if (c.isDigit() || c == QLatin1Char('.')) return number();
        if (c.isLetter() || c == QLatin1Char('$')) {
            // A function name is letters followed by "(".
            int p = pos_;
            while (p < s_.size() && s_[p].isLetter()) ++p;
            int q = p;
            while (q < s_.size() && s_[q].isSpace()) ++q;
            // Letters count as a function name only when "(" follows, with or without blanks
            // between. In "A1" the letters stop at the digit, no bracket follows, and the text is
            // tried as a reference instead.
            if (p > pos_ && q < s_.size() && s_[q] == QLatin1Char('(')) {
                const QString name = s_.mid(pos_, p - pos_).toUpper();
                pos_ = q + 1;
                return function(name);
            }
            Ref ref;
            // A word that is neither a function call nor a reference, such as "TAX" alone, shows
            // "#NAME?".
            if (!reference(&ref)) return fail(ErrName);
            skipBlanks();
            // A range has no single value. It is accepted as an argument of a function, while
            // "=A1:A3" shows "#VALUE!".
            if (pos_ < s_.size() && s_[pos_] == QLatin1Char(':')) return fail(ErrValue);   // a range alone
            // formulaResult evaluates the formula cells that a formula names before it reads the
            // formula, so this takes their results from the cache instead of going deeper.
            return d_.cellNumber(ref.col, ref.row);
        }
        return fail(ErrValue);
    }

    Result number()
    {
        const int start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.'))) ++pos_;
        // The "E" belongs to the number only if a digit follows, after an optional sign. "2E3" is
        // 2000; in "2E" the number ends at the 2 and the letter left over makes the formula an
        // error.
        if (pos_ < s_.size() && (s_[pos_] == QLatin1Char('e') || s_[pos_] == QLatin1Char('E'))) {
            int p = pos_ + 1;
            if (p < s_.size() && (s_[p] == QLatin1Char('+') || s_[p] == QLatin1Char('-'))) ++p;
            if (p < s_.size() && s_[p].isDigit()) {
                pos_ = p;
                while (pos_ < s_.size() && s_[pos_].isDigit()) ++pos_;
            }
        }
        bool ok = false;
        // The digits and points were collected without counting, so "1.2.3" arrives here as one
        // piece and fails in the conversion.
        const double v = QLocale::c().toDouble(s_.mid(start, pos_ - start), &ok);
        return ok ? Result{v, NoError} : fail(ErrValue);
    }

    // Column letters and a row number, each optionally after "$".
    bool reference(Ref* ref)
    {
        // Works on a trial position and moves the real one only on success. After a failure the
        // caller finds `ref` unchanged and has lost nothing but blanks.
        skipBlanks();
        int p = pos_;
        if (p < s_.size() && s_[p] == QLatin1Char('$')) ++p;
        int col = 0;
        const int lettersStart = p;
        while (p < s_.size() && s_[p].isLetter() && s_[p].unicode() < 128) {
            // Letters count in base 26 without a zero: A is 1, Z is 26, AA is 1 * 26 + 1 = 27 and
            // AB is 28.
            col = col * 26 + (s_[p].toUpper().unicode() - 'A' + 1);
            ++p;
            // Stops long words before the column number can overflow an int.
            if (col > 100000) return false;
        }
        if (p == lettersStart) return false;
        if (p < s_.size() && s_[p] == QLatin1Char('$')) ++p;
        const int digitsStart = p;
        while (p < s_.size() && s_[p].isDigit()) ++p;
        if (p == digitsStart) return false;
        bool ok = false;
        // A row number too big for an int makes the text no reference. Whether the cell exists is
        // not asked here: "A0" is read as a reference, and cellNumber answers "#REF!".
        const int row = s_.mid(digitsStart, p - digitsStart).toInt(&ok);
        if (!ok) return false;
        pos_ = p;
        ref->col = col;
        ref->row = row;
        return true;
    }

    // One argument: a range (its non-empty cells) or an expression.
    bool argument(QList<double>* values, FormulaError* error)
    {
        skipBlanks();
        // Tries a range first. When no colon follows the reference, as in "A1*2", the position
        // goes back here and the same text is read again as an expression.
        const int save = pos_;
        Ref a;
        if (reference(&a) && take(QLatin1Char(':'))) {
            Ref b;
            if (!reference(&b)) {
                *error = ErrValue;
                return false;
            }
            // The corners may come in any order: "B3:A1" covers the same cells as "A1:B3".
            for (int r = qMin(a.row, b.row); r <= qMax(a.row, b.row); ++r) {
                for (int c = qMin(a.col, b.col); c <= qMax(a.col, b.col); ++c) {
                    // One cell outside the grid, or in a header, fails the whole function with
                    // "#REF!"; the range is not cut to size.
                    if (!d_.valid(c, r) || r == 0 || c == 0) {
                        *error = ErrRef;
                        return false;
                    }
                    const Cell& cell = d_.cells[r][c];
                    // Blank cells of a range are left out, so the average of 4, blank and 8 is 6
                    // and not 4. A blank cell named on its own is read as an expression and counts
                    // as 0.
                    if (cell.formula.isEmpty() && cell.text.trimmed().isEmpty()) continue;
                    const Result v = d_.cellNumber(c, r);
                    if (v.error) {
                        *error = v.error;
                        return false;
                    }
                    values->append(v.value);
                }
            }
            return true;
        }
        pos_ = save;
        const Result v = expr();
        if (v.error) {
            *error = v.error;
            return false;
        }
        values->append(v.value);
        return true;
    }

    Result function(const QString& name)
    {
        QList<double> args;
        FormulaError error = NoError;
        // "SUM()" is allowed and leaves the list empty; the functions below decide what that is
        // worth.
        if (!take(QLatin1Char(')'))) {
            do {
                // Arguments are evaluated before the name is looked at, so an error in one of them
                // wins over an unknown name.
                if (!argument(&args, &error)) return fail(error);
            } while (take(QLatin1Char(',')));
            if (!take(QLatin1Char(')'))) return fail(ErrValue);
        }
        if (name == QLatin1String("SUM")) {
            double s = 0;
            for (double v : args) s += v;
            return {s, NoError};
        }
        if (name == QLatin1String("AVERAGE") || name == QLatin1String("AVG")) {
            // No values would mean a division by zero, so the answer is "#DIV/0!". SUM, MIN and
            // MAX of nothing are 0.
            if (args.isEmpty()) return fail(ErrDiv0);
            double s = 0;
            for (double v : args) s += v;
            return {s / double(args.size()), NoError};
        }
        if (name == QLatin1String("MIN") || name == QLatin1String("MAX")) {
            if (args.isEmpty()) return {0, NoError};
            double m = args.first();
            for (double v : args) m = name == QLatin1String("MIN") ? qMin(m, v) : qMax(m, v);
            return {m, NoError};
        }
        if (name == QLatin1String("ABS") && args.size() == 1) return {std::fabs(args[0]), NoError};
        // Rounds down and not towards zero: INT(-2.5) is -3.
        if (name == QLatin1String("INT") && args.size() == 1) return {std::floor(args[0]), NoError};
        if (name == QLatin1String("SQRT") && args.size() == 1) {
            if (args[0] < 0) return fail(ErrValue);
            return {std::sqrt(args[0]), NoError};
        }
        if (name == QLatin1String("ROUND") && (args.size() == 1 || args.size() == 2)) {
            const int places = args.size() == 2 ? int(args[1]) : 0;
            // Negative places round to the left of the point. ROUND(1234, -2) has a factor of
            // 0.01: 12.34 rounds to 12, and dividing by the factor gives 1200.
            const double f = std::pow(10.0, places);
            return {std::round(args[0] * f) / f, NoError};
        }
        // A known function with the wrong number of arguments ends here as well and shows
        // "#NAME?".
        return fail(ErrName);
    }

    const SpreadGrid::Data& d_;
    QString s_;
    int pos_ = 0;
};

} // namespace

// The formula cells that the formula of (col, row) reads, each once.
QList<QPoint> SpreadGrid::Data::formulaCellsReferenced(int col, int row) const
{
    // Plain cells are left out because their value needs no evaluation beforehand; only formula
    // cells have to be put in order.
    QList<QPoint> result;
    QSet<QPoint> seen;
    for (const auto& [a, b] : FormulaReader(*this, cells[row][col].formula).references()) {
        // Cuts the range to the body of the grid. A range wholly outside leaves the first row or
        // column past the last, and the loops do nothing. The "#REF!" for it comes later, when the
        // formula itself is read.
        const int r1 = qMax(1, qMin(a.y(), b.y())), r2 = qMin(maxRows(), qMax(a.y(), b.y()));
        const int c1 = qMax(1, qMin(a.x(), b.x())), c2 = qMin(maxCols(), qMax(a.x(), b.x()));
        for (int r = r1; r <= r2; ++r)
            for (int c = c1; c <= c2; ++c)
                if (!cells[r][c].formula.isEmpty() && !seen.contains(QPoint(c, r))) {
                    seen.insert(QPoint(c, r));
                    result.append(QPoint(c, r));
                }
    }
    return result;
}

// The result of a formula cell. Each formula is evaluated once per version of
// the grid's content; the cells it reads are evaluated first, depth first on
// a stack of our own (a chain of thousands of cells needs no deep recursion).
// A cell that reads itself through a chain is a cycle: every cell of the
// cycle shows the cycle error, and so do the cells that read them.
Result SpreadGrid::Data::formulaResult(int col, int row) const
{
    // A state left from an older version counts as not evaluated, which is why touch() need not
    // visit the cells.
    auto state = [this](const Cell& c) { return c.evalVersion == version ? c.evalState : Cell::NotEvaluated; };
    const Cell& root = cells[row][col];
    if (state(root) == Cell::Evaluated) return root.evalResult;
    // Being asked for a cell that is still under evaluation means that the cell reads itself.
    if (state(root) == Cell::Evaluating) return Result{0, ErrCycle};

    // One cell under evaluation: the formula cells it reads, and the next of them to look at. A
    // frame stays on the stack until all its reads are done.
    struct Frame {
        QPoint cell;
        QList<QPoint> reads;
        qsizetype next = 0;
    };
    QList<Frame> stack;
    auto push = [&](QPoint p) {
        const Cell& c = cells[p.y()][p.x()];
        // The cell is marked as under evaluation before its references are walked, so a chain that
        // comes back to it is noticed.
        c.evalVersion = version;
        c.evalState = Cell::Evaluating;
        stack.append(Frame{p, formulaCellsReferenced(p.x(), p.y())});
    };
    push(QPoint(col, row));
    while (!stack.isEmpty()) {
        Frame& top = stack.last();
        const Cell& cell = cells[top.cell.y()][top.cell.x()];
        if (cell.evalState == Cell::Evaluated) {   // marked as part of a cycle
            stack.removeLast();
            continue;
        }
        if (top.next < top.reads.size()) {
            // Copied out of the frame, because the push below may move the frames in memory and
            // leave `top` dangling.
            const QPoint p = top.reads[top.next++];
            const Cell::EvalState s = state(cells[p.y()][p.x()]);
            if (s == Cell::NotEvaluated) {
                push(p);
            } else if (s == Cell::Evaluating) {
                // Walks back from the top to the cell that was met again. If A1 reads B1, B1 reads
                // C1 and C1 reads B1, the stack is A1, B1, C1; C1 and B1 are marked and the walk
                // stops. A1 is evaluated later and takes over the error when it reads B1.
                for (qsizetype i = stack.size() - 1; i >= 0; --i) {
                    const Cell& member = cells[stack[i].cell.y()][stack[i].cell.x()];
                    member.evalState = Cell::Evaluated;
                    member.evalResult = Result{0, ErrCycle};
                    if (stack[i].cell == p) break;
                }
            }
            continue;
        }
        // All cells this formula reads have their results by now, so the reader finds them in the
        // cache.
        cell.evalResult = FormulaReader(*this, cell.formula).read();
        cell.evalState = Cell::Evaluated;
        stack.removeLast();
    }
    return root.evalResult;
}

Result SpreadGrid::Data::cellNumber(int col, int row) const
{
    // Headers are no place for a formula to read from: like cells outside the grid they give
    // "#REF!".
    if (!valid(col, row) || row == 0 || col == 0) return Result{0, ErrRef};
    const Cell& cell = cells[row][col];
    if (!cell.formula.isEmpty()) return formulaResult(col, row);
    // A check box takes part in sums as 1 or 0.
    if (cell.fmt().type == CellCheckBox) return Result{checkedText(cell.text) ? 1.0 : 0.0, NoError};
    const QString t = cell.text.trimmed();
    // A blank cell counts as 0, so "=A1+1" over an empty A1 shows 1. Text that is no number gives
    // "#VALUE!" below.
    if (t.isEmpty()) return Result{0, NoError};
    double v = 0;
    if (parseNumber(t, &v)) return Result{v, NoError};
    return Result{0, ErrValue};
}

QString SpreadGrid::Data::shownText(int col, int row) const
{
    // The caller has made sure that the cell exists; there is no check here, nor in the two
    // methods that follow.
    const Cell& cell = cells[row][col];
    if (!cell.formula.isEmpty()) {
        const Result r = formulaResult(col, row);
        if (r.error) return errorText(r.error);
        // A formula's result follows the format of a number or integer cell. In the other kinds it
        // is shown plain, with up to 15 significant digits.
        if (cell.fmt().type == CellNumber)
            return cell.fmt().decimals < 0 ? plainNumber(r.value) : fixedNumber(r.value, cell.fmt().decimals);
        if (cell.fmt().type == CellInteger) return fixedNumber(r.value, 0);
        return plainNumber(r.value);
    }
    double v = 0;
    switch (cell.fmt().type) {
    case CellCheckBox: return checkedText(cell.text) ? QStringLiteral("1") : QStringLiteral("0");
    case CellNumber:
        // Decimals as typed: the number shows as it was written ("10.50").
        if (cell.fmt().decimals < 0) return cell.text;
        // 3.14159 with 2 decimals shows as "3.14" while the cell keeps its text. Text that is no
        // number is shown as it stands.
        return parseNumber(cell.text, &v) ? fixedNumber(v, cell.fmt().decimals) : cell.text;
    case CellInteger: return parseNumber(cell.text, &v) ? fixedNumber(v, 0) : cell.text;
    default: return cell.text;
    }
}

QString SpreadGrid::Data::displayedText(int col, int row) const
{
    const Cell& cell = cells[row][col];
    const bool number = cell.fmt().type == CellNumber || cell.fmt().type == CellInteger;
    // A static or locked cell holds what the program wrote there: a figure
    // alone in it is shown as a number cell's is.
    static const QRegularExpression figure(QStringLiteral("^-?\\d+\\.\\d+$"));
    const bool written = cell.fmt().type == CellStatic || (cell.fmt().type == CellEdit && cell.fmt().locked);
    // The figure needs digits on both sides of a point: "12.50" is converted, while "12" or a date
    // such as "1.2.2000" stays as written.
    const bool figureCell = written && figure.match(cell.text).hasMatch();
    return number || figureCell || !cell.formula.isEmpty() ? NumberValidator::Shown(shownText(col, row)) : shownText(col, row);
}

QString SpreadGrid::Data::valueText(int col, int row) const
{
    // The content without the rounding that the format shows: a number cell holding 3.14159 with 2
    // decimals gives "3.14159" here and "3.14" in shownText.
    const Cell& cell = cells[row][col];
    if (!cell.formula.isEmpty()) {
        const Result r = formulaResult(col, row);
        return r.error ? errorText(r.error) : plainNumber(r.value);
    }
    double v = 0;
    switch (cell.fmt().type) {
    case CellCheckBox: return checkedText(cell.text) ? QStringLiteral("1") : QStringLiteral("0");
    case CellNumber:
    case CellInteger: return parseNumber(cell.text, &v) ? plainNumber(v) : cell.text;
    default: return cell.text;
    }
}

// ---------------------------------------------------------------------------
// The Qt model over the grid's storage: model row i, column j is grid cell
// (j + 1, i + 1); row 0 and column 0 are the header views.
// ---------------------------------------------------------------------------
class SpreadGridModel : public QAbstractTableModel {
public:
    explicit SpreadGridModel(SpreadGrid* grid) : QAbstractTableModel(grid), g(grid) {}

    using QAbstractTableModel::beginInsertColumns;
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveColumns;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::endInsertColumns;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveColumns;
    using QAbstractTableModel::endRemoveRows;

    // A table's items have no children, so a valid parent has no rows. maxRows leaves the header
    // out and so matches the model's count as it is.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g->d->maxRows(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : g->d->maxCols(); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        // The shift by one between the model and the grid; the rest of the model speaks in grid
        // columns and rows.
        return cellData(index.column() + 1, index.row() + 1, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal) {
            // Column headers break at blanks where their row is taller than
            // a line, as the spreadsheet's headers do.
            if (role == Qt::TextAlignmentRole) return cellData(section + 1, 0, role).toInt() | int(Qt::TextWordWrap);
            return cellData(section + 1, 0, role);
        }
        const int row = section + 1;
        QVariant v = cellData(0, row, role);
        // A row header that nobody has written to shows the number of its row.
        if (role == Qt::DisplayRole && g->d->valid(0, row) && v.toString().isEmpty()) return QString::number(row);
        return v;
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid()) return Qt::NoItemFlags;
        // Drops are allowed on all body cells; whether the data is welcome is decided in the view.
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled;
        if (editable(index.column() + 1, index.row() + 1)) f |= Qt::ItemIsEditable;
        return f;
    }

    // Check boxes and buttons are worked by a click or a key and never open an editor, so they are
    // not editable here even when unlocked.
    bool editable(int col, int row) const
    {
        if (!g->d->valid(col, row)) return false;
        const Cell& c = g->d->cells[row][col];
        if (c.fmt().locked) return false;
        switch (c.fmt().type) {
        case SpreadGrid::CellStatic:
        case SpreadGrid::CellCheckBox:
        case SpreadGrid::CellButton: return false;
        default: return true;
        }
    }

    QFont cellFont(const Cell& c) const
    {
        // Starts from the grid's font and lays the cell's size and weight over it, so a change of
        // the grid's font reaches the cells that set neither.
        QFont f = g->font();
        if (c.fmt().fontSize > 0) f.setPointSizeF(c.fmt().fontSize);
        if (c.fmt().bold) f.setBold(true);
        return f;
    }

    static Qt::Alignment alignment(const Cell& c)
    {
        Qt::Alignment a;
        switch (c.fmt().align) {
        case SpreadGrid::AlignLeft: a = Qt::AlignLeft; break;
        case SpreadGrid::AlignRight: a = Qt::AlignRight; break;
        case SpreadGrid::AlignCenter: a = Qt::AlignHCenter; break;
        // Without an alignment of its own a cell follows its kind: numbers to the right, check
        // boxes in the middle, the rest to the left.
        default:
            a = (c.fmt().type == SpreadGrid::CellNumber || c.fmt().type == SpreadGrid::CellInteger) ? Qt::AlignRight
              : c.fmt().type == SpreadGrid::CellCheckBox                                      ? Qt::AlignHCenter
                                                                                        : Qt::AlignLeft;
        }
        return a | Qt::AlignVCenter;
    }

    QVariant cellData(int col, int row, int role) const
    {
        const SpreadGrid::Data& d = *g->d;
        if (!d.valid(col, row)) return {};
        const Cell& c = d.cells[row][col];
        switch (role) {
        case Qt::DisplayRole:
            // The delegate draws these two kinds itself. Without the empty string the stored "1"
            // or "0" of a check box would be painted as text.
            if (c.fmt().type == SpreadGrid::CellCheckBox || c.fmt().type == SpreadGrid::CellButton) return QString();
            return d.displayedText(col, row);
        // The stored text, not the figure as shown. The delegate fills its own editors through
        // fillEditor, which chooses between the two.
        case Qt::EditRole: return c.text;
        case Qt::FontRole: return cellFont(c);
        case Qt::ForegroundRole: {
            // A cell's own colours read together: on a ground of its own the
            // text takes an ink that reads on it; a text colour of its own
            // on the desktop's ground is brought to read there.
            const QColor ground = c.fmt().back.isValid() ? c.fmt().back : g->palette().color(QPalette::Base);
            if (c.fmt().fore.isValid()) return QBrush(ReadableOn(c.fmt().fore, ground));
            return c.fmt().back.isValid() ? QVariant(QBrush(InkOn(ground))) : QVariant();
        }
        case Qt::BackgroundRole: return c.fmt().back.isValid() ? QVariant(QBrush(c.fmt().back)) : QVariant();
        case Qt::TextAlignmentRole: {
            return int(alignment(c)) | (c.fmt().wrap ? int(Qt::TextWordWrap) : 0);
        }
        default: return {};
        }
    }

    SpreadGrid* g;
};

// ---------------------------------------------------------------------------
// Editors.
// ---------------------------------------------------------------------------
namespace {

// A number editor: a number as a person types it, as the desktop writes
// numbers (NumberValidator). A cell with spin buttons shows them at the
// editor's right edge while it is edited; they, Up, Down and the wheel step
// the value by the cell's step. In any other number cell Up and Down are the
// grid's.
class NumberEdit : public QLineEdit {
public:
    // Keeps a copy of the cell, so the editor does not depend on the storage while it is open. A
    // format changed in the meantime takes effect with the next editor.
    NumberEdit(QWidget* parent, const Cell& cell) : QLineEdit(parent), cell_(cell)
    {
        const int places = cell.fmt().type == SpreadGrid::CellInteger ? 0 : qMin(cell.fmt().decimals, 15);
        // A minus is kept as typed: a cell whose range has no negative
        // numbers refuses the number by its column's name when it commits.
        setValidator(new NumberValidator(places, true, -1, this));
        setAlignment(Qt::AlignRight);
        // Without spin buttons both pointers stay null, which resizeEvent takes as the sign that
        // there is nothing to place.
        if (!cell.fmt().spin) return;
        for (int i = 0; i < 2; ++i) {
            auto* b = new QToolButton(this);
            b->setObjectName(i == 0 ? QStringLiteral("qvSpinUp") : QStringLiteral("qvSpinDown"));
            b->setArrowType(i == 0 ? Qt::UpArrow : Qt::DownArrow);
            b->setFocusPolicy(Qt::NoFocus);   // the typing stays in the cell
            b->setAutoRepeat(true);
            b->setCursor(Qt::ArrowCursor);
            QObject::connect(b, &QToolButton::clicked, this, [this, i] { step(i == 0 ? 1 : -1); });
            spin_[i] = b;
        }
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QLineEdit::resizeEvent(e);
        if (!spin_[0]) return;
        // Three quarters of the editor's height, held between 8 and 18 pixels: a height of 20
        // gives 15, a height of 30 would give 22 and is cut to 18.
        const int w = qBound(8, height() * 3 / 4, 18);
        const int upper = height() / 2;
        spin_[0]->setGeometry(width() - w, 0, w, upper);
        // The lower button takes what the upper leaves, so an odd height has no gap: 21 pixels
        // split into 10 and 11.
        spin_[1]->setGeometry(width() - w, upper, w, height() - upper);
        // Keeps the digits clear of the buttons, which lie on top of the line edit.
        setTextMargins(0, 0, w, 0);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // The key stops here, so it does not reach the line edit or the grid and the cell stays
        // open.
        if (cell_.fmt().spin && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            step(e->key() == Qt::Key_Up ? 1 : -1);
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        if (cell_.fmt().spin && e->angleDelta().y() != 0) {
            step(e->angleDelta().y() > 0 ? 1 : -1);
            e->accept();
            return;
        }
        QLineEdit::wheelEvent(e);
    }

private:
    void step(int direction)
    {
        // An empty or unreadable text counts as 0, so the first step up from it gives the step
        // itself, within the range.
        double v = NumberValidator::Read(text()).value_or(0);
        // A step that would pass an end of the range lands on it: from 9 with a step of 3 and a
        // maximum of 10 the value becomes 10.
        v = qBound(cell_.fmt().min, v + direction * cell_.fmt().spinInc, cell_.fmt().max);
        if (cell_.fmt().type == SpreadGrid::CellNumber && cell_.fmt().decimals < 0) setText(NumberValidator::Shown(plainNumber(v)));
        else setText(NumberValidator::Shown(fixedNumber(v, cell_.fmt().type == SpreadGrid::CellInteger ? 0 : cell_.fmt().decimals)));
    }
    Cell cell_;
    std::array<QToolButton*, 2> spin_{};
};

// The grid's scroll bars, drawn as a spreadsheet's are: a light track and a
// darker thumb. (The desktop style shades them the other way round, which
// reads as a thumb standing at the wrong end.) The arrows and all sizes stay
// the desktop style's.
class GridScrollBarStyle : public QProxyStyle {
public:
    static GridScrollBarStyle* instance()
    {
        static auto* style = new GridScrollBarStyle;   // shared by every grid for the whole run
        return style;
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        // Anything but a scroll bar is handed on to the desktop style untouched.
        if (control != CC_ScrollBar || !bar) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QColor button = bar->palette.color(QPalette::Button);
        const bool horizontal = bar->orientation == Qt::Horizontal;
        painter->save();
        painter->fillRect(bar->rect, button.lighter(104));
        painter->setPen(button.darker(125));
        if (horizontal) painter->drawLine(bar->rect.topLeft(), bar->rect.topRight());
        else painter->drawLine(bar->rect.topLeft(), bar->rect.bottomLeft());
        painter->restore();

        QStyleOptionSlider arrows(*bar);
        // Leaves just the two arrows for the desktop style to draw; with the other parts still set
        // it would paint its own track and thumb over this one.
        arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
        QProxyStyle::drawComplexControl(control, &arrows, painter, widget);

        const QRect thumb = subControlRect(control, bar, SC_ScrollBarSlider, widget);
        // With equal ends there is nothing to scroll, and the bar shows an empty track.
        if (!(bar->subControls & SC_ScrollBarSlider) || !thumb.isValid() || bar->maximum == bar->minimum) return;
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        // A larger factor is darker: the thumb goes from 118 at rest to 128 under the mouse and
        // 140 while it is held.
        int shade = 118;
        if (active && (bar->state & State_Sunken)) shade = 140;
        else if (active && (bar->state & State_MouseOver)) shade = 128;
        painter->save();
        painter->setPen(button.darker(150));
        painter->setBrush(button.darker(shade));
        painter->drawRect(thumb.adjusted(0, horizontal ? 1 : 0, -1, -1));
        painter->restore();
    }

private:
    GridScrollBarStyle() = default;
};

// A drop-down cell's editor; tells when its open list closes. The list is
// hidden before the combo box takes the entry picked from it, so a pick is
// told once it has landed (`activated`); a list closed without a pick
// (Escape, a click elsewhere) is told from the event loop.
class ComboEdit : public QComboBox {
public:
    explicit ComboEdit(QWidget* parent) : QComboBox(parent)
    {
        // The pick has landed by now. This call clears the flag, so the queued one from hidePopup
        // finds nothing left to tell.
        connect(this, &QComboBox::activated, this, [this] { tellClosed(); });
    }
    std::function<void()> onClosed;
    void hidePopup() override
    {
        // Asked before the base class hides the list, because the function can also be called with
        // no list open, and that must not be told as a closing.
        const bool open = view()->isVisible();
        QComboBox::hidePopup();
        if (!open || closing_) return;
        closing_ = true;
        // Queued, so that a pick gets its turn first. If `activated` does not come, this call
        // tells the closing.
        QMetaObject::invokeMethod(this, [this] { tellClosed(); }, Qt::QueuedConnection);
    }

private:
    void tellClosed()
    {
        // Each closing is told once, whichever of the two paths gets here first.
        if (!closing_) return;
        closing_ = false;
        if (onClosed) onClosed();
    }
    bool closing_ = false;
};

// Turns the grid's mask into Qt's. A "9" becomes "0", a digit that may be left out, and characters
// with a meaning in Qt's masks get a backslash so that they stand for themselves. "99:99" becomes
// "00:00;_", where the part after the semicolon makes "_" the sign for an open place.
QString maskToInputMask(const QString& mask)
{
    QString m;
    for (const QChar c : mask) {
        if (c == QLatin1Char('9')) m += QLatin1Char('0');
        else if (QStringLiteral("AaNnXx0#HhBb<>!\\").contains(c)) m += QLatin1Char('\\') + c;
        else m += c;
    }
    return m + QStringLiteral(";_");
}

// Reads a typed time of day in 12- or 24-hour form.
QTime readTime(const QString& text)
{
    // In capitals, so "pm" matches the same formats as "PM".
    const QString t = text.trimmed().toUpper();
    // Tried in this order, and the first that fits wins: "2:30 PM" fits the first, while "14:30"
    // has no AM or PM and goes on to "H:mm". If none fits the caller gets an invalid time.
    static const char* const formats[] = {"h:mm AP", "h:mmAP", "h:mm:ss AP", "h:mm:ssAP", "h AP",
                                          "hAP",     "H:mm",   "H:mm:ss",    "Hmm",       "HHmm"};
    for (const char* f : formats) {
        const QTime time = QTime::fromString(t, QLatin1String(f));
        if (time.isValid()) return time;
    }
    return {};
}

} // namespace

// Takes the focus out of the grid to the window's next control (the one
// before it when `next` is false).
static void LeaveGrid(SpreadGridView* view, bool next);

// Ctrl+Tab and Ctrl+Shift+Tab, which leave the grid at once.
static bool IsLeavingTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier);
}
// Qt reports Shift+Tab as its own key, Backtab; the test of the modifier covers a Tab that arrives
// with Shift held.
static bool IsBackTab(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
}

// Makes the editor for a cell's kind, fills it, checks what was typed and hands it to the grid,
// and paints check boxes and buttons. Qt calls most of these methods as const, so the flags that
// tell its own writing from a person's typing are mutable.
class SpreadGridDelegate : public QStyledItemDelegate {
public:
    explicit SpreadGridDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), g(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = newEditor(parent, option, index);
        // Every change of the edited text, but not the text the editor opens with.
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        // The column and row are those the cell had when its editor was made. The flag test keeps
        // quiet about text that the delegate itself puts in.
        auto report = [this, col, row](const QString& text) {
            if (!filling_) emit g->editChange(col, row, text);
        };
        if (auto* e = qobject_cast<QLineEdit*>(editor)) connect(e, &QLineEdit::textChanged, editor, report);
        else if (auto* combo = qobject_cast<QComboBox*>(editor); combo && combo->isEditable())
            connect(combo, &QComboBox::editTextChanged, editor, report);
        return editor;
    }

    // Picks the editor by the cell's kind; createEditor adds the reporting of changes, so a new
    // kind of editor made here gets it too if it is a line edit or an editable combo box.
    QWidget* newEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const Cell& cell = g->d->cells[row][col];
        switch (cell.fmt().type) {
        case SpreadGrid::CellInteger:
        case SpreadGrid::CellNumber: return new NumberEdit(parent, cell);
        case SpreadGrid::CellComboBox: {
            auto* combo = new ComboEdit(parent);
            combo->addItems(cell.fmt().comboItems);
            combo->setEditable(cell.fmt().comboEditable);
            combo->setMaxVisibleItems(qMax(1, cell.fmt().comboMaxDrop));
            // The closing of the list may be told from the event loop, when the editor can already
            // be gone. The guarded pointer is null then, while a plain one would dangle.
            QPointer<ComboEdit> guard(combo);
            // Qt makes editors through a const method, but emitting the delegate's commit signal
            // needs a non-const object.
            auto* self = const_cast<SpreadGridDelegate*>(this);
            combo->onClosed = [self, guard, col, row] {
                // Only while this editor is still the cell's open one.
                SpreadGrid::Data& d = *self->g->d;
                if (!guard || !d.valid(col, row) || self->g->view()->indexWidget(d.model->index(row - 1, col - 1)) != guard.data())
                    return;
                // Compared before the commit, since afterwards the cell already holds the picked
                // text.
                const bool selChange = guard->currentText() != d.cells[row][col].text;
                // Stores the pick at once and leaves the editor open, so the handler of the next
                // signal already reads the new text in the cell.
                if (selChange) emit self->commitData(guard.data());
                emit self->g->comboCloseUp(col, row, selChange);
            };
            return combo;
        }
        case SpreadGrid::CellMask: {
            auto* e = new QLineEdit(parent);
            e->setInputMask(maskToInputMask(cell.fmt().mask));
            return e;
        }
        default: {
            QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
            // A limit of 0 leaves the line edit at its own maximum.
            if (auto* e = qobject_cast<QLineEdit*>(w); e && cell.fmt().maxEditLen > 0) {
                e->setMaxLength(cell.fmt().maxEditLen);
                KeepOneLine(e);   // the cut keeps whole characters
            }
            return w;
        }
        }
    }

    // A drop-down cell's editor is as wide as its longest choice needs, when
    // the column is narrower, so a choice never shows shortened; it stays
    // inside the grid's view.
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (!combo || !editor->parentWidget()) return;
        QRect r = editor->geometry();
        const int need = combo->sizeHint().width();
        if (need <= r.width()) return;
        r.setWidth(need);
        const int right = editor->parentWidget()->width();
        // In a view 300 pixels wide, an editor of 120 starting at 250 gets its right edge at 299
        // and so starts at 180. One wider than the view starts at the left edge, so the beginning
        // of its text is seen.
        if (r.right() >= right) r.moveRight(qMax(r.width() - 1, right - 1));
        editor->setGeometry(r);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // An open editor keeps what is typed when the grid repaints its cells.
        if (editor->property("qvFilled").toBool()) return;
        // Marked before it is filled. Qt calls this method again whenever the cell's data is told
        // to have changed, and the second call must not overwrite the typing.
        editor->setProperty("qvFilled", true);
        // Keeps the first text of the editor from being reported as an edit.
        filling_ = true;
        fillEditor(editor, index);
        filling_ = false;
    }

    void fillEditor(QWidget* editor, const QModelIndex& index) const
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        const SpreadGrid::Data& d = *g->d;
        const Cell& cell = d.cells[row][col];
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A text that is not among the choices is still shown when the box takes free text;
            // otherwise nothing is selected.
            const int i = cell.fmt().comboItems.indexOf(cell.text);
            if (i >= 0) combo->setCurrentIndex(i);
            else if (combo->isEditable()) combo->setEditText(cell.text);
            else combo->setCurrentIndex(-1);
            return;
        }
        if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            if (cell.fmt().type == SpreadGrid::CellMask && cell.text.contains(QLatin1Char('_'))) {
                // The editor's own text: each character back at its position
                // (setText would close the gaps the placeholders hold).
                e->setText(QString());
                for (int i = 0; i < cell.text.size(); ++i) {
                    // Digits alone are put in: the mask supplies the separators, and the open
                    // places stay open. In "12:3_:__" the 3 goes in at position 3.
                    if (!cell.text.at(i).isDigit()) continue;
                    e->setCursorPosition(i);
                    e->insert(QString(cell.text.at(i)));
                }
                e->setCursorPosition(0);
                return;
            }
            // Figures open as the cell shows them, in the desktop's form, and setModelData reads
            // them back in the same form. Other kinds open with the stored text.
            if (!cell.formula.isEmpty() || cell.fmt().type == SpreadGrid::CellNumber || cell.fmt().type == SpreadGrid::CellInteger)
                e->setText(d.displayedText(col, row));
            else e->setText(cell.text);
            // What the cell was opened with: an editor left as it was stores
            // the cell's own figure, not the one its decimals show.
            e->setProperty("qvOpenedWith", e->text());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    // Characters typed and keys released in an open editor.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // While an editor is open it has the focus, so the view's own key events do not see these
        // releases.
        if (event->type() == QEvent::KeyRelease) g->keyReleased(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyPress && IsLeavingTab(static_cast<QKeyEvent*>(event))) {
            // The cell keeps what was typed, and the focus leaves the grid.
            auto* editor = qobject_cast<QWidget*>(object);
            const bool next = !IsBackTab(static_cast<QKeyEvent*>(event));
            // The order matters: the text is committed while the editor still exists, then the
            // editor closes, and the focus moves last.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            LeaveGrid(g->d->view, next);
            return true;
        }
        // Leaves out characters that were reported before: the one that opened the editor, which
        // the view told, and the one being passed on to a renewed editor.
        if (event->type() == QEvent::KeyPress && !forwarding_ && !g->d->startingEdit
            && qobject_cast<QLineEdit*>(object)) {
            auto* key = static_cast<QKeyEvent*>(event);
            const QString t = key->text();
            if (t.size() == 1 && t[0].isPrint()) {
                int ascii = t[0].unicode();
                // The handler can change the number; setting it to 0 swallows the character.
                emit g->keyPress(ascii);
                if (ascii == 0) return true;
                // A handler that changed the cell's kind gave it a new editor:
                // the character goes there.
                QWidget* now = g->d->editIndex.isValid() ? g->view()->indexWidget(g->d->editIndex) : nullptr;
                if (now && now != object) {
                    // The passed-on key runs through this filter again for the new editor, and the
                    // flag stops a second keyPress for the same character.
                    forwarding_ = true;
                    QApplication::sendEvent(now, key);
                    forwarding_ = false;
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    // Gives a renewed editor the text typed into the one it replaces, with the
    // cursor where it was; no editChange is reported.
    void holdText(QWidget* editor, const QString& text, int cursor) const
    {
        // The same flag as for the first text, so moving the typing over is not told as an edit.
        filling_ = true;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (combo->isEditable()) combo->setEditText(text);
            else combo->setCurrentIndex(combo->findText(text));
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            e->setText(text);
            // The old position may lie past the end of the text, so it is bounded.
            e->setCursorPosition(qBound(0, cursor, int(text.size())));
        }
        filling_ = false;
    }

    // A cell of whole numbers: an integer cell, or a number cell shown
    // without decimals.
    static bool wholeCell(const Cell& cell)
    {
        // A cell with decimals as typed has a negative count and does not belong here: it takes
        // fractions.
        return cell.fmt().type == SpreadGrid::CellInteger
               || (cell.fmt().type == SpreadGrid::CellNumber && cell.fmt().decimals == 0);
    }

    // "Please enter a number for <column>." ("a whole number" for a
    // fraction): the column by its header, else by the row's caption in the
    // first column (a grid of labelled rows).
    void refuseNumber(int col, int row, const QString& what) const
    {
        if (refusing_) return;   // the message took the focus from the editor
        // simplified() joins a header broken over several lines into one line for the message.
        QString name = g->cellText(col, 0).simplified();
        if (name.isEmpty() && col > 1) name = g->cellText(1, row).simplified();
        if (name.isEmpty()) name = QStringLiteral("this cell");
        // The message box takes the focus from the editor, which can make the view commit the same
        // text again. While the flag is set setModelData turns that away, so the message does not
        // come up twice.
        refusing_ = true;
        MsgBox(QStringLiteral("Please enter %1 for %2.").arg(what, name), vbInformation, QStringLiteral("Message"));
        refusing_ = false;
    }

    // What a cell of this format takes, in words: "a whole number", "a
    // number", or with a range set "a number from 0 to 1000000".
    static QString wantedNumber(const Cell& cell, bool whole)
    {
        QString what = whole ? QStringLiteral("a whole number") : QStringLiteral("a number");
        const CellFormat& f = cell.fmt();
        // The range is named as soon as one of its ends is tighter than the default: an integer
        // cell from 0 to 100 asks for "a whole number from 0 to 100".
        if (f.min > defaultFormat()->min || f.max < defaultFormat()->max)
            what += QStringLiteral(" from %1 to %2").arg(plainNumber(f.min), plainNumber(f.max));
        return what;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (refusing_) return;
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        // A handler may have removed the row or column while its editor was open.
        if (!g->d->valid(col, row)) return;
        const Cell& cell = g->d->cells[row][col];
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            text = combo->currentText();
        } else if (auto* e = qobject_cast<QLineEdit*>(editor)) {
            text = e->text();
            switch (cell.fmt().type) {
            case SpreadGrid::CellNumber:
            case SpreadGrid::CellInteger: {
                // Emptying a number cell is allowed and stores an empty text, not 0.
                if (text.trimmed().isEmpty()) {
                    text.clear();
                    break;
                }
                // Untouched: the cell keeps what it holds (8.125 shown as
                // "8.13" stays 8.125), as does a text the editor was given
                // when the cell changed kind.
                if (e->property("qvOpenedWith").toString() == text && cell.formula.isEmpty()) {
                    text = cell.text;
                    break;
                }
                const std::optional<double> v = NumberValidator::Read(text);
                if (!v && text == g->d->displayedText(col, row)) break;
                // What is no number, a fraction in a cell of whole numbers, or
                // a number outside the cell's range is never stored as another
                // number (nor as the nearest end of the range): the cell keeps
                // what it held and says why, asking text that is no number for
                // "a number" and a number of a whole-number cell for "a whole
                // number".
                const bool whole = wholeCell(cell);
                // Both ends belong to the range: with 0 to 100 the number 100 is stored and 100.5
                // refused. In a cell of whole numbers 2.5 fails, while 2.0 passes because it
                // equals its floor.
                if (!v || (whole && *v != std::floor(*v)) || *v < cell.fmt().min || *v > cell.fmt().max) {
                    refuseNumber(col, row, wantedNumber(cell, whole && v.has_value()));
                    return;
                }
                // Stored in the C form, whatever the desktop's form was, so that parseNumber and
                // the formulas can read it back.
                text = plainNumber(*v);
                break;
            }
            case SpreadGrid::CellTime: {
                if (text.trimmed().isEmpty()) {
                    text.clear();
                    break;
                }
                const QTime t = readTime(text);
                if (!t.isValid()) return;   // not a time of day: the cell keeps its text
                // However the time was typed, it is stored in the cell's one form: "2:30 pm"
                // becomes "14:30" in a 24-hour cell and "02:30 PM" otherwise.
                text = QLocale::c().toString(t, cell.fmt().time24 ? QStringLiteral("HH:mm") : QStringLiteral("hh:mm AP"));
                break;
            }
            case SpreadGrid::CellMask:
                // Kept as shown, placeholders included ("12:3_:__"), so every
                // character stays at its position; nothing typed is empty.
                text = e->displayText();
                if (!text.contains(QRegularExpression(QStringLiteral("\\d")))) text.clear();
                break;
            default: break;
            }
        } else {
            return;
        }
        // The grid compares with the old content, stores the text and sends the signal; a text
        // equal to the cell's own ends there without one.
        g->userEdit(col, row, text);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        if (!g->d->valid(col, row)) return;
        const Cell& cell = g->d->cells[row][col];
        if (cell.fmt().type != SpreadGrid::CellCheckBox && cell.fmt().type != SpreadGrid::CellButton) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // The style draws the ground and the selection with no text, and the box or button goes on
        // top.
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QStyleOptionButton button;
        button.state = QStyle::State_Enabled;
        button.palette = opt.palette;
        if (cell.fmt().type == SpreadGrid::CellCheckBox) {
            const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
            const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
            const Qt::Alignment a = SpreadGridModel::alignment(cell);
            // The 2 pixels on each side are counted again in the view's textWidth; changing one
            // means changing the other.
            button.rect = QStyle::alignedRect(option.direction, a, QSize(w, h), option.rect.adjusted(2, 0, -2, 0));
            button.state |= checkedText(cell.text) ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &button, painter, widget);
        } else {
            button.rect = option.rect.adjusted(1, 1, -1, -1);
            button.text = cell.fmt().buttonText;
            button.state |= QStyle::State_Raised;
            style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
        }
    }

    SpreadGrid* g;

private:
    mutable bool filling_ = false;   // setEditorData is writing the editor's first text
    mutable bool refusing_ = false;  // a typed number is being refused
    bool forwarding_ = false;        // a character passed on to a renewed editor
};

// ---------------------------------------------------------------------------
// The view: turns the person's actions into the grid's events.
// ---------------------------------------------------------------------------
// Reaches a header's own measure of a section, which QHeaderView keeps to
// itself and its heirs.
struct HeaderSizes : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
};

class SpreadGridView : public QTableView {
public:
    explicit SpreadGridView(SpreadGrid* grid) : QTableView(grid), g(grid) { fitRowsToFont(); }

    // A grid with the focus and no cell to show it on (no rows) frames its
    // area, so that a person sees where the keys go.
    void paintEvent(QPaintEvent* e) override
    {
        QTableView::paintEvent(e);
        if (!hasFocus() || currentIndex().isValid()) return;
        QPainter p(viewport());
        p.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
        p.drawRect(viewport()->rect().adjusted(1, 1, -2, -2));
    }

    // A row is a line of the grid's font high, as the spreadsheet's rows are,
    // not the style's roomier default.
    void fitRowsToFont()
    {
        // The 4 extra pixels are the same that maxTextRowHeightTwips adds. Half a line as the
        // minimum lets a program set rows lower than a line.
        const int line = QFontMetrics(font()).height();
        verticalHeader()->setMinimumSectionSize(qMax(1, line / 2));
        verticalHeader()->setDefaultSectionSize(line + 4);
    }
    void changeEvent(QEvent* event) override
    {
        QTableView::changeEvent(event);
        // The header keeps its default height as a number of pixels and would not follow a new
        // font by itself.
        if (event->type() == QEvent::FontChange) fitRowsToFont();
    }

    using QTableView::edit;
    bool isEditing() const { return state() == EditingState; }

    // The width the text of a cell (row 0: a column header, column 0: a row
    // header) needs to be drawn whole: the size the delegate or the header
    // asks for it, as they draw it, with the grid's line beside a cell. 0 for
    // a cell without text.
    int textWidth(int col, int row) const
    {
        // The corner has no text of its own.
        if (col == 0 && row == 0) return 0;
        if (row == 0 || col == 0) {
            QHeaderView* header = row == 0 ? horizontalHeader() : verticalHeader();
            const int section = row == 0 ? col - 1 : row - 1;
            if (model()->headerData(section, header->orientation()).toString().isEmpty()) return 0;
            // The member is protected in QHeaderView. HeaderSizes makes it nameable, and since it
            // is still the base's member, the pointer has QHeaderView's type and works on the real
            // header without a cast.
            return (header->*(&HeaderSizes::sectionSizeFromContents))(section).width();
        }
        const Cell& cell = g->d->cells[row][col];
        const int line = showGrid() ? 1 : 0;
        QStyle* s = style();
        switch (cell.fmt().type) {
        case SpreadGrid::CellCheckBox:   // the box as the delegate draws it, 2 pixels in from each side
            // The 4 are the 2 pixels that the delegate's paint leaves on each side.
            return s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 4 + line;
        case SpreadGrid::CellButton: {   // the button 1 pixel in from each side
            if (cell.fmt().buttonText.isEmpty()) return 0;
            QStyleOptionButton button;
            button.initFrom(this);
            button.text = cell.fmt().buttonText;
            const QSize text = button.fontMetrics.size(Qt::TextShowMnemonic, button.text);
            return s->sizeFromContents(QStyle::CT_PushButton, &button, text, this).width() + 2 + line;
        }
        default: break;
        }
        const QModelIndex index = model()->index(row - 1, col - 1);
        if (index.data(Qt::DisplayRole).toString().isEmpty()) return 0;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        // The delegate answers with the cell's own font and its text as shown, so bold or large
        // cells are measured as they are painted.
        return itemDelegateForIndex(index)->sizeHint(option, index).width() + line;
    }

    // Commits and closes the open editor (a person leaving edit mode).
    void finishEdit()
    {
        if (state() != EditingState || !g->d->editIndex.isValid()) return;
        if (QWidget* w = indexWidget(g->d->editIndex)) {
            // Commits before it closes. If the delegate refuses the text, the cell keeps what it
            // held and the editor closes all the same.
            commitData(w);
            closeEditor(w, QAbstractItemDelegate::NoHint);
        }
    }
    // Replaces the open editor by one made for the cell's present kind,
    // holding what was typed; the cell stays in edit mode.
    void renewEditor()
    {
        const QPersistentModelIndex index = g->d->editIndex;
        if (state() != EditingState || !index.isValid()) return;
        QWidget* old = indexWidget(index);
        if (!old) return;
        QString text;
        int cursor = 0;
        // The typed text and the cursor are taken over before the old editor goes; the new one is
        // first filled from the cell and then gets this text from holdText.
        if (auto* e = qobject_cast<QLineEdit*>(old)) {
            text = e->text();
            cursor = e->cursorPosition();
        } else if (auto* combo = qobject_cast<QComboBox*>(old)) {
            text = combo->currentText();
            cursor = int(text.size());
        }
        // Calls the base class directly. This class's own closeEditor would tell the program that
        // the edit has ended, while the cell is meant to stay in edit mode.
        QTableView::closeEditor(old, QAbstractItemDelegate::NoHint);
        if (!QTableView::edit(index, AllEditTriggers, nullptr)) {
            // No editor of the new kind (a static cell): the edit ends here.
            g->d->editing = false;
            g->d->editIndex = QPersistentModelIndex();
            emit g->editModeChanged(index.column() + 1, index.row() + 1, false, g->d->changeMade);
            return;
        }
        if (QWidget* now = indexWidget(index)) g->d->delegate->holdText(now, text, cursor);
    }

    // Closes the open editor without keeping what was typed.
    void abortEdit()
    {
        if (state() != EditingState || !g->d->editIndex.isValid()) return;
        // Closed without a commit, so the storage stays as it was. The methods that resize or
        // reorder the grid call this first, because an editor must not outlive its cell.
        if (QWidget* w = indexWidget(g->d->editIndex)) closeEditor(w, QAbstractItemDelegate::RevertModelCache);
    }

    // Goes past the item view's version, which turns Tab into a move between cells, straight to
    // the one that moves the focus.
    void leave(bool next) { QAbstractScrollArea::focusNextPrevChild(next); }

    // Whether a shown cell takes typing, a tick or a click of its button.
    bool holdsCellToChange() const
    {
        const SpreadGrid::Data& d = *g->d;
        for (int row = 1; row <= d.maxRows(); ++row) {
            // Hidden rows and columns do not count, since a person cannot get to their cells.
            if (d.rows[row].hidden) continue;
            for (int col = 1; col <= d.maxCols(); ++col) {
                if (isColumnHidden(col - 1)) continue;
                const Cell& c = d.cells[row][col];
                const SpreadGrid::CellType type = c.fmt().type;
                if (type == SpreadGrid::CellButton) return true;
                // Check boxes have no editor and so are not editable to the model; their lock is
                // asked instead. The search ends at the first hit, and a table without one is gone
                // through to its end.
                if (type == SpreadGrid::CellCheckBox ? !c.fmt().locked
                                                     : (d.model->flags(d.model->index(row - 1, col - 1)) & Qt::ItemIsEditable))
                    return true;
            }
        }
        return false;
    }

protected:
    // Tab and Shift+Tab go from cell to cell, and on out of the grid to the
    // window's next control after the last cell (to the one before it from
    // the first cell), as they go through the window's other controls; they
    // never wrap round inside the grid.
    // A grid with no cell a person can change (a table to read) is one Tab
    // stop: Tab and Shift+Tab leave it at once; the arrows move in it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if ((action == MoveNext || action == MovePrevious) && !holdsCellToChange()) return {};
        const QModelIndex from = currentIndex();
        const QModelIndex to = QTableView::moveCursor(action, modifiers);
        if ((action == MoveNext || action == MovePrevious) && from.isValid() && to.isValid()) {
            // Places are compared as seen on screen, row first and then column. In a grid of 3
            // rows and 4 columns Qt sends Tab from (2, 3) back to (0, 0); that does not lie behind
            // (2, 3), so the answer is no cell.
            const auto place = [this](const QModelIndex& i) {
                return std::pair(verticalHeader()->visualIndex(i.row()), horizontalHeader()->visualIndex(i.column()));
            };
            if (action == MoveNext ? place(to) <= place(from) : place(to) >= place(from)) return {};
        }
        return to;
    }

    void keyPressEvent(QKeyEvent* e) override
    {
        // While a cell is edited its keys are reported by the delegate's event filter, so they are
        // not told here as well.
        if (state() == EditingState) {
            QTableView::keyPressEvent(e);
            return;
        }
        if (IsLeavingTab(e)) {
            leave(!IsBackTab(e));
            e->accept();
            return;
        }
        // A key without a code sends no keyDown. A handler that sets the code to 0 swallows the
        // key, which then neither moves the cell nor opens an editor.
        if (int code = VirtualKeyCode(e->key())) {
            emit g->keyDown(code, ShiftStateOf(e->modifiers()));
            if (code == 0) {
                e->accept();
                return;
            }
        }
        const QString t = e->text();
        // Only single printable characters are told as typed, not control characters or longer
        // input.
        if (t.size() == 1 && t[0].isPrint()) {
            int ascii = t[0].unicode();
            emit g->keyPress(ascii);
            if (ascii == 0) {
                e->accept();
                return;
            }
            if (t[0] == QLatin1Char(' ')) {
                // Read after the signals above, since a handler may have moved the active cell.
                // Both are 0 in a grid without rows or columns, hence the test before the cell is
                // touched.
                const int col = g->activeCol();
                const int row = g->activeRow();
                if (row >= 1 && col >= 1 && g->d->cells[row][col].fmt().type == SpreadGrid::CellCheckBox) {
                    g->toggleCheck(col, row);
                    e->accept();
                    return;
                }
            }
        }
        // A character that opens an editor reaches it through the editor's
        // filter too; it was reported above.
        g->d->startingEdit = true;
        QTableView::keyPressEvent(e);
        g->d->startingEdit = false;
    }

    void keyReleaseEvent(QKeyEvent* e) override
    {
        g->keyReleased(e);
        QTableView::keyReleaseEvent(e);
    }

    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override
    {
        QTableView::currentChanged(current, previous);
        // A move that the grid made itself is already known to it; reporting it would send
        // leaveCell for something no person did.
        if (!g->d->syncing && current.isValid()) g->onViewCurrentChanged(current.column() + 1, current.row() + 1);
    }

    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override
    {
        const bool result = QTableView::edit(index, trigger, event);
        // Qt can call this again for a cell that is already open. The flag keeps the start of the
        // edit from being told twice and the mark of a change from being cleared.
        if (result && state() == EditingState && !g->d->editing) {
            g->d->editing = true;
            g->d->changeMade = false;
            g->d->editIndex = index;
            emit g->editModeChanged(index.column() + 1, index.row() + 1, true, false);
        }
        return result;
    }

    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override
    {
        // Tab in the last cell's editor (Shift+Tab in the first's) keeps
        // what was typed and leaves the grid.
        bool leaving = false;
        const bool next = hint == QAbstractItemDelegate::EditNextItem;
        // Asks the same question as Tab outside an editor. Without a next cell the hint is
        // dropped, so that Qt does not look for another cell to open.
        if ((next || hint == QAbstractItemDelegate::EditPreviousItem)
            && !moveCursor(next ? MoveNext : MovePrevious, Qt::NoModifier).isValid()) {
            leaving = true;
            hint = QAbstractItemDelegate::NoHint;
        }
        // Handlers of the signals sent while closing may destroy the grid, so the view is touched
        // again only if it is still there.
        const QPointer<SpreadGridView> alive(this);
        closeOpenEditor(editor, hint);
        if (leaving && alive) leave(next);
    }
    void closeOpenEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
    {
        // These are copied and cleared before the base class closes the editor, because with a
        // hint to go on it can open the next cell's editor at once. edit() must then find no edit
        // under way, and it overwrites both the index and the mark of a change.
        const bool was = g->d->editing;
        const QPersistentModelIndex index = g->d->editIndex;
        const bool changeMade = g->d->changeMade;
        g->d->editing = false;
        g->d->editIndex = QPersistentModelIndex();
        QTableView::closeEditor(editor, hint);
        if (was && index.isValid()) emit g->editModeChanged(index.column() + 1, index.row() + 1, false, changeMade);
    }

    void mousePressEvent(QMouseEvent* e) override
    {
        // The base class goes first, so the active cell has already moved when the signal comes.
        QTableView::mousePressEvent(e);
        // The numbers are 1 for left, 2 for right and 4 for middle; other buttons are not
        // reported.
        int button = 0;
        if (e->button() == Qt::LeftButton) button = 1;
        else if (e->button() == Qt::RightButton) button = 2;
        else if (e->button() == Qt::MiddleButton) button = 4;
        if (button) emit g->mousePressed(button, ShiftStateOf(e->modifiers()), e->globalPosition().toPoint());
    }

    void contextMenuEvent(QContextMenuEvent* e) override
    {
        const QModelIndex index = indexAt(e->pos());
        // A click beside the cells is told as column 0, row 0.
        const int col = index.isValid() ? index.column() + 1 : 0;
        const int row = index.isValid() ? index.row() + 1 : 0;
        emit g->rightClicked(col, row, e->globalPos());
        e->accept();
    }

    // A drop the grid takes is a copy: its source keeps what it dragged.
    bool takeAsCopy(QDropEvent* e) const
    {
        // Both must hold: the grid takes this kind of data, and the source allows copying.
        // Otherwise the event is ignored and the pointer shows that nothing can be dropped.
        if (!g->acceptsDrop(e->mimeData()) || !(e->possibleActions() & Qt::CopyAction)) {
            e->ignore();
            return false;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        return true;
    }
    void dragEnterEvent(QDragEnterEvent* e) override { takeAsCopy(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { takeAsCopy(e); }
    void dropEvent(QDropEvent* e) override
    {
        // Asked again at the drop itself, since a handler may have changed what the grid takes
        // since the drag came in.
        if (!takeAsCopy(e)) return;
        const QModelIndex index = indexAt(e->position().toPoint());
        // The payload is read as UTF-8 text; a drop beside the cells is told with 0 for column and
        // row.
        const QString text = QString::fromUtf8(e->mimeData()->data(g->dropFormat_));
        emit g->dropped(index.isValid() ? index.column() + 1 : 0, index.isValid() ? index.row() + 1 : 0, text);
    }

    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override
    {
        QTableView::selectionChanged(selected, deselected);
        if (!g->d->syncing) emit g->selectionChanged();
    }

private:
    SpreadGrid* g;
};

// Stands down here because the delegate calls it before the view's class is complete. The
// destructor sets the view to null, which is why it is tested.
static void LeaveGrid(SpreadGridView* view, bool next)
{
    if (view) view->leave(next);
}

// ---------------------------------------------------------------------------
// SpreadGrid
// ---------------------------------------------------------------------------

SpreadGrid::SpreadGrid(QWidget* parent) : QWidget(parent), d(std::make_unique<Data>())
{
    // The header column, the header row and the corner cell exist from the start and are not
    // removed later. With them in place before the model is attached, both counts are 0 and the
    // lists already agree in length.
    d->cols.append(ColInfo{DefaultRowHeaderWidthTwips, headerCell()});
    d->rows.append(RowInfo{});
    d->cells.append(QList<Cell>{headerCell()});

    d->model = new SpreadGridModel(this);
    d->view = new SpreadGridView(this);
    d->delegate = new SpreadGridDelegate(this);
    d->view->setModel(d->model);
    d->view->setItemDelegate(d->delegate);
    d->view->setCornerButtonEnabled(false);
    d->view->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A double click, the platform's edit key or simply typing opens an editor; a single click
    // just moves to the cell.
    d->view->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                             | QAbstractItemView::AnyKeyPressed);
    d->view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    d->view->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    d->view->horizontalHeader()->setHighlightSections(false);
    // The program style wraps a header's text and ends what still does not
    // fit in an ellipsis.
    d->view->horizontalHeader()->setTextElideMode(Qt::ElideNone);
    d->view->verticalHeader()->setHighlightSections(false);
    d->view->setContextMenuPolicy(Qt::DefaultContextMenu);
    for (QScrollBar* bar : {d->view->horizontalScrollBar(), d->view->verticalScrollBar()})
        bar->setStyle(GridScrollBarStyle::instance());
    // Brings the row header to its width; body columns get theirs as they are added.
    applyColumnGeometry(0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->view);
    // Focus given to the grid goes to the view, where the keys are handled.
    setFocusProxy(d->view);

    connect(d->view, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        const int col = index.column() + 1;
        const int row = index.row() + 1;
        // The cell is looked up again because handlers of earlier mouse signals may have made the
        // grid smaller.
        if (!d->valid(col, row)) return;
        const Cell& cell = d->cells[row][col];
        // toggleCheck sends its own buttonClicked with the new state, 1 or 0, and a button sends
        // 1. The plain `clicked` follows in both cases, after the cell has changed.
        if (cell.fmt().type == CellCheckBox) toggleCheck(col, row);
        else if (cell.fmt().type == CellButton && !cell.fmt().locked) emit buttonClicked(col, row, 1);
        emit clicked(col, row);
    });
    connect(d->view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit doubleClicked(index.column() + 1, index.row() + 1); });
    // Clicks on the headers use the same signals as cells, with row 0 for a column header and
    // column 0 for a row header.
    connect(d->view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit clicked(section + 1, 0); });
    connect(d->view->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit doubleClicked(section + 1, 0); });
    connect(d->view->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { emit clicked(0, section + 1); });
    connect(d->view->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int section) { emit doubleClicked(0, section + 1); });
}

SpreadGrid::~SpreadGrid()
{
    // The view and its editors go first: their last events read the storage.
    delete d->view;
    d->view = nullptr;
}

QTableView* SpreadGrid::view() const { return d->view; }

void SpreadGrid::keyReleased(const QKeyEvent* e)
{
    // A held key makes Qt send a release for each repeat; leaving those out gives one keyUp for
    // the real one.
    if (e->isAutoRepeat()) return;
    emit keyUp(VirtualKeyCode(e->key()), ShiftStateOf(e->modifiers()));
}

void SpreadGrid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The fonts of the cells are derived from the grid's, so all of them must be painted anew.
    if (event->type() == QEvent::FontChange) refreshAll();
}

// --- size ------------------------------------------------------------------------

int SpreadGrid::maxRows() const { return d->maxRows(); }
int SpreadGrid::maxCols() const { return d->maxCols(); }

void SpreadGrid::setMaxRows(int rows)
{
    rows = qMax(0, rows);
    const int current = d->maxRows();
    if (rows == current) return;
    // What was typed is dropped, not stored, before rows come or go.
    d->view->abortEdit();
    d->syncing = true;
    if (rows > current) {
        // The model counts from 0 and without the header: growing from 3 to 5 rows announces model
        // rows 3 to 4, which are grid rows 4 and 5.
        d->model->beginInsertRows(QModelIndex(), current, rows - 1);
        d->cells.reserve(rows + 1);
        d->rows.reserve(rows + 1);
        for (int r = current + 1; r <= rows; ++r) {
            d->cells.append(d->newRow());
            d->rows.append(RowInfo{d->defaultRowHeightTwips, false});
        }
        d->model->endInsertRows();
        if (d->defaultRowHeightTwips >= 0)
            for (int r = current + 1; r <= rows; ++r) applyRowGeometry(r);
    } else {
        // Shrinking from 5 to 3 rows announces model rows 3 to 4, and the lists keep 4 entries,
        // the header and three rows.
        d->model->beginRemoveRows(QModelIndex(), rows, current - 1);
        d->cells.resize(rows + 1);
        d->rows.resize(rows + 1);
        d->model->endRemoveRows();
        // The active row moves up with the end of the grid but not below 1. No leaveCell is sent
        // for this.
        if (d->activeRow > qMax(rows, 1)) d->activeRow = qMax(rows, 1);
    }
    d->syncing = false;
    d->touch();
    syncViewCurrent();
    // A formula may refer to rows that have just come or gone, so cells far from the change can
    // show something else now.
    if (d->hasFormulas) refreshAll();
}

void SpreadGrid::setMaxCols(int cols)
{
    cols = qMax(0, cols);
    const int current = d->maxCols();
    if (cols == current) return;
    d->view->abortEdit();
    d->syncing = true;
    if (cols > current) {
        d->model->beginInsertColumns(QModelIndex(), current, cols - 1);
        for (int c = current + 1; c <= cols; ++c) {
            // New columns copy the grid's default format, and their cells below share it; they
            // start without text.
            d->cols.append(ColInfo{DefaultColWidthTwips, d->gridDefault.formatOnly()});
            d->cells[0].append(headerCell());
            for (int r = 1; r <= d->maxRows(); ++r) d->cells[r].append(d->gridDefault.formatOnly());
        }
        d->model->endInsertColumns();
        for (int c = current + 1; c <= cols; ++c) applyColumnGeometry(c);
    } else {
        d->model->beginRemoveColumns(QModelIndex(), cols, current - 1);
        d->cols.resize(cols + 1);
        // This includes the header row, which has to stay as long as the others.
        for (auto& r : d->cells) r.resize(cols + 1);
        d->model->endRemoveColumns();
        if (d->activeCol > qMax(cols, 1)) d->activeCol = qMax(cols, 1);
    }
    d->syncing = false;
    d->touch();
    syncViewCurrent();
    if (d->hasFormulas) refreshAll();
}

// --- active cell and selection ---------------------------------------------------

int SpreadGrid::activeRow() const { return d->maxRows() == 0 ? 0 : qMin(d->activeRow, d->maxRows()); }
// 0 tells the caller that there is no column to be in; the remembered one is kept for later.
int SpreadGrid::activeCol() const { return d->maxCols() == 0 ? 0 : qMin(d->activeCol, d->maxCols()); }

// Both the view and setActiveCell come through here. The new place is stored before the signals go
// out, so a handler that asks for the active cell gets the one entered, and a repeated call for
// the same cell sends nothing.
void SpreadGrid::onViewCurrentChanged(int col, int row)
{
    const int oldCol = activeCol();
    const int oldRow = activeRow();
    d->activeCol = col;
    d->activeRow = row;
    if (oldCol == col && oldRow == row) return;
    emit leaveCell(oldCol, oldRow, col, row);
    // Sent after leaveCell, and only when the row itself changes.
    if (oldRow != row) emit leaveRow(oldRow, row);
}

void SpreadGrid::setActiveCell(int col, int row)
{
    col = qMax(1, col);
    row = qMax(1, row);
    // In a grid without columns the wish is kept as it is, and activeCol() bounds it once there
    // are some. The same goes for rows.
    if (d->maxCols() > 0) col = qMin(col, d->maxCols());
    if (d->maxRows() > 0) row = qMin(row, d->maxRows());
    // The open editor stores its text first, so a handler of leaveCell finds the cell it leaves
    // complete.
    d->view->finishEdit();
    onViewCurrentChanged(col, row);
    syncViewCurrent();
}

void SpreadGrid::syncViewCurrent()
{
    const int row = activeRow();
    const int col = activeCol();
    if (row < 1 || col < 1) return;
    const QModelIndex index = d->model->index(row - 1, col - 1);
    if (d->view->currentIndex() == index) return;
    // The flag makes the view keep quiet about this move, and NoUpdate leaves the selected block
    // as it is.
    d->syncing = true;
    d->view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    d->syncing = false;
}

void SpreadGrid::selectBlock(int col, int row, int col2, int row2)
{
    if (d->maxRows() == 0 || d->maxCols() == 0) return;
    // A column below 1 means whole rows, and a row below 1 whole columns; both together select the
    // entire grid.
    if (col < 1 || col2 < 1) {
        col = 1;
        col2 = d->maxCols();
    }
    if (row < 1 || row2 < 1) {
        row = 1;
        row2 = d->maxRows();
    }
    // Corners may come in any order and are cut to the grid: (3, 5) and (1, 2) select columns 1 to
    // 3 of rows 2 to 5.
    const int c1 = qBound(1, qMin(col, col2), d->maxCols());
    const int c2 = qBound(1, qMax(col, col2), d->maxCols());
    const int r1 = qBound(1, qMin(row, row2), d->maxRows());
    const int r2 = qBound(1, qMax(row, row2), d->maxRows());
    const QItemSelection selection(d->model->index(r1 - 1, c1 - 1), d->model->index(r2 - 1, c2 - 1));
    d->view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void SpreadGrid::clearSelection() { d->view->selectionModel()->clearSelection(); }

QRect SpreadGrid::selectedBlock() const
{
    const QItemSelection selection = d->view->selectionModel()->selection();
    if (selection.isEmpty()) return {};
    // Gives the smallest rectangle around all selected ranges, with columns as x and rows as y. An
    // empty rectangle above means that nothing is selected.
    int c1 = INT_MAX, r1 = INT_MAX, c2 = -1, r2 = -1;
    for (const QItemSelectionRange& range : selection) {
        c1 = qMin(c1, range.left() + 1);
        r1 = qMin(r1, range.top() + 1);
        c2 = qMax(c2, range.right() + 1);
        r2 = qMax(r2, range.bottom() + 1);
    }
    return QRect(QPoint(c1, r1), QPoint(c2, r2));
}

// --- blocks ------------------------------------------------------------------------

namespace {

// currentCell returns a reference, so for an address outside the grid it needs a cell that
// outlives the call; the getters then report the plain defaults.
const Cell& emptyCell()
{
    static const Cell cell;
    return cell;
}

} // namespace

// The cells the current cell (or block) addresses; with `formats`, also the
// column and grid defaults that a block with row -1 sets.
template <class F>
static void forCurrentBlock(SpreadGrid::Data& d, int col, int row, bool formats, F&& f)
{
    // -1 stands for all body rows, or columns; the headers are not part of such a block and must
    // be addressed by 0.
    const int r1 = row == -1 ? 1 : row;
    const int r2 = row == -1 ? d.maxRows() : row;
    const int c1 = col == -1 ? 1 : col;
    const int c2 = col == -1 ? d.maxCols() : col;
    d.touch();
    // The bounds make an address outside the grid do nothing.
    for (int r = qMax(0, r1); r <= qMin(r2, d.maxRows()); ++r)
        for (int c = qMax(0, c1); c <= qMin(c2, d.maxCols()); ++c) f(d.cells[r][c]);
    // Defaults change only with blocks over all rows, because only there does "the whole column"
    // include rows still to come.
    if (!formats || row != -1) return;
    if (col == -1) {
        // With both at -1 the grid's default and each column's follow, so rows and columns added
        // later look like the present ones.
        f(d.gridDefault);
        for (int c = 1; c <= d.maxCols(); ++c) f(d.cols[c].defaults);
    } else if (col >= 0 && col <= d.maxCols()) {
        f(d.cols[col].defaults);
    }
}

// The cell the getters read: the current cell, or the defaults of a block.
static const Cell& currentCell(const SpreadGrid::Data& d, int col, int row)
{
    // A block is answered by its default cell and not by comparing its cells, so cells formatted
    // one by one may differ from the answer. All columns of a single row have no default and give
    // the empty cell.
    if (d.valid(col, row)) return d.cells[row][col];
    if (row == -1 && col >= 0 && col <= d.maxCols()) return d.cols[col].defaults;
    if (row == -1 && col == -1) return d.gridDefault;
    return emptyCell();
}


// --- content ------------------------------------------------------------------------

QString SpreadGrid::text() const { return d->valid(col_, row_) ? d->shownText(col_, row_) : QString(); }
// The unrounded value, where text() gives the figure with the cell's decimals.
QString SpreadGrid::value() const { return d->valid(col_, row_) ? d->valueText(col_, row_) : QString(); }
QString SpreadGrid::formula() const { return currentCell(*d, col_, row_).formula; }

QString SpreadGrid::cellText(int col, int row) const { return d->valid(col, row) ? d->shownText(col, row) : QString(); }
QString SpreadGrid::cellValue(int col, int row) const { return d->valid(col, row) ? d->valueText(col, row) : QString(); }

// Makes a copy and passes it to the overload below, which moves it into the cell.
void SpreadGrid::setCellText(int col, int row, const QString& text) { setCellText(col, row, QString(text)); }

void SpreadGrid::setCellText(int col, int row, QString&& text)
{
    if (!d->valid(col, row)) return;
    Cell& c = d->cells[row][col];
    c.text = std::move(text);
    c.formula.clear();
    // Keeps the index in step with the text: the first choice that equals it, or -1.
    c.comboIndex = c.fmt().comboItems.indexOf(c.text);
    d->touch();
    refreshCell(col, row);
}

// Numbers are stored as text in the C form with up to 15 significant digits, also in cells that
// are no number cells.
void SpreadGrid::setNumber(double value) { setText(plainNumber(value)); }

void SpreadGrid::setText(const QString& text)
{
    // A single cell repaints alone; a block is written in one pass and repainted once at the end.
    if (row_ != -1 && col_ != -1) {
        setCellText(col_, row_, text);
        return;
    }
    forCurrentBlock(*d, col_, row_, false, [&](Cell& c) {
        c.text = text;
        c.formula.clear();
        c.comboIndex = c.fmt().comboItems.indexOf(text);
    });
    refreshAll();
}

void SpreadGrid::setFormula(const QString& formula)
{
    // Stored with one leading "=", whether or not it was given one.
    const QString body = formula.startsWith(QLatin1Char('=')) ? formula.mid(1) : formula;
    // "A1+B1" and "=A1+B1" are both stored as "=A1+B1". A blank text, or "=" alone, is stored as
    // empty and so takes the formula away.
    const QString stored = body.trimmed().isEmpty() ? QString() : QLatin1Char('=') + body;
    forCurrentBlock(*d, col_, row_, false, [&](Cell& c) {
        c.formula = stored;
        if (!stored.isEmpty()) c.text.clear();
    });
    if (!stored.isEmpty()) d->hasFormulas = true;
    refreshAll();
}

// The way a person's typing gets into a cell. Unlike setCellText it marks the edit as one with a
// change and sends `changed`.
void SpreadGrid::userEdit(int col, int row, const QString& text)
{
    if (!d->valid(col, row)) return;
    Cell& c = d->cells[row][col];
    // An editor closed with the text it found is no change: nothing is sent, and the end of the
    // edit is told without one. A cell with a formula goes on, as its text is empty whatever it
    // shows.
    if (c.text == text && c.formula.isEmpty()) return;
    c.text = text;
    c.formula.clear();
    c.comboIndex = c.fmt().comboItems.indexOf(text);
    d->changeMade = true;
    d->touch();
    refreshCell(col, row);
    // Sent last, when the storage and the version are up to date, so a handler can read the cell
    // or formulas over it.
    emit changed(col, row);
}

void SpreadGrid::toggleCheck(int col, int row)
{
    // The program can switch off ticking by hand; this covers the click and the space bar, which
    // both come through here.
    if (!checkToggles_ || !d->valid(col, row)) return;
    Cell& c = d->cells[row][col];
    if (c.fmt().type != CellCheckBox || c.fmt().locked) return;
    const bool now = !checkedText(c.text);
    c.text = now ? QStringLiteral("1") : QStringLiteral("0");
    d->touch();
    refreshCell(col, row);
    // The button signal carries the new state and comes before `changed`; the cell already holds
    // its new text for both.
    emit buttonClicked(col, row, now ? 1 : 0);
    emit changed(col, row);
}

// --- formats ---------------------------------------------------------------------------

SpreadGrid::CellType SpreadGrid::cellType() const { return currentCell(*d, col_, row_).fmt().type; }

void SpreadGrid::setCellType(CellType type)
{
    // The block may or may not include the cell being edited. Comparing that cell's kind before
    // and after tells whether its editor no longer fits, and one that still fits is left alone.
    const QPersistentModelIndex edited = d->editing ? d->editIndex : QPersistentModelIndex();
    const CellType before = edited.isValid() ? d->cells[edited.row() + 1][edited.column() + 1].fmt().type : type;
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().type = type; });
    // The cell being edited gets the editor of its new kind.
    if (edited.isValid() && d->cells[edited.row() + 1][edited.column() + 1].fmt().type != before) d->view->renewEditor();
    refreshAll();
}

bool SpreadGrid::lock() const { return currentCell(*d, col_, row_).fmt().locked; }
void SpreadGrid::setLock(bool locked)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().locked = locked; });
}

int SpreadGrid::typeDecimals() const { return currentCell(*d, col_, row_).fmt().decimals; }
void SpreadGrid::setTypeDecimals(int decimals)
{
    // The lowest value is the one for decimals as typed; above 15 a double has no more exact
    // digits to show.
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().decimals = qBound(int(DecimalsAsTyped), decimals, 15); });
    refreshAll();
}

double SpreadGrid::typeNumberMin() const { return currentCell(*d, col_, row_).fmt().min; }
double SpreadGrid::typeNumberMax() const { return currentCell(*d, col_, row_).fmt().max; }
void SpreadGrid::setTypeNumberRange(double min, double max)
{
    // Ends given the wrong way round are swapped: 100 and 0 are stored as 0 to 100.
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) {
        c.edit().min = qMin(min, max);
        c.edit().max = qMax(min, max);
    });
}

bool SpreadGrid::typeSpin() const { return currentCell(*d, col_, row_).fmt().spin; }
void SpreadGrid::setTypeSpin(bool spin)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().spin = spin; });
}

double SpreadGrid::typeSpinInc() const { return currentCell(*d, col_, row_).fmt().spinInc; }
void SpreadGrid::setTypeSpinInc(double step)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().spinInc = step; });
}

QStringList SpreadGrid::typeComboItems() const { return currentCell(*d, col_, row_).fmt().comboItems; }
void SpreadGrid::setTypeComboItems(const QStringList& items)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) {
        c.edit().comboItems = items;
        // The text stays, but its place in the new list may be another one, or none.
        c.comboIndex = items.indexOf(c.text);
    });
}

void SpreadGrid::setTypeComboList(const QString& list)
{
    // The choices are separated by tabs. Splitting an empty string would give one empty choice, so
    // it is turned into an empty list first.
    setTypeComboItems(list.isEmpty() ? QStringList() : list.split(QLatin1Char('\t')));
}

bool SpreadGrid::typeComboEditable() const { return currentCell(*d, col_, row_).fmt().comboEditable; }
void SpreadGrid::setTypeComboEditable(bool editable)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().comboEditable = editable; });
}

int SpreadGrid::typeComboIndex() const { return currentCell(*d, col_, row_).comboIndex; }
void SpreadGrid::setTypeComboIndex(int index)
{
    // Content and not format, so the defaults of the columns stay out of it. Each cell of a block
    // looks the index up in its own list.
    forCurrentBlock(*d, col_, row_, false, [&](Cell& c) {
        if (index >= 0 && index < c.fmt().comboItems.size()) {
            c.comboIndex = index;
            c.text = c.fmt().comboItems[index];
        } else {
            // An index outside the list, -1 included, empties the cell.
            c.comboIndex = -1;
            c.text.clear();
        }
        c.formula.clear();
    });
    refreshAll();
}

int SpreadGrid::typeComboMaxDrop() const { return currentCell(*d, col_, row_).fmt().comboMaxDrop; }
void SpreadGrid::setTypeComboMaxDrop(int rows)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().comboMaxDrop = rows; });
}

QString SpreadGrid::typeMask() const { return currentCell(*d, col_, row_).fmt().mask; }
void SpreadGrid::setTypeMask(const QString& mask)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().mask = mask; });
}

bool SpreadGrid::typeTime24Hour() const { return currentCell(*d, col_, row_).fmt().time24; }
void SpreadGrid::setTypeTime24Hour(bool twentyFour)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().time24 = twentyFour; });
}

QString SpreadGrid::typeButtonText() const { return currentCell(*d, col_, row_).fmt().buttonText; }
void SpreadGrid::setTypeButtonText(const QString& caption)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().buttonText = caption; });
    refreshAll();
}

int SpreadGrid::typeMaxEditLen() const { return currentCell(*d, col_, row_).fmt().maxEditLen; }
void SpreadGrid::setTypeMaxEditLen(int length)
{
    // Negative lengths become 0, which sets no limit.
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().maxEditLen = qMax(0, length); });
}

SpreadGrid::HAlign SpreadGrid::typeHAlign() const { return currentCell(*d, col_, row_).fmt().align; }
void SpreadGrid::setTypeHAlign(HAlign align)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().align = align; });
    refreshAll();
}

bool SpreadGrid::typeWordWrap() const { return currentCell(*d, col_, row_).fmt().wrap; }
void SpreadGrid::setTypeWordWrap(bool wrap)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().wrap = wrap; });
    refreshAll();
}

QColor SpreadGrid::foreColor() const { return currentCell(*d, col_, row_).fmt().fore; }
void SpreadGrid::setForeColor(const QColor& color)
{
    // An invalid colour takes the cell's own away and gives it back to the desktop's.
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().fore = color; });
    refreshAll();
}

QColor SpreadGrid::backColor() const { return currentCell(*d, col_, row_).fmt().back; }
void SpreadGrid::setBackColor(const QColor& color)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().back = color; });
    refreshAll();
}

bool SpreadGrid::fontBold() const { return currentCell(*d, col_, row_).fmt().bold; }
void SpreadGrid::setFontBold(bool bold)
{
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().bold = bold; });
    refreshAll();
}

double SpreadGrid::fontSize() const
{
    const double size = currentCell(*d, col_, row_).fmt().fontSize;
    // A cell without a size of its own answers with the grid's, so the caller does not get 0.
    return size > 0 ? size : font().pointSizeF();
}

void SpreadGrid::setFontSize(double points)
{
    // 0 or less returns the cell to the size of the grid's font.
    forCurrentBlock(*d, col_, row_, true, [&](Cell& c) { c.edit().fontSize = qMax(0.0, points); });
    refreshAll();
}

// --- columns and rows ---------------------------------------------------------------------

double SpreadGrid::colWidth(int col) const { return double(colWidthTwips(col)) / TwipsPerChar; }

// Rounded to the nearest twip and not cut off, so repeated setting and reading does not make a
// column creep narrower.
void SpreadGrid::setColWidth(int col, double chars) { setColWidthTwips(col, int(std::lround(chars * TwipsPerChar))); }

int SpreadGrid::colWidthTwips(int col) const
{
    if (col < 0 || col > d->maxCols()) return 0;
    return d->cols[col].widthTwips;
}

void SpreadGrid::setColWidthTwips(int col, int twips)
{
    twips = qMax(0, twips);
    // -1 sets all columns, here including column 0, the row headers. Width 0 hides a column, and
    // negative widths count as 0.
    if (col == -1) {
        for (int c = 0; c <= d->maxCols(); ++c) {
            d->cols[c].widthTwips = twips;
            applyColumnGeometry(c);
        }
        return;
    }
    if (col < 0 || col > d->maxCols()) return;
    d->cols[col].widthTwips = twips;
    applyColumnGeometry(col);
}

double SpreadGrid::maxTextColWidth(int col) const
{
    if (col < 0 || col > d->maxCols()) return 0;
    int widest = 0;
    // Starts at row 0, so the header's text counts as well, and so do hidden rows. Every cell is
    // measured, which takes time in a long grid.
    for (int r = 0; r <= d->maxRows(); ++r) widest = qMax(widest, d->view->textWidth(col, r));
    return double(PixelsToTwipsX(widest)) / TwipsPerChar;
}

int SpreadGrid::rowHeightTwips(int row) const
{
    if (row < 0 || row > d->maxRows()) return 0;
    const int h = d->rows[row].heightTwips;
    // A height that was set is returned even for a hidden row; otherwise the header row answers
    // with what its header asks for and the others with the view's default.
    if (h >= 0) return h;
    if (row == 0) return PixelsToTwipsY(d->view->horizontalHeader()->sizeHint().height());
    return PixelsToTwipsY(d->view->verticalHeader()->defaultSectionSize());
}

void SpreadGrid::setRowHeightTwips(int row, int twips)
{
    twips = qMax(0, twips);
    // -1 sets the body rows that exist and is remembered for those added later; the header row
    // keeps its height.
    if (row == -1) {
        d->defaultRowHeightTwips = twips;
        for (int r = 1; r <= d->maxRows(); ++r) {
            d->rows[r].heightTwips = twips;
            applyRowGeometry(r);
        }
        return;
    }
    if (row < 0 || row > d->maxRows()) return;
    d->rows[row].heightTwips = twips;
    applyRowGeometry(row);
}

int SpreadGrid::maxTextRowHeightTwips(int row) const
{
    if (row < 0 || row > d->maxRows()) return 0;
    // The tallest font in the row decides, starting from the grid's own. One line is measured,
    // whatever the text holds.
    int tallest = QFontMetrics(font()).height();
    for (int c = 0; c <= d->maxCols(); ++c)
        tallest = qMax(tallest, QFontMetrics(d->model->cellFont(d->cells[row][c])).height());
    return PixelsToTwipsY(tallest + 4);
}

bool SpreadGrid::rowHidden(int row) const
{
    if (row < 0 || row > d->maxRows()) return false;
    return d->rows[row].hidden;
}

void SpreadGrid::setRowHidden(int row, bool hidden)
{
    // Row 0, the header, cannot be hidden here.
    if (row < 1 || row > d->maxRows()) return;
    d->rows[row].hidden = hidden;
    applyRowGeometry(row);
}

void SpreadGrid::applyColumnGeometry(int col)
{
    const int px = TwipsToPixelsX(d->cols[col].widthTwips);
    // Column 0 is the view's row header, which is shown, hidden or given a fixed width as a whole.
    if (col == 0) {
        QHeaderView* h = d->view->verticalHeader();
        h->setVisible(px > 0);
        if (px > 0) h->setFixedWidth(px);
        return;
    }
    // A width that comes to 0 pixels hides the column; the stored twips stay, and a later width
    // brings it back.
    d->view->setColumnHidden(col - 1, px == 0);
    if (px > 0) d->view->horizontalHeader()->resizeSection(col - 1, px);
}

void SpreadGrid::applyRowGeometry(int row)
{
    const RowInfo& info = d->rows[row];
    if (row == 0) {
        QHeaderView* h = d->view->horizontalHeader();
        // Without a set height the header keeps the one it works out itself.
        if (info.heightTwips >= 0) h->setFixedHeight(TwipsToPixelsY(info.heightTwips));
        return;
    }
    d->view->setRowHidden(row - 1, info.hidden);
    // The row's height is passed on for hidden rows too, so it is right once the row is shown
    // again.
    const int px = info.heightTwips >= 0 ? TwipsToPixelsY(info.heightTwips) : d->view->verticalHeader()->defaultSectionSize();
    d->view->verticalHeader()->resizeSection(row - 1, px);
}

void SpreadGrid::insertRows(int row, int count)
{
    // One past the last row is allowed and adds the rows at the end.
    if (count < 1 || row < 1 || row > d->maxRows() + 1) return;
    d->view->abortEdit();
    d->syncing = true;
    // Two rows put in at grid row 3 are model rows 2 to 3, and the old row 3 becomes row 5.
    d->model->beginInsertRows(QModelIndex(), row - 1, row + count - 2);
    for (int i = 0; i < count; ++i) {
        // Each new row goes in at the same place; they are all alike, so their order does not
        // matter.
        d->cells.insert(row, d->newRow());
        d->rows.insert(row, RowInfo{d->defaultRowHeightTwips, false});
    }
    d->model->endInsertRows();
    d->syncing = false;
    d->touch();
    // The header moves the later rows' heights and hidden states itself;
    // only the new rows need the grid's row height.
    if (d->defaultRowHeightTwips >= 0)
        for (int r = row; r < row + count; ++r) applyRowGeometry(r);
    // Qt carries its current cell along with the rows that move, while the grid keeps the number
    // of its active row. This brings the view back to that number.
    syncViewCurrent();
    if (d->hasFormulas) refreshAll();
}

void SpreadGrid::deleteRows(int row, int count)
{
    if (row < 1 || row > d->maxRows() || count < 1) return;
    // Stops at the last row: with 10 rows, deleting 10 from row 8 removes 3.
    count = qMin(count, d->maxRows() - row + 1);
    d->view->abortEdit();
    d->syncing = true;
    d->model->beginRemoveRows(QModelIndex(), row - 1, row + count - 2);
    d->cells.remove(row, count);
    d->rows.remove(row, count);
    d->model->endRemoveRows();
    // The active row keeps its number, and so the row that moves up into it, unless the grid now
    // ends before it.
    if (d->activeRow > qMax(d->maxRows(), 1)) d->activeRow = qMax(d->maxRows(), 1);
    d->syncing = false;
    d->touch();   // the header moves the later rows' heights and hidden states itself
    syncViewCurrent();
    if (d->hasFormulas) refreshAll();
}

void SpreadGrid::copyRow(int from, int to)
{
    if (from < 1 || to < 1 || from > d->maxRows() || to > d->maxRows() || from == to) return;
    // Copies content and formats, with formulas word for word: their references are not shifted to
    // the new row. The height and the hidden state of the target stay its own.
    d->cells[to] = d->cells[from];
    // The copied cells bring their cached results along, and the new version makes those stale.
    d->touch();
    refreshAll();
}

void SpreadGrid::swapRows(int a, int b)
{
    if (a < 1 || b < 1 || a > d->maxRows() || b > d->maxRows() || a == b) return;
    d->view->abortEdit();
    d->cells.swapItemsAt(a, b);
    // Heights and hidden states change places with the cells. The view keeps its own record of
    // both, so they are applied again for the two rows.
    d->rows.swapItemsAt(a, b);
    d->touch();
    applyRowGeometry(a);
    applyRowGeometry(b);
    refreshAll();
}

// --- behaviour -------------------------------------------------------------------------------

bool SpreadGrid::editMode() const { return d->view->isEditing(); }

void SpreadGrid::setEditMode(bool editing)
{
    // Leaving edit mode this way stores what was typed, subject to the delegate's checks.
    if (!editing) {
        d->view->finishEdit();
        return;
    }
    const int row = activeRow();
    const int col = activeCol();
    if (row < 1 || col < 1) return;
    // The view must stand on the active cell before the editor opens, or the editor and the
    // current cell could be two different places.
    syncViewCurrent();
    d->view->edit(d->model->index(row - 1, col - 1));
}

bool SpreadGrid::acceptsDrop(const QMimeData* data) const
{
    // Without a format set nothing is taken, even with dropping switched on.
    return dropEnabled_ && data && !dropFormat_.isEmpty() && data->hasFormat(dropFormat_);
}

void SpreadGrid::setDropEnabled(bool enabled)
{
    dropEnabled_ = enabled;
    d->view->setAcceptDrops(enabled);
    // Drag events arrive at the viewport, so the setting on the view alone is not enough.
    d->view->viewport()->setAcceptDrops(enabled);
    d->view->setDragDropMode(enabled ? QAbstractItemView::DropOnly : QAbstractItemView::NoDragDrop);
}

void SpreadGrid::setRedraw(bool redraw)
{
    if (redraw_ == redraw) return;
    redraw_ = redraw;
    d->view->setUpdatesEnabled(redraw);
    // While drawing was off, refreshCell and refreshAll sent nothing to the view. This one notice
    // for the whole grid makes up for all the changes of that time.
    if (redraw) {
        refreshAll();
        d->view->viewport()->update();
    }
}

// --- repainting ------------------------------------------------------------------------------

void SpreadGrid::refreshCell(int col, int row)
{
    if (!redraw_) return;
    // With formulas about, the change of one cell can alter any other, so the whole grid is told
    // and each formula is evaluated when it is next read.
    if (d->hasFormulas) {
        refreshAll();
        return;
    }
    if (row == 0) emit d->model->headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    else if (col == 0) emit d->model->headerDataChanged(Qt::Vertical, row - 1, row - 1);
    else {
        const QModelIndex index = d->model->index(row - 1, col - 1);
        emit d->model->dataChanged(index, index);
    }
}

void SpreadGrid::refreshAll()
{
    if (!redraw_ || !d->model) return;
    // A grid with no rows or no columns has no cells to name in the notice, but its headers may
    // still need one.
    if (d->maxRows() > 0 && d->maxCols() > 0)
        emit d->model->dataChanged(d->model->index(0, 0), d->model->index(d->maxRows() - 1, d->maxCols() - 1));
    if (d->maxCols() > 0) emit d->model->headerDataChanged(Qt::Horizontal, 0, d->maxCols() - 1);
    if (d->maxRows() > 0) emit d->model->headerDataChanged(Qt::Vertical, 0, d->maxRows() - 1);
}

} // namespace qv
