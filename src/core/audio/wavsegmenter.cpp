#include "core/audio/wavsegmenter.h"

#include "core/audio/wavfile.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

#include <cstring>

namespace {

// Leaves `folder` as an empty folder. A link in its place is removed as a
// link, so nothing outside the application folder is emptied.
bool emptyFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isSymLink()) {
        if (!QFile::remove(folder))
            qWarning() << "segment folder: cannot remove the link" << folder;
    } else if (info.isDir() && !QDir(folder).removeRecursively()) {
        qWarning() << "segment folder: cannot remove everything in" << folder;
    }
    if (!QDir().mkpath(folder)) {
        qWarning() << "segment folder: cannot create" << folder;
        return false;
    }
    return true;
}

} // namespace

QString WavSegmenter::fileName(int index) const
{
    return m_folder + QStringLiteral("/soundTmp") + QString::number(index) + QStringLiteral(".wav");
}

bool WavSegmenter::begin(const QString& folder, bool cut)
{
    if (m_stream.isOpen())
        m_stream.close();
    m_folder = folder;
    m_files.clear();
    m_fill = 0;
    m_index = 0;
    emptyFolder(folder);
    if (!cut)
        return true;
    if (openSegment(0))
        return true;
    qCritical() << "open file failed, reopen";
    if (openSegment(0))
        return true;
    qWarning() << "no segment files for this recording:" << m_stream.fileName() << m_stream.errorString();
    return false;
}

bool WavSegmenter::openSegment(int index)
{
    if (m_stream.isOpen())
        m_stream.close();
    m_stream.setFileName(fileName(index));
    return m_stream.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

std::optional<WavSegmenter::Segment> WavSegmenter::add(const QByteArray& chunk)
{
    if (!m_stream.isOpen())
        return std::nullopt;
    std::optional<Segment> finished;
    if (m_fill == kSegmentBytes || m_fill + chunk.size() > kSegmentBytes)
        finished = cut();
    if (!m_stream.isOpen())
        return finished;
    // A packet yields at most a few kilobytes (checked where packets are
    // decoded), far less than a segment.
    const int length = qMin(int(chunk.size()), kSegmentBytes - m_fill);
    std::memcpy(m_buffer.data() + m_fill, chunk.constData(), size_t(length));
    m_fill += length;
    return finished;
}

std::optional<WavSegmenter::Segment> WavSegmenter::cut()
{
    const int index = m_index;
    std::optional<Segment> finished;
    if (writeCurrent())
        finished = Segment{fileName(index), index};
    m_index = index + 1;
    m_fill = 0;
    if (!openSegment(m_index))
        qWarning() << "no further segment files:" << m_stream.fileName() << m_stream.errorString();
    return finished;
}

std::optional<WavSegmenter::Segment> WavSegmenter::finish()
{
    if (!m_stream.isOpen())
        return std::nullopt;
    const int index = m_index;
    const bool written = writeCurrent();
    m_fill = 0;
    if (!written)
        return std::nullopt;
    return Segment{fileName(index), index};
}

// Header and PCM of the segment being filled, then the file is closed. On a
// failed write the partial file is removed: a broken WAV must not be sent on.
bool WavSegmenter::writeCurrent()
{
    const std::string header = makeWavHeader(m_fill, kChannels, kSampleRate, kBits);
    const bool ok = m_stream.write(header.data(), qint64(header.size())) == qint64(header.size())
                    && m_stream.write(m_buffer.data(), m_fill) == m_fill && m_stream.flush();
    const QString name = m_stream.fileName();
    if (!ok)
        qWarning() << "segment not written:" << name << m_stream.errorString();
    m_stream.close();
    if (!ok) {
        QFile::remove(name);
        return false;
    }
    m_files.append(name);
    return true;
}
