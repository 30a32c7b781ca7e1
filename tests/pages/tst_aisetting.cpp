// The AI settings page on the fake platform: its first build makes the
// control centre (and so fetches the key set at the vendor stand-in);
// building it writes nothing and shows the stored engine, mode and switch;
// the mode reaches the control centre at once; every pick stores at once;
// the engines carry the one source's prefixes; the picker follows a change
// of region; a language change re-labels the page in place.
#include "aisetting.h"
#include "business/funcontrolcenter.h"
#include "core/setting/deploysettings.h"
#include "core/setting/searchengines.h"
#include "markingtranslator.h"
#include "netkit.h"
#include "pagecase.h"
#include "pagepictures.h"
#include "utils/loghandler.h"
#include "vendorstandin.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"
#include "widget/language/searchbutton.h"

#include <QtTest>

#include <curl/curl.h>

#include <memory>

namespace {
using PageTest::child;
using PageTest::labelTexts;

el::Select* engines(QWidget& page)
{
    return child<el::Select>(page, "searchEngineList");
}

el::Select* modes(QWidget& page)
{
    return child<el::Select>(page, "inputModeList");
}

// Keeps the list's order, so comparing the result checks the positions as well as the wording.
QStringList itemTexts(const el::Select* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

// The one centre that the pages share. It outlives the cases, so its typing mode carries over from
// one case to the next unless a page or the case sets it.
FunControlCenter& centre()
{
    return *FunControlCenter::getInstance();
}

// Where every key-set fetch of a case goes once the centre is built: nowhere
// that answers, so a fetch returns at once.
void pointAdminAtClosedPort()
{
    DeploySettings::setValue(QStringLiteral("adminBaseUrl"),
                             QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort()));
}
}

// QtTest runs the private slots in the order they are declared, and the first case depends on
// that: once a page has made the shared centre, its making cannot be observed again. init() and
// cleanup() run around each data row, not just around each function.
class TstAiSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // First: no page has made the control centre before it.
    void firstBuildMakesTheControlCentre();
    void buildingWritesNothing_data();
    void buildingWritesNothing();
    void modePicksReachTheControlCentre();
    void punctuationSwitchStoresAtOnce();
    void enginePickStoresItsPrefix_data();
    void enginePickStoresItsPrefix();
    void firstRunDefaultsShowTheirEngine_data();
    void firstRunDefaultsShowTheirEngine();
    void pickerFollowsARegionChange();
    void languageChangeRelabelsInPlace();
    void logLines();
    void picture();

private:
    // One server for the whole run, started before the first case and stopped after the last.
    StubHttpsServer m_server;
    // The surroundings of one case or data row, made anew by init().
    std::unique_ptr<PageCase> m_case;
};

void TstAiSetting::initTestCase()
{
    // A failure here makes QtTest skip all the cases.
    QVERIFY(WidgetTestKit::setUpApplication(true));
    // Done once, before any page exists that could start a fetch.
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(m_server.start());
}

void TstAiSetting::cleanupTestCase()
{
    // As at the program's end: the shared centre and its windows go while
    // the application object is still there.
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    // Stopped after the direct call above has returned. The libcurl state goes last, because no
    // transfer may follow it.
    m_server.stop();
    curl_global_cleanup();
}

void TstAiSetting::init()
{
    m_case = std::make_unique<PageCase>();
    QVERIFY(m_case->isValid());
    pointAdminAtClosedPort();
}

void TstAiSetting::cleanup()
{
    // Ends the old case before init() makes the next. Without it, the assignment in init() would
    // build the new case while the old one still existed.
    m_case.reset();
}

