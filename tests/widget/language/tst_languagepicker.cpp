// The language picker and its settings-page button, offscreen: which rows a
// picker lists for the feature, country, voice source and interface
// language; what a pick stores; what retranslateUi shows and stores.
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "utils/loghandler.h"
#include "widget/customdialog.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/language/languagelistwidget.h"
#include "widget/language/languagetable.h"
#include "widget/language/searchbutton.h"

#include "testenv.h"
#include "widgettestkit.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QToolTip>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

using Type = LanguageListWidget::LanguageListWidgetType;

namespace {
// The value sits on the device object getInstance() hands out, not in option.ini, so it outlives a
// test row; cleanup() sets it to "default" again.
void setVoiceSource(const QString& source)
{
    MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)->voiceSrc = source;
}

// "key=value" entries into option.ini.
void store(const QStringList& pairs)
{
    for (const QString& pair : pairs) {
        // Splits at the first '=' so that a value may hold further ones: "country=cn" has it at 7
        // and gives "country" and "cn". An entry needs its '=': without one, both key and value
        // would be the whole entry.
        const int at = pair.indexOf(QLatin1Char('='));
        IniFileInf::set_keydefine(pair.left(at), pair.mid(at + 1));
    }
}

using Settings = QMap<QString, QString>;

// "key=value" entries as settings; a later entry wins.
Settings settingsOf(const QStringList& pairs)
{
    // insert() replaces an earlier value, which lets a test append its changes to the starting
    // entries: "mscognition=en-US" followed by "mscognition=ja-JP" leaves ja-JP. The value is
    // everything after the first '=', as in store().
    Settings settings;
    for (const QString& pair : pairs)
        settings.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    return settings;
}

// Everything in option.ini.
Settings stored(const TestEnv& env)
{
    // Reads back every key instead of the expected ones, so a comparison with settingsOf() also
    // fails on a key that should not have been written. Keys of the [General] section come without
    // a group prefix.
    QSettings ini(env.path(QStringLiteral("option.ini")), QSettings::IniFormat);
    Settings settings;
    for (const QString& key : ini.allKeys())
        settings.insert(key, ini.value(key).toString());
    return settings;
}

// Texts of the items that are not hidden, in row order. The search field hides items and leaves
// them in the list, so count() alone would not show what a filter did.
QStringList visibleTexts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (!list->item(i)->isHidden())
            texts << list->item(i)->text();
    return texts;
}

// Finds an item by the language code held under Qt::DecorationRole (role 1). Hidden items are
// searched too, and the first match wins: with a code shared by several dialects that is the
// topmost one. Null when no item has the code.
QListWidgetItem* itemOfCode(const QListWidget* list, const QString& code)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::DecorationRole).toString() == code)
            return list->item(i);
    return nullptr;
}

// visualItemRect() is in viewport coordinates, so the item is scrolled into view first; the centre
// of a row further down would otherwise lie outside the viewport and the click would miss. The
// picker has to be on screen by then, with its list laid out.
void clickItem(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
}

// Each test sets up a TestEnv, stores its settings in option.ini, chooses a voice source where it
// matters, and only then builds the picker or the button, so that they start from those settings.
// Functions ending in _data supply the rows their namesakes fetch. The voice source and the table
// folder are state shared by the whole program, not part of a TestEnv, and have to be put back
// between rows.
class TstLanguagePicker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void pickerLook_data();
    void pickerLook();
    void pickerRows_data();
    void pickerRows();
    void filter_data();
    void filter();
    void picks_data();
    void picks();
    void everyClickMakesANewPicker();
    void pickBeforeRetranslateStoresNothing();
    void retranslate_data();
    void retranslate();
    void heldCodesLeaveTheFileUntouched();
    void unreadableTable();
    void logLines();
    void longNamesEndShort_data();
    void longNamesEndShort();
    void screenshots();
};

// Runs once before the other tests; when it fails, Qt Test runs none of them.
void TstLanguagePicker::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

// Qt Test calls this after every test function and every data row, failed ones included. It undoes
// what a TestEnv does not cover: logLines() ends with the voice source on "microsoft", and
// unreadableTable() with a table folder that is deleted as the function returns.
void TstLanguagePicker::cleanup()
{
    setVoiceSource(QStringLiteral("default"));
    LanguageListWidget::setTableFolder(QStringLiteral(":/data/lang/"));
}

