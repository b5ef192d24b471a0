#include "core/RichTextToolbar.h"

#include "core/NumberBox.h"
#include "core/Numbers.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "platform/Clock.h"
#include "platform/Interaction.h"
#include "platform/RichTextBox.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontDatabase>
#include <QIcon>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTextDocument>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>

namespace qv {

namespace {

struct ToolButton {
    const char* tip;
    const char* theme;
    const char* text;
};
constexpr std::array<ToolButton, 10> ToolButtons{{
    {"Bold", "format-text-bold", "B"},
    {"Italic", "format-text-italic", "I"},
    {"Underline", "format-text-underline", "U"},
    {"Align Left", "format-justify-left", "L"},
    {"Center", "format-justify-center", "C"},
    {"Align Right", "format-justify-right", "R"},
    {"Date and Time", "x-office-calendar", "D"},
    {"Cut", "edit-cut", "X"},
    {"Copy", "edit-copy", "Cp"},
    {"Paste", "edit-paste", "P"},
}};

QToolButton* MakeToolButton(QWidget* parent, const ToolButton& b)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(QString::fromLatin1(b.tip));
    const QIcon icon = QIcon::fromTheme(QString::fromLatin1(b.theme));
    if (icon.isNull()) button->setText(QString::fromLatin1(b.text));
    else button->setIcon(icon);
    // The editor keeps the focus and its selection while the toolbar is used.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// A size as the size list writes it: "12", "10.5".
QString SizeText(double points) { return QString::number(points, 'g', 6); }

} // namespace

RichTextToolbar::RichTextToolbar(RichTextBox* editor, const Design& design, QWidget* parent, int left, int top)
    : QWidget(parent), RTB(editor), design_(design)
{
    setObjectName(QStringLiteral("RichTextToolbar"));
    PlaceTwips(this, left, top, 10140, 420);
    for (int i = 0; i < int(Font.size()); ++i) {
        Font[i] = MakeToolButton(this, ToolButtons[i]);
        Font[i]->setObjectName(QStringLiteral("Font_%1").arg(i));
        PlaceTwips(Font[i], i * 420, 0, 390, 420);
        connect(Font[i], &QToolButton::clicked, this, [this, i] { Font_Click(i); });
    }

    text2 = new QLabel(design.styleCaption, this);
    text2->setObjectName(QStringLiteral("text2"));
    text2->setTextFormat(Qt::PlainText);
    text2->setFrameShape(QFrame::Box);
    text2->setAutoFillBackground(true);
    QPalette white = text2->palette();
    white.setColor(QPalette::Window, Qt::white);
    text2->setPalette(white);
    text2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PlaceTwips(text2, 4260, 0, 2040, 420);

    Combo3 = new QComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Combo3->setToolTip(QStringLiteral("Font Size"));
    Combo3->setEditable(true);
    Combo3->setInsertPolicy(QComboBox::NoInsert);
    PlaceTwips(Combo3, 6360, 45, 720, 330);

    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->setToolTip(QStringLiteral("Font"));
    PlaceTwips(Combo2, 7140, 45, 2520, 330);

    swatch = new QToolButton(this);
    swatch->setObjectName(QStringLiteral("swatch"));
    swatch->setToolTip(QStringLiteral("Color"));
    swatch->setFocusPolicy(Qt::NoFocus);
    PlaceTwips(swatch, 9720, 45, 420, 330);
    setSwatch(Qt::black);

    RTB->setFont([&] {
        QFont f(design.fontName);
        f.setPointSizeF(design.baseSize);
        return f;
    }());
    connect(RTB, &QTextEdit::textChanged, this, &RichTextToolbar::RTB_Change);
    connect(RTB, &RichTextBox::selChange, this, &RichTextToolbar::RTB_SelChange);
    connect(RTB, &RichTextBox::cleared, this, &RichTextToolbar::RTB_Cleared);
    connect(Combo2, &QComboBox::activated, this, &RichTextToolbar::Combo2_Click);
    connect(Combo3, &QComboBox::activated, this, &RichTextToolbar::Combo3_Click);
    // A size typed that is none of the list's (which the list never reports
    // as chosen) is taken by Enter as well (eventFilter).
    Combo3->installEventFilter(this);
    connect(swatch, &QToolButton::clicked, this, &RichTextToolbar::swatch_Click);
}

void RichTextToolbar::FormatLog()
{
    formatting_ = true;
    Combo2->clear();
    Combo2->addItems(QFontDatabase::families());
    Combo2->setCurrentIndex(-1);
    const QString stored = Settings::logFont();
    SelectListItem(Combo2, stored.isEmpty() ? design_.fontName : stored);

    QFont base = RTB->font();
    if (!stored.isEmpty()) base.setFamily(stored);
    base.setPointSizeF(design_.baseSize);
    RTB->setFont(base);
    if (Combo2->currentIndex() >= 0) RTB->setSelFontName(Combo2->currentText());

    Combo3->clear();
    Combo3->addItems({QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("14"),
                      QStringLiteral("18"), QStringLiteral("24"), QStringLiteral("36")});
    Combo3->setCurrentIndex(Combo3->findText(design_.startEntry));
    RTB->setSelFontSize(design_.baseSize);

    RTB->setSelColor(swatch_);
    RTB->setSelBold(false);
    RTB->clear();
    lastText_.clear();
    formatting_ = false;
}

void RichTextToolbar::RTB_Change()
{
    if (formatting_) return;
    formatting_ = true;
    const QString text = RTB->text();
    if (text != lastText_) {
        // New text takes the font and size shown in the toolbar; a change of
        // formatting alone keeps the formats just given.
        const bool wasEmpty = lastText_.isEmpty();
        lastText_ = text;
        QTextCharFormat shown;
        if (Combo2->currentIndex() >= 0 && !Combo2->currentText().isEmpty())
            shown.setFontFamilies({Combo2->currentText()});
        if (Combo3->currentIndex() >= 0 && Combo3->currentText() == Combo3->itemText(Combo3->currentIndex()))
            if (const double points = TypedNumber(Combo3->currentText()).value_or(0); points > 0)
                shown.setFontPointSize(points);
        // The caret's format reaches only the characters typed after this
        // change: the first character typed into an empty editor (which
        // carries the base format) takes it here.
        if (wasEmpty && text.size() == 1) {
            QTextCursor typed(RTB->document());
            typed.select(QTextCursor::Document);
            typed.mergeCharFormat(shown);
        }
        RTB->mergeCurrentCharFormat(shown);
    }
    formatting_ = false;
}

void RichTextToolbar::RTB_SelChange()
{
    if (formatting_) return;
    // An empty editor's caret holds only the base format, and text just typed
    // is still to take the toolbar's font and size (the change follows the
    // caret's move): the lists keep what they show for the text to come.
    const bool empty = RTB->document()->isEmpty() || RTB->text() != lastText_;
    if (const auto size = RTB->selFontSize(); size && !empty) {
        const int i = Combo3->findText(SizeText(*size));
        if (i >= 0) Combo3->setCurrentIndex(i);
    }
    if (const auto family = RTB->selFontName(); family && !empty) {
        const int i = Combo2->findText(*family, Qt::MatchFixedString);
        if (i >= 0) Combo2->setCurrentIndex(i);
    }
    if (const auto color = RTB->selColor()) setSwatch(*color);

    QFont style = text2->font();
    style.setBold(RTB->selBold().value_or(false));
    style.setItalic(RTB->selItalic().value_or(false));
    style.setUnderline(RTB->selUnderline().value_or(false));
    text2->setFont(style);
    const Qt::Alignment align = RTB->selAlignment().value_or(Qt::AlignLeft);
    text2->setAlignment((align & (Qt::AlignHCenter | Qt::AlignRight) ? align : Qt::AlignLeft) | Qt::AlignVCenter);
}

void RichTextToolbar::RTB_Cleared()
{
    // An emptied editor starts a new text in the editor's own style: the lists
    // leave the size and font of the text that was there (new text takes
    // what they show) and show the starting ones again.
    const bool outer = formatting_;
    formatting_ = true;
    const QString stored = Settings::logFont();
    Combo2->setCurrentIndex(Combo2->findText(stored.isEmpty() ? design_.fontName : stored, Qt::MatchFixedString));
    if (const int i = Combo3->findText(design_.startEntry); i >= 0) Combo3->setCurrentIndex(i);
    lastText_.clear();
    formatting_ = outer;
    RTB_SelChange();
}

void RichTextToolbar::setSwatch(const QColor& color)
{
    swatch_ = color;
    swatch->setStyleSheet(
        QStringLiteral("QToolButton { background-color: %1; border: 1px solid gray; }").arg(color.name()));
    QPalette p = text2->palette();
    p.setColor(QPalette::WindowText, color);
    text2->setPalette(p);
}

void RichTextToolbar::Font_Click(int index)
{
    switch (index) {
    case Bold: RTB->setSelBold(!RTB->selBold().value_or(false)); break;
    case Italic: RTB->setSelItalic(!RTB->selItalic().value_or(false)); break;
    case Underline: RTB->setSelUnderline(!RTB->selUnderline().value_or(false)); break;
    case AlignLeft: RTB->setSelAlignment(Qt::AlignLeft); break;
    case Centre: RTB->setSelAlignment(Qt::AlignHCenter); break;
    case AlignRight: RTB->setSelAlignment(Qt::AlignRight); break;
    case DateStamp: {
        const QDateTime now = Clock::now();
        RTB->setSelText(QLocale::system().toString(now.date(), QLocale::LongFormat) + QStringLiteral("  ")
                        + now.toString(QStringLiteral("HH:mm")) + QStringLiteral(" \r\n"));
        break;
    }
    case Cut: RTB->cut(); break;
    case Copy: RTB->copy(); break;
    case Paste: RTB->paste(); break;
    default: return;
    }
    RTB_SelChange();
    RTB->setFocus();
}

void RichTextToolbar::Combo2_Click(int index)
{
    if (formatting_ || index < 0) return;
    const QString family = Combo2->itemText(index);
    RTB->setSelFontName(family);
    Settings::setLogFont(family);
    RTB->setFocus();
}

bool RichTextToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Enter reaches the size list once its box has passed it on; the list
    // would hand it back to the box, so it is taken here, once.
    if (watched == Combo3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && Combo3->findText(Combo3->currentText()) < 0) {
            Combo3_Click(-1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RichTextToolbar::Combo3_Click(int)
{
    // A size as the person typed it ("10,5" or "10.5"), within the sizes a
    // rich-text box can hold; any other text is refused by the box's name.
    if (Combo3->currentText().trimmed().isEmpty()) return;
    const std::optional<double> points =
        ReadNumberField({Combo3->currentText(), QStringLiteral("Font Size"), 1, 1638, Combo3, std::nullopt});
    if (!points) return;
    RTB->setSelFontSize(*points);
    RTB->viewport()->update();
}

void RichTextToolbar::swatch_Click()
{
    const std::optional<QColor> color = ShowColorDialog(swatch_);
    if (!color) return;
    setSwatch(*color);
    RTB->setSelColor(*color);
    RTB->setFocus();
}

} // namespace qv
