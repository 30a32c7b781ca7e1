// The translation pop-up, offscreen: what each display operation shows, when
// it hides by itself, its language drop-down, what it copies, what it logs,
// and how long the shared instance lives.
#include "business/sencetype.h"
#include "core/setting/inifileinf.h"
#include "utils/loghandler.h"
#include "widget/common/cwidgetae.h"
#include "widget/el/button.h"
#include "widget/el/select.h"
#include "widget/language/languagelistwidget.h"
#include "widget/tradialogue/gradientseparator.h"
#include "widget/tradialogue/tradialogue.h"

#include "testenv.h"
#include "widgettestkit.h"

#include <QClipboard>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

namespace {
// Splits a pair at its first equals sign: section 0 is the key and everything after it is the
// value, so a value may itself hold an equals sign. "country=cn" stores "cn" under "country".
void store(const QStringList& pairs)
{
    for (const QString& pair : pairs)
        IniFileInf::set_keydefine(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
}

// Runs "op:argument" steps on the pop-up.
void run(TraDialogue& popup, const QStringList& steps)
{
    // Steps run in list order and on one pop-up, so a later step meets the state that the earlier
    // ones left: visible areas, loaded list, running timer.
    for (const QString& step : steps) {
        const QString op = step.section(QLatin1Char(':'), 0, 0);
        // The argument is everything after the first colon, so text with colons of its own arrives
        // whole. "finish:0" gives op "finish" and argument "0", which the last branch turns into a
        // scene number.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (op == QLatin1String("start"))
            popup.startTask(arg);
        else if (op == QLatin1String("text"))
            popup.setShowText(arg);
        else if (op == QLatin1String("target"))
            popup.setShowTargetText(arg);
        else if (op == QLatin1String("ocr4"))
            popup.setShowOcrText(arg, SENCE_OCR);
        else if (op == QLatin1String("ocr5"))
            popup.setShowOcrText(arg, SENCE_OCR_TRANSLATE);
        else if (op == QLatin1String("ocrTarget"))
            popup.setShowTargetOcrText(arg);
        else if (op == QLatin1String("search"))
            popup.setShowTargetSearchResult(arg);
        else if (op == QLatin1String("word"))
            popup.setShowWordText(arg);
        else if (op == QLatin1String("wordTarget"))
            popup.setShowTargetWordText(arg);
        else if (op == QLatin1String("finish"))
            popup.finishTask(SENCE_TYPE(arg.toInt()));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Stored target codes: "fr" is row 7 of the voice tables, "ja" row 10 of the
// screenshot ones, "ko" row 5 of the word ones.
const QStringList kSettings{"country=cn", "sysLang=en_US", "translatelangstr=fr", "ocrtargetlangstr=ja",
                            "screentranlangstr=ko"};
}

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data
// supplies the rows for the slot it is named after. Most tests build their own TestEnv and pop-up;
// the language table folder, the clipboard and the shared instance outlive a single test, so those
// need care.
class TstTraDialogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test calls this by name after every test function and data row, also after a failed one.
    void cleanup();
    void construction();
    void displayOperations_data();
    void displayOperations();
    void finishTask_data();
    void finishTask();
    void autoHideWaitsItsDelay();
    void dropDown_data();
    void dropDown();
    void choosingALanguage();
    void unreadableTableLeavesNoChoice();
    void copy_data();
    void copy();
    void copyButtonTextComesBack();
    void animation();
    void retranslateReloadsTheLoadedScene();
    void logLines();
    void screenshots();
    // Last: it ends the shared instance as quitting does.
    void sharedInstanceGoesAtQuit();
};

void TstTraDialogue::initTestCase()
{
    // A failure here makes Qt Test skip the remaining tests, since none of them can work without
    // the prepared application.
    QVERIFY(WidgetTestKit::setUpApplication(true));
}

void TstTraDialogue::cleanup()
{
    // The folder is set through a static function and so would carry over to the following tests.
    // Restoring it here rather than at the end of the test that changes it also covers an early
    // return from a failed check.
    LanguageListWidget::setTableFolder(QStringLiteral(":/data/lang/"));
}

void TstTraDialogue::construction()
{
    // Declared before the pop-up on purpose: locals are destroyed in reverse order, so the
    // environment outlives the widget that works in it. The other tests keep the same order.
    TestEnv env;
    TraDialogue popup;
    QCOMPARE(popup.windowFlags(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    QVERIFY(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    QVERIFY(popup.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(popup.size(), QSize(400, 300));
    // Equal minimum and maximum sizes mean that the window cannot be resized.
    QCOMPARE(popup.minimumSize(), popup.maximumSize());
    QCOMPARE(popup.contentsMargins(), QMargins(14, 14, 14, 14));
    // The pop-up starts at the top with its left edge 400 pixels, its own width, before the
    // available width. On a screen with 1920 available pixels that is x = 1520.
    QCOMPARE(popup.pos(), QPoint(QGuiApplication::primaryScreen()->availableGeometry().width() - 400, 0));
    QCOMPARE(popup.titleLabelWidget()->text(), QStringLiteral("语音翻译"));
    QCOMPARE(popup.sourceArea()->toPlainText(), QStringLiteral("正在识别语音"));
    QCOMPARE(popup.copyButtonWidget()->text(), QStringLiteral("复制"));
    QCOMPARE(popup.copyButtonWidget()->minimumWidth(), 50);
    QCOMPARE(popup.microphone()->size(), QSize(30, 30));
    QCOMPARE(popup.microphone()->frameFiles().size(), 28);
    QCOMPARE(popup.pictureLabel()->size(), QSize(30, 30));
    QCOMPARE(popup.picturePath(), QStringLiteral(":/capture_resources/capture/image/title.png"));
    // isHidden reports the widget's own hidden state. The pop-up has not been shown yet, so
    // isVisible would be false for every child and prove nothing.
    QVERIFY(popup.targetWidget()->isHidden());
    QVERIFY(popup.languageSelect()->isHidden());
    QCOMPARE(popup.languageSelect()->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QVERIFY(popup.autoHideTimer()->isSingleShot());
    // The parent owns the timer, so it goes with the pop-up and cannot fire for a deleted one.
    QCOMPARE(popup.autoHideTimer()->parent(), &popup);
    QVERIFY(!popup.isVisible());
    // The container is the title bar and carries the kit's shadow.
    QWidget* container = popup.sourceArea()->parentWidget();
    QVERIFY(qobject_cast<QGraphicsDropShadowEffect*>(container->graphicsEffect()));
    auto* separator = popup.targetWidget()->findChild<GradientSeparator*>();
    QVERIFY(separator && !separator->isVertical());
    QCOMPARE(separator->height(), 1);
    QVERIFY(popup.sourceArea()->styleSheet().contains(el::Select::scrollBarStyleText()));
    QVERIFY(popup.targetArea()->styleSheet().contains(QStringLiteral("color: #606266")));
    // The cross hides it.
    popup.show();
    // The pop-up is shown just before, otherwise the check after the click would hold even if the
    // cross did nothing.
    popup.closeButton()->click();
    QVERIFY(!popup.isVisible());
}

// Each row is a list of steps and the full state expected after them. The rows use kSettings, and
// the selected index is the table row less one: "fr" in row 7 is index 6, "ja" in row 10 is 9,
// "ko" in row 5 is 4. An empty list has index -1.
void TstTraDialogue::displayOperations_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("picture"); // "mic", the picture path's file name, or "both"
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target"); // "-" while the target area is hidden
    QTest::addColumn<bool>("dropDown");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("timer");
    QTest::addColumn<bool>("visible");

    // Until an operation picks one, neither the microphone nor the picture is hidden, hence
    // "both".
    QTest::newRow("nothing yet") << QStringList{} << "语音翻译" << "both" << "正在识别语音" << "-" << false << 0 << -1
                                 << false << false;
    // Starting a task shows the pop-up but does not load the language list; that waits for the
    // first text.
    QTest::newRow("start") << QStringList{"start:语音输入"} << "语音输入" << "mic" << "正在识别语音" << "-" << false << 0
                           << -1 << false << true;
    // A new interim text replaces the one before, it is not appended. The text also loads the list
    // of 140 languages, though the drop-down stays hidden until a translation arrives.
    QTest::newRow("interim texts") << QStringList{"start:语音翻译", "text:你", "text:你好"} << "语音翻译" << "mic"
                                   << "你好" << "-" << false << 140 << 6 << false << true;
    QTest::newRow("translation") << QStringList{"start:语音翻译", "text:你好", "target:Hello"} << "语音翻译" << "mic"
                                 << "你好" << "Hello" << true << 140 << 6 << false << true;
    // A new start puts the recognising text back and hides the target area and the drop-down, but
    // the list loaded earlier stays filled behind them.
    QTest::newRow("start again hides the translation")
        << QStringList{"start:语音翻译", "text:你好", "target:Hello", "start:语音输入"} << "语音输入" << "mic"
        << "正在识别语音" << "-" << false << 140 << 6 << false << true;
    QTest::newRow("screenshot text") << QStringList{"ocr4:abc"} << "图片识别-文字识别" << "title.png" << "abc" << "-"
                                     << false << 0 << -1 << false << true;
    // Plain text recognition loads no list of its own, so the voice list from before is still
    // there with its selection.
    QTest::newRow("screenshot text keeps the list")
        << QStringList{"start:语音翻译", "text:你好", "target:Hello", "ocr4:abc"} << "图片识别-文字识别" << "title.png"
        << "abc" << "-" << false << 140 << 6 << false << true;
    QTest::newRow("screenshot translation") << QStringList{"ocr5:abc", "ocrTarget:译文"} << "图片识别-文字翻译"
                                            << "title.png" << "abc" << "译文" << true << 140 << 9 << false << true;
    // The list is loaded with the source text already; showing the drop-down is left to the
    // translation.
    QTest::newRow("screenshot translation, text only") << QStringList{"ocr5:abc"} << "图片识别-文字翻译" << "title.png"
                                                       << "abc" << "-" << false << 140 << 9 << false << true;
    // A search result uses the target area like a translation does, but brings no language choice.
    QTest::newRow("search result") << QStringList{"start:语音搜索", "text:天气", "search:晴"} << "语音搜索" << "mic"
                                   << "天气" << "晴" << false << 140 << 6 << false << true;
    QTest::newRow("selected words") << QStringList{"word:hello", "wordTarget:你好"} << "划词识别-文字翻译"
                                    << "transfer.png" << "hello" << "你好" << true << 140 << 4 << false << true;
    // Unlike a start, new selected words leave the old target text and the drop-down showing. The
    // list is reloaded for words, so the selection moves from 6 to 4.
    QTest::newRow("selected words keep the target")
        << QStringList{"start:语音翻译", "text:x", "target:y", "word:hello"} << "划词识别-文字翻译" << "transfer.png"
        << "hello" << "y" << true << 140 << 4 << false << true;
    QTest::newRow("finished input arms the timer") << QStringList{"start:语音输入", "text:你好", "finish:0"}
                                                   << "语音输入" << "mic" << "你好" << "-" << false << 140 << 6
                                                   << true << true;
    // None of the four target operations stops a running timer. Each one overwrites the target
    // text, so the last, "e", remains, while the list is still the voice one.
    QTest::newRow("target operations keep the timer")
        << QStringList{"start:语音搜索", "text:a", "finish:2", "target:b", "ocrTarget:c", "search:d", "wordTarget:e"}
        << "语音搜索" << "mic" << "a" << "e" << true << 140 << 6 << true << true;
    QTest::newRow("start stops the timer") << QStringList{"start:语音输入", "finish:0", "start:语音输入"} << "语音输入"
                                           << "mic" << "正在识别语音" << "-" << false << 0 << -1 << false << true;
    // Text that arrives after the end of a task calls off the hiding, so the pop-up does not
    // vanish while new content is coming in.
    QTest::newRow("text stops the timer") << QStringList{"start:AI", "finish:3", "text:a"} << "AI" << "mic" << "a"
                                          << "-" << false << 140 << 6 << false << true;
    QTest::newRow("screenshot stops the timer") << QStringList{"start:AI", "finish:3", "ocr4:a"} << "图片识别-文字识别"
                                                << "title.png" << "a" << "-" << false << 0 << -1 << false << true;
    QTest::newRow("words stop the timer") << QStringList{"start:AI", "finish:0", "word:a"} << "划词识别-文字翻译"
                                          << "transfer.png" << "a" << "-" << false << 140 << 4 << false << true;
    // Markup has to appear literally. If the area took it as rich text, toPlainText would return
    // it without the tags. No task was started, so the default title and both pictures remain.
    QTest::newRow("text as it is") << QStringList{"text:<b>x</b> & <img src=\"y.png\">"} << "语音翻译" << "both"
                                   << "<b>x</b> & <img src=\"y.png\">" << "-" << false << 140 << 6 << false << true;
}

void TstTraDialogue::displayOperations()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, title);
    QFETCH(QString, picture);
    QFETCH(QString, source);
    QFETCH(QString, target);
    QFETCH(bool, dropDown);
    QFETCH(int, items);
    QFETCH(int, selected);
    QFETCH(bool, timer);
    QFETCH(bool, visible);
    TestEnv env;
    store(kSettings);
    TraDialogue popup;
    // An unknown step fails inside run, which only leaves run. The test is then marked as failed,
    // but the checks below are still carried out.
    run(popup, steps);

    QCOMPARE(popup.titleLabelWidget()->text(), title);
    // isVisibleTo asks whether the child would show if the pop-up did. That also works for the row
    // without steps, where the pop-up itself is never shown.
    const bool mic = popup.microphone()->isVisibleTo(&popup);
    const bool icon = popup.pictureLabel()->isVisibleTo(&popup);
    if (picture == QLatin1String("both")) {
        QVERIFY(mic && icon);
    } else if (picture == QLatin1String("mic")) {
        QVERIFY(mic && !icon);
    } else {
        QVERIFY(!mic && icon);
        QCOMPARE(popup.picturePath(), QStringLiteral(":/capture_resources/capture/image/") + picture);
    }
    QCOMPARE(popup.sourceArea()->toPlainText(), source);
    QCOMPARE(popup.targetWidget()->isVisibleTo(&popup), target != QLatin1String("-"));
    // Text behind a hidden target area is not part of the expectation, so it is compared only when
    // the area shows.
    if (target != QLatin1String("-"))
        QCOMPARE(popup.targetArea()->toPlainText(), target);
    QCOMPARE(popup.languageSelect()->isVisibleTo(&popup), dropDown);
    QCOMPARE(popup.languageSelect()->count(), items);
    QCOMPARE(popup.languageSelect()->currentIndex(), selected);
    QCOMPARE(popup.autoHideTimer()->isActive(), timer);
    QCOMPARE(popup.isVisible(), visible);
}

// Voice input, search and AI hide by themselves afterwards. The scenes with a translation or
// recognised text, and the meeting, stay open.
void TstTraDialogue::finishTask_data()
{
    QTest::addColumn<int>("scene");
    QTest::addColumn<bool>("hides");
    QTest::newRow("voice input") << int(SENCE_VOICE_INPUT) << true;
    QTest::newRow("voice translation") << int(SENCE_VOICE_TRANSLATE) << false;
    QTest::newRow("voice search") << int(SENCE_VOICE_SEARCH) << true;
    QTest::newRow("voice AI") << int(SENCE_VOICE_AI) << true;
    QTest::newRow("OCR") << int(SENCE_OCR) << false;
    QTest::newRow("OCR translation") << int(SENCE_OCR_TRANSLATE) << false;
    QTest::newRow("selected words") << int(SENCE_WORD_TRANSLATE) << false;
    QTest::newRow("meeting") << int(SENCE_MEETING) << false;
}

void TstTraDialogue::finishTask()
{
    QFETCH(int, scene);
    QFETCH(bool, hides);
    TestEnv env;
    TraDialogue popup;
    // Shows the pop-up first, so that the last check can tell that finishing does not hide it at
    // once, even when the timer is armed.
    popup.startTask(QStringLiteral("x"));
    popup.finishTask(SENCE_TYPE(scene));
    QCOMPARE(popup.autoHideTimer()->isActive(), hides);
    if (hides)
        QCOMPARE(popup.autoHideTimer()->interval(), TraDialogue::kAutoHideMs);
    QVERIFY(popup.isVisible());
}

// Three pop-ups share one wait: one with the timer running, one whose scene never arms it, and one
// that is armed and then disarmed by new text.
void TstTraDialogue::autoHideWaitsItsDelay()
{
    TestEnv env;
    TraDialogue input;
    TraDialogue translation;
    TraDialogue again;
    for (TraDialogue* popup : {&input, &translation, &again})
        popup->startTask(QStringLiteral("x"));
    input.finishTask(SENCE_VOICE_INPUT);
    translation.finishTask(SENCE_VOICE_TRANSLATE);
    again.finishTask(SENCE_VOICE_AI);
    again.setShowText(QStringLiteral("more"));
    QVERIFY(input.isVisible());
    // Waits in the event loop, which the timer needs to fire. The extra 2000 ms are an allowance
    // for slow machines; the wait ends as soon as the pop-up hides.
    QTRY_VERIFY_WITH_TIMEOUT(!input.isVisible(), TraDialogue::kAutoHideMs + 2000);
    QVERIFY(translation.isVisible());
    QVERIFY(again.isVisible());
}

// The country chooses the table, 140 languages for "cn" and 134 for "en", and sysLang the column
// of names. The step decides which stored code is looked up and which scene is remembered.
void TstTraDialogue::dropDown_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("scene");
    QTest::newRow("voice, cn, English") << "text:x" << QStringList{"country=cn", "sysLang=en_US", "translatelangstr=fr"}
                                        << 140 << "Chinese (Simplified)" << 6 << 1;
    // Showing a translation does not load the list, so without a source text before it the
    // drop-down is empty. The scene is still the initial 1.
    QTest::newRow("voice abroad, Chinese") << "target:x"
                                           << QStringList{"country=en", "sysLang=zh_CN", "translatelangstr=ko"} << 0
                                           << "" << -1 << 1;
    QTest::newRow("voice abroad, Chinese, reloaded") << "text:x"
                                                     << QStringList{"country=en", "sysLang=zh_CN", "translatelangstr=ko"}
                                                     << 134 << "简体中文" << 4 << 1;
    QTest::newRow("screenshot, cn") << "ocr5:x" << QStringList{"country=cn", "sysLang=en_US", "ocrtargetlangstr=ja"}
                                    << 140 << "Chinese (Simplified)" << 9 << 5;
    // A stored code that the table lacks selects nothing. There is no fallback to the first
    // language, which would look like a choice.
    QTest::newRow("screenshot abroad, Russian, code missing")
        << "ocr5:x" << QStringList{"country=en", "sysLang=ru_RU", "ocrtargetlangstr=xx"} << 134
        << "Китайский (упрощенная)" << -1 << 5;
    // Plain text recognition needs no target language: nothing is loaded and the scene stays at 1.
    QTest::newRow("screenshot text only") << "ocr4:x" << QStringList{"country=cn", "sysLang=en_US"} << 0 << "" << -1
                                          << 1;
    // "yue" is in row 4 of this table, so index 3 is selected.
    QTest::newRow("words, cn, Chinese") << "word:x"
                                        << QStringList{"country=cn", "sysLang=zh_CN", "screentranlangstr=yue"} << 140
                                        << "中文(简体)" << 3 << 6;
    QTest::newRow("words abroad, nothing stored") << "word:x" << QStringList{"country=en", "sysLang=en_US"} << 134
                                                  << "Simplified Chinese" << -1 << 6;
    // An interface language without a column of its own gets the Chinese names. The index is -1
    // because no target code is stored.
    QTest::newRow("words, unknown interface language") << "word:x" << QStringList{"country=cn", "sysLang=de_DE"} << 140
                                                       << "中文(简体)" << -1 << 6;
}

void TstTraDialogue::dropDown()
{
    QFETCH(QString, step);
    QFETCH(QStringList, settings);
    QFETCH(int, items);
    QFETCH(QString, first);
    QFETCH(int, selected);
    QFETCH(int, scene);
    TestEnv env;
    store(settings);
    TraDialogue popup;
    // Connected before the step runs, so a signal sent while the list is being filled would be
    // counted.
    QSignalSpy chosen(&popup, &TraDialogue::onComboBoxLangChanged);
    run(popup, {step});
    el::Select* select = popup.languageSelect();
    QCOMPARE(select->count(), items);
    if (items > 0)
        QCOMPARE(select->itemText(0), first);
    QCOMPARE(select->currentIndex(), selected);
    QCOMPARE(popup.languageScene(), scene);
    // The codes have one entry more than the list, at the front, so the code for index i is at i +
    // 1: 140 items go with 141 codes. With nothing loaded there are no codes at all.
    QCOMPARE(popup.languageCodes().size(), items > 0 ? items + 1 : 0);
    // Loading is not choosing.
    QCOMPARE(chosen.size(), 0);
    // Filling the list must stay silent, but the signals have to be on again afterwards, or a
    // later choice by the user would go unnoticed.
    QVERIFY(!select->signalsBlocked());
}

void TstTraDialogue::choosingALanguage()
{
    TestEnv env;
    store({"country=cn", "sysLang=en_US", "translatelangstr=fr"});
    // Taken after the settings are stored and before the pop-up exists, so any difference later
    // would come from the pop-up.
    const QByteArray ini = TestEnv::readFile(env.path(QStringLiteral("option.ini")));
    TraDialogue popup;
    popup.startTask(QStringLiteral("语音翻译"));
    popup.setShowText(QStringLiteral("你好"));
    popup.setShowTargetText(QStringLiteral("Bonjour"));
    QSignalSpy chosen(&popup, &TraDialogue::onComboBoxLangChanged);
    // The user picks the third entry: table row 3, "en".
    popup.languageSelect()->setCurrentIndex(2);
    // The index really changes, from 6 to 2, so the drop-down reports it. The signal carries the
    // source text and the new code, not the translation on show, since the text has to be
    // translated again from its source.
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("你好"));
    QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("en"));
    // Index 2 plus the one leading entry gives position 3.
    QCOMPARE(popup.languageCodes().at(3), QStringLiteral("en"));
    // Nothing is stored: the next reload selects the stored code again.
    QCOMPARE(TestEnv::readFile(env.path(QStringLiteral("option.ini"))), ini);
    popup.setShowText(QStringLiteral("再见"));
    QCOMPARE(popup.languageSelect()->currentIndex(), 6);
    // Only the drop-down chooses.
    popup.onComboBoxIndexChanged(4);
    // Still the one signal from the real choice: neither the reload, which moved the index from 2
    // back to 6, nor the direct call of the slot added another.
    QCOMPARE(chosen.size(), 1);
}

void TstTraDialogue::unreadableTableLeavesNoChoice()
{
    TestEnv env;
    store({"country=cn", "sysLang=en_US", "translatelangstr=fr"});
    QTemporaryDir tables;
    // A directory with the table's name stands in for a file that exists but cannot be opened for
    // reading.
    QVERIFY(QDir(tables.path()).mkdir(QStringLiteral("voice_translate_cn.csv")));
    // The closing slash belongs to the folder setting, as in the default that cleanup restores.
    LanguageListWidget::setTableFolder(tables.path() + QLatin1Char('/'));
    TraDialogue popup;
    QSignalSpy chosen(&popup, &TraDialogue::onComboBoxLangChanged);
    popup.setShowText(QStringLiteral("你好"));
    popup.setShowTargetText(QStringLiteral("Bonjour"));
    QCOMPARE(popup.languageSelect()->count(), 0);
    QCOMPARE(popup.languageSelect()->currentIndex(), -1);
    QVERIFY(popup.languageCodes().isEmpty());
    // With no codes loaded, an entry added by hand has no code to report. Selecting it must send
    // nothing and must not read past the empty code list.
    popup.languageSelect()->addItem(QStringLiteral("stray"));
    popup.languageSelect()->setCurrentIndex(0);
    QCOMPARE(chosen.size(), 0);
}

// A translation is copied when one is showing, otherwise the source text. The search row is the
// exception: its result is in the target area, yet the source "天气" is copied.
void TstTraDialogue::copy_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("copied");
    QTest::newRow("recognising") << QStringList{"start:语音输入"} << "正在识别语音";
    QTest::newRow("live text") << QStringList{"start:语音输入", "text:你好"} << "你好";
    QTest::newRow("translation") << QStringList{"start:语音翻译", "text:你好", "target:Hello"} << "Hello";
    // The old translation is hidden by the new start and must no longer be copied; the recognising
    // text is taken as it stands.
    QTest::newRow("start after a translation") << QStringList{"text:你好", "target:Hello", "start:语音输入"}
                                               << "正在识别语音";
    QTest::newRow("screenshot text") << QStringList{"ocr4:abc"} << "abc";
    QTest::newRow("screenshot translation") << QStringList{"ocr5:abc", "ocrTarget:译文"} << "译文";
    QTest::newRow("search result") << QStringList{"start:语音搜索", "text:天气", "search:晴"} << "天气";
    QTest::newRow("selected words") << QStringList{"word:hello", "wordTarget:你好"} << "你好";
    QTest::newRow("raw text") << QStringList{"text:<b>a</b>\nb"} << "<b>a</b>\nb";
}

