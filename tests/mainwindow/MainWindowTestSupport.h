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
    void runWeighIn() override { ++weighIns; }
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
        Exec(UserDb(), QStringLiteral("INSERT INTO User_Info (Name, sex) VALUES (?, 'M')"), {name});
        CurrentUserId = Scalar(UserDb(), QStringLiteral("SELECT User_ID FROM User_Info WHERE Name = ?"), {name}).toString();
        CurrentUserName = name;
        DialogCancelled = false;
    };
}

// Adds a User_Info row with the given columns; returns its User_ID.
inline qlonglong AddUserRow(const QString& name, const QVariantMap& columns = {})
{
    QStringList names{QStringLiteral("Name")};
    QStringList marks{QStringLiteral("?")};
    QVariantList values{name};
    for (auto it = columns.begin(); it != columns.end(); ++it) {
        names.append(it.key());
        marks.append(QStringLiteral("?"));
        values.append(it.value());
    }
    Exec(UserDb(), QStringLiteral("INSERT INTO User_Info (%1) VALUES (%2)").arg(names.join(','), marks.join(',')), values);
    return Scalar(UserDb(), QStringLiteral("SELECT User_ID FROM User_Info WHERE Name = ?"), {name}).toLongLong();
}

// A child window of another area, open inside the main window.
class OpenChild : public Form {
public:
    bool isMdiChild() const override { return true; }
};
// A dialog of another area, open beside the main window.
class OpenDialog : public Form {};

} // namespace qv::test
