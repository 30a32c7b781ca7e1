#pragma once
// Machine translation through Azure Translator (version 3.0, "/translate"):
// one POST per call, answered by translationFinished or errorOccurred, and by
// the same with the request's id (translationFinishedFor, errorOccurredFor).
#include <QByteArray>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

class MicrosoftTranslator : public QObject {
    Q_OBJECT
public:
    // Only the subscription key is used; the other two texts are kept as given.
    explicit MicrosoftTranslator(const QString& appId = {}, const QString& key = {},
                                 const QString& secret = {}, QObject* parent = nullptr);

    void setAppInfo(const QString& appId, const QString& key, const QString& secret);
    // from is not sent: the service detects the source language.
    // `requestId` comes back with the answer.
    void translate(const QString& text, const QString& from, const QString& to, quint64 requestId = 0);

    // deploy.ini "azureTranslatorHost" and "azureTranslatorRegion", read at each call.
    static QString host();
    static QString region();
    static QUrl requestUrl(const QString& host, const QString& to);
    static QByteArray requestBody(const QString& text);
    // The translated text of a reply body; empty when it carries none.
    static QString analysisMTFromNet(const QByteArray& body);

signals:
    void translationFinished(QString result);
    void errorOccurred(QString error);
    // The same answers, with the id their request was given.
    void translationFinishedFor(quint64 requestId, QString result);
    void errorOccurredFor(quint64 requestId, QString error);

private slots:
    void finishedSlot(QNetworkReply* reply);

private:
    QString m_appId;
    QString m_key;
    QString m_secret;
    QNetworkAccessManager* m_manager;
};
