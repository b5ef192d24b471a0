/*
 * Sends one form at a time and turns the transport's answer into an AccountReply. post() checks
 * the request and starts it; the end of the transfer reaches replied(), which emits finished. A
 * refusal is post()'s returned text, while a failure after the start arrives only with the signal.
 */
#include "core/AccountPost.h"

#include "core/WebSite.h"

#include <algorithm>

namespace qv {

QString InsecurePasswordMessage(const QUrl& url)
{
    // Path, query and fragment are cut off, so the message names little more than the scheme and
    // host.
    return QStringLiteral("The password is sent only over a secure (https) connection; %1 is not one.")
        .arg(url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString());
}

AccountPost::AccountPost(QObject* parent) : QObject(parent), transfer_(new Transfer(this))
{
    // A redirect would carry the form, password and all, wherever it points.
    transfer_->setFollowRedirects(false);
    transfer_->setKeepCookies(true);
    connect(transfer_, &Transfer::finished, this, &AccountPost::replied);
}

bool AccountPost::isBusy() const { return transfer_->isBusy(); }

QString AccountPost::post(const QString& path, const FormFields& fields)
{
    if (transfer_->isBusy()) return QStringLiteral("A request to Quorvane Online is still running.");
    const QUrl url = WebSiteUrl(path);
    // Case is ignored, so a field named "password" is held to the secure address too.
    const bool secret = std::any_of(fields.begin(), fields.end(), [](const auto& field) {
        return field.first.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0;
    });
    if (secret && !IsSecureAddress(url)) return InsecurePasswordMessage(url);
    if (!transfer_->post(url, FormEncodeWindows1252(fields), QByteArrayLiteral("application/x-www-form-urlencoded")))
        return QStringLiteral("Quorvane Online could not be reached: %1 is not a web address.")
            .arg(url.toDisplayString());
    return QString();
}

void AccountPost::replied(const TransferReply& reply)
{
    AccountReply out;
    out.status = reply.status;
    if (!reply.ok) {
        // Without an answer the transport's own words are passed on. An answer outside 200 to 299
        // is an error as well, such as a 302, because redirects are not followed.
        out.error = reply.error;
    } else if (reply.status < 200 || reply.status >= 300) {
        out.error = HttpStatusInWords(reply.status);
    } else {
        out.ok = true;
        out.page = std::make_shared<const HtmlReply>(reply.body);
    }
    emit finished(out);
}

} // namespace qv
