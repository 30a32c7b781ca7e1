#include "curl/curlwrapper.h"

#include "curl/tlstrust.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <memory>

namespace {
const char* const kFailedPrefix = "curl_easy_perform() failed: ";

QMutex& timeoutMutex()
{
    static QMutex mutex;
    return mutex;
}

CurlWrapper::Timeouts& currentTimeouts()
{
    static CurlWrapper::Timeouts timeouts;
    return timeouts;
}

using EasyPtr = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

std::atomic<bool> g_transfersStopped {false};

// libcurl calls it often while data flows and about once a second while it
// waits; a non-zero answer ends the transfer with CURLE_ABORTED_BY_CALLBACK.
int abortWhenStopped(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return g_transfersStopped.load() ? 1 : 0;
}

bool refusedWhenStopped()
{
    if (!g_transfersStopped.load())
        return false;
    qWarning() << "HTTP request not made: the program is quitting";
    return true;
}

// What every transfer gets, whatever the call: the safety settings. The CA
// bundle is handed over as a blob so the system's authorities and the
// deployment's extra one are trusted together.
void applyCommonOptions(CURL* curl, const std::string& url, std::string* target, const QByteArray& caBundle)
{
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &CurlWrapper::writeCallback);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, target);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &abortWhenStopped);
    if (!caBundle.isEmpty()) {
        curl_blob blob;
        blob.data = const_cast<char*>(caBundle.constData());
        blob.len = size_t(caBundle.size());
        blob.flags = CURL_BLOB_COPY;
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
}

// The GET (form == nullptr) and the form POST; limitMs > 0 bounds this call
// further.
std::string simpleRequest(const std::string& url, const std::string* form, long limitMs = 0)
{
    std::string result;
    if (refusedWhenStopped())
        return result + kFailedPrefix + curl_easy_strerror(CURLE_ABORTED_BY_CALLBACK);
    EasyPtr curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return result;
    const QByteArray ca = TlsTrust::curlCaBundle();
    CurlWrapper::Timeouts t = CurlWrapper::timeouts();
    if (limitMs > 0) {
        t.connectMs = std::min(t.connectMs, limitMs);
        t.totalMs = std::min(t.totalMs, limitMs);
    }
    applyCommonOptions(curl.get(), url, &result, ca);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT_MS, t.connectMs);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, t.totalMs);
    if (form) {
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(form->size()));
        curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form->c_str());
    }
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        // The URL is not logged: it may carry a signed query.
        qWarning() << "HTTP request failed:" << curl_easy_strerror(code);
        result += kFailedPrefix;
        result += curl_easy_strerror(code);
    }
    return result;
}
}

CurlWrapper::Timeouts CurlWrapper::timeouts()
{
    QMutexLocker lock(&timeoutMutex());
    return currentTimeouts();
}

void CurlWrapper::setTimeouts(const Timeouts& timeouts)
{
    QMutexLocker lock(&timeoutMutex());
    currentTimeouts() = timeouts;
}

void CurlWrapper::stopTransfers()
{
    g_transfersStopped = true;
}

bool CurlWrapper::transfersStopped()
{
    return g_transfersStopped.load();
}

void CurlWrapper::allowTransfers()
{
    g_transfersStopped = false;
}

size_t CurlWrapper::writeCallback(void* data, size_t size, size_t count, void* target)
{
    const size_t bytes = size * count;
    if (target)
        static_cast<std::string*>(target)->append(static_cast<const char*>(data), bytes);
    return bytes;
}

std::string CurlWrapper::getInterface(const std::string& url)
{
    return simpleRequest(url, nullptr);
}

std::string CurlWrapper::getInterface(const std::string& url, long limitMs)
{
    return simpleRequest(url, nullptr, limitMs);
}

std::string CurlWrapper::postInterface(const std::string& url, const std::string& form)
{
    return simpleRequest(url, &form);
}

std::string CurlWrapper::postMultiInterface(const std::string& url, const std::vector<Part>& parts,
                                            const std::vector<std::string>& headers)
{
    return postMultiInterface(url, parts, headers, WithStatus{}).body;
}

