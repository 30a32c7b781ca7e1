// The debug page on the fake platform, with the shared mouse behind a
// simulated receiver and the program's one control centre against the
// stand-ins: the button wiring's gating (link kind and link model, the
// key-down flag, releases), the order of engine start and recording, short
// presses without a link, the connect button, the device read-outs, the WAV,
// playback and dictation tests, the log switch and the re-labelling; and a
// voice translation from the held translation key to its text in the
// focused window.
#include "business/typingtaskqueue.h"
#include "controlcentrerig.h"
#include "core/audio/playpcmaudio.h"
#include "core/device/devicefactory.h"
#include "core/device/mousecommands.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/speech/tencentcloudspeech.h"
#include "debug.h"
#include "fakeblelink.h"
#include "fakes/fakeplatform.h"
#include "manualdelays.h"
#include "markingtranslator.h"
#include "mousesimulator.h"
#include "platform/platform.h"
#include "trasetting.h"
#include "typingdesk.h"
#include "utils/apppaths.h"
#include "widget/common/cwidgetae.h"
#include "widget/el/button.h"
#include "widget/language/searchbutton.h"
#include "widget/logwidget.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QThreadPool>
#include <QWebSocket>

namespace {
using MouseSignal = void (MouseDevice::*)(int);

MouseDevice* sharedMouse()
{
    return qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid));
}

QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

MouseSignal pressOf(int key)
{
    switch (key) {
    case 129: return &MouseDevice::signalsKeyOne129;
    case 130: return &MouseDevice::signalsKeyOne130;
    case 131: return &MouseDevice::signalsKeyOne131;
    default: return &MouseDevice::signalsKeyOne132;
    }
}

MouseSignal releaseOf(int key)
{
    switch (key) {
    case 129: return &MouseDevice::signalsKeyOne129Over;
    case 130: return &MouseDevice::signalsKeyOne130Over;
    case 131: return &MouseDevice::signalsKeyOne131Over;
    default: return &MouseDevice::signalsKeyOne132Over;
    }
}

MouseSignal shortClickOf(int key)
{
    switch (key) {
    case 129: return &MouseDevice::signalsKeyOne129ShortOver;
    case 130: return &MouseDevice::signalsKeyOne130ShortOver;
    default: return &MouseDevice::signalsKeyOne131ShortOver;
    }
}

}

class TstDebug : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ControlCentreRig::setUpProgram()); }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }
    void init();
    void cleanup();

    void gating_data();
    void gating();
    void engineStartsBeforeTheRecording();
    void secondLongPressDuringOne_data();
    void secondLongPressDuringOne();
    void shortPressWithoutLink_data();
    void shortPressWithoutLink();
    void connectButton();
    void infoLine();
    void linkStatus_data();
    void linkStatus();
    void wavTest_data();
    void wavTest();
    void playback();
    void dictationTest();
    void logSwitch();
    void voiceWindowTexts();
    void relabels();
    void voiceTranslationEndToEnd_data();
    void voiceTranslationEndToEnd();

private:
    // The mouse as it is linked for a row: `connectType` with `linkModel`,
    // over the receiver (1), the fake Bluetooth link (2) or none.
    void setLink(int connectType, int linkModel);
    int hidCommands(int type) const { return int(m_sim->commands().count(MouseCommands::hidCommand(type))); }
    int bleCommands(int type) const { return int(m_ble->written.count(MouseCommands::bleCommand(type))); }
    // Every start (or stop) command over either link.
    int recordCommands(int type) const { return hidCommands(type) + bleCommands(type); }
    QPushButton* button(const QString& text) const;
    QString title() const { return m_centre->popup()->titleLabelWidget()->text(); }

    std::unique_ptr<ControlCentreRig> m_rig;
    std::unique_ptr<MouseSimulator> m_sim;
    std::unique_ptr<Debug> m_page;
    std::unique_ptr<FakeBleLink> m_ble;
    QPointer<BleLink> m_sharedBle;
    MouseDevice* m_mouse = nullptr;
    FunControlCenter* m_centre = nullptr;
    FakeKeySynth* m_keys = nullptr;
};

