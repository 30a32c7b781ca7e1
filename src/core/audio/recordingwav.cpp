/*
 * Gets the WAV bytes of the recording by letting pcm2wav write a temporary file, reading that file
 * back and deleting it whether or not the steps before succeeded.
 */
#include "core/audio/recordingwav.h"

#include "core/audio/wavfile.h"
#include "utils/apppaths.h"

#include <QDebug>
#include <QFile>

namespace RecordingWav {

QByteArray read()
{
    const QString wavPath = AppPaths::filePath(QStringLiteral("pcm2wav.wav"));
    QByteArray wav;
    // pcm2wav copies the samples unchanged, so these numbers must describe the PCM as it was
    // recorded.
    if (pcm2wav(AppPaths::soundPcm().toStdString(), wavPath.toStdString(), 1, 16000, 16)) {
        QFile file(wavPath);
        if (file.open(QIODevice::ReadOnly))
            wav = file.readAll();
        else
            qWarning() << "The recording's WAV file cannot be read:" << file.errorString();
    } else {
        qWarning() << "The recording could not be turned into a WAV file";
    }
    // A failed removal is of no consequence: the next conversion truncates it.
    QFile::remove(wavPath);
    return wav;
}

}
