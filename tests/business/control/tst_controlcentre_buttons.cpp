// The control centre's button actions on the fake platform: every
// short-press word to its keys or action, the long-press words of each key
// with the AI-key models' rules, the four recognition starts against the
// dictation stand-ins, and the short-press voice toggle.
#include "controlcentrerig.h"
#include "core/device/mousedevice.h"
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"
#include "fakes/fakeplatform.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "widget/capture/camainwindow.h"
#include "widget/common/cwidgetae.h"
#include "widget/tradialogue/tradialogue.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>


namespace {
// Every key-synthesis call as one text: "13d 13u" is one call with Return
// down and up.
QStringList batchTexts(const FakeKeySynth& keys)
{
    // The split into calls is kept: four calls with one transition each and one call with all four
    // give different lists.
    QStringList out;
    for (const FakeKeySynth::Batch& b : keys.batches()) {
        QStringList strokes;
        for (const KeyStroke& s : b.strokes)
            strokes << QStringLiteral("%1%2").arg(s.virtualKey).arg(s.down ? 'd' : 'u');
        out << strokes.join(QLatin1Char(' '));
    }
    return out;
}

// Reads the whole file anew on each call. The text is decoded from UTF-8 because some log lines
// are Chinese, so positions in it count QString characters, not bytes.
QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

// Where `first` appears before `second` in Log.txt, both after `from`.
bool logOrder(const QString& first, const QString& second, int from = 0)
{
    // Only the first hit of each text counts. If `second` also occurs ahead of `first`, the answer
    // is false even when it occurs again later, so `from` has to skip older entries.
    const QString log = logText();
    const int a = log.indexOf(first, from);
    const int b = log.indexOf(second, from);
    return a >= 0 && b > a;
}
}

class TstControlCentreButtons : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(ControlCentreRig::setUpProgram()); }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }
    void init();
    void cleanup();

    void shortPressWords_data();
    void shortPressWords();
    void cutShortKeysAreLogged();
    void longPressWords_data();
    void longPressWords();
    void aiKeyModels_data();
    void aiKeyModels();
    void recognitionStarts_data();
    void recognitionStarts();
    void voiceToggle();

private:
    QString title() const { return m_centre->popup()->titleLabelWidget()->text(); }
    bool animating() const { return m_centre->popup()->microphone()->isRunning(); }

    // Declared ahead of m_centre so that the centre is destroyed first, the same order cleanup
    // uses.
    std::unique_ptr<ControlCentreRig> m_rig;
    std::unique_ptr<FunControlCenter> m_centre;
    // Borrowed, like m_desktop: Platform owns both fakes, and the pointers are only for reading
    // records and setting failures.
    FakeKeySynth* m_keys = nullptr;
    FakeDesktopActions* m_desktop = nullptr;
};

// Order matters here: the rig must be started before it can build the centre, and the fakes are
// installed before a test presses anything.
void TstControlCentreButtons::init()
{
    m_rig = std::make_unique<ControlCentreRig>();
    QVERIFY(m_rig->start(ControlCentreRig::keySetCredentials()));
    m_centre = m_rig->build();
    auto keys = std::make_unique<FakeKeySynth>();
    // Taken before the move, since the unique_ptr is null afterwards.
    m_keys = keys.get();
    Platform::instance().setKeySynth(std::move(keys));
    auto desktop = std::make_unique<FakeDesktopActions>();
    m_desktop = desktop.get();
    Platform::instance().setDesktopActions(std::move(desktop));
    // Starting hidden makes a later isVisible() proof that the press itself showed the pop-up.
    m_centre->popup()->hide();
}

// The centre goes while the rig it was built from still exists. Clearing the raw pointers keeps
// the next row from reading the fakes of this one.
void TstControlCentreButtons::cleanup()
{
    m_centre.reset();
    m_rig.reset();
    m_keys = nullptr;
    m_desktop = nullptr;
}