void TstDebug::init()
{
    m_rig = std::make_unique<ControlCentreRig>();
    QVERIFY(m_rig->start(ControlCentreRig::keySetCredentials()));
    // As zym-standins does: deploy.ini holds what the key set holds, so the
    // page's own dictation client, which reads deploy.ini only, is accepted.
    ControlCentreRig::writeDeployedCredentials(ControlCentreRig::keySetCredentials());
    auto keys = std::make_unique<FakeKeySynth>();
    m_keys = keys.get();
    Platform::instance().setKeySynth(std::move(keys));

    // The first page builds the program's control centre.
    m_page = std::make_unique<Debug>();
    m_page->resize(800, 600);
    m_centre = FunControlCenter::getInstance().data();
    QVERIFY(m_centre);
    m_centre->popup()->hide();
    m_mouse = sharedMouse();
    QVERIFY(m_mouse);
    MouseDevice::Timings t;
    t.linkStepDelayMs = 1;
    t.arrivalDelayMs = 0;
    m_mouse->setTimings(t);
    m_ble = std::make_unique<FakeBleLink>();
    m_sharedBle = m_mouse->bleLink();

    m_sim = std::make_unique<MouseSimulator>();
    QVERIFY(m_sim->loadAudio(MouseSimulator::sampleAudioFile()));
    m_sim->plugIn();
    QVERIFY(m_mouse->linkThroughReceiver());
    QTRY_VERIFY(m_mouse->linkModel() == 4 && m_mouse->sn() != QLatin1String("unknown")
                && m_mouse->model() == QLatin1String("QX41"));
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("voiceInput"));
    IniFileInf::set_keydefine(QStringLiteral("tkl"), QStringLiteral("translationKey"));
    IniFileInf::set_keydefine(QStringLiteral("aal"), QStringLiteral("aiAssistantKey"));
}

void TstDebug::cleanup()
{
    // A case that failed half-way leaves no key down for the next.
    if (Debug::isKeyDown())
        emit m_mouse->signalsKeyOne130Over(0);
    m_centre->stopEngine();
    m_page.reset();
    m_mouse->setBleLink(m_sharedBle);
    m_ble.reset();
    QThreadPool::globalInstance()->waitForDone();
    QTRY_VERIFY(!m_mouse->isConnecting());
    // The receiver link of init closes, whatever kind of link a row faked.
    m_mouse->setConnectType(HidConnected);
    m_mouse->closeDevice();
    m_sim->unplug();
    m_sim.reset();
    m_rig.reset();
    m_keys = nullptr;
}

void TstDebug::setLink(int connectType, int linkModel)
{
    m_mouse->analysisData(MouseSimulator::infoFrame(QByteArray::fromHex("a1b2c3d4e5f6"), quint8(linkModel)));
    QCOMPARE(m_mouse->linkModel(), linkModel);
    if (connectType == BleConnected)
        m_mouse->setBleLink(m_ble.get());
    m_mouse->setConnectType(LinkState(connectType));
}

QPushButton* TstDebug::button(const QString& text) const
{
    for (QPushButton* b : m_page->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

void TstDebug::gating_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("connectType");
    QTest::addColumn<int>("linkModel");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<int>("scene");
    QTest::addColumn<QString>("pressText");
    QTest::addColumn<QString>("releaseText");

    struct Key {
        int key;
        int scene;
        const char* press;
        const char* release;
    };
    const Key keys[] = {{129, 1, "按下了翻译键；次数：", "抬起了翻译键；次数："},
                        {130, 0, "按下了语音键；次数：", "抬起了语音键；次数："},
                        {131, 2, "按下了搜索键；次数：", "抬起了搜索键；次数："},
                        {132, 2, "按下了搜索键；次数：", "抬起了搜索键；次数："}};
    struct Link {
        const char* name;
        int connectType;
        int linkModel;
        bool linked;
    };
    const Link links[] = {{"receiver", 1, 4, true},          {"bluetooth 1", 2, 2, true},
                          {"bluetooth 2", 2, 3, true},       {"receiver kind, link model 2", 1, 2, false},
                          {"bluetooth kind, link model 4", 2, 4, false}, {"receiver kind, link model 3", 1, 3, false},
                          {"no link", 0, 4, false},          {"scanning", -1, 4, false}};
    for (const Key& k : keys)
        for (const Link& l : links)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(k.key).arg(QLatin1String(l.name))))
                << k.key << l.connectType << l.linkModel << l.linked << k.scene << QString::fromUtf8(k.press)
                << QString::fromUtf8(k.release);
}

