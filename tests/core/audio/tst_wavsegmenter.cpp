// Six-second WAV segments: where they are cut, what each file holds, and a
// segment folder or file that cannot be used.
#include "core/audio/wavfile.h"
#include "core/audio/wavsegmenter.h"
#include "testenv.h"

#include <QtTest>

namespace {

struct Expected {
    int index;
    int bytes;
};

// Chunks whose bytes count up, so that order and position are visible.
QByteArray chunk(int length, int& counter)
{
    QByteArray c(length, Qt::Uninitialized);
    // The counter belongs to the caller and runs on across chunks, so each chunk continues the
    // pattern of the one before. Neighbouring 240-byte chunks start at different values, and a
    // swap or a lost chunk is visible.
    for (char& b : c)
        b = char(counter++ * 7);
    return c;
}

QByteArray header(int bytes)
{
    // The expected header comes from makeWavHeader itself, so these tests check that the right
    // length was put in, not the header layout.
    const std::string h = makeWavHeader(bytes, 1, 16000, 16);
    return QByteArray(h.data(), int(h.size()));
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestWavSegmenter : public QObject {
    Q_OBJECT
private slots:
    void cuts_data();
    void cuts();
    void withoutCuttingTheFolderIsEmptiedOnly();
    void folderThatCannotBeMade();
    void nextSegmentThatCannotBeOpened();
    void segmentThatCannotBeWritten();
    void linkInPlaceOfTheFolder();
};

void TestWavSegmenter::cuts_data()
{
    // A segment holds at most 192000 bytes, six seconds at 32000 bytes per second. A chunk is
    // never split: one that does not fit closes the segment and goes whole into the next.
    QTest::addColumn<QList<int>>("chunks"); // chunk sizes, in order
    QTest::addColumn<QList<int>>("cutAfter"); // chunk count at which each cut is reported
    QTest::addColumn<QList<int>>("cutBytes");
    QTest::addColumn<int>("lastIndex");
    QTest::addColumn<int>("lastBytes");

    // QVector takes the count first and the value second, so repeat(240, 801) is 801 entries of
    // 240.
    auto repeat = [](int size, int n) { return QVector<int>(n, size).toList(); };
    // 800 chunks of 240 bytes make exactly 192000. The 801st triggers the cut and becomes the only
    // content of segment 1.
    QTest::newRow("801 receiver chunks") << repeat(240, 801) << QList<int>{801} << QList<int>{192000} << 1 << 240;
    // Reaching the limit does not cut by itself. The full segment stays open until another chunk
    // arrives or finish() closes it, so no empty segment follows.
    QTest::newRow("800 fill one segment exactly") << repeat(240, 800) << QList<int>{} << QList<int>{} << 0 << 192000;
    QTest::newRow("100 receiver chunks") << repeat(240, 100) << QList<int>{} << QList<int>{} << 0 << 24000;
    QTest::newRow("1601 receiver chunks") << repeat(240, 1601) << QList<int>{801, 1601}
                                          << QList<int>{192000, 192000} << 2 << 240;
    QTest::newRow("201 four-unit chunks") << repeat(960, 201) << QList<int>{201} << QList<int>{192000} << 1 << 960;
    // 266 chunks of 720 bytes leave 480 free: the 267th does not fit.
    QTest::newRow("three-unit chunks do not fit") << repeat(720, 267) << QList<int>{267} << QList<int>{191520} << 1 << 720;
    // Being full is enough for a cut: 192000 plus 0 does not exceed the limit, yet the empty chunk
    // closes segment 0 and leaves a segment 1 that has only a header.
    QTest::newRow("an empty chunk at a full segment") << repeat(240, 800) + QList<int>{0}
                                                      << QList<int>{801} << QList<int>{192000} << 1 << 0;
    // Empty chunks do not cut a segment that still has room, and finish() still delivers segment 0
    // with a length of 0.
    QTest::newRow("empty chunks only") << repeat(0, 5) << QList<int>{} << QList<int>{} << 0 << 0;
    QTest::newRow("no chunk") << QList<int>{} << QList<int>{} << QList<int>{} << 0 << 0;
}

void TestWavSegmenter::cuts()
{
    QFETCH(QList<int>, chunks);
    QFETCH(QList<int>, cutAfter);
    QFETCH(QList<int>, cutBytes);
    QFETCH(int, lastIndex);
    QFETCH(int, lastBytes);
    TestEnv env;
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    auto segmenter = std::make_unique<WavSegmenter>();
    QVERIFY(segmenter->begin(folder, true));
    // The first file exists right after begin(), before any chunk has been added.
    QVERIFY(QFile::exists(folder + QStringLiteral("/soundTmp0.wav")));

    QByteArray all;
    int counter = 0;
    QList<int> cutsAt;
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray c = chunk(chunks[i], counter);
        if (const auto s = segmenter->add(c)) {
            // Compared before the cut is recorded, so the number of earlier cuts is the expected
            // index: 0 for the first, 1 for the second.
            QCOMPARE(s->index, cutsAt.size());
            QCOMPARE(s->fileName, folder + QStringLiteral("/soundTmp%1.wav").arg(s->index));
            // Stored as a count of chunks, so the cut caused by the chunk at i = 800 is noted as
            // 801.
            cutsAt << i + 1;
        }
        all += c;
    }
    QCOMPARE(cutsAt, cutAfter);
    const auto last = segmenter->finish();
    QVERIFY(last);
    QCOMPARE(last->index, lastIndex);
    QVERIFY(!segmenter->isOpen());
    QVERIFY(!segmenter->finish()); // nothing is written twice

    // The files hold the PCM in order, each behind its own header.
    QList<int> sizes = cutBytes;
    sizes << lastBytes;
    QStringList names;
    int at = 0;
    for (int i = 0; i < sizes.size(); ++i) {
        const QString name = folder + QStringLiteral("/soundTmp%1.wav").arg(i);
        names << name;
        // Each file must hold the next slice of the whole input. For 801 chunks these are bytes 0
        // to 191999 and then the last 240.
        QCOMPARE(TestEnv::readFile(name), header(sizes[i]) + all.mid(at, sizes[i]));
        at += sizes[i];
    }
    // Together with the slices above this shows that no byte was lost or written twice: 192000 +
    // 240 is 192240, the full input.
    QCOMPARE(at, all.size());
    QCOMPARE(segmenter->files(), names);
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), sizes.size());
}