// One row per word, with a column for every kind of effect. The zeros and empty lists are checks
// too: they say what the word must not do.
void TstControlCentreButtons::shortPressWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("akeyurl");
    QTest::addColumn<QString>("baiduHome");  // deploy.ini; empty: the default
    QTest::addColumn<int>("quitPending");
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<int>("aiPages");
    QTest::addColumn<int>("captures");
    QTest::addColumn<int>("desktopShows");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("logLine");
    const QStringList none;
    // Shortens the rows whose only effect is key strokes, or none; all the other effect columns
    // are filled with zero or empty.
    const auto keys = [](const char* name, const char* word, const QStringList& batches, const char* logLine = "") {
        QTest::newRow(name) << word << "" << "" << 0 << batches << 0 << 0 << 0 << QStringList() << logLine;
    };
    keys("enter", "enter", {"13d 13u"});
    keys("delete", "delete", {"8d 8u"}, "delete: one Backspace");
    keys("copy", "copy", {"17d", "67d", "67u", "17u"});
    keys("pac", "pac", {"17d", "86d", "86u", "17u"});
    keys("pageUp", "pageUp", {"33d", "33u"});
    keys("pageDown", "pageDown", {"34d", "34u"});
    keys("backspace", "backspace", {"8d", "8u"});
    keys("key sequence", "Ctrl+Shift+S", {"17d 16d 83d 83u 16u 17u"});
    // "noOp" is not treated apart: like the empty word it is read as a key sequence, and the log
    // reports that no main key was found.
    keys("noOp", "noOp", none, "未找到有效的主键");
    keys("empty", "", none, "未找到有效的主键");
    // Sends nothing as well, but its empty log column makes the test demand that the "no main key"
    // line is absent. That tells this word from "noOp".
    keys("velbrisk", "velbrisk", none);
    // Exact comparison: "Home" is a key-sequence text, not the desktop.
    keys("Home is a key", "Home", {"36d 36u"});
    QTest::newRow("aigpt") << "aigpt" << "" << "" << 0 << none << 1 << 0 << 0 << none << "";
    QTest::newRow("aiocrkey") << "aiocrkey" << "" << "" << 0 << none << 0 << 1 << 0 << none << "";
    // The same word as the row above; the pending quit alone keeps the capture from opening.
    QTest::newRow("aiocrkey, quit pending") << "aiocrkey" << "" << "" << 1 << none << 0 << 0 << 0 << none << "";
    QTest::newRow("home") << "home" << "" << "" << 0 << none << 0 << 0 << 1 << none << "keyDesktop";
    QTest::newRow("web") << "web" << "example.com" << "" << 0 << none << 0 << 0 << 0
                         << QStringList{"http://example.com"} << "";
    QTest::newRow("web with a path") << "web" << "example.com/a?b=c" << "" << 0 << none << 0 << 0 << 0
                                     << QStringList{"http://example.com/a?b=c"} << "";
    QTest::newRow("web without an address") << "web" << "" << "" << 0 << none << 0 << 0 << 0 << none
                                            << "not an http or https address";
    // "x" is no port number, so the address does not parse and nothing may be opened.
    QTest::newRow("web with a bad port") << "web" << "example.com:x/" << "" << 0 << none << 0 << 0 << 0 << none
                                         << "not an http or https address";
    QTest::newRow("baidu") << "baidu" << "" << "" << 0 << none << 0 << 0 << 0
                           << QStringList{"http://www.baidu.com"} << "";
    QTest::newRow("baidu elsewhere") << "baidu" << "" << "https://search.example/" << 0 << none << 0 << 0 << 0
                                     << QStringList{"https://search.example/"} << "";
    // An address that already names a scheme is judged by it: "file" is refused and logged, while
    // the https address in the row above opens as it stands.
    QTest::newRow("baidu as a file") << "baidu" << "" << "file:///etc/passwd" << 0 << none << 0 << 0 << 0 << none
                                     << "not an http or https address";
}

