// Binding libSorvanta.so from one folder: a missing library, a library that
// lacks exports, a later attempt once the library is there, and the real one.
#include "core/speech/sorvantalibrary.h"
#include "logcapture.h"
#include "testenv.h"
#include "utils/apppaths.h"

#include <QDir>
#include <QFile>
#include <QTest>

// bind() returns the start, write and end functions of one mode, and a function that was not found
// is null there. Callers have to check each one, since a library may carry some and lack others.
class TestSorvantaBinding : public QObject {
    Q_OBJECT
private slots:
    void missingLibraryThenPresent()
    {
        TestEnv env;
        LogCapture log;
        const QString folder = env.path(QStringLiteral("nolib"));
        QVERIFY(QDir().mkpath(folder));
        SorvantaLibrary library;
        library.setFolder(folder);
        QCOMPARE(library.filePath(), folder + QStringLiteral("/libSorvanta.so"));
        const SorvantaLibrary::Exports none = library.bind(SorvantaLibrary::Mode::Cognition);
        // A failed load is reported through three null functions and the log.
        QVERIFY(!none.start && !none.write && !none.end);
        QVERIFY(!library.isLoaded());
        QVERIFY2(log.contains(QStringLiteral("Failed LoadLibrary")), qPrintable(log.text()));
        // The system's reason, with the one path that was tried.
        QVERIFY2(log.contains(folder + QStringLiteral("/libSorvanta.so")), qPrintable(log.text()));

        // The next attempt loads it once it is there.
        QVERIFY(QFile::copy(QDir(TestEnv::binDir()).filePath(QStringLiteral("libSorvanta.so")), library.filePath()));
        // The same object is asked again, so an earlier failure must not be remembered as final.
        const SorvantaLibrary::Exports all = library.bind(SorvantaLibrary::Mode::Transcription);
        QVERIFY(all.start && all.write && all.end);
    }

    void libraryLackingExports()
    {
        TestEnv env;
        LogCapture log;
        const QString folder = env.path(QStringLiteral("fake"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(QStringLiteral(FAKE_SORVANTA), folder + QStringLiteral("/libSorvanta.so")));
        SorvantaLibrary library;
        library.setFolder(folder);

        const SorvantaLibrary::Exports cognition = library.bind(SorvantaLibrary::Mode::Cognition);
        // Loading and finding the exports are separate outcomes: the library counts as loaded
        // although this mode got none of its functions.
        QVERIFY(library.isLoaded());
        QVERIFY(!cognition.start && !cognition.write && !cognition.end);
        // Each missing name must be in the log, so the lookup may not stop at the first failure.
        for (const char* name : {"msCognitionPushStreamStart", "msCognitionPushStreamEnd", "msCognitionPushStreamWrite"})
            QVERIFY2(log.contains(QString::fromLatin1(name)), name);

        // The second mode is bound from the library that is already loaded, and the gaps of the
        // first mode do not carry over to it.
        const SorvantaLibrary::Exports transcription = library.bind(SorvantaLibrary::Mode::Transcription);
        QVERIFY(transcription.start);
        QVERIFY(!transcription.write && !transcription.end);
        QString logged;
        // The lambda writes to a local by reference and the value is compared right after, so the
        // fake has to log before the call returns.
        transcription.start("r", "k", "id-ID", {}, [&logged](std::string line) { logged = QString::fromStdString(line); });
        QCOMPARE(logged, QStringLiteral("fake transcription start id-ID"));
    }

    void programFolderByDefault()
    {
        TestEnv env;
        LogCapture log;
        SorvantaLibrary library;
        // No setFolder() here: the path falls back to the program's own folder, where the complete
        // library is found.
        QCOMPARE(library.filePath(), QDir(AppPaths::programDir()).filePath(QStringLiteral("libSorvanta.so")));
        const SorvantaLibrary::Exports cognition = library.bind(SorvantaLibrary::Mode::Cognition);
        QVERIFY(cognition.start && cognition.write && cognition.end);
        QVERIFY(!log.contains(QStringLiteral("Failed LoadLibrary")));
    }
};

QTEST_GUILESS_MAIN(TestSorvantaBinding)
#include "tst_sorvantabinding.moc"
