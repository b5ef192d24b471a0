// A form posted to the online account's web service (Quorvane Online) and
// the page it answers with. One AccountPost per window: it carries one
// request at a time and keeps the cookies of its replies for its later
// posts, as the session of a browser would. The reply page is only read
// (its title and elements by id), never shown.
#pragma once

#include "platform/HtmlReply.h"
#include "platform/Transfer.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>
#include <utility>

namespace qv {

using FormFields = QList<std::pair<QString, QString>>;

struct AccountReply {
    bool ok = false;   // a page came with a 2xx status
    long status = 0;   // the HTTP status, 0 without an answer
    // Why there is no page, in words ("" when ok): the status that the server
    // answered with (HttpStatusInWords), or why no answer came.
    QString error;
    std::shared_ptr<const HtmlReply> page;   // the page when ok

    // The page's title as a browser gives it; "" without a page.
    QString title() const { return page ? page->title() : QString(); }
    // The text of the page's element with that id; nullopt without one.
    std::optional<QString> elementText(const QString& id) const
    {
        return page ? page->elementText(id) : std::nullopt;
    }
};

// The message for a password that would go to an address that is not secure.
QString InsecurePasswordMessage(const QUrl& url);

class AccountPost : public QObject {
    Q_OBJECT
public:
    explicit AccountPost(QObject* parent = nullptr);

    // Posts `fields` (encoded by FormEncodeWindows1252) to WebSiteUrl(path).
    // Returns "" when the request started; else, with nothing sent, the
    // message that says why: a field named "Password" goes only to a secure
    // address (IsSecureAddress), and one request runs at a time. A redirect
    // is not followed: it is answered as an HTTP error.
    QString post(const QString& path, const FormFields& fields);
    bool isBusy() const;
    // The client underneath (its time-outs).
    Transfer* transfer() const { return transfer_; }

signals:
    // Once per started post.
    void finished(const qv::AccountReply& reply);

private:
    void replied(const TransferReply& reply);

    Transfer* transfer_ = nullptr;
};

} // namespace qv
