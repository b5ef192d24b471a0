#include "mainwindow/frmReminderPopup.h"

#include "mainwindow/Reminder.h"
#include "platform/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace qv {

frmReminderPopup::frmReminderPopup(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("PopupControl"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#PopupControl { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #dfe9f7, stop:1 #b9cde8); border: 1px solid #7a93b8; }"));

    // The design's pixels are those of its 8 pt font: they scale with the
    // program's font as every designed size does.
    const auto across = [](int px) { return TwipsToPixelsX(px * 15); };
    const auto down = [](int px) { return TwipsToPixelsY(px * 15); };
    const int picture = 13;   // the caption icon and the close button, in pixels
    const QRect bar(0, down(6), 0, qMax(picture, down(13)));   // the title line's top and height

    picCaption = new QLabel(this);
    picCaption->setObjectName(QStringLiteral("picCaption"));
    picCaption->setPixmap(LoadBitmap(QStringLiteral("Icons/CaptionMSN.bmp")));
    picCaption->setAlignment(Qt::AlignCenter);
    picCaption->setGeometry(across(7), bar.top(), qMax(picture, across(13)), bar.height());

    // The title has the line from beside the caption icon to the close
    // button; a title wider than that widens the pop-up.
    lblTitle = new QLabel(QStringLiteral("Quorvane Reminder"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    const int titleLeft = across(25);
    const int closeWidth = qMax(picture, across(13));
    const int closeMargin = across(170 - 164);   // right of the close button
    const int titleWidth = qMax(across(151 - 25) - across(4), lblTitle->sizeHint().width());
    const int popupWidth = qMax(across(170), titleLeft + titleWidth + across(4) + closeWidth + closeMargin);
    lblTitle->setGeometry(titleLeft, bar.top(), titleWidth, qMax(bar.height(), lblTitle->sizeHint().height()));

    cmdClose = new QLabel(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setPixmap(LoadBitmap(QStringLiteral("Icons/CloseMSN.bmp")));
    cmdClose->setAlignment(Qt::AlignCenter);
    cmdClose->setCursor(Qt::PointingHandCursor);
    cmdClose->setGeometry(popupWidth - closeMargin - closeWidth, bar.top(), closeWidth, bar.height());

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessage->setTextFormat(Qt::PlainText);   // medication names as typed, never markup
    lblMessage->setWordWrap(true);
    lblMessage->setGeometry(0, down(50), popupWidth, down(50));

    setFixedSize(popupWidth, down(130));

    for (QLabel* l : {lblMessage, cmdClose}) l->installEventFilter(this);

    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(ShowMilliseconds);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::close);
}

void frmReminderPopup::ShowReminder(const QString& text)
{
    // The message's height follows its text; the pop-up grows to hold it.
    lblMessage->setText(text);
    const int designed = TwipsToPixelsY(50 * 15);
    lblMessage->setFixedHeight(qMax(designed, lblMessage->heightForWidth(lblMessage->width())));
    setFixedHeight(qMax(TwipsToPixelsY(130 * 15), lblMessage->geometry().bottom() + 1 + designed / 2));

    // Slides up into the corner of the screen above the task bar.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QPoint end(area.right() - width() - 8, area.bottom() - height() - 8);
    const bool shown = isVisible();
    if (!shown) move(end.x(), area.bottom());
    show();
    if (!shown) {
        auto* slide = new QPropertyAnimation(this, "pos", this);
        slide->setDuration(256);
        slide->setEndValue(end);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        move(end);
    }
    hideTimer_->start();
}

bool frmReminderPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && (watched == lblMessage || watched == cmdClose)) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
