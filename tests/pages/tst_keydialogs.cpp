// The key dialogs: the voice, translation and assistant keys' dialog with
// its two lists and key-combination field, the custom key's ten choices and
// web address, the wheel button's dialog, and what each stores and switches
// on the shared mouse behind the simulated receiver.
#include "core/setting/inifileinf.h"
#include "devicecase.h"
#include "widget/el/indicatorbutton.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/keysetting/akeysetting.h"
#include "widget/keysetting/shortcutlineedit.h"
#include "widget/keysetting/voicetraasssetting.h"
#include "widget/keysetting/wheelsetting.h"
#include "widgettestkit.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {
// The row runner puts this in the flag before the dialog is built, so a row that expects 7
// afterwards proves the dialog left the flag alone. Where a dialog does write it, the rows expect
// 0 or 1.
constexpr int kUntouched = 7; // a flag value no dialog writes

// Turns the tables' compact text into an ordered list: "vks=Ctrl+C,vksIndex=3" gives (vks, Ctrl+C)
// and (vksIndex, 3). A value may contain '=' but not a comma, because commas are split first.
QList<QPair<QString, QString>> pairs(const QString& text)
{
    QList<QPair<QString, QString>> out;
    for (const QString& item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // Just the first '=' separates, so "vksIndex=" yields an empty value. Without any '='
        // indexOf gives -1, and the whole item becomes both key and value.
        const int eq = item.indexOf(QLatin1Char('='));
        out.append({item.left(eq).trimmed(), item.mid(eq + 1)});
    }
    return out;
}

// The flag of button 129, 130 or 131 that a dialog drives.
int& flagOf(MouseDevice* mouse, const QString& dialog)
{
    // The result is a reference so that the caller can seed the flag before the dialog exists and
    // read it again after the steps.
    if (dialog == QLatin1String("tks"))
        return mouse->isShort129;
    if (dialog == QLatin1String("vks"))
        return mouse->isShort130;
    // Rows for "aas", "akey" and "wheel" all end here, so the wheel rows check that button 131's
    // flag stays untouched.
    return mouse->isShort131;
}

// A key as the field receives it: "Ctrl+Shift+A", or a modifier alone.
void press(QWidget* field, const QString& key)
{
    // Names found here bypass QKeySequence. A modifier pressed alone arrives with its own modifier
    // bit set, and the keypad entry adds KeypadModifier, which the field has to drop.
    static const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> alone = {
        {QStringLiteral("Shift"), {Qt::Key_Shift, Qt::ShiftModifier}},
        {QStringLiteral("Ctrl"), {Qt::Key_Control, Qt::ControlModifier}},
        {QStringLiteral("Alt"), {Qt::Key_Alt, Qt::AltModifier}},
        {QStringLiteral("Meta"), {Qt::Key_Meta, Qt::MetaModifier}},
        {QStringLiteral("Super"), {Qt::Key_Super_L, Qt::MetaModifier}},
        {QStringLiteral("Ctrl+Keypad1"), {Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier}},
    };
    if (alone.contains(key)) {
        QTest::keyClick(field, alone.value(key).first, alone.value(key).second);
        return;
    }
    // QKeySequence packs key and modifiers into one int, which the mask separates again:
    // "Ctrl+Shift+A" becomes Key_A with Control and Shift. Only the first combination of the text
    // is used.
    const int combined = QKeySequence::fromString(key, QKeySequence::PortableText)[0];
    QTest::keyClick(field, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}
}

// Qt Test runs the private slots in the order declared here, and calls each function that has a
// matching _data slot once per row of that slot.
class TstKeyDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void dialogLooks_data();
    void dialogLooks();
    void lists();
    void edgeCases_data();
    void edgeCases();
    void shortcutField_data();
    void shortcutField();
    void clearButtonSitsAtTheRightEnd();
    void logLines();
    void voiceKeyEnterMakesTheMouseReportShortClicks();
};

// Runs once before the other slots. If the application or the shared mouse can't be set up, Qt
// Test skips the remaining tests instead of failing them one after another.
void TstKeyDialogs::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(true));
    QVERIFY(DeviceCase::sharedMouse());
}

