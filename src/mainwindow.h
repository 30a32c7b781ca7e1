#pragma once
// MainWindow: the program's one top-level window and its hub. It owns the
// settings and feature pages (in a stack beside the side bar), the tray icon
// and its menu, the header with the window buttons, the footer with the
// mouse's link, battery and the version, the AI window, and the small pop-up
// that offers to translate text just selected anywhere on the desktop.
//
// Its constructor fixes the order of the whole user interface's start: the
// pages first (the first of them builds the shared control centre), then the
// mouse's first connection and the USB notices, then the window's own
// widgets and connections.
//
// Closing it only hides it behind the tray icon (without a tray it is
// minimised, and a window manager's close asks whether to quit); the tray's
// "退出" ends the program after a question.
//
// The class is written in three files:
//   mainwindow.cpp         construction, the side bar's pages, pop-ups, Alt+X, quit
//   mainwindow_regions.cpp building the tray, header, side bar, stack, footer, word pop-up
//   mainwindow_device.cpp  the mouse's status, the device profile, USB notices
#include "aisetting.h"
#include "debug.h"
#include "devicestatus.h"
#include "inssetting.h"
#include "meetinglist.h"
#include "setting.h"
#include "systemsetting.h"
#include "trasetting.h"
#include "webainav.h"
#include "webhelp.h"
#include "widget/framelesswindow.h"

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <string>

class AiWindow;
class CustomMenu;
class FunControlCenter;
class ImageButton;
class MouseDevice;
class MyGlobalShortCut;
class QAction;
class QButtonGroup;
class QDialog;
class QLabel;
class QMouseEvent;
class QPropertyAnimation;
class QPushButton;
class QStackedWidget;
class TraDialogue;
template <typename T>
class QFutureWatcher;

class MainWindow : public FramelessWindow<QMainWindow> {
    Q_OBJECT
public:
    // Side-bar entry ids.
    enum Entry {
        MouseEntry = 0,
        AiSettingEntry = 1,
        TranslationEntry = 2,
        CommandEntry = 3,
        SystemEntry = 4,
        GuideEntry = 5,
        AiModelEntry = 6,
        DebugEntry = 7,
        MeetingEntry = 8,
        AiNavEntry = 9,
        ModelHelpEntry = 10,
        AiHelpEntry = 11,
    };
    // The word pop-up fades out over this long after a selection.
    static constexpr int kWordPopupFadeMs = 4000;
    // A selection is read this long after the mouse button went up.
    static constexpr int kSelectionDelayMs = 100;
    // The AI page gets the recognised text this long after its window shows:
    // first to show it, then to send it.
    static constexpr int kVoiceChangeDelayMs = 1000;
    static constexpr int kSendDataDelayMs = 2500;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Switches the page for a side-bar entry (also the control centre's way
    // to the AI large-model entry).
    void onSideBarClicked(int id);
    // A left button released after a drag, anywhere on the desktop.
    void translationMouse(std::shared_ptr<QMouseEvent> event);
    // The word pop-up was pressed: translate the selected text.
    void translationMouseBtn();
    // Follows the platform's USB notices; a second call adds nothing.
    void registerDevice();
    // Asks the administration server for the current mouse's profile.
    void getAuthOpenKey();
    // The way of a confirmed quit, without the question: the mouse's link is
    // shut down and the event loop ends (a log-out, Ctrl+C).
    void shutdownAndQuit();

    // The AI window, made with the window and deleted with it (it has no parent).
    AiWindow* aiWindow() const { return m_aiWindow.get(); }

    // Seam for tests: every delayed step (the selection read, the AI page's
    // events) goes through this; the default is a single-shot timer.
    using DelayedCall = std::function<void(int ms, std::function<void()> call)>;
    void setDelayedCall(DelayedCall call);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void windowShow();
    void quit();
    void KeyOne133();
    void retranslateUi();

private:
    void setupUi();
    void buildTray();
    void buildHeader();
    void buildSideBar();
    void buildStack();
    void buildFooter();
    void buildWordPopup();
    void connectControlCentre();
    void buildAltX();
    void applyStyleSheet();
    // Every text but the model entry's, in the current language.
    void setTexts();
    ImageButton* addSideBarEntry(int id, const QString& text, const QString& icon, int colour);
    void setSubEntriesVisible(bool visible);
    void onVoiceAi(const QString& text);
    void refresh();
    void closeToTray();
    void showSelectionPopup(const QPoint& releasePoint);
    void later(int ms, std::function<void()> call);
    // True when a notification area can hold the tray icon now.
    static bool hasTray();

    // Part of the mouse's side (mainwindow_device.cpp).
    void initializeDevice();
    void onDeviceInfo();
    void onLinkState(LinkState state);
    void onSerialChange();
    void onProfileReply(QFutureWatcher<std::string>* watcher, const QString& serial);
    void setLogo(bool on);
    void setLinkModePicture(int picture);
    void showBox(const QString& title, const QString& text);
    void onUsbArrived(const QString& name);
    void onUsbRemoved(const QString& name);

    QSystemTrayIcon* trayIcon;
    CustomMenu* trayMenu = nullptr;
    QAction* quitAction = nullptr;
    QAction* showAction = nullptr;
    QAction* logFolderAction = nullptr;
    std::unique_ptr<AiWindow> m_aiWindow;
    QPushButton* aiHeaderButton = nullptr;
    QPushButton* screenButton = nullptr;
    QPushButton* refreshButton = nullptr;
    QWidget* headerWidget = nullptr;
    QWidget* sideBar = nullptr;
    QStackedWidget* pageStack = nullptr;
    QWidget* footerWidget = nullptr;
    QLabel* logoLabel = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* linkModeLabel = nullptr;
    QLabel* linkModeImage = nullptr;
    QLabel* batteryLabel = nullptr;
    QLabel* batteryIcon = nullptr;
    QLabel* batteryValue = nullptr;
    QLabel* versionLabel = nullptr;
    QButtonGroup* sideBarGroup = nullptr;
    QMap<int, ImageButton*> entries;

    // The pages, in the order they are built; destroyed in reverse order.
    // The AI settings page comes first: it brings the control centre into being.
    AiSetting m_aiSetting;
    Setting m_setting;
    TraSetting m_traSetting;
    InsSetting m_insSetting;
    SystemSetting m_systemSetting;
    WebHelp m_webHelp;
    WebAiNav m_webAiNav;
    // Always built, though its entry stays hidden: it wires the mouse's
    // buttons to the control centre before the mouse starts.
    Debug m_debug;
    MeetingList m_meetingList;

    // Shared objects that go when the application is about to quit, before
    // this window does: held weakly, never used by the destructor.
    QPointer<MouseDevice> m_device;
    QString m_serial;  // whose profile was last asked for
    QPointer<FunControlCenter> m_centre;
    QPointer<TraDialogue> m_popup;

    QDialog* wordPopup = nullptr;
    QPropertyAnimation* wordPopupFade = nullptr;
    MyGlobalShortCut* altX = nullptr;
    int quitting = 0;  // 1 while the quit question is open
    LowBatteryWarnings batteryWarnings;
    DelayedCall m_delayedCall;
};
