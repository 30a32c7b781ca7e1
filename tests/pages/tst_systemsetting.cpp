// The system settings page: the display language and its translation, start
// at log-in through the XDG autostart entry, the log switch, the log upload
// at the vendor stand-in and its result box, the serial's copy menu, and
// pictures of the page in Chinese and in English.
#include "boxrecorder.h"
#include "core/setting/inifileinf.h"
#include "core/setting/interfacetranslator.h"
#include "core/upload/logupload.h"
#include "fakes/fakeplatform.h"
#include "imageprobe.h"
#include "platform/linux/desktopautostart.h"
#include "systemsetting.h"
#include "testenv.h"
#include "updatedialogue.h"
#include "utils/apppaths.h"
#include "vendorcase.h"
#include "widget/el/button.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"
#include "widgettestkit.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <curl/curl.h>

#include <memory>

namespace {
// The date every upload in these cases believes it is. It reappears as the 20261218 folder in the
// expected object names, so the two change together.
const QDate kToday(2026, 12, 18);

// Matches both the object name and the type, at any depth below the page. findChild gives null
// when either differs, so the names used in the cases have to follow the page's own.
template <class T>
T* child(QWidget& page, const char* name)
{
    return page.findChild<T*>(QLatin1String(name));
}

// XDG_CONFIG_HOME pointed at a folder of the case's own.
class ConfigHome {
public:
    // The old value is read in the initialiser list, before the body overwrites the variable, so
    // m_saved holds what was set outside the case.
    ConfigHome()
        : m_saved(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    }
    // This body runs before the members are destroyed, so the variable stops pointing at the
    // temporary folder before that folder is deleted.
    ~ConfigHome() { qputenv("XDG_CONFIG_HOME", m_saved); }
    // Only joins the name to the folder; neither the file nor its parent folders are created.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// Wants the whole text to be equal, not a part of it, and looks at labels at any depth, whether
// visible or not.
bool hasLabel(QWidget& page, const QString& text)
{
    for (QLabel* label : page.findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    return false;
}
}

// One server serves the whole run, while init() and cleanup() run around every data row, so each
// row gets its own VendorCase and leaves no translator or upload date to the next. A slot ending
// in _data fills the table for the slot of the same name without it.
class TstSystemSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void storedLanguageSelected_data();
    void storedLanguageSelected();
    void choosingLoadsItsTranslation_data();
    void choosingLoadsItsTranslation();
    void chineseReplacesTheStartupLanguage();

    void startAtLogin_data();
    void startAtLogin();

    void logSwitchStoresAndSignals();

    void uploadResultTexts_data();
    void uploadResultTexts();
    void logUploadAtStandIn_data();
    void logUploadAtStandIn();

    void copyMenu_data();
    void copyMenu();

    void picturesInChineseAndEnglish();

private:
    StubHttpsServer m_server;
    // Built on m_server, which is declared first and therefore destroyed after it.
    std::unique_ptr<VendorCase> m_case;
    // Has no parent, so this class owns it. Only chineseReplacesTheStartupLanguage() sets it;
    // elsewhere it stays null.
    QTranslator* m_startupTranslator = nullptr;
};

// curl's global set-up comes before any case can start an upload, because curl wants it done once,
// ahead of its other calls.
void TstSystemSetting::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0.53"));
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(m_server.start());
}

// The order matters: pool threads finish first, then the server they may be talking to stops, and
// curl's global state goes last, since it must not be freed while a thread still uses it.
void TstSystemSetting::cleanupTestCase()
{
    UpdateDialogue::releaseInstance();
    QThreadPool::globalInstance()->waitForDone();
    m_server.stop();
    curl_global_cleanup();
}

void TstSystemSetting::init()
{
    m_case = std::make_unique<VendorCase>(m_server);
    QVERIFY(m_case->isValid());
    // Only the date is replaced; the other members keep what a default IdSources holds. With today
    // fixed, the upload's folder can be compared as plain text. cleanup() undoes this.
    LogUpload::IdSources sources;
    sources.today = [] { return kToday; };
    LogUpload::setIdSources(sources);
}

