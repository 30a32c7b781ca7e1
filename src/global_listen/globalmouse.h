#pragma once
// What the program watches and reads outside its own windows: a keyboard
// hook reporting F17 to F20 and Alt+X (the fallback when their hot keys could
// not be had), a mouse hook reporting the end of a left-button drag (the user
// may have selected text), and two ways to read the selected text.
//
// The hooks listen to the platform's InputMonitor; nothing is swallowed. Raw
// input carries no autorepeat, so a held key the hook acts on is repeated here
// at the keyboard's own rate. Selected and clipboard text is never logged,
// only its length: the clipboard may hold a password, and the log is uploaded.
#include <QMouseEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>

#include <memory>

class InputMonitor;

class GlobalMouse : public QObject {
    Q_OBJECT
public:
    // The shared instance, made on first use (after the application object)
    // and torn down when the application quits.
    static GlobalMouse* instance();
    // Removes the hooks and the instance; the next `instance` makes a new one.
    static void shutdown();

    static bool installKeyboardEvent();
    // Enables one key of the keyboard hook: 128 F17, 129 F18, 130 F19, 131 F20.
    static void addKeyBoard(int key);
    static void addAltX();
    static bool installMouseEvent();
    static bool uninstallMouseEvent();

    // The text selected since the last left-button press, asked of the
    // selection up to retries + 1 times ("" when there is none).
    static QString GetSelectedTextWithRetry(int retries);
    // Copies the selection with Ctrl+C and puts the user's clipboard back as
    // it was, every format. Returns "" when the copied text is the one the
    // previous call returned (or the clipboard already held): nothing new was
    // selected.
    static QString GetSelectedTextWithoutPollutingClipboard();

    static void setSelectedText(const QString& text);
    static QString selectedText();

signals:
    void mouseEvent(std::shared_ptr<QMouseEvent> ptr);
    void sendF17();
    void sendF18();
    void sendF19();
    void sendF20();
    void sendAltX();

private:
    GlobalMouse();
    ~GlobalMouse() override;
    bool attachMonitor();
    void detachMonitorIfIdle();
    void onKey(quint32 virtualKey, bool down);
    void handleKey(quint32 virtualKey, bool pressed);
    static bool isMouseKey(quint32 virtualKey);
    bool actsOn(quint32 virtualKey) const;
    void onRepeat(QTimer& timer, quint32 virtualKey);
    void stopRepeats();
    void onButton(int button, bool down, QPoint pos);
    void onMoved(QPoint pos);

    QString m_selectedText;
    QPointer<InputMonitor> m_monitor;
    bool m_keyboardHook = false;
    bool m_mouseHook = false;
    bool m_fKeyEnabled[4] = {false, false, false, false};
    bool m_altXEnabled = false;
    bool m_altDown = false;
    bool m_xDown = false;
    bool m_leftDown = false;
    bool m_dragged = false;
    QString m_lastStr;
    quint32 m_keyboardRepeatKey = 0; // the keyboard key that repeats now, or 0
    QTimer m_keyboardRepeat;
    QTimer m_mouseKeyRepeats[4];     // F17 to F20
};

Q_DECLARE_METATYPE(std::shared_ptr<QMouseEvent>)
