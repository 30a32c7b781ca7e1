// Voice commands as a user gives them: the program's pages on the test's
// own X server, the shared mouse behind a simulated receiver, and the
// voice-search key (F17) held with XTest while the mouse streams. The
// dictation stand-in hears the phrase the case scripts; the command page
// opens what the phrase stands for through the real desktop opener, which
// is the recording xdg-open first on PATH. A stored folder and a stored site
// open; any other phrase becomes a web search with the engine a first run
// stored, and the pop-up shows its readable address (screenshot in the test
// output folder).
#include "core/setting/inifileinf.h"
#include "desktophome.h"
#include "imageprobe.h"
#include "iflytekstandin.h"
#include "programpages.h"
#include "recordingopener.h"
#include "widget/tradialogue/tradialogue.h"
#include "widgettestkit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

class TstVoiceCommandKeyX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void holdTheSearchKey_data();
    void holdTheSearchKey();

private:
    RecordingOpener m_opener;  // first: Qt keeps the opener it found first
    DesktopHome m_home;
    std::unique_ptr<ProgramPages> m_program;
    QString m_out;
};

void TstVoiceCommandKeyX11::initTestCase()
{
    QVERIFY(ControlCentreRig::setUpProgram());
    QVERIFY(m_opener.isValid() && m_home.isValid());
    m_out = WidgetTestKit::outputDir(QStringLiteral("voicecommandkey"));
    QVERIFY(m_home.makeFolder(QStringLiteral("Docs and more")));
    m_program = std::make_unique<ProgramPages>();
    const QString failed = m_program->start([this] {
        IniFileInf::set_cmdkey(m_home.expand(QStringLiteral("0|文档|$HOME/Docs and more||2|新闻|news.example.com/today")));
    });
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    // The command page shows what it loaded.
    QCOMPARE(m_program->ins->findChild<QTableWidget*>(QStringLiteral("tableWidget"))->rowCount(), 2);
}

void TstVoiceCommandKeyX11::cleanupTestCase()
{
    m_program->keepLog(m_out);
    m_program.reset();
    ControlCentreRig::tearDownProgram();
}

void TstVoiceCommandKeyX11::holdTheSearchKey_data()
{
    QTest::addColumn<QString>("spoken");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a stored folder") << "文档" << "xdg-open file://$HOME/Docs%20and%20more" << "";
    QTest::newRow("a stored site") << "新闻" << "xdg-open http://news.example.com/today" << "";
    QTest::newRow("a web search") << "天气怎么样"
                                  << "xdg-open https://www.baidu.com/s?ie=UTF-8&wd=%E5%A4%A9%E6%B0%94%E6%80%8E%E4%B9%88%E6%A0%B7"
                                  << "https://www.baidu.com/s?ie=UTF-8&wd=天气怎么样";
}

void TstVoiceCommandKeyX11::holdTheSearchKey()
{
    QFETCH(QString, spoken);
    QFETCH(QString, opened);
    QFETCH(QString, shown);
    ProgramPages& program = *m_program;
    m_opener.clear();
    QTextEdit* result = TraDialogue::instance()->targetArea();
    result->clear();
    // The service hears the phrase and closes the session with it.
    program.rig.dictationCn.setDefaultScript(
        {AsrScriptStep::sendOnEnd(IFlytekStandin::piece(1, spoken, true, 2, QStringLiteral("apd")))});
    const int before = program.rig.dictationCn.connections().size();
    QSignalSpy finished(program.centre, &FunControlCenter::finishTask);

    QVERIFY(program.holdKey(ProgramPages::kVoiceSearchKey, [&] { return program.dictationHeard(before); }));

    QVERIFY2(QTest::qWaitFor([&] { return !m_opener.lines().isEmpty() && !finished.isEmpty(); }, 15000),
             qPrintable(m_opener.lines().join(QLatin1Char('\n'))));
    QCOMPARE(m_opener.lines(), QStringList{m_home.expand(opened)});
    QCOMPARE(finished.first().first().toInt(), int(SENCE_VOICE_SEARCH));
    QCOMPARE(program.rig.dictationCn.connections().size(), before + 1);
    QVERIFY(program.rig.dictationCn.allFaults().isEmpty());
    QCOMPARE(result->toPlainText(), shown);
    if (shown.isEmpty())
        return;

    // The pop-up, still up, with the address searched.
    QWidget* popup = TraDialogue::instance().data();
    QVERIFY(popup->isVisible());
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const QImage shot = screen->grabWindow(0).toImage();
    QVERIFY(shot.save(m_out + QStringLiteral("/web-search-popup.png")));
    const QRect area(result->viewport()->mapToGlobal(QPoint(0, 0)), result->viewport()->size());
    // The address is drawn there: text on the area's own background.
    QVERIFY(ImageProbe::inkPixels(shot, area, ImageProbe::colourAt(shot, area.topLeft())) > 100);
}

QTEST_MAIN(TstVoiceCommandKeyX11)
#include "tst_voicecommandkey_x11.moc"
