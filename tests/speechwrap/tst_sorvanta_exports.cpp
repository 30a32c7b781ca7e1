// What the shipped libSorvanta.so offers to the process that loads it: the
// five entry points Zym binds, and nothing else (no test hook that could swap
// the recogniser, no standard-library code that could bind to the caller's).
#include <QProcess>
#include <QStringList>
#include <QtTest>

class TestSorvantaExports : public QObject {
    Q_OBJECT
private slots:
    void shippedLibraryExportsOnlyTheFiveEntryPoints()
    {
        QProcess nm;
        nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                        QStringLiteral(SHIPPED_SORVANTA)});
        QVERIFY2(nm.waitForFinished(30000), qPrintable(nm.errorString()));
        QCOMPARE(nm.exitCode(), 0);
        QStringList names;
        for (const QByteArray& line : nm.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() >= 3)
                names << QString::fromLatin1(fields.at(2));
        }
        names.sort();
        QCOMPARE(names, (QStringList{"msCognitionPushStreamEnd", "msCognitionPushStreamStart",
                                     "msCognitionPushStreamWrite", "msTranscriptionPushStreamEnd",
                                     "msTranscriptionPushStreamStart"}));
    }
};

QTEST_GUILESS_MAIN(TestSorvantaExports)
#include "tst_sorvanta_exports.moc"
