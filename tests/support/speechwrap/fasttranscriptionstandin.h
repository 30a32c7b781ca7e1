#pragma once
// A stand-in of the speech service's fast-transcription REST interface on the
// HTTPS stand-in. It checks what the service checks: the subscription key
// header, the api-version, a multipart body with an "audio" file part that is
// a valid 16 kHz, mono, 16-bit PCM WAV file, and a "definition" part holding
// {"locales":[...]}. It answers by the audio it was sent: the test says which
// phrases a given PCM holds, or that it fails with an error body. Replies can
// be held back and released in any order (StubHttpsServer::setHoldReplies).
#include "stubhttpsserver.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QStringList>

#include <memory>

struct FastAnswer {
    QStringList phrases;          // the recognised sentences, in order
    QString joiner = QStringLiteral(" "); // how the combined text joins them
    QString locale = QStringLiteral("en-US");
    int status = 200;             // other than 200: an error body
    QByteArray errorCode;

    static FastAnswer text(const QStringList& phrases, const QString& joiner = QStringLiteral(" "));
    static FastAnswer error(int status, const QByteArray& code);
};

struct FastRequestSeen {
    QByteArray key;
    QByteArray audioFileName;
    QByteArray pcm;               // the WAV's data part
    QStringList locales;
};

class FastTranscriptionStandIn {
public:
    static constexpr const char* kPath = "/speechtotext/transcriptions:transcribe";
    static constexpr const char* kApiVersion = "2024-11-15";

    explicit FastTranscriptionStandIn(const QByteArray& expectedKey);

    void registerOn(StubHttpsServer& server);
    // What the service hears in `pcm`.
    void answer(const QByteArray& pcm, const FastAnswer& answer);
    // What it hears in any other audio (default: no speech).
    void setDefaultAnswer(const FastAnswer& answer);

    QList<FastRequestSeen> requests() const;
    QStringList violations() const;

    // The data part of a WAV file that is 16 kHz, mono, 16-bit PCM; empty
    // and `problem` set otherwise.
    static QByteArray checkedPcm(const QByteArray& wav, QString* problem);
    // The reply body the service gives for these phrases.
    static QByteArray replyBody(const FastAnswer& answer, int pcmBytes);

private:
    struct State {
        QByteArray expectedKey;
        mutable QMutex lock;
        QHash<QByteArray, FastAnswer> answers;
        FastAnswer fallback;
        QList<FastRequestSeen> requests;
        QStringList violations;
    };
    static StubReply handle(State& state, const StubRequest& request);
    std::shared_ptr<State> m_state;
};