void TstDebug::gating()
{
    QFETCH(int, key);
    QFETCH(int, connectType);
    QFETCH(int, linkModel);
    QFETCH(bool, linked);
    QFETCH(int, scene);
    QFETCH(QString, pressText);
    QFETCH(QString, releaseText);
    m_rig->useSilentEngine();
    setLink(connectType, linkModel);
    const QString keyLabelBefore = m_page->keyLabel()->text();

    (m_mouse->*pressOf(key))(1);
    QCOMPARE(m_centre->isEngineRunning(), linked);
    QCOMPARE(m_centre->popup()->isVisible(), linked);
    QCOMPARE(recordCommands(MouseCommands::kStartRecording), linked ? 1 : 0);
    QCOMPARE(Debug::isKeyDown(), linked);
    QCOMPARE(m_page->toast()->isVisible(), !linked);
    if (linked) {
        QCOMPARE(int(m_centre->currentScene()), scene);
        QCOMPARE(m_page->keyLabel()->text(), pressText + QLatin1Char('1'));
        QCOMPARE(connectType == BleConnected ? bleCommands(MouseCommands::kStartRecording)
                                             : hidCommands(MouseCommands::kStartRecording),
                 1);
    } else {
        QCOMPARE(m_page->keyLabel()->text(), keyLabelBefore);
        QCOMPARE(m_page->toast()->fadeAnimation()->state(), QAbstractAnimation::Running);
        QCOMPARE(m_page->toast()->windowOpacity(), 1.0);
    }
    QVERIFY(logText().contains(QStringLiteral("long press: linkModel %1 connectType %2").arg(linkModel).arg(connectType)));

    // The release stops the recording and ends the function, linked or not.
    const int stopsBefore = hidCommands(MouseCommands::kStopRecording);
    (m_mouse->*releaseOf(key))(3);
    QCOMPARE(m_page->keyLabel()->text(), releaseText + QLatin1Char('3'));
    QVERIFY(!Debug::isKeyDown());
    QVERIFY(!m_centre->isEngineRunning());
    if (connectType == HidConnected)
        QCOMPARE(hidCommands(MouseCommands::kStopRecording), stopsBefore + 1);
    else if (connectType == BleConnected)
        QCOMPARE(bleCommands(MouseCommands::kStopRecording), 1);
}

// The handler starts the engine, and only then is the mouse told the
// segment mode and to record: the Microsoft engine on an old system in mode
// "Multi" asks for segments in its start, and the recording gets them.
void TstDebug::engineStartsBeforeTheRecording()
{
    ControlCentreRig::useOldSystem();
    m_rig->setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Multi"));
    const int from = logText().size();
    QSignalSpy segments(m_mouse, &MouseDevice::audioWavFile);
    QSignalSpy results(m_centre->microsoftClient(), &MicrosoftSpeech::asrResult);

    emit m_mouse->signalsKeyOne130(1);
    QVERIFY(m_centre->isMultiMode());
    QVERIFY(m_mouse->wavSegmentMode());
    QVERIFY(QFileInfo(AppPaths::wavTmpDir() + QStringLiteral("/soundTmp0.wav")).isFile());
    const QString log = logText().mid(from);
    const int handler = log.indexOf(QStringLiteral("recognition start, scene 0"));
    const int recording = log.indexOf(QStringLiteral(" startRecord hid"));
    QVERIFY2(handler >= 0 && recording > handler, qPrintable(log));
    QTRY_VERIFY(m_sim->isStreaming());

    emit m_mouse->signalsKeyOne130Over(5);
    QTRY_VERIFY(!m_sim->isStreaming());
    // The last segment goes to the whole-file transcription, whose answer
    // is waited for so that it does not arrive in the next case.
    QCOMPARE(segments.count(), 1);
    QCOMPARE(segments.first().at(1).toInt(), -1);
    QVERIFY(!m_mouse->wavSegmentMode());
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty(), 15000);
}

void TstDebug::secondLongPressDuringOne_data()
{
    QTest::addColumn<int>("firstRelease");
    QTest::newRow("the voice key let go first") << 130;
    QTest::newRow("the translation key let go first") << 129;
}

