// The main window on a private Xvfb (its web views need a real X server),
// with the platform's fakes, the simulated mouse and the vendor stand-in:
// its regions and names, the side bar and its "使用指南" group, the entries
// the mouse's model decides, the language change, the word pop-up for a
// selection, the AI hand-over's two events on the AI page, the quit question
// and Alt+X.
#include "aiwindow.h"
#include "business/funcontrolcenter.h"
#include "cefView/cefviewwidget.h"
#include "core/setting/inifileinf.h"
#include "global_listen/myglobalshortcut.h"
#include "mainwindowcase.h"
#include "platform/x11/x11hotkeyservice.h"
#include "translatestandins.h"
#include "markingtranslator.h"
#include "meetinglist.h"
#include "utils/loghandler.h"
#include "utils/apppaths.h"
#include "webtestkit.h"
#include "widget/common/custommenu.h"
#include "widget/common/imagebutton.h"
#include "widget/tradialogue/tradialogue.h"
#include "widgettestkit.h"
#include "xtestdriver.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTextEdit>
#include <QtTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {
// The side bar's buttons carry the object names sideBarEntry0 to sideBarEntry11, and the search
// goes through all descendants of the window. An id without a button gives a null pointer;
// visibleEntries() checks for that, the other callers do not, so they must pass an id that exists.
ImageButton* entry(MainWindow& window, int id)
{
    return window.findChild<ImageButton*>(QStringLiteral("sideBarEntry%1").arg(id));
}

// Goes through the button itself and not through onSideBarClicked(), so the button's checked state
// and its signal are tested along with the page switch.
void click(MainWindow& window, int id)
{
    QTest::mouseClick(entry(window, id), Qt::LeftButton);
}

QWidget* currentPage(MainWindow& window)
{
    return window.findChild<QStackedWidget*>(QStringLiteral("pageStack"))->currentWidget();
}

// The dialog is found by name whether it is shown or not, so a test can hold it and ask for its
// visibility before any selection was made.
QDialog* wordPopup(MainWindow& window)
{
    return window.findChild<QDialog*>(QStringLiteral("wordPopup"));
}

// The window may own several animations, so the fade is recognised by its target: the opacity
// effect set on the pop-up's button. Null means that no animation drives that effect.
QPropertyAnimation* wordPopupFade(MainWindow& window)
{
    auto* button = window.findChild<QPushButton*>(QStringLiteral("wordPopupButton"));
    for (QPropertyAnimation* animation : window.findChildren<QPropertyAnimation*>())
        if (animation->targetObject() == button->graphicsEffect())
            return animation;
    return nullptr;
}

// A left button released at `at` after a drag, as the global hook reports it.
void selectionEndsAt(const QPoint& at)
{
    // In a release the left button is the one that changed, while the set of buttons still down is
    // already empty. The three positions are equal, so it does not matter which of them the
    // receiver reads.
    auto event = std::make_shared<QMouseEvent>(QEvent::MouseButtonRelease, QPointF(at), QPointF(at), QPointF(at),
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Emitting the singleton's own signal stands in for the hook, so no real pointer has to move.
    emit GlobalMouse::instance()->mouseEvent(event);
}

// isVisibleTo() tells whether an entry would show if the window did, so the list is right for a
// window that was never shown. The ids come in ascending order, as text, to be compared with a
// literal list.
QStringList visibleEntries(MainWindow& window)
{
    QStringList ids;
    for (int id = 0; id <= 11; ++id)
        if (entry(window, id) && entry(window, id)->isVisibleTo(&window))
            ids << QString::number(id);
    return ids;
}
}

// Each test builds its own MainWindowCase on the stack and so starts with a fresh window; only the
// browser and the HTTPS server are shared. A case takes the server by reference, so the server has
// to be started before the first test.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void regionsAndTray();
    void sideBar_data();
    void sideBar();
    void hiddenEntriesReachTheirPages_data();
    void hiddenEntriesReachTheirPages();
    void meetingEntryOpensANewMeeting();
    void pagesTalkToEachOther();
    void entriesFollowTheModel_data();
    void entriesFollowTheModel();
    void languageChangeRetitles();
    void wordPopupPlacement_data();
    void wordPopupPlacement();
    void wordPopupFadeRestarts();
    void emptySelectionShowsNothing();
    void wordPopupTranslatesTheSelection();
    void aiHandOverEvents();
    void quitAnsweredNo();
    void altX_data();
    void altX();
    void altXFallsBackToTheKeyboardHook();
    void heldAltXOnTheXServerStartsOneCapture();