void TstSystemSetting::cleanup()
{
    // Every case starts with no interface translation, as a fresh program would.
    if (QTranslator* current = InterfaceTranslator::current())
        QCoreApplication::removeTranslator(current);
    // Deleting null does nothing, so rows that never made a translator pass through here too. The
    // pointer is cleared because cleanup() runs again after the next row.
    delete m_startupTranslator;
    m_startupTranslator = nullptr;
    UpdateDialogue::releaseInstance();
    LogUpload::resetIdSources();
    m_case.reset();
}

void TstSystemSetting::storedLanguageSelected_data()
{
    QTest::addColumn<QString>("sysLang");
    // Positions as in choosingLoadsItsTranslation_data(): en_US is 1, zh_HK is 4, ru_RU is 8. The
    // stored values that are not in the list are expected to show entry 0, the same one as zh_CN.
    QTest::addColumn<int>("index");
    QTest::newRow("Hong Kong: traditional Chinese") << "zh_HK" << 4;
    QTest::newRow("zh_Hant is not a listed locale") << "zh_Hant" << 0;
    QTest::newRow("French is not in the list") << "fr_FR" << 0;
    QTest::newRow("nothing stored") << "" << 0;
    QTest::newRow("English") << "en_US" << 1;
    QTest::newRow("Russian, last") << "ru_RU" << 8;
}

void TstSystemSetting::storedLanguageSelected()
{
    QFETCH(QString, sysLang);
    QFETCH(int, index);
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), sysLang);
    // Read after the case's own write, so the comparison below sees only what building the page
    // does to the file.
    const QByteArray before = TestEnv::readFile(AppPaths::optionIni());
    SystemSetting page;
    QCOMPARE(child<el::Select>(page, "languageCombo")->currentIndex(), index);
    // Nine entries, which makes 8, the Russian row, the last valid index.
    QCOMPARE(child<el::Select>(page, "languageCombo")->count(), 9);
    // Showing the stored choice neither stores nor installs anything.
    QCOMPARE(TestEnv::readFile(AppPaths::optionIni()), before);
    QVERIFY(!InterfaceTranslator::current());
}

// The stored code and the file's name need not agree: id_ID is served by pexora_id.qm and zh_HK by
// pexora_zh_Hant.qm. Hence separate columns for the two.
void TstSystemSetting::choosingLoadsItsTranslation_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("file");
    QTest::newRow("中文") << 0 << "zh_CN" << "pexora_zh_CN.qm";
    QTest::newRow("English") << 1 << "en_US" << "pexora_en_US.qm";
    QTest::newRow("Indonesia") << 2 << "id_ID" << "pexora_id.qm";
    QTest::newRow("한국어") << 3 << "ko_KR" << "pexora_ko.qm";
    QTest::newRow("中文繁體") << 4 << "zh_HK" << "pexora_zh_Hant.qm";
    QTest::newRow("日本語") << 5 << "ja_JP" << "pexora_ja.qm";
    QTest::newRow("Tiếng Việt") << 6 << "vi_VN" << "pexora_vi.qm";
    QTest::newRow("Español") << 7 << "es_ES" << "pexora_es.qm";
    QTest::newRow("Русский") << 8 << "ru_RU" << "pexora_ru_RU.qm";
}

void TstSystemSetting::choosingLoadsItsTranslation()
{
    QFETCH(int, index);
    QFETCH(QString, stored);
    QFETCH(QString, file);
    // Start on another language, so every row is a change.
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), index == 1 ? QStringLiteral("zh_CN") : QStringLiteral("en_US"));
    SystemSetting page;
    // Qt Test also fails the case if an expected message never comes, so this checks the log line
    // as well. The line carries the locale's name, not the file found: for index 4 it says
    // pexora_zh_HK.qm, while the file checked at the end is pexora_zh_Hant.qm.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Successfully loaded translation file: \":/i18n/pexora_%1.qm\"")
                                                    .arg(QLocale(stored).name())));
    child<el::Select>(page, "languageCombo")->setCurrentIndex(index);
    // Read without waiting: storing the choice and installing the translator both have to happen
    // inside setCurrentIndex().
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("sysLang")), stored);
    QTranslator* installed = InterfaceTranslator::current();
    QVERIFY(installed);
    // As a child of the page the translator is deleted with it, so cleanup() has no need to delete
    // this one.
    QCOMPARE(installed->parent(), &page);
    QCOMPARE(QFileInfo(installed->filePath()).fileName(), file);
}