// The type travels as an int so that a row can also pass 9, a value outside the enumeration, and
// check the title the picker falls back to.
void TstLanguagePicker::pickerLook_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("title");
    QTest::newRow("VI") << int(LanguageListWidget::VI) << "语音识别";
    QTest::newRow("VT") << int(LanguageListWidget::VT) << "语音翻译";
    QTest::newRow("OI") << int(LanguageListWidget::OI) << "截图识别";
    QTest::newRow("OT") << int(LanguageListWidget::OT) << "截图翻译";
    QTest::newRow("WI") << int(LanguageListWidget::WI) << "划词识别";
    QTest::newRow("WT") << int(LanguageListWidget::WT) << "划词翻译";
    QTest::newRow("another value") << 9 << "按键设置";
}

void TstLanguagePicker::pickerLook()
{
    QFETCH(int, type);
    QFETCH(QString, title);
    TestEnv env;
    store({"country=cn", "sysLang=zh_CN"});
    LanguageListWidget picker(static_cast<Type>(type));
    QCOMPARE(picker.titleLabelWidget()->text(), title);
    QCOMPARE(picker.windowFlags(), CustomDialog::dialogFlags());
    QVERIFY(picker.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(picker.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(picker.size(), QSize(400, 500));
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(picker.minimumSize(), picker.maximumSize());
    QCOMPARE(picker.contentsMargins(), QMargins(14, 14, 14, 14));
    const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
    // Centred by the size of the available area alone; its top-left corner is not added. An area
    // of 1920 by 1040 puts the picker at (760, 270).
    QCOMPARE(picker.pos(), QPoint((available.width() - 400) / 2, (available.height() - 500) / 2));
    // The cast gives null both for a panel without an effect and for one with an effect of another
    // class.
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(picker.panel()->graphicsEffect()));
    QCOMPARE(picker.listWidget()->spacing(), 1);
    // The list and the kit's drop-down share one thin scroll bar.
    QVERIFY(picker.listWidget()->styleSheet().contains(el::Select::scrollBarStyleText()));
    QVERIFY(el::Select::styleSheetText().contains(el::Select::scrollBarStyleText()));
    QCOMPARE(picker.searchField()->typeAction() != nullptr, true);
    // Any other value reads the domestic voice recognition table.
    if (type == 9)
        QCOMPARE(picker.listWidget()->count(), 32);
}

// Counts and names are written out here so that the tables are checked against something other
// than themselves. Voice recognition in cn lists 32 items in Chinese but 14 in English, since a
// row without a name in the display language gets no item. With "microsoft" the count is 75 in
// either country.
void TstLanguagePicker::pickerRows_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("sysLang");
    QTest::addColumn<QString>("voiceSource");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("name"); // a name listed `times` times
    QTest::addColumn<int>("times");
    const int VI = LanguageListWidget::VI, VT = LanguageListWidget::VT, OI = LanguageListWidget::OI;
    QTest::newRow("VT cn, English") << VT << "cn" << "en_US" << "default" << 140 << "Chinese (Simplified)"
                                    << "English" << 1;
    // An empty sysLang is expected to show the Chinese names.
    QTest::newRow("VT cn, sysLang empty") << VT << "cn" << "" << "default" << 140 << "中文(简体)" << "英语" << 1;
    QTest::newRow("VI cn, English: no dialects") << VI << "cn" << "en_US" << "default" << 14 << "Mandarin"
                                                 << "hakka dialect" << 1;
    QTest::newRow("VI cn, Chinese: dialects") << VI << "cn" << "zh_CN" << "default" << 32 << "普通话（简体）"
                                              << "辽宁话" << 1;
    QTest::newRow("VI abroad") << VI << "id" << "en_US" << "default" << 17 << "Indonesian" << "Nepali" << 1;
    QTest::newRow("VI microsoft, cn") << VI << "cn" << "en_US" << "microsoft" << 75 << "English (US)"
                                      << "Indonesian (Indonesia)" << 1;
    QTest::newRow("VI microsoft, abroad") << VI << "en" << "zh_CN" << "microsoft" << 75 << "英语（美国）"
                                          << "中文（普通话 简体）" << 1;
    // Two rows may carry the same name. Both must be listed, so an implementation that merges
    // items by name would fail here.
    QTest::newRow("list B: two Korean") << VT << "en" << "en_US" << "default" << 134 << "Simplified Chinese"
                                        << "Korean" << 2;
    QTest::newRow("Russian: ceb whole") << OI << "en" << "ru_RU" << "default" << 164 << "Английский"
                                        << "Себуано" << 1;
    QTest::newRow("Russian: tet whole") << OI << "en" << "ru_RU" << "default" << 164 << "Английский" << "Тетум"
                                        << 1;
    QTest::newRow("Russian: zh-TW whole") << VI << "en" << "ru_RU" << "microsoft" << 75
                                          << "Английский (США)" << "Китайский (Тайвань)" << 1;
    QTest::newRow("Hong Kong") << VT << "cn" << "zh_HK" << "default" << 140 << "中文（簡體）" << "英文" << 1;
}

