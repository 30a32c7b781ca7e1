// The capture tool's settings file: how each line is read, that a missing
// file is written once with the defaults and an existing one never, and that
// a file that cannot be read or written is only logged.
#include "widget/capture/localconfig.h"

#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// Each test puts the settings file into a chosen state under a TestEnv, loads it through
// LocalConfig, and checks the getters, the bytes left on disk, or both. Comparing the bytes is
// what shows whether a load wrote to the file.
class TstLocalConfig : public QObject {
    Q_OBJECT
private slots:
    void rules_data();
    void rules();
    void missingFileIsWrittenOnlyOnce();
    void unwritableFolderIsLogged();
    void defaultPathIsInTheApplicationFolder();
};

namespace {
// Compared byte for byte, so the order of the keys, the spelling of the values and the final line
// end all count. A changed default has to be changed here and in the rows below.
const QByteArray kDefaults = "hotkey=F1\ncopyWithMd=true\nrunWhenLogin=false\nlanguage=中文\n";
}

void TstLocalConfig::rules_data()
{
    QTest::addColumn<QByteArray>("content");   // "<missing>", "<folder>" or the file's bytes
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<bool>("copyWithMd");
    QTest::addColumn<bool>("runWhenLogin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("fileAfter");  // the file's bytes after the load
    QTest::addColumn<QString>("warning");       // a warning the load logs, or empty

    QTest::newRow("missing: written with the defaults")
        << QByteArray("<missing>") << "F1" << true << false << "中文" << kDefaults << QString();
    QTest::newRow("all four read") << QByteArray("hotkey=F5\ncopyWithMd=false\nrunWhenLogin=true\nlanguage=English\n")
                                   << "F5" << false << true << "English"
                                   << QByteArray("hotkey=F5\ncopyWithMd=false\nrunWhenLogin=true\nlanguage=English\n")
                                   << QString();
    // copyWithMd is the telling half: its default is true, so false shows that the value was read
    // and not skipped. Only lower-case true counts as true.
    QTest::newRow("TRUE in capitals gives false")
        << QByteArray("copyWithMd=TRUE\nrunWhenLogin=True\n") << "F1" << false << false << "中文"
        << QByteArray("copyWithMd=TRUE\nrunWhenLogin=True\n") << QString();
    // The first line sets false and the malformed second one must leave it so. Falling back to the
    // default would give true.
    QTest::newRow("a line with two = is ignored and keeps the value")
        << QByteArray("copyWithMd=false\ncopyWithMd=true=1\nhotkey=F2=x\n") << "F1" << false << false << "中文"
        << QByteArray("copyWithMd=false\ncopyWithMd=true=1\nhotkey=F2=x\n") << QString();
    // The hotkey comes last to show that reading goes on after the ignored lines, the blank one
    // included.
    QTest::newRow("unknown keys and lines without = are ignored")
        << QByteArray("colour=red\njust text\n\nhotkey=F3\n") << "F3" << true << false << "中文"
        << QByteArray("colour=red\njust text\n\nhotkey=F3\n") << QString();
    // The file keeps its spaces and CR LF ends, so trimming applies to the values read and is not
    // written back.
    QTest::newRow("keys and values trimmed, CR LF line ends")
        << QByteArray(" hotkey = F4 \r\n runWhenLogin = true \r\n") << "F4" << true << true << "中文"
        << QByteArray(" hotkey = F4 \r\n runWhenLogin = true \r\n") << QString();
    // A key with nothing after the = replaces the default, unlike a key that is absent: the hotkey
    // becomes empty and not F1.
    QTest::newRow("an empty value is a value") << QByteArray("hotkey=\nlanguage=\n") << "" << true << false << ""
                                               << QByteArray("hotkey=\nlanguage=\n") << QString();
    // A file of zero bytes still exists, so it is not filled with the defaults as a missing one
    // is.
    QTest::newRow("an empty file is kept") << QByteArray("") << "F1" << true << false << "中文" << QByteArray()
                                           << QString();
    // A folder at the path exists but cannot be read as a file. This makes the read fail without
    // depending on file permissions.
    QTest::newRow("unreadable (a folder): logged, the defaults stay")
        << QByteArray("<folder>") << "F1" << true << false << "中文" << QByteArray("<folder>")
        << QStringLiteral("读取配置失败");
}

void TstLocalConfig::rules()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, hotkey);
    QFETCH(bool, copyWithMd);
    QFETCH(bool, runWhenLogin);
    QFETCH(QString, language);
    QFETCH(QByteArray, fileAfter);
    QFETCH(QString, warning);

    TestEnv env;
    const QString path = env.path(QLatin1String(LocalConfig::kFileName));
    // The missing row creates nothing here and relies on the TestEnv starting without the file.
    if (content == "<folder>")
        QVERIFY(QDir().mkpath(path));
    else if (content != "<missing>")
        QVERIFY(TestEnv::writeFile(path, content));
    // Must come before the load. It also makes the row fail if the warning does not appear; the
    // text after the prefix is not checked.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + warning));

    LocalConfig config(path);
    config.loadConfig();
    QCOMPARE(config.hotkey(), hotkey);
    QCOMPARE(config.copyWithMd(), copyWithMd);
    QCOMPARE(config.runWhenLogin(), runWhenLogin);
    QCOMPARE(config.language(), language);
    if (fileAfter == "<folder>")
        QVERIFY(QFileInfo(path).isDir());
    else
        QCOMPARE(TestEnv::readFile(path), fileAfter);
}

// Written when missing at a load, never again: a later change of the file is
// read, not overwritten.
void TstLocalConfig::missingFileIsWrittenOnlyOnce()
{
    // One object loads twice, so the second load must replace the value true held from the first.
    // The file then has a single key, and the absent ones must not be added to it.
    TestEnv env;
    const QString path = env.path(QLatin1String(LocalConfig::kFileName));
    LocalConfig config(path);
    config.loadConfig();
    QCOMPARE(TestEnv::readFile(path), kDefaults);
    QVERIFY(TestEnv::writeFile(path, "copyWithMd=false\n"));
    config.loadConfig();
    QCOMPARE(config.copyWithMd(), false);
    QCOMPARE(TestEnv::readFile(path), QByteArray("copyWithMd=false\n"));
}

void TstLocalConfig::unwritableFolderIsLogged()
{
    TestEnv env;
    // A plain file takes the place of the parent folder, so nothing can be created below it,
    // whatever rights the user running the test has.
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("file")), "not a folder"));
    const QString path = env.path(QStringLiteral("file/") + QLatin1String(LocalConfig::kFileName));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^写出配置失败")));
    LocalConfig config(path);
    config.loadConfig();
    // The failed write leaves the defaults usable; a direct save reports the failure through its
    // result.
    QCOMPARE(config.copyWithMd(), true);
    QVERIFY(!config.saveConfig());
}

// The file lies in the application folder, never in the working directory.
void TstLocalConfig::defaultPathIsInTheApplicationFolder()
{
    TestEnv env;
    QTemporaryDir elsewhere;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    LocalConfig config;
    config.loadConfig();
    // Restored before the checks, because a failing QCOMPARE returns at once and would leave the
    // process in a folder that is about to be removed.
    QDir::setCurrent(previous);
    QCOMPARE(config.path(), env.path(QLatin1String(LocalConfig::kFileName)));
    QCOMPARE(TestEnv::readFile(config.path()), kDefaults);
    QVERIFY(!QFile::exists(elsewhere.filePath(QLatin1String(LocalConfig::kFileName))));
}

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TstLocalConfig)
#include "tst_localconfig.moc"
