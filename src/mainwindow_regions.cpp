// The main window's regions as they are built: the tray icon and its menu,
// the header, the side bar, the page stack, the footer and the word pop-up.
#include "mainwindow.h"

#include "aiwindow.h"
#include "business/funcontrolcenter.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "utils/testhooks.h"
#include "widget/common/custommenu.h"
#include "widget/common/imagebutton.h"
#include "widget/el/awesome.h"
#include "widget/el/icontable.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kTrayIcon = QStringLiteral(":/data/logo/Zym.ico");
const QString kBanner = QStringLiteral(":/resources/images/logo/dulm_hestlane.png");
// An 0xRRGGBB value, used for the header glyphs and for the side bar entries without a colour of
// their own.
constexpr int kGrey = 0x606266;
constexpr int kHeaderButtonSide = 25;
// Header glyphs the look leaves open: a crop frame, minus, a window.
constexpr int kScreenGlyph = 0xF125;
constexpr int kMinimiseGlyph = 0xF068;
constexpr int kMaximiseGlyph = 0xF2D0;

// A region of the window (header, footer): three parts of 200 x 60, each
// with a layout of its own, and stretches between them.
struct Regions {
    // Parent of the three parts that carry the layouts below. The struct owns nothing: Qt's parent
    // chain does, so it can be returned and dropped freely.
    QWidget* region;
    QHBoxLayout* left;
    QHBoxLayout* centre;
    QHBoxLayout* right;
};

// Builds the frame shared by header and footer; callers fill the three returned layouts. In the
// 70-high header a 60-high part is centred, leaving 5 pixels above and below.
Regions threeParts(QWidget* parent, const char* name, int height)
{
    auto* region = new QWidget(parent);
    region->setObjectName(QLatin1String(name));
    region->setFixedHeight(height);
    auto* layout = new QHBoxLayout(region);
    layout->setContentsMargins(0, 0, 0, 0);
    QHBoxLayout* parts[3];
    for (int i = 0; i < 3; ++i) {
        auto* part = new QWidget(region);
        part->setFixedSize(200, 60);
        parts[i] = new QHBoxLayout(part);
        parts[i]->setContentsMargins(0, 0, 0, 0);
        // A stretch goes before the second and third parts only. In a region 1000 wide the parts
        // take 600, and the two stretches share the remaining 400, which keeps the middle part
        // centred.
        if (i > 0)
            layout->addStretch();
        layout->addWidget(part);
    }
    return {region, parts[0], parts[1], parts[2]};
}

// Gives the icon buttons one size and cursor. The icon size is a default that a caller may raise
// afterwards, as is done for refreshButton.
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

QIcon glyphIcon(int style, int glyph)
{
    return el::Awesome::instance()->icon(style, glyph, {{QStringLiteral("color"), kGrey}});
}

// A later setStyleSheet() replaces this font rule. That happens to linkModeImage and batteryIcon,
// which show pictures; the text labels keep it.
QLabel* footerLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setStyleSheet(QStringLiteral("font-size: 14px"));
    return label;
}
}

// Fills the menu and attaches it to trayIcon, which must already exist. The actions are created
// without text here.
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
    // Opens the folder the program lies in. A refusal by the desktop is only logged, with no box
    // for the user.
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
    // Only a plain click brings the window up. Other reasons, such as a double click or the
    // request for the context menu, are ignored here.
    connect(trayIcon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            windowShow();
    });
    // Made visible last, when the icon and menu are in place; Qt warns about a tray icon shown
    // without an icon.
    trayIcon->setVisible(true);
}

