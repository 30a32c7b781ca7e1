#pragma once
// Debug: the diagnostics page of the main window's stack. Test buttons for
// the mouse's link, recording, playback, decoding, DPI and wheel, and a
// dictation test on a client of its own; it shows the device's state and the
// last button event.
//
// Its constructor also carries the program's main road: it connects every
// button signal of the shared mouse to the matching handler of the control
// centre (debug_keys.cpp), and the control centre's voice-window texts to
// the translation pop-up. Without this page no mouse button does anything,
// so it is always built, even while its side-bar entry stays hidden.
#include "widget/common/tipsdlg.h"
#include "widget/stackedwidgetbase.h"

#include <QList>
#include <QPointer>

#include <memory>

class FunControlCenter;
class LogWidget;
class MouseDevice;
class PlayPcmAudio;
class QLabel;
class TraDialogue;
class XFYunWebApiDomestic;

namespace el {
class Button;
class Input;
}

class Debug : public StackedWidgetBase {
    Q_OBJECT
public:
    // The mouse's keys after the model remap: 129 translation (F18), 130
    // voice (F19), 131 A (F20), 132 voice search (F17).
    enum class KeyKind { LongPress, ShortPress, Release };

    // The WAV test's output, in the application folder.
    static inline const QString kWavTestFile = QStringLiteral("soundformat.wav");

    explicit Debug(QWidget* parent = nullptr);
    ~Debug() override;

    // The mouse counts as linked: connection type 1 with link model 4 (the
    // USB receiver), or connection type 2 with link model 2 or 3 (Bluetooth).
    static bool isLinked(int connectType, int linkModel);
    // From an accepted long press of any key until the next release of any
    // key; one flag for the whole process.
    static bool isKeyDown();

    // What the tests look at.
    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* keyLabel() const { return m_keyLabel; }
    el::Button* connectButton() const { return m_connectButton; }
    el::Input* typingField() const { return m_typingField; }
    tipsDlg* toast() { return &m_toast; }
    LogWidget* logWindow() const { return m_logWindow.get(); }
    XFYunWebApiDomestic* dictationClient() const { return m_dictation.get(); }
    PlayPcmAudio* player() const { return m_player; }

    void retranslateUi();

signals:
    // After every device-info update: the mouse's serial and firmware version.
    void receiveMouseInfo(QString sn, QString ver);

public slots:
    void logSwitch(bool on);
    // Plays the last recording on the playback thread.
    void playback();

protected:
    bool event(QEvent* event) override;

private:
    struct Labelled {
        QPointer<QWidget> widget;  // a label or a button: both have "text"
        const char* source;
    };

    QWidget* buildContent();
    QWidget* buildRow(QWidget* content, const QList<QWidget*>& widgets);
    el::Button* button(QWidget* parent, const char* source);
    QLabel* label(QWidget* parent, const char* source);
    void connectVoiceWindow();

    void showDeviceInfo();
    QString deviceInfoText() const;
    void showLinkState(int state);
    // A fixed text on the status label (null: empty).
    void showStatus(const char* source);
    // A key event on the key label: its text and, from 0 on, its count.
    void showKey(const char* source, int count);
    void onConnectClicked();
    void startRecording();
    void writeWavTest();
    void startDictationTest();
    void stopDictationTest();

    // The eleven key connections (debug_keys.cpp).
    void connectKeys();
    void onKey(KeyKind kind, const char* keyText, void (FunControlCenter::*handler)(), int time);
    void showToast();

    QPointer<MouseDevice> m_mouse;           // the shared mouse; gone after quit begins
    PlayPcmAudio* m_player;                  // child
    std::unique_ptr<XFYunWebApiDomestic> m_dictation;
    QPointer<TraDialogue> m_popup;           // the shared one; gone after quit begins
    QPointer<FunControlCenter> m_centre;     // the shared one; gone after quit begins
    tipsDlg m_toast;
    std::unique_ptr<LogWidget> m_logWindow;  // a window of its own
    QLabel* m_statusLabel = nullptr;
    QLabel* m_keyLabel = nullptr;
    el::Button* m_connectButton = nullptr;
    el::Input* m_typingField = nullptr;

    QList<Labelled> m_texts;
    // What the status label, the key label and the connect button show, so
    // that a language change shows it again in the new language.
    const char* m_statusSource = nullptr;
    bool m_statusShowsInfo = false;
    const char* m_keySource = nullptr;
    int m_keyCount = -1;
    const char* m_connectSource = nullptr;
};
