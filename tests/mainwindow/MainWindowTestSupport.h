// A main window whose steps into windows of other areas are recorded, and
// can be scripted where a test needs their outcome (the user settings window
// creating a user, the password prompt).
#pragma once

#include "core/Database.h"
#include "core/globals.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmQuickPick.h"
#include "platform/forms/Form.h"
#include "support/Fixture.h"

#include <QDate>
#include <QVariantMap>
#include <functional>

namespace qv::test {

struct SettingsCall {
    bool newUser;
    bool dialogCancelled;
    QString userId;
    bool mainVisible;
};

class TestMain : public frmMain {
public:
    int calendarOpened = 0;
    int weighIns = 0;
    QList<bool> weighInNewUser;   // NewUser as each weigh-in opened
    bool realWeighIn = false;     // the weigh-in window itself opens
    QList<SettingsCall> settings;
    std::function<void()> onUserSettings;   // stands for the user settings window
    QStringList passwordsAsked;
    std::function<bool(const QString&)> onPassword;
    QList<int> targets;
    QList<bool> launcherLoadedAtTarget;
    QList<QDate> calendarDays;
    struct WebView { QString page; QString mode; bool modal; };
    QList<WebView> webViews;

protected:
    void openCalendarWindow() override { ++calendarOpened; }
    void runUserSettings() override
    {
        settings.append({NewUser, DialogCancelled, CurrentUserId, isVisible()});
        if (onUserSettings)
            onUserSettings();
        else
            frmMain::runUserSettings();
    }
    void runWeighIn() override
    {
        ++weighIns;
        weighInNewUser.append(NewUser);
        if (realWeighIn) frmMain::runWeighIn();
    }
    bool askUserPassword(const QString& stored) override
    {
        passwordsAsked.append(stored);
        if (onPassword) return onPassword(stored);
        return frmMain::askUserPassword(stored);
    }
    void showNavigationTarget(int index) override
    {
        targets.append(index);
        launcherLoadedAtTarget.append(IsLoaded<frmQuickPick>());
        frmMain::showNavigationTarget(index);
    }
    void showDayInCalendar(const QDate& day) override { calendarDays.append(day); }
    void showWebView(bool modal) override { webViews.append({ReportPage, DialogText, modal}); }
};

// What the user settings window does when it saves a new user.
inline std::function<void()> CreatesUser(const QString& name)
{
    return [name] {
        QvTest::SetCurrentUser(QvTest::AddUser(name, {{QStringLiteral("sex"), QStringLiteral("M")}}));
        DialogCancelled = false;
    };
}

// A child window of another area, open inside the main window.
class OpenChild : public Form {
public:
    bool isMdiChild() const override { return true; }
};
// A dialog of another area, open beside the main window.
class OpenDialog : public Form {};

} // namespace qv::test