private:
    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
};

// Qt Test runs this once before everything else, and a failed check here keeps the test functions
// from running at all.
void TstMainWindow::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
}

void TstMainWindow::cleanupTestCase()
{
    m_browser.stop();
}

// Runs after each test and each data row, also when a failed check left the test early. Captures
// still open would otherwise be counted by the next test that looks at ScreenView::openViews().
void TstMainWindow::cleanup()
{
    MainWindowCase::closeCaptures();
}

void TstMainWindow::regionsAndTray()
{
    MainWindowCase c(m_server);
    QVERIFY(c.isValid());
    MainWindow& window = c.open();
    // The style sheet addresses these names.
    QCOMPARE(window.objectName(), QStringLiteral("FramelessWnd"));
    QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("widgetCentral"));
    // The name doubles as the failure message, so a missing widget is reported by name.
    for (const char* name : {"headerWidget", "titleLabel", "aiLabelHeader", "screenButton", "aiButton",
                             "pushButtonMin", "pushButtonMax", "pushButtonClose", "footerWidget"})
        QVERIFY2(window.findChild<QWidget*>(QLatin1String(name)), name);
    QFile style(QStringLiteral(":/resources/style/mainwindow.qss"));
    QVERIFY(style.open(QIODevice::ReadOnly));
    // The whole sheet is compared, so styling added in code on the window itself would fail here.
    QCOMPARE(window.styleSheet(), QString::fromUtf8(style.readAll()));
    QCOMPARE(window.minimumSize(), QSize(1080, 600));
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("headerWidget"))->height(), 70);
    QCOMPARE(window.findChild<QWidget*>(QStringLiteral("footerWidget"))->maximumHeight(), 60);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("鼠标设置"));
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("versionValue"))->text(), QCoreApplication::applicationVersion());

    // The stack, by index; it starts on the device page; the hidden entries stay hidden.
    auto* stack = window.findChild<QStackedWidget*>(QStringLiteral("pageStack"));
    // Class names in index order, which pins both the set of pages and their positions: inserting
    // a page in the middle shifts the ones after it and fails the comparison.
    QStringList order;
    for (int i = 0; i < stack->count(); ++i)
        order << QString::fromLatin1(stack->widget(i)->metaObject()->className());
    QCOMPARE(order, (QStringList{"Setting", "AiSetting", "TraSetting", "InsSetting", "SystemSetting", "WebHelp",
                                 "Debug", "MeetingList", "WebAiNav"}));
    QVERIFY(qobject_cast<Setting*>(currentPage(window)));
    // 7, 9, 10 and 11 are missing from the list; 10 and 11 appear only when the guide group is
    // opened, as sideBar() tests.
    QCOMPARE(visibleEntries(window), (QStringList{"0", "1", "2", "3", "4", "5", "6", "8"}));
    QVERIFY(entry(window, MainWindow::MouseEntry)->isChecked());

    // The tray menu, in its order; the log folder is the application folder.
    auto* tray = window.findChild<QSystemTrayIcon*>();
    QVERIFY(tray && tray->isVisible());
    QVERIFY(!tray->icon().isNull());
    auto* menu = qobject_cast<CustomMenu*>(tray->contextMenu());
    QVERIFY(menu);
    QStringList texts;
    // Separators are kept as "-" so that positions in the list equal the indexes used below: 0
    // brings the window back, 1 opens the log folder.
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, (QStringList{"鼠标设置", "日志目录", "-", "退出"}));
    QVERIFY(menu->minimumWidth() >= 220);
    // Triggering the action needs no open menu, and the desktop fake records the URL instead of
    // starting a file manager.
    menu->actions().at(1)->trigger();
    QCOMPARE(c.desktop->openedUrls(), QList<QUrl>{QUrl::fromLocalFile(AppPaths::appDir())});

    window.hide();
    menu->actions().at(0)->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
}

