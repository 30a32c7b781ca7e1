#pragma once
#include <QHash>
#include <QLocale>
#include <QString>

class QTranslator;

// The interface translation and the per-language first-run defaults.
namespace LangConfig {

// The file language ("zh_Hant", "vi", ...) of a loaded translation, read from
// the .qm file's name; "" when nothing is loaded.
QString fileLanguage(const QTranslator& translator);

// Loads the interface translation as start-up does: the stored `sysLang`
// first (then the default locale), or the system locale's language alone when
// `sysLang` is empty, and English last. `systemLocale` stands for the
// system's locale. When `sysLang` was empty, the loaded translation's language
// is stored under it. Returns whether a translation was loaded.
bool loadInterfaceTranslation(QTranslator& translator, const QLocale& systemLocale);

// The nine option.ini values written on first run for a file language, or an
// empty hash when the language has no row.
QHash<QString, QString> defaultsFor(const QString& fileLanguage);

} // namespace LangConfig

// Writes the first-run defaults of `language` (a file language); a language
// without a row gets the en_US row after the warning "Unsupported language:".
void setLangConfig(const QString& language);
