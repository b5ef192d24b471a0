// A throw-away server on the loopback interface for tests: a python3 script
// of tests/support/ started with its arguments, which prints the port it
// listens on as its first line and ends when its standard input closes (with
// the object) or by itself after two minutes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace qv::test {

class ScriptServer {
public:
    ScriptServer(const QString& script, const QStringList& arguments, const char* what)
    {
        process_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/support/") + script}
                           + arguments);
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(15000)) {
            ADD_FAILURE() << what << " did not start: " << process_.readAllStandardError().toStdString();
            return;
        }
        port_ = process_.readLine().trimmed().toInt();
        EXPECT_GT(port_, 0);
    }
    ~ScriptServer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // "127.0.0.1:<port>"
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

} // namespace qv::test
