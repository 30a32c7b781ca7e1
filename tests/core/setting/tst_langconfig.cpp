/*
 * Checks how the interface language is picked, which defaults follow from it, and how search
 * addresses are built. The path starts with the stored sysLang or the system locale, which selects
 * a translation file; the name of that file then selects the row of defaults that setLangConfig()
 * stores. One of those defaults is a search prefix, which must equal an entry of the SearchEngines
 * list, and searchUrl() turns such a prefix and a query into an address. Tests that touch settings
 * create a TestEnv first, and warnings are collected by a handler installed around each test.
 */
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"
#include "core/setting/langconfig.h"
#include "core/setting/searchengines.h"
#include "testenv.h"
#include "zymresources.h"

#include <QMutex>
#include <QTranslator>
#include <QtTest>

namespace {
QMutex g_lock;
QStringList g_warnings;
// Keeps warnings and drops other messages, so ordinary log lines cannot satisfy the
// unsupported-language check.
void capture(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&g_lock);
    if (type == QtWarningMsg)
        g_warnings.append(message);
}
}

class TestLangConfig : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests, as the translations are loaded from the :/i18n resource path.
    void initTestCase() { initZymResources(); }
    void init() { g_warnings.clear(); qInstallMessageHandler(capture); }
    void cleanup() { qInstallMessageHandler(nullptr); }

    // The stored language wins if a translation exists for it, then the system locale, then
    // English. sysLangAfter shows that a stored value is kept and that an empty one is filled from
    // the loaded translation.
    void translatorChoiceAndDefaults_data()
    {
        QTest::addColumn<QString>("storedSysLang");
        QTest::addColumn<QString>("systemLocale");
        QTest::addColumn<QString>("loadedFile");
        QTest::addColumn<QString>("sysLangAfter");
        QTest::addColumn<QString>("listenDefault"); // identifies the defaults row
        QTest::addColumn<bool>("unsupportedWarning");

        QTest::newRow("empty, Russian system") << "" << "ru_RU" << "ru_RU" << "ru_RU" << "ru_ru" << false;
        QTest::newRow("zh_HK stored") << "zh_HK" << "en_US" << "zh_Hant" << "zh_HK" << "zh_cn_taiwan_traditional" << false;
        QTest::newRow("ja_JP stored") << "ja_JP" << "en_US" << "ja" << "ja_JP" << "ja_jp" << false;
        QTest::newRow("zh_CN stored") << "zh_CN" << "ru_RU" << "zh_CN" << "zh_CN" << "zh_cn" << false;
        // Spanish has a translation but no row of defaults, so the interface is Spanish while the
        // defaults are the English ones, with a warning. Vietnamese behaves the same way.
        QTest::newRow("es stored") << "es" << "en_US" << "es" << "es" << "en" << true;
        QTest::newRow("empty, Spanish system") << "" << "es_ES" << "es" << "es_ES" << "en" << true;
        QTest::newRow("empty, Vietnamese system") << "" << "vi_VN" << "vi" << "vi_VN" << "en" << true;
        QTest::newRow("empty, Indonesian system") << "" << "id_ID" << "id" << "id" << "id_ID" << false;
        QTest::newRow("empty, Korean system") << "" << "ko_KR" << "ko" << "ko" << "ko_kr" << false;
        // The unknown value stays stored although Korean is loaded and Korean defaults are used.
        QTest::newRow("unknown stored, falls to system") << "xx_YY" << "ko_KR" << "ko" << "xx_YY" << "ko_kr" << false;
        // With no German translation en_US is loaded. It has its own row of defaults, so there is
        // no warning.
        QTest::newRow("empty, German system: English") << "" << "de_DE" << "en_US" << "en_US" << "en" << false;
    }
    void translatorChoiceAndDefaults()
    {
        QFETCH(QString, storedSysLang);
        QFETCH(QString, systemLocale);
        QFETCH(QString, loadedFile);
        QFETCH(QString, sysLangAfter);
        QFETCH(QString, listenDefault);
        QFETCH(bool, unsupportedWarning);

        TestEnv env;
        // An empty column leaves the key unset, as on a first run.
        if (!storedSysLang.isEmpty())
            IniFileInf::set_keydefine(QStringLiteral("sysLang"), storedSysLang);

        QTranslator translator;
        QVERIFY(LangConfig::loadInterfaceTranslation(translator, QLocale(systemLocale)));
        QCOMPARE(LangConfig::fileLanguage(translator), loadedFile);
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("sysLang")), sysLangAfter);

        // Takes the language from the file name, not the one the translator reports: for zh_HK
        // that is zh_Hant, the name under which the defaults are kept.
        setLangConfig(LangConfig::fileLanguage(translator));
        QCOMPARE(IniFileInf::get_keydefine(QStringLiteral("listenlangstr")), listenDefault);
        QCOMPARE(!g_warnings.filter(QStringLiteral("Unsupported language:")).isEmpty(), unsupportedWarning);
    }

    // What a translation reports can differ from its file name: the zh_Hant file reports zh_HK and
    // the vi file vi_VN, while id and ko report the short form. These values explain the
    // sysLangAfter column above.
    void reportedLanguages_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("reported");
        QTest::newRow("zh_CN") << "zh_CN" << "zh_CN";
        QTest::newRow("zh_Hant") << "zh_HK" << "zh_HK";
        QTest::newRow("en_US") << "en_US" << "en_US";
        QTest::newRow("ru_RU") << "ru_RU" << "ru_RU";
        QTest::newRow("vi") << "vi_VN" << "vi_VN";
        QTest::newRow("es") << "es_ES" << "es_ES";
        QTest::newRow("id") << "id_ID" << "id";
        QTest::newRow("ja") << "ja_JP" << "ja_JP";
        QTest::newRow("ko") << "ko_KR" << "ko";
    }
    void reportedLanguages()
    {
        QFETCH(QString, locale);
        QFETCH(QString, reported);
        QTranslator translator;
        // QTranslator tries the locale's names from specific to general, so vi_VN finds pexora_vi
        // and zh_HK ends at the traditional script's file.
        QVERIFY(translator.load(QLocale(locale), QStringLiteral("pexora"), QStringLiteral("_"), QStringLiteral(":/i18n")));
        QCOMPARE(translator.language(), reported);
    }

    void rowsHoldEveryKey()
    {
        TestEnv env;
        for (const char* language : {"zh_CN", "zh_Hant", "id", "en_US", "ko", "ja", "ru_RU"}) {
            const QHash<QString, QString> row = LangConfig::defaultsFor(QLatin1String(language));
            // The rows must all hold the same nine keys, so switching the language leaves no
            // default unset.
            QCOMPARE(row.size(), 9);
            // Prefixes are kept without a scheme; searchUrl() puts https in front.
            QVERIFY(!row.value(QStringLiteral("searchnetstr")).contains(QLatin1String("://")));
            QVERIFY(!row.value(QStringLiteral("akeyurl")).isEmpty());
        }
        QCOMPARE(LangConfig::defaultsFor(QStringLiteral("zh_CN")).value(QStringLiteral("searchnetstr")),
                 QStringLiteral("www.baidu.com/s?ie=UTF-8&wd="));
        QCOMPARE(LangConfig::defaultsFor(QStringLiteral("ru_RU")).value(QStringLiteral("akeyurl")),
                 QStringLiteral("yandex.ru"));
        // A language without a row gives an empty hash, which is the case that leads to the
        // warning and the English defaults.
        QVERIFY(LangConfig::defaultsFor(QStringLiteral("vi")).isEmpty());
    }

    // The four engines come from deploy.ini; what a first run stores is the
    // list's own prefix for its engine, so the list can find it again.
    void searchPrefixesFromDeploySettings()
    {
        TestEnv env;
        const QStringList shipped = SearchEngines::prefixes();
        QCOMPARE(shipped, QStringList({QStringLiteral("www.baidu.com/s?ie=UTF-8&wd="),
                                       QStringLiteral("www.google.com/search?q="),
                                       QStringLiteral("www.bing.com/search?q="),
                                       QStringLiteral("search.yahoo.com/search?q=")}));
        // The order must match that of prefixes(), since the loop pairs them by index: i = 2
        // stores "search2.test/q?t=" under bingSearchPrefix and expects it at position 2.
        const char* keys[] = {"baiduSearchPrefix", "googleSearchPrefix", "bingSearchPrefix", "yahooSearchPrefix"};
        for (int i = 0; i < 4; ++i)
            DeploySettings::setValue(QLatin1String(keys[i]), QStringLiteral("search%1.test/q?t=").arg(i));
        // Asked for again after the change, so the list has to be built from the current settings
        // and not from the first call.
        const QStringList deployed = SearchEngines::prefixes();
        for (int i = 0; i < 4; ++i)
            QCOMPARE(deployed.at(i), QStringLiteral("search%1.test/q?t=").arg(i));
        // Changing a prefix must change the stored default along with the list. If one of them
        // kept a fixed address, the default would no longer match any entry.
        QCOMPARE(LangConfig::defaultsFor(QStringLiteral("zh_CN")).value(QStringLiteral("searchnetstr")),
                 deployed.at(SearchEngines::Baidu));
        QCOMPARE(LangConfig::defaultsFor(QStringLiteral("en_US")).value(QStringLiteral("searchnetstr")),
                 deployed.at(SearchEngines::Google));
    }

    void searchUrls_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("Chinese, percent-encoded, https")
            << "www.bing.com/search?q=" << "天气" << QByteArray("https://www.bing.com/search?q=%E5%A4%A9%E6%B0%94");
        // The query is encoded as a single value: & becomes %26, = %3D, # %23, / %2F and ? %3F.
        // Left bare, & would begin a new parameter and # would cut off the rest as a fragment.
        QTest::newRow("query delimiters stay in the query")
            << "www.baidu.com/s?ie=UTF-8&wd=" << "a&b=c #d/e?"
            << QByteArray("https://www.baidu.com/s?ie=UTF-8&wd=a%26b%3Dc%20%23d%2Fe%3F");
        QTest::newRow("markup is text") << "search.yahoo.com/search?q=" << "<b>x</b>"
                                        << QByteArray("https://search.yahoo.com/search?q=%3Cb%3Ex%3C%2Fb%3E");
        // A prefix that already names a scheme is used as it stands, so http is not turned into
        // https.
        QTest::newRow("a hand-edited prefix keeps its scheme")
            << "http://search.test/?q=" << "x" << QByteArray("http://search.test/?q=x");
    }
    void searchUrls()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, query);
        QFETCH(QByteArray, encoded);
        const QUrl url = SearchEngines::searchUrl(prefix, query);
        QVERIFY(url.isValid());
        // Compares the encoded bytes, since QUrl's readable form would show some escapes decoded
        // and hide a difference.
        QCOMPARE(url.toEncoded(), encoded);
    }
};

// Translations, settings and URLs work without a display, so no GUI application is created.
QTEST_GUILESS_MAIN(TestLangConfig)
#include "tst_langconfig.moc"
