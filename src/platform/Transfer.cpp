#include "platform/Transfer.h"

#include "platform/Thread.h"

#include <QHostAddress>
#include <QLibrary>
#include <QMetaObject>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>
#include <curl/curl.h>

namespace qv {

namespace {

// libcurl, loaded on the first transfer: linked, it and the libraries it
// brings (TLS, Kerberos, LDAP, ...) would be loaded and relocated at every
// start of the program, which seldom sends anything.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    bool loaded = false;

    CurlLibrary()
    {
        for (const char* name : {"curl", "curl-gnutls"}) {
            QLibrary library(QLatin1String(name), 4);
            library.setLoadHints(QLibrary::PreventUnloadHint);
            if (!library.load()) continue;
            const auto find = [&library](auto& function, const char* symbol) {
                function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(symbol));
                return function != nullptr;
            };
            loaded = find(global_init, "curl_global_init") && find(easy_init, "curl_easy_init")
                && find(easy_setopt, "curl_easy_setopt") && find(easy_perform, "curl_easy_perform")
                && find(easy_getinfo, "curl_easy_getinfo") && find(easy_strerror, "curl_easy_strerror")
                && find(easy_cleanup, "curl_easy_cleanup") && find(slist_append, "curl_slist_append")
                && find(slist_free_all, "curl_slist_free_all");
            if (!loaded) continue;
            global_init(CURL_GLOBAL_DEFAULT);
            return;
        }
    }
};

// The library, loaded once (the first caller loads it; others wait).
const CurlLibrary& Curl()
{
    static const CurlLibrary library;
    return library;
}

struct Job {
    std::string url;
    enum Kind { Get, Post, Upload } kind = Get;
    std::string body;   // the post's body or the uploaded file
    size_t sent = 0;    // how much of an upload's body was read
    std::string contentType;
    std::string user, password;
    std::string caFile;   // certificates to check against in place of the system's
    bool tls = true;    // an upload requires TLS
    long connectMs = 0;
    long totalMs = 0;
    qint64 maxReply = 0;
    bool followRedirects = true;
    bool keepCookies = false;
    std::vector<std::string> cookies;   // in: the jar; out: the jar after the reply
    std::shared_ptr<std::atomic<bool>> cancel;
    QString proxy;           // the proxy the environment sets for the address, "" for none
    QString proxyVariable;   // the variable that sets it
    QByteArray reply;
    bool tooLarge = false;
    bool noMemory = false;
};

size_t WriteReply(char* data, size_t size, size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const size_t bytes = size * count;
    if (job->reply.size() + qint64(bytes) > job->maxReply) {
        job->tooLarge = true;
        return 0;   // curl ends the transfer with a write error
    }
    // Nothing is thrown through the network library's own frames: a reply
    // there is no memory for ends the transfer as a write error does.
    try {
        job->reply.append(data, qsizetype(bytes));
    } catch (const std::bad_alloc&) {
        job->noMemory = true;
        return 0;
    }
    return bytes;
}

size_t ReadUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* job = static_cast<Job*>(user);
    const size_t n = std::min(size * count, job->body.size() - job->sent);
    std::memcpy(buffer, job->body.data() + job->sent, n);
    job->sent += n;
    return n;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Job*>(user)->cancel->load() ? 1 : 0;
}