void TstDebug::secondLongPressDuringOne()
{
    QFETCH(int, firstRelease);
    m_rig->useSilentEngine();
    emit m_mouse->signalsKeyOne130(1);
    QCOMPARE(title(), QStringLiteral("语音输入"));
    QCOMPARE(int(m_centre->currentScene()), int(SENCE_VOICE_INPUT));

    // The translation key during the voice key's press: nothing starts.
    emit m_mouse->signalsKeyOne129(0);
    QCOMPARE(title(), QStringLiteral("语音输入"));
    QCOMPARE(int(m_centre->currentScene()), int(SENCE_VOICE_INPUT));
    QCOMPARE(hidCommands(MouseCommands::kStartRecording), 1);
    QCOMPARE(m_page->keyLabel()->text(), QStringLiteral("按下了语音键；次数：1"));
    QVERIFY(Debug::isKeyDown());

    // Either release stops the recording and clears the flag.
    emit (m_mouse->*releaseOf(firstRelease))(2);
    QCOMPARE(hidCommands(MouseCommands::kStopRecording), 1);
    QVERIFY(!Debug::isKeyDown());
    QVERIFY(!m_centre->isEngineRunning());
    emit (m_mouse->*releaseOf(firstRelease == 130 ? 129 : 130))(2);
    QCOMPARE(hidCommands(MouseCommands::kStopRecording), 2);
    QVERIFY(!Debug::isKeyDown());

    // The flag is clear: the next long press starts.
    emit m_mouse->signalsKeyOne129(0);
    QCOMPARE(title(), QStringLiteral("语音翻译"));
    QCOMPARE(hidCommands(MouseCommands::kStartRecording), 2);
    emit m_mouse->signalsKeyOne129Over(1);
}

void TstDebug::shortPressWithoutLink_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("text");
    QTest::newRow("translation key") << 129 << "tks" << "按下了翻译键；次数：1";
    QTest::newRow("voice key") << 130 << "vks" << "按下了语音键；次数：1";
    QTest::newRow("A key") << 131 << "aas" << "按下了搜索键；次数：1";
}

void TstDebug::shortPressWithoutLink()
{
    QFETCH(int, key);
    QFETCH(QString, setting);
    QFETCH(QString, text);
    m_mouse->closeDevice();
    QCOMPARE(int(m_mouse->connectType()), int(Disconnected));
    IniFileInf::set_keydefine(setting, QStringLiteral("enter"));

    emit (m_mouse->*shortClickOf(key))(1);
    QCOMPARE(m_keys->batches().size(), 1);
    const QVector<KeyStroke> strokes = m_keys->batches().first().strokes;
    QCOMPARE(strokes.size(), 2);
    QCOMPARE(int(strokes.at(0).virtualKey), 13);
    QVERIFY(strokes.at(0).down && !strokes.at(1).down);
    QCOMPARE(m_page->keyLabel()->text(), text);
    QVERIFY(!m_page->toast()->isVisible());
    QVERIFY(!Debug::isKeyDown());
    QCOMPARE(recordCommands(MouseCommands::kStartRecording), 0);
}

void TstDebug::connectButton()
{
    el::Button* connect = m_page->connectButton();
    QCOMPARE(connect->text(), QStringLiteral("断开连接"));
    QTest::mouseClick(connect, Qt::LeftButton);
    QCOMPARE(m_page->statusLabel()->text(), QStringLiteral("设备已经连接，自动断开当前模式"));
    // The link closes a second later, not at once.
    QCOMPARE(int(m_mouse->connectType()), int(HidConnected));
    QTRY_COMPARE_WITH_TIMEOUT(m_page->statusLabel()->text(), QStringLiteral("设备关闭了"), 5000);
    QCOMPARE(connect->text(), QStringLiteral("连接设备"));
    QCOMPARE(int(m_mouse->connectType()), int(Disconnected));

    // Unlinked, the button links again.
    QSignalSpy states(m_mouse, &MouseDevice::onConnectState);
    QTest::mouseClick(connect, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(connect->text(), QStringLiteral("断开连接"), 10000);
    QCOMPARE(states.first().first().value<LinkState>(), Scanning);
    QCOMPARE(int(m_mouse->connectType()), int(HidConnected));
}

void TstDebug::infoLine()
{
    QSignalSpy info(m_page.get(), &Debug::receiveMouseInfo);
    m_mouse->getInfo();
    // The link asked for the battery before the serial was known, so only
    // the poll would ask again: ask now.
    m_mouse->getBattery(5000);
    QTRY_COMPARE(m_page->statusLabel()->text(),
                 QStringLiteral("鼠标型号：QX41;连接模式：接收器;sn: a1b2c3d4e5f6; 电量：80; 固件版本：2.3; DPI：0; 滚轮开关：0"));
    QCOMPARE(info.last().at(0).toString(), QStringLiteral("a1b2c3d4e5f6"));
    QCOMPARE(info.last().at(1).toString(), QStringLiteral("2.3"));

    // A model that looks like a place holder is shown as it is.
    info.clear();
    m_mouse->analysisData(MouseSimulator::modelFrame("TBW%2%7", 1, 0));
    QTRY_VERIFY(!info.isEmpty());
    QVERIFY2(m_page->statusLabel()->text().startsWith(QStringLiteral("鼠标型号：") + m_mouse->model() + QLatin1Char(';')),
             qPrintable(m_page->statusLabel()->text()));
    QVERIFY(m_mouse->model().contains(QStringLiteral("%2")));
}

void TstDebug::linkStatus_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("button");
    QTest::newRow("scanning") << int(Scanning) << "设备连接中" << "连接设备";
    QTest::newRow("disconnected") << int(Disconnected) << "设备关闭了" << "连接设备";
    QTest::newRow("receiver") << int(HidConnected) << "" << "断开连接";
    QTest::newRow("bluetooth") << int(BleConnected) << "" << "断开连接";
}