CurlWrapper::Reply CurlWrapper::postMultiInterface(const std::string& url, const std::vector<Part>& parts,
                                                   const std::vector<std::string>& headers, WithStatus)
{
    Reply reply;
    if (refusedWhenStopped()) {
        reply.transfer = CURLE_ABORTED_BY_CALLBACK;
        return reply;
    }
    EasyPtr curl(curl_easy_init(), &curl_easy_cleanup);
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
    if (!curl || !multi)
        return reply;

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(curl.get()), &curl_mime_free);
    bool partsOk = bool(mime);
    for (const Part& p : parts) {
        if (!partsOk)
            break;
        curl_mimepart* part = curl_mime_addpart(mime.get());
        if (p.first == "file" || p.first == "audio") {
            qDebug() << 124 << QString::fromStdString(p.second);
            partsOk = curl_mime_filedata(part, p.second.c_str()) == CURLE_OK;
        } else {
            partsOk = curl_mime_data(part, p.second.c_str(), CURL_ZERO_TERMINATED) == CURLE_OK;
        }
        partsOk = partsOk && curl_mime_name(part, p.first.c_str()) == CURLE_OK;
    }
    if (!partsOk) {
        qWarning() << "multipart form could not be built";
        return reply;
    }
    curl_slist* rawList = nullptr;
    for (const std::string& h : headers)
        rawList = curl_slist_append(rawList, h.c_str());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(rawList, &curl_slist_free_all);

    const QByteArray ca = TlsTrust::curlCaBundle();
    const Timeouts t = timeouts();
    CURL* h = curl.get();
    applyCommonOptions(h, url, &reply.body, ca);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &CurlWrapper::debug);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headerList.get());
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, t.multiConnectMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, t.multiTotalMs);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, t.lowSpeedBytesPerSecond);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, t.lowSpeedTimeSeconds);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPALIVE, 1L);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPIDLE, t.keepAliveSeconds);
    curl_easy_setopt(h, CURLOPT_TCP_KEEPINTVL, t.keepAliveSeconds);

    curl_multi_add_handle(multi.get(), h);
    int running = 0;
    CURLMcode mc = CURLM_OK;
    do {
        mc = curl_multi_perform(multi.get(), &running);
        if (mc == CURLM_OK && running)
            mc = curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
    } while (mc == CURLM_OK && running);
    if (mc != CURLM_OK)
        qWarning() << "multipart upload stopped:" << curl_multi_strerror(mc);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi.get(), &queued)) {
        if (msg->msg != CURLMSG_DONE)
            continue;
        reply.transfer = msg->data.result;
        if (msg->data.result != CURLE_OK)
            qWarning() << "multipart upload failed:" << curl_easy_strerror(msg->data.result);
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &reply.httpStatus);
    curl_multi_remove_handle(multi.get(), h);
    return reply;
}

int CurlWrapper::debug(CURL* handle, curl_infotype type, char* data, size_t size, void* user)
{
    Q_UNUSED(handle);
    Q_UNUSED(user);
    switch (type) {
    case CURLINFO_TEXT:
        qDebug().noquote() << redactInfoText(QByteArray(data, int(size)));
        break;
    case CURLINFO_HEADER_IN: qDebug() << "<= Recv header"; break;
    case CURLINFO_HEADER_OUT: qDebug() << "=> Send header"; break;
    case CURLINFO_DATA_IN: qDebug() << "<= Recv data"; break;
    case CURLINFO_DATA_OUT: qDebug() << "=> Send data"; break;
    case CURLINFO_SSL_DATA_IN: qDebug() << "<= Recv SSL data"; break;
    case CURLINFO_SSL_DATA_OUT: qDebug() << "=> Send SSL data"; break;
    default: break;
    }
    return 0;
}

QString CurlWrapper::redactInfoText(const QByteArray& text)
{
    QString out = QString::fromUtf8(text);
    while (out.endsWith(QLatin1Char('\n')) || out.endsWith(QLatin1Char('\r')))
        out.chop(1);
    // HTTP/2 and HTTP/3 request headers reported as text, e.g.
    // "[HTTP/2] [1] [x-key: v]" or "h2h3 [authorization: Bearer v]":
    // keep the name, drop the value.
    static const QRegularExpression bracketHeader(QStringLiteral(R"(\[(:?[A-Za-z0-9_.\-]+): [^\]]*\])"));
    out.replace(bracketHeader, QStringLiteral("[\\1: <redacted>]"));
    // User information of URLs: libcurl names the proxy it takes from the
    // environment, password included ("Uses proxy env variable ... ==
    // 'http://user:password@host'"), and a password may hold "@" or "/".
    static const QRegularExpression userInfo(QStringLiteral(R"(([A-Za-z][A-Za-z0-9+.\-]*://)[^\s'"\]]*@)"));
    out.replace(userInfo, QStringLiteral("\\1<redacted>@"));
    // Queries of URLs and request targets carry signatures and tokens.
    static const QRegularExpression query(QStringLiteral(R"(\?[^\s'"\]]*)"));
    out.replace(query, QStringLiteral("?<redacted>"));
    // Header-like lines ("Name: value") and key=value pairs naming a secret.
    static const QRegularExpression secretLine(
        QStringLiteral(R"(\b((?:[A-Za-z0-9_\-]*(?:key|token|secret|auth|signature|password|cookie)[A-Za-z0-9_\-]*))\s*([:=])\s*(?!<redacted>)[^\s\]][^\]\r\n]*)"),
        QRegularExpression::CaseInsensitiveOption);
    out.replace(secretLine, QStringLiteral("\\1\\2 <redacted>"));
    static const QRegularExpression bearer(QStringLiteral(R"(\b(Bearer|Basic)\s+\S+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    out.replace(bearer, QStringLiteral("\\1 <redacted>"));
    return out;
}
