#pragma once
// Tencent Cloud real-time speech recognition over the control centre's
// websocket: a URL signed with HMAC-SHA1 over its sorted query, PCM as binary
// messages while connected and until the end message, the end message, and
// results with the kinds of XFYunWebApiDomestic.
#include "core/speech/speechclock.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QAbstractSocket>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class QWebSocket;

class TencentCloudSpeech : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kExpirySeconds = 5184000; // 60 days
    static constexpr quint64 kNonceMax = 9999999999ULL;

    explicit TencentCloudSpeech(QObject* parent = nullptr);

    // The socket belongs to the caller. Without an audio source set before,
    // the shared mouse's audio is connected here.
    void setWebSocket(QWebSocket* socket);
    QWebSocket* webSocket() const;
    // The object whose signal `onAudioData(QByteArray)` delivers the PCM.
    void setAudioSource(QObject* source);

    void setAppId(const QString& appId);
    void setSecretId(const QString& secretId);
    void setSecretKey(const QString& secretKey);
    void setClock(const SpeechClock& clock) { m_clock = clock; }

    void recognitionStart(const QString& engineModelType);
    void recognitionEnd();
    // Host + "/asr/v2/" + app id + "?" + sorted query + "&signature=...";
    // empty when signing fails.
    QString encodeEncrypt(const QString& engineModelType);

    bool isEnded() const { return m_end; }

public slots:
    void sendAudio(const QByteArray& pcm);

signals:
    void asrResult(bool suc, QString txt, XFYunWebApiDomestic::TVASRResultType type);

private slots:
    void onConnected();
    void onDisConnected();
    void onTextMessageReceived(const QString& message);
    void onBinaryMessageReceived(const QByteArray& message);
    void onError(QAbstractSocket::SocketError error);

private:
    std::string hostPath() const;
    // The sentence a result belongs to: its `index`, or the open one.
    int sentenceIndex(const QJsonObject& result);
    QString wholeText() const;

    QPointer<QWebSocket> m_socket;
    QPointer<QObject> m_audioSource;
    bool m_audioSourceChosen = false;
    bool m_end = false;
    // The service sends the current sentence only: every sentence of the
    // recognition is kept here by its number, the text is all of them.
    QMap<int, QString> m_sentences;
    int m_openSentence = 0;
    QString m_appId;
    QString m_secretId;
    QString m_secretKey;
    SpeechClock m_clock = SpeechClock::system();
};