void TstSystemSetting::chineseReplacesTheStartupLanguage()
{
    // Start-up installed English, as for a stored en_US.
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("en_US"));
    m_startupTranslator = new QTranslator;
    QVERIFY(m_startupTranslator->load(QLocale(QStringLiteral("en_US")), QStringLiteral("pexora"), QStringLiteral("_"),
                                      QStringLiteral(":/i18n")));
    // Installed before the page is built, so that the page comes up in English and the later
    // change to Chinese has something to replace.
    InterfaceTranslator::install(m_startupTranslator);
    SystemSetting page;
    QCOMPARE(child<el::Button>(page, "checkUpdateButton")->text(), QStringLiteral("Check for updates"));
    QVERIFY(hasLabel(page, QStringLiteral("General")));

    child<el::Select>(page, "languageCombo")->setCurrentIndex(0);
    // The Chinese file has none of the page's texts: only with the English
    // translator gone do the Chinese sources show.
    QTRY_COMPARE(child<el::Button>(page, "checkUpdateButton")->text(), QStringLiteral("检查更新"));
    QVERIFY(hasLabel(page, QStringLiteral("通用设置")));
    QVERIFY(hasLabel(page, QStringLiteral("序列号")));
    QCOMPARE(child<el::Button>(page, "uploadButton")->text(), QStringLiteral("日志上传"));
    // Asks Qt directly, without the page. translate() hands back the source text when no installed
    // translator knows it, so a leftover English translator would answer "Upload log" here.
    QCOMPARE(QCoreApplication::translate("SystemSetting", "日志上传"), QStringLiteral("日志上传"));

    // And back: English answers again.
    child<el::Select>(page, "languageCombo")->setCurrentIndex(1);
    // Qt posts the language change to the windows, so the page re-labels itself only once events
    // are processed. QTRY_COMPARE does that while it waits; a plain compare could still read the
    // Chinese text.
    QTRY_COMPARE(child<el::Button>(page, "uploadButton")->text(), QStringLiteral("Upload log"));
}

void TstSystemSetting::startAtLogin_data()
{
    QTest::addColumn<QString>("before");     // "none", "stored" (this program), "other", "blocked"
    QTest::addColumn<QString>("bootUp");     // option BootUp before
    QTest::addColumn<bool>("switchOn");      // what the user switches to
    QTest::addColumn<QString>("entryAfter"); // "none", "program", "untouched"
    QTest::addColumn<QString>("bootUpAfter");
    QTest::addColumn<bool>("switchAfter");
    QTest::newRow("on") << "none" << "0" << true << "program" << "1" << true;
    // The entry already names this program although the option says 0. Switching on finds nothing
    // to do: the entry keeps its bytes and BootUp stays 0, yet the switch ends up on.
    QTest::newRow("on while stored: nothing written") << "stored" << "0" << true << "untouched" << "0" << true;
    QTest::newRow("on over another program's entry") << "other" << "0" << true << "program" << "1" << true;
    QTest::newRow("off") << "stored" << "1" << false << "none" << "0" << false;
    // With a plain file where the folder should be, the entry cannot be written. The switch goes
    // back to off and BootUp keeps its 0.
    QTest::newRow("on, autostart folder is a file") << "blocked" << "0" << true << "none" << "0" << false;
}

