#pragma once
// Speech recognition through the Azure speech service: live streaming of the
// mouse's audio through libSorvanta (continuous recognition, or conversation
// transcription for meetings), and fast transcription of recorded WAV files
// over the service's REST interface, one file per segment or one for the
// whole recording. Every result leaves through `asrResult` on the thread the
// engine lives on (the GUI thread).
#include "core/speech/sorvantalibrary.h"
#include "core/speech/transcriptionsegments.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class QThreadPool;

class MicrosoftSpeech : public QObject {
    Q_OBJECT
public:
    explicit MicrosoftSpeech(QObject* parent = nullptr);
    ~MicrosoftSpeech() override;

    // Stores the recognition locale and begins a new recording: replies of
    // file transcriptions still outstanding are ignored from now on.
    void setLocale(const QString& locale);
    QString locale() const { return m_locale; }
    void setRegion(const QString& region);          // key-set value "microsoft_region"
    void setSubscriptionKey(const QString& key);    // key-set value "microsoft_key"

    // "Transcript" selects conversation transcription, anything else
    // continuous recognition. Blocks until the library reports the run going
    // (or its time limit passed).
    void recognitionStart(std::string mode);
    // Blocks until the library has stopped the run (within its time limit).
    void recognitionEnd();
    bool isStreaming() const { return m_streaming; }

    // Transcribes the whole last recording ("sound.pcm" as "soundformat.wav").
    // Empty locale: the engine's own. False when the WAV file could not be made.
    bool quickTranscription(const QString& locale);

    // Where libSorvanta.so is loaded from (default: the program's folder).
    void setLibraryFolder(const QString& folder) { m_library.setFolder(folder); }
    // The object whose `onAudioData(QByteArray)` feeds the stream (default:
    // the shared mouse).
    void setAudioSource(QObject* source)
    {
        m_audioSource = source;
        m_audioSourceSet = true;
    }
    // The pool the REST requests run on (default: the global one).
    void setThreadPool(QThreadPool* pool) { m_pool = pool; }

public slots:
    void writeStream(const QByteArray& pcm);
    // One segment file of a segment-mode recording; num -1 is the last.
    void multiFileTranscription(const QString& fileName, int num);

signals:
    void asrResult(bool suc, QString txt, XFYunWebApiDomestic::TVASRResultType type);

private:
    void connectAudio();
    void disconnectAudio();
    // Runs on the GUI thread: the library's kind as the result kinds.
    void deliver(const QString& text, int kind);
    void post(const QString& wavPath, const QString& locale, TranscriptionSegments::Ticket ticket);
    void handleResult(const QByteArray& reply, TranscriptionSegments::Ticket ticket);
    // One segment is back (ok with its text, or failed): the results it makes.
    void settle(TranscriptionSegments::Ticket ticket, bool ok, const QString& text);

    QString m_locale;
    QString m_region;
    QString m_key;
    SorvantaLibrary m_library;
    SorvantaLibrary::Mode m_mode = SorvantaLibrary::Mode::Cognition;
    PushStreamWriteFunc m_write = nullptr;
    PushStreamEndFunc m_end = nullptr;
    bool m_streaming = false;
    quint64 m_runSerial = 0; // of the latest start; GUI thread only
    QPointer<QObject> m_audioSource;
    bool m_audioSourceSet = false;
    QThreadPool* m_pool = nullptr;
    TranscriptionSegments m_segments;
};