void TstAiSetting::firstBuildMakesTheControlCentre()
{
    // The test authority must be trusted before the page is built, as the fetch over https happens
    // during building.
    QVERIFY(!NetKit::trustTestCa(m_case->env.appDir()).isEmpty());
    VendorStandIn vendor;
    vendor.registerOn(m_server);
    vendor.applyDeploySettings(m_server);
    // From here the count starts at zero, so the comparison with 1 below covers the building of
    // the page alone.
    m_server.clearRequests();

    AiSetting page;
    // The centre was built by this page, with no parent, and fetched the key
    // set while it was built.
    QCOMPARE(m_server.requestCount(), 1);
    // Reached only when the count above was 1, so first() has an entry to return.
    QCOMPARE(m_server.requests().first().path, QStringLiteral("/api/system/v3/getKey"));
    // Having no parent, the centre is not deleted along with this page and stays for the later
    // cases.
    QCOMPARE(centre().parent(), nullptr);
    QCOMPARE(centre().keySet().iatAppId(),
             VendorStandIn::fakeKeySet().value(QStringLiteral("iat_appid")).toString());

    // Later pages share it: no second centre, no second fetch.
    FunControlCenter* first = FunControlCenter::getInstance().data();
    // Built while the first page still exists, so both use the centre at the same time.
    AiSetting second;
    QCOMPARE(FunControlCenter::getInstance().data(), first);
    QCOMPARE(m_server.requestCount(), 1);
}

// The engine and mode columns are list positions, with -1 for no selection. Entries with "=" give
// a value, possibly empty; a bare key stands for one that is not stored. The dynamic column is
// separate from mode, as the two can differ.
void TstAiSetting::buildingWritesNothing_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("dynamic");
    QTest::addColumn<bool>("punctuation");
    // The first engine's prefix, shared by the rows that are about the mode or the punctuation, so
    // that their engine is 0.
    const QStringList baidu{"searchnetstr=www.baidu.com/s?ie=UTF-8&wd="};
    // The engine's key is not mentioned here, so its first-run default stays and selects the first
    // engine.
    QTest::newRow("first run of zh_CN, nothing else") << QStringList{"input_model", "ptt"} << 0 << -1 << false << false;
    QTest::newRow("nothing stored") << QStringList{"searchnetstr", "input_model", "ptt"} << -1 << -1 << false
                                    << false;
    QTest::newRow("all empty") << QStringList{"searchnetstr=", "input_model=", "ptt="} << -1 << -1 << false << false;
    QTest::newRow("Google, dynamics, punctuation")
        << QStringList{"searchnetstr=www.google.com/search?q=", "input_model=dynamics", "ptt=1"} << 1 << 0 << true
        << true;
    QTest::newRow("Bing, whole, no punctuation")
        << QStringList{"searchnetstr=www.bing.com/search?q=", "input_model=whole", "ptt=0"} << 2 << 1 << false
        << false;
    QTest::newRow("Yahoo") << QStringList{"searchnetstr=search.yahoo.com/search?q=", "input_model=whole", "ptt=1"} << 3
                           << 1 << false << true;
    // Values the lists do not hold: no selection, nothing written.
    QTest::newRow("unlisted engine") << QStringList{"searchnetstr=www.example.org/find?q=", "input_model=whole"} << -1
                                     << 1 << false << false;
    // The stored value must equal a prefix as a whole: a scheme in front, or a space behind as in
    // the next row, leaves the list without a selection.
    QTest::newRow("engine with a scheme") << QStringList{"searchnetstr=https://www.bing.com/search?q="} << -1 << -1
                                          << false << false;
    QTest::newRow("engine with a trailing space") << QStringList{"searchnetstr=www.bing.com/search?q= "} << -1 << -1
                                                  << false << false;
    // The comparison is case-sensitive, both for the list and for typing while speaking.
    QTest::newRow("Dynamics") << baidu + QStringList{"input_model=Dynamics"} << 0 << -1 << false << false;
    QTest::newRow("whole with a space") << baidu + QStringList{"input_model=whole "} << 0 << -1 << false << false;
    // "dynamics" inside the value switches typing while speaking on, though
    // the list shows no mode for it.
    QTest::newRow("dynamics with a space") << baidu + QStringList{"input_model=dynamics "} << 0 << -1 << true << false;
    // "1" turns the switch on in the rows above; "true" does not.
    QTest::newRow("punctuation hand-edited") << baidu + QStringList{"ptt=true"} << 0 << -1 << false << false;
}

