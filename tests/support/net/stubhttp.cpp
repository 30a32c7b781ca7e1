/*
 * Turns buffered bytes into HTTP requests and scripted replies back into bytes. The reader
 * collects what it is fed in one buffer; takeRequest() looks for the end of the head, parses it,
 * finds the body by chunks or by length, cuts the request out of the buffer and decodes its form
 * fields. Input that is still incomplete stays in the buffer, so the caller feeds more and asks
 * again. Replies come from small factories that choose a kind, and serialize() decides from that
 * kind how much of the head and body is written.
 */
#include "stubhttp.h"

#include <QUrl>
#include <QUrlQuery>

namespace {
// Applies to the bytes buffered while the end of a head is still awaited.
constexpr int kMaxHeadBytes = 64 * 1024;

// The first match wins when a name is repeated, and a missing header looks the same as an empty
// one.
QByteArray headerIn(const StubHeaders& headers, const QByteArray& name)
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

// Reads a chunked body from data; returns bytes consumed, or -1 if incomplete.
qsizetype dechunk(const QByteArray& data, qsizetype from, QByteArray& body)
{
    qsizetype pos = from;
    body.clear();
    for (;;) {
        const qsizetype lineEnd = data.indexOf("\r\n", pos);
        if (lineEnd < 0)
            return -1;
        QByteArray sizeText = data.mid(pos, lineEnd - pos);
        // Chunk extensions after ';' are dropped before the size is read as hex, so "a;x=1" means
        // 10 bytes.
        const qsizetype semi = sizeText.indexOf(';');
        if (semi >= 0)
            sizeText.truncate(semi);
        bool ok = false;
        const qsizetype size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0)
            return -2;
        pos = lineEnd + 2;
        if (size == 0) {
            // Skip trailers up to the empty line.
            const qsizetype end = data.indexOf("\r\n", pos);
            if (end < 0)
                return -1;
            // No trailers: the empty line follows the zero chunk directly.
            if (end == pos)
                return end + 2;
            const qsizetype trailerEnd = data.indexOf("\r\n\r\n", pos);
            return trailerEnd < 0 ? -1 : trailerEnd + 4;
        }
        // The 2 extra bytes are the line break after the chunk data; the chunk is taken only once
        // that has arrived too.
        if (data.size() < pos + size + 2)
            return -1;
        body += data.mid(pos, size);
        pos += size + 2;
    }
}

// Finds one parameter in a value such as `form-data; name="a"`, which gives `a` without its
// quotes. The caller passes param in lower case, since only the name found in the header is
// lowered before comparing.
QByteArray paramOf(const QByteArray& headerValue, const QByteArray& param)
{
    for (QByteArray piece : headerValue.split(';')) {
        piece = piece.trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0 || piece.left(eq).trimmed().toLower() != param)
            continue;
        QByteArray value = piece.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}
}

QByteArray StubRequest::header(const QByteArray& name) const { return headerIn(headers, name); }

