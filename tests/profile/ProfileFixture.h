// Shared helpers of the profile tests: opening the settings window for a new
// or an existing user, and typing into its grid as a person does.
#pragma once

#include "core/Database.h"
#include "core/Shared.h"
#include "core/globals.h"
#include "platform/SpreadGrid.h"
#include "profile/frmUserInfo.h"
#include "support/Fixture.h"
#include "support/GridTyping.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <functional>

namespace qv::test {

// The settings window with its questionnaire viewer replaced: Print records
// the page it would show instead of opening the HTML viewer.
class RecordingUserInfo : public frmUserInfo {
public:
    QStringList pagesShown;

protected:
    void showAssessmentPage() override { pagesShown << ReportPage; }
};

class ProfileTest : public QvTest {
protected:
    // Opens the window as Add User does (no current user yet).
    RecordingUserInfo* openNew()
    {
        CurrentUserId.clear();
        CurrentUserName.clear();
        NewUser = true;
        DialogCancelled = false;
        return open();
    }
    // Opens the window for an existing user, as the User Settings menu does.
    RecordingUserInfo* openExisting(qint64 id)
    {
        SetCurrentUser(id);
        WorkoutCategory = Scalar(UserDb(), "SELECT category FROM User_Info WHERE User_ID = ?", {id}).toString();
        NewUser = false;
        DialogCancelled = true;
        return open();
    }
    RecordingUserInfo* open()
    {
        auto* f = DefaultInstance<RecordingUserInfo>();
        f->ensureLoaded();
        f->show();
        processEvents();
        return f;
    }

    // Leaves the window unsaved by its close box, answering Yes to the
    // question it asks first ("Cancel New User?" for a new user, else that
    // the changes are not saved).
    void leaveUnsaved(frmUserInfo* f, const QString& question)
    {
        responder().answerNext(vbYes);
        f->close();
        processEvents();
        EXPECT_EQ(responder().lastMessage(), question);
        EXPECT_FALSE(IsLoaded<RecordingUserInfo>());
    }
    static QString unsavedChanges() { return QStringLiteral("Your changes haven't been saved, Exit this Window?"); }
    static QString cancelNewUser() { return QStringLiteral("Cancel New User?"); }

    // Fills the profile's required boxes with acceptable values.
    static void fillRequired(frmUserInfo* f, const QString& name)
    {
        f->txtName->setText(name);
        f->txtAge->setText("1980");
        f->txtWeight->setText("180");
    }

    QVariant value(const QString& sql, const QVariantList& values = {}) { return Scalar(UserDb(), sql, values); }
};

} // namespace qv::test
