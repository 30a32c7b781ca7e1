#pragma once
// QCefContext: the one browser context of the process, made in main after the
// application object and kept until main returns. It owns the profile every
// QCefView uses (user agent, Accept-Language, cache under the config's cache
// path) and hands the config's switches to Chromium before the profile is
// made. It outlives every view: a view still there when it goes is logged
// and let go of its page first.
//
// As root Chromium will not start with its sandbox on (it ends the process).
// The program never turns the sandbox off itself: run as root without
// QTWEBENGINE_DISABLE_SANDBOX=1 the context logs why and stays unavailable;
// views then stay empty.
//
// QtWebEngine reads the application's own command line for Chromium
// switches; argc and argv are accepted for that reason and not used again.
#include "cefView/qcefconfig.h"

#include <QObject>
#include <QSet>

class QCefView;
class QCoreApplication;
class QWebEngineProfile;

class QCefContext : public QObject {
    Q_OBJECT
public:
    QCefContext(QCoreApplication* app, int argc, char** argv, const QCefConfig* config);
    ~QCefContext() override;

    static QCefContext* instance();

    const QCefConfig* cefConfig() const { return &m_config; }
    bool isAvailable() const { return m_profile != nullptr; }

    // The profile of every view (null when unavailable). For the layer's use.
    QWebEngineProfile* profile() const { return m_profile; }

    // True as root without the sandbox turned off, where Chromium cannot start.
    static bool sandboxBlocksRoot();

private:
    friend class QCefView;
    void addView(QCefView* view) { m_views.insert(view); }
    void removeView(QCefView* view) { m_views.remove(view); }

    static void handSwitchesToChromium(const QCefConfig& config);

    QCefConfig m_config;
    QWebEngineProfile* m_profile = nullptr;
    QSet<QCefView*> m_views;
};