void TstKeyDialogs::dialogLooks_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QSize>("size");
    QTest::newRow("voice key") << "vks" << "语音键设置" << ":/resources/icons/icon_voice.png" << QSize(400, 300);
    QTest::newRow("translation key") << "tks" << "翻译键设置" << ":/resources/icons/icon_trans.png" << QSize(400, 300);
    QTest::newRow("assistant key") << "aas" << "助手键设置" << ":/resources/icons/icon_Akey.png" << QSize(400, 300);
    // A name that is none of the known keys has to fall back to the voice key's title and icon.
    QTest::newRow("any other key is the voice key") << "xks" << "语音键设置" << ":/resources/icons/icon_voice.png"
                                                    << QSize(400, 300);
    QTest::newRow("custom key") << "akey" << "自定义键设置" << ":/resources/icons/icon_Akey.png" << QSize(600, 400);
    QTest::newRow("wheel button") << "wheel" << "滚轮键设置" << ":/resources/icons/icon_wheel.png" << QSize(400, 200);
}

// The dialog is built but not shown, so title, icon, size and window flags have to be right from
// construction alone.
void TstKeyDialogs::dialogLooks()
{
    QFETCH(QString, dialog);
    QFETCH(QString, title);
    QFETCH(QString, icon);
    QFETCH(QSize, size);
    TestEnv env;
    std::unique_ptr<CustomDialog> shown;
    // One class serves the three key dialogs and is told apart by four setting names. From "vks"
    // the row derives "vkl", "vksIndex" and "vklIndex".
    if (dialog == QLatin1String("akey"))
        shown = std::make_unique<AKeySetting>();
    else if (dialog == QLatin1String("wheel"))
        shown = std::make_unique<WheelSetting>();
    else
        shown = std::make_unique<VoiceTraAssSetting>(dialog, dialog.left(2) + QLatin1Char('l'), dialog + "Index",
                                                     dialog.left(2) + QStringLiteral("lIndex"));
    QCOMPARE(shown->titleLabelWidget()->text(), title);
    // Pixmaps can't be compared with ==, so both sides become images. The expected one is rendered
    // at 30 by 30, which also pins the size of the icon.
    QCOMPARE(shown->iconLabelWidget()->pixmap(Qt::ReturnByValue).toImage(),
             QIcon(icon).pixmap(QSize(30, 30), QIcon::Normal, QIcon::Off).toImage());
    QCOMPARE(shown->size(), size);
    // Without a parent the unique_ptr is the dialog's sole owner.
    QVERIFY(!shown->parent());
    QCOMPARE(shown->windowFlags(), CustomDialog::dialogFlags());
}

