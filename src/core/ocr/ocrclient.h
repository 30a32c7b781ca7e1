#pragma once
// What both OCR clients share: credentials, the image path, a network
// manager whose replies all come back through onOcrFinished, and the signals.
// Every request ends in exactly one answer: ocrFinished with the text (empty
// after a network failure), or ocrFailed with a message for the user when
// the reply cannot be read, the service reports an error, or nothing could be
// sent (a missing setting or image). Each comes twice: as it is, and with the
// id the request was given (performOCR's argument). No message holds a
// credential or the signed address.
#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QUrl;

class OcrClient : public QObject {
    Q_OBJECT
public:
    void setAppInfo(const QString& appId, const QString& apiKey, const QString& apiSecret);
    void setImageFilePath(const QString& path);
    QString imageFilePath() const { return m_imagePath; }

signals:
    void ocrFinished(QString result);
    void ocrFinishedFor(quint64 requestId, QString result);
    void ocrFailed(QString message);
    void ocrFailedFor(quint64 requestId, QString message);

protected:
    // How a failed request is described in the log: by Qt's error text or by
    // the body the service sent.
    enum class FailureLog { ErrorText, ReplyBody };
    OcrClient(FailureLog failureLog, QObject* parent);

    // The default TLS set-up (which holds the deployment's extra CA) with
    // TLS 1.2 and peer verification.
    static QNetworkRequest secureRequest(const QUrl& url);
    // The whole image file, or nothing (and a warning) when it cannot be read.
    bool readImage(QByteArray& bytes, const char* failureText) const;
    void post(const QNetworkRequest& request, const QByteArray& body, quint64 requestId);
    // The request could not be sent: a setting is missing, or the image
    // cannot be read.
    void failUnsent(quint64 requestId, bool imageUnreadable);
    void finish(quint64 requestId, const QString& text);
    void fail(quint64 requestId, const QString& message);

    QString m_appId;
    QString m_apiKey;
    QString m_apiSecret;
    QString m_imagePath;

private slots:
    void onOcrFinished(QNetworkReply* reply);

private:
    FailureLog m_failureLog;
    QNetworkAccessManager* m_manager;
};
