#pragma once
// Audio for the speech tests: a WAV fixture written at test time (16 kHz,
// 16-bit, mono, a 44-byte header) and read back as the PCM the mouse would
// deliver, plus an audio source with the mouse's signal.
#include <QByteArray>
#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>

namespace SpeechFixture {

// A deterministic tone of `ms` milliseconds as a WAV file.
bool writeWav(const QString& path, int ms);
// The PCM data of a WAV file (empty if it is not one).
QByteArray pcmOfWav(const QString& path);
// pcm cut into chunks of `size` bytes (the last may be shorter).
QList<QByteArray> chunks(const QByteArray& pcm, int size);
// Makes a case's log go to its Log.txt and its clients trust the test CA.
bool prepareCase(const QString& appDir);
// What is wrong with the case's Log.txt: each of `secrets` it holds, or that
// it is missing (empty: nothing).
QStringList logProblems(const QStringList& secrets);

} // namespace SpeechFixture

// Stands in for the mouse's audio signal.
class PcmSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void feed(const QByteArray& pcm) { emit onAudioData(pcm); }
    // A client listens while its session runs: false once it is over.
    bool isHeard() const { return isSignalConnected(QMetaMethod::fromSignal(&PcmSource::onAudioData)); }
signals:
    void onAudioData(const QByteArray& audio);
};
