// The program's style: a push button's caption wider than the button breaks
// into lines; one that fits stays on one line. A header's blank room past its
// last section is drawn as header, not in the window's colour. On a desktop
// scaled by a fraction the outline of a text box or a picture's frame is
// drawn whole wherever the box stands. A check box's caption is written in
// the window's text colour, whatever role the platform's style takes. Under
// a desktop style with wider frames and margins (Adwaita) a box's, a
// drop-down list's and a button's text that the design gives room to is drawn
// whole. A list without the focus writes its entries in the colours of a
// window in front, and follows a change of the desktop's colours.
#include "platform/ProgramStyle.h"
#include "platform/Colors.h"
#include "platform/Twips.h"
#include "platform/forms/Design.h"
#include "support/DesktopStyle.h"
#include "support/DrawnTexts.h"
#include "support/Printers.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QIcon>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// The pixel rows of the rendered button that hold the caption's ink.
std::pair<int, int> InkRows(QPushButton& button)
{
    QImage image(button.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    button.render(&image);
    const QRgb text = button.palette().color(QPalette::ButtonText).rgb();
    int top = -1, bottom = -1;
    // Rows near the bevel are left out.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < qGray(text) + 60) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    return {top, bottom};
}

TEST(ProgramStyleTest, ACaptionWiderThanTheButtonBreaksIntoLines)
{
    qv::ProgramStyle style;
    QPushButton button(QStringLiteral("Delete Food from Meal"));
    button.setStyle(&style);
    const int line = button.fontMetrics().height();
    button.resize(button.fontMetrics().horizontalAdvance(button.text()) * 2 / 3, line * 3);
    const auto [top, bottom] = InkRows(button);
    ASSERT_GE(top, 0);
    EXPECT_GT(bottom - top, line) << "two lines of text";

    button.resize(button.fontMetrics().horizontalAdvance(button.text()) + 40, line * 3);
    const auto [top1, bottom1] = InkRows(button);
    ASSERT_GE(top1, 0);
    EXPECT_LE(bottom1 - top1, line);
    EXPECT_EQ(button.text(), "Delete Food from Meal");
}

TEST(ProgramStyleTest, AHeadersRoomPastItsLastSectionIsDrawnAsHeaderNotInTheWindowsColour)
{
    // A window of its own colour, as the forms give themselves, holds a table
    // whose two columns leave room to the header's right.
    const QColor blue(0x2f, 0x8a, 0xd0);
    QWidget window;
    qv::SetBackColor(&window, blue);
    QStandardItemModel model(3, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Date"), QStringLiteral("Time")});
    QTableView table(&window);
    table.setModel(&model);
    table.setGeometry(0, 0, 700, 200);
    window.resize(700, 200);
    qv::ProgramStyle style;
    QHeaderView* header = table.horizontalHeader();
    header->setStyle(&style);
    window.show();
    QCoreApplication::processEvents();

    const int end = header->sectionViewportPosition(1) + header->sectionSize(1);
    ASSERT_LT(end + 40, header->width());
    const QImage shot = header->grab().toImage();
    const QColor past = shot.pixelColor((end + header->width()) / 2, header->height() / 2);
    const QColor section = shot.pixelColor(end / 2, header->height() / 2);
    EXPECT_NE(past.rgb(), blue.rgb()) << "the blank header does not read as a chosen column in the window's blue";
    EXPECT_LT(qAbs(qGray(past.rgb()) - qGray(section.rgb())), 40) << "it is drawn in the header's own shade";
}

// The edges of a widget's outline that have a line drawn, the widget
// rendered at `at` into an image of a desktop scaled 1.25 times: "t", "l",
// "b", "r" for top, left, bottom and right.
QString DrawnEdges(QWidget& w, const QPoint& at)
{
    constexpr double scale = 1.25;
    QImage image(QSize(200, 200) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    w.render(&image, at);
    const auto line = [&](bool across, double along, double edge) {
        // A dark pixel within a pixel or two of where the edge falls.
        for (int d = -2; d <= 2; ++d) {
            const int x = across ? int(along * scale) : int(edge * scale) + d;
            const int y = across ? int(edge * scale) + d : int(along * scale);
            if (x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 220)
                return true;
        }
        return false;
    };
    const QRectF r(at, w.size());
    QString edges;
    if (line(true, r.center().x(), r.top())) edges += u't';
    if (line(false, r.center().y(), r.left())) edges += u'l';
    if (line(true, r.center().x(), r.bottom())) edges += u'b';
    if (line(false, r.center().y(), r.right())) edges += u'r';
    return edges;
}

TEST(ProgramStyleTest, OnADesktopScaledByAFractionABoxShowsItsWholeOutlineWhereverItStands)
{
    qv::ProgramStyle style;
    QPlainTextEdit text;
    QLabel picture;
    picture.setFrameShape(QFrame::Box);
    for (QWidget* w : {static_cast<QWidget*>(&text), static_cast<QWidget*>(&picture)}) {
        w->setStyle(&style);
        w->resize(60, 40);
        // Places a pixel apart fall on each of the fraction's steps.
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(DrawnEdges(*w, QPoint(k, k)), QStringLiteral("tlbr"))
                << w->metaObject()->className() << " at " << k;
    }
}

// A platform style that writes a check box's caption in the boxes' text
// colour, as some dark themes do.
class CaptionInBoxText : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        if (element == CE_CheckBoxLabel) {
            painter->setPen(option->palette.color(QPalette::Text));
            painter->drawText(option->rect, Qt::AlignLeft | Qt::AlignVCenter,
                              qstyleoption_cast<const QStyleOptionButton*>(option)->text);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

TEST(ProgramStyleTest, ACheckBoxCaptionIsWrittenInTheInkOfItsWindowsGround)
{
    qv::ProgramStyle style(new CaptionInBoxText);
    QWidget window;
    QPalette dark = window.palette();
    dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEE));   // light text for dark boxes
    window.setPalette(dark);
    qv::SetBackColor(&window, QColor(0xAD, 0xD1, 0xFF));
    QCheckBox box(QStringLiteral("Workout is Done"), &window);
    box.setStyle(&style);
    box.resize(200, 30);
    QImage image(box.size(), QImage::Format_RGB32);
    image.fill(QColor(0xAD, 0xD1, 0xFF));
    box.render(&image, {}, {}, QWidget::DrawChildren);
    int darkest = 255, lightest = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 30; x < image.width(); ++x) {
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
            lightest = std::max(lightest, qGray(image.pixel(x, y)));
        }
    EXPECT_LT(darkest, 60) << "the caption is written in dark ink on the light ground";
    EXPECT_LE(lightest, qGray(QColor(0xAD, 0xD1, 0xFF).rgb()) + 2) << "and nothing lighter than the ground";
}

// Where a text is drawn in `control`: the pixels that differ between the
// control showing `text` and showing `blank` (a caption of blanks keeps a
// caption's place).
QRect TextInk(QWidget* control, const std::function<void(const QString&)>& show, const QString& text,
              const QString& blank)
{
    const auto shot = [&](const QString& shown) {
        show(shown);
        QImage image(control->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        control->render(&image);
        return image;
    };
    const QImage with = shot(text);
    const QImage without = shot(blank);
    QRect ink;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
    show(text);
    return ink;
}

TEST(ProgramStyleTest, UnderAWiderDesktopStyleATextTheDesignGivesRoomToIsDrawnWhole)
{
    qv::InstallProgramStyle();
    const qv::test::DesktopStyle adwaita("Adwaita", "adwaita-qt6");
    ASSERT_TRUE(adwaita.installed());
    // Nutrition's meal time and its AM/PM list at their designed sizes, and
    // Cardio's calculate button as tall as designed and a little wider than
    // its caption.
    QWidget window;
    window.resize(600, 120);
    auto* box = new QLineEdit(&window);
    qv::PlaceTwips(box, 60, 60, 630, 330);
    auto* list = new QComboBox(&window);
    qv::PlaceTwips(list, 1200, 60, 630, 315);
    list->addItem(QString());
    auto* button = new QPushButton(&window);
    qv::PlaceTwips(button, 2400, 60, 1000, 315);
    button->resize(button->fontMetrics().horizontalAdvance(QStringLiteral("calculate")) + 6, button->height());
    window.show();
    QApplication::processEvents();

    struct Case {
        QWidget* control;
        QString text;
        std::function<void(const QString&)> show;
    };
    const Case cases[] = {
        {box, QStringLiteral("07:00"), [box](const QString& t) { box->setText(t); box->setCursorPosition(0); }},
        {list, QStringLiteral("PM"), [list](const QString& t) { list->setItemText(0, t); }},
        {button, QStringLiteral("calculate"), [button](const QString& t) { button->setText(t); }},
    };
    for (const Case& c : cases) {
        const QRect ink = TextInk(c.control, c.show, c.text, QString(c.text.size(), u' '));
        const QRect glyphs = QFontMetrics(c.control->font()).tightBoundingRect(c.text);
        EXPECT_GE(ink.width(), glyphs.width() - 2) << c.text.toStdString() << " is drawn whole across, not cut or ended in \u2026";
        EXPECT_GE(ink.height(), glyphs.height() - 1) << c.text.toStdString() << " is drawn whole from top to bottom";
        EXPECT_TRUE(QRect(QPoint(), c.control->size()).contains(ink)) << c.text.toStdString();
    }
}

// A navigation button as the main window's band shows it: a picture above
// its caption.
QToolButton* PictureButton(QWidget* parent, const QString& caption)
{
    auto* button = new QToolButton(parent);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(32, 32));
    QPixmap picture(32, 32);
    picture.fill(Qt::darkGray);
    button->setIcon(QIcon(picture));
    button->setText(caption);
    return button;
}

TEST(ProgramStyleTest, UnderAnotherDesktopStyleAToolButtonsCaptionTooWideForItEndsWithinIt)
{
    qv::InstallProgramStyle();
    const qv::test::DesktopStyle adwaita("Adwaita", "adwaita-qt6");
    ASSERT_TRUE(adwaita.installed());
    // A navigation button with its picture above a caption wider than the
    // button: the caption is ended with "…" inside the button, not cut at
    // both its edges.
    QWidget window;
    window.resize(200, 100);
    const QString caption = QStringLiteral("Shoping List");
    auto* button = PictureButton(&window, QString());
    button->setGeometry(10, 10, button->fontMetrics().horizontalAdvance(caption) * 2 / 3, 58);
    window.show();
    QApplication::processEvents();
    const QRect ink = TextInk(button, [button](const QString& t) { button->setText(t); }, caption,
                              QString(caption.size(), u' '));
    ASSERT_FALSE(ink.isEmpty()) << "the caption is drawn";
    EXPECT_GT(ink.left(), 0) << "the caption stops short of the button's left edge";
    EXPECT_LT(ink.right(), button->width() - 1) << "the caption stops short of the button's right edge";
    EXPECT_GT(ink.top(), 32) << "the caption stands below the picture";
}

TEST(ProgramStyleTest, UnderAnotherDesktopStyleAToolButtonReachedByKeyboardShowsAFocusFrame)
{
    qv::InstallProgramStyle();
    const qv::test::DesktopStyle adwaita("Adwaita", "adwaita-qt6");
    ASSERT_TRUE(adwaita.installed());
    QWidget window;
    window.resize(200, 100);
    auto* before = new QPushButton(QStringLiteral("x"), &window);
    before->setGeometry(120, 10, 40, 30);
    auto* button = PictureButton(&window, QStringLiteral("Cardio"));
    button->setGeometry(10, 10, 80, 58);
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    const auto shot = [button] {
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        button->render(&image);
        return image;
    };
    const QImage unfocused = shot();
    window.setAttribute(Qt::WA_KeyboardFocusChange);   // as Tab sets it
    button->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(button->hasFocus());
    const QImage focused = shot();
    // A frame round the picture and caption, seen on the button's face
    // (3:1): pixels change along each side, not only in the picture.
    const int w = button->width();
    const int h = button->height();
    const auto changedOnLine = [&](QPoint from, QPoint step, int count) {
        for (int i = 0; i < count; ++i, from += step)
            if (qv::Contrast(QColor(focused.pixel(from)), QColor(unfocused.pixel(from))) >= 3) return true;
        return false;
    };
    EXPECT_TRUE(changedOnLine({4, 2}, {0, 1}, 3) || changedOnLine({3, h / 2}, {1, 0}, 3)) << "left side";
    EXPECT_TRUE(changedOnLine({w - 5, h / 2}, {1, 0}, 3)) << "right side";
    EXPECT_TRUE(changedOnLine({w / 2, 2}, {0, 1}, 3)) << "top";
    EXPECT_TRUE(changedOnLine({w / 2, h - 5}, {0, 1}, 3)) << "bottom";
}

} // namespace

