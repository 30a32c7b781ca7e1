/*
 * Puts the main window together and carries events between the pages, the shared control centre,
 * the translation pop-up, the AI window and the desktop-wide mouse and keyboard listeners.
 * Construction runs in a fixed order, because later steps use pointers that earlier ones fill.
 * After that the work is driven by signals: a side-bar click picks a page, a desktop selection
 * becomes stored text and a small pop-up, and Alt+X starts screen OCR. The control centre, the
 * translation pop-up and the mouse are held weakly, so they are tested before use. The quitting
 * flag keeps the shortcut out while the quit question is open.
 */
#include "mainwindow.h"

#include "aiwindow.h"
#include "business/funcontrolcenter.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "global_listen/globalmouse.h"
#include "global_listen/myglobalshortcut.h"
#include "platform/platform.h"
#include "widget/common/imagebutton.h"
#include "widget/messageboxseam.h"
#include "widget/tradialogue/tradialogue.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kWindowIcon = QStringLiteral(":/data/logo/Zym.ico");
const QString kStyleSheet = QStringLiteral(":/resources/style/mainwindow.qss");
}

MainWindow::MainWindow(QWidget* parent)
    : FramelessWindow<QMainWindow>(parent)
    , trayIcon(new QSystemTrayIcon(this))
    , m_serial()
    , quitting(0)
{
    // Results cross threads through queued connections: the kind is known
    // before any engine starts (the pages above built the control centre,
    // which registers it too).
    XFYunWebApiDomestic::registerResultType();
    // The window's own labels, side-bar entries and header are still null here, since setupUi
    // makes them. Code that these two calls run at once cannot count on them.
    initializeDevice();
    registerDevice();
    setupUi();
    // Comes after setupUi, because headerWidget is null until then.
    setTitleBar({headerWidget});

    // What goes when the application quits goes first; the window itself
    // dies later, after the event loop, and then touches none of it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        // altX is also a child of the window. Deleting it here takes it off the parent's list, so
        // the window's destructor does not delete it again.
        delete altX;
        altX = nullptr;
        trayIcon->hide();
    });
}

MainWindow::~MainWindow()
{
    // Before the pages: the AI window's page may still report on its way out.
    m_aiWindow.reset();
}

void MainWindow::setDelayedCall(DelayedCall call)
{
    m_delayedCall = std::move(call);
}

// Runs a call once, after ms milliseconds. A hook set through setDelayedCall replaces the timer
// entirely and decides itself when, or whether, the call runs.
void MainWindow::later(int ms, std::function<void()> call)
{
    if (m_delayedCall) {
        m_delayedCall(ms, std::move(call));
        return;
    }
    // With this as the context object, Qt drops the pending call if the window is destroyed first,
    // so lambdas that capture this do not outlive it.
    QTimer::singleShot(ms, this, std::move(call));
}

