/*
 * Posts the transcript, waits for the reply and sorts the outcome into a Result whose ok stays
 * false on each early return.
 */
#include "meetingsummary.h"

#include "curl/curlwrapper.h"

#include <QDebug>

namespace MeetingSummary {

Result fetch(const QByteArray& url, const QString& transcript)
{
    const std::vector<CurlWrapper::Part> fields = {{"meeting_content", transcript.toStdString()}};
    const CurlWrapper::Reply reply =
        CurlWrapper::postMultiInterface(url.toStdString(), fields, {}, CurlWrapper::WithStatus{});
    Result result;
    // Copied before the checks, so a caller also gets the body of a failed reply, such as an HTTP
    // error page.
    result.html = QString::fromStdString(reply.body);
    qInfo().noquote() << "result: " << result.html;
    if (!reply.succeeded()) {
        qWarning() << "meeting summary failed: HTTP status" << reply.httpStatus << "transfer"
                   << curl_easy_strerror(reply.transfer);
        return result;
    }
    if (result.html.isEmpty()) {
        qWarning() << "meeting summary failed: the reply is empty";
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace MeetingSummary