// The clicks of a row are played in order on a new window, and the columns describe the state
// after the last one.
void TstMainWindow::sideBar_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("page");     // class of the page shown afterwards
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("subEntries");  // 10 and 11 shown
    // Click 4 opens the system page; click 5 then changes the title and unfolds 10 and 11 but
    // leaves the stack alone, so page and title belong to different entries.
    QTest::newRow("guide keeps the page") << QList<int>{4, 5} << "SystemSetting" << "使用指南" << true;
    // 5 has to come first, because entry 10 is hidden until the group is open. The title carries
    // the model that the linked mouse reported.
    QTest::newRow("model help") << QList<int>{5, 10} << "WebHelp" << "Model: QX41" << true;
    QTest::newRow("AI help") << QList<int>{5, 11} << "WebHelp" << "AI Client" << true;
    QTest::newRow("another entry closes the group") << QList<int>{5, 3} << "InsSetting" << "云指令设置" << false;
    // 3 opens the command page, 5 unfolds the group, 6 folds it again and opens the AI window. The
    // stack has not moved since the first click, only the title has.
    QTest::newRow("AI large model keeps the page") << QList<int>{3, 5, 6} << "InsSetting" << "AI大模型" << false;
    QTest::newRow("back to the mouse") << QList<int>{4, 0} << "Setting" << "鼠标设置" << false;
    QTest::newRow("AI settings") << QList<int>{5, 1} << "AiSetting" << "智能设置" << false;
    QTest::newRow("translation settings") << QList<int>{2} << "TraSetting" << "翻译设置" << false;
}

void TstMainWindow::sideBar()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QString, page);
    QFETCH(QString, title);
    QFETCH(bool, subEntries);
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    // The checks below use isVisible(), which is true only when the window and all parents in
    // between are shown too.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int id : clicks)
        click(window, id);
    QCOMPARE(QString::fromLatin1(currentPage(window)->metaObject()->className()), page);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), title);
    QCOMPARE(entry(window, 10)->isVisible(), subEntries);
    QCOMPARE(entry(window, 11)->isVisible(), subEntries);
    // One entry is selected: the last one clicked.
    for (int id = 0; id <= 11; ++id)
        QCOMPARE(entry(window, id)->isChecked(), id == clicks.last());
    // The AI window is a window of its own and not a page, so entry 6 anywhere in the clicks is
    // enough to have it open at the end.
    QCOMPARE(window.aiWindow()->isVisible(), clicks.contains(MainWindow::AiModelEntry));
    window.aiWindow()->hide();
}

void TstMainWindow::hiddenEntriesReachTheirPages_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("title");
    QTest::newRow("debug") << int(MainWindow::DebugEntry) << "Debug" << "Debug";
    QTest::newRow("AI navigation") << int(MainWindow::AiNavEntry) << "WebAiNav" << "AI导航";
}

// Nothing a user sees leads to these two; the side bar's switch still does.
void TstMainWindow::hiddenEntriesReachTheirPages()
{
    QFETCH(int, id);
    QFETCH(QString, page);
    QFETCH(QString, title);
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    QVERIFY(!entry(window, id)->isVisibleTo(&window));
    // The slot is called directly, as a hidden button cannot be clicked by a user. The slot must
    // therefore set the button's checked state itself, which the last check confirms.
    window.onSideBarClicked(id);
    QCOMPARE(QString::fromLatin1(currentPage(window)->metaObject()->className()), page);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), title);
    QVERIFY(entry(window, id)->isChecked());
}

