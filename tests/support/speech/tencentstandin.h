#pragma once
// Stand-in for Tencent Cloud real-time speech recognition ("/asr/v2/<appid>"):
// it sorts the query values as they arrived, recomputes the HMAC-SHA1
// signature over host, path and that query, checks the SecretId, the
// timestamp against its clock window, the expiry, nonce and voice id, and
// then, as the service does, accepts the upgrade and answers a failed check
// with an error code and a close. A good connection is greeted, its binary
// audio collected, the end message {"type": "end"} awaited, and replies come
// from a script; without one the end is answered with the final reply.
#include "scriptedspeechserver.h"

class TencentStandin : public ScriptedSpeechServer {
    Q_OBJECT
public:
    explicit TencentStandin(QObject* parent = nullptr);

    void setCredentials(const QString& appId, const QString& secretId, const QString& secretKey);

    // One result: `text` is the sentence numbered `index` as heard so far
    // (slice type 0 opens a sentence, 1 goes on with it, 2 closes it).
    static QByteArray resultReply(const QString& text, int sliceType = 1, int index = 0);
    static QByteArray finalReply();
    static QByteArray errorReply(int code, const QString& message);

protected:
    QString checkUpgrade(const StubRequest& upgrade, int* status) override;
    void onOpened(int index) override;
    void onText(int index, const QString& message) override;
    void onBinary(int index, const QByteArray& message) override;
    void sendFinal(int index) override;
    QByteArray refusalBody(const QString& fault) const override;

private:
    // Why a connection's signed query fails, or empty.
    QString checkQuery(const AsrConnection& c) const;

    QString m_appId;
    QString m_secretId;
    QString m_secretKey;
    QHash<int, bool> m_rejected;
};
