#pragma once
// Machine translation through iFlytek's REST service ("/v2/ots"): one signed
// POST per call, answered by translationFinished or errorOccurred, and by the
// same with the request's id (translationFinishedFor, errorOccurredFor). No
// queue: a second call while one runs sends a second request, and the answers
// come in the order of the replies.
#include "utils/requestsigning.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class XunFeiTranslator : public QObject {
    Q_OBJECT
public:
    explicit XunFeiTranslator(const QString& appId = {}, const QString& apiKey = {},
                              const QString& apiSecret = {}, QObject* parent = nullptr);

    // Empty texts are stored as they are.
    void setAppInfo(const QString& appId, const QString& apiKey, const QString& apiSecret);
    // `requestId` comes back with the answer, so a caller with several
    // requests on their way can tell whose it is.
    void translate(const QString& text, const QString& from, const QString& to, quint64 requestId = 0);

    // Signatures carry the date; tests sign with a fixed one.
    void setClock(RequestSigning::UtcClock clock);

    // The service host (deploy.ini "xfyunTranslateHost"), read at each call.
    static QString host();
    // The request body exactly as it is sent and digested.
    static QByteArray requestBody(const QString& appId, const QString& text,
                                  const QString& from, const QString& to);
    // The four signed lines: host, date, request line, digest.
    static QByteArray signatureText(const QString& host, const QString& date, const QByteArray& digest);
    static QByteArray authorization(const QString& apiKey, const QByteArray& signature);

signals:
    void translationFinished(QString result);
    void errorOccurred(QString error);
    // The same answers, with the id their request was given.
    void translationFinishedFor(quint64 requestId, QString result);
    void errorOccurredFor(quint64 requestId, QString error);

private:
    void onReplyFinished(QNetworkReply* reply, quint64 requestId);
    void finish(quint64 requestId, const QString& result);
    void fail(quint64 requestId, const QString& error);

    QString m_appId;
    QString m_apiKey;
    QString m_apiSecret;
    QNetworkAccessManager* m_manager;
    RequestSigning::UtcClock m_clock;
};