// Checks texts, words and their order. The order matters because a pick stores the position as
// well as the word, so moving an entry would change what a stored position means.
void TstKeyDialogs::lists()
{
    TestEnv env;
    // Stored before the dialog is built: the short list has to select it during construction,
    // which gives position 6 for "pageDown" below, before anything is shown.
    IniFileInf::set_keydefine(QStringLiteral("vks"), QStringLiteral("pageDown"));
    VoiceTraAssSetting dialog(QStringLiteral("vks"), QStringLiteral("vkl"), QStringLiteral("vksIndex"),
                              QStringLiteral("vklIndex"));
    el::Select* shortList = dialog.shortChoices();
    const QStringList shortTexts{"请选择", "回车", "删除", "复制", "粘贴", "上一页", "下一页", "显示桌面"};
    const QStringList shortWords{"noOp", "enter", "delete", "copy", "pac", "pageUp", "pageDown", "home"};
    QCOMPARE(shortList->count(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(shortList->itemText(i), shortTexts.at(i));
        // The item data is the word written to the settings; the item text is only the label.
        QCOMPARE(shortList->itemData(i).toString(), shortWords.at(i));
    }
    QCOMPARE(shortList->currentIndex(), 6);
    // The long-press list is filled when the dialog opens, and again each time.
    QCOMPARE(dialog.longChoices()->count(), 0);
    dialog.custShow();
    QVERIFY(dialog.isVisible());
    const QStringList longTexts{"请选择", "语音输入", "语音翻译", "语音助手", "AI"};
    const QStringList longWords{"noOp", "voiceInput", "translationKey", "aiAssistantKey", "aiGpt"};
    QCOMPARE(dialog.longChoices()->count(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(dialog.longChoices()->itemText(i), longTexts.at(i));
        QCOMPARE(dialog.longChoices()->itemData(i).toString(), longWords.at(i));
    }
    // Changed while the dialog is open. The second custShow has to refill the list rather than
    // append to it, so the count stays 5 instead of growing to 10, and the new word is selected at
    // position 3.
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("aiAssistantKey"));
    dialog.custShow();
    QCOMPARE(dialog.longChoices()->count(), 5);
    QCOMPARE(dialog.longChoices()->currentIndex(), 3);

    // Every choice of the custom key is there and can be taken.
    AKeySetting custom;
    // The first argument of choice selects the long-press set (true) or the short-press set
    // (false): four and six words, ten in total. The pointer is tested before isEnabled, so a
    // missing choice fails with its word instead of crashing.
    for (const char* word : {"aiGpt", "voiceInput", "translationKey", "aiAssistantKey"})
        QVERIFY2(custom.choice(true, QLatin1String(word)) && custom.choice(true, QLatin1String(word))->isEnabled(), word);
    for (const char* word : {"aiocrkey", "enter", "backspace", "home", "baidu", "web"})
        QVERIFY2(custom.choice(false, QLatin1String(word)) && custom.choice(false, QLatin1String(word))->isEnabled(), word);
}

// Each row is a small script: settings stored first, steps run in order, then the settings, the
// flag and the view are compared. Only the keys and view items a row names are checked, so a row
// that depends on another value has to list it.
void TstKeyDialogs::edgeCases_data()
{
    QTest::addColumn<QString>("dialog");      // vks, tks, aas, akey, wheel
    QTest::addColumn<QString>("stored");      // option.ini before, "key=value,..."
    QTest::addColumn<quint8>("mouseWheel");   // what the mouse's wheel button is set to
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");    // option.ini after ("key=" for empty)
    QTest::addColumn<int>("flag");            // the dialog's short-press flag after
    QTest::addColumn<QString>("view");        // what the dialog shows after

    // Steps are joined to this list, so "show + show" opens the same dialog twice.
    const QStringList show{"show"};
    // Position 1 holds the word "enter", so the pick stores the word under aas and 1 under
    // aasIndex, and turns the flag on. Position 0 holds "noOp" and turns it off in the next row.
    QTest::newRow("aas: 回车 turns button 131 on")
        << "aas" << "" << quint8(1) << (show + QStringList{"pick 1"}) << "aas=enter,aasIndex=1" << 1 << "short=1";
    QTest::newRow("aas: 请选择 turns it off")
        << "aas" << "aas=enter" << quint8(1) << (show + QStringList{"pick 0"}) << "aas=noOp,aasIndex=0" << 0 << "short=0";
    QTest::newRow("vks: 回车 turns button 130 on")
        << "vks" << "vks=noOp" << quint8(1) << (show + QStringList{"pick 1"}) << "vks=enter,vksIndex=1" << 1 << "";
    QTest::newRow("tks: 请选择 turns button 129 off")
        << "tks" << "tks=copy" << quint8(1) << (show + QStringList{"pick 0"}) << "tks=noOp,tksIndex=0" << 0 << "";
    // A typed combination takes the place of the word and empties the stored position, since it
    // belongs to no list entry.
    QTest::newRow("typed Ctrl+Shift+A is stored, flag on")
        << "vks" << "vks=noOp" << quint8(1) << (show + QStringList{"press Ctrl+Shift+A"}) << "vks=Ctrl+Shift+A,vksIndex="
        << 1 << "edit=Ctrl+Shift+A,button=1";
    // The combination outranks the list: the pick moves the position to 3, but vks keeps the typed
    // keys.
    QTest::newRow("a list pick over a combination stores the position only")
        << "vks" << "vks=noOp" << quint8(1) << (show + QStringList{"press Ctrl+Shift+A", "pick 3"})
        << "vks=Ctrl+Shift+A,vksIndex=3" << 1 << "short=3,edit=Ctrl+Shift+A";
    // With the field empty the list counts again, and its position 3 gives the word "copy".
    QTest::newRow("clearing the combination stores the list's word again")
        << "vks" << "vks=noOp" << quint8(1) << (show + QStringList{"press Ctrl+Shift+A", "pick 3", "clear"})
        << "vks=copy,vksIndex=3" << 1 << "short=3,edit=,button=0";
    // Opening is enough to set the flag here, because a stored combination means the short press
    // has something to do. Compare the listed word below, where opening leaves the flag at 7.
    QTest::newRow("stored Ctrl+C at position 3")
        << "vks" << "vks=Ctrl+C,vksIndex=3" << quint8(1) << show << "vks=Ctrl+C,vksIndex=3" << 1
        << "short=3,edit=Ctrl+C,button=1";
    // Filling the lists a second time must not be taken for a pick, or the stored combination or
    // position would be overwritten.
    QTest::newRow("opened twice, the combination stays")
        << "tks" << "tks=Ctrl+C,tksIndex=2" << quint8(1) << (show + show) << "tks=Ctrl+C,tksIndex=2" << 1
        << "short=2,edit=Ctrl+C,button=1";
    // Setting new labels has to keep the list at position 3. If it fell back to 0, clearing would
    // store "noOp" instead of "copy".
    QTest::newRow("re-labelled over a stored combination, then cleared")
        << "vks" << "vks=Ctrl+C,vksIndex=3" << quint8(1) << (show + QStringList{"relabel", "clear"})
        << "vks=copy,vksIndex=3" << 1 << "short=3,edit=";
    // A position that can't be read as a number is shown as 0 and also written back as 0; the
    // combination itself is kept.
    QTest::newRow("stored combination, position no number")
        << "tks" << "tks=Ctrl+C,tksIndex=x" << quint8(1) << show << "tks=Ctrl+C,tksIndex=0" << 1 << "short=0,edit=Ctrl+C";
    // The list has positions 0 to 7, so 12 is replaced by 0 both on screen and in the settings.
    QTest::newRow("stored combination, position past the list")
        << "tks" << "tks=Alt+F4,tksIndex=12" << quint8(1) << show << "tks=Alt+F4,tksIndex=0" << 1 << "short=0,edit=Alt+F4";
    // For a listed word the word decides, not the stored position: "copy" selects 3 although
    // aasIndex says 5, and the 5 is left in the settings.
    QTest::newRow("a listed word keeps the list as it is")
        << "aas" << "aas=copy,aasIndex=5" << quint8(1) << show << "aas=copy,aasIndex=5" << kUntouched << "short=3,edit=";
    // Falling back to the first entry is display only: the unknown word stays stored and no
    // position is written.
    QTest::newRow("unlisted long-press value shows 请选择")
        << "vks" << "vkl=sing" << quint8(1) << show << "vkl=sing,vklIndex=" << kUntouched << "long=0";
    QTest::newRow("stored long-press value is selected")
        << "tks" << "tkl=aiGpt" << quint8(1) << show << "tkl=aiGpt" << kUntouched << "long=4";
    QTest::newRow("a long-press pick stores word and position, no flag")
        << "tks" << "" << quint8(1) << (show + QStringList{"long 2"}) << "tkl=translationKey,tklIndex=2" << kUntouched
        << "long=2";
    // A modifier alone leaves the field's text as it was, so nothing is stored: the position stays
    // empty and the flag stays at 7.
    QTest::newRow("Shift alone changes nothing")
        << "vks" << "vks=enter" << quint8(1) << (show + QStringList{"press Shift", "press Ctrl", "press Super"})
        << "vks=enter,vksIndex=" << kUntouched << "short=1,edit=,button=0";
    // The combination is stored first; Escape then empties the field, and the list's word "enter"
    // at position 1 is stored again. The flag stays 1 because "enter" is a real action.
    QTest::newRow("Escape clears the field and hides the button")
        << "vks" << "vks=enter" << quint8(1) << (show + QStringList{"press Ctrl+Shift+A", "press Escape"})
        << "vks=enter,vksIndex=1" << 1 << "short=1,edit=,button=0";

    // The view compares the full set of marked choices, so this also proves that translationKey is
    // not marked beside enter.
    QTest::newRow("custom: aal translationKey, aas enter: only 回车")
        << "akey" << "aal=translationKey,aas=enter" << quint8(1) << show << "aal=translationKey,aas=enter" << kUntouched
        << "checked=enter";
    QTest::newRow("custom: aal voiceInput wins over aas enter")
        << "akey" << "aal=voiceInput,aas=enter" << quint8(1) << show << "aal=voiceInput" << kUntouched
        << "checked=voiceInput";
    // The expected settings are empty, so this row compares only the flag and the marked choice.
    QTest::newRow("custom: aal aiGpt alone")
        << "akey" << "aal=aiGpt,aas=noOp" << quint8(1) << show << "" << kUntouched << "checked=aiGpt";
    // voiceInput belongs to the long-press set, so under aas it matches nothing and no choice is
    // marked.
    QTest::newRow("custom: aas voiceInput is no short choice")
        << "akey" << "aas=voiceInput" << quint8(1) << show << "aas=voiceInput" << kUntouched << "checked=none";
    // The stored address is emptied first, so the typed text is the whole address. The flag
    // checked for the custom key is that of button 131.
    QTest::newRow("custom: 一键打开网页 stores web, flag on, the address at each keystroke")
        << "akey" << "aas=enter,akeyurl=" << quint8(1) << (show + QStringList{"choose web", "type example.org/a"})
        << "aas=web,akeyurl=example.org/a" << 1 << "checked=web";
    // The earlier aas word stays stored although the mark moves to aiGpt.
    QTest::newRow("custom: a long choice stores aal only")
        << "akey" << "aas=enter,aal=noOp" << quint8(1) << (show + QStringList{"choose aiGpt"}) << "aal=aiGpt,aas=enter"
        << kUntouched << "checked=aiGpt";
    QTest::newRow("custom: the stored address is shown")
        << "akey" << "akeyurl=intranet.local/help" << quint8(1) << show << "akeyurl=intranet.local/help" << kUntouched
        << "address=intranet.local/help";

    // The mouse's report decides what is marked, and following it must not write the settings: wbl
    // stays 0 while "open" is marked.
    QTest::newRow("wheel: follows the mouse's 1 over a stored 0")
        << "wheel" << "wbl=0" << quint8(1) << (show + QStringList{"report"}) << "wbl=0" << kUntouched << "checked=open";
    QTest::newRow("wheel: follows the mouse's 0 over a stored 1")
        << "wheel" << "wbl=1" << quint8(0) << (show + QStringList{"report"}) << "wbl=1" << kUntouched << "checked=close";
    // "mouse=1" is checked at both ends, in the simulator that received the command and in the
    // MouseDevice object.
    QTest::newRow("wheel: 弹出网址 is stored and sent")
        << "wheel" << "wbl=0" << quint8(0) << (show + QStringList{"choose open"}) << "wbl=1" << kUntouched
        << "checked=open,mouse=1";
    QTest::newRow("wheel: 不弹出网址 is stored and sent")
        << "wheel" << "wbl=1" << quint8(1) << (show + QStringList{"choose close"}) << "wbl=0" << kUntouched
        << "checked=close,mouse=0";
}

// Plays one row. The link comes first, then the stored settings and the seeded flag, and only then
// the dialog, because its constructor already reads settings.
void TstKeyDialogs::edgeCases()
{
    QFETCH(QString, dialog);
    QFETCH(QString, stored);
    QFETCH(quint8, mouseWheel);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(int, flag);
    QFETCH(QString, view);

    DeviceCase device("TBWQX41", mouseWheel);
    QVERIFY(device.link());
    for (const auto& [key, value] : pairs(stored))
        IniFileInf::set_keydefine(key, value);
    MouseDevice* mouse = device.mouse;
    flagOf(mouse, dialog) = kUntouched;

    // Just one of these three is set in a row. The steps and views use the non-null one to decide
    // what "choose" and "checked" mean, while shown gives common access for showing.
    std::unique_ptr<VoiceTraAssSetting> keyDialog;
    std::unique_ptr<AKeySetting> custom;
    std::unique_ptr<WheelSetting> wheel;
    CustomDialog* shown = nullptr;
    if (dialog == QLatin1String("akey")) {
        custom = std::make_unique<AKeySetting>();
        shown = custom.get();
    } else if (dialog == QLatin1String("wheel")) {
        wheel = std::make_unique<WheelSetting>();
        shown = wheel.get();
    } else {
        const QString k = dialog.left(2);
        keyDialog = std::make_unique<VoiceTraAssSetting>(dialog, k + 'l', dialog + "Index", k + "lIndex");
        shown = keyDialog.get();
    }

    for (const QString& step : steps) {
        // Splits at the first space only: "press Ctrl+Shift+A" gives "press" and "Ctrl+Shift+A",
        // and "show" gives an empty argument.
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        const QString arg = step.section(QLatin1Char(' '), 1);
        if (verb == QLatin1String("show")) {
            // The key dialogs have to open through custShow, which fills the long-press list; a
            // plain show is enough for the other two.
            if (keyDialog)
                keyDialog->custShow();
            else
                shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
        } else if (verb == QLatin1String("pick")) {
            keyDialog->shortChoices()->setCurrentIndex(arg.toInt());
        } else if (verb == QLatin1String("long")) {
            keyDialog->longChoices()->setCurrentIndex(arg.toInt());
        } else if (verb == QLatin1String("press")) {
            press(keyDialog->shortcutField(), arg);
        } else if (verb == QLatin1String("relabel")) {
            keyDialog->retranslateUi();
        } else if (verb == QLatin1String("clear")) {
            QTest::mouseClick(keyDialog->shortcutField()->clearButtonWidget(), Qt::LeftButton);
        } else if (verb == QLatin1String("choose") && custom) {
            // The short-press set is searched first, then the long-press one, so "web" comes from
            // the first and "aiGpt" from the second.
            el::Radio* radio = custom->choice(false, arg) ? custom->choice(false, arg) : custom->choice(true, arg);
            QVERIFY2(radio, qPrintable(arg));
            QTest::mouseClick(radio, Qt::LeftButton);
        } else if (verb == QLatin1String("type")) {
            // Stored at each keystroke, not when the dialog closes.
            QString typed = custom->addressField()->text();
            // The setting is read back after each character, so after "e" and "x" it has to be
            // "ex" already.
            for (const QChar c : arg) {
                QTest::keyClicks(custom->addressField(), QString(c));
                typed += c;
                QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("akeyurl")), typed);
            }
        } else if (verb == QLatin1String("choose") && wheel) {
            // The spy is set up before the click so that the mouse's answer can't be missed.
            // Waiting for it also means the simulator has handled the command before the view is
            // compared.
            QSignalSpy reports(mouse, &MouseDevice::onInfoData);
            QTest::mouseClick(arg == QLatin1String("open") ? wheel->opensAddress() : wheel->opensNothing(),
                              Qt::LeftButton);
            QTRY_VERIFY(reports.count() >= 1); // the mouse's answer to the command
        } else if (verb == QLatin1String("report")) {
            // The mouse tells its wheel button's state.
            QVERIFY(device.send(MouseSimulator::wheelFrame(quint8(device.sim.wheelSwitch()))));
        } else {
            // A misspelt verb, or a "choose" in a key dialog's row, fails the row instead of being
            // skipped silently.
            QFAIL(qPrintable("unknown step " + step));
        }
    }

    for (const auto& [key, value] : pairs(expected))
        QVERIFY2(IniFileInf::get_keydefine(key) == value,
                 qPrintable(key + " is \"" + IniFileInf::get_keydefine(key) + "\", not \"" + value + "\""));
    QCOMPARE(flagOf(mouse, dialog), flag);

    for (const auto& [what, value] : pairs(view)) {
        if (what == QLatin1String("short")) {
            QCOMPARE(keyDialog->shortChoices()->currentIndex(), value.toInt());
        } else if (what == QLatin1String("long")) {
            QCOMPARE(keyDialog->longChoices()->currentIndex(), value.toInt());
        } else if (what == QLatin1String("edit")) {
            QCOMPARE(keyDialog->shortcutField()->text(), value);
        } else if (what == QLatin1String("button")) {
            QCOMPARE(keyDialog->shortcutField()->clearButtonWidget()->isVisible(), value == QLatin1String("1"));
        } else if (what == QLatin1String("address")) {
            QCOMPARE(custom->addressField()->text(), value);
        } else if (what == QLatin1String("checked") && custom) {
            QStringList checked;
            // Gathers the marked radios of both sets by object name, which is the stored word. Two
            // marks at once fail, and "none" stands for an empty list.
            for (el::Radio* radio : custom->findChildren<el::Radio*>())
                if (radio->isChecked())
                    checked << radio->objectName();
            QCOMPARE(checked, value == QLatin1String("none") ? QStringList() : QStringList{value});
        } else if (what == QLatin1String("checked") && wheel) {
            QCOMPARE(wheel->opensAddress()->isChecked(), value == QLatin1String("open"));
            QCOMPARE(wheel->opensNothing()->isChecked(), value == QLatin1String("close"));
        } else if (what == QLatin1String("mouse")) {
            QCOMPARE(device.sim.wheelSwitch(), value.toInt());
            QCOMPARE(mouse->wheelSwitch(), value.toInt());
        } else {
            QFAIL(qPrintable("unknown view " + what));
        }
    }
}