void TstTraDialogue::copy()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, copied);
    TestEnv env;
    store(kSettings);
    TraDialogue popup;
    run(popup, steps);
    // The clipboard is shared by all rows, so text left by an earlier one could hide a copy that
    // did nothing.
    QGuiApplication::clipboard()->clear();
    popup.copyButtonWidget()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
    QCOMPARE(popup.copyButtonWidget()->text(), QStringLiteral("已复制"));
}

void TstTraDialogue::copyButtonTextComesBack()
{
    TestEnv env;
    TraDialogue popup;
    popup.startTask(QStringLiteral("x"));
    popup.copyButtonWidget()->click();
    QCOMPARE(popup.copyButtonWidget()->text(), QStringLiteral("已复制"));
    // The label changes back on a timer, so the event loop must run. The limit is the display time
    // plus 2000 ms of allowance.
    QTRY_COMPARE_WITH_TIMEOUT(popup.copyButtonWidget()->text(), QStringLiteral("复制"), TraDialogue::kCopiedMs + 2000);
}

void TstTraDialogue::animation()
{
    TestEnv env;
    TraDialogue popup;
    // Stopping first gives a known starting point, whatever state the constructor left, and shows
    // that start really changes it.
    popup.stopAnimation();
    QVERIFY(!popup.microphone()->isRunning());
    popup.startAnimation();
    QVERIFY(popup.microphone()->isRunning());
    popup.stopAnimation();
    QVERIFY(!popup.microphone()->isRunning());
}