void TstDebug::linkStatus()
{
    QFETCH(int, state);
    QFETCH(QString, status);
    QFETCH(QString, button);
    emit m_mouse->onConnectState(Disconnected);
    emit m_mouse->onConnectState(LinkState(state));
    QCOMPARE(m_page->statusLabel()->text(), status);
    QCOMPARE(m_page->connectButton()->text(), button);
}

void TstDebug::wavTest_data()
{
    QTest::addColumn<QByteArray>("pcm");     // sound.pcm; empty: none
    QTest::addColumn<bool>("folderInPlace"); // a folder where the WAV file goes
    QTest::addColumn<qint64>("wavSize");     // -1: no WAV file
    QTest::addColumn<QString>("logLine");
    QTest::newRow("a recording") << QByteArray(3200, '\x11') << false << qint64(3244) << "";
    QTest::newRow("no recording") << QByteArray() << false << qint64(0) << "pcm2wav: cannot open";
    QTest::newRow("a folder in the way") << QByteArray(3200, '\x11') << true << qint64(-1) << "pcm2wav: cannot open";
}

void TstDebug::wavTest()
{
    QFETCH(QByteArray, pcm);
    QFETCH(bool, folderInPlace);
    QFETCH(qint64, wavSize);
    QFETCH(QString, logLine);
    QFile::remove(AppPaths::soundPcm());
    if (!pcm.isEmpty())
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    const QString wav = AppPaths::filePath(Debug::kWavTestFile);
    if (folderInPlace)
        QVERIFY(QDir().mkpath(wav));
    const int from = logText().size();

    QPushButton* test = button(QStringLiteral("pmc2wav"));
    QVERIFY(test);
    QTest::mouseClick(test, Qt::LeftButton);
    const QFileInfo written(wav);
    QCOMPARE(written.isFile() ? written.size() : qint64(-1), wavSize);
    if (wavSize > 0) {
        const QByteArray bytes = TestEnv::readFile(wav);
        QVERIFY(bytes.startsWith("RIFF"));
        QCOMPARE(bytes.mid(44), pcm);
    }
    const QString log = logText().mid(from);
    if (!logLine.isEmpty())
        QVERIFY2(log.contains(logLine), qPrintable(log));
    QVERIFY(!log.contains(QStringLiteral("File not found")));
}

void TstDebug::playback()
{
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(320, '\0')));
    QSignalSpy played(m_page->player(), &PlayPcmAudio::resultReady);
    QPushButton* play = button(QStringLiteral("播放录音"));
    QVERIFY(play);
    QTest::mouseClick(play, Qt::LeftButton);
    // Whatever the machine's audio output says, the thread reports it.
    QVERIFY(played.wait(15000));
    QTRY_VERIFY(logText().contains(QStringLiteral("playback: ")));
    QVERIFY(m_page->player()->wait(5000));
}

