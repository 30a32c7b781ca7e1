#include "mainwindow.h"

#include "aiwindow.h"
#include "business/funcontrolcenter.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "global_listen/globalmouse.h"
#include "global_listen/myglobalshortcut.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "widget/common/custommenu.h"
#include "widget/common/imagebutton.h"
#include "widget/el/awesome.h"
#include "widget/el/icontable.h"
#include "widget/messageboxseam.h"
#include "widget/tradialogue/tradialogue.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kTrayIcon = QStringLiteral(":/data/logo/Zym.ico");
const QString kBanner = QStringLiteral(":/resources/images/logo/dulm_hestlane.png");
const QString kStyleSheet = QStringLiteral(":/resources/style/mainwindow.qss");
constexpr int kGrey = 0x606266;
constexpr int kHeaderButtonSide = 25;
// Header glyphs the Part leaves to the look: a crop frame, minus, a window, a cross.
constexpr int kScreenGlyph = 0xF125;
constexpr int kMinimiseGlyph = 0xF068;
constexpr int kMaximiseGlyph = 0xF2D0;

QWidget* part(QWidget* parent, QHBoxLayout** layout)
{
    auto* widget = new QWidget(parent);
    widget->setFixedSize(200, 60);
    *layout = new QHBoxLayout(widget);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return widget;
}

QPushButton* headerButton(QWidget* parent, const char* name, const QIcon& icon)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(kHeaderButtonSide, kHeaderButtonSide);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    return button;
}

QIcon glyphIcon(int glyph)
{
    return el::Awesome::instance()->icon(el::fa::Solid, glyph, {{QStringLiteral("color"), kGrey}});
}

QLabel* footerLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("font-size: 14px"));
    return label;
}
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
    initializeDevice();
    registerDevice();
    setupUi();
    setTitleBar({headerWidget});

    // What goes when the application quits goes first; the window itself
    // dies later, after the event loop, and then touches none of it.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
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

void MainWindow::later(int ms, std::function<void()> call)
{
    if (m_delayedCall) {
        m_delayedCall(ms, std::move(call));
        return;
    }
    QTimer::singleShot(ms, this, std::move(call));
}

bool MainWindow::hasTray()
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void MainWindow::setupUi()
{
    setStyleSheet(QStringLiteral("border-radius: 4px;"));
    setMinimumSize(1080, 600);
    setWindowTitle(QStringLiteral("Zym"));
    setWindowIcon(QIcon(kTrayIcon));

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

    // The desktop's selections.
    connect(GlobalMouse::instance(), &GlobalMouse::mouseEvent, this, &MainWindow::translationMouse);

    buildWordPopup();
    connectControlCentre();
    buildAltX();
    setTexts();
}

void MainWindow::applyStyleSheet()
{
    QFile style(kStyleSheet);
    if (style.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(style.readAll()));
}

void MainWindow::buildTray()
{
    trayMenu = new CustomMenu(this);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    trayMenu->setMinimumWidth(220);
    quitAction = new QAction(this);
    showAction = new QAction(this);
    logFolderAction = new QAction(this);
    connect(quitAction, &QAction::triggered, this, &MainWindow::quit);
    connect(showAction, &QAction::triggered, this, &MainWindow::windowShow);
    connect(logFolderAction, &QAction::triggered, this, [] {
        const QString folder = AppPaths::appDir();
        qDebug() << "程序所在目录：" << folder;
        if (!Platform::instance().desktopActions().openUrl(QUrl::fromLocalFile(folder)))
            qWarning() << "no program opened the program folder";
    });
    trayMenu->addAction(showAction);
    trayMenu->addAction(logFolderAction);
    trayMenu->addSeparator();
    trayMenu->addAction(quitAction);
    connect(trayMenu, &QMenu::aboutToShow, this, [] { qDebug() << "tray menu shown"; });
    trayIcon->setContextMenu(trayMenu);
    trayIcon->setIcon(QIcon(kTrayIcon));
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            windowShow();
    });
    trayIcon->setVisible(true);
}

