#pragma once
// Stand-in for the iFlytek streaming dictation service ("/v2/iat"): it
// recomputes the HMAC-SHA256 signature from the query values as they arrived,
// refuses a bad signature (401) or a date outside its clock window (403),
// checks the app id, the business fields and the order of the frame statuses,
// collects the audio of every frame, and answers from a script; without one it
// answers the last frame with an empty last result.
#include "scriptedspeechserver.h"

#include <QJsonObject>

class IFlytekStandin : public ScriptedSpeechServer {
    Q_OBJECT
public:
    explicit IFlytekStandin(QObject* parent = nullptr);

    // The one credential set accepted (replaces any others).
    void setCredentials(const QString& appId, const QString& apiKey, const QString& apiSecret);
    // A further set (mainland and international keys at one listener).
    void addCredentials(const QString& appId, const QString& apiKey, const QString& apiSecret);

    // The business object of each connection's first frame.
    QJsonObject business(int index) const { return m_business.value(index); }
    QString appIdSeen(int index) const { return m_appIds.value(index); }

    // Replies as the service writes them.
    static QByteArray piece(unsigned sn, const QString& text, bool last, int status,
                            const QString& pgs = QString(), QList<int> rg = {});
    static QByteArray errorReply(int code, const QString& message);

protected:
    QString checkUpgrade(const StubRequest& upgrade, int* status) override;
    void onText(int index, const QString& message) override;
    void onBinary(int index, const QByteArray& message) override;
    void sendFinal(int index) override;
    QByteArray refusalBody(const QString& fault) const override;

private:
    void onFrame(int index, const QByteArray& message);
    void reject(int index, int code, const QString& why);

    struct Credentials {
        QString appId;
        QString apiSecret;
    };
    QHash<QString, Credentials> m_credentials; // by API key
    QHash<quint16, QString> m_appIdByPeer;     // app id the signing key belongs to
    QHash<int, QJsonObject> m_business;
    QHash<int, QString> m_appIds;
};