TransferReply Run(Job& job)
{
    TransferReply out;
    const CurlLibrary& api = Curl();
    if (!api.loaded) {
        out.error = QStringLiteral("the network library (libcurl) could not be loaded");
        return out;
    }
    CURL* curl = api.easy_init();
    if (!curl) {
        out.error = QStringLiteral("the network library could not start");
        return out;
    }
    char errors[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    api.easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    api.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, job.kind == Job::Upload ? "ftp" : "http,https");
    api.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    api.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, job.followRedirects ? 1L : 0L);
    api.easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api.easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!job.caFile.empty()) api.easy_setopt(curl, CURLOPT_CAINFO, job.caFile.c_str());
    api.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // An abandoned request ends without waiting for a name look-up that
    // hangs: the resolver's thread is left to finish by itself.
    api.easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
    api.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
    api.easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalMs);
    api.easy_setopt(curl, CURLOPT_USERAGENT, "Quorvane");
    api.easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
    api.easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteReply);
    api.easy_setopt(curl, CURLOPT_WRITEDATA, &job);
    api.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    api.easy_setopt(curl, CURLOPT_XFERINFODATA, &job);
    if (job.keepCookies) {
        api.easy_setopt(curl, CURLOPT_COOKIEFILE, "");   // the cookie engine, in memory
        for (const std::string& line : job.cookies) api.easy_setopt(curl, CURLOPT_COOKIELIST, line.c_str());
    }
    if (job.kind == Job::Upload) {
        api.easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        api.easy_setopt(curl, CURLOPT_READFUNCTION, ReadUpload);
        api.easy_setopt(curl, CURLOPT_READDATA, &job);
        api.easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(job.body.size()));
        api.easy_setopt(curl, CURLOPT_USERNAME, job.user.c_str());
        api.easy_setopt(curl, CURLOPT_PASSWORD, job.password.c_str());
        api.easy_setopt(curl, CURLOPT_USE_SSL, job.tls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_NONE));
        api.easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    }
    if (job.kind == Job::Post) {
        api.easy_setopt(curl, CURLOPT_POST, 1L);
        api.easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(job.body.size()));
        api.easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.data());
        const std::string type = "Content-Type: " + job.contentType;
        headers = api.slist_append(headers, type.c_str());
        // No "Expect: 100-continue" round trip before the body.
        headers = api.slist_append(headers, "Expect:");
        api.easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }
    const CURLcode result = api.easy_perform(curl);
    if (job.keepCookies) {
        curl_slist* jar = nullptr;
        if (api.easy_getinfo(curl, CURLINFO_COOKIELIST, &jar) == CURLE_OK) {
            job.cookies.clear();
            for (const curl_slist* c = jar; c; c = c->next) job.cookies.emplace_back(c->data);
            api.slist_free_all(jar);
        }
    }
    if (result == CURLE_OK) {
        out.ok = true;
        api.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &out.status);
        out.body = job.reply;
    } else if (job.tooLarge) {
        out.error = QStringLiteral("the reply is too large");
    } else if (job.noMemory) {
        out.error = QStringLiteral("there is not enough memory for the reply");
    } else if (result == CURLE_OPERATION_TIMEDOUT && std::strncmp(errors, "Resolving timed out", 19) == 0) {
        // The time ran out before the server's name had an address.
        out.error = QStringLiteral("the name %1 could not be looked up: the name server did not answer in time")
                        .arg(QUrl(QString::fromStdString(job.url)).host());
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        out.error = QStringLiteral("the server did not answer in time");
    } else {
        out.error = QString::fromUtf8(errors[0] ? errors : api.easy_strerror(result));
    }
    // Every request goes by the proxy, so a failure may be the proxy's own.
    if (!out.ok && !job.proxy.isEmpty())
        out.error = QStringLiteral("through the proxy %1 (set by %2): %3").arg(job.proxy, job.proxyVariable, out.error);
    api.slist_free_all(headers);
    api.easy_cleanup(curl);
    return out;
}

// The proxy libcurl takes from the environment for `url`, read by its rule:
// <scheme>_proxy (for http in lower case alone), else all_proxy; none for a
// host that no_proxy names ("*", the host, or a domain it lies in).
void FindProxy(const QUrl& url, Job& job)
{
    const auto variable = [](const QByteArray& name, bool upperToo) -> std::pair<QString, QString> {
        for (const QByteArray& n : {name, upperToo ? name.toUpper() : QByteArray()}) {
            if (!n.isEmpty() && !qEnvironmentVariableIsEmpty(n.constData()))
                return {qEnvironmentVariable(n.constData()).trimmed(), QString::fromLatin1(n)};
        }
        return {};
    };
    const QString host = url.host().toLower();
    const QString noProxy = variable("no_proxy", true).first;
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed().toLower();
        if (entry.startsWith(QLatin1Char('.'))) entry.remove(0, 1);
        if (entry == QLatin1String("*") || host == entry || host.endsWith(QLatin1Char('.') + entry)) return;
    }
    const QByteArray scheme = url.scheme().toLower().toLatin1();
    auto [proxy, name] = variable(scheme + "_proxy", scheme != "http");
    if (proxy.isEmpty()) std::tie(proxy, name) = variable("all_proxy", true);
    job.proxy = proxy;
    job.proxyVariable = name;
}

// The byte of a character in Windows-1252, or -1 when the code page lacks it.
int Windows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return int(c);
    static const char32_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (high[i] == c) return 0x80 + i;
    return -1;
}

QByteArray Encode(const QString& text)
{
    QByteArray bytes;
    for (const char32_t c : text.toUcs4()) {
        const int b = Windows1252(c);
        if (b >= 0) bytes.append(char(b));
        else bytes.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    QByteArray out;
    static const char hex[] = "0123456789ABCDEF";
    for (const char ch : bytes) {
        const auto u = static_cast<unsigned char>(ch);
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '*' || u == '-' || u == '.'
            || u == '_')
            out.append(ch);
        else if (u == ' ')
            out.append('+');
        else
            out.append('%').append(hex[u >> 4]).append(hex[u & 15]);
    }
    return out;
}

} // namespace

// What a Transfer and the worker of its request share. The worker is never
// waited for: it owns its job and this link, and announces its reply only
// while the Transfer it came from is there.
struct Transfer::Link {
    std::mutex mutex;
    Transfer* owner = nullptr;   // none once the Transfer is gone
    std::atomic<bool> cancel{false};
};