// Presses once and then checks every effect, so a word that does its own job and something else
// besides fails too.
void TstControlCentreButtons::shortPressWords()
{
    QFETCH(QString, word);
    QFETCH(QString, akeyurl);
    QFETCH(QString, baiduHome);
    QFETCH(int, quitPending);
    QFETCH(QStringList, batches);
    QFETCH(int, aiPages);
    QFETCH(int, captures);
    QFETCH(int, desktopShows);
    QFETCH(QStringList, opened);
    QFETCH(QString, logLine);
    QSignalSpy ai(m_centre.get(), &FunControlCenter::LongPressAiGpt);
    int openedCaptures = 0;
    // Stands in for the real screens. An empty list gives the tool nothing to capture, and the
    // counter shows whether it was asked at all.
    m_centre->captureTool()->setScreenSource([&openedCaptures] {
        ++openedCaptures;
        return QList<CaptureScreen>();
    });
    m_centre->setQuitPending(quitPending);
    IniFileInf::set_keydefine(QStringLiteral("akeyurl"), akeyurl);
    if (!baiduHome.isEmpty())
        DeploySettings::setValue(QStringLiteral("baiduHome"), baiduHome);
    // Through the A key's short press, as the mouse does it.
    IniFileInf::set_keydefine(QStringLiteral("aas"), word);
    m_centre->aKeyShortClick();
    QCOMPARE(batchTexts(*m_keys), batches);
    QCOMPARE(ai.count(), aiPages);
    // The signal has to carry 6 as its first argument; the count alone would not show a wrong
    // value.
    if (aiPages)
        QCOMPARE(ai.first().first().toInt(), 6);
    QCOMPARE(openedCaptures, captures);
    // The fake keeps requests of several kinds in one list, so desktop requests are counted apart
    // from the opened addresses below.
    int shows = 0;
    for (const FakeDesktopActions::Request& r : m_desktop->requests)
        shows += r.kind == FakeDesktopActions::Request::ShowDesktop ? 1 : 0;
    QCOMPARE(shows, desktopShows);
    QStringList urls;
    for (const QUrl& u : m_desktop->openedUrls())
        urls << u.toString();
    QCOMPARE(urls, opened);
    // None of the short-press words in the table may start a recognition; the voice toggle has its
    // own test.
    QVERIFY(!m_centre->isEngineRunning());
    // Rows without a log line still check the log: a known word must not have fallen through to
    // the key-sequence reading and failed there.
    if (!logLine.isEmpty())
        QVERIFY2(logText().contains(logLine), qPrintable(logLine));
    else
        QVERIFY(!logText().contains(QStringLiteral("未找到有效的主键")));
}

// The fake stops after one transition, so Return goes down but its release is not delivered. The
// call is still recorded whole as "13d 13u"; only the log tells that 1 of 2 arrived.
void TstControlCentreButtons::cutShortKeysAreLogged()
{
    m_keys->failAfter = 1;
    m_centre->commonShortClick(QStringLiteral("enter"));
    QCOMPARE(batchTexts(*m_keys), QStringList{"13d 13u"});
    QVERIFY(logText().contains(QStringLiteral("delivered 1 of 2 key transitions")));
}

// The five common words run on all three keys, as each key has its own setting. The extra rows
// show that words are compared with case: "VoiceInput" starts nothing, and neither does "aigpt",
// which differs from the long-press word "aiGpt" in one letter.
void TstControlCentreButtons::longPressWords_data()
{
    QTest::addColumn<QString>("key");   // "voice", "translation", "a"
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("scene");     // -1: nothing starts
    QTest::addColumn<QString>("title");
    for (const char* key : {"voice", "translation", "a"}) {
        const QString k = QLatin1String(key);
        QTest::newRow(qPrintable(k + " voiceInput")) << k << "voiceInput" << 0 << "语音输入";
        QTest::newRow(qPrintable(k + " translationKey")) << k << "translationKey" << 1 << "语音翻译";
        QTest::newRow(qPrintable(k + " aiAssistantKey")) << k << "aiAssistantKey" << 2 << "语音搜索";
        QTest::newRow(qPrintable(k + " aiGpt")) << k << "aiGpt" << 3 << "AI语音助手";
        QTest::newRow(qPrintable(k + " noOp")) << k << "noOp" << -1 << "";
    }
    QTest::newRow("voice empty") << "voice" << "" << -1 << "";
    QTest::newRow("voice VoiceInput") << "voice" << "VoiceInput" << -1 << "";
    QTest::newRow("a aigpt (a short-press word)") << "a" << "aigpt" << -1 << "";
}

