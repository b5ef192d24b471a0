// A throw-away FTP server on the loopback interface for tests
// (tests/support/ftp_server.py, python3-pyftpdlib): one user with a
// password, the files under a folder of the test. It ends with the object
// (or by itself after two minutes).
#pragma once

#include <QDir>
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>

namespace qv::test {

class FtpServer {
public:
    FtpServer(const QString& root, const QString& user, const QString& password)
    {
        QDir().mkpath(root);
        process_.start(QStringLiteral("/usr/bin/python3"),
                       {qEnvironmentVariable("QV_SOURCE_DIR") + QStringLiteral("/tests/support/ftp_server.py"), root,
                        user, password});
        if (!process_.waitForStarted(10000) || !process_.waitForReadyRead(15000)) {
            ADD_FAILURE() << "The FTP server did not start: " << process_.readAllStandardError().toStdString();
            return;
        }
        port_ = process_.readLine().trimmed().toInt();
        EXPECT_GT(port_, 0);
    }
    ~FtpServer()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // "127.0.0.1:<port>"
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    int port() const { return port_; }

private:
    QProcess process_;
    int port_ = 0;
};

} // namespace qv::test
