// A small web site on the loopback interface for tests: it serves the pages
// the test puts in by path, answers 404 for any other, and records every
// request (method, path, headers, body). Nothing leaves the machine.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace qv::test {

class LoopbackSite : public QObject {
public:
    struct Request {
        QByteArray method;
        QString target;                              // path and query
        QList<std::pair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // The first header of that name (any case), "" when none.
        QByteArray header(const QByteArray& name) const
        {
            for (const auto& [n, v] : headers)
                if (n.compare(name, Qt::CaseInsensitive) == 0) return v;
            return {};
        }
        QString path() const { return target.section(QLatin1Char('?'), 0, 0); }
    };

    LoopbackSite()
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // "http://127.0.0.1:<port>"
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
    // Serves `body` at `path` (without its query) as an HTML page.
    void setPage(const QString& path, const QByteArray& body) { setFile(path, body); }
    // Serves any answer at `path`: the status line's code and words, the
    // type, and further header lines ("Name: value", each ending in CR LF).
    void setFile(const QString& path, const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8",
                 const QByteArray& status = "200 OK", const QByteArray& extraHeaders = {})
    {
        pages_.insert(path, {status, type, body, extraHeaders, false});
    }
    // A page whose <title> is `title`, with the text of `body` as its body.
    static QByteArray TitledPage(const QByteArray& title, const QByteArray& body = "x")
    {
        return "<html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    }
    // Requests for `path` are read and never answered.
    void setSilent(const QString& path) { pages_.insert(path, {{}, {}, {}, {}, true}); }
    // How often `path` was asked for.
    int count(const QString& path) const { return int(requests.count(path)); }

    QStringList requests;     // each request's path and query
    QList<Request> received;  // each request whole

private:
    void answer(QTcpSocket* s)
    {
        QByteArray& data = buffers_[s];
        data += s->readAll();
        const qsizetype end = data.indexOf("\r\n\r\n");
        if (end < 0) return;   // the head is not all there yet
        Request request;
        const QList<QByteArray> lines = data.left(end).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = QString::fromLatin1(first.value(1));
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0) request.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        const qsizetype length = request.header("Content-Length").toLongLong();
        if (data.size() < end + 4 + length) return;   // the body is not all there yet
        request.body = data.mid(end + 4, length);
        buffers_.remove(s);
        requests.append(request.target);
        received.append(request);
        const Answer reply = pages_.value(request.path(), {"404 Not Found", "text/html; charset=utf-8",
                                                           "<html><body>Not found</body></html>", {}, false});
        if (reply.silent) return;
        s->write("HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.type + "\r\n" + reply.headers
                 + "Connection: close\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n"
                 + reply.body);
        s->disconnectFromHost();
    }

    struct Answer {
        QByteArray status, type, body, headers;
        bool silent = false;
    };
    QTcpServer server_;
    QHash<QString, Answer> pages_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

} // namespace qv::test
