// The program's style: a push button's caption wider than the button breaks
// into lines; one that fits stays on one line.
#include "platform/ButtonStyle.h"

#include <QImage>
#include <QPushButton>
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

TEST(ButtonStyleTest, ACaptionWiderThanTheButtonBreaksIntoLines)
{
    qv::ButtonStyle style;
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

} // namespace