// Checks a picker twice: against the fixed count and names of the data row, then item by item
// against the table loadCsvData() returns. The second check reads the table under the same country
// and voice source as the picker, so both must still be set when it is made.
void TstLanguagePicker::pickerRows()
{
    QFETCH(int, type);
    QFETCH(QString, country);
    QFETCH(QString, sysLang);
    QFETCH(QString, voiceSource);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, name);
    QFETCH(int, times);
    TestEnv env;
    store({"country=" + country, "sysLang=" + sysLang});
    setVoiceSource(voiceSource);
    LanguageListWidget picker(static_cast<Type>(type));
    const QListWidget* list = picker.listWidget();
    QCOMPARE(list->count(), count);
    QCOMPARE(list->item(0)->text(), first);
    QCOMPARE(visibleTexts(list).count(name), times);

    // Every item carries its row's code under role 1, in table order.
    const QVector<QStringList> rows = LanguageListWidget::loadCsvData(Type(type));
    // Column 1 holds the codes; the column of the names depends on the interface language. Both
    // lists keep one entry per table row, empty names included, so one index serves for both.
    const QStringList codes = columnValues(rows, 1);
    const QStringList names = columnValues(rows, languageDisplayColumn(sysLang));
    // Walks the table beside the list. The index is raised before it is used, so row 0 is never
    // matched with an item. If row 1 has a name and row 2 has none, item 0 is compared with row 1
    // and item 1 with row 3.
    int row = 0;
    for (int i = 0; i < list->count(); ++i) {
        const QVariant data = list->item(i)->data(Qt::DecorationRole);
        // The type is checked by itself because toString() further down would also convert a
        // number and hide the difference.
        QCOMPARE(data.userType(), int(QMetaType::QString));
        do
            ++row;
        while (row < names.size() && names.at(row).isEmpty());
        // value() returns an empty string past the end, where at() would assert; a list with more
        // items than named rows therefore fails this comparison instead of ending the program.
        QCOMPARE(list->item(i)->text(), names.value(row));
        QCOMPARE(data.toString(), codes.value(row));
    }
}

// The search ignores case and matches anywhere in the name: "DIALECT" finds "Henan dialect" as
// well as "hakka dialect". The expected names stand in list order, because visibleTexts() collects
// them that way.
void TstLanguagePicker::filter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("eng") << "eng" << QStringList{"English"};
    QTest::newRow("ENG") << "ENG" << QStringList{"English"};
    QTest::newRow("eNg") << "eNg" << QStringList{"English"};
    QTest::newRow("dialect") << "DIALECT" << QStringList{"Henan dialect", "Nanchang dialect", "Mandarin+Sichuan dialect",
                                                         "Minnan dialect", "Sichuan dialect", "Wuhan dialect",
                                                         "hakka dialect"};
    QTest::newRow("nothing") << "xyz" << QStringList{};
}

void TstLanguagePicker::filter()
{
    QFETCH(QString, text);
    QFETCH(QStringList, visible);
    TestEnv env;
    store({"country=cn", "sysLang=en_US"});
    LanguageListWidget picker(LanguageListWidget::VI);
    picker.searchField()->setText(text);
    QCOMPARE(visibleTexts(picker.listWidget()), visible);
    // Clearing the field shows every item again.
    picker.searchField()->clear();
    // 14 is the full list for voice recognition in cn with English names, as in pickerRows_data().
    QCOMPARE(visibleTexts(picker.listWidget()).size(), 14);
}

