/*
 * Sets up the browser once per process: checks that it can start, merges the switches into the
 * environment, then creates and configures the profile. The order matters, since the switches must
 * be in place before the profile exists. Teardown runs the other way, with the views' pages
 * released before the profile they use.
 */
#include "cefView/qcefcontext.h"

#include "cefView/qcefview.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QWebEngineProfile>

#include <unistd.h>

namespace {
QCefContext* s_instance = nullptr;

// Matches a bare switch or one with a value: "--lang" finds "--lang" and "--lang=de" but not
// "--language".
bool hasSwitch(const QStringList& words, const QString& name)
{
    for (const QString& w : words)
        if (w == name || w.startsWith(name + QLatin1Char('=')))
            return true;
    return false;
}

QStringList chromiumFlags()
{
    return QString::fromLocal8Bit(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS")).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
}

QCefContext::QCefContext(QCoreApplication* app, int argc, char** argv, const QCefConfig* config)
    : QObject(app)
    , m_config(config ? *config : QCefConfig())
{
    Q_UNUSED(argc)
    Q_UNUSED(argv)
    if (s_instance) {
        qWarning() << "a second browser context is not made; the first stays in use";
        return;
    }
    // Registered before the root check, so instance() also returns a context that has no profile;
    // callers tell by isAvailable().
    s_instance = this;
    if (sandboxBlocksRoot()) {
        qWarning() << "running as root: the browser cannot start with its sandbox on, and Zym does not turn it "
                      "off; set QTWEBENGINE_DISABLE_SANDBOX=1 to run the browser without it. The web pages stay empty.";
        return;
    }
    handSwitchesToChromium(m_config);

    // One disk-backed profile; its files go below the cache path, apart
    // from the program's own files.
    m_profile = new QWebEngineProfile(QStringLiteral("Zym"), this);
    if (!m_config.cachePath().isEmpty()) {
        const QString root = QDir(m_config.cachePath()).filePath(QStringLiteral("QtWebEngine"));
        m_profile->setPersistentStoragePath(root);
        m_profile->setCachePath(QDir(root).filePath(QStringLiteral("Cache")));
    }
    if (!m_config.userAgent().isEmpty())
        m_profile->setHttpUserAgent(m_config.userAgent());
    if (!m_config.acceptLanguageList().isEmpty())
        m_profile->setHttpAcceptLanguage(m_config.acceptLanguageList());
}

QCefContext::~QCefContext()
{
    // A surplus context never registered itself and made no profile, so it must leave the first
    // one's state alone.
    if (s_instance != this)
        return;
    for (QCefView* view : m_views) {
        qWarning() << "a browser view is still there when the browser context goes:" << view->objectName();
        // A page must be gone before its profile is deleted.
        view->releaseBrowser();
    }
    m_views.clear();
    delete m_profile;
    m_profile = nullptr;
    s_instance = nullptr;
}

QCefContext* QCefContext::instance()
{
    return s_instance;
}

bool QCefContext::sandboxBlocksRoot()
{
    if (::geteuid() != 0)
        return false;
    // Unset, empty and "0" all leave the sandbox on; another value turns it off.
    const QByteArray disabled = qgetenv("QTWEBENGINE_DISABLE_SANDBOX");
    if (!disabled.isEmpty() && disabled != "0")
        return false;
    const QString noSandbox = QStringLiteral("--no-sandbox");
    // The switch counts from either place, the environment variable or the program's own command
    // line.
    return !hasSwitch(chromiumFlags(), noSandbox) && !hasSwitch(QCoreApplication::arguments(), noSandbox);
}

void QCefContext::handSwitchesToChromium(const QCefConfig& config)
{
    // Chromium reads these once, when the first profile or page is made.
    QStringList flags = chromiumFlags();
    auto add = [&flags](const QString& name, const QString& value) {
        const QString sw = QStringLiteral("--") + name;
        // flags grows with each add, so this check also drops repeats within the config: the first
        // one added wins.
        if (hasSwitch(flags, sw))
            return;  // the user's own setting stays
        // For example, "lang" with "zh-CN" becomes "--lang=zh-CN".
        flags << (value.isEmpty() ? sw : sw + QLatin1Char('=') + value);
    };
    for (const auto& s : config.commandLineSwitches())
        add(s.first, s.second);
    // Added last, so a "lang" switch from the environment or the config takes precedence over the
    // locale.
    if (!config.locale().isEmpty())
        add(QStringLiteral("lang"), config.locale());
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.join(QLatin1Char(' ')).toLocal8Bit());
}
