// The reminder's pop-up near the corner of the screen.
#pragma once

#include <QWidget>

class QLabel;
class QTimer;

namespace qv {

// The reminder's pop-up near the corner of the screen: a title, the message,
// a close button and a caption icon. It closes itself after 40 seconds, or
// when the message or the close button is clicked.
class frmReminderPopup : public QWidget {
    Q_OBJECT
public:
    explicit frmReminderPopup(QWidget* parent = nullptr);

    // Puts the text into the message and shows the pop-up (again).
    void ShowReminder(const QString& text);

    QLabel* lblTitle = nullptr;
    QLabel* lblMessage = nullptr;
    QLabel* cmdClose = nullptr;
    QLabel* picCaption = nullptr;

    static constexpr int ShowMilliseconds = 40000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer* hideTimer_ = nullptr;
};

} // namespace qv