// Fills the left part with logo and banner, the centre with the title and the right with the
// buttons, then connects the buttons. The widgets are children of headerWidget or its parts, which
// delete them.
void MainWindow::buildHeader()
{
    const Regions header = threeParts(this, "headerWidget", 70);
    headerWidget = header.region;

    header.left->addSpacing(20);
    logoLabel = new QLabel(headerWidget);
    logoLabel->setObjectName(QStringLiteral("logoLabel"));
    logoLabel->setFixedSize(45, 45);
    // Starts with the "off" logo until a readable server reply turns it on. The call must follow
    // the creation of logoLabel, which setLogo() writes to.
    setLogo(false);
    auto* banner = new QLabel(headerWidget);
    banner->setObjectName(QStringLiteral("bannerLabel"));
    banner->setFixedSize(94, 45);
    banner->setPixmap(QPixmap(kBanner).scaled(95, 45, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    header.left->addWidget(logoLabel);
    header.left->addWidget(banner);
    header.left->addStretch();

    titleLabel = new QLabel(headerWidget);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 24px;"));
    header.centre->addWidget(titleLabel);
    header.centre->addStretch();

    // The right part is filled exactly: one button of 30 and five of 25 make 155, five gaps of 5
    // make 180, and the closing space of 20 makes 200. Another button or a wider gap would not
    // fit.
    header.right->setSpacing(5);
    header.right->addStretch();
    // Built by hand because it shows text instead of an icon and is wider than headerButton()
    // makes them.
    aiHeaderButton = new QPushButton(QStringLiteral("AI"), headerWidget);
    aiHeaderButton->setObjectName(QStringLiteral("aiLabelHeader"));
    QFont aiFont = aiHeaderButton->font();
    aiFont.setPixelSize(20);
    aiHeaderButton->setFont(aiFont);
    aiHeaderButton->setFixedSize(30, 25);
    aiHeaderButton->setCursor(Qt::PointingHandCursor);
    screenButton = headerButton(headerWidget, "screenButton", glyphIcon(el::fa::Solid, kScreenGlyph));
    refreshButton = headerButton(headerWidget, "aiButton", glyphIcon(el::fa::Solid, el::fa::rotate));
    refreshButton->setIconSize(QSize(20, 20));
    QPushButton* minimise = headerButton(headerWidget, "pushButtonMin", glyphIcon(el::fa::Solid, kMinimiseGlyph));
    QPushButton* maximise = headerButton(headerWidget, "pushButtonMax", glyphIcon(el::fa::Regular, kMaximiseGlyph));
    QPushButton* close = headerButton(headerWidget, "pushButtonClose", glyphIcon(el::fa::Solid, el::fa::xmark));
    // The order of this list is the order on screen, from left to right.
    for (QPushButton* button : {aiHeaderButton, screenButton, refreshButton, minimise, maximise, close})
        header.right->addWidget(button);
    header.right->addSpacing(20);

    // Calls the side bar's own handler with the entry's id, so both ways in follow the same path.
    connect(aiHeaderButton, &QPushButton::clicked, this, [this] { onSideBarClicked(AiModelEntry); });
    connect(screenButton, &QPushButton::clicked, this, [this] {
        // Minimised first so that the window does not cover the screen content to be recognised.
        // Without m_centre the button only minimises.
        showMinimized();
        if (m_centre)
            m_centre->startScreenOcr();
    });
    connect(refreshButton, &QPushButton::clicked, this, &MainWindow::refresh);
    connect(minimise, &QPushButton::clicked, this, &QWidget::showMinimized);
    // One button for both directions: the window's present state decides whether it is enlarged or
    // restored.
    connect(maximise, &QPushButton::clicked, this, [this] {
        if (isMaximized())
            showNormal();
        else
            showMaximized();
    });
    // Connected to closeToTray() and not to QWidget::close(), which sets this button apart from
    // the tray menu's quit action.
    connect(close, &QPushButton::clicked, this, &MainWindow::closeToTray);
}

// Registers one entry in three places under the same id: the layout, the button group that reports
// clicks, and the entries map used for later lookups. sideBar, its layout and sideBarGroup must
// exist first. The entry is returned so that a caller can hide it at once.
ImageButton* MainWindow::addSideBarEntry(int id, const QString& text, const QString& icon, int colour)
{
    auto* entry = new ImageButton(text, icon, colour);
    entry->setObjectName(QStringLiteral("sideBarEntry%1").arg(id));
    entry->setCursor(Qt::PointingHandCursor);
    // The entry is created without a parent; adding it to the layout makes it a child of sideBar,
    // which then owns it.
    sideBar->layout()->addWidget(entry);
    sideBarGroup->addButton(entry, id);
    entries.insert(id, entry);
    return entry;
}

// Builds the side bar from top to bottom: the order of the calls below is the order on screen,
// while the ids are independent of it.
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
    // Hidden entries stay registered and take no room in the layout. The text "product" is a
    // placeholder that onDeviceInfo() replaces with the model.
    addSideBarEntry(ModelHelpEntry, QStringLiteral("product"), QString(), kGrey)->hide();
    addSideBarEntry(AiHelpEntry, tr("AI Client"), QString(), kGrey)->hide();
    addSideBarEntry(AiModelEntry, tr("AI大模型"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey);
    addSideBarEntry(AiNavEntry, tr("AI导航"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey)->hide();
    // Always created, so that looking up DebugEntry works even when the hook keeps it out of
    // sight.
    addSideBarEntry(DebugEntry, QStringLiteral("Debug"), QStringLiteral("fa-regular fa-gear"), kGrey)
        ->setVisible(TestHooks::showDebugEntry());
    addSideBarEntry(MeetingEntry, tr("会议纪要"), QStringLiteral("fa-regular fa-chalkboard-user"), kGrey);
    // The deeper indent sets these two off as sub-entries of the guide entry they follow.
    entries.value(ModelHelpEntry)->setPaddingLeft(50);
    entries.value(AiHelpEntry)->setPaddingLeft(50);
    // Takes up the spare height and keeps the entries at the top. An entry added after this would
    // land at the bottom.
    layout->addStretch();
    // Selected directly, since no click has happened yet; buildStack() likewise makes its first
    // page current.
    entries.value(MouseEntry)->setSelected();
    connect(sideBarGroup, &QButtonGroup::idClicked, this, &MainWindow::onSideBarClicked);
}

// The pages are members of the window, not heap objects. The stack becomes their parent, but as
// members they are destroyed before the window's child widgets, and each leaves its parent then,
// so none is deleted twice.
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
    pageStack->addWidget(&m_debug);
    pageStack->addWidget(&m_meetingList);
    pageStack->addWidget(&m_webAiNav);
    // Named explicitly, so that the starting page does not depend on the order of the calls above.
    pageStack->setCurrentWidget(&m_setting);
}

// Link state goes on the left, battery in the centre and version on the right. onDeviceInfo() and
// onLinkState() later write to the members created here, so this must run before the mouse
// reports.
void MainWindow::buildFooter()
{
    const Regions footer = threeParts(this, "footerWidget", 60);
    footerWidget = footer.region;

    footer.left->addSpacing(20);
    linkModeLabel = footerLabel(footerWidget);
    linkModeImage = footerLabel(footerWidget);
    linkModeImage->setObjectName(QStringLiteral("linkModeImage"));
    linkModeImage->setFixedSize(59, 36);
    // Picture 0 is also what onLinkState() shows after a disconnection, so the footer starts as if
    // no mouse were linked.
    setLinkModePicture(0);
    footer.left->addWidget(linkModeLabel);
    footer.left->addWidget(linkModeImage);
    footer.left->addStretch();

    batteryIcon = footerLabel(footerWidget);
    batteryIcon->setObjectName(QStringLiteral("batteryIcon"));
    batteryIcon->setFixedSize(34, 21);
    // The empty battery and the bare "0" below stand until onDeviceInfo() gets its first valid
    // reading.
    batteryIcon->setStyleSheet(QStringLiteral("border-image: url(:/resources/icons/battery/battery_0.png)"));
    batteryLabel = footerLabel(footerWidget);
    batteryValue = footerLabel(footerWidget);
    batteryValue->setObjectName(QStringLiteral("batteryValue"));
    batteryValue->setText(QStringLiteral("0"));
    footer.centre->addStretch();
    footer.centre->addWidget(batteryIcon);
    footer.centre->addWidget(batteryLabel);
    footer.centre->addWidget(batteryValue);
    footer.centre->addStretch();

    versionLabel = footerLabel(footerWidget);
    QLabel* version = footerLabel(footerWidget);
    version->setObjectName(QStringLiteral("versionValue"));
    // Read once, here, so the application version must be set before the window is built.
    version->setText(QCoreApplication::applicationVersion());
    footer.right->addStretch();
    footer.right->addWidget(versionLabel);
    footer.right->addWidget(version);
    footer.right->addSpacing(20);
}

// Prepares the pop-up and its fade once; nothing is shown or started here.
void MainWindow::buildWordPopup()
{
    wordPopup = new QDialog(this);
    wordPopup->setObjectName(QStringLiteral("wordPopup"));
    // On Windows a translucent background works only for a frameless window, so this depends on
    // the FramelessWindowHint set below.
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
    // Keeps the button from taking the keyboard focus when it is pressed, in line with the window
    // flags.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(el::Awesome::instance()->icon(QStringLiteral("fa-solid fa-language"),
                                                  {{QStringLiteral("color"), 0x409eff}}));
    const QSize iconSize(32, 32);
    button->setIconSize(iconSize);
    layout->addWidget(button);
    // With no margins in the layout, the 32 x 32 button fills the whole dialog.
    wordPopup->setFixedSize(iconSize);
    // Uses pressed instead of clicked, so the translation starts on mouse down and does not depend
    // on the pop-up still being there at the release.
    connect(button, &QPushButton::pressed, this, &MainWindow::translationMouseBtn);

    // The fade works on the button's effect, not on the window. setGraphicsEffect() gives the
    // button ownership of it.
    auto* opacity = new QGraphicsOpacityEffect(button);
    opacity->setOpacity(1);
    button->setGraphicsEffect(opacity);
    wordPopupFade = new QPropertyAnimation(opacity, "opacity", this);
    wordPopupFade->setDuration(kWordPopupFadeMs);
    wordPopupFade->setStartValue(1.0);
    wordPopupFade->setEndValue(0.0);
    // Hides the dialog only when the fade runs to its end; stopping it midway does not. The effect
    // is then left at 0, so the button is invisible until the opacity is raised again, which a
    // restart does through the start value of 1.0.
    connect(wordPopupFade, &QPropertyAnimation::finished, wordPopup, &QWidget::hide);
}
