// The translation settings page on the fake platform: building it writes
// nothing and shows the stored switches and languages; the selected-text
// switch follows the global mouse hook from the start and at every toggle;
// the screenshot switch only stores; the pickers follow a change of region;
// a language change re-labels the page and keeps every setting.
#include "markingtranslator.h"
#include "pagecase.h"
#include "pagepictures.h"
#include "trasetting.h"
#include "widget/el/switch.h"
#include "widget/language/searchbutton.h"

#include <QtTest>

#include <memory>

namespace {
using PageTest::child;
using PageTest::labelTexts;

// The six pickers in the order of the language types, VI to WT.
const char* const kPickers[] = {"voiceSourceButton", "voiceTargetButton", "shotSourceButton",
                                "shotTargetButton",  "wordSourceButton",  "wordTargetButton"};

QStringList pickerTexts(QWidget& page)
{
    QStringList texts;
    for (const char* name : kPickers)
        texts << child<SearchButton>(page, name)->text();
    return texts;
}

}

class TstTraSetting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buildingWritesNothing_data();
    void buildingWritesNothing();
    void pickersShowTheStoredLanguages();
    void wordSwitchInstallsAndRemovesTheHook();
    void wordOffAtStartRemovesAnEarlierHook();
    void shotSwitchOnlyStores();
    void pickersFollowARegionChange_data();
    void pickersFollowARegionChange();
    void languageChangeRelabels();
    void picture();

private:
    std::unique_ptr<PageCase> m_case;
};

void TstTraSetting::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

void TstTraSetting::init()
{
    m_case = std::make_unique<PageCase>();
    QVERIFY(m_case->isValid());
}

void TstTraSetting::cleanup()
{
    m_case.reset();
}

void TstTraSetting::buildingWritesNothing_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("wordOn");
    QTest::addColumn<bool>("shotOn");
    QTest::newRow("both on") << QStringList{"screenword=1", "sysocrkey=1"} << true << true;
    QTest::newRow("both off") << QStringList{"screenword=0", "sysocrkey=0"} << false << false;
    QTest::newRow("both empty") << QStringList{"screenword=", "sysocrkey="} << false << false;
    QTest::newRow("neither stored") << QStringList{"screenword", "sysocrkey"} << false << false;
    QTest::newRow("word on, shot empty") << QStringList{"screenword=1", "sysocrkey"} << true << false;
    QTest::newRow("word empty, shot on") << QStringList{"screenword", "sysocrkey=1"} << false << true;
    // Only "1" is on.
    QTest::newRow("hand-edited") << QStringList{"screenword=true", "sysocrkey= 1"} << false << false;
}

void TstTraSetting::buildingWritesNothing()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, wordOn);
    QFETCH(bool, shotOn);
    PageCase::store(stored);
    const QByteArray before = PageCase::optionBytes();
    TraSetting page;
    QCOMPARE(PageCase::optionBytes(), before);
    QCOMPARE(child<el::Switch>(page, "wordSwitch")->isChecked(), wordOn);
    QCOMPARE(child<el::Switch>(page, "shotSwitch")->isChecked(), shotOn);
    // The hook is there exactly when the stored choice says so.
    QCOMPARE(m_case->monitor()->isRunning(), wordOn);
    QCOMPARE(m_case->dragEvents(), wordOn ? 1 : 0);
}

void TstTraSetting::pickersShowTheStoredLanguages()
{
    TraSetting page;
    const LanguageListWidget::LanguageListWidgetType types[] = {LanguageListWidget::VI, LanguageListWidget::VT,
                                                                LanguageListWidget::OI, LanguageListWidget::OT,
                                                                LanguageListWidget::WI, LanguageListWidget::WT};
    const char* const keys[] = {"listenlangstr",    "translatelangstr", "ocrsourcelangstr",
                                "ocrtargetlangstr", "screenlangstr",    "screentranlangstr"};
    for (int i = 0; i < 6; ++i) {
        auto* button = child<SearchButton>(page, kPickers[i]);
        QVERIFY2(button, kPickers[i]);
        QCOMPARE(button->type(), types[i]);
        QCOMPARE(button->key(), QString::fromLatin1(keys[i]));
        QCOMPARE(button->window(), &page);
    }
    // zh_CN's first-run languages, named in the Chinese tables.
    QCOMPARE(pickerTexts(page), (QStringList{"普通话（简体）", "英语", "中文(简体)", "英语", "中文(简体)", "英语"}));
    QCOMPARE(child<SearchButton>(page, "voiceTargetButton")->width(), 100);
    QCOMPARE(child<SearchButton>(page, "voiceTargetButton")->minimumWidth(), 100);
}

void TstTraSetting::wordSwitchInstallsAndRemovesTheHook()
{
    PageCase::store({"screenword=1"});
    TraSetting page;
    // Installed while the page was built, before anyone opened it.
    QVERIFY(m_case->monitor()->isRunning());
    QCOMPARE(m_case->dragEvents(), 1);

    auto* wordSwitch = child<el::Switch>(page, "wordSwitch");
    wordSwitch->click();
    QVERIFY(!wordSwitch->isChecked());
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("screenword")), QStringLiteral("0"));
    QVERIFY(!m_case->monitor()->isRunning());
    QCOMPARE(m_case->dragEvents(), 0);

    wordSwitch->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("screenword")), QStringLiteral("1"));
    QVERIFY(m_case->monitor()->isRunning());
    QCOMPARE(m_case->dragEvents(), 1);
    // The other switch's setting was never touched.
    QVERIFY(!PageCase::settings().contains(QStringLiteral("sysocrkey")));
}

