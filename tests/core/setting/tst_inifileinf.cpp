/*
 * Checks how settings reach disk and come back: plain options in option.ini, the command list in
 * cmdkey.ini, and deployment values through their own class. Each test first creates a TestEnv,
 * whose folder holds the files, and relies on finding no option.ini there yet. Behaviour that
 * leaves no trace in a return value is read from the files themselves or from the log lines that a
 * message handler collects. That handler is installed before each test and removed after it, and
 * tests clear the collected lines midway when only later ones count.
 */
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"
#include "testenv.h"
#include "utils/loghandler.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <QtTest>

namespace {
// Qt may call a message handler from any thread, so appending takes this lock.
QMutex g_linesLock;
QStringList g_lines;
// Stores messages of each type and prints none of them, so nothing the tests provoke reaches the
// console while it is installed.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_linesLock);
    g_lines.append(message);
}
}

class TestIniFileInf : public QObject {
    Q_OBJECT
private slots:
    void init() { g_lines.clear(); qInstallMessageHandler(capture); }
    // A null handler puts Qt's default one back, so output between tests is not swallowed.
    void cleanup() { qInstallMessageHandler(nullptr); }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("ascii") << "dynamics";
        QTest::newRow("chinese") << "普通话（中国大陆）";
        QTest::newRow("key sequence") << "Ctrl+Shift+A";
        // Comma, equals sign and semicolon have a meaning of their own in an INI file, so this
        // value only survives if the writer quotes it. The padded row does the same for outer
        // spaces.
        QTest::newRow("with comma and equals") << "a,b=c;d";
        QTest::newRow("spaces") << "  padded  ";
    }
    void roundTrip()
    {
        TestEnv env;
        QFETCH(QString, value);
        IniFileInf::set_keydefine(QStringLiteral("dialect"), value);
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("dialect")), value);
        // Shows that the value went to the file and was not just kept in memory.
        QVERIFY(QFileInfo::exists(env.path(QStringLiteral("option.ini"))));
    }

    void missingKeyReadsEmpty()
    {
        TestEnv env;
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("never")), QString());
        // Items are composed one by one, so a string item stands in double quotes.
        QVERIFY(g_lines.contains(QStringLiteral("\"get key:never,\"")));
        // Reading a missing key must not create the file.
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("option.ini"))));
    }

    // Writing a value equal to the stored one must not touch the file. The marker proves the
    // content was left alone and the old time proves the file was not saved again with the same
    // bytes.
    void unchangedValueLeavesFileUntouched()
    {
        TestEnv env;
        IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
        const QString path = env.path(QStringLiteral("option.ini"));
        // Make any rewrite visible: put a marker comment line the settings
        // writer would drop, and an old modification time.
        QByteArray bytes = TestEnv::readFile(path);
        QVERIFY(TestEnv::writeFile(path, bytes + "; marker\n"));
        QFile file(path);
        // ReadWrite keeps the content, and setFileTime() needs the file open.
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();

        // The first write has logged too; after this the message can only come from the second
        // call.
        g_lines.clear();
        IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
        QVERIFY(g_lines.contains(QStringLiteral("数值一样不修改文件")));
        QVERIFY(TestEnv::readFile(path).endsWith("; marker\n"));
        QCOMPARE(QFileInfo(path).lastModified(), old);
    }

    // A missing key already reads as empty, so storing an empty value counts as no change and no
    // file appears.
    void emptyValueForMissingKeyWritesNothing()
    {
        TestEnv env;
        IniFileInf::set_keydefine(QStringLiteral("sysLang"), QString());
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("option.ini"))));
    }

    // The opposite of set_keydefine(): saving the whole set writes even when nothing differs, so
    // the marker line is lost.
    void saveAllConfigRewritesEvenWhenSame()
    {
        TestEnv env;
        QHash<QString, QString> pairs {{QStringLiteral("a"), QStringLiteral("1")},
                                       {QStringLiteral("b"), QStringLiteral("中文")}};
        IniFileInf::saveAllConfig(pairs);
        const QString path = env.path(QStringLiteral("option.ini"));
        QVERIFY(TestEnv::writeFile(path, TestEnv::readFile(path) + "; marker\n"));
        g_lines.clear();
        IniFileInf::saveAllConfig(pairs);
        QVERIFY(!TestEnv::readFile(path).contains("; marker"));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("b")), QStringLiteral("中文"));
        // One log line for each pair: two pairs, and the lines of the first save were cleared.
        QCOMPARE(g_lines.filter(QStringLiteral("保存配置:")).size(), 2);
    }

    // The command list has its own file, so a key named cmdkey in option.ini neither hides it nor
    // overwrites it.
    void filesAreIndependent()
    {
        TestEnv env;
        IniFileInf::set_cmdkey(QStringLiteral("打开浏览器|www.example.com"));
        QVERIFY(!QFileInfo::exists(env.path(QStringLiteral("option.ini"))));
        IniFileInf::set_keydefine(QStringLiteral("cmdkey"), QStringLiteral("other"));
        QCOMPARE(IniFileInf::get_cmdkey(), QStringLiteral("打开浏览器|www.example.com"));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("cmdkey")), QStringLiteral("other"));
    }

    // An unquoted comma makes the INI reader split the value into a list. It is joined again with
    // bare commas, so "Hello, world" loses its space and becomes "Hello,world", while
    // "/home/u/a,b" comes back unchanged.
    void handEditedCommandsWithCommas()
    {
        TestEnv env;
        QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("cmdkey.ini")),
                                   "[General]\ncmdkey=0|Hello, world|/home/u/a,b||1|x|/x\n"));
        QCOMPARE(IniFileInf::get_cmdkey(), QStringLiteral("0|Hello,world|/home/u/a,b||1|x|/x"));
        // What the program writes itself comes back as it was.
        const QString written = QStringLiteral("0|Hello, world|/a,b;c \"q\"||2|文档|x");
        IniFileInf::set_cmdkey(written);
        QCOMPARE(IniFileInf::get_cmdkey(), written);
    }

    // ptt=1 and ptt=0 have the same length, so a reader that compares sizes alone would keep
    // serving the old value. Two seconds also clear file systems with coarse time stamps.
    void seesOutsideEditsAtOnce()
    {
        TestEnv env;
        IniFileInf::set_keydefine(QStringLiteral("ptt"), QStringLiteral("1"));
        const QString path = env.path(QStringLiteral("option.ini"));
        QVERIFY(TestEnv::writeFile(path, "[General]\nptt=0\n"));
        // An editor saves at a later time than our own write; make that so
        // here, as the file's size did not change.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("ptt")), QStringLiteral("0"));
    }

    void corruptFileReadsEmptyAndKeepsRunning()
    {
        TestEnv env;
        const QString path = env.path(QStringLiteral("option.ini"));
        QVERIFY(TestEnv::writeFile(path, QByteArray("\x00\xff\xfe[[[=\n==\x01", 13)));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("isLog")), QString());
        // A file that could not be parsed does not block later writes: the key reads back after
        // this.
        IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("isLog")), QStringLiteral("1"));
    }

    void unreadableFileGivesEmptyAndALogLine()
    {
        // A folder fails for any user, whereas permission bits would not stop a test run as root.
        TestEnv env;
        // A folder where the file should be: neither readable nor writable.
        QVERIFY(QDir().mkpath(env.path(QStringLiteral("option.ini"))));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("isLog")), QString());
        g_lines.clear();
        IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
        QVERIFY(!g_lines.filter(QStringLiteral("could not be written")).isEmpty());
        // The failed write must leave what is there in place and not replace it with a file.
        QVERIFY(QFileInfo(env.path(QStringLiteral("option.ini"))).isDir());
    }

    void deploySettingsNeverLogValues()
    {
        TestEnv env;
        DeploySettings::setValue(QStringLiteral("productKey"), QStringLiteral("s3cr3t-value-xyz"));
        // From here on the lines come from reading, so the loop below checks what the lookups log.
        g_lines.clear();
        QCOMPARE(DeploySettings::value(QStringLiteral("productKey")), QStringLiteral("s3cr3t-value-xyz"));
        QCOMPARE(DeploySettings::value(QStringLiteral("missing"), QStringLiteral("dflt")), QStringLiteral("dflt"));
        for (const QString& line : g_lines)
            QVERIFY(!line.contains(QStringLiteral("s3cr3t")));
        DeploySettings::setValue(QStringLiteral("tlsCaFile"), QStringLiteral("ca.pem"));
        // A relative file name is resolved against the environment's folder.
        QCOMPARE(DeploySettings::tlsCaFile(), env.path(QStringLiteral("ca.pem")));
    }
};

// Settings need no display, so the test runs on a QCoreApplication.
QTEST_GUILESS_MAIN(TestIniFileInf)
#include "tst_inifileinf.moc"
