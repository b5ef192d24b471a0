// HTTP requests through libcurl: one client, with one set of time-outs,
// certificate checks and a limit on the size of a reply, for every download
// and post of the program. A request runs on a worker thread; its reply comes
// back as a signal on the thread that made the Transfer, so a window keeps
// handling its events meanwhile.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace qv {

struct TransferReply {
    bool ok = false;        // a reply came (any HTTP status)
    long status = 0;        // the HTTP status, 0 without a reply
    QByteArray body;        // the reply, whole
    QString error;          // why there is no reply, in words
};

class Transfer : public QObject {
    Q_OBJECT
public:
    explicit Transfer(QObject* parent = nullptr);
    // Abandons a request still running (its reply is never announced) and
    // returns at once: the request's worker owns all it uses and ends on its
    // own, even while a name is still being looked up.
    ~Transfer() override;

    // Time-outs in milliseconds: to connect, and for the whole request.
    void setTimeouts(int connectMs, int totalMs);
    // The largest reply read; a longer one fails ("the reply is too large").
    void setMaxReplyBytes(qint64 bytes);
    // Whether a redirect is followed (on by default, within http and https);
    // off, a redirect is the reply, with its 3xx status.
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    // Whether cookies are kept: on, the cookies that replies set go with the
    // later requests of this Transfer, as a browser keeps a session; they are
    // held in memory for the Transfer's life and never written anywhere.
    // Off by default.
    void setKeepCookies(bool keep) { keepCookies_ = keep; }

    // Starts a POST of `body` with its content type to an http or https
    // address. False, with nothing sent, while a request is running or for
    // another scheme.
    bool post(const QUrl& url, const QByteArray& body, const QByteArray& contentType);
    // Starts a GET of an http or https address; false as post() is.
    bool get(const QUrl& url);
    // Starts an FTP upload of `data` to the file `url` names ("ftp://host
    // [:port]/path", the path from the server's root) under the account
    // `user`: passive mode, the bytes as they are, the certificate checked.
    // The control and the data connection must be TLS (explicit, AUTH TLS)
    // unless the host is a loopback address (IsLoopbackHost). The reply's status is the
    // server's last answer code. False, with nothing sent, while a request is
    // running or for another scheme.
    bool upload(const QUrl& url, const QByteArray& data, const QString& user, const QString& password);
    // Requires TLS of a loopback FTP host too (tests).
    void setTlsForLoopback(bool require) { tlsForLoopback_ = require; }
    // Checks a server's certificate against the certificates of this PEM
    // file in place of the system's (tests).
    void setCertificateAuthorities(const QString& pemFile) { caFile_ = pemFile.toStdString(); }
    bool isBusy() const { return busy_; }

    static constexpr int DefaultConnectMs = 15000;
    static constexpr int DefaultTotalMs = 60000;
    static constexpr qint64 DefaultMaxReplyBytes = 4 * 1024 * 1024;

signals:
    // Once per request, on this object's thread.
    void finished(const qv::TransferReply& reply);

private:
    struct Request;
    struct Link;
    bool start(const QUrl& url, const Request& request);

    int connectMs_ = DefaultConnectMs;
    int totalMs_ = DefaultTotalMs;
    qint64 maxReply_ = DefaultMaxReplyBytes;
    bool followRedirects_ = true;
    bool tlsForLoopback_ = false;
    std::string caFile_;
    bool keepCookies_ = false;
    std::vector<std::string> cookies_;   // libcurl's cookie lines
    bool busy_ = false;
    std::shared_ptr<Link> link_;   // to the running request's worker

};

// Whether a host is this machine's loopback, so that what is sent to it
// never leaves the machine: an address of 127.0.0.0/8 or ::1 written as such
// (in brackets or not). A name, even "localhost", could be made to resolve
// elsewhere, so no name is.
bool IsLoopbackHost(const QString& host);

// An HTTP status that is no success, in words, for a message that goes on
// "... could not be fetched: " or "... answered with an error: ":
// "the server does not have it (HTTP 404)".
QString HttpStatusInWords(long status);

// A form's fields as "application/x-www-form-urlencoded" text in the
// Windows-1252 code page, as a browser sends a form of such a page: each
// character that code page lacks as "&#N;" (N its code point in decimal),
// then ASCII letters, digits and "*-._" as they are, a blank as "+", every
// other byte as "%" and two upper-case hexadecimal digits; fields joined by
// "&", each name "=" value.
QByteArray FormEncodeWindows1252(const QList<std::pair<QString, QString>>& fields);

} // namespace qv

Q_DECLARE_METATYPE(qv::TransferReply)
