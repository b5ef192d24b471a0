// A small web site on the loopback interface for tests: it serves the pages
// the test puts in by path, answers 404 for any other, and records every path
// asked for. Nothing leaves the machine.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace qv::test {

class LoopbackSite : public QObject {
public:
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
    // Serves any answer at `path`: the status line's code and words, the type.
    void setFile(const QString& path, const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8",
                 const QByteArray& status = "200 OK")
    {
        pages_.insert(path, {status, type, body});
    }
    // How often `path` was asked for.
    int count(const QString& path) const { return int(requests.count(path)); }

    QStringList requests;

private:
    void answer(QTcpSocket* s)
    {
        buffers_[s] += s->readAll();
        const QByteArray& request = buffers_[s];
        if (!request.contains("\r\n\r\n")) return;   // the head is not all there yet
        const QString target = QString::fromLatin1(request.split(' ').value(1));
        buffers_.remove(s);
        requests.append(target);
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        const Answer reply = pages_.value(path, {"404 Not Found", "text/html; charset=utf-8",
                                                  "<html><body>Not found</body></html>"});
        s->write("HTTP/1.1 " + reply.status + "\r\nContent-Type: " + reply.type + "\r\nConnection: close\r\n"
                 "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
        s->disconnectFromHost();
    }

    struct Answer {
        QByteArray status, type, body;
    };
    QTcpServer server_;
    QHash<QString, Answer> pages_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

} // namespace qv::test