// One click has two effects: the stack switches to the meeting list, and the separate minutes
// window opens. The check that the minutes are hidden beforehand ties the second effect to the
// click.
void TstMainWindow::meetingEntryOpensANewMeeting()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* meetings = window.findChild<MeetingList*>();
    QVERIFY(meetings);
    QVERIFY(!meetings->minutes().isVisible());
    click(window, MainWindow::MeetingEntry);
    QCOMPARE(currentPage(window), meetings);
    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("titleLabel"))->text(), QStringLiteral("会议纪要"));
    // A new, empty meeting in the minutes window.
    QVERIFY(QTest::qWaitForWindowExposed(&meetings->minutes()));
    QCOMPARE(meetings->currentId(), -1);
    meetings->minutes().hide();
}

// The debug page hands the mouse's serial and firmware to the system page,
// whose log switch reaches the log window the debug page keeps.
void TstMainWindow::pagesTalkToEachOther()
{
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    auto* serial = window.findChild<QLabel*>(QStringLiteral("serialValue"));
    QVERIFY(serial);
    // The serial comes from the mouse by way of the event loop, so the label is polled until it
    // holds it.
    QTRY_COMPARE(serial->text(), c.device.mouse->sn());
    QVERIFY(!window.findChild<QLabel*>(QStringLiteral("firmwareValue"))->text().isEmpty());

    IniFileInf::set_keydefine(QStringLiteral("isLog"), QStringLiteral("0"));
    ZymLog::resetForTests();
    auto* logSwitch = window.findChild<QAbstractButton*>(QStringLiteral("logSwitch"));
    QVERIFY(logSwitch);
    // click() toggles, so the switch has to start off for the click to turn logging on.
    QVERIFY(!logSwitch->isChecked());
    logSwitch->click();
    // This line must come after the click and before the default handler is restored; only in
    // between does a qDebug() message go to the log file that is read below.
    qDebug() << "after the log switch";
    ZymLog::restoreDefaultHandler();
    QVERIFY(TestEnv::readFile(AppPaths::logFile()).contains("after the log switch"));
}

// The entry shows the model without the leading letters of the device's text: TBWQX41 gives QX41
// and JTH582 gives H582, each after "Model: ". The PSN519 row expects no such label.
void TstMainWindow::entriesFollowTheModel_data()
{
    QTest::addColumn<QByteArray>("modelText");
    QTest::addColumn<bool>("commands");  // entry 3 shown
    QTest::addColumn<QString>("modelEntry");
    QTest::newRow("QX41") << QByteArray("TBWQX41") << true << "Model: QX41";
    QTest::newRow("H582 has no voice commands") << QByteArray("JTH582") << false << "Model: H582";
    QTest::newRow("H906 has no voice commands") << QByteArray("JTH906") << false << "Model: H906";
    QTest::newRow("PSN519 is named alone") << QByteArray("JTDULM PSN519") << true << "DULM PSN519";
}

void TstMainWindow::entriesFollowTheModel()
{
    QFETCH(QByteArray, modelText);
    QFETCH(bool, commands);
    QFETCH(QString, modelEntry);
    MainWindowCase c(m_server, modelText);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    // The device report arrives later, so the model's name is polled for first. The visibility
    // checks after it do not wait and rely on the same report having been handled.
    QTRY_COMPARE(entry(window, MainWindow::ModelHelpEntry)->text().trimmed(), modelEntry);
    QCOMPARE(entry(window, MainWindow::CommandEntry)->isVisibleTo(&window), commands);
    // The AI entries after a device report.
    QVERIFY(entry(window, MainWindow::AiModelEntry)->isVisibleTo(&window));
    QVERIFY(!entry(window, MainWindow::AiNavEntry)->isVisibleTo(&window));
    QVERIFY(entry(window, MainWindow::MeetingEntry)->isVisibleTo(&window));
}