// Each row names the code to click and the settings the click must leave. Voice recognition writes
// its code under two keys, a dialect adds its name because the code does not tell dialects apart,
// and a Microsoft locale is also kept under mscognition. The other features write one key each.
void TstLanguagePicker::picks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("country");
    QTest::addColumn<QString>("voiceSource");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("written"); // beside country, sysLang and mscognition=en-US
    const int VI = LanguageListWidget::VI;
    QTest::newRow("dialect") << VI << "cn" << "default" << "16k_zh_dialect" << "贵阳话"
                             << QStringList{"listenlangstr=16k_zh_dialect", "sourcelangstr=16k_zh_dialect",
                                            "dialect=贵阳话"};
    QTest::newRow("domestic recognition") << VI << "cn" << "default" << "zh_cn_shanghainese" << "上海话"
                                          << QStringList{"listenlangstr=zh_cn_shanghainese",
                                                         "sourcelangstr=zh_cn_shanghainese"};
    QTest::newRow("microsoft recognition") << VI << "id" << "microsoft" << "ja-JP" << "日语（日本）"
                                           << QStringList{"listenlangstr=ja-JP", "sourcelangstr=ja-JP",
                                                          "mscognition=ja-JP"};
    // The Microsoft voice source must not affect translation: mscognition keeps its en-US and only
    // the key of the translation is written.
    QTest::newRow("microsoft, translation") << int(LanguageListWidget::VT) << "cn" << "microsoft" << "fr" << "法语"
                                            << QStringList{"translatelangstr=fr"};
    QTest::newRow("screenshot recognition") << int(LanguageListWidget::OI) << "en" << "default" << "ceb" << "宿务语"
                                            << QStringList{"ocrsourcelangstr=ceb"};
    QTest::newRow("screenshot translation") << int(LanguageListWidget::OT) << "en" << "default" << "ko" << "韩语"
                                            << QStringList{"ocrtargetlangstr=ko"};
    QTest::newRow("word recognition") << int(LanguageListWidget::WI) << "cn" << "default" << "ja" << "日语"
                                      << QStringList{"screenlangstr=ja"};
    QTest::newRow("word translation") << int(LanguageListWidget::WT) << "cn" << "default" << "ru" << "俄语"
                                      << QStringList{"screentranlangstr=ru"};
}

// Follows a pick from the click on the button through the picker to option.ini.
void TstLanguagePicker::picks()
{
    QFETCH(int, type);
    QFETCH(QString, country);
    QFETCH(QString, voiceSource);
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QStringList, written);
    TestEnv env;
    const QStringList before{"country=" + country, "sysLang=zh_CN", "mscognition=en-US"};
    store(before);
    setVoiceSource(voiceSource);
    SearchButton button(QStringLiteral("设置"), static_cast<Type>(type));
    // Gives the button the key it stores under; without this call a pick writes nothing. The call
    // may itself store a default code under that key, which the pick then overwrites, so the
    // default does not show in the final comparison.
    button.retranslateUi();
    button.click();
    // QPointer turns null once the picker is deleted, which is how the end of the test sees that
    // it is gone.
    QPointer<LanguageListWidget> picker = button.openPicker();
    QVERIFY(picker);
    QCOMPARE(picker->parentWidget(), &button);
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QListWidgetItem* item = itemOfCode(picker->listWidget(), code);
    QVERIFY(item);
    // Several dialects share the code 16k_zh_dialect, so this confirms that the first of them is
    // the one the row expects before it is clicked.
    QCOMPARE(item->text(), text);
    clickItem(picker->listWidget(), item);

    QCOMPARE(button.text(), text);
    // The whole file is compared. A dialect name stored for an ordinary language, or a changed
    // mscognition after a domestic pick, would fail as surely as a missing code.
    QCOMPARE(stored(env), settingsOf(before + written));
    // The picker closes and goes.
    QTRY_VERIFY(!picker);
}

