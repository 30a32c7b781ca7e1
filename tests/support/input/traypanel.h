#pragma once
// A notification area on the test's X server: Debian's trayer, a panel that
// docks tray icons (it owns the screen's system-tray selection). Stopped
// when the object goes.
#include <QProcess>

typedef struct _XDisplay Display;

class TrayPanel {
public:
    TrayPanel();
    ~TrayPanel();
    TrayPanel(const TrayPanel&) = delete;
    TrayPanel& operator=(const TrayPanel&) = delete;

    // Starts trayer and waits until it owns the tray selection.
    bool start(int timeoutMs = 10000);
    void stop();
    QString errorString() const { return m_error; }
    // Whether any program owns the screen's system-tray selection now.
    static bool trayOwned(Display* display);

private:
    QProcess m_process;
    Display* m_display = nullptr;
    QString m_error;
};