// The change count catches a field that ends with the right text but signals too often or not at
// all.
void TstKeyDialogs::shortcutField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes"); // textChanged signals
    QTest::newRow("Ctrl+Shift+A") << "" << QStringList{"Ctrl+Shift+A"} << "Ctrl+Shift+A" << 1;
    QTest::newRow("a key alone") << "" << QStringList{"F5"} << "F5" << 1;
    QTest::newRow("Alt+F4") << "" << QStringList{"Alt+F4"} << "Alt+F4" << 1;
    // A second combination replaces the first instead of extending it to a sequence, with one
    // signal for each.
    QTest::newRow("the last combination wins") << "" << QStringList{"Ctrl+C", "Ctrl+V"} << "Ctrl+V" << 2;
    QTest::newRow("keypad is no modifier") << "" << QStringList{"Ctrl+Keypad1"} << "Ctrl+1" << 1;
    // Five presses and no signal: the old text has to survive untouched.
    QTest::newRow("modifiers alone are ignored") << "Ctrl+C" << QStringList{"Shift", "Ctrl", "Alt", "Meta", "Super"}
                                                << "Ctrl+C" << 0;
    // Escape, Backspace and Delete pressed alone empty the field, so none of them can be recorded
    // as a shortcut by itself.
    QTest::newRow("Escape clears") << "Ctrl+C" << QStringList{"Escape"} << "" << 1;
    QTest::newRow("Backspace clears") << "Ctrl+C" << QStringList{"Backspace"} << "" << 1;
    QTest::newRow("Delete clears") << "Ctrl+C" << QStringList{"Delete"} << "" << 1;
    QTest::newRow("Return is a key like any") << "" << QStringList{"Return"} << "Return" << 1;
}