// Tells a header sent with an empty value from one that is absent, which header() cannot do.
bool StubRequest::hasHeader(const QByteArray& name) const
{
    for (const auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString StubRequest::queryItem(const QString& name) const
{
    const QUrlQuery query(QString::fromLatin1(rawQuery));
    // Percent escapes are decoded, but a '+' stays a plus here, unlike in the form fields from
    // stubDecodeForm().
    return query.queryItemValue(name, QUrl::FullyDecoded);
}

QString StubRequest::formField(const QString& name) const
{
    for (const auto& f : formFields)
        if (f.first == name)
            return f.second;
    return {};
}

// The pointer refers into this request's own list, so it is good only while the request lives and
// its parts are unchanged. Null means no part has that name.
const StubPart* StubRequest::part(const QByteArray& name) const
{
    for (const auto& p : parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

StubReply& StubReply::withHeader(const QByteArray& name, const QByteArray& value)
{
    // Appends without replacing: adding a Content-Type to a json() reply sends two such lines.
    headers.append({name, value});
    return *this;
}

StubReply StubReply::json(const QJsonDocument& doc, int status)
{
    return json(doc.toJson(QJsonDocument::Compact), status);
}

StubReply StubReply::json(const QByteArray& jsonText, int status)
{
    StubReply r;
    r.status = status;
    r.body = jsonText;
    r.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json; charset=utf-8")));
    return r;
}

StubReply StubReply::text(const QByteArray& body, int status, const QByteArray& contentType)
{
    StubReply r;
    r.status = status;
    r.body = body;
    r.headers.append(qMakePair(QByteArray("Content-Type"), contentType));
    return r;
}

StubReply StubReply::stall(const QByteArray& fullBody, int partialBytes, int status)
{
    StubReply r = text(fullBody, status, "application/json");
    r.kind = Kind::StallAfterPartial;
    // Clamped so the partial length fits the body: for 10 bytes, 50 becomes 10 and -1 becomes 0.
    r.partialBytes = qBound(0, partialBytes, int(fullBody.size()));
    return r;
}

StubReply StubReply::closeAfterPartial(const QByteArray& fullBody, int partialBytes, int status)
{
    // Built on stall() to share its clamping and content type; only what happens after the partial
    // body differs.
    StubReply r = stall(fullBody, partialBytes, status);
    r.kind = Kind::CloseAfterPartial;
    return r;
}

StubReply StubReply::closeWithoutReply()
{
    StubReply r;
    r.kind = Kind::CloseWithoutReply;
    return r;
}

StubReply StubReply::raw(const QByteArray& bytes)
{
    StubReply r;
    r.kind = Kind::Raw;
    r.body = bytes;
    return r;
}

QByteArray StubReply::serialize() const
{
    if (kind == Kind::Raw)
        return body;
    if (kind == Kind::CloseWithoutReply)
        return {};
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' '
        + (reason.isEmpty() ? stubReasonPhrase(status) : reason) + "\r\n";
    // A Content-Length set by the script is kept as it is, even if it differs from the body size.
    bool hasLength = false;
    for (const auto& h : headers) {
        hasLength = hasLength || h.first.compare("Content-Length", Qt::CaseInsensitive) == 0;
        out += h.first + ": " + h.second + "\r\n";
    }
    // Counts the whole body even for a partial reply. With a 10-byte body and partialBytes 4, the
    // head announces 10 and 4 follow, so the client keeps waiting for 6 more.
    if (!hasLength)
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "\r\n";
    const bool partial = kind == Kind::StallAfterPartial || kind == Kind::CloseAfterPartial;
    out += partial ? body.left(partialBytes) : body;
    return out;
}

// Expects the head without its closing empty line. On failure the request may be partly filled, so
// callers in this reader parse into a local one first.
bool StubRequestReader::parseHead(const QByteArray& head, StubRequest& request)
{
    const QList<QByteArray> lines = head.split('\n');
    if (lines.isEmpty())
        return false;
    const QList<QByteArray> first = lines.first().trimmed().split(' ');
    // Exactly three pieces are required; a doubled space produces an empty fourth one and the line
    // is refused.
    if (first.size() != 3 || !first[2].startsWith("HTTP/"))
        return false;
    request.method = first[0];
    request.target = first[1];
    request.httpVersion = first[2];
    // Splits at the first '?': "/a?x=1" gives the path "/a" and the raw query "x=1".
    const qsizetype q = request.target.indexOf('?');
    request.path = q < 0 ? request.target : request.target.left(q);
    request.rawQuery = q < 0 ? QByteArray() : request.target.mid(q + 1);
    request.headers.clear();
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
        if (line.isEmpty())
            continue;
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before it, fails the whole head.
        if (colon <= 0)
            return false;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    return true;
}

// Looks at the head without consuming it, so it has to be asked before takeRequest() removes the
// request.
bool StubRequestReader::wantsContinue()
{
    if (m_continueSent)
        return false;
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    StubRequest r;
    if (!parseHead(m_buffer.left(headEnd), r))
        return false;
    // If body bytes already follow the head, the client is not waiting and needs no prompt.
    if (r.header("Expect").toLower() != "100-continue" || m_buffer.size() > headEnd + 4)
        return false;
    m_continueSent = true;
    return true;
}

// The caller's request is written only on success. Call it in a loop, as one feed may complete
// several requests; after false, isBroken() tells malformed input from input that is merely
// incomplete.
bool StubRequestReader::takeRequest(StubRequest& request)
{
    const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        m_broken = m_buffer.size() > kMaxHeadBytes;
        return false;
    }
    StubRequest r;
    if (!parseHead(m_buffer.left(headEnd), r)) {
        m_broken = true;
        return false;
    }
    const qsizetype bodyStart = headEnd + 4;
    qsizetype consumed = 0;
    // Chunked coding is checked first, so a Content-Length sent along with it is ignored.
    if (r.header("Transfer-Encoding").toLower().contains("chunked")) {
        consumed = dechunk(m_buffer, bodyStart, r.body);
        if (consumed == -2)
            m_broken = true;
        if (consumed < 0)
            return false;
    } else {
        bool ok = true;
        const QByteArray lengthText = r.header("Content-Length");
        // No Content-Length means no body, so a plain GET is complete as soon as its head is.
        const qsizetype length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || length < 0) {
            m_broken = true;
            return false;
        }
        // Nothing has been removed yet; the next call parses the same head again with more body
        // behind it.
        if (m_buffer.size() < bodyStart + length)
            return false;
        r.body = m_buffer.mid(bodyStart, length);
        consumed = bodyStart + length;
    }
    // Bytes past this request stay as the start of the next one, which may in turn ask for its own
    // "100 Continue".
    m_buffer.remove(0, consumed);
    m_continueSent = false;
    stubDecodeForm(r);
    request = r;
    return true;
}

// Clears earlier results first, so decoding the same request twice adds no duplicates. Other
// content types leave both lists empty.
void stubDecodeForm(StubRequest& request)
{
    request.formFields.clear();
    request.parts.clear();
    const QByteArray type = request.header("Content-Type");
    const QByteArray mime = type.split(';').first().trimmed().toLower();
    if (mime == "application/x-www-form-urlencoded") {
        for (const QByteArray& pair : request.body.split('&')) {
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            QByteArray key = eq < 0 ? pair : pair.left(eq);
            QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            // Plus signs become spaces before percent decoding, so an escaped plus survives:
            // "a+b%2Bc" turns into "a b+c".
            key.replace('+', ' ');
            value.replace('+', ' ');
            request.formFields.append({QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                                       QString::fromUtf8(QByteArray::fromPercentEncoding(value))});
        }
        return;
    }
    if (mime != "multipart/form-data")
        return;
    const QByteArray boundary = paramOf(type, "boundary");
    if (boundary.isEmpty())
        return;
    const QByteArray delimiter = "--" + boundary;
    // Anything before the first delimiter is skipped.
    qsizetype pos = request.body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (request.body.mid(pos, 2) == "--")
            break;  // closing delimiter
        if (request.body.mid(pos, 2) != "\r\n")
            break;
        pos += 2;
        const qsizetype headEnd = request.body.indexOf("\r\n\r\n", pos);
        if (headEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter, so it is searched for
        // together with it and kept out of the part's data. A part with no delimiter after it is
        // dropped, while earlier parts stay.
        const qsizetype next = request.body.indexOf("\r\n" + delimiter, headEnd + 4);
        if (next < 0)
            break;
        StubPart part;
        for (const QByteArray& line : request.body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            const qsizetype colon = l.indexOf(':');
            if (colon > 0)
                part.headers.append({l.left(colon).trimmed(), l.mid(colon + 1).trimmed()});
        }
        const QByteArray disposition = headerIn(part.headers, "Content-Disposition");
        part.name = paramOf(disposition, "name");
        part.fileName = paramOf(disposition, "filename");
        part.contentType = headerIn(part.headers, "Content-Type");
        part.data = request.body.mid(headEnd + 4, next - (headEnd + 4));
        // Tests for the parameter itself, not for an empty fileName, so a file part sent with
        // filename="" still counts as a file.
        if (!disposition.contains("filename="))
            request.formFields.append({QString::fromUtf8(part.name), QString::fromUtf8(part.data)});
        request.parts.append(part);
        // Steps over the line break only, leaving pos on the delimiter as the top of the loop
        // expects.
        pos = next + 2;
    }
}

// Codes not listed get the word "Status", so the status line still carries a phrase.
QByteArray stubReasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 101: return "Switching Protocols";
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 413: return "Payload Too Large";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}
