#pragma once
// Cuts a recording's PCM (16 kHz, 16-bit, mono) into WAV files of at most six
// seconds, "soundTmp0.wav", "soundTmp1.wav", ... in one folder, so that each
// piece can be transcribed while the user is still speaking. A chunk is never
// split: a segment is cut when the next chunk would not fit. The PCM of the
// segment being filled is kept in a fixed block, so cutting allocates nothing.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class WavSegmenter {
public:
    static constexpr int kSegmentBytes = 192000; // six seconds
    static constexpr int kChannels = 1;
    static constexpr int kSampleRate = 16000;
    static constexpr int kBits = 16;

    struct Segment {
        QString fileName;
        int index = 0;
    };

    // Starts a recording: empties the folder (or makes it) and, when the
    // recording is to be cut, opens segment 0. False, logged, when segment 0
    // cannot be opened: the recording then goes on without segments. A plain
    // file where the folder should be is left alone.
    bool begin(const QString& folder, bool cut);

    // Adds one chunk. When the segment being filled had to be cut first, it
    // is written and returned, and the next one is opened. A segment that
    // could not be written is logged and not returned (its file is removed);
    // the numbering goes on so that names and indices stay in step.
    std::optional<Segment> add(const QByteArray& chunk);

    // Writes the segment being filled and closes it. Nothing when no segment
    // file is open or the write failed.
    std::optional<Segment> finish();

    bool isOpen() const { return m_stream.isOpen(); }
    int fill() const { return m_fill; }
    QString folder() const { return m_folder; }
    // The segment files written in this recording.
    QStringList files() const { return m_files; }
    QString fileName(int index) const;
    // The file of the segment being filled (or that could not be opened).
    QString currentFileName() const { return fileName(m_index); }

private:
    bool openSegment(int index);
    std::optional<Segment> cut();
    bool writeCurrent();

    QString m_folder;
    QStringList m_files;
    QFile m_stream;
    std::array<char, kSegmentBytes> m_buffer{};
    int m_fill = 0;
    int m_index = 0; // the segment being filled
};