// Closes one picker by its own button and the next through close(); either way it must be deleted
// and not just hidden. The waits run the event loop, in which a deferred deletion takes place.
void TstLanguagePicker::everyClickMakesANewPicker()
{
    TestEnv env;
    store({"country=cn", "sysLang=zh_CN"});
    SearchButton button(QStringLiteral("设置"), LanguageListWidget::VT);
    button.retranslateUi();
    button.click();
    QPointer<LanguageListWidget> first = button.openPicker();
    QVERIFY(first && first->isVisible());
    first->closeButton()->click();
    QTRY_VERIFY(!first);
    button.click();
    QPointer<LanguageListWidget> second = button.openPicker();
    QVERIFY(second && second->isVisible());
    // The second picker must list the full table again.
    QCOMPARE(second->listWidget()->count(), 140);
    QVERIFY(second->close());
    QTRY_VERIFY(!second);
    // After the deletion the button must report no picker, not a dangling pointer.
    QVERIFY(!button.openPicker());
}

void TstLanguagePicker::pickBeforeRetranslateStoresNothing()
{
    TestEnv env;
    store({"country=cn", "sysLang=zh_CN"});
    // Taken before the button exists, so building it and opening the picker must leave the file
    // alone as well.
    const QByteArray ini = TestEnv::readFile(env.path(QStringLiteral("option.ini")));
    SearchButton button(QStringLiteral("设置"), LanguageListWidget::VT);
    button.click();
    QPointer<LanguageListWidget> picker = button.openPicker();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    clickItem(picker->listWidget(), itemOfCode(picker->listWidget(), QStringLiteral("fr")));
    // No key to store under yet: nothing is written, not even under an empty key.
    QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("option.ini"))), ini);
    // The pick is not shown either: the button keeps the text it was built with.
    QCOMPARE(button.text(), QStringLiteral("设置"));
    QTRY_VERIFY(!picker);
}

// Each row gives the file before and after retranslateUi(). A stored code the table holds is kept;
// one it lacks, or none at all, is replaced by the code of the table's first language, and that is
// written back. For voice recognition with "microsoft", mscognition is tried first, then
// listenlangstr, then the first language.
void TstLanguagePicker::retranslate_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("voiceSource");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("title");
    const int VI = LanguageListWidget::VI, VT = LanguageListWidget::VT, OI = LanguageListWidget::OI,
              OT = LanguageListWidget::OT, WI = LanguageListWidget::WI, WT = LanguageListWidget::WT;
    const QStringList cnEn{"country=cn", "sysLang=en_US"};
    const QStringList cnZh{"country=cn", "sysLang=zh_CN"};
    QTest::newRow("held code") << VT << "default" << cnEn + QStringList{"translatelangstr=fr"} << "French"
                               << cnEn + QStringList{"translatelangstr=fr"} << "语音翻译语种";
    // The table for cn has "cn" where the one for abroad has "zh-Hans". The stored zh-Hans is not
    // found, so the first language, with code cn, takes its place.
    QTest::newRow("code of another country's table") << VT << "default" << cnZh + QStringList{"translatelangstr=zh-Hans"}
                                                     << "中文(简体)" << cnZh + QStringList{"translatelangstr=cn"}
                                                     << "语音翻译语种";
    QTest::newRow("nothing stored") << OI << "default" << cnZh << "中文(简体)" << cnZh + QStringList{"ocrsourcelangstr=cn"}
                                    << "截图识别语种";
    // With de_DE as the interface language the Chinese name is expected.
    QTest::newRow("abroad, nothing stored") << OT << "default" << QStringList{"country=en", "sysLang=de_DE"} << "简体中文"
                                            << QStringList{"country=en", "sysLang=de_DE", "ocrtargetlangstr=zh-Hans"}
                                            << "截图翻译语种";
    QTest::newRow("Russian") << WT << "default" << QStringList{"country=cn", "sysLang=ru_RU", "screentranlangstr=ru"}
                             << "Русский" << QStringList{"country=cn", "sysLang=ru_RU", "screentranlangstr=ru"}
                             << "划词翻译语种";
    QTest::newRow("word recognition") << WI << "default" << cnZh + QStringList{"screenlangstr=ja"} << "日语"
                                      << cnZh + QStringList{"screenlangstr=ja"} << "划词识别语种";
    const QStringList dialect{"listenlangstr=16k_zh_dialect", "dialect=西安话"};
    QTest::newRow("dialect, Chinese") << VI << "default" << cnZh + dialect << "西安话" << cnZh + dialect
                                      << "语音识别语种";
    // The English list has no item for this dialect, yet the button shows the stored name, in
    // Chinese, and leaves both settings as they are.
    QTest::newRow("dialect, English") << VI << "default" << cnEn + dialect << "西安话" << cnEn + dialect
                                      << "语音识别语种";
    // The dialect code left the table with the country: the button shows what is stored.
    QTest::newRow("dialect abroad") << VI << "default" << QStringList{"country=id", "sysLang=en_US"} + dialect
                                    << "Indonesian"
                                    << QStringList{"country=id", "sysLang=en_US", "listenlangstr=id_ID", "dialect=西安话"}
                                    << "语音识别语种";
    // The locale in mscognition wins over zh_cn and is copied to listenlangstr.
    QTest::newRow("microsoft, locale picked") << VI << "microsoft"
                                              << cnEn + QStringList{"listenlangstr=zh_cn", "mscognition=ja-JP"}
                                              << "Japanese (Japan)"
                                              << cnEn + QStringList{"listenlangstr=ja-JP", "mscognition=ja-JP"}
                                              << "语音识别语种";
    // No Microsoft locale picked yet: listenlangstr keeps the code shown, never empty.
    QTest::newRow("microsoft, no locale picked") << VI << "microsoft" << cnEn + QStringList{"listenlangstr=zh_cn"}
                                                 << "English (US)" << cnEn + QStringList{"listenlangstr=en-US"}
                                                 << "语音识别语种";
    QTest::newRow("microsoft, held locale") << VI << "microsoft" << cnEn + QStringList{"listenlangstr=fr-FR"}
                                            << "French (France)" << cnEn + QStringList{"listenlangstr=fr-FR"}
                                            << "语音识别语种";
    // xx-XX is in no row of the table, so listenlangstr decides with fr-FR. The unknown locale
    // stays in the file.
    QTest::newRow("microsoft, stale locale") << VI << "microsoft"
                                             << cnEn + QStringList{"listenlangstr=fr-FR", "mscognition=xx-XX"}
                                             << "French (France)"
                                             << cnEn + QStringList{"listenlangstr=fr-FR", "mscognition=xx-XX"}
                                             << "语音识别语种";
    // A value outside the enumeration is stored under listenlangstr like voice recognition, but
    // has no title.
    QTest::newRow("another value") << 9 << "default" << cnZh + QStringList{"listenlangstr=zh_cn_wuhanese"} << "武汉话"
                                   << cnZh + QStringList{"listenlangstr=zh_cn_wuhanese"} << "";
}