void TstTraDialogue::retranslateReloadsTheLoadedScene()
{
    TestEnv env;
    store({"country=cn", "sysLang=en_US", "screentranlangstr=ko"});
    TraDialogue popup;
    popup.setShowWordText(QStringLiteral("x"));
    QCOMPARE(popup.languageSelect()->itemText(0), QStringLiteral("Chinese (Simplified)"));
    // Changes the settings behind the pop-up's back. The list keeps its English names and "ko"
    // until something reloads it.
    store({"sysLang=zh_CN", "screentranlangstr=ja"});
    // Puts the copied label on the button, so the language change has to replace that one too and
    // not just the normal label.
    popup.copyButtonWidget()->click();
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
    // Installing a translator announces the change through events, so the new text is awaited
    // rather than compared at once.
    QCoreApplication::installTranslator(&english);
    // The language change reaches retranslateUi.
    QTRY_COMPARE(popup.copyButtonWidget()->text(), QStringLiteral("Copy"));
    QCOMPARE(popup.languageScene(), int(SENCE_WORD_TRANSLATE));
    // The names in the list follow the stored sysLang and not the translator, so they turn Chinese
    // while the button turns English. The words scene was remembered, so its newly stored "ja" in
    // row 10 gives index 9.
    QCOMPARE(popup.languageSelect()->itemText(0), QStringLiteral("中文(简体)"));
    QCOMPARE(popup.languageSelect()->currentIndex(), 9);
    QCoreApplication::removeTranslator(&english);
    QTRY_COMPARE(popup.copyButtonWidget()->text(), QStringLiteral("复制"));
}