Transfer::Transfer(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<TransferReply>();
    Curl();   // loaded and set up on this thread, before any worker uses it
}

Transfer::~Transfer()
{
    if (!link_) return;
    link_->cancel.store(true);
    const std::lock_guard lock(link_->mutex);
    link_->owner = nullptr;
}

void Transfer::setTimeouts(int connectMs, int totalMs)
{
    connectMs_ = connectMs;
    totalMs_ = totalMs;
}

void Transfer::setMaxReplyBytes(qint64 bytes) { maxReply_ = bytes; }

struct Transfer::Request {
    int kind = Job::Get;
    const QByteArray* body = nullptr;
    QByteArray contentType;
    QString user, password;
};

bool Transfer::post(const QUrl& url, const QByteArray& body, const QByteArray& contentType)
{
    return start(url, {Job::Post, &body, contentType, {}, {}});
}

bool Transfer::get(const QUrl& url) { return start(url, {}); }

bool Transfer::upload(const QUrl& url, const QByteArray& data, const QString& user, const QString& password)
{
    return start(url, {Job::Upload, &data, {}, user, password});
}

bool IsLoopbackHost(const QString& host)
{
    QString bare = host;
    if (bare.startsWith(QLatin1Char('[')) && bare.endsWith(QLatin1Char(']'))) bare = bare.mid(1, bare.size() - 2);
    const QHostAddress address(bare);
    return !address.isNull() && address.isLoopback();
}

bool Transfer::start(const QUrl& url, const Request& request)
{
    const QString scheme = url.scheme().toLower();
    const bool upload = request.kind == Job::Upload;
    const bool schemeFits = upload ? scheme == QLatin1String("ftp")
                                   : scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (busy_ || !url.isValid() || !schemeFits || (upload && url.host().isEmpty())) return false;
    auto job = std::make_shared<Job>();
    if (upload) {
        // "%2F" makes the path start at the server's root, not at the
        // account's home folder.
        const QString path = url.path(QUrl::FullyEncoded);
        job->url = (QStringLiteral("ftp://") + url.adjusted(QUrl::RemoveUserInfo).authority(QUrl::FullyEncoded)
                    + QStringLiteral("/%2F") + path.mid(path.startsWith(QLatin1Char('/')) ? 1 : 0))
                       .toStdString();
    } else {
        job->url = url.toString(QUrl::FullyEncoded).toStdString();
    }
    job->kind = Job::Kind(request.kind);
    FindProxy(url, *job);
    if (request.body) job->body = request.body->toStdString();
    job->contentType = request.contentType.toStdString();
    job->user = request.user.toStdString();
    job->password = request.password.toStdString();
    job->tls = tlsForLoopback_ || !IsLoopbackHost(url.host());
    job->caFile = caFile_;
    job->connectMs = connectMs_;
    job->totalMs = totalMs_;
    job->maxReply = maxReply_;
    job->followRedirects = followRedirects_;
    job->keepCookies = keepCookies_;
    if (keepCookies_) job->cookies = cookies_;
    auto link = std::make_shared<Link>();
    link->owner = this;
    link_ = link;
    job->cancel = std::shared_ptr<std::atomic<bool>>(link, &link->cancel);
    busy_ = true;
    // The reply, or the reason the request failed, reaches the window that
    // asked: the Transfer is there while the lock is held; a queued call is
    // dropped with the object it was posted to, if that goes first.
    const auto answer = [link, job](const TransferReply& reply) {
        const std::lock_guard lock(link->mutex);
        Transfer* self = link->owner;
        if (!self || link->cancel.load()) return;
        QMetaObject::invokeMethod(
            self,
            [self, reply, job] {
                self->busy_ = false;
                if (job->keepCookies) self->cookies_ = job->cookies;
                emit self->finished(reply);
            },
            Qt::QueuedConnection);
    };
    StartThread([job, answer] { answer(Run(*job)); },
                [answer](const QString& why) {
                    TransferReply failed;
                    failed.error = why;
                    answer(failed);
                });
    return true;
}

QString HttpStatusInWords(long status)
{
    if (status >= 300 && status < 400) return QStringLiteral("the server sent it elsewhere (HTTP %1)").arg(status);
    if (status == 403) return QStringLiteral("the server refused it (HTTP 403)");
    if (status == 404) return QStringLiteral("the server does not have it (HTTP 404)");
    if (status >= 500) return QStringLiteral("the server failed (HTTP %1)").arg(status);
    return QStringLiteral("the server answered HTTP %1").arg(status);
}

QByteArray FormEncodeWindows1252(const QList<std::pair<QString, QString>>& fields)
{
    QByteArray out;
    for (const auto& [name, value] : fields) {
        if (!out.isEmpty()) out.append('&');
        out.append(Encode(name)).append('=').append(Encode(value));
    }
    return out;
}

} // namespace qv