void TstLanguagePicker::retranslate()
{
    QFETCH(int, type);
    QFETCH(QString, voiceSource);
    QFETCH(QStringList, before);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(QString, title);
    TestEnv env;
    store(before);
    setVoiceSource(voiceSource);
    SearchButton button(QStringLiteral("设置"), static_cast<Type>(type));
    // The key stays empty until retranslateUi() sets it.
    QVERIFY(button.key().isEmpty());
    button.retranslateUi();
    QCOMPARE(button.text(), text);
    QCOMPARE(stored(env), settingsOf(after));
    QCOMPARE(button.title(), title);
    // feature() returns null for a type that is none of the six, such as 9; the expected key is
    // then listenlangstr.
    const LanguageListWidget::Feature* feature = LanguageListWidget::feature(type);
    QCOMPARE(button.key(), QString::fromLatin1(feature ? feature->optionKey : "listenlangstr"));
    // A second call changes nothing.
    button.retranslateUi();
    QCOMPARE(button.text(), text);
    QCOMPARE(stored(env), settingsOf(after));
}

void TstLanguagePicker::heldCodesLeaveTheFileUntouched()
{
    TestEnv env;
    // The dialect is written in the escaped form QSettings uses in INI files, one \x sequence per
    // character, and reads back as 西安话. Every code below is one its table holds, so no button has
    // a reason to write.
    const QByteArray ini = "[General]\ncountry=cn\nsysLang=zh_CN\nlistenlangstr=16k_zh_dialect\ndialect=\\x897f\\x5b89\\x8bdd\n"
                           "translatelangstr=en\nocrsourcelangstr=cht\nocrtargetlangstr=ja\nscreenlangstr=ko\n"
                           "screentranlangstr=yue\nsourcelangstr=16k_zh_dialect\n";
    QVERIFY(TestEnv::writeFile(env.path(QStringLiteral("option.ini")), ini));
    // Indexed by the type itself, so the order must follow the enumeration, with VI as 0 and WT as
    // 5.
    const QStringList texts{"西安话", "英语", "中文(繁体)", "日语", "韩语", "广东话"};
    for (int type = LanguageListWidget::VI; type <= LanguageListWidget::WT; ++type) {
        SearchButton button(QStringLiteral("设置"), static_cast<Type>(type));
        button.retranslateUi();
        QCOMPARE(button.text(), texts.at(type));
    }
    // Compares bytes, not settings: even writing the same values back in another form would fail.
    // All six buttons have run on this one file by now, so none may have touched the key of
    // another.
    QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("option.ini"))), ini);
}