void TstAiSetting::buildingWritesNothing()
{
    QFETCH(QStringList, stored);
    QFETCH(int, engine);
    QFETCH(int, mode);
    QFETCH(bool, dynamic);
    QFETCH(bool, punctuation);
    PageCase::store(stored);
    // The opposite of what the page must hand over, so a missing call shows.
    centre().setSecDynamicTyping(!dynamic);
    // Taken after the values are stored, so a difference further down can come from the page
    // alone.
    const QByteArray before = PageCase::optionBytes();
    AiSetting page;
    QCOMPARE(PageCase::optionBytes(), before);
    // For the Google row, the centre was set to false beforehand, the engine must be 1, the mode
    // 0, and the centre must now say true.
    QCOMPARE(engines(page)->currentIndex(), engine);
    QCOMPARE(modes(page)->currentIndex(), mode);
    QCOMPARE(centre().isDynamicTyping(), dynamic);
    QCOMPARE(child<el::Switch>(page, "punctuationSwitch")->isChecked(), punctuation);
    // This order gives the numbers in the engine column their meaning: 0 to 3 from left to right.
    QCOMPARE(itemTexts(engines(page)), (QStringList{"百度", "谷歌", "必应", "Yahoo"}));
    QCOMPARE(itemTexts(modes(page)), (QStringList{"动态打字模式", "整句输入"}));
}

void TstAiSetting::modePicksReachTheControlCentre()
{
    PageCase::store({"input_model"});
    AiSetting page;
    // The shared centre may still be in dynamic mode from an earlier case; a page that finds no
    // stored mode has to turn it off.
    QVERIFY(!centre().isDynamicTyping());
    QCOMPARE(modes(page)->currentIndex(), -1);

    // The checks follow without running the event loop, so storing and telling the centre must
    // both happen within this call.
    modes(page)->setCurrentIndex(0);
    QCOMPARE(modes(page)->currentText(), QStringLiteral("动态打字模式"));
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("input_model")), QStringLiteral("dynamics"));
    QVERIFY(centre().isDynamicTyping());

    // Going back the other way shows that the centre is also switched off, not just on.
    modes(page)->setCurrentIndex(1);
    QCOMPARE(modes(page)->currentText(), QStringLiteral("整句输入"));
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("input_model")), QStringLiteral("whole"));
    QVERIFY(!centre().isDynamicTyping());
    // Nothing else was written.
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("searchnetstr")), SearchEngines::prefixes().at(0));
    // Asks whether the key exists at all, so an empty value written by the page would be noticed
    // too.
    QVERIFY(!PageCase::settings().contains(QStringLiteral("ptt")));
}

void TstAiSetting::punctuationSwitchStoresAtOnce()
{
    AiSetting page;
    auto* punctuation = child<el::Switch>(page, "punctuationSwitch");
    QVERIFY(!punctuation->isChecked());
    punctuation->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("ptt")), QStringLiteral("1"));
    // Switching off must write "0" rather than leave the old "1" in place.
    punctuation->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("ptt")), QStringLiteral("0"));
}

void TstAiSetting::enginePickStoresItsPrefix_data()
{
    QTest::addColumn<QStringList>("deploy");  // deploy.ini entries
    QTest::addColumn<int>("engine");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("Baidu") << QStringList{} << 0 << "www.baidu.com/s?ie=UTF-8&wd=";
    QTest::newRow("Google") << QStringList{} << 1 << "www.google.com/search?q=";
    QTest::newRow("Bing") << QStringList{} << 2 << "www.bing.com/search?q=";
    QTest::newRow("Yahoo") << QStringList{} << 3 << "search.yahoo.com/search?q=";
    // The deployment replaces the prefix of an engine while its place in the list stays 2.
    QTest::newRow("Bing, host of the deployment") << QStringList{"bingSearchPrefix=cn.bing.com/search?q="} << 2
                                                  << "cn.bing.com/search?q=";
}

