/*
 * Exercises ZymLog on three levels: its formatters are compared with exact text, its file handler
 * is called directly for rotation and for the choice of path, and the installed handlers are
 * reached through qDebug and qWarning. Tests that write a log create a TestEnv first and read
 * Log.txt back from its folder as bytes, while StderrCapture collects what goes to standard error.
 * The Qt message handler is shared by the whole process, so a test that installs one restores the
 * default before it looks at the output.
 */
#include "testenv.h"
#include "utils/loghandler.h"

#include <QDir>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {
// QMessageLogContext keeps the pointers and does not copy the strings, so whatever is passed here
// must outlive the context.
QMessageLogContext context(const char* file, int line, const char* function, const char* category)
{
    return QMessageLogContext(file, line, function, category);
}

// Matches one complete log line: time stamp with milliseconds, level, file name, line number, two
// spaces, message. The file part is \S*, so a message without a source file still fits. Callers
// trim the line first to drop its carriage return.
const QRegularExpression kLine(QStringLiteral(
    R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] <<(Debug|Warning|Critical|Info|Fatal)>> \S* \d+  .*$)"));

// Captures what the process writes to standard error while it lives.
class StderrCapture {
public:
    // Flushing first sends text already buffered to the real standard error and not into the
    // capture. The duplicate descriptor is kept so that restore() can point 2 back at the original
    // target.
    StderrCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file = std::tmpfile();
        ::dup2(fileno(m_file), 2);
    }
    ~StderrCapture() { restore(); }
    // Ends the capture before reading, so anything written to standard error after the first call
    // is not collected. The rewind is needed because descriptor 2 shared its file offset with
    // m_file, which the captured writes left at the end.
    QByteArray text()
    {
        restore();
        std::rewind(m_file);
        QByteArray all;
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            all.append(buffer, int(n));
        return all;
    }

private:
    // Runs from both text() and the destructor; m_saved at -1 marks the work as done, so the
    // second call returns early and does not close a descriptor twice. The flush comes before
    // dup2, otherwise buffered text would miss the file and reach the real standard error.
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    FILE* m_file = nullptr;
};
}