void TstLanguagePicker::unreadableTable()
{
    TestEnv env;
    store({"country=cn", "sysLang=zh_CN"});
    const QByteArray ini = TestEnv::readFile(env.path(QStringLiteral("option.ini")));
    // A folder where the table should be.
    QTemporaryDir tables;
    // A folder cannot be opened as a file whatever rights the user running the test has, which a
    // file without read permission would not guarantee.
    QVERIFY(QDir(tables.path()).mkdir(QStringLiteral("voice_translate_cn.csv")));
    // The path ends with a slash, as the default folder does.
    LanguageListWidget::setTableFolder(tables.path() + QLatin1Char('/'));
    QVERIFY(LanguageListWidget::loadCsvData(LanguageListWidget::VT).isEmpty());
    LanguageListWidget picker(LanguageListWidget::VT);
    QCOMPARE(picker.listWidget()->count(), 0);
    // Built with a text other than the expected one, so that "设置" below can only come from
    // retranslateUi().
    SearchButton button(QStringLiteral("x"), LanguageListWidget::VT);
    button.retranslateUi();
    QCOMPARE(button.text(), QStringLiteral("设置"));
    // With no table there is no first language to fall back to, and nothing may be stored in its
    // place.
    QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("option.ini"))), ini);
}

// Plays one pick and one switch to the Microsoft voice source, then looks for the lines these
// steps leave in the log.
void TstLanguagePicker::logLines()
{
    TestEnv env;
    store({"country=cn", "sysLang=en_US", "mscognition=de-DE"});
    // Installed before the first button is built, so that the loading of the tables is logged too.
    ZymLog::installFileHandler();
    SearchButton button(QStringLiteral("设置"), LanguageListWidget::VT);
    button.retranslateUi();
    button.click();
    LanguageListWidget* picker = button.openPicker();
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    // "fre" keeps "French" visible; the item clicked next must not be one the filter hides.
    picker->searchField()->setText(QStringLiteral("fre"));
    clickItem(picker->listWidget(), itemOfCode(picker->listWidget(), QStringLiteral("fr")));
    button.retranslateUi();
    // Set before the second button is built. Its retranslateUi() then takes de-DE from
    // mscognition, which the translation button had left unused.
    setVoiceSource(QStringLiteral("microsoft"));
    SearchButton recognition(QStringLiteral("设置"), LanguageListWidget::VI);
    recognition.retranslateUi();

    const QString log = QString::fromUtf8(TestEnv::readFile(env.path(QStringLiteral("Log.txt"))));
    // Each line is searched for anywhere in the log, so text around it and the order of the lines
    // do not matter. The wording does, down to the quotes and double spaces that QDebug puts in.
    for (const QString& line : {
             QStringLiteral("filePath: \":/data/lang/voice_translate_cn.csv\" ;  \"cn\""),
             QStringLiteral("LanguageListWidget "),
             QStringLiteral("t \"fre\""),
             QStringLiteral("SearchButton：itemClicked \"French\" ; \"fr\""),
             QStringLiteral("选中的文字： \"French\""),
             QStringLiteral("filePath: \":/data/lang/voice_identify_msWin10.csv\" ;  \"cn\""),
             QStringLiteral("chang to ms: \"German (Germany)\""),
             QStringLiteral("select item： \"German (Germany)\""),
         })
        QVERIFY2(log.contains(line), qPrintable(line));
}

void TstLanguagePicker::longNamesEndShort_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");
    QTest::newRow("fits") << QStringLiteral("English") << false;
    QTest::newRow("Russian") << QStringLiteral("Китайский (упрощенная)") << true;
    QTest::newRow("Vietnamese") << QStringLiteral("Tiếng Phổ thông (Giản thể)") << true;
}