void TstMainWindow::languageChangeRetitles()
{
    MainWindowCase c(m_server);
    QVERIFY(c.openLinked());
    MainWindow& window = *c.window;
    // With another page than the mouse's open, the test can tell that a language change sets the
    // title back to the mouse's title although the page stays where it is.
    click(window, MainWindow::SystemEntry);
    auto* title = window.findChild<QLabel*>(QStringLiteral("titleLabel"));
    const QString marked = MarkingTranslator::mark(QStringLiteral("鼠标设置"));
    // The texts are copied out while the translator is installed and compared after the block,
    // when the widgets already follow the second change.
    bool retitled = false;
    QString model, system, quit;
    {
        // The translator counts only inside these braces. Leaving them is a second language
        // change, and the last check of the test waits for the plain title it brings back.
        InstalledTranslator installed;
        retitled = QTest::qWaitFor([&] { return title->text() == marked; });
        model = entry(window, MainWindow::ModelHelpEntry)->text().trimmed();
        system = entry(window, MainWindow::SystemEntry)->text().trimmed();
        quit = window.findChild<QSystemTrayIcon*>()->contextMenu()->actions().last()->text();
    }
    QVERIFY2(retitled, qPrintable(title->text()));
    // The page stays; the model entry keeps its model after the marked label.
    QVERIFY(qobject_cast<SystemSetting*>(currentPage(window)));
    // Only the label goes through the translator; the model's name is appended unmarked.
    QCOMPARE(model, MarkingTranslator::mark(QStringLiteral("Model: ")) + QStringLiteral("QX41"));
    QCOMPARE(system, MarkingTranslator::mark(QStringLiteral("软件设置")));
    QCOMPARE(quit, MarkingTranslator::mark(QStringLiteral("退出")));
    QTRY_COMPARE(title->text(), QStringLiteral("鼠标设置"));
}

void TstMainWindow::wordPopupPlacement_data()
{
    // Rows at the right edge are computed from the real screen width, so they hold on a screen of
    // any size. The side of 32 must match the pop-up's size, which the test checks as well.
    const int width = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int side = 32;
    QTest::addColumn<QPoint>("release");
    QTest::addColumn<QPoint>("shownAt");
    // The pop-up's corner goes 10 px right of the release and its own height plus 10 px above it:
    // x is 100 + 10 = 110, y is 300 - 32 - 10 = 258.
    QTest::newRow("above right of the release") << QPoint(100, 300) << QPoint(110, 300 - side - 10);
    // Unclamped, x would be width - 5 + 10 = width + 5, beyond the screen, so it is pulled back to
    // width - 32.
    QTest::newRow("5 px from the right edge: flush with it") << QPoint(width - 5, 300) << QPoint(width - side, 258);
    // The limit case: width - 42 + 10 is exactly width - 32, so clamped and unclamped positions
    // agree.
    QTest::newRow("just fits at the right edge") << QPoint(width - side - 10, 300) << QPoint(width - side, 258);
    // y would be 20 - 42 = -22, off the screen. It then becomes 32, the pop-up's side, and not 0.
    QTest::newRow("near the top: at its own width") << QPoint(100, 20) << QPoint(110, side);
    // y is 42 - 42 = 0, which still counts as fitting; one pixel less and the rule of the row
    // above would apply.
    QTest::newRow("exactly room above") << QPoint(100, side + 10) << QPoint(110, 0);
}

void TstMainWindow::wordPopupPlacement()
{
    QFETCH(QPoint, release);
    QFETCH(QPoint, shownAt);
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    // Delayed calls now run inside the emit, so the pop-up can be checked on the very next line.
    // It has to be set before the release is reported.
    c.runDelayedAtOnce = true;
    c.selection->selected = QStringLiteral("selected words");
    selectionEndsAt(release);
    QDialog* popup = wordPopup(window);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(32, 32));
    QCOMPARE(popup->pos(), shownAt);
    QCOMPARE(GlobalMouse::selectedText(), QStringLiteral("selected words"));
    // Offered without taking the focus from where the text was selected.
    QVERIFY(popup->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(popup->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(wordPopupFade(window)->state(), QAbstractAnimation::Running);
}

void TstMainWindow::wordPopupFadeRestarts()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    c.selection->selected = QStringLiteral("first");
    // Here runDelayedAtOnce stays off, so the delayed read is only collected in c.delayed and its
    // delay can be checked before runDelayed() carries it out.
    selectionEndsAt(QPoint(200, 200));
    // The selection is read 100 ms after the release.
    QCOMPARE(c.delayed.size(), 1);
    QCOMPARE(c.delayed.first().first, MainWindow::kSelectionDelayMs);
    QVERIFY(!wordPopup(window)->isVisible());
    c.runDelayed();
    QPropertyAnimation* fade = wordPopupFade(window);
    QCOMPARE(fade->duration(), MainWindow::kWordPopupFadeMs);
    auto* effect = static_cast<QGraphicsOpacityEffect*>(fade->targetObject());

    // Two seconds into the fade, a second selection starts it again.
    fade->setCurrentTime(2000);
    QVERIFY(effect->opacity() < 0.6);
    c.selection->selected = QStringLiteral("second");
    selectionEndsAt(QPoint(300, 300));
    c.runDelayed();
    QCOMPARE(fade->state(), QAbstractAnimation::Running);
    QCOMPARE(fade->currentTime(), 0);
    QCOMPARE(effect->opacity(), 1.0);
    // The pop-up moves with the new release: 300 + 10 = 310 across and 300 - 32 - 10 = 258 down.
    QCOMPARE(wordPopup(window)->pos(), QPoint(310, 258));
    QCOMPARE(GlobalMouse::selectedText(), QStringLiteral("second"));

    // When the fade ends the pop-up hides.
    fade->setCurrentTime(MainWindow::kWordPopupFadeMs);
    QCOMPARE(fade->state(), QAbstractAnimation::Stopped);
    QVERIFY(!wordPopup(window)->isVisible());
}