void TestWavSegmenter::withoutCuttingTheFolderIsEmptiedOnly()
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/old")));
    QVERIFY(TestEnv::writeFile(folder + QStringLiteral("/soundTmp3.wav"), "earlier recording"));
    auto segmenter = std::make_unique<WavSegmenter>();
    // With false, begin() still creates and empties the folder, subfolders included, but opens no
    // segment; add() and finish() then return nothing and leave the folder empty.
    QVERIFY(segmenter->begin(folder, false));
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    int counter = 0;
    QVERIFY(!segmenter->add(chunk(240, counter)));
    QVERIFY(!segmenter->finish());
    QVERIFY(QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
}

void TestWavSegmenter::folderThatCannotBeMade()
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    QVERIFY(TestEnv::writeFile(folder, "not a folder"));
    auto segmenter = std::make_unique<WavSegmenter>();
    // Has to be registered before begin() logs. The test also fails if the message does not come.
    QTest::ignoreMessage(QtCriticalMsg, "open file failed, reopen");
    QVERIFY(!segmenter->begin(folder, true));
    QVERIFY(!segmenter->isOpen());
    int counter = 0;
    // 801 chunks would cause a cut if a segment were open, so this shows that add() does nothing
    // after a failed begin().
    for (int i = 0; i < 801; ++i)
        QVERIFY(!segmenter->add(chunk(240, counter)));
    QVERIFY(!segmenter->finish());
    QVERIFY(segmenter->files().isEmpty());
    // The file standing in the way is left as it was, neither deleted nor replaced by a folder.
    QCOMPARE(TestEnv::readFile(folder), QByteArray("not a folder"));
}