// The page's own dictation client: its session reaches the stand-in and
// ends, and its text goes only to its log lines, never to the pop-up.
void TstDebug::dictationTest()
{
    XFYunWebApiDomestic* client = m_page->dictationClient();
    QVERIFY(client && client != m_centre->dictationClient());
    QSignalSpy results(client, &XFYunWebApiDomestic::mAudioResultBlock);
    QPushButton* start = button(QStringLiteral("语音听写"));
    QPushButton* stop = button(QStringLiteral("松开语音听写"));
    QVERIFY(start && stop);

    QTest::mouseClick(start, Qt::LeftButton);
    QVERIFY(m_centre->popup()->isVisible());
    QCOMPARE(hidCommands(MouseCommands::kStartRecording), 1);
    QTRY_VERIFY_WITH_TIMEOUT(client->isConnected(), 10000);
    QTRY_VERIFY(m_sim->audioReportsSent() > 20);
    QTest::mouseClick(stop, Qt::LeftButton);
    QCOMPARE(hidCommands(MouseCommands::kStopRecording), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!results.isEmpty() && results.last().at(2).toInt() == XFYunWebApiDomestic::Finish, 15000);
    QCOMPARE(results.last().at(1).toString(), QStringLiteral("你好"));
    // "cn" names no Chinese or English dictation language: the minor-language host.
    IFlytekStandin& standIn = m_rig->dictationMinor;
    QCOMPARE(standIn.connections().size(), 1);
    QVERIFY2(standIn.allFaults().isEmpty(), qPrintable(standIn.allFaults().join("; ")));
    QVERIFY(!m_centre->popup()->sourceArea()->toPlainText().contains(QStringLiteral("你好")));
    QVERIFY(!m_centre->isEngineRunning());

    // The translation variant titles the pop-up and hides it at the end.
    QPushButton* translate = button(QStringLiteral("翻译听写"));
    QPushButton* translateEnd = button(QStringLiteral("松开翻译听写"));
    QVERIFY(translate && translateEnd);
    m_centre->popup()->hide();
    QTest::mouseClick(translate, Qt::LeftButton);
    QVERIFY(m_centre->popup()->isVisible());
    QCOMPARE(title(), QStringLiteral("语音翻译"));
    QCOMPARE(hidCommands(MouseCommands::kStartRecording), 2);
    QTest::mouseClick(translateEnd, Qt::LeftButton);
    QVERIFY(!m_centre->popup()->isVisible());
    QCOMPARE(hidCommands(MouseCommands::kStopRecording), 2);
    QTRY_COMPARE_WITH_TIMEOUT(standIn.connections().size(), 2, 10000);
}

void TstDebug::logSwitch()
{
    m_page->logSwitch(false);
    qInfo() << "a line while the file log is off";
    m_page->logSwitch(true);
    qInfo() << "a line while the file log is on";
    const QString log = logText();
    QVERIFY(log.contains(QStringLiteral("logSwitch  false")));
    QVERIFY(!log.contains(QStringLiteral("a line while the file log is off")));
    QVERIFY(log.contains(QStringLiteral("a line while the file log is on")));
}

void TstDebug::voiceWindowTexts()
{
    emit m_centre->speechWindowText(QStringLiteral("听到的话"));
    emit m_centre->speechWindowTraText(QStringLiteral("what was heard"));
    QCOMPARE(m_centre->popup()->sourceArea()->toPlainText(), QStringLiteral("听到的话"));
    QCOMPARE(m_centre->popup()->targetArea()->toPlainText(), QStringLiteral("what was heard"));
}

void TstDebug::relabels()
{
    m_rig->useSilentEngine();
    emit m_mouse->signalsKeyOne130(1);
    emit m_mouse->signalsKeyOne130Over(4);
    emit m_mouse->onConnectState(Disconnected);
    auto installed = std::make_unique<InstalledTranslator>();
    const MarkingTranslator& translator = installed->translator;
    QTRY_COMPARE(m_page->connectButton()->text(), MarkingTranslator::mark(QStringLiteral("连接设备")));
    QCOMPARE(m_page->statusLabel()->text(), MarkingTranslator::mark(QStringLiteral("设备关闭了")));
    // The last key event, shown again in the new language.
    QCOMPARE(m_page->keyLabel()->text(), MarkingTranslator::mark(QStringLiteral("抬起了语音键；次数：")) + "4");
    for (QPushButton* b : m_page->findChildren<QPushButton*>()) {
        bool number = false;
        b->text().toInt(&number);
        if (!number && b->text() != QLatin1String("pmc2wav"))
            QVERIFY2(b->text().startsWith(QStringLiteral("«")), qPrintable(b->text()));
    }
    for (QLabel* l : m_page->findChildren<QLabel*>())
        if (!l->text().isEmpty())
            QVERIFY2(l->text().startsWith(QStringLiteral("«")), qPrintable(l->text()));
    QCOMPARE(m_page->toast()->text(), MarkingTranslator::mark(QStringLiteral("设备还未通信，不能使用语音")));
    // The pop-up is re-labelled with the page.
    QVERIFY(translator.asked.contains(QStringLiteral("TraDialogue:复制")));
    // What comes afterwards is in the new language too.
    emit m_mouse->signalsKeyOne131ShortOver(1);
    QCOMPARE(m_page->keyLabel()->text(), MarkingTranslator::mark(QStringLiteral("按下了搜索键；次数：")) + "1");
    emit m_mouse->onInfoData();
    QVERIFY2(m_page->statusLabel()->text().startsWith(QStringLiteral("«鼠标型号：")), qPrintable(m_page->statusLabel()->text()));

    // The device report stays a device report across a change.
    installed.reset();
    QTRY_COMPARE(m_page->connectButton()->text(), QStringLiteral("连接设备"));
    QVERIFY2(m_page->statusLabel()->text().startsWith(QStringLiteral("鼠标型号：")), qPrintable(m_page->statusLabel()->text()));
    QCOMPARE(m_page->keyLabel()->text(), QStringLiteral("按下了搜索键；次数：1"));
}

