#pragma once
// What both OCR clients share: credentials, the image path, a network
// manager whose replies all come back through onOcrFinished, and the
// ocrFinished signal. A reply that cannot be parsed or carries a service error
// delivers no signal; a network failure delivers an empty text.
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
    void post(const QNetworkRequest& request, const QByteArray& body);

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