// Tells the name a button holds from the part it draws: text() must stay whole, while shownText()
// may be cut to the width.
void TstLanguagePicker::longNamesEndShort()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    // As narrow as the pickers of the translation and AI pages.
    SearchButton button(QStringLiteral("设置"), LanguageListWidget::VT);
    button.setFixedWidth(100);
    button.setText(name);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(button.text(), name);
    const QString shown = button.shownText();
    QStyleOptionButton option;
    option.initFrom(&button);
    // The room for text is the style's contents area less the width of the icon: 90 pixels with a
    // 16 pixel icon would leave 74.
    const int room = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width()
        - button.iconSize().width();
    QVERIFY2(button.fontMetrics().horizontalAdvance(shown) < room, qPrintable(shown));
    if (cut) {
        // A cut name ends in the single character U+2026. Without it, the rest must be the
        // beginning of the full name, so "Кита…" would pass for "Китайский (упрощенная)".
        QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
    } else {
        QCOMPARE(shown, name);
    }

    // The tool tip shows the whole name only where the button cuts it.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button.mapToGlobal(QPoint(5, 5)));
    // The event is sent straight to the button, which avoids waiting for the hover delay.
    QApplication::sendEvent(&button, &help);
    if (cut)
        QTRY_COMPARE(QToolTip::text(), name);
    else
        QVERIFY(QToolTip::text().isEmpty());
    // The tool tip belongs to the whole application, so it is not left up for what runs next.
    QToolTip::hideText();
}

// Saves a picture of the picker for each setting and type, and checks that no item is blank. The
// Microsoft setting is drawn for voice recognition alone, so a full run saves 6 + 6 + 1 = 13
// pictures, with names such as VI-en-microsoft.png.
void TstLanguagePicker::screenshots()
{
    const QString out = WidgetTestKit::outputDir(QStringLiteral("languagepicker"));
    const QStringList typeNames{"VI", "VT", "OI", "OT", "WI", "WT"};
    struct Setting {
        const char* name;
        const char* country;
        const char* sysLang;
        const char* voiceSource;
    };
    const Setting settings[] = {{"zh", "cn", "zh_CN", "default"},
                                {"en", "en", "en_US", "default"},
                                {"en-microsoft", "cn", "en_US", "microsoft"}};
    for (const Setting& s : settings) {
        // Lives for one setting, so the English texts cannot carry over into the next. The Chinese
        // setting needs no translation loaded, as the titles are Chinese in the source.
        QTranslator translator;
        const bool english = QLatin1String(s.sysLang) == QLatin1String("en_US");
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        for (int type = LanguageListWidget::VI; type <= LanguageListWidget::WT; ++type) {
            if (QLatin1String(s.voiceSource) == QLatin1String("microsoft") && type != LanguageListWidget::VI)
                continue;
            TestEnv env;
            store({QStringLiteral("country=") + s.country, QStringLiteral("sysLang=") + s.sysLang});
            // Set for every picture, because cleanup() does not run between the passes of these
            // loops.
            setVoiceSource(QString::fromLatin1(s.voiceSource));
            LanguageListWidget picker(static_cast<Type>(type));
            picker.show();
            QVERIFY(QTest::qWaitForWindowExposed(&picker));
            const QListWidget* list = picker.listWidget();
            // Without this an empty list would pass the loop below unchecked.
            QVERIFY(list->count() > 0);
            for (int i = 0; i < list->count(); ++i)
                QVERIFY2(!list->item(i)->text().trimmed().isEmpty(), qPrintable(typeNames.at(type)));
            if (english && type == LanguageListWidget::VI)
                QCOMPARE(picker.titleLabelWidget()->text(), QStringLiteral("Voice recognition"));
            const QImage shot = picker.grab().toImage();
            QVERIFY(!shot.isNull());
            QVERIFY(shot.save(out + QStringLiteral("/%1-%2.png").arg(typeNames.at(type), QLatin1String(s.name))));
        }
        // For a setting that installed no translator this call does nothing but return false.
        QCoreApplication::removeTranslator(&translator);
    }
}

QTEST_MAIN(TstLanguagePicker)
#include "tst_languagepicker.moc"
