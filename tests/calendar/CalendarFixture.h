// Shared set-up of the calendar tests: a current user and calendar rows.
#pragma once

#include "core/CalendarItemRouter.h"
#include "calendar/frmMainCalendar.h"
#include "core/Database.h"
#include "core/globals.h"
#include "support/Fixture.h"
#include "support/Mouse.h"

#include <QApplication>
#include <QMouseEvent>

namespace qv::test {

class CalendarTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        SetCurrentUser(AddUser(QStringLiteral("Ann")));
    }

    // The calendar window, loaded at a size that shows a month, on the
    // screen as a person sees it.
    frmMainCalendar* openCalendar()
    {
        frmMainCalendar* w = DefaultInstance<frmMainCalendar>();
        w->resize(800, 660);
        w->ensureLoaded();
        w->show();
        QApplication::processEvents();
        return w;
    }

    struct Row {
        QString date;
        QString activity;
        QString name;
        QString category;
        QString start;
        QString end;
        QString comment;
        bool complete = false;
        int user = 1;
    };
    // Adds a calendar row and returns its key.
    int addRow(const Row& r)
    {
        QSqlQuery q = Exec(UserDb(),
                           "INSERT INTO calendar (User_ID, \"Date\", activity, Name, category, starttime, endtime,"
                           " comment, Complete, sendtodevice) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0)",
                           {r.user, r.date, r.activity, r.name, r.category, r.start, r.end, r.comment, r.complete ? 1 : 0});
        return q.lastInsertId().toInt();
    }
    int addRow(const QString& date, const QString& activity, const QString& name = QStringLiteral("Item"))
    {
        return addRow(Row{date, activity, name, {}, QStringLiteral("10:00 AM"), QStringLiteral("11:00 AM"), {}});
    }
    QString dateOf(int key) { return Scalar(UserDb(), "SELECT \"Date\" FROM calendar WHERE \"key\" = ?", {key}).toString(); }
};

} // namespace qv::test
