// "Share Workout": posts the workout of the workout window to the sharing
// page of the program's web site and reports the outcome from the title of
// the page the server returns. Made afresh for each opening.
#pragma once

#include "platform/Transfer.h"
#include "platform/forms/Form.h"
#include "records/WorkoutShare.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <utility>

class QLabel;
class QPushButton;
class QRadioButton;

namespace qv {

class frmMainWorkouts;

// The fields of the share request in order: Category ("Strength Training"),
// WorkoutName, Comments, Count, then for each line r and column c from 2 to 12
// the field "r_<heading with blanks as _>" with the cell's text, then
// User_Name.
QList<std::pair<QString, QString>> ShareFields(const WorkoutShare& workout, const QString& userName);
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
    QLabel* lblSending = nullptr;   // "Sending...", shown while the workout is sent
    QRadioButton* optExchange = nullptr;
    QRadioButton* optOnline = nullptr;
    QPushButton* cmdYes = nullptr;
    Transfer* transfer = nullptr;   // carries the request and its reply

protected:
    void Load() override;

private:
    void replied(const TransferReply& reply);
    // The workout of the workout window as it stands.
    WorkoutShare share() const;

    QPointer<frmMainWorkouts> workouts_;
};

} // namespace qv