void TstSystemSetting::startAtLogin()
{
    QFETCH(QString, before);
    QFETCH(QString, bootUp);
    QFETCH(bool, switchOn);
    QFETCH(QString, entryAfter);
    QFETCH(QString, bootUpAfter);
    QFETCH(bool, switchAfter);
    // Has to exist before anything touches the autostart entry, or the case would work on the
    // entry of the user running it.
    ConfigHome config;
    const QString program = QCoreApplication::applicationFilePath();
    const QString entry = config.path(QStringLiteral("autostart/Zym.desktop"));
    QByteArray entryBefore;
    if (before == QLatin1String("stored") || before == QLatin1String("other")) {
        // The program's own class writes the starting entry, so its format is the real one.
        // "stored" and "other" differ only in the command: this program's path or /opt/old/Zym.
        QVERIFY(DesktopAutostart().setEnabled(true, before == QLatin1String("stored") ? program
                                                                                     : QStringLiteral("/opt/old/Zym")));
        // A mark of this file's own: a rewrite would lose it.
        QFile file(entry);
        QVERIFY(file.open(QIODevice::Append));
        file.write("# left as it was\n");
        file.close();
        entryBefore = TestEnv::readFile(entry);
    } else if (before == QLatin1String("blocked")) {
        QVERIFY(TestEnv::writeFile(config.path(QStringLiteral("autostart")), "not a folder"));
    }
    IniFileInf::set_keydefine(QStringLiteral("BootUp"), bootUp);

    SystemSetting page;
    auto* bootUpSwitch = child<el::Switch>(page, "bootUpSwitch");
    // When built, the page goes by the BootUp option, not by the entry on disk: in the "on while
    // stored" row the entry exists and the switch still starts off.
    QCOMPARE(bootUpSwitch->isChecked(), bootUp == QLatin1String("1"));
    // A check on the table itself. click() can only flip the switch, so a row has to start from
    // the opposite of what the user switches to.
    QCOMPARE(!bootUpSwitch->isChecked(), switchOn);
    // Attached after the page is built, so changes made while it reads the option are not counted.
    QSignalSpy toggles(bootUpSwitch, &QAbstractButton::toggled);
    if (before == QLatin1String("blocked"))
        QTest::ignoreMessage(QtWarningMsg, "boot up failed");
    bootUpSwitch->click();

    QCOMPARE(bootUpSwitch->isChecked(), switchAfter);
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("BootUp")), bootUpAfter);
    DesktopAutostart autostart;
    if (entryAfter == QLatin1String("none")) {
        QVERIFY(!QFileInfo(entry).isFile());
        QCOMPARE(autostart.storedCommand(), QString());
    } else {
        // For the "other" row this shows that /opt/old/Zym was replaced by this program's path.
        QCOMPARE(autostart.storedCommand(), program);
        QVERIFY(autostart.isEnabled());
        if (entryAfter == QLatin1String("untouched"))
            QCOMPARE(TestEnv::readFile(entry), entryBefore);
        else
            QVERIFY(!TestEnv::readFile(entry).contains("# left as it was"));
    }
    if (before == QLatin1String("blocked"))
        QCOMPARE(toggles.count(), 1);  // the click's own: turning back is silent
}

void TstSystemSetting::logSwitchStoresAndSignals()
{
    IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
    SystemSetting page;
    auto* logSwitch = child<el::Switch>(page, "logSwitch");
    QVERIFY(logSwitch->isChecked());
    QSignalSpy spy(&page, &SystemSetting::logSwitchSign);
    logSwitch->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("isLog")), QStringLiteral("0"));
    logSwitch->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("isLog")), QStringLiteral("1"));
    // One signal for each click, carrying the new state: first off, then on.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toBool(), false);
    QCOMPARE(spy.at(1).at(0).toBool(), true);
}

void TstSystemSetting::uploadResultTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("stored") << 0 << "上传成功";
    QTest::newRow("server busy") << 1 << "上传失败\nThe server is busy. Please try again later.";
    QTest::newRow("no log file") << 2 << "上传失败\nNo log file was detected.";
    // Codes outside 0 to 2 share this text, above the range and below it. The comparison is exact,
    // so the spelling has to stay that of the page's string.
    QTest::newRow("unknown code") << 7 << "上传失败\nUnknow Error";
    QTest::newRow("negative code") << -1 << "上传失败\nUnknow Error";
}

void TstSystemSetting::uploadResultTexts()
{
    QFETCH(int, code);
    QTEST(SystemSetting::uploadResultText(code), "text");
}