void TstMainWindow::emptySelectionShowsNothing()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    c.runDelayedAtOnce = true;
    // Both sources are emptied: the selection itself, and the clipboard that is read after the
    // simulated copy when the selection gives nothing.
    c.selection->selected.clear();
    c.clipboard->setText(QString());
    selectionEndsAt(QPoint(200, 200));
    QVERIFY(!wordPopup(window)->isVisible());
    // The copy was tried: a Ctrl+C went out, and nothing new came of it.
    QVERIFY(!c.keys->sent().isEmpty());
    // The stored text is empty too, so nothing of an earlier selection is left to translate.
    QCOMPARE(GlobalMouse::selectedText(), QString());
}

void TstMainWindow::wordPopupTranslatesTheSelection()
{
    MainWindowCase c(m_server);
    // The translation services on the same stand-in, with the key set's
    // credentials (the control centre has them from its fetch).
    TranslateStandIns translators(TranslateStandInKeys::fromKeySet(VendorStandIn::fakeKeySet()));
    translators.install(m_server);
    TranslateStandIns::pointDeploySettingsAt(m_server);
    MainWindow& window = c.open();
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("screentranlangstr"), QStringLiteral("en"));
    c.runDelayedAtOnce = true;
    c.selection->selected = QStringLiteral("要翻译的词");
    selectionEndsAt(QPoint(200, 200));
    QVERIFY(wordPopup(window)->isVisible());
    // A press alone starts the translation; no release is sent.
    QTest::mousePress(window.findChild<QPushButton*>(QStringLiteral("wordPopupButton")), Qt::LeftButton);
    FunControlCenter* centre = FunControlCenter::getInstance().data();
    QCOMPARE(centre->currentScene(), SENCE_WORD_TRANSLATE);
    QCOMPARE(centre->selectedWordText(), QStringLiteral("要翻译的词"));
    QSharedPointer<TraDialogue> popup = TraDialogue::instance();
    QVERIFY(popup->isVisible());
    // The source text is filled in without waiting, while the translation needs the network round
    // trip and is polled for.
    QCOMPARE(popup->sourceArea()->toPlainText(), QStringLiteral("要翻译的词"));
    // The answer reaches the pop-up through the window's connection.
    QTRY_COMPARE(popup->targetArea()->toPlainText(), QStringLiteral("[en] 要翻译的词"));
    popup->hide();
}