void TstAiSetting::enginePickStoresItsPrefix()
{
    QFETCH(QStringList, deploy);
    QFETCH(int, engine);
    QFETCH(QString, prefix);
    // The first "=" separates key and value and later ones stay in the value:
    // "bingSearchPrefix=cn.bing.com/search?q=" gives "cn.bing.com/search?q=". This must come
    // before the page is built, which fills the list.
    for (const QString& entry : deploy)
        DeploySettings::setValue(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    // With no engine stored the list starts without a selection, so picking position 0 is a real
    // change as well.
    PageCase::store({"searchnetstr"});
    AiSetting page;
    QCOMPARE(engines(page)->itemData(engine).toString(), prefix);
    engines(page)->setCurrentIndex(engine);
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("searchnetstr")), prefix);
}

void TstAiSetting::firstRunDefaultsShowTheirEngine_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("deploy");
    QTest::addColumn<QString>("shown");
    // Of the three languages here, zh_CN starts with the first engine and the other two with the
    // second.
    QTest::newRow("zh_CN") << "zh_CN" << QStringList{} << "百度";
    QTest::newRow("en_US") << "en_US" << QStringList{} << "谷歌";
    QTest::newRow("ru_RU") << "ru_RU" << QStringList{} << "谷歌";
    // The defaults and the list read one source.
    QTest::newRow("zh_CN, Baidu of the deployment") << "zh_CN"
                                                    << QStringList{"baiduSearchPrefix=m.baidu.com/s?word="} << "百度";
    QTest::newRow("en_US, Google of the deployment")
        << "en_US" << QStringList{"googleSearchPrefix=www.google.co.id/search?q="} << "谷歌";
}

void TstAiSetting::firstRunDefaultsShowTheirEngine()
{
    QFETCH(QString, language);
    QFETCH(QStringList, deploy);
    QFETCH(QString, shown);
    for (const QString& entry : deploy)
        DeploySettings::setValue(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    // The old value is cleared before the language is set, so what is read back below comes from
    // this language's default. The deployment entries have to be in place by then.
    PageCase::store({"searchnetstr"});
    setLangConfig(language);
    const QString stored = IniFileInf::get_keydefine(QStringLiteral("searchnetstr"));
    AiSetting page;
    QCOMPARE(engines(page)->currentText(), shown);
    // Compares with the value read back instead of a literal, so a default and a list entry that
    // drift apart are caught.
    QCOMPARE(engines(page)->currentData().toString(), stored);
}

void TstAiSetting::pickerFollowsARegionChange()
{
    AiSetting page;
    // The same button is read throughout, so a refresh has to update it in place.
    auto* button = child<SearchButton>(page, "languageButton");
    QCOMPARE(button->type(), LanguageListWidget::VI);
    QCOMPARE(button->text(), QStringLiteral("普通话（简体）"));
    QCOMPARE(button->width(), 100);

    // The device profile's reply: a mouse sold abroad.
    PageCase::store({"country=en"});
    // Storing the region does not change the button; the page looks again when
    // refreshLanguagePicker() is called.
    QCOMPARE(button->text(), QStringLiteral("普通话（简体）"));
    page.refreshLanguagePicker();
    // The Chinese code is not in the table abroad: its first language takes over.
    QCOMPARE(button->text(), QStringLiteral("印尼语"));
    // The replacement is stored too, not merely shown.
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("listenlangstr")), QStringLiteral("id_ID"));

    // A code that the table abroad does hold is kept by the refresh, and stays stored as it was.
    PageCase::store({"listenlangstr=ms_MY"});
    page.refreshLanguagePicker();
    QCOMPARE(button->text(), QStringLiteral("马来语"));
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("listenlangstr")), QStringLiteral("ms_MY"));
}