// Key and word vary independently, so setting, press and release are picked by key name and the
// checks are the same for all. A new key name would fall into the last branch of each choice and
// be run as the A key.
void TstControlCentreButtons::longPressWords()
{
    QFETCH(QString, key);
    QFETCH(QString, word);
    QFETCH(int, scene);
    QFETCH(QString, title);
    m_rig->useSilentEngine();
    const QString setting = key == QLatin1String("voice") ? "vkl" : key == QLatin1String("translation") ? "tkl" : "aal";
    // Written before the press, because the centre looks the word up when the key is used.
    IniFileInf::set_keydefine(setting, word);
    const auto press = key == QLatin1String("voice") ? &FunControlCenter::voiceKeyLongPress
        : key == QLatin1String("translation") ? &FunControlCenter::translationKeyLongPress : &FunControlCenter::aKeyLongPress;
    const auto release = key == QLatin1String("voice") ? &FunControlCenter::voiceKeyRelease
        : key == QLatin1String("translation") ? &FunControlCenter::translationKeyRelease : &FunControlCenter::aKeyRelease;

    (m_centre.get()->*press)();
    if (scene < 0) {
        QVERIFY(!m_centre->isEngineRunning());
        QVERIFY(!m_centre->popup()->isVisible());
    } else {
        QVERIFY(m_centre->isEngineRunning());
        QCOMPARE(int(m_centre->currentScene()), scene);
        // The fetched `title` hides the method of that name, hence this->.
        QCOMPARE(title, this->title());
        QVERIFY(m_centre->popup()->isVisible());
        QVERIFY(animating());
    }
    (m_centre.get()->*release)();
    // The release is also sent after a press that started nothing, and must then leave everything
    // stopped.
    QVERIFY(!m_centre->isEngineRunning());
    QVERIFY(!animating());
    // The pop-up stays until the function's final result ends it.
    QCOMPARE(m_centre->popup()->isVisible(), scene >= 0);
    // Long presses act through the speech engine only; a single recorded key stroke would mean the
    // word was also taken as a short press.
    QCOMPARE(batchTexts(*m_keys), QStringList());
}

// On the two AI-key models the stored words are overruled: "enter" sends no key but opens the AI
// page, and the long press starts scene 3 whatever `tkl` says. The release still goes by `tkl`, so
// "noOp" there leaves the recognition running and endedByRelease is false.
void TstControlCentreButtons::aiKeyModels_data()
{
    QTest::addColumn<QByteArray>("model");
    QTest::addColumn<QString>("tks");
    QTest::addColumn<QString>("tkl");
    QTest::addColumn<int>("aiPages");        // from the short press
    QTest::addColumn<QStringList>("keys");   // from the short press
    QTest::addColumn<int>("scene");          // from the long press
    QTest::addColumn<bool>("endedByRelease");
    QTest::newRow("JTH906 short press opens the AI page")
        << QByteArray("JTH906") << "enter" << "translationKey" << 1 << QStringList() << 3 << true;
    QTest::newRow("JTH582 long press asks the AI, tkl noOp ends nothing")
        << QByteArray("JTH582") << "copy" << "noOp" << 1 << QStringList() << 3 << false;
    QTest::newRow("JTH582 with aiAssistantKey still asks the AI")
        << QByteArray("JTH582") << "" << "aiAssistantKey" << 1 << QStringList() << 3 << true;
    QTest::newRow("another model follows its words")
        << QByteArray("TBWQX41") << "enter" << "translationKey" << 0 << QStringList{"13d 13u"} << 1 << true;
    // "JTH5820" begins with a listed model's text, so a prefix comparison would wrongly give it
    // scene 3. It has to follow its own word, aiAssistantKey, to scene 2.
    QTest::newRow("the model text is compared exactly")
        << QByteArray("JTH5820") << "enter" << "aiAssistantKey" << 0 << QStringList{"13d 13u"} << 2 << true;
}