void MainWindow::buildHeader()
{
    headerWidget = new QWidget(this);
    headerWidget->setObjectName(QStringLiteral("headerWidget"));
    headerWidget->setFixedHeight(70);
    auto* layout = new QHBoxLayout(headerWidget);
    layout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout* leftLayout = nullptr;
    QWidget* left = part(headerWidget, &leftLayout);
    leftLayout->addSpacing(20);
    logoLabel = new QLabel(left);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setFixedSize(45, 45);
    setLogo(false);
    auto* banner = new QLabel(left);
    banner->setObjectName(QStringLiteral("bannerLabel"));
    banner->setFixedSize(94, 45);
    banner->setPixmap(QPixmap(kBanner).scaled(95, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    leftLayout->addWidget(logoLabel);
    leftLayout->addWidget(banner);
    leftLayout->addStretch();

    QHBoxLayout* centreLayout = nullptr;
    QWidget* centre = part(headerWidget, &centreLayout);
    titleLabel = new QLabel(centre);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 24px;"));
    centreLayout->addWidget(titleLabel);
    centreLayout->addStretch();

    QHBoxLayout* rightLayout = nullptr;
    QWidget* right = part(headerWidget, &rightLayout);
    right->setFixedWidth(200);
    rightLayout->setSpacing(5);
    rightLayout->addStretch();
    aiHeaderButton = new QPushButton(QStringLiteral("AI"), right);
    aiHeaderButton->setObjectName(QStringLiteral("aiLabelHeader"));
    QFont aiFont = aiHeaderButton->font();
    aiFont.setPixelSize(20);
    aiHeaderButton->setFont(aiFont);
    aiHeaderButton->setFixedSize(30, 25);
    aiHeaderButton->setCursor(Qt::PointingHandCursor);
    screenButton = headerButton(right, "screenButton", glyphIcon(kScreenGlyph));
    refreshButton = headerButton(right, "aiButton", glyphIcon(el::fa::rotate));
    refreshButton->setIconSize(QSize(20, 20));
    QPushButton* minimise = headerButton(right, "pushButtonMin", glyphIcon(kMinimiseGlyph));
    QPushButton* maximise = headerButton(right, "pushButtonMax",
                                         el::Awesome::instance()->icon(el::fa::Regular, kMaximiseGlyph,
                                                                       {{QStringLiteral("color"), kGrey}}));
    QPushButton* close = headerButton(right, "pushButtonClose", glyphIcon(el::fa::xmark));
    for (QPushButton* button : {aiHeaderButton, screenButton, refreshButton, minimise, maximise, close})
        rightLayout->addWidget(button);
    rightLayout->addSpacing(20);

    layout->addWidget(left);
    layout->addStretch();
    layout->addWidget(centre);
    layout->addStretch();
    layout->addWidget(right);

    connect(aiHeaderButton, &QPushButton::clicked, this, [this] { onSideBarClicked(AiModelEntry); });
    connect(screenButton, &QPushButton::clicked, this, [this] {
        showMinimized();
        if (m_centre)
            m_centre->startScreenOcr();
    });
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::refresh);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    connect(maximise, &QPushButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    });
    connect(close, &QPushButton::clicked, this, &MainWindow::closeToTray);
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

ImageButton* MainWindow::addSideBarEntry(int id, const QString& text, const QString& icon, int colour)
{
    auto* entry = new ImageButton(text, icon, colour);
    entry->setObjectName(QStringLiteral("sideBarEntry%1").arg(id));
    entry->setCursor(Qt::PointingHandCursor);
    sideBar->layout()->addWidget(entry);
    sideBarGroup->addButton(entry, id);
    entries.insert(id, entry);
    return entry;
}

void MainWindow::buildSideBar()
{
    sideBar = new QWidget(this);
    sideBar->setObjectName(QStringLiteral("sideBar"));
    sideBar->setFixedWidth(280);
    auto* layout = new QVBoxLayout(sideBar);
    layout->setContentsMargins(20, 10, 20, 0);
    layout->setSpacing(10);
    sideBarGroup = new QButtonGroup(this);
    // Entries are re-labelled by retranslateUi; these are the sources.
    addSideBarEntry(MouseEntry, tr("鼠标设置"), QStringLiteral("fa-solid fa-computer-mouse"), kGrey);
    addSideBarEntry(AiSettingEntry, tr("智能设置"), QStringLiteral("fa-solid fa-robot"), 0xffd43b);
    addSideBarEntry(TranslationEntry, tr("翻译设置"), QStringLiteral("fa-solid fa-language"), 0x63e6be);
    addSideBarEntry(CommandEntry, tr("云指令设置"), QStringLiteral("fa-solid fa-paperclip"), kGrey);
    addSideBarEntry(SystemEntry, tr("软件设置"), QStringLiteral("fa-regular fa-gear"), kGrey);
    addSideBarEntry(GuideEntry, tr("使用指南"), QStringLiteral("fa-solid fa-circle-info"), kGrey);
    addSideBarEntry(ModelHelpEntry, QStringLiteral("product"), QString(), kGrey)->hide();
    addSideBarEntry(AiHelpEntry, tr("AI Client"), QString(), kGrey)->hide();
    addSideBarEntry(AiModelEntry, tr("AI大模型"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey);
    addSideBarEntry(AiNavEntry, tr("AI导航"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey)->hide();
    addSideBarEntry(DebugEntry, QStringLiteral("Debug"), QStringLiteral("fa-regular fa-gear"), kGrey)->hide();
    addSideBarEntry(MeetingEntry, tr("会议纪要"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey);
    entries.value(ModelHelpEntry)->setPaddingLeft(50);
    entries.value(AiHelpEntry)->setPaddingLeft(50);
    layout->addStretch();
    entries.value(MouseEntry)->setSelected();
    connect(sideBarGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &MainWindow::onSideBarClicked);
}

void MainWindow::buildStack()
{
    pageStack = new QStackedWidget(this);
    pageStack->setObjectName(QStringLiteral("pageStack"));
    pageStack->addWidget(&m_setting);
    pageStack->addWidget(&m_aiSetting);
    pageStack->addWidget(&m_traSetting);
    pageStack->addWidget(&m_insSetting);
    pageStack->addWidget(&m_systemSetting);
    pageStack->addWidget(&m_webHelp);
    pageStack->addWidget(&m_webAiNav);
    pageStack->setCurrentWidget(&m_setting);
}

void MainWindow::buildFooter()
{
    footerWidget = new QWidget(this);
    footerWidget->setObjectName(QStringLiteral("footerWidget"));
    footerWidget->setFixedHeight(60);
    auto* layout = new QHBoxLayout(footerWidget);
    layout->setContentsMargins(0, 0, 0, 0);

    QHBoxLayout* leftLayout = nullptr;
    QWidget* left = part(footerWidget, &leftLayout);
    leftLayout->addSpacing(20);
    linkModeLabel = footerLabel(left);
    linkModeImage = footerLabel(left);
    linkModeImage->setObjectName(QStringLiteral("linkModeImage"));
    linkModeImage->setFixedSize(59, 36);
    setLinkModePicture(0);
    leftLayout->addWidget(linkModeLabel);
    leftLayout->addWidget(linkModeImage);
    leftLayout->addStretch();

    QHBoxLayout* centreLayout = nullptr;
    QWidget* centre = part(footerWidget, &centreLayout);
    batteryIcon = footerLabel(centre);
    batteryIcon->setObjectName(QStringLiteral("batteryIcon"));
    batteryIcon->setFixedSize(34, 21);
    batteryIcon->setStyleSheet(QStringLiteral("border-image: url(:/resources/icons/battery/battery_0.png)"));
    batteryLabel = footerLabel(centre);
    batteryValue = footerLabel(centre);
    batteryValue->setObjectName(QStringLiteral("batteryValue"));
    batteryValue->setText(QStringLiteral("0"));
    centreLayout->addStretch();
    centreLayout->addWidget(batteryIcon);
    centreLayout->addWidget(batteryLabel);
    centreLayout->addWidget(batteryValue);
    centreLayout->addStretch();

    QHBoxLayout* rightLayout = nullptr;
    QWidget* right = part(footerWidget, &rightLayout);
    versionLabel = footerLabel(right);
    QLabel* version = footerLabel(right);
    version->setObjectName(QStringLiteral("versionValue"));
    version->setText(QCoreApplication::applicationVersion());
    rightLayout->addStretch();
    rightLayout->addWidget(versionLabel);
    rightLayout->addWidget(version);
    rightLayout->addSpacing(20);

    layout->addWidget(left);
    layout->addStretch();
    layout->addWidget(centre);
    layout->addStretch();
    layout->addWidget(right);
}

void MainWindow::buildWordPopup()
{
    wordPopup = new QDialog(this);
    wordPopup->setObjectName(QStringLiteral("wordPopup"));
    wordPopup->setAttribute(Qt::WA_TranslucentBackground);
    // Offered, never taking the focus from the window where the text was
    // selected: a frameless tool window kept on top, shown without activation.
    wordPopup->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                              | Qt::WindowDoesNotAcceptFocus);
    wordPopup->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(wordPopup);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* button = new QPushButton(wordPopup);
    button->setObjectName(QStringLiteral("wordPopupButton"));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(el::Awesome::instance()->icon(QStringLiteral("fa-solid fa-language"),
                                                  {{QStringLiteral("color"), 0x409eff}}));
    const QSize iconSize(32, 32);
    button->setIconSize(iconSize);
    layout->addWidget(button);
    wordPopup->setFixedSize(iconSize);
    connect(button, &QPushButton::pressed, this, &MainWindow::translationMouseBtn);

    auto* opacity = new QGraphicsOpacityEffect(button);
    opacity->setOpacity(1);
    button->setGraphicsEffect(opacity);
    wordPopupFade = new QPropertyAnimation(opacity, "opacity", this);
    wordPopupFade->setDuration(kWordPopupFadeMs);
    wordPopupFade->setStartValue(1.0);
    wordPopupFade->setEndValue(0.0);
    connect(wordPopupFade, &QPropertyAnimation::finished, wordPopup, &QWidget::hide);
}

void MainWindow::connectControlCentre()
{
    m_centre = FunControlCenter::getInstance().data();
    m_popup = TraDialogue::instance().data();
    if (!m_centre || !m_popup) {
        qWarning() << "main window without the control centre or the translation pop-up";
        return;
    }
    FunControlCenter* centre = m_centre;
    TraDialogue* popup = m_popup;
    connect(centre, &FunControlCenter::ocrCallback, popup, &TraDialogue::setShowOcrText);
    connect(centre, &FunControlCenter::ocrTraCallback, popup, &TraDialogue::setShowTargetOcrText);
    connect(centre, &FunControlCenter::wordTraCallback, popup, &TraDialogue::setShowTargetWordText);
    connect(centre, &FunControlCenter::finishTask, popup, &TraDialogue::finishTask);
    connect(centre, &FunControlCenter::voiceAICallback, this, &MainWindow::onVoiceAi);
    connect(centre, &FunControlCenter::LongPressAiGpt, this, &MainWindow::onSideBarClicked);
}

void MainWindow::buildAltX()
{
    altX = new MyGlobalShortCut(QStringLiteral("Alt+x"), this);
    if (!altX->isRegistered()) {
        GlobalMouse::addAltX();
        connect(GlobalMouse::instance(), &GlobalMouse::sendAltX, this, &MainWindow::KeyOne133, Qt::QueuedConnection);
    }
    connect(altX, SIGNAL(activated()), this, SLOT(KeyOne133()));
    GlobalMouse::installKeyboardEvent();
}

void MainWindow::onSideBarClicked(int id)
{
    ImageButton* clicked = entries.value(id);
    if (!clicked)
        return;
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
        setSubEntriesVisible(true);
        break;
    case ModelHelpEntry:
        m_webHelp.loadHelpDocument();
        pageStack->setCurrentWidget(&m_webHelp);
        break;
    case AiHelpEntry:
        m_webHelp.loadHelpAi();
        pageStack->setCurrentWidget(&m_webHelp);
        break;
    case AiModelEntry:
        m_aiWindow->windowShow();
        break;
    case AiNavEntry:
        pageStack->setCurrentWidget(&m_webAiNav);
        break;
    default:
        break;
    }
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
    const QPoint releasePoint = event->globalPos();
    later(kSelectionDelayMs, [this, releasePoint] {
        QString text = GlobalMouse::GetSelectedTextWithRetry(2);
        // The selection may be anything the user marked: its length only.
        qDebug() << "selected text, length" << text.size();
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
    wordPopupFade->stop();
    wordPopupFade->start();
}

void MainWindow::translationMouseBtn()
{
    const QString text = GlobalMouse::selectedText();
    qDebug() << "MainWindow::translationMouseBtn" << "length" << text.size();
    if (m_popup)
        m_popup->setShowWordText(text);
}

void MainWindow::onVoiceAi(const QString& text)
{
    qDebug() << "接入语音大模型 ; 识别到的文字： " << text;
    m_aiWindow->windowShow();
    later(kVoiceChangeDelayMs, [this, text] { m_aiWindow->broadcastEvent(QStringLiteral("voiceChange"), text); });
    later(kSendDataDelayMs, [this, text] { m_aiWindow->broadcastEvent(QStringLiteral("onSendData"), text); });
}

void MainWindow::KeyOne133()
{
    if (quitting != 0)
        return;
    const QString value = IniFileInf::get_keydefine(QStringLiteral("sysocrkey"));
    qInfo() << "shortcut" << value;
    if (value != QLatin1String("1"))
        return;
    showMinimized();
    if (m_centre)
        m_centre->startScreenOcr();
}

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
    QCoreApplication::quit();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A window manager's close: behind the tray icon when there is one, else
    // the question, as the tray's quit asks it.
    if (hasTray()) {
        event->accept();
        return;
    }
    event->ignore();
    quit();
}

void MainWindow::retranslateUi()
{
    setTexts();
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
    if (event->type() == QEvent::LanguageChange && titleLabel)
        retranslateUi();
    return FramelessWindow<QMainWindow>::event(event);
}
