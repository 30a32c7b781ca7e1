/*
 * Turns the loaded translation's language into a browser configuration, logs the language before
 * and after that conversion, and creates the browser context, which the caller then owns.
 */
#include "browserstartup.h"

#include <QApplication>
#include <QDebug>
#include <QStandardPaths>

namespace BrowserStartup {

QCefConfig config(const QString& translationLanguage)
{
    // The browser and HTTP want language tags ("zh-CN"), not Qt's "zh_CN".
    QString language = translationLanguage;
    // "zh_CN" becomes "zh-CN", while "id" has no underscore and passes unchanged. The result
    // serves both as the browser's locale and as its Accept-Language list.
    language.replace(QLatin1Char('_'), QLatin1Char('-'));

    QCefConfig config;
    config.setUserAgent(QStringLiteral("QCefViewTest"));
    config.setLogLevel(0);
    config.setBridgeObjectName(QStringLiteral("CallBridge"));
    config.setBackgroundColor(Qt::lightGray);
    config.setWindowlessRenderingEnabled(true);
    config.addCommandLineSwitch(QStringLiteral("use-mock-keychain"));
    config.addCommandLineSwitchWithValue(QStringLiteral("renderer-process-limit"), QStringLiteral("1"));
    config.setCachePath(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation));
    config.setLocale(language);
    config.setAcceptLanguageList(language);
    return config;
}

std::unique_ptr<QCefContext> createContext(QApplication& app, int argc, char** argv,
                                           const QString& translationLanguage)
{
    const QCefConfig cefConfig = config(translationLanguage);
    qDebug() << "QLocale::system12" << translationLanguage;
    // Read back from the finished configuration, so the log shows the converted tag beside the raw
    // translation language.
    qDebug() << "acc :" << cefConfig.acceptLanguageList();
    return std::make_unique<QCefContext>(&app, argc, argv, &cefConfig);
}

} // namespace BrowserStartup