void TstMainWindow::aiHandOverEvents()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    auto* view = window.aiWindow()->findChild<CefViewWidget*>();
    // The spy has to exist before the signal is emitted, or a quick page load could end unnoticed.
    QSignalSpy loaded(view, &QCefView::loadEnd);
    emit FunControlCenter::getInstance()->voiceAICallback(QStringLiteral("你好 AI"));
    QVERIFY(QTest::qWaitForWindowExposed(window.aiWindow()));
    QVERIFY(WebTestKit::caught(loaded));
    QVERIFY(WebTestKit::waitFor(view, QStringLiteral("document.readyState === 'complete' && window.events")));
    // Both events wait, from the moment the window shows: 1000 and 2500 ms.
    QCOMPARE(c.delayed.size(), 2);
    QCOMPARE(c.delayed.at(0).first, 1000);
    QCOMPARE(c.delayed.at(1).first, 2500);
    // The page is loaded and still has no event, so what arrives later comes from the two delayed
    // calls and not from the loading.
    QCOMPARE(WebTestKit::evaluate(view, QStringLiteral("window.events.length")).toInt(), 0);
    // The calls are run by hand, which spares the real 2.5 seconds. Waiting for each event before
    // the next call makes the order in the final list certain.
    c.delayed.at(0).second();
    QVERIFY(WebTestKit::waitFor(view, QStringLiteral("window.events.length === 1")));
    c.delayed.at(1).second();
    QVERIFY(WebTestKit::waitFor(view, QStringLiteral("window.events.length === 2")));
    QCOMPARE(WebTestKit::evaluate(view, QStringLiteral("window.events.join('|')")).toString(),
             QStringLiteral("voiceChange=你好 AI|onSendData=你好 AI"));
    window.aiWindow()->hide();
}

void TstMainWindow::quitAnsweredNo()
{
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    // With Alt+X switched on, a press would normally open a capture. Without this setting the
    // count of 0 during the question would prove nothing.
    IniFileInf::set_keydefine(QStringLiteral("sysocrkey"), QStringLiteral("1"));
    FunControlCenter* centre = FunControlCenter::getInstance().data();
    const int altX = window.findChild<MyGlobalShortCut*>()->hotKeyId();
    // Both start at -1, a value the checks below do not accept, so the test fails if the question
    // was never asked.
    int pendingWhileAsked = -1;
    int capturesWhileAsked = -1;
    // Runs in place of the message box, at the moment the question would be on screen, and its
    // return value is the button chosen. It refers to locals of this test, so it must not be
    // called after the test returns.
    c.answer = [&](const MessageBoxSeam::Box& box) {
        pendingWhileAsked = centre->quitPendingValue();
        // Neither Alt+X nor the control centre opens a capture meanwhile.
        c.hotKeys->press(altX);
        centre->startScreenOcr();
        capturesWhileAsked = ScreenView::openViews().size();
        return box.kind == MessageBoxSeam::Box::Question ? int(QMessageBox::No) : int(QMessageBox::Ok);
    };
    // The method is called by name, which works only while quit is a slot or marked invokable;
    // otherwise invokeMethod() returns false. On the same thread the call is direct, so the
    // question has been answered when it returns.
    QVERIFY(QMetaObject::invokeMethod(&window, "quit"));
    QCOMPARE(c.boxes.size(), 1);
    QCOMPARE(c.boxes.first().kind, MessageBoxSeam::Box::Question);
    QCOMPARE(c.boxes.first().title, QStringLiteral("提示"));
    QCOMPARE(c.boxes.first().text, QStringLiteral("确定退出此程序吗?"));
    QCOMPARE(c.boxes.first().buttons, int(QMessageBox::Yes | QMessageBox::No));
    QCOMPARE(pendingWhileAsked, 1);
    QCOMPARE(capturesWhileAsked, 0);
    // No: the mark is cleared and the mouse's link stays.
    QCOMPARE(centre->quitPendingValue(), 0);
    // The same key press that did nothing during the question now opens a capture, so the block
    // ended with the answer.
    c.hotKeys->press(altX);
    QTRY_VERIFY(!ScreenView::openViews().isEmpty());
}

void TstMainWindow::altX_data()
{
    QTest::addColumn<QString>("sysocrkey");
    QTest::addColumn<bool>("captures");
    QTest::newRow("on") << "1" << true;
    QTest::newRow("off") << "0" << false;
    QTest::newRow("never set") << "" << false;
}