void TestWavSegmenter::nextSegmentThatCannotBeOpened()
{
    TestEnv env;
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    auto segmenter = std::make_unique<WavSegmenter>();
    QVERIFY(segmenter->begin(folder, true));
    // A folder under the name of segment 1 makes opening that file fail. It is created after
    // begin() so that preparing the segment folder cannot remove it.
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/soundTmp1.wav")));
    int counter = 0;
    for (int i = 0; i < 800; ++i)
        QVERIFY(!segmenter->add(chunk(240, counter)));
    // This one call completes segment 0 and fails to open segment 1. The finished segment is still
    // returned, so the six seconds already recorded are not lost.
    const auto first = segmenter->add(chunk(240, counter));
    QVERIFY(first);
    QCOMPARE(first->index, 0);
    QCOMPARE(TestEnv::readFile(first->fileName).size(), 44 + 192000);
    // Segment 1 has no file: nothing more is cut or announced.
    QVERIFY(!segmenter->isOpen());
    for (int i = 0; i < 801; ++i)
        QVERIFY(!segmenter->add(chunk(240, counter)));
    QVERIFY(!segmenter->finish());
    QCOMPARE(segmenter->files(), QStringList{first->fileName});
}

void TestWavSegmenter::segmentThatCannotBeWritten()
{
    // /dev/full opens but refuses every byte, as a full disk does.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        QSKIP("no /dev/full here");
    TestEnv env;
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    auto segmenter = std::make_unique<WavSegmenter>();
    QVERIFY(segmenter->begin(folder, true));
    const QString second = segmenter->fileName(1);
    // Opening segment 1 follows the link, so the open works and only the writing fails. The link
    // is made after begin(), before segment 1 is opened.
    QVERIFY(QFile::link(QStringLiteral("/dev/full"), second));
    int counter = 0;
    QList<int> announced;
    QByteArray pcm;
    // 2401 is three times 800 plus one, so cuts fall on chunks 801, 1601 and 2401, the last one
    // closing segment 2.
    for (int i = 0; i < 2401; ++i) {
        const QByteArray c = chunk(240, counter);
        if (i >= 1600)
            pcm += c; // the third segment's own PCM
        if (const auto segment = segmenter->add(c)) {
            QCOMPARE(segment->fileName, segmenter->fileName(segment->index));
            announced << segment->index;
        }
    }
    // The broken segment is neither announced nor left behind; the one after
    // it is cut and announced under its own number.
    QCOMPARE(announced, (QList<int>{0, 2}));
    QVERIFY(!QFileInfo::exists(second));
    // Removing the broken segment deletes the link only, not the device it points to.
    QVERIFY(QFile::exists(QStringLiteral("/dev/full")));
    // Chunk 2401 already belongs to segment 3, but files() does not list that segment before it is
    // finished.
    QCOMPARE(segmenter->files(), (QStringList{segmenter->fileName(0), segmenter->fileName(2)}));
    // pcm holds 801 chunks, 192240 bytes, since the chunk that triggered the last cut was
    // collected too. Its 240 bytes belong to the next segment and are left out.
    QCOMPARE(TestEnv::readFile(segmenter->fileName(2)), header(192000) + pcm.left(192000));
}

void TestWavSegmenter::linkInPlaceOfTheFolder()
{
    TestEnv env;
    const QString elsewhere = env.path(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(TestEnv::writeFile(elsewhere + QStringLiteral("/keep.txt"), "keep"));
    const QString folder = env.path(QStringLiteral("wavfileTmp"));
    // A link to a folder looks like a folder to most checks. If begin() emptied it in place, the
    // files in the linked folder would be deleted.
    QVERIFY(QFile::link(elsewhere, folder));
    auto segmenter = std::make_unique<WavSegmenter>();
    QVERIFY(segmenter->begin(folder, true));
    QCOMPARE(TestEnv::readFile(elsewhere + QStringLiteral("/keep.txt")), QByteArray("keep"));
    // The link itself is replaced by a real folder, so segments do not end up in the linked one
    // either.
    QVERIFY(!QFileInfo(folder).isSymLink());
    QVERIFY(QFileInfo(folder).isDir());
}

QTEST_GUILESS_MAIN(TestWavSegmenter)
#include "tst_wavsegmenter.moc"
