// What the online account's tests share: waiting for a reply, reading a
// posted form back, counting the calendar's announcements, and running a
// test again in a child process without a session bus (so without a keyring).
#pragma once

#include "core/CalendarWriter.h"
#include "support/PlatformTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace qv::test {

inline bool WaitUntil(const std::function<bool()>& done, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// The fields of a form body in order, decoded from Windows-1252.
inline QList<std::pair<QString, QString>> FormFieldsOf(const QByteArray& body)
{
    const auto part = [](QByteArray text) {
        return QString::fromLatin1(QByteArray::fromPercentEncoding(text.replace('+', ' ')));
    };
    QList<std::pair<QString, QString>> fields;
    if (body.isEmpty()) return fields;
    for (const QByteArray& field : body.split('&')) {
        const qsizetype eq = field.indexOf('=');
        fields.append({part(field.left(eq)), part(field.mid(eq + 1))});
    }
    return fields;
}

// Counts one signal of the calendar writer's notifier while it lives.
struct Announcements {
    explicit Announcements(void (CalendarRowNotifier::*signal)(int))
        : connection(QObject::connect(CalendarRowNotifier::instance(), signal, [this] { ++count; }))
    {
    }
    ~Announcements() { QObject::disconnect(connection); }
    int count = 0;
    QMetaObject::Connection connection;
};

// True in the child that RunTestWithoutKeyring starts.
inline bool InNoKeyringChild() { return qEnvironmentVariableIsSet("QV_NO_KEYRING_CHILD"); }

// Runs the current test again in a child process whose session bus address
// leads nowhere; true when it passed.
inline bool RunTestWithoutKeyring()
{
    const QTemporaryDir reports;
    const QString report = reports.filePath(QStringLiteral("child.json"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    env.insert(QStringLiteral("QV_NO_KEYRING_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), ThisTestAlone(report));
    const bool passed =
        child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (passed) SkipWhereTheChildSkipped(report);
    return passed;
}

} // namespace qv::test
