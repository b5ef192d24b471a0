// "Share Workout": posts the workout of the workout window to the sharing
// page of the program's web site and reports the outcome from the title of
// the page the server returns. Made afresh for each opening.
#pragma once

#include "platform/Transfer.h"
#include "platform/forms/Form.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <utility>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class frmMainWorkouts;

// The workout as it is shared.
struct SharedWorkout {
    QString name, comments, userName;
    QStringList headers;          // row 0 of columns 0..12
    QList<QStringList> lines;     // each line's cells, columns 0..12
};
// The fields of the share request in order: Category ("Strength Training"),
// WorkoutName, Comments, Count, then for each line r and column c from 2 to 12
// the field "r_<heading with blanks as _>" with the cell's text, then
// User_Name.
QList<std::pair<QString, QString>> ShareFields(const SharedWorkout& workout);
// The title of a reply page as a browser gives it (HtmlReply), "" when it
// has none.
QString PageTitle(const QByteArray& page);

class frmExportWorkout : public Form {
    Q_OBJECT
public:
    explicit frmExportWorkout(frmMainWorkouts* workouts);
    ~frmExportWorkout() override;

    void cmdYes_Click();

    QLabel* lblAreYouSure = nullptr;
    QRadioButton* optExchange = nullptr;
    QRadioButton* optOnline = nullptr;
    QPushButton* cmdYes = nullptr;
    Transfer* transfer = nullptr;   // carries the request and its reply

protected:
    void Load() override;

private:
    void replied(const TransferReply& reply);

    QPointer<frmMainWorkouts> workouts_;
};

} // namespace qv