void TstKeyDialogs::shortcutField()
{
    QFETCH(QString, before);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(int, changes);
    ShortcutLineEdit field;
    // The field has to be shown, since isVisible on the clear button is false as long as its
    // parent is hidden.
    field.show();
    // Being read-only, the line edit inserts no characters itself; the text comes from the field's
    // own key handling.
    QVERIFY(field.isReadOnly());
    QVERIFY(!field.clearButtonWidget()->isVisible());
    // Set before the spy exists, so this change is not part of the count.
    field.setText(before);
    QSignalSpy changed(&field, &QLineEdit::textChanged);
    for (const QString& key : keys)
        press(&field, key);
    QCOMPARE(field.text(), text);
    QCOMPARE(changed.count(), changes);
    // Guarded because taking the last entry of an empty spy is not allowed.
    if (changes > 0)
        QCOMPARE(changed.last().at(0).toString(), text);
    QCOMPARE(field.clearButtonWidget()->isVisible(), !text.isEmpty());
}

void TstKeyDialogs::clearButtonSitsAtTheRightEnd()
{
    ShortcutLineEdit field;
    // Fixed size for the geometry checks: at width 240 the button's left edge must lie beyond 200
    // and its right edge below 240, and vertically it must fit within 34.
    field.resize(240, 34);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QCOMPARE(field.placeholderText(), QStringLiteral("按下快捷键..."));
    QCOMPARE(field.clearButtonWidget()->toolTip(), QStringLiteral("清除快捷键"));
    // The button is hidden while the field is empty, so text is needed before its place can be
    // checked.
    press(&field, QStringLiteral("Ctrl+Shift+A"));
    QPushButton* button = field.clearButtonWidget();
    QVERIFY(button->isVisible());
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    QVERIFY(button->geometry().right() < field.width());
    QVERIFY(button->geometry().left() > field.width() - 40);
    QVERIFY(button->geometry().top() >= 0 && button->geometry().bottom() < field.height());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(field.text(), QString());
    QVERIFY(!button->isVisible());
}