class TestLogHandler : public QObject {
    Q_OBJECT
private slots:
    void fileLineFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("expectedTail");
        QTest::newRow("bare name") << int(QtDebugMsg) << QByteArray("alpha") << 7 << "<<Debug>> alpha 7  hello";
        QTest::newRow("slash path") << int(QtWarningMsg) << QByteArray("/src/core/x.cpp") << 12 << "<<Warning>> x.cpp 12  hello";
        // Both separators have to be cut on any platform, and in the mixed row below the last one
        // of either kind decides: "C:\src/sub\z.cpp" gives "z.cpp".
        QTest::newRow("backslash path") << int(QtCriticalMsg) << QByteArray("C:\\src\\y.cpp") << 3 << "<<Critical>> y.cpp 3  hello";
        QTest::newRow("mixed separators") << int(QtInfoMsg) << QByteArray("C:\\src/sub\\z.cpp") << 9 << "<<Info>> z.cpp 9  hello";
        // An empty file name leaves its surrounding spaces in place, hence two spaces between the
        // level and the 0.
        QTest::newRow("no context") << int(QtFatalMsg) << QByteArray() << 0 << "<<Fatal>>  0  hello";
        // 42 is no QtMsgType value: the level tag drops out but the rest of the line is still
        // written.
        QTest::newRow("unknown type") << 42 << QByteArray("a.cpp") << 1 << " a.cpp 1  hello";
    }
    void fileLineFormat()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, expectedTail);
        // A fixed time makes the whole line predictable; 89 milliseconds must be padded to ".089".
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 89));
        // The empty row is passed as a null pointer, which is what a context without source
        // information holds. The array is a local, so constData() stays valid through the call.
        const QString text = ZymLog::formatFileLine(QtMsgType(type),
            context(file.isEmpty() ? nullptr : file.constData(), line, "f()", "default"),
            QStringLiteral("hello"), when);
        QCOMPARE(text, QStringLiteral("[2026-03-04 05:06:07.089] ") + expectedTail);
    }

    void debugOutputFormat_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("debug") << int(QtDebugMsg) << QByteArray("Debug: msg (/a/b.cpp:5, void f()  cat)\n");
        QTest::newRow("warning") << int(QtWarningMsg) << QByteArray("Warning: msg (/a/b.cpp:5, void f()  cat)\n");
        QTest::newRow("critical") << int(QtCriticalMsg) << QByteArray("Critical: msg (/a/b.cpp:5, void f()  cat)\n");
        QTest::newRow("info") << int(QtInfoMsg) << QByteArray("Info: msg (/a/b.cpp:5, void f()  cat)\n");
        // Unlike the file format, an unknown type gives no output here, not even a line end.
        QTest::newRow("unknown prints nothing") << 17 << QByteArray();
    }
    void debugOutputFormat()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, expected);
        QCOMPARE(ZymLog::formatDebugOutputLine(QtMsgType(type), context("/a/b.cpp", 5, "void f()", "cat"),
                                               QStringLiteral("msg")), expected);
    }

    void debugOutputWithoutContext()
    {
        QCOMPARE(ZymLog::formatDebugOutputLine(QtDebugMsg, QMessageLogContext(), QStringLiteral("m")),
                 QByteArray("Debug: m (:0,   )\n"));
    }

    void fileHandlerAppendsCrLfLinesInUtf8()
    {
        TestEnv env;
        ZymLog::installFileHandler();
        qDebug() << "第一行";
        qWarning() << "second";
        ZymLog::restoreDefaultHandler();
        const QByteArray bytes = TestEnv::readFile(env.path(QStringLiteral("Log.txt")));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        const QList<QByteArray> lines = bytes.split('\n');
        // Two lines, each ended by CR LF, split at the line feed into three parts, the last of
        // them empty.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines.at(0).endsWith("\r"));
        // The name comes from this source file's own path, so the folder must have been cut off.
        QVERIFY(lines.at(0).contains("<<Debug>> tst_loghandler.cpp "));
        QVERIFY(QString::fromUtf8(lines.at(0)).contains(QStringLiteral("第一行")));
        QVERIFY(kLine.match(QString::fromUtf8(lines.at(1)).trimmed()).hasMatch());
    }

    void rotation_data()
    {
        QTest::addColumn<qint64>("sizeAfterWrite");
        QTest::addColumn<bool>("rotates");
        // The threshold itself belongs to the rotating side; only a size below it leaves the log
        // alone.
        QTest::newRow("one byte below") << ZymLog::kRotateThreshold - 1 << false;
        QTest::newRow("at the threshold") << ZymLog::kRotateThreshold << true;
        QTest::newRow("above") << ZymLog::kRotateThreshold + 100 << true;
    }
    void rotation()
    {
        QFETCH(qint64, sizeAfterWrite);
        QFETCH(bool, rotates);
        TestEnv env;
        const QString log = env.path(QStringLiteral("Log.txt"));
        const QString bak = log + QStringLiteral(".bak");
        QVERIFY(TestEnv::writeFile(bak, "old backup"));

        const QMessageLogContext ctx("f.cpp", 1, "g()", "default");
        // Measures the line the handler will write. The time stamp has a fixed width, so a later
        // time gives the same length; the 2 stands for CR LF. Prefill plus this line then comes to
        // exactly sizeAfterWrite.
        const qint64 lineSize = ZymLog::formatFileLine(QtDebugMsg, ctx, QStringLiteral("x"), QDateTime::currentDateTime())
                                    .toUtf8().size() + 2;
        // Prefill with numbered text so the kept tail can be checked.
        QByteArray fill(sizeAfterWrite - lineSize, 'a');
        // Writes the offset as eight digits every 1000 bytes, so a tail cut at the wrong place
        // differs from the expected one. The i + 10 bound keeps each replacement inside the array;
        // running past the end would change the size.
        for (qint64 i = 0; i + 10 < fill.size(); i += 1000)
            fill.replace(int(i), 8, QByteArray::number(i).rightJustified(8, '0'));
        QVERIFY(TestEnv::writeFile(log, fill));

        ZymLog::fileMessageHandler(QtDebugMsg, ctx, QStringLiteral("x"));
        if (!rotates) {
            // Below the threshold the log only grows by the new line, and the earlier backup must
            // survive.
            QCOMPARE(QFileInfo(log).size(), sizeAfterWrite);
            QCOMPARE(TestEnv::readFile(bak), QByteArray("old backup"));
            return;
        }
        // After a rotation the backup is the complete log, including the line that reached the
        // threshold, and has replaced "old backup". The new log is not empty: it starts with the
        // last kKeptTail bytes of the backup.
        const QByteArray whole = TestEnv::readFile(bak);
        QCOMPARE(whole.size(), sizeAfterWrite);
        QVERIFY(whole.endsWith("  x\r\n"));
        const QByteArray fresh = TestEnv::readFile(log);
        QCOMPARE(fresh.size(), ZymLog::kKeptTail);
        QCOMPARE(fresh, whole.right(int(ZymLog::kKeptTail)));
    }

    void manyThreadsWriteWholeLines()
    {
        TestEnv env;
        ZymLog::installFileHandler();
        constexpr int kThreads = 8;
        constexpr int kLines = 300;
        QList<QThread*> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.append(QThread::create([t] {
                for (int i = 0; i < kLines; ++i)
                    qDebug().noquote() << QStringLiteral("thread-%1-line-%2-").arg(t).arg(i) + QString(40, QLatin1Char('z'));
            }));
            threads.last()->start();
        }
        for (QThread* thread : threads) {
            // A QThread must have finished before it is deleted, and all writers must be done
            // before the handler is restored.
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        ZymLog::restoreDefaultHandler();
        const QList<QByteArray> lines = TestEnv::readFile(env.path(QStringLiteral("Log.txt"))).split('\n');
        // 8 * 300 = 2400 lines, plus the empty part after the last line feed.
        QCOMPARE(lines.size(), kThreads * kLines + 1);
        QSet<QString> seen;
        // The 40 z's and the carriage return must follow the number directly, so a line into which
        // another thread wrote does not match.
        static const QRegularExpression whole(QStringLiteral("thread-(\\d+)-line-(\\d+)-z{40}\\r$"));
        for (int i = 0; i < lines.size() - 1; ++i) {
            const QString line = QString::fromUtf8(lines.at(i));
            const auto m = whole.match(line);
            QVERIFY2(m.hasMatch() && kLine.match(line.trimmed()).hasMatch(), qPrintable(line));
            seen.insert(m.captured(1) + QLatin1Char('/') + m.captured(2));
        }
        // With 2400 lines and 2400 different thread/line pairs, none is lost and none is written
        // twice.
        QCOMPARE(seen.size(), kThreads * kLines);
    }

    void unopenableLogFileReportsOnce()
    {
        TestEnv env;
        // A folder where the file should be.
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("Log.txt"))));
        StderrCapture capture;
        ZymLog::installFileHandler();
        qDebug() << "lost one";
        qDebug() << "lost two";
        ZymLog::restoreDefaultHandler();
        const QByteArray text = capture.text();
        // Two messages are lost but the failure is reported once, so a log that cannot be written
        // does not flood standard error.
        QCOMPARE(text.count("cannot be opened"), 1);
    }

    void pathIsFixedAtFirstMessage()
    {
        TestEnv first;
        ZymLog::fileMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("one"));
        const QString firstLog = first.path(QStringLiteral("Log.txt"));
        QTemporaryDir other;
        // Moves the application folder after the first message. The second line must still go to
        // the first log, giving two line feeds there and no file in the new folder.
        qputenv("ZYM_APPDIR", QFile::encodeName(other.path()));
        ZymLog::fileMessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("two"));
        QVERIFY(!QFileInfo::exists(other.filePath(QStringLiteral("Log.txt"))));
        QCOMPARE(TestEnv::readFile(firstLog).count('\n'), 2);
    }

    void debugOutputHandlerWritesToStandardError()
    {
        TestEnv env;
        // Made before the message is sent; text() is called only after the default handler is
        // back, so later Qt messages stay out of the capture.
        StderrCapture capture;
        ZymLog::installDebugOutputHandler();
        qWarning("plain %d", 5);
        ZymLog::restoreDefaultHandler();
        const QByteArray text = capture.text();
        QVERIFY(text.startsWith("Warning: plain 5 ("));
        QVERIFY(text.contains("tst_loghandler.cpp:"));
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("Log.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestLogHandler)
#include "tst_loghandler.moc"