void TstTraDialogue::logLines()
{
    TestEnv env;
    store({"country=cn", "sysLang=en_US", "translatelangstr=fr"});
    // Installed after the environment is set up, because the log is read back from that
    // environment's folder below.
    ZymLog::installFileHandler();
    TraDialogue popup;
    popup.startTask(QStringLiteral("语音输入"));
    popup.setShowText(QStringLiteral("今天天气"));
    popup.setShowTargetText(QStringLiteral("weather today"));
    // Moves from index 6 to 2, a real change, which is what makes the "Selected Key" line appear.
    popup.languageSelect()->setCurrentIndex(2);
    popup.setShowOcrText(QStringLiteral("图中文字"), SENCE_OCR_TRANSLATE);
    popup.setShowTargetOcrText(QStringLiteral("text in the picture"));
    popup.setShowTargetSearchResult(QStringLiteral("搜索结果"));
    popup.setShowWordText(QStringLiteral("private words"));
    popup.setShowTargetWordText(QStringLiteral("私人词语"));
    popup.finishTask(SENCE_VOICE_INPUT);

    const QString log = QString::fromUtf8(TestEnv::readFile(env.path(QStringLiteral("Log.txt"))));
    // Voice and screenshot texts are logged in full. Selected words are logged by length alone,
    // counted in characters: "private words" is 13 and the four Chinese characters are 4, not
    // their 12 UTF-8 bytes.
    for (const QString& line : {
             QStringLiteral("TraDialogue::startTask \"语音输入\""),
             QStringLiteral("TraDialogue::setShowText \"今天天气\""),
             QStringLiteral("TraDialogue::setShowTargetText \"weather today\""),
             QStringLiteral("Selected Key: \"en\""),
             QStringLiteral("TraDialogue::setShowOcrText \"图中文字\" 5"),
             QStringLiteral("TraDialogue::setShowTargetOcrText \"text in the picture\""),
             QStringLiteral("TraDialogue::setShowTargetSearchResult \"搜索结果\""),
             QStringLiteral("TraDialogue::setShowWordText length 13"),
             QStringLiteral("TraDialogue::setShowTargetWordText length 4"),
             QStringLiteral("TraDialogue::finishTask 0 hides in 3000 ms"),
         })
        QVERIFY2(log.contains(line), qPrintable(line));
    // The lengths above would also be found if the text were logged next to them, so its absence
    // is checked separately.
    QVERIFY(!log.contains(QStringLiteral("private words")));
    QVERIFY(!log.contains(QStringLiteral("私人词语")));
}