void TstSystemSetting::logUploadAtStandIn_data()
{
    QTest::addColumn<bool>("hasLog");
    QTest::addColumn<bool>("tokenIsPage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("stored");
    // Made of the fixed date from init() and the serial the case gives to showMouseInfo().
    const QString folder = QStringLiteral("upload/log/20261218/SN-0042/");
    QTest::newRow("stored: both files arrive") << true << false << "上传成功"
                                               << QStringList{folder + "Log.txt", folder + "sound.pcm"};
    // The page comes with status 200, so it is the unreadable body that makes the upload fail. The
    // user sees the text of code 1, and nothing is stored.
    QTest::newRow("token reply is not JSON") << true << true << "上传失败\nThe server is busy. Please try again later."
                                             << QStringList();
    QTest::newRow("no Log.txt") << false << false << "上传失败\nNo log file was detected." << QStringList();
}

void TstSystemSetting::logUploadAtStandIn()
{
    QFETCH(bool, hasLog);
    QFETCH(bool, tokenIsPage);
    QFETCH(QString, text);
    QFETCH(QStringList, stored);
    if (hasLog)
        QVERIFY(TestEnv::writeFile(AppPaths::logFile(), "2026-12-18 a line\r\n"));
    // Written in every row, so in the "no Log.txt" row the missing log alone ends the upload,
    // before any request is sent.
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), QByteArray(320, '\x22')));
    if (tokenIsPage)
        m_server.replyToRequest(0, StubReply::text("<html>maintenance</html>", 200));

    SystemSetting page;
    auto* upload = child<el::Button>(page, "uploadButton");
    // Starts as true, the wrong answer, so the check below passes only if the recorder really ran
    // and found the button disabled.
    bool enabledWhileShown = true;
    BoxRecorder recorder([&](const MessageBoxSeam::Box&) { enabledWhileShown = upload->isEnabled(); });
    page.showMouseInfo(QStringLiteral("SN-0042"), QStringLiteral("1.0.7"));
    upload->click();
    QVERIFY(!upload->isEnabled());
    // A second click meanwhile starts nothing.
    upload->click();
    // The upload finishes in its own time, so the case keeps handling events until the box
    // appears, for 20 seconds at most.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.boxes.size(), 1, 20000);
    QVERIFY(!enabledWhileShown);
    QVERIFY(upload->isEnabled());
    const MessageBoxSeam::Box box = recorder.boxes.first();
    QCOMPARE(box.kind, MessageBoxSeam::Box::Information);
    QCOMPARE(box.parent, nullptr);
    QCOMPARE(box.title, QStringLiteral("日志上传"));
    QCOMPARE(box.buttonText, QStringLiteral("确定"));
    QCOMPARE(box.text, text);
    QStringList keys = m_case->vendor.storedObjects().keys();
    keys.sort();
    QCOMPARE(keys, stored);
    if (hasLog)
        QCOMPARE(m_server.requests().first().formField(QStringLiteral("path")),
                 QStringLiteral("upload/log/20261218/SN-0042/"));
    else
        QCOMPARE(m_server.requestCount(), 0);
    // Lets events still waiting run, so that a second box from the ignored click would be counted.
    QCoreApplication::processEvents();
    QCOMPARE(recorder.boxes.size(), 1);
}

void TstSystemSetting::copyMenu_data()
{
    QTest::addColumn<int>("selectFrom");  // -1: nothing selected
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("copied");
    QTest::newRow("no selection: disabled") << -1 << 0 << false << "";
    // Counted from 0 in the seven characters of SN-0042: the 0 after the dash is at 3, and four
    // characters from there give 0042.
    QTest::newRow("part of the serial") << 3 << 4 << true << "0042";
    QTest::newRow("all of it") << 0 << 7 << true << "SN-0042";
}

