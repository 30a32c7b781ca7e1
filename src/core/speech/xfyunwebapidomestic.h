#pragma once
// The iFlytek streaming dictation client, and the result kind every speech
// engine attaches to its results. This header is deliberately light (QObject
// only): the other engines and every consumer of results include it for
// `XFYunWebApiDomestic::TVASRResultType`; the client's state lives in the
// source file.
#include "core/speech/speechclock.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class XFYunWebApiDomestic : public QObject {
    Q_OBJECT
public:
    // Values are fixed: they are logged as numbers and cross threads.
    enum TVASRResultType {
        None = 0,
        Continue = 1,
        Confirm = 2,
        Finish = 3,
        Complete = 4,
        Cancel = 5,
        ShowText = 6,
        ShowTextMicrosoft = 7,
        ShowTextEmpty = 8,
        LongAudioEnd = 9,
        Error = 10,
    };
    Q_ENUM(TVASRResultType)

    // The name the control centre logs for a kind; "Unknown" for 9 and for
    // values outside the enumeration.
    static QString resultTypeLogName(int kind);
    // Registers the kind under "XFYunWebApiDomestic::TVASRResultType" for
    // queued connections. Safe to call more than once.
    static void registerResultType();

    using ResultCallback = std::function<void(bool, QString, TVASRResultType)>;

    static constexpr int kFrameBytes = 960;          // 30 ms of 16 kHz mono PCM
    static constexpr int kDefaultFrameIntervalMs = 25;
    static constexpr int kDefaultLongAudioFrameLimit = 2500;

    explicit XFYunWebApiDomestic(QObject* parent = nullptr);
    ~XFYunWebApiDomestic() override;

    // The object whose signal `onAudioData(QByteArray)` delivers the PCM
    // chunks. Unset, the first session takes the shared mouse's; null: none.
    void setAudioSource(QObject* source);

    void beginAsr(const QString& language, ResultCallback callback, bool longAudio);
    void endAsr(bool unused = true);
    void resetFlags();

    void setAppId(const QString& value);
    void setAppKey(const QString& value);
    void setAppSecret(const QString& value);
    void setIntAppId(const QString& value);
    void setIntAppKey(const QString& value);
    void setIntAppSecret(const QString& value);
    void setCountry(const QString& country);
    void setPtt(int ptt);

    // For tests: time sources, the pacing interval and the number of frames
    // after which a long-audio connection rolls over.
    void setClock(const SpeechClock& clock);
    void setFrameInterval(int ms);
    void setLongAudioFrameLimit(int frames);

    // State, for the debug page and tests.
    int frameStatus() const;
    bool isEnded() const;
    bool isLongAudio() const;
    int queuedFrames() const;
    bool isConnected() const;

signals:
    void mAudioResultBlock(bool check, QString message, XFYunWebApiDomestic::TVASRResultType type);

private slots:
    void sendPcmToXunfei(const QByteArray& pcm);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
