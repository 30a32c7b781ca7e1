#pragma once
// What the stand-in servers record of a request and how a script answers it.
#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QPair>
#include <QString>

using StubHeaders = QList<QPair<QByteArray, QByteArray>>;

// One part of a multipart/form-data body, in the order it arrived.
struct StubPart {
    QByteArray name;
    QByteArray fileName;     // empty for a plain field
    QByteArray contentType;  // empty when the part named none
    StubHeaders headers;
    QByteArray data;         // the exact bytes (file contents for a file part)
};

// One request as it arrived on the wire.
struct StubRequest {
    QByteArray method;       // "GET", "POST", ...
    QByteArray target;       // the request target as sent: path plus "?query"
    QByteArray path;         // target before "?", still percent-encoded
    QByteArray rawQuery;     // target after "?", exactly as received (no decoding)
    QByteArray httpVersion;  // "HTTP/1.1"
    StubHeaders headers;     // in order, names as sent
    QByteArray body;         // de-chunked body
    // Decoded fields of an application/x-www-form-urlencoded body, or the
    // plain (non-file) fields of a multipart body, in order.
    QList<QPair<QString, QString>> formFields;
    QList<StubPart> parts;   // every multipart part, in order
    quint16 peerPort = 0;

    QByteArray header(const QByteArray& name) const;  // case-insensitive; empty if absent
    bool hasHeader(const QByteArray& name) const;
    QString queryItem(const QString& name) const;     // decoded value of one query item
    QString formField(const QString& name) const;     // first form field of that name
    const StubPart* part(const QByteArray& name) const;
    QJsonDocument json() const { return QJsonDocument::fromJson(body); }
};

// How the stand-in answers one request.
struct StubReply {
    enum class Kind {
        Full,             // status line, headers, the whole body
        StallAfterPartial,// head announcing the whole body, then only partialBytes of it, then silence
        CloseAfterPartial,// like a stall, but the connection is closed after the partial body
        CloseWithoutReply,// close the connection without a byte
        Raw,              // write `body` verbatim (no status line or headers added)
    };
    Kind kind = Kind::Full;
    int status = 200;
    QByteArray reason;        // empty: the usual phrase for status
    StubHeaders headers;      // Content-Length is added unless present
    QByteArray body;
    int partialBytes = 0;

    StubReply& withHeader(const QByteArray& name, const QByteArray& value);

    static StubReply json(const QJsonDocument& doc, int status = 200);
    static StubReply json(const QByteArray& jsonText, int status = 200);
    static StubReply text(const QByteArray& body, int status = 200,
                          const QByteArray& contentType = "text/html; charset=utf-8");
    static StubReply stall(const QByteArray& fullBody, int partialBytes, int status = 200);
    static StubReply closeAfterPartial(const QByteArray& fullBody, int partialBytes, int status = 200);
    static StubReply closeWithoutReply();
    static StubReply raw(const QByteArray& bytes);

    // The bytes put on the wire (for Full and Raw; the head plus partial body for a stall).
    QByteArray serialize() const;
};

// Reads requests from a byte stream; feed it what arrives and take whole requests.
class StubRequestReader {
public:
    void feed(const QByteArray& bytes) { m_buffer += bytes; }
    // True and fills `request` when a whole request is buffered; then consumes it.
    bool takeRequest(StubRequest& request);
    // True while a head with "Expect: 100-continue" waits for its body and has
    // not been told to go on; the caller sends "100 Continue" once.
    bool wantsContinue();
    // True if the head can never be parsed (the caller answers 400 and closes).
    bool isBroken() const { return m_broken; }
    // Headers only (for the websocket upgrade, which has no body).
    static bool parseHead(const QByteArray& head, StubRequest& request);

private:
    QByteArray m_buffer;
    bool m_broken = false;
    bool m_continueSent = false;
};

// Fills formFields and parts from the body and Content-Type of a request.
void stubDecodeForm(StubRequest& request);
QByteArray stubReasonPhrase(int status);

#include <QMetaType>
Q_DECLARE_METATYPE(StubRequest)
Q_DECLARE_METATYPE(StubReply)