void TstDebug::voiceTranslationEndToEnd_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("country"); // "cn": iFlytek's translator, else Microsoft's
    QTest::addColumn<bool>("dynamic");    // dynamic typing, else whole sentences
    QTest::addColumn<QString>("heard");   // what the speech stand-in recognises
    QTest::newRow("iFlytek, typed") << "iFlytek" << "cn" << true << "你好";
    QTest::newRow("iFlytek, whole sentences") << "iFlytek" << "cn" << false << "你好";
    QTest::newRow("Tencent, typed") << "Tencent" << "cn" << true << "实时识别";
    QTest::newRow("Microsoft, typed") << "Microsoft" << "en" << true << "Hello there.";
    QTest::newRow("Microsoft, whole sentences") << "Microsoft" << "en" << false << "Hello there.";
}

// The held translation key on the simulated mouse, through the page's
// wiring: the engine hears the mouse's audio at its stand-in, the final text
// goes to the translator stand-in with the target language picked on the
// settings page, the pop-up shows the translation, and the translation, not
// what was heard, is typed into the focused window exactly once.
void TstDebug::voiceTranslationEndToEnd()
{
    QFETCH(QString, engine);
    QFETCH(QString, country);
    QFETCH(bool, dynamic);
    QFETCH(QString, heard);
    IniFileInf::set_keydefine(QStringLiteral("country"), country);
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    if (engine == QLatin1String("iFlytek")) {
        IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("zh_cn"));
        m_rig->setVoiceSource(QStringLiteral("xunfei"));
    } else if (engine == QLatin1String("Tencent")) {
        IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("16k_zh_dialect"));
        m_rig->setVoiceSource(QStringLiteral("xunfei"));
    } else {
        IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
        m_rig->setVoiceSource(QStringLiteral("microsoft"));
    }
    // The user picks French on the translation settings page.
    {
        TraSetting settings;
        auto* target = settings.findChild<SearchButton*>(QStringLiteral("voiceTargetButton"));
        QVERIFY(target);
        QCOMPARE(target->key(), QStringLiteral("translatelangstr"));
        target->click();
        QPointer<LanguageListWidget> picker = target->openPicker();
        QVERIFY(picker && QTest::qWaitForWindowExposed(picker));
        QListWidget* list = picker->listWidget();
        QListWidgetItem* french = nullptr;
        for (int i = 0; i < list->count() && !french; ++i)
            if (list->item(i)->data(Qt::DecorationRole).toString() == QLatin1String("fr"))
                french = list->item(i);
        QVERIFY(french);
        list->scrollToItem(french);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(french).center());
        QTRY_VERIFY(!picker);
    }
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("translatelangstr")), QStringLiteral("fr"));

    TypingDesk desk;
    QVERIFY(TypingTaskQueue::instance());
    m_centre->setSecDynamicTyping(dynamic);
    // The centre's own delays (a whole sentence's paste and its finish) run
    // when the test says, so a second paste would be seen, never missed.
    ManualDelays delays;
    m_centre->setDelayedStepRunner(delays.runner());
    auto restore = qScopeGuard([this] {
        m_centre->setDelayedStepRunner({});
        m_centre->setSecDynamicTyping(true);
    });
    QSignalSpy finished(m_centre, &FunControlCenter::finishTask);
    const bool china = country == QLatin1String("cn");
    CloudStandIn& translator = china ? static_cast<CloudStandIn&>(m_rig->translate->xfyunTranslate)
                                     : m_rig->translate->azureTranslate;
    CloudStandIn& otherTranslator = china ? static_cast<CloudStandIn&>(m_rig->translate->azureTranslate)
                                          : m_rig->translate->xfyunTranslate;
    QSignalSpy shown(m_centre, &FunControlCenter::speechWindowTraText);
    const int tencentBefore = m_rig->tencent.connections().size();
    const int speechBefore = m_rig->speech->connections().size();

    emit m_mouse->signalsKeyOne129(1);
    QCOMPARE(int(m_centre->currentScene()), int(SENCE_VOICE_TRANSLATE));
    QCOMPARE(title(), QStringLiteral("语音翻译"));
    QVERIFY(m_centre->popup()->isVisible());
    QCOMPARE(hidCommands(MouseCommands::kStartRecording), 1);
    const EngineChoice::Engine picked = m_centre->currentEngine().engine;
    // Held while the mouse's audio reaches the engine's service.
    if (engine == QLatin1String("iFlytek")) {
        QCOMPARE(int(picked), int(EngineChoice::Engine::Dictation));
        QTRY_VERIFY_WITH_TIMEOUT(m_centre->dictationClient()->isConnected(), 10000);
    } else if (engine == QLatin1String("Tencent")) {
        QCOMPARE(int(picked), int(EngineChoice::Engine::Tencent));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->tencent.connections().size(), tencentBefore + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_centre->tencentClient()->webSocket()->state(), QAbstractSocket::ConnectedState,
                                  10000);
    } else {
        QCOMPARE(int(picked), int(EngineChoice::Engine::Microsoft));
        QCOMPARE(int(m_centre->currentEngine().microsoftRun), int(EngineChoice::MicrosoftRun::Stream));
        QTRY_COMPARE_WITH_TIMEOUT(m_rig->speech->connections().size(), speechBefore + 1, 10000);
    }
    const int reportsAtConnection = m_sim->audioReportsSent();
    QTRY_VERIFY_WITH_TIMEOUT(m_sim->audioReportsSent() > reportsAtConnection + 20, 10000);
    emit m_mouse->signalsKeyOne129Over(2);
    QCOMPARE(hidCommands(MouseCommands::kStopRecording), 1);

    const QString translation = QStringLiteral("[fr] ") + heard;
    QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 15000);
    QCOMPARE(shown.first().value(0).toString(), translation);
    QCOMPARE(m_centre->popup()->targetArea()->toPlainText(), translation);
    QVERIFY(m_centre->popup()->targetWidget()->isVisibleTo(m_centre->popup().data()));
    // The whole recognised text went to the chosen translator, into French.
    QCOMPARE(translator.verdicts(), QStringList{QString()});
    QCOMPARE(translator.payloads(), QList<QByteArray>{heard.toUtf8()});
    QCOMPARE(translator.targets(), QStringList{QStringLiteral("fr")});
    QCOMPARE(otherTranslator.verdicts(), QStringList());

    // Whole sentences finish the function after their paste; a typed
    // translation has no finish of its own. (Read before the typing queue
    // is drained: the drain's own finish reaches the centre too.)
    delays.runAll();
    QStringList finishes;
    for (const QList<QVariant>& call : finished)
        finishes << QString::number(call.value(0).toInt());
    QCOMPARE(finishes, dynamic ? QStringList() : QStringList{QString::number(SENCE_VOICE_TRANSLATE)});
    // Typed once, the translation and nothing of what was heard.
    QVERIFY(TypingDesk::drainTyping());
    // The drain's finish comes to the centre as a delayed step, which is
    // kept here so that it never ends a later case's function.
    QTRY_COMPARE(delays.pending(), 1);
    QCOMPARE(desk.keys->operations(), QStringList{QStringLiteral("+") + translation});
    QCOMPARE(desk.editor->text(), translation);
    if (!dynamic)
        QCOMPARE(desk.clipboard->text(), translation);
    QCOMPARE(shown.count(), 1);
    QStringList faults = engine == QLatin1String("iFlytek") ? m_rig->dictationCn.allFaults()
                                                            + m_rig->dictationMinor.allFaults()
                                                            + m_rig->dictationIntl.allFaults()
        : engine == QLatin1String("Tencent")                ? m_rig->tencent.allFaults()
                                                            : m_rig->speech->violations();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TstDebug)
#include "tst_debug.moc"