bool MainWindow::hasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::setupUi()
{
    // Stands in until applyStyleSheet replaces the whole sheet further down. It stays in force
    // only if the resource cannot be opened.
    setStyleSheet(QStringLiteral("border-radius: 4px;"));
    setMinimumSize(1080, 600);
    setWindowTitle(QStringLiteral("Zym"));
    setWindowIcon(QIcon(kWindowIcon));

    buildTray();
    m_aiWindow = std::make_unique<AiWindow>();
    m_aiWindow->setWindowTitle(QStringLiteral("Zym AI"));
    buildHeader();
    buildSideBar();
    buildStack();
    buildFooter();

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    move((available.width() - width()) / 2, (available.height() - height()) / 2);
    resizable = true;
    margins = QMargins(2, 2, 2, 2);

    applyStyleSheet();
    setObjectName(QStringLiteral("FramelessWnd"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("widgetCentral"));
    auto* layout = new QVBoxLayout(central);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(headerWidget);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(sideBar);
    body->addWidget(pageStack);
    layout->addLayout(body);
    layout->addWidget(footerWidget);
    setCentralWidget(central);

    // The pages among themselves: the mouse's serial and firmware reach the
    // settings page, whose log switch reaches the debug page's log window.
    connect(&m_debug, &Debug::receiveMouseInfo, &m_systemSetting, &SystemSetting::showMouseInfo);
    connect(&m_systemSetting, &SystemSetting::logSwitchSign, &m_debug, &Debug::logSwitch);
    // The desktop's selections.
    connect(GlobalMouse::instance(), &GlobalMouse::mouseEvent, this, &MainWindow::translationMouse);

    buildWordPopup();
    connectControlCentre();
    buildAltX();
    // Must follow all the build steps: setTexts uses the labels, actions and side-bar entries
    // without a null check, and a missing entry would come back from the map as a null pointer.
    setTexts();
}

void MainWindow::applyStyleSheet()
{
    QFile style(kStyleSheet);
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
}

void MainWindow::refresh()
{
    getAuthOpenKey();
    m_webHelp.browserReload();
    m_webAiNav.browserReload();
    m_aiWindow->browserReload();
    if (m_centre)
        m_centre->initKeyManage();
    MessageBoxSeam::question(this, tr("提示"), tr("更新成功"), QMessageBox::Yes);
}

void MainWindow::closeToTray()
{
    // Without a notification area a hidden window could not be brought back.
    if (hasTray())
        hide();
    else
        showMinimized();
}

void MainWindow::connectControlCentre()
{
    // Both are kept in QPointer members, which turn null when the object is deleted. If just one
    // of the two is missing here, the other member stays set though nothing is connected, so later
    // code tests each one separately.
    m_centre = FunControlCenter::getInstance().data();
    m_popup = TraDialogue::instance().data();
    if (!m_centre || !m_popup) {
        qWarning() << "main window without the control centre or the translation pop-up";
        return;
    }
    FunControlCenter* centre = m_centre;
    TraDialogue* popup = m_popup;
    // Results flow from the centre to the pop-up, and a language picked in the pop-up flows back
    // to the centre.
    connect(centre, &FunControlCenter::ocrCallback, popup, &TraDialogue::setShowOcrText);
    connect(centre, &FunControlCenter::ocrTraCallback, popup, &TraDialogue::setShowTargetOcrText);
    connect(centre, &FunControlCenter::wordTraCallback, popup, &TraDialogue::setShowTargetWordText);
    connect(centre, &FunControlCenter::finishTask, popup, &TraDialogue::finishTask);
    connect(popup, &TraDialogue::onComboBoxLangChanged, centre, &FunControlCenter::translateToLang);
    connect(centre, &FunControlCenter::voiceAICallback, this, &MainWindow::onVoiceAi);
    connect(centre, &FunControlCenter::LongPressAiGpt, this, &MainWindow::onSideBarClicked);
}

// Alt+X can arrive two ways. If the global shortcut cannot be registered, GlobalMouse is asked to
// report the keys instead, through a queued connection, so KeyOne133 runs from the event loop and
// not inside the code that emits the signal.
void MainWindow::buildAltX()
{
    altX = new MyGlobalShortCut(QStringLiteral("Alt+x"), this);
    if (!altX->isRegistered()) {
        GlobalMouse::addAltX();
        connect(GlobalMouse::instance(), &GlobalMouse::sendAltX, this, &MainWindow::KeyOne133, Qt::QueuedConnection);
    }
    // This connection is by name, so KeyOne133 must remain a slot. A renamed slot would still
    // compile here and fail only at run time.
    connect(altX, SIGNAL(activated()), this, SLOT(KeyOne133()));
    GlobalMouse::installKeyboardEvent();
}

// Selects one entry and shows what belongs to it. An id with no button returns before anything
// changes, so the old selection and title stay.
void MainWindow::onSideBarClicked(int id)
{
    ImageButton* clicked = entries.value(id);
    if (!clicked)
        return;
    // Clearing every entry first, the clicked one included, leaves exactly one selected without
    // having to remember the previous one.
    for (ImageButton* entry : std::as_const(entries))
        entry->setUnselected();
    titleLabel->setText(clicked->text().trimmed());
    clicked->setSelected();
    switch (id) {
    case MouseEntry:
        pageStack->setCurrentWidget(&m_setting);
        break;
    case AiSettingEntry:
        m_aiSetting.refreshLanguagePicker();
        pageStack->setCurrentWidget(&m_aiSetting);
        break;
    case TranslationEntry:
        m_traSetting.refreshLanguagePickers();
        pageStack->setCurrentWidget(&m_traSetting);
        break;
    case CommandEntry:
        pageStack->setCurrentWidget(&m_insSetting);
        break;
    case SystemEntry:
        pageStack->setCurrentWidget(&m_systemSetting);
        break;
    case GuideEntry:
        // The guide has no page of its own: the stack keeps its current page and only the two help
        // entries below it appear.
        setSubEntriesVisible(true);
        break;
    case ModelHelpEntry:
        // Both help entries share the one web page, so the document has to be chosen on each
        // click.
        m_webHelp.loadHelpDocument();
        pageStack->setCurrentWidget(&m_webHelp);
        break;
    case AiHelpEntry:
        m_webHelp.loadHelpAi();
        pageStack->setCurrentWidget(&m_webHelp);
        break;
    case AiModelEntry:
        // Opens a separate window, so the stack keeps the page it had.
        m_aiWindow->windowShow();
        break;
    case AiNavEntry:
        pageStack->setCurrentWidget(&m_webAiNav);
        break;
    case DebugEntry:
        pageStack->setCurrentWidget(&m_debug);
        break;
    case MeetingEntry:
        pageStack->setCurrentWidget(&m_meetingList);
        // Runs on every click of the entry, even when the meeting page is already in front.
        m_meetingList.newMeeting();
        break;
    default:
        break;
    }
    // The help entries stay open only while the user moves among them. For example, guide (5) and
    // then AI help (11) keeps them visible, and the mouse entry (0) hides them.
    if (id != GuideEntry && id != ModelHelpEntry && id != AiHelpEntry)
        setSubEntriesVisible(false);
}

void MainWindow::setSubEntriesVisible(bool visible)
{
    entries.value(ModelHelpEntry)->setVisible(visible);
    entries.value(AiHelpEntry)->setVisible(visible);
}

void MainWindow::windowShow()
{
    // Read before showNormal, which clears the maximised state; it is put back at the end.
    const bool maximized = isMaximized();
    showNormal();
    raise();
    activateWindow();
    qDebug() << "MainWindow::windowShow" << maximized;
    if (maximized)
        showMaximized();
}

void MainWindow::translationMouse(std::shared_ptr<QMouseEvent> event)
{
    if (!event)
        return;
    // Only the position is copied into the delayed call, which therefore does not need the event
    // to stay alive.
    const QPoint releasePoint = event->globalPos();
    later(kSelectionDelayMs, [this, releasePoint] {
        QString text = GlobalMouse::GetSelectedTextWithRetry(2);
        // The selection may be anything the user marked: its length only.
        qDebug() << "selected text, length" << text.size();
        // Stored even when empty, so an earlier selection cannot be translated by mistake. If the
        // second way of reading also finds nothing, the stored text stays empty and no pop-up
        // appears.
        GlobalMouse::setSelectedText(text);
        if (text.isEmpty()) {
            text = GlobalMouse::GetSelectedTextWithoutPollutingClipboard();
            if (text.isEmpty())
                return;
            GlobalMouse::setSelectedText(text);
        }
        showSelectionPopup(releasePoint);
    });
}

// Places the pop-up to the upper right of the pointer, using its width as its height too. With a
// side of 40 and a screen 1920 wide, a release at (1900, 500) gives 1950, which is too wide, so x
// becomes 1880, flush with the right edge, and y is 450. A release at y 30 would give -20, so y
// becomes 40.
void MainWindow::showSelectionPopup(const QPoint& releasePoint)
{
    const int side = wordPopup->width();
    const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
    const int x = releasePoint.x() + 10 + side <= screenWidth ? releasePoint.x() + 10 : screenWidth - side;
    int y = releasePoint.y() - side - 10;
    if (y < 0)
        y = side;
    wordPopup->move(x, y);
    wordPopup->show();
    // Starting an animation that is already running does nothing, so it is stopped first. A new
    // selection then gets the full fade time.
    wordPopupFade->stop();
    wordPopupFade->start();
}

void MainWindow::translationMouseBtn()
{
    // Uses the text stored when the selection was read, not a fresh reading. The pop-up gets the
    // source text first; the translation reaches it later through wordTraCallback.
    const QString text = GlobalMouse::selectedText();
    qDebug() << "MainWindow::translationMouseBtn" << "length" << text.size();
    if (m_popup)
        m_popup->setShowWordText(text);
    if (m_centre)
        m_centre->wordTranslate(text);
}

void MainWindow::onVoiceAi(const QString& text)
{
    qDebug() << "接入语音大模型 ; 识别到的文字： " << text;
    m_aiWindow->windowShow();
    // Both delays count from now, so the text is sent 2500 - 1000 = 1500 ms after it is shown.
    later(kVoiceChangeDelayMs, [this, text] { m_aiWindow->broadcastEvent(QStringLiteral("voiceChange"), text); });
    later(kSendDataDelayMs, [this, text] { m_aiWindow->broadcastEvent(QStringLiteral("onSendData"), text); });
}

void MainWindow::KeyOne133()
{
    // The question box runs its own event loop, so the shortcut can still arrive while it is open.
    if (quitting != 0)
        return;
    // Read at each press, so a changed setting applies without a restart. Any value other than "1"
    // leaves the window alone.
    const QString value = IniFileInf::get_keydefine(QStringLiteral("sysocrkey"));
    qInfo() << "shortcut" << value;
    if (value != QLatin1String("1"))
        return;
    showMinimized();
    if (m_centre)
        m_centre->startScreenOcr();
}

// Both flags are raised before the question opens and lowered only if the answer is not Yes. After
// Yes they stay raised while the program ends.
void MainWindow::quit()
{
    qInfo() << "MainWindow::quit: asking whether to quit";
    if (m_centre)
        m_centre->setQuitPending(1);
    quitting = 1;
    const int answer = MessageBoxSeam::question(this, tr("提示"), tr("确定退出此程序吗?"),
                                                QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes) {
        shutdownAndQuit();
        return;
    }
    if (m_centre)
        m_centre->setQuitPending(0);
    quitting = 0;
}

void MainWindow::shutdownAndQuit()
{
    qInfo() << "quitting: the mouse's link is shut down";
    if (m_device)
        m_device->shutdownDevice();
    // Only ends the event loop: aboutToQuit then runs its clean-up, and main destroys the window
    // after exec returns.
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A window manager's close: behind the tray icon when there is one, else
    // the question, as the tray's quit asks it.
    if (hasTray()) {
        // Accepting hides the window without ending the program, because main turns off quitting
        // on the last closed window.
        event->accept();
        return;
    }
    // Refused before asking, so the window is still there if the user answers No.
    event->ignore();
    quit();
}

void MainWindow::retranslateUi()
{
    setTexts();
    // setTexts leaves this entry out because its text depends on the mouse. Without a mouse object
    // only the prefix is shown.
    entries.value(ModelHelpEntry)->setButtonText(tr("Model: ") + (m_device ? m_device->model() : QString()));
    m_webHelp.retranslateUi();
}

void MainWindow::setTexts()
{
    titleLabel->setText(tr("鼠标设置"));
    entries.value(MouseEntry)->setButtonText(tr("鼠标设置"));
    entries.value(AiSettingEntry)->setButtonText(tr("智能设置"));
    entries.value(TranslationEntry)->setButtonText(tr("翻译设置"));
    entries.value(CommandEntry)->setButtonText(tr("云指令设置"));
    entries.value(SystemEntry)->setButtonText(tr("软件设置"));
    entries.value(GuideEntry)->setButtonText(tr("使用指南"));
    entries.value(AiModelEntry)->setButtonText(tr("AI大模型"));
    entries.value(AiNavEntry)->setButtonText(tr("AI导航"));
    entries.value(MeetingEntry)->setButtonText(tr("会议纪要"));
    entries.value(AiHelpEntry)->setButtonText(tr("AI Client"));
    linkModeLabel->setText(tr("连接模式"));
    batteryLabel->setText(tr("电池电量:"));
    versionLabel->setText(tr("版本号"));
    quitAction->setText(tr("退出"));
    showAction->setText(tr("鼠标设置"));
    logFolderAction->setText(tr("日志目录"));
    trayIcon->setToolTip(QStringLiteral("Zym"));
}

bool MainWindow::event(QEvent* event)
{
    // A language change can arrive before the header is built; titleLabel is null then and there
    // is nothing to translate. The base class gets the event in either case.
    if (event->type() == QEvent::LanguageChange && titleLabel)
        retranslateUi();
    return FramelessWindow<QMainWindow>::event(event);
}