void TstTraDialogue::screenshots()
{
    const QString out = WidgetTestKit::outputDir(QStringLiteral("tradialogue"));
    struct State {
        const char* name;
        QStringList zh;
        QStringList en;
    };
    // Seven states with their steps in both languages, since titles given to start and the sample
    // texts come from the steps and no translator changes them.
    const State states[] = {
        {"recognising", {"start:语音输入"}, {"start:Voice input"}},
        {"live-text", {"start:语音输入", "text:今天天气怎么样"}, {"start:Voice input", "text:How is the weather today"}},
        {"translation",
         {"start:语音翻译", "text:今天天气怎么样", "target:How is the weather today?"},
         {"start:Voice translation", "text:How is the weather today", "target:今天天气怎么样？"}},
        {"search-result",
         {"start:语音搜索", "text:明天的天气", "search:已打开搜索页"},
         {"start:Voice search", "text:weather tomorrow", "search:The search page is open"}},
        {"screenshot-text", {"ocr4:第一行文字\n第二行文字"}, {"ocr4:First line\nSecond line"}},
        {"screenshot-translation",
         {"ocr5:第一行文字\n第二行文字", "ocrTarget:First line\nSecond line"},
         {"ocr5:First line\nSecond line", "ocrTarget:第一行文字\n第二行文字"}},
        {"selected-words", {"word:翻译这句话", "wordTarget:Translate this sentence"},
         {"word:Translate this sentence", "wordTarget:翻译这句话"}},
    };
    for (const bool english : {false, true}) {
        // Lives for one pass of the language loop. If a check returns early, its destructor takes
        // it out of the application.
        QTranslator translator;
        if (english) {
            QVERIFY(translator.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
            QCoreApplication::installTranslator(&translator);
        }
        for (const State& state : states) {
            // A fresh environment for each picture, so no setting or window state carries over
            // from the one before.
            TestEnv env;
            store({"country=cn", QStringLiteral("sysLang=") + (english ? "en_US" : "zh_CN"), "translatelangstr=en",
                   "ocrtargetlangstr=en", "screentranlangstr=en"});
            TraDialogue popup;
            run(popup, english ? state.en : state.zh);
            // The pop-up must be on screen and laid out before it is grabbed.
            QVERIFY(QTest::qWaitForWindowExposed(&popup));
            const QImage shot = popup.grab().toImage();
            QVERIFY(!shot.isNull());
            // Files are named by state and language, for example translation-en.png, which makes
            // 14 pictures that do not overwrite each other.
            QVERIFY(shot.save(out + QStringLiteral("/%1-%2.png").arg(QLatin1String(state.name),
                                                                      english ? QLatin1String("en") : QLatin1String("zh"))));
        }
        QCoreApplication::removeTranslator(&translator);
    }
}

void TstTraDialogue::sharedInstanceGoesAtQuit()
{
    TestEnv env;
    // A guarded pointer owns nothing and turns null when the object is deleted, so it can watch
    // the lifetime without extending it.
    QPointer<TraDialogue> shared;
    {
        const QSharedPointer<TraDialogue> first = TraDialogue::instance();
        QVERIFY(first);
        QWidget other;
        // Once the instance exists, a later call returns the same one and does not take on the
        // given parent. With a parent it would have two owners, and the parent could delete it
        // while shared pointers still hold it.
        const QSharedPointer<TraDialogue> second = TraDialogue::instance(&other);
        QCOMPARE(second.data(), first.data());
        QVERIFY(!first->parentWidget());
        first->startTask(QStringLiteral("x"));
        QVERIFY(first->isVisible());
        shared = first.data();
        // Emits the signal by name without ending the application, so what happens on quitting can
        // be checked while the test still runs.
        QVERIFY(QMetaObject::invokeMethod(qApp, "aboutToQuit"));
        QVERIFY(!first->isVisible());
        // Quitting hides the pop-up at once but must not delete it under code that still uses it.
        // Here first and second hold it until the block ends.
        QVERIFY(shared);
    }
    // The last holder took it along: no static destructor is left to do it.
    QVERIFY(!shared);
}

// Supplies main with an application object. The include after it is needed because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstTraDialogue)
#include "tst_tradialogue.moc"
