#pragma once
// The embedded browser's start-up step of main: the browser configuration
// for the loaded interface language and the one browser context made from it.
#include "cefView/qcefconfig.h"
#include "cefView/qcefcontext.h"

#include <memory>

class QApplication;

namespace BrowserStartup {

// translationLanguage: the language the loaded translation reports ("zh_CN",
// "id"; empty when none is loaded).
QCefConfig config(const QString& translationLanguage);

// Logs the language and the Accept-Language list, then makes the context; it
// is to live until main returns, after every window.
std::unique_ptr<QCefContext> createContext(QApplication& app, int argc, char** argv,
                                           const QString& translationLanguage);

} // namespace BrowserStartup