// ignoreMessage also makes the test fail if the message does not come, so each call is an exact
// expectation and has to stand before the action that logs.
void TstKeyDialogs::logLines()
{
    DeviceCase device("TBWQX41", 1);
    QVERIFY(device.link());
    IniFileInf::set_keydefine(QStringLiteral("vks"), QStringLiteral("Ctrl+C"));
    IniFileInf::set_keydefine(QStringLiteral("vksIndex"), QStringLiteral("3"));
    IniFileInf::set_keydefine(QStringLiteral("vkl"), QStringLiteral("aiGpt"));
    VoiceTraAssSetting dialog(QStringLiteral("vks"), QStringLiteral("vkl"), QStringLiteral("vksIndex"),
                              QStringLiteral("vklIndex"));
    // The inner quotes are part of the message, because qDebug prints a QString in quotes.
    QTest::ignoreMessage(QtDebugMsg, "custShow: -1 \"Ctrl+C\" \"vksIndex\" \"3\"");
    QTest::ignoreMessage(QtDebugMsg, "选中项文本: \"aiGpt\"");
    dialog.custShow();
    // Here the whole line is logged as one QString, so the quotes enclose all of it.
    QTest::ignoreMessage(QtDebugMsg, "\"选中项文本:语音翻译, 关联数据:translationKey\"");
    dialog.longChoices()->setCurrentIndex(2);

    WheelSetting wheel;
    wheel.show();
    // Two spaces: one ends the logged text, and qDebug adds another before the number.
    QTest::ignoreMessage(QtDebugMsg, "WBL:  1");
    QVERIFY(device.send(MouseSimulator::wheelFrame(1)));
    // The report of 1 has marked the other choice, so this click really switches, and the next one
    // switches back. Clicking a choice that is already marked would change nothing.
    QTest::ignoreMessage(QtDebugMsg, "不弹出网址被选中");
    QTest::mouseClick(wheel.opensNothing(), Qt::LeftButton);
    QTest::ignoreMessage(QtDebugMsg, "弹出网址被选中");
    QTest::mouseClick(wheel.opensAddress(), Qt::LeftButton);
}

