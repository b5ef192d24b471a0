// A throw-away FTP server on the loopback interface for tests
// (tests/support/ftp_server.py, python3-pyftpdlib): one user with a
// password, the files under a folder of the test. It ends with the object
// (or by itself after two minutes).
#pragma once

#include "support/ScriptServer.h"

#include <QDir>

namespace qv::test {

class FtpServer : public ScriptServer {
public:
    FtpServer(const QString& root, const QString& user, const QString& password)
        : ScriptServer(QStringLiteral("ftp_server.py"), {Made(root), user, password}, "The FTP server")
    {
    }

private:
    static QString Made(const QString& folder)
    {
        QDir().mkpath(folder);
        return folder;
    }
};

} // namespace qv::test
