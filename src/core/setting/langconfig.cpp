/*
 * Chooses the interface translation at start-up and supplies the option values that suit a
 * language. loadInterfaceTranslation works through a chain of locales until a file loads and
 * records the language if none was stored. Separately, setLangConfig looks up a table row through
 * defaultsFor and saves it as option values, with search prefix and home page resolved through the
 * deployment settings. The two paths share no state in memory; what they decide is kept in the
 * option file.
 */
#include "core/setting/langconfig.h"

#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"
#include "core/setting/searchengines.h"

#include <QDebug>
#include <QFileInfo>
#include <QTranslator>

namespace {
const QString kFileName = QStringLiteral("pexora");
const QString kPrefix = QStringLiteral("_");
const QString kFolder = QStringLiteral(":/i18n");

// One language's defaults. The strings are read as Latin-1, so they must stay plain ASCII or
// Latin-1.
struct DefaultsRow {
    const char* language;
    const char* listen;
    const char* translate;
    const char* ocrSource;
    const char* ocrTarget;
    const char* screen;
    const char* screenTarget;
    const char* country;
    bool baiduSearch;   // else the Google search prefix
    const char* home;   // "hao123", "bing" or "yandex"
};

// Looked up by the first column with an exact, case-sensitive match: "zh_CN" finds its row,
// "zh_cn" does not. The codes differ between columns for the same language, so a value cannot be
// copied from one column to another.
const DefaultsRow kRows[] = {
    {"zh_CN", "zh_cn", "en", "cn", "en", "cn", "en", "cn", true, "hao123"},
    {"zh_Hant", "zh_cn_taiwan_traditional", "en", "cht", "en", "cht", "en", "cn", false, "bing"},
    {"id", "id_ID", "en", "id", "en", "id", "en", "id", false, "bing"},
    {"en_US", "en", "zh-Hans", "en", "zh-Hans", "en", "zh-Hans", "en", false, "bing"},
    {"ko", "ko_kr", "en", "ko", "en", "ko", "en", "ko", false, "bing"},
    {"ja", "ja_jp", "en", "ja", "en", "ja", "en", "ja", false, "bing"},
    {"ru_RU", "ru_ru", "en", "ru", "en", "ru", "en", "ru", false, "yandex"},
};

QString searchPrefix(bool baidu)
{
    // The enumerators serve as indexes into the list, so they must keep the order in which
    // prefixes() builds it.
    return SearchEngines::prefixes().at(baidu ? SearchEngines::Baidu : SearchEngines::Google);
}

// Hosts are deployment settings; the values here are what ships.
QString homePage(const QString& site)
{
    if (site == QLatin1String("hao123"))
        return DeploySettings::value(QStringLiteral("hao123Home"), QStringLiteral("www.hao123.com"));
    if (site == QLatin1String("yandex"))
        return DeploySettings::value(QStringLiteral("yandexHome"), QStringLiteral("yandex.ru"));
    // Every other name ends here, so a misspelt site in the table gives the Bing page without a
    // warning.
    return DeploySettings::value(QStringLiteral("bingHome"), QStringLiteral("www.bing.com"));
}
}

namespace LangConfig {

QString fileLanguage(const QTranslator& translator)
{
    // For ":/i18n/pexora_zh_Hant.qm" the base name is "pexora_zh_Hant"; dropping the seven
    // characters of "pexora_" leaves "zh_Hant". A translator with no file has an empty path, which
    // fails the prefix test and gives "".
    const QString base = QFileInfo(translator.filePath()).completeBaseName();
    const QString head = kFileName + kPrefix;
    return base.startsWith(head) ? base.mid(head.size()) : QString();
}

bool loadInterfaceTranslation(QTranslator& translator, const QLocale& systemLocale)
{
    const QString sysLang = IniFileInf::get_keydefine(QStringLiteral("sysLang"));
    bool loaded = false;
    if (!sysLang.isEmpty()) {
        qDebug() << "QLocale: 2";
        // Qt tries shorter names by itself, so a locale such as de_DE also finds a file named for
        // de alone.
        loaded = translator.load(QLocale(sysLang), kFileName, kPrefix, kFolder);
        if (!loaded) {
            qDebug() << "QLocale: 3";
            loaded = translator.load(systemLocale, kFileName, kPrefix, kFolder);
        }
    } else {
        // Building the locale from the language drops the system's country: de_AT becomes German
        // with its default country, de_DE.
        const QLocale languageOnly(systemLocale.language());
        qDebug() << "QLocale::system" << languageOnly;
        loaded = translator.load(QLocale(languageOnly.name()), kFileName, kPrefix, kFolder);
    }
    if (!loaded)
        loaded = translator.load(QLocale(QLocale::English), kFileName, kPrefix, kFolder);
    // Stored only when the setting was empty, so a stored language whose file fails to load is
    // kept, not overwritten by the fallback. If nothing loaded, the empty value equals the one
    // already read, set_keydefine writes nothing, and the next start goes through the system
    // locale again.
    if (sysLang.isEmpty())
        IniFileInf::set_keydefine(QStringLiteral("sysLang"), loaded ? translator.language() : QString());
    return loaded;
}

QHash<QString, QString> defaultsFor(const QString& language)
{
    for (const DefaultsRow& row : kRows) {
        if (language != QLatin1String(row.language))
            continue;
        // The keys are the names under which saveAllConfig stores the values, so renaming one here
        // leaves its readers without a default.
        return {
            {QStringLiteral("listenlangstr"), QString::fromLatin1(row.listen)},
            {QStringLiteral("translatelangstr"), QString::fromLatin1(row.translate)},
            {QStringLiteral("ocrsourcelangstr"), QString::fromLatin1(row.ocrSource)},
            {QStringLiteral("ocrtargetlangstr"), QString::fromLatin1(row.ocrTarget)},
            {QStringLiteral("screenlangstr"), QString::fromLatin1(row.screen)},
            {QStringLiteral("screentranlangstr"), QString::fromLatin1(row.screenTarget)},
            {QStringLiteral("country"), QString::fromLatin1(row.country)},
            {QStringLiteral("searchnetstr"), searchPrefix(row.baiduSearch)},
            {QStringLiteral("akeyurl"), homePage(QString::fromLatin1(row.home))},
        };
    }
    return {};
}

} // namespace LangConfig

void setLangConfig(const QString& language)
{
    QHash<QString, QString> row = LangConfig::defaultsFor(language);
    if (row.isEmpty()) {
        qWarning() << "Unsupported language:" << language;
        // This row must stay in the table: without it the hash would be empty and no defaults
        // would be saved.
        row = LangConfig::defaultsFor(QStringLiteral("en_US"));
    }
    // Overwrites values already stored under these keys, so calling this later discards the user's
    // own choices for them.
    IniFileInf::saveAllConfig(row);
}
