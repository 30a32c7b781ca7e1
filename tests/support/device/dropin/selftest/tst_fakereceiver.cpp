// The drop-in receiver's own parts: its settings, its log, and the built
// library itself, loaded as a program loads it, plugging in its receiver once
// at the first enumeration however many threads come at once.
#include "dropinreceiver.h"
#include "fakehidapi.h"
#include "loggingmousesimulator.h"
#include "receiverconfig.h"
#include "testenv.h"

#include <QDir>
#include <QtTest>

#include <atomic>
#include <dlfcn.h>
#include <thread>
#include <vector>

namespace {
// The cases go from the inside out. The settings are parsed from tables without touching the real
// environment, then a logging mouse is driven through the fake hidapi linked into this program,
// and last the built library is loaded and used through its own functions. These reports are what
// the cases write, with the report id as first byte, and the log is expected to show them as the
// same hex text.
const QByteArray kInfoReport = QByteArray::fromHex("00a55a065201ff00");
const QByteArray kStartReport = QByteArray::fromHex("00a55a07520301ff");
const QByteArray kStopReport = QByteArray::fromHex("00a55a07520300ff");

// Splitting "a\nb\n" leaves an empty piece after the last newline, which is dropped to give two
// lines. An empty file gives an empty list.
QList<QByteArray> logLines(const QString& path)
{
    QList<QByteArray> lines = TestEnv::readFile(path).split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// hidapi as a program sees it: the functions of one loaded library.
struct LoadedHidapi {
    // RTLD_LOCAL keeps the library's hid_ names from joining the global ones, since this program
    // has functions of the same names; the library's are reached through dlsym alone. RTLD_NOW
    // makes an unresolved symbol fail here and not at a later call.
    explicit LoadedHidapi(const QString& path)
        : handle(dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
    {
        // The function pointers keep their null defaults, so isValid() is false.
        if (!handle)
            return;
        enumerate = reinterpret_cast<decltype(enumerate)>(dlsym(handle, "hid_enumerate"));
        freeEnumeration = reinterpret_cast<decltype(freeEnumeration)>(dlsym(handle, "hid_free_enumeration"));
        openPath = reinterpret_cast<decltype(openPath)>(dlsym(handle, "hid_open_path"));
        write = reinterpret_cast<decltype(write)>(dlsym(handle, "hid_write"));
        readTimeout = reinterpret_cast<decltype(readTimeout)>(dlsym(handle, "hid_read_timeout"));
        close = reinterpret_cast<decltype(close)>(dlsym(handle, "hid_close"));
    }
    // Must hold before any function is called; one missing symbol is enough to fail it.
    bool isValid() const { return handle && enumerate && freeEnumeration && openPath && write && readTimeout && close; }

    // The paths of the receiver's interfaces it lists.
    QStringList receiverPaths() const
    {
        QStringList paths;
        // Each path is copied into a QString before the list it belongs to is freed. Only local
        // data is used, so several threads may call this on one object.
        hid_device_info* all = enumerate(0x5a37, 0x6b19);
        for (hid_device_info* d = all; d; d = d->next)
            paths << QString::fromLatin1(d->path);
        freeEnumeration(all);
        return paths;
    }

    // Never closed: the library's exit handler stops its mouse at exit.
    void* handle;
    // The types come from the header's declarations, so the casts above follow any change of a
    // signature there.
    decltype(&hid_enumerate) enumerate = nullptr;
    decltype(&hid_free_enumeration) freeEnumeration = nullptr;
    decltype(&hid_open_path) openPath = nullptr;
    decltype(&hid_write) write = nullptr;
    decltype(&hid_read_timeout) readTimeout = nullptr;
    decltype(&hid_close) close = nullptr;
};
} // namespace

// Qt Test calls settings() once for each row that settings_data() adds; the other cases run once.
class TestFakeReceiver : public QObject {
    Q_OBJECT
private slots:
    void settings_data();
    void settings();
    void logsCommandsAndStreaming();
    void unwritableLogIsReported();
    void dropInPlugsInOnceAtFirstUse();
};

// A row gives the variables to set and then the whole expected result, so a setting that disturbs
// another one shows up as well. The last column is the number of problems, not their wording.
void TestFakeReceiver::settings_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<bool>("plugged");
    QTest::addColumn<QByteArray>("serialHex");
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<int>("replies");
    QTest::addColumn<int>("problems");

    // The defaults of an untouched profile. Rows with an unusable value expect them again,
    // together with one problem for each mistake.
    const QByteArray serial = "a1b2c3d4e5f6";
    const QByteArray model = "TBWQX41";
    const int normal = int(MouseSimulator::Replies::Normal);
    QTest::newRow("nothing set") << QStringList{} << true << serial << model << normal << 0;
    QTest::newRow("none") << QStringList{"ZYM_FAKE_RECEIVER=none"} << false << serial << model << normal << 0;
    // An unknown word does not unplug the receiver.
    QTest::newRow("unknown receiver word")
        << QStringList{"ZYM_FAKE_RECEIVER=off"} << true << serial << model << normal << 1;
    // Mixed case is accepted; the serial is compared as bytes turned back into hex, hence the
    // lower case expected below.
    QTest::newRow("serial and model")
        << QStringList{"ZYM_FAKE_RECEIVER_SERIAL=0A1b2C3d4E5f", "ZYM_FAKE_RECEIVER_MODEL=JTQX41"} << true
        << QByteArray("0a1b2c3d4e5f") << QByteArray("JTQX41") << normal << 0;
    QTest::newRow("short serial") << QStringList{"ZYM_FAKE_RECEIVER_SERIAL=a1b2c3"} << true << serial << model
                                  << normal << 1;
    // Twelve characters, so it passes the length check and fails only on the final g.
    QTest::newRow("serial not hex") << QStringList{"ZYM_FAKE_RECEIVER_SERIAL=a1b2c3d4e5fg"} << true << serial
                                    << model << normal << 1;
    // The variable is present with an empty value, which differs from leaving it out.
    QTest::newRow("empty model") << QStringList{"ZYM_FAKE_RECEIVER_MODEL="} << true << serial << model << normal
                                 << 1;
    // This row and the next sit on both sides of the limit: exactly kMaxModelBytes is taken, one
    // byte more falls back to the default.
    QTest::newRow("longest model")
        << QStringList{"ZYM_FAKE_RECEIVER_MODEL=" + QString(FakeReceiverConfig::kMaxModelBytes, 'M')} << true
        << serial << QByteArray(FakeReceiverConfig::kMaxModelBytes, 'M') << normal << 0;
    QTest::newRow("model too long for one report")
        << QStringList{"ZYM_FAKE_RECEIVER_MODEL=" + QString(FakeReceiverConfig::kMaxModelBytes + 1, 'M')} << true
        << serial << model << normal << 1;
    QTest::newRow("silent") << QStringList{"ZYM_FAKE_RECEIVER_REPLIES=silent"} << true << serial << model
                            << int(MouseSimulator::Replies::Silent) << 0;
    QTest::newRow("malformed") << QStringList{"ZYM_FAKE_RECEIVER_REPLIES=malformed"} << true << serial << model
                               << int(MouseSimulator::Replies::Malformed) << 0;
    // Naming the default is accepted without a problem.
    QTest::newRow("normal") << QStringList{"ZYM_FAKE_RECEIVER_REPLIES=normal"} << true << serial << model
                            << normal << 0;
    QTest::newRow("unknown replies") << QStringList{"ZYM_FAKE_RECEIVER_REPLIES=broken"} << true << serial << model
                                     << normal << 1;
    // Four bad settings give four problems, which shows that parsing does not stop at the first.
    QTest::newRow("every mistake at once")
        << QStringList{"ZYM_FAKE_RECEIVER=yes", "ZYM_FAKE_RECEIVER_SERIAL=xyz", "ZYM_FAKE_RECEIVER_MODEL=",
                       "ZYM_FAKE_RECEIVER_REPLIES=loud"}
        << true << serial << model << normal << 4;
}

void TestFakeReceiver::settings()
{
    QFETCH(QStringList, environment);
    QFETCH(bool, plugged);
    QFETCH(QByteArray, serialHex);
    QFETCH(QByteArray, modelText);
    QFETCH(int, replies);
    QFETCH(int, problems);

    // Starts empty, so variables set for the test program itself cannot leak into a row.
    QProcessEnvironment env;
    // Cut at the first equals sign: "ZYM_FAKE_RECEIVER_MODEL=" gives the name and an empty value,
    // and any later equals sign would stay in the value.
    for (const QString& setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    const FakeReceiverConfig config = FakeReceiverConfig::fromEnvironment(env);
    QCOMPARE(config.plugged, plugged);
    QCOMPARE(config.profile.serial.toHex(), serialHex);
    QCOMPARE(config.profile.modelText, modelText);
    QCOMPARE(int(config.profile.replies), replies);
    // On a mismatch the problems themselves are printed, since the count alone would not tell
    // which setting was judged wrongly.
    QVERIFY2(config.problems.size() == problems, qPrintable(config.problems.join(QLatin1Char('\n'))));
    // No row sets the audio file or the log, so both must keep their defaults in every row.
    QCOMPARE(config.audioFile, MouseSimulator::sampleAudioFile());
    QVERIFY(config.logFile.isEmpty());
}

void TestFakeReceiver::logsCommandsAndStreaming()
{
    TestEnv env;
    FakeHid::reset();
    const QString log = env.path(QStringLiteral("receiver.log"));
    // A line from before, to show that the log is appended to and not emptied.
    QVERIFY(TestEnv::writeFile(log, "earlier run\n"));
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("ZYM_FAKE_RECEIVER_LOG"), log);
    const FakeReceiverConfig config = FakeReceiverConfig::fromEnvironment(settings);
    QCOMPARE(config.logFile, log);
    {
        // The inner scope ends this mouse, whose destructor unplugs it, before the second one
        // below is plugged in.
        LoggingMouseSimulator mouse(config.profile, config.logFile);
        QVERIFY(mouse.logIsOpen());
        QVERIFY(mouse.loadAudio(config.audioFile));
        mouse.plugIn();
        hid_device* handle = hid_open_path("/dev/hidraw-sim0");
        QVERIFY(handle);
        // Start and stop are each sent twice. Every report gets its write line, but only a change
        // of state adds a streaming line: five writes, two changes and the earlier line make
        // eight.
        for (const QByteArray& report : {kInfoReport, kStartReport, kStartReport, kStopReport, kStopReport})
            QCOMPARE(hid_write(handle, reinterpret_cast<const unsigned char*>(report.constData()), size_t(report.size())),
                     report.size());
        // Each line is in the file as soon as its report is written.
        QCOMPARE(logLines(log),
                 (QList<QByteArray>{"earlier run", "write 00a55a065201ff00", "write 00a55a07520301ff",
                                    FakeReceiver::kStreamingStarted, "write 00a55a07520301ff",
                                    "write 00a55a07520300ff", FakeReceiver::kStreamingStopped,
                                    "write 00a55a07520300ff"}));
        hid_close(handle);
    }
    // Without audio, a start streams nothing and says so by saying nothing.
    QVERIFY(QFile::remove(log));
    {
        // The log was removed above, so this mouse creates it anew and the comparison below sees
        // its lines alone.
        LoggingMouseSimulator mouse(config.profile, config.logFile);
        mouse.plugIn();
        hid_device* handle = hid_open_path("/dev/hidraw-sim0");
        QVERIFY(handle);
        hid_write(handle, reinterpret_cast<const unsigned char*>(kStartReport.constData()), size_t(kStartReport.size()));
        QCOMPARE(logLines(log), (QList<QByteArray>{"write 00a55a07520301ff"}));
        QVERIFY(!mouse.isStreaming());
        hid_close(handle);
    }
    FakeHid::reset();
}

void TestFakeReceiver::unwritableLogIsReported()
{
    TestEnv env;
    // A folder where the file should be.
    QVERIFY(QDir(env.appDir()).mkdir(QStringLiteral("receiver.log")));
    // A folder cannot be opened for writing, so a log was asked for and is not open.
    LoggingMouseSimulator mouse(MouseSimulator::Profile(), env.path(QStringLiteral("receiver.log")));
    QVERIFY(!mouse.logIsOpen());
    // No log asked for looks the same from logIsOpen(), which is why plugIn() in dropinmain.cpp
    // also checks that a file name was given before it reports.
    LoggingMouseSimulator quiet{MouseSimulator::Profile(), QString()};
    QVERIFY(!quiet.logIsOpen());
}

void TestFakeReceiver::dropInPlugsInOnceAtFirstUse()
{
    TestEnv env;
    const QString log = env.path(QStringLiteral("dropin.log"));
    // Loaded ahead of the two qputenv calls on purpose: had the library read its settings on
    // loading, the serial and log checks below would fail.
    LoadedHidapi hidapi(TestEnv::dropInDir() + QStringLiteral("/libhidapi-hidraw.so.0"));
    QVERIFY2(hidapi.isValid(), dlerror());
    // Settings are read when hidapi is first used, not when it is loaded.
    qputenv("ZYM_FAKE_RECEIVER_SERIAL", "0a1b2c3d4e5f");
    qputenv("ZYM_FAKE_RECEIVER_LOG", QFile::encodeName(log));

    // Several threads enumerate at once, as the program's presence check on
    // the thread pool may race its GUI thread: every one finds the one receiver.
    constexpr int kThreads = 8;
    // A simple starting gate: each thread counts itself off and spins until the count is 0, so the
    // first enumerations start close together instead of one after another.
    std::atomic<int> waiting{kThreads};
    // Sized up front so that each thread writes its own element; nothing is moved or shared, and
    // no lock is needed.
    std::vector<QStringList> seen(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        // The index is captured by value because the loop goes on changing it. The rest is
        // captured by reference, which holds as the threads are joined before those objects go.
        threads.emplace_back([&, i] {
            --waiting;
            while (waiting > 0)
                std::this_thread::yield();
            seen[size_t(i)] = hidapi.receiverPaths();
        });
    }
    // The results may be read only after the joins.
    for (std::thread& t : threads)
        t.join();
    // One receiver shows as two interfaces, and each thread must get exactly this pair in this
    // order. A thread that came too early would see an empty list.
    for (const QStringList& paths : seen)
        QCOMPARE(paths, (QStringList{"/dev/hidraw-sim1", "/dev/hidraw-sim0"}));
    // Enumerating again must not plug in another receiver.
    QCOMPARE(hidapi.receiverPaths().size(), 2);

    // The mouse behind it answers with the serial it was given.
    hid_device* handle = hidapi.openPath("/dev/hidraw-sim0");
    QVERIFY(handle);
    QCOMPARE(hidapi.write(handle, reinterpret_cast<const unsigned char*>(kInfoReport.constData()), size_t(kInfoReport.size())),
             kInfoReport.size());
    unsigned char reply[64] = {};
    // Waits up to five seconds, as the answer need not be there when the write returns; a full 64
    // bytes are expected.
    QCOMPARE(hidapi.readTimeout(handle, reply, sizeof reply, 5000), 64);
    // Of these eleven bytes the last six are the serial set through the environment above.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(reply), 11).toHex(), QByteArray("a55a1454060a1b2c3d4e5f"));
    hidapi.close(handle);
    // Only the one command is logged: enumerating and opening write no report.
    QCOMPARE(logLines(log), (QList<QByteArray>{"write 00a55a065201ff00"}));
    // The settings were read at the first enumeration, so clearing them does not alter the mouse
    // already plugged in.
    qunsetenv("ZYM_FAKE_RECEIVER_SERIAL");
    qunsetenv("ZYM_FAKE_RECEIVER_LOG");
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestFakeReceiver)
#include "tst_fakereceiver.moc"
