// Spoken commands, as the control centre's voice search hands them over,
// through the real desktop actions: Qt's opener finds the
// recording xdg-open first on PATH (BROWSER unset), and programs are the
// recording programs, so what a user's desktop would be asked to do is seen
// as it leaves the program.
#include "commandpage.h"
#include "core/setting/inifileinf.h"
#include "desktophome.h"
#include "recordingopener.h"
#include "testenv.h"
#include "widgettestkit.h"

#include <QFile>
#include <QtTest>

class TstInsSettingX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(WidgetTestKit::setUpApplication(false));
        QVERIFY(m_opener.isValid());
        QVERIFY(buildOfflineControlCentre());
    }

    void opensThroughTheDesktop_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("run");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("a stored folder") << "文档。" << "xdg-open file://$HOME/Docs%20and%20more" << "" << QStringList{};
        QTest::newRow("a stored site") << "News" << "xdg-open http://news.example.com/today" << "" << QStringList{};
        QTest::newRow("a web search") << "今天 天气?" << "xdg-open https://www.bing.com/search?q=%E4%BB%8A%E5%A4%A9%20%E5%A4%A9%E6%B0%94%3F"
                                      << "" << QStringList{"https://www.bing.com/search?q=今天 天气?"};
        QTest::newRow("a stored program") << "工具" << "tool" << "$HOME/bin" << QStringList{};
        QTest::newRow("a shortcut on the desktop") << "打开Editor" << "tool" << "$HOME/bin" << QStringList{};
        QTest::newRow("a shell line is searched") << "; tool" << "xdg-open https://www.bing.com/search?q=%3B%20tool"
                                                  << "" << QStringList{"https://www.bing.com/search?q=; tool"};
    }
    void opensThroughTheDesktop()
    {
        QFETCH(QString, text);
        QFETCH(QString, run);
        QFETCH(QString, folder);
        QFETCH(QStringList, shown);
        TestEnv env;
        DesktopHome home;
        m_opener.clear();
        QVERIFY(home.makeFolder(QStringLiteral("Docs and more")));
        // The program records itself as "tool"; it keeps its permissions.
        QVERIFY(home.makeFolder(QStringLiteral("bin")));
        QVERIFY(QFile::copy(m_opener.makeProgram(QStringLiteral("tool")), home.path(QStringLiteral("bin/tool"))));
        QVERIFY(home.link(home.path(QStringLiteral("bin/tool")), QStringLiteral("Desktop/Editor")));
        IniFileInf::set_cmdkey(home.expand(QStringLiteral(
            "0|文档|$HOME/Docs and more||2|news|news.example.com/today||1|工具|$HOME/bin/tool")));
        PopupResult popup;
        InsSetting page;

        // As a voice search hands its text over.
        emit FunControlCenter::getInstance()->voiceAssCallback(text);

        QTRY_COMPARE(m_opener.lines(), QStringList{home.expand(run)});
        if (!folder.isEmpty())
            QCOMPARE(m_opener.runs().first().workingDirectory, home.expand(folder));
        QCOMPARE(popup.text(), shown.value(0));
    }

private:
    RecordingOpener m_opener;  // for the whole process: Qt keeps the opener it found first
};

QTEST_MAIN(TstInsSettingX11)
#include "tst_inssetting_x11.moc"
