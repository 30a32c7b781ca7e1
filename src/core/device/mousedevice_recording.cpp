// The voice recording of `MouseDevice`: what the parser does with an audio
// packet, the start and stop of a recording, and the WAV file written when
// the mouse answers again after the audio.
#include "core/audio/wavfile.h"
#include "core/audio/wavsegmenter.h"
#include "core/decoder/sbchelper.h"
#include "core/device/connections/blelink.h"
#include "core/device/connections/hidinterface.h"
#include "core/device/mousedevice.h"
#include "core/device/recordingfiles.h"
#include "utils/apppaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>

static_assert(SbcHelper::kMaxPacketPcmBytes <= WavSegmenter::kSegmentBytes,
              "the PCM of one packet always fits into a segment");

namespace {

constexpr int kCmdStopRecord = 0;
constexpr int kCmdStartRecord = 1;

// A file of the previous recording must not grow on with the new one.
void emptyFile(const QString& path)
{
    if (!QFile::exists(path) || QFile::remove(path))
        return;
    if (!QFile::resize(path, 0))
        qWarning() << "cannot empty" << path;
}

} // namespace

void MouseDevice::setWavSegmentMode(bool on)
{
    m_wavSegmentMode = on;
}

void MouseDevice::startRecord()
{
    m_replyTimer.stop();
    emptyFile(AppPaths::soundPcm());
    emptyFile(AppPaths::soundBin());
    m_wavSegments->begin(AppPaths::wavTmpDir(), m_wavSegmentMode);
    m_segmentedRecording = m_wavSegmentMode;
    sendRecordCommand(kCmdStartRecord);
}

void MouseDevice::stopRecord()
{
    const auto last = m_wavSegments->finish();
    if (m_segmentedRecording) {
        // Whoever transcribes the segments waits for the last one: it is
        // announced even when it could not be written (a full disk, or no
        // segment files at all); a missing file counts as a failed segment.
        const QString name = last ? last->fileName : m_wavSegments->currentFileName();
        if (!last)
            qWarning() << "last segment not written; its end is announced all the same:" << name;
        emit audioWavFile(name, -1);
    }
    m_segmentedRecording = false;
    m_wavSegmentMode = false;
    sendRecordCommand(kCmdStopRecord);
}

void MouseDevice::sendRecordCommand(int type)
{
    const bool start = type == kCmdStartRecord;
    if (m_connectType == HidConnected) {
        const int r = m_hid ? m_hid->sendCmd(type) : -1;
        qDebug() << (start ? " startRecord hid" : " stopRecord hid") << r;
        return;
    }
    if (m_connectType == BleConnected && m_ble) {
        qDebug() << (start ? "startRecord ble" : "stopRecord ble");
        m_ble->bluetoothc_sendcmd(type);
        return;
    }
    // Only over a link that is up: a start sent nowhere must not leave the
    // Bluetooth command lock taken.
    qWarning() << (start ? "startRecord" : "stopRecord") << "not sent: no link";
}

void MouseDevice::handleAudioPacket(const QByteArray& packet)
{
    m_audioEndTimer.start();
    m_audioSeen = true;
    emit audioPacketReceived(packet);
    recordAudioPacket(packet);
}

// Each file is appended on its own, so a file that cannot be written costs
// only itself: the PCM still goes to the speech engine and the other files.
void MouseDevice::recordAudioPacket(const QByteArray& packet)
{
    RecordingFiles::append(AppPaths::soundBin(), packet);
    const QByteArray pcm = decodeAudioPacket(packet);
    qDebug() << "count: " << pcm.size();
    RecordingFiles::append(AppPaths::soundPcm(), pcm);
    if (m_wavSegmentMode) {
        if (const auto segment = m_wavSegments->add(pcm))
            emit audioWavFile(segment->fileName, segment->index);
    }
    qDebug() << "onAudioData";
    emit onAudioData(pcm);
}

// The link kind the mouse reported decides the packet layout; after a lost
// link (or before the first information reply) nothing is decoded.
QByteArray MouseDevice::decodeAudioPacket(const QByteArray& packet) const
{
    switch (m_linkModel) {
    case 4: return SbcHelper::getInstance()->decodeHidPacket(packet);
    case 2:
    case 3: return SbcHelper::getInstance()->decodeBlePacket(packet);
    default:
        qDebug() << "audio not decoded: link kind" << m_linkModel;
        return {};
    }
}

void MouseDevice::finishRecording()
{
    qDebug() << "audio stream ended";
    writeRecordFile();
    emit audioStreamEnded();
}

void MouseDevice::writeRecordFile()
{
    discardLastRecording();
    const QDateTime now = m_recordClock ? m_recordClock() : QDateTime::currentDateTime();
    const QString name = RecordingFiles::recordFileName(now, m_model, m_linkModel,
                                                        QCoreApplication::applicationVersion());
    const QString path = AppPaths::filePath(name);
    qDebug() << "record file" << name;
    if (pcm2wav(AppPaths::soundPcm().toStdString(), path.toStdString(), WavSegmenter::kChannels,
                WavSegmenter::kSampleRate, WavSegmenter::kBits)) {
        m_lastRecordFile = path;
        return;
    }
    // The PCM stays in "sound.pcm"; only the broken copy goes.
    qWarning() << "record file not written" << name;
    QFile::remove(path);
}

void MouseDevice::discardLastRecording()
{
    if (m_lastRecordFile.isEmpty())
        return;
    if (QFile::exists(m_lastRecordFile) && !QFile::remove(m_lastRecordFile))
        qWarning() << "cannot delete the last recording" << m_lastRecordFile;
    m_lastRecordFile.clear();
}
