#pragma once
// QCefConfig: what the one browser context is made with (QCefContext).
// Every value holds for every view of the process.
//
// On QtWebEngine 5.15 some values have no effect and are only kept, so a
// caller can still set and read them:
//  - logLevel: the browser's own log is not configurable;
//  - windowlessRenderingEnabled: pages are always drawn into a widget of the
//    view (which a widget grab shows);
//  - the switch "use-mock-keychain" is handed on but means nothing off macOS.
#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

class QCefConfig {
public:
    QCefConfig() = default;

    void setUserAgent(const QString& agent) { m_userAgent = agent; }
    QString userAgent() const { return m_userAgent; }

    void setLogLevel(int level) { m_logLevel = level; }
    int logLevel() const { return m_logLevel; }

    // The name under which pages reach the program: window.<name>.
    void setBridgeObjectName(const QString& name) { m_bridgeObjectName = name; }
    QString bridgeObjectName() const { return m_bridgeObjectName; }

    // The page background of a view made without its own QCefSetting.
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    QColor backgroundColor() const { return m_backgroundColor; }

    void setWindowlessRenderingEnabled(bool enabled) { m_windowless = enabled; }
    bool windowlessRenderingEnabled() const { return m_windowless; }

    // Chromium switches, without the leading dashes; handed to the browser
    // before it starts.
    void addCommandLineSwitch(const QString& name);
    void addCommandLineSwitchWithValue(const QString& name, const QString& value);
    // Name and value (empty for a switch without one), in the order added.
    QList<QPair<QString, QString>> commandLineSwitches() const { return m_switches; }

    // The folder the browser keeps its cache and storage under.
    void setCachePath(const QString& path) { m_cachePath = path; }
    QString cachePath() const { return m_cachePath; }

    // The browser's interface language ("zh-CN"); empty: the system's.
    void setLocale(const QString& locale) { m_locale = locale; }
    QString locale() const { return m_locale; }

    // Sent as the Accept-Language of every request; empty: the browser's default.
    void setAcceptLanguageList(const QString& languages) { m_acceptLanguages = languages; }
    QString acceptLanguageList() const { return m_acceptLanguages; }

private:
    QString m_userAgent;
    int m_logLevel = 0;
    QString m_bridgeObjectName = QStringLiteral("CallBridge");
    QColor m_backgroundColor = Qt::white;
    bool m_windowless = false;
    QList<QPair<QString, QString>> m_switches;
    QString m_cachePath;
    QString m_locale;
    QString m_acceptLanguages;
};