void TstTraSetting::wordOffAtStartRemovesAnEarlierHook()
{
    QVERIFY(GlobalMouse::installMouseEvent());
    QCOMPARE(m_case->dragEvents(), 1);
    PageCase::store({"screenword=0"});
    TraSetting page;
    QVERIFY(!m_case->monitor()->isRunning());
    QCOMPARE(m_case->dragEvents(), 0);
}

void TstTraSetting::shotSwitchOnlyStores()
{
    TraSetting page;
    auto* shotSwitch = child<el::Switch>(page, "shotSwitch");
    QVERIFY(!shotSwitch->isChecked());
    shotSwitch->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("sysocrkey")), QStringLiteral("1"));
    QVERIFY(!m_case->monitor()->isRunning());
    shotSwitch->click();
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("sysocrkey")), QStringLiteral("0"));
    QVERIFY(!PageCase::settings().contains(QStringLiteral("screenword")));
}

void TstTraSetting::pickersFollowARegionChange_data()
{
    QTest::addColumn<QStringList>("change");  // stored while the page is up
    QTest::addColumn<QStringList>("texts");   // VI, VT, OI, OT, WI, WT
    QTest::addColumn<QStringList>("written"); // by the refresh
    // As a device profile's reply does: a Chinese first run on a mouse sold
    // abroad. Codes the new tables lack give way to their first language.
    QTest::newRow("cn to en, first-run codes")
        << QStringList{"country=en"} << QStringList{"印尼语", "英语", "英语", "英语", "简体中文", "英语"}
        << QStringList{"listenlangstr=id_ID", "ocrsourcelangstr=en", "screenlangstr=zh-Hans"};
    // Codes only the other region's tables hold: each is named from them.
    QTest::newRow("cn to en, codes of the en tables")
        << QStringList{"country=en",         "listenlangstr=ms_MY", "translatelangstr=zh-Hant",
                       "ocrsourcelangstr=ast", "ocrtargetlangstr=brx", "screenlangstr=doi",
                       "screentranlangstr=zh-Hans"}
        << QStringList{"马来语", "中文(繁体)", "阿斯图里亚斯语", "博多语", "多格拉语", "简体中文"} << QStringList{};
}

void TstTraSetting::pickersFollowARegionChange()
{
    QFETCH(QStringList, change);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, written);
    TraSetting page;
    const QStringList textsBefore = pickerTexts(page);
    PageCase::store(change);
    QMap<QString, QString> expected = PageCase::settings();
    for (const QString& pair : written)
        expected.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    // Nothing follows by itself.
    QCOMPARE(pickerTexts(page), textsBefore);
    page.refreshLanguagePickers();
    QCOMPARE(pickerTexts(page), texts);
    QCOMPARE(PageCase::settings(), expected);
}

void TstTraSetting::languageChangeRelabels()
{
    PageCase::store({"screenword=1", "sysocrkey=1", "translatelangstr=fr"});
    TraSetting page;
    const QStringList texts = pickerTexts(page);
    const QStringList labels = labelTexts(page);
    const QByteArray before = PageCase::optionBytes();
    {
        InstalledTranslator installed;
        QCoreApplication::processEvents();
        QCOMPARE(labelTexts(page), MarkingTranslator::marked(labels));
        QVERIFY(labels.contains(QStringLiteral("快捷键：Alt+x")));
        QVERIFY(installed.translator.asked.contains(QStringLiteral("TraSetting:截图翻译设置")));
        // The pickers show languages, named by the tables, and their titles
        // follow the translation.
        QCOMPARE(pickerTexts(page), texts);
        QCOMPARE(child<SearchButton>(page, "voiceTargetButton")->title(), MarkingTranslator::mark("语音翻译语种"));
        QVERIFY(child<el::Switch>(page, "wordSwitch")->isChecked());
        QVERIFY(child<el::Switch>(page, "shotSwitch")->isChecked());
        QCOMPARE(PageCase::optionBytes(), before);
    }
    QCoreApplication::processEvents();
    QCOMPARE(labelTexts(page), labels);
    QCOMPARE(PageCase::optionBytes(), before);
    QVERIFY(m_case->monitor()->isRunning());
}

void TstTraSetting::picture()
{
    PageCase::store({"screenword=1", "sysocrkey=0"});
    TraSetting page;
    PageTest::savePictures(page, QStringLiteral("tra-setting"), [&] {
        return labelTexts(page).contains(QStringLiteral("Shortcut: Alt+X"))
            && child<SearchButton>(page, "voiceSourceButton")->text() == QLatin1String("Mandarin");
    });
}

QTEST_MAIN(TstTraSetting)
#include "tst_trasetting.moc"