TEST(ProgramStyleTest, AListWithoutTheFocusWritesInTheColoursOfAWindowInFrontAndFollowsAChangeOfTheme)
{
    qv::InstallProgramStyle();
    const QPalette before = QApplication::palette();
    QWidget window;
    window.resize(240, 160);
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 200, 24);
    auto* list = new QListWidget(&window);
    list->setGeometry(10, 40, 200, 100);
    list->addItem(QStringLiteral("Advil"));
    window.show();
    QApplication::setActiveWindow(&window);
    box->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(list->hasFocus());
    const auto ink = [list] {
        for (const qv::test::DrawnText& t : qv::test::DrawnTexts(list))
            if (t.text == QLatin1String("Advil")) return t.ink;
        return QColor();
    };
    // A light theme, then a dark one, each with a fainter ink for a window
    // in back.
    for (const auto& [text, base] : {std::pair{QColor(0x20, 0x20, 0x20), QColor(Qt::white)},
                                     std::pair{QColor(0xE8, 0xE8, 0xE8), QColor(0x30, 0x30, 0x30)}}) {
        QPalette theme = before;
        theme.setColor(QPalette::Active, QPalette::Text, text);
        theme.setColor(QPalette::Inactive, QPalette::Text, QColor(0x80, 0x80, 0x80));
        theme.setColor(QPalette::Base, base);
        QApplication::setPalette(theme);
        QApplication::processEvents();
        EXPECT_EQ(ink().name(), text.name()) << "the entry in the theme's ink of a window in front";
    }
    // A colour the program gives the list itself stays.
    QPalette own = list->palette();
    own.setColor(QPalette::Inactive, QPalette::Text, QColor(0x00, 0x00, 0x80));
    list->setPalette(own);
    QApplication::setActiveWindow(nullptr);
    QApplication::processEvents();
    EXPECT_EQ(ink().name(), QColor(0x00, 0x00, 0x80).name()) << "the list's own ink of a window in back";
    QApplication::setPalette(before);
}