// What the voice key's short press will do is read by the control centre
// from `vks` at the press; the dialog's part is to store the word and to make
// the mouse report the short press at all.
void TstKeyDialogs::voiceKeyEnterMakesTheMouseReportShortClicks()
{
    DeviceCase device("TBWQX41", 1);
    QVERIFY(device.link());
    IniFileInf::set_keydefine(QStringLiteral("vks"), QStringLiteral("noOp"));
    MouseDevice* mouse = device.mouse;
    // Starts with the short press off, to match the stored "noOp".
    mouse->isShort130 = 0;
    VoiceTraAssSetting dialog(QStringLiteral("vks"), QStringLiteral("vkl"), QStringLiteral("vksIndex"),
                              QStringLiteral("vklIndex"));
    dialog.custShow();
    QSignalSpy shortClicks(mouse, &MouseDevice::signalsKeyOne130ShortOver);
    QSignalSpy presses(mouse, &MouseDevice::signalsKeyOne130);

    // Before: a tap is the start of a long press.
    mouse->KeyOne130();
    QTRY_COMPARE(presses.count(), 1);
    // Waiting until the key's timer has stopped gives a wrong short click time to arrive; checking
    // for zero straight away would prove little.
    QTRY_VERIFY(!mouse->keyTimer(130)->isActive());
    QCOMPARE(shortClicks.count(), 0);

    // Looked up by label and then checked against position 1, so the pick below is known to be the
    // entry whose word is "enter".
    const int enter = dialog.shortChoices()->findText(QStringLiteral("回车"));
    QCOMPARE(enter, 1);
    dialog.shortChoices()->setCurrentIndex(enter);
    QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("vks")), QStringLiteral("enter"));
    QCOMPARE(mouse->isShort130, 1);
    // The same call as before now takes the other path: one short click arrives and the count of
    // presses stays at 1.
    mouse->KeyOne130();
    QTRY_COMPARE(shortClicks.count(), 1);
    QCOMPARE(presses.count(), 1);
}

// Supplies main with an application object and runs the class. The .moc include below is needed
// because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(TstKeyDialogs)
#include "tst_keydialogs.moc"
