#pragma once

#include "support/ScriptServer.h"

namespace qv::test {

// A throw-away HTTPS server on the loopback interface for tests
// (tests/support/tls_server.py): every GET is answered "200 OK" with the text
// "ok", over TLS with the certificate and key of tests/data/tls/ named
// `name` ("loopback", "other-host"). It ends with the object.
class TlsServer : public ScriptServer {
public:
    explicit TlsServer(const QString& name)
        : ScriptServer(QStringLiteral("tls_server.py"),
                       {Folder() + name + QStringLiteral(".pem"), Folder() + name + QStringLiteral(".key")},
                       "The HTTPS server")
    {
    }
    // The authority that signed both certificates.
    static QString authority() { return Folder() + QStringLiteral("ca.pem"); }

private:
    static QString Folder() { return qEnvironmentVariable("QV_TEST_DATA_DIR") + QStringLiteral("/tls/"); }
};

} // namespace qv::test
