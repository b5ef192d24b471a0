#include "mainwindow/frmReminderPopup.h"

#include "mainwindow/Reminder.h"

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
    setFixedSize(170, 130);
    setWindowOpacity(200.0 / 255.0);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("#PopupControl { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                                 "stop:0 #dfe9f7, stop:1 #b9cde8); border: 1px solid #7a93b8; }"));

    auto place = [this](QLabel* label, int left, int top, int right, int bottom) {
        label->setGeometry(left, top, right - left, bottom - top);
    };
    lblTitle = new QLabel(QStringLiteral("Quorvane Reminder"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    place(lblTitle, 25, 6, 270, 19);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblMessage->setWordWrap(true);
    place(lblMessage, 0, 50, 170, 100);

    cmdClose = new QLabel(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setPixmap(LoadBitmap(QStringLiteral("Icons/CloseMSN.bmp")));
    cmdClose->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cmdClose->setCursor(Qt::PointingHandCursor);
    place(cmdClose, 151, 6, 264, 19);

    picCaption = new QLabel(this);
    picCaption->setObjectName(QStringLiteral("picCaption"));
    picCaption->setPixmap(LoadBitmap(QStringLiteral("Icons/CaptionMSN.bmp")));
    place(picCaption, 7, 6, 20, 19);

    for (QLabel* l : {lblMessage, cmdClose}) l->installEventFilter(this);

    hideTimer_ = new QTimer(this);
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(ShowMilliseconds);
    connect(hideTimer_, &QTimer::timeout, this, &QWidget::close);
}

void frmReminderPopup::ShowReminder(const QString& text)
{
    lblMessage->setText(text);
    lblMessage->setFixedHeight(qMax(50, lblMessage->heightForWidth(lblMessage->width())));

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