// Runs short press, long press and release of the translation key on one centre, then the voice
// key. The strokes are compared before the long press, so they belong to the short one alone.
void TstControlCentreButtons::aiKeyModels()
{
    QFETCH(QByteArray, model);
    QFETCH(QString, tks);
    QFETCH(QString, tkl);
    QFETCH(int, aiPages);
    QFETCH(QStringList, keys);
    QFETCH(int, scene);
    QFETCH(bool, endedByRelease);
    m_rig->useSilentEngine();
    m_rig->setModelText(model);
    // Confirms that the centre's device reports the model, since the rules under test depend on
    // it.
    QCOMPARE(m_centre->mouseDevice()->modelText(), QString::fromLatin1(model));
    IniFileInf::set_keydefine(QStringLiteral("tks"), tks);
    IniFileInf::set_keydefine(QStringLiteral("tkl"), tkl);
    QSignalSpy ai(m_centre.get(), &FunControlCenter::LongPressAiGpt);

    m_centre->translationKeyShortClick();
    QCOMPARE(ai.count(), aiPages);
    QCOMPARE(batchTexts(*m_keys), keys);

    m_centre->translationKeyLongPress();
    QVERIFY(m_centre->isEngineRunning());
    QCOMPARE(int(m_centre->currentScene()), scene);
    m_centre->translationKeyRelease();
    QCOMPARE(!m_centre->isEngineRunning(), endedByRelease);
    // The voice key keeps its own word on every model.
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("voiceInput"));
    // In the "noOp" row the recognition of scene 3 is still running at this point, so the voice
    // key must take over from it and its release must stop the engine.
    m_centre->voiceKeyLongPress();
    QCOMPARE(int(m_centre->currentScene()), 0);
    m_centre->voiceKeyRelease();
    QVERIFY(!m_centre->isEngineRunning());
}

// The settings ask for ptt 1 in each row, yet voice search expects 0, so that value has to come
// from the start function. Voice translation is the one start that does not hand over the country.
void TstControlCentreButtons::recognitionStarts_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("countryGiven");
    QTest::addColumn<int>("ptt");
    QTest::newRow("startVoice") << "startVoice" << "语音输入" << 0 << true << 1;
    QTest::newRow("startVoiceTra") << "startVoiceTra" << "语音翻译" << 1 << false << 1;
    QTest::newRow("startVoiceAss") << "startVoiceAss" << "语音搜索" << 2 << true << 0;
    QTest::newRow("startVoiceAi") << "startVoiceAi" << "AI语音助手" << 3 << true << 1;
}