void TstMainWindow::altX()
{
    QFETCH(QString, sysocrkey);
    QFETCH(bool, captures);
    MainWindowCase c(m_server);
    MainWindow& window = c.open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!sysocrkey.isEmpty())
        IniFileInf::set_keydefine(QStringLiteral("sysocrkey"), sysocrkey);
    auto* shortcut = window.findChild<MyGlobalShortCut*>();
    QVERIFY(shortcut->isRegistered());
    QCOMPARE(c.hotKeys->grabs.values(shortcut->hotKeyId()).size(), 1);
    // Held: the press and its repeats start one capture.
    for (int i = 0; i < 5; ++i)
        c.hotKeys->press(shortcut->hotKeyId());
    // One capture opens a view on each screen: with two screens the five presses must give 2
    // views, not 10, and with the switch off none.
    QCOMPARE(ScreenView::openViews().size(), captures ? QGuiApplication::screens().size() : 0);
    QCOMPARE(window.isMinimized(), captures);
}

void TstMainWindow::altXFallsBackToTheKeyboardHook()
{
    MainWindowCase c(m_server);
    // Set before open(), because the window registers its hot key while it is being built.
    c.hotKeys->refuse = true;
    MainWindow& window = c.open();
    IniFileInf::set_keydefine(QStringLiteral("sysocrkey"), QStringLiteral("1"));
    QVERIFY(!window.findChild<MyGlobalShortCut*>()->isRegistered());
    QVERIFY(c.monitor->isRunning());
    // Alt held, then X: the hook's event arrives queued.
    emit c.monitor->keyEvent(0xA4, true);  // left Alt
    emit c.monitor->keyEvent(0x58, true);  // X
    emit c.monitor->keyEvent(0x58, false);
    emit c.monitor->keyEvent(0xA4, false);
    // Nothing may have happened yet, as the emits return before the queued event is delivered. The
    // polling check after it runs the event loop and lets it through.
    QVERIFY(ScreenView::openViews().isEmpty());
    QTRY_VERIFY(!ScreenView::openViews().isEmpty());
}

// The real hot key on this X server, held as a user holds it: the press and
// its autorepeats reach the window, and one capture opens.
void TstMainWindow::heldAltXOnTheXServerStartsOneCapture()
{
    MainWindowCase c(m_server);
    auto hotKeys = X11HotKeyService::create();
    QVERIFY(hotKeys);
    // The platform takes ownership, and this has to happen before open() so that the window
    // registers with the real service and not with the fake.
    Platform::instance().setHotKeys(std::move(hotKeys));
    MainWindow& window = c.open();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    IniFileInf::set_keydefine(QStringLiteral("sysocrkey"), QStringLiteral("1"));
    auto* shortcut = window.findChild<MyGlobalShortCut*>();
    QVERIFY(shortcut->isRegistered());
    QSignalSpy activations(shortcut, &MyGlobalShortCut::activated);
    XTestDriver user;
    QVERIFY(user.isValid());
    // Autorepeat is a server setting and may be off; without it a held key would give a single
    // activation and the wait below would time out.
    XAutoRepeatOn(user.display());
    // Keycodes depend on the server's keyboard map, so they are looked up from the keysyms.
    const int alt = user.keycodeOf(XK_Alt_L);
    const int x = user.keycodeOf(XK_x);
    user.key(alt, true);
    user.key(x, true);
    // Three activations mean the press and at least two repeats, with up to 10 seconds to arrive.
    const bool repeated = QTest::qWaitFor([&] { return activations.count() >= 3; }, 10000);
    // The keys are released before the result is checked. A failed check returns at once and would
    // leave Alt and X held down on the server for whatever runs next.
    user.key(x, false);
    user.key(alt, false);
    QVERIFY2(repeated, qPrintable(QString::number(activations.count())));
    QTRY_COMPARE(ScreenView::openViews().size(), QGuiApplication::screens().size());
    QVERIFY(window.isMinimized());
}

// The test class is declared in a .cpp file, so its moc output has to be included after it;
// without that the meta-object code would be missing at link time.
ZYM_WEB_TEST_MAIN(TstMainWindow)
#include "tst_mainwindow.moc"