void TstAiSetting::languageChangeRelabelsInPlace()
{
    // None of these is the first entry or an off state, so a page that fell back to its starting
    // values on a language change would be noticed.
    PageCase::store({"searchnetstr=www.bing.com/search?q=", "input_model=whole", "ptt=1"});
    AiSetting page;
    const QStringList labels = labelTexts(page);
    const QString language = child<SearchButton>(page, "languageButton")->text();
    const QByteArray before = PageCase::optionBytes();
    // Matches the stored mode "whole". Refilling the mode list by way of position 0 could switch
    // this on or store "dynamics"; the comparisons after the change would show either.
    centre().setSecDynamicTyping(false);
    {
        InstalledTranslator installed;
        // Lets the language change reach the page, as Qt delivers it through posted events.
        QCoreApplication::processEvents();
        QCOMPARE(labelTexts(page), MarkingTranslator::marked(labels));
        // Makes sure the labels compared above were really collected, since two empty lists would
        // be equal as well.
        QVERIFY(labels.contains(QStringLiteral("识别带标点")));
        // The last name carries no mark because it is not translated.
        QCOMPARE(itemTexts(engines(page)), (QStringList{MarkingTranslator::mark("百度"), MarkingTranslator::mark("谷歌"),
                                                        MarkingTranslator::mark("必应"), "Yahoo"}));
        QCOMPARE(itemTexts(modes(page)),
                 (QStringList{MarkingTranslator::mark("动态打字模式"), MarkingTranslator::mark("整句输入")}));
        QVERIFY(installed.translator.asked.contains(QStringLiteral("AiSetting:设置")));
        QCOMPARE(engines(page)->currentIndex(), 2);
        QCOMPARE(modes(page)->currentIndex(), 1);
        // The button shows the stored language again, not its placeholder.
        QCOMPARE(child<SearchButton>(page, "languageButton")->text(), language);
        QCOMPARE(PageCase::optionBytes(), before);
        QVERIFY(!centre().isDynamicTyping());
    }
    // The translator went out of scope with the block above, and this delivers the change back to
    // the source texts.
    QCoreApplication::processEvents();
    QCOMPARE(itemTexts(engines(page)), (QStringList{"百度", "谷歌", "必应", "Yahoo"}));
    QCOMPARE(engines(page)->currentIndex(), 2);
    QCOMPARE(PageCase::optionBytes(), before);
}

void TstAiSetting::logLines()
{
    PageCase::store({"searchnetstr=www.bing.com/search?q=", "input_model=whole"});
    ZymLog::installFileHandler();
    {
        AiSetting page;
        // The stored mode is position 1, so this pick is a change and accounts for the line ending
        // in "true"; building the page accounts for the one ending in "false".
        modes(page)->setCurrentIndex(0);
    }
    const QString log = QString::fromUtf8(TestEnv::readFile(AppPaths::logFile()));
    // Searched for as parts of the log, so whatever stands before or after them on a line does not
    // matter. The full-width colons, the quotes and the double spaces are part of what must match.
    for (const QString& line : {
             QStringLiteral("searchnetstr： \"www.bing.com/search?q=\""),
             QStringLiteral("searchnetstrindex： 2"),
             QStringLiteral("input_model \"whole\""),
             QStringLiteral("input_modelstrindex： 1"),
             QStringLiteral("是否开启动态打字功能:  false"),
             QStringLiteral("是否开启动态打字功能:  true"),
         })
        QVERIFY2(log.contains(line), qPrintable(line));
}

void TstAiSetting::picture()
{
    PageCase::store({"input_model=whole", "ptt=1"});
    AiSetting page;
    // The condition handed over holds once both the mode list and the language button read in
    // English; one of the two is not enough.
    PageTest::savePictures(page, QStringLiteral("ai-setting"), [&] {
        return modes(page)->currentText() == QLatin1String("Whole sentence")
            && child<SearchButton>(page, "languageButton")->text() == QLatin1String("Mandarin");
    });
}

// The class is declared in a .cpp file, so the code moc generates for it has to be included after
// it.
QTEST_MAIN(TstAiSetting)
#include "tst_aisetting.moc"