void TstControlCentreButtons::recognitionStarts()
{
    QFETCH(QString, function);
    QFETCH(QString, title);
    QFETCH(int, scene);
    QFETCH(bool, countryGiven);
    QFETCH(int, ptt);
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("zh_cn"));
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("id"));
    IniFileInf::set_keydefine(QStringLiteral("ptt"), QStringLiteral("1"));
    // Segment mode left on by an earlier recording on an old system.
    ControlCentreRig::useOldSystem();
    m_rig->setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Multi"));
    m_centre->startEngine(QStringLiteral("en-US"));
    // A precondition: without segment mode on here, the later check that it is off would prove
    // nothing.
    QVERIFY(m_centre->isMultiMode());
    // What the dictation client held before: the start must replace it.
    m_centre->dictationClient()->setCountry(QStringLiteral("cn"));
    // Sets the opposite of the expected value, so a start that forgets ptt is caught: for an
    // expected 1 the client begins with 0.
    m_centre->dictationClient()->setPtt(ptt == 1 ? 0 : 1);
    // Together with the listening language "zh_cn" set above, this makes the next start pick the
    // dictation engine instead of Microsoft.
    m_rig->setVoiceSource(QStringLiteral("xunfei"));

    // Calls the function by its name in the row. invokeMethod returns false when the object has no
    // invokable method of that name, so a misspelt or renamed one fails here.
    QVERIFY(QMetaObject::invokeMethod(m_centre.get(), function.toLatin1().constData()));
    QCOMPARE(this->title(), title);
    QVERIFY(animating());
    QCOMPARE(int(m_centre->currentScene()), scene);
    QVERIFY(!m_centre->isMultiMode());
    QVERIFY(m_centre->typedText().isEmpty());
    QCOMPARE(m_centre->currentEngine().engine, EngineChoice::Engine::Dictation);
    // Connecting takes turns of the event loop, so the test polls and feeds audio only once the
    // client is connected.
    QTRY_VERIFY_WITH_TIMEOUT(m_centre->dictationClient()->isConnected(), 15000);
    m_rig->feedAudio(ControlCentreRig::speechPcm());
    // The same word ends all four functions here, not just voice translation.
    m_centre->stopKeyFunction(QStringLiteral("translationKey"));
    QVERIFY(!animating());

    // Voice translation keeps the country the client had: the mainland service.
    IFlytekStandin& server = countryGiven ? m_rig->dictationIntl : m_rig->dictationCn;
    QTRY_VERIFY_WITH_TIMEOUT(server.connections().value(0).ended, 15000);
    // The other service must not have been contacted at all, not even before the right one.
    QCOMPARE((countryGiven ? m_rig->dictationCn : m_rig->dictationIntl).connections().size(), 0);
    // A missing ptt reads as -1 and matches neither 0 nor 1, so leaving it out is not mistaken for
    // 0.
    QCOMPARE(server.business(0).value(QStringLiteral("ptt")).toInt(-1), ptt);
    QCOMPARE(server.allFaults(), QStringList());
}

// Three presses give on, off, on. The third shows that a stopped toggle can be started again, with
// the same order of steps as the first time.
void TstControlCentreButtons::voiceToggle()
{
    m_rig->useSilentEngine();
    IniFileInf::set_keydefine(QStringLiteral("vks"), QStringLiteral("voiceInput"));
    for (int press = 1; press <= 3; ++press) {
        // Marks the end of the log before the press. Without it, press 3 would be satisfied by the
        // start lines press 1 had written.
        const int logFrom = logText().size();
        m_centre->voiceKeyShortClick();
        const bool on = press % 2 == 1;
        QCOMPARE(m_centre->isVoiceToggleOn(), on);
        QCOMPARE(m_centre->isEngineRunning(), on);
        if (on) {
            // The recording first, then the engine; the pop-up shows voice input.
            QVERIFY(logOrder(QStringLiteral("startRecord"), QStringLiteral("speech engine start:"), logFrom));
            QCOMPARE(int(m_centre->currentScene()), 0);
            QCOMPARE(title(), QStringLiteral("语音输入"));
            QVERIFY(animating());
        } else {
            // Stopping runs in the reverse order of starting: the engine first, then the
            // recording.
            QVERIFY(logOrder(QStringLiteral("speech engine stop:"), QStringLiteral("stopRecord"), logFrom));
            QVERIFY(!animating());
        }
    }
    // The word "voiceInput" must be taken as the toggle on each press and not be tried as a key
    // sequence.
    QCOMPARE(batchTexts(*m_keys), QStringList());
}

// Supplies main() with a QApplication, which the centre's widgets need. The moc include after it
// is required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TstControlCentreButtons)
#include "tst_controlcentre_buttons.moc"