void TstSystemSetting::copyMenu()
{
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(bool, enabled);
    QFETCH(QString, copied);
    auto clipboard = std::make_unique<FakeClipboard>();
    // The platform takes ownership on the next line; this plain pointer stays for reading what was
    // copied.
    FakeClipboard* fake = clipboard.get();
    Platform::instance().setClipboard(std::move(clipboard));
    SystemSetting page;
    page.showMouseInfo(QStringLiteral("SN-0042"), QStringLiteral("1.0.7"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* serial = child<QLabel>(page, "serialValue");
    QCOMPARE(serial->text(), QStringLiteral("SN-0042"));
    QCOMPARE(child<QLabel>(page, "firmwareValue")->text(), QStringLiteral("1.0.7"));
    if (selectFrom >= 0)
        serial->setSelection(selectFrom, selectLength);

    QStringList texts;
    int minimumWidth = 0;
    // Starts as the opposite of the expected value, so a menu that was never examined cannot pass.
    bool actionEnabled = !enabled;
    bool shown = false;
    // Queued before the event is sent, because sendEvent() does not return while the menu is open.
    // The menu's own event loop runs this, which looks at the menu, uses it and closes it.
    QTimer::singleShot(0, serial, [&] {
        QMenu* menu = serial->findChild<QMenu*>();
        // Leaving here keeps shown false, and the case fails at that check once sendEvent()
        // returns.
        if (!menu)
            return;
        shown = menu->isVisible();
        minimumWidth = menu->minimumWidth();
        for (QAction* action : menu->actions()) {
            texts << action->text();
            actionEnabled = action->isEnabled();
        }
        if (actionEnabled)
            menu->actions().first()->trigger();
        // Ends the menu's event loop; without it sendEvent() would go on waiting for a user.
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), serial->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(serial, &event);

    QVERIFY(shown);
    QCOMPARE(texts, QStringList{QStringLiteral("复制")});
    QCOMPARE(minimumWidth, 200);
    QCOMPARE(actionEnabled, enabled);
    // With nothing selected the fake must have received no call at all, not even one with an empty
    // text.
    QCOMPARE(fake->textsSet, copied.isEmpty() ? QStringList() : QStringList{copied});
    // The menu is gone once it closed.
    QTRY_VERIFY(!serial->findChild<QMenu*>());
}

void TstSystemSetting::picturesInChineseAndEnglish()
{
    const QString dir = WidgetTestKit::outputDir(QStringLiteral("system-setting"));
    IniFileInf::set_keydefine(QStringLiteral("BootUp"), QStringLiteral("1"));
    IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("1"));
    SystemSetting page;
    page.resize(800, 560);
    page.setStyleSheet(QStringLiteral("SystemSetting { background: white; }"));
    // A QWidget subclass paints a style sheet's background only with this attribute. The white
    // matters because the ink count below is taken against white.
    page.setAttribute(Qt::WA_StyledBackground);
    page.showMouseInfo(QStringLiteral("SN-0042"), QStringLiteral("1.0.7"));
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::qWait(200);  // the switches' thumbs slide into place
    const QImage chinese = page.grab().toImage();
    QVERIFY(chinese.save(QDir(dir).filePath(QStringLiteral("system-setting-zh.png"))));

    child<el::Select>(page, "languageCombo")->setCurrentIndex(1);
    QTRY_COMPARE(child<el::Button>(page, "uploadButton")->text(), QStringLiteral("Upload log"));
    QTest::qWait(50);
    const QImage english = page.grab().toImage();
    QVERIFY(english.save(QDir(dir).filePath(QStringLiteral("system-setting-en.png"))));

    // Both pictures carry the page's text, and they differ where the language does.
    const QRect labels(60, 0, 260, chinese.height() / chinese.devicePixelRatio());
    QVERIFY(ImageProbe::inkPixels(chinese, labels, Qt::white) > 500);
    QVERIFY(ImageProbe::inkPixels(english, labels, Qt::white) > 500);
    // Compares only the label area, so a difference elsewhere on the page does not count as a
    // change of language.
    QVERIFY(chinese.copy(labels) != english.copy(labels));
    qInfo().noquote() << "system settings pictures in" << dir;
}

// Supplies main(), which creates the QApplication and runs the slots in the order they are
// declared. The .moc file is included after it because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TstSystemSetting)
#include "tst_systemsetting.moc"
