// The help pages on the stand-in help site, on a private Xvfb: the address
// WebHelp shows after each step (the model from the device and sysLang are
// kept inside their fragment parts), WebAiNav's page and load-error line,
// and what each page's reload logs.
#include "webainav.h"
#include "webhelp.h"

#include "cefView/qcefview.h"
#include "core/setting/deploysettings.h"
#include "core/setting/inifileinf.h"

#include "core/speech/microsoft/logcapture.h"
#include "stubhttpsserver.h"
#include "testenv.h"
#include "webtestkit.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// loaded() and reloads() both poll for this title, so a page with another title would leave them
// waiting until their timeout.
const QByteArray kHelpSite = R"HTML(<!doctype html><html><head><meta charset="utf-8"><title>help</title></head>
<body>help site</body></html>)HTML";

// Searches all descendants, so the view may sit at any depth; the result is null when the page has
// none, and callers use it unchecked.
QCefView* viewOf(QWidget* page)
{
    return page->findChild<QCefView*>();
}
}

class TstWebPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void helpAddresses_data();
    void helpAddresses();
    void aiNavigationPage();
    void aiNavigationLogsAFailedLoad();
    void reloads();

private:
    bool loaded(QWidget* page);
    QString pageRequestsText() const;

    WebTestKit::TestBrowser m_browser;
    StubHttpsServer m_server;
    std::unique_ptr<TestEnv> m_env;
};

void TstWebPages::initTestCase()
{
    QVERIFY2(m_browser.start(), qPrintable(m_browser.errorString()));
    QVERIFY(m_server.start());
    m_server.route("GET", "/helps/", StubReply::text(kHelpSite));
}

void TstWebPages::cleanupTestCase()
{
    m_browser.stop();
}

void TstWebPages::init()
{
    m_env = std::make_unique<TestEnv>();
    // init() runs before every data row, so a row that writes sysLang in a "lang:" step cannot
    // affect the next one: each starts again from ru_RU and the local server.
    DeploySettings::setValue(QStringLiteral("helpSiteBaseUrl"), m_server.origin() + QLatin1Char('/'));
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), QStringLiteral("ru_RU"));
    // The server lives as long as the whole run; without this, the path check in helpAddresses()
    // would also see requests of earlier tests.
    m_server.clearRequests();
}

void TstWebPages::cleanup()
{
    m_env.reset();
}

bool TstWebPages::loaded(QWidget* page)
{
    page->resize(600, 400);
    page->show();
    // An unexposed window ends the check at once with false. Otherwise the title is polled for up
    // to 20 seconds, which tells the help page from a blank one.
    return QTest::qWaitForWindowExposed(page)
        && WebTestKit::waitFor(viewOf(page), QStringLiteral("document.title === 'help'"), 20000);
}

void TstWebPages::helpAddresses_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("fragment");  // location.hash on the page at the end
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("navigations");   // "url: " lines

    // The address built at construction has no language part, although sysLang is ru_RU; the loads
    // made by later steps append it.
    QTest::newRow("at construction") << QStringList {} << "#/article/QX41" << "QX41" << 0;
    QTest::newRow("a new model, as a browser sends it")
        << QStringList {"model:DULM PSN519"} << "#/article/DULM%20PSN519/ru_RU" << "DULM PSN519" << 1;
    // The first step navigates and the second, asking for the current model, does not: one "url: "
    // line for two calls.
    QTest::newRow("the same model again") << QStringList {"model:X1", "model:X1"} << "#/article/X1/ru_RU" << "X1"
                                          << 1;
    QTest::newRow("the model of the start") << QStringList {"model:QX41"} << "#/article/QX41" << "QX41" << 0;
    // "model:" passes an empty string. Neither that nor "unknown" may navigate or replace X1, so
    // the count stays at the 1 of the first step.
    QTest::newRow("empty and unknown models") << QStringList {"model:X1", "model:", "model:unknown"}
                                              << "#/article/X1/ru_RU" << "X1" << 1;
    // The AI article changes the address but not currentModel(), which is how "document" in the
    // next row finds its way back to X1.
    QTest::newRow("the AI article") << QStringList {"ai"} << "#/article/AI/ru_RU" << "QX41" << 1;
    QTest::newRow("the AI article, then back to the model")
        << QStringList {"model:X1", "ai", "document"} << "#/article/X1/ru_RU" << "X1" << 3;
    // Without an argument the load goes ahead even for the current model and adds the language,
    // whereas "model:QX41" above leaves the address alone.
    QTest::newRow("the document of the start model") << QStringList {"document"} << "#/article/QX41/ru_RU" << "QX41"
                                                     << 1;
    // "lang:" only writes the setting. The second navigation comes from the LanguageChange event,
    // which reads ja_JP and keeps X1.
    QTest::newRow("a language change keeps the model")
        << QStringList {"model:X1", "lang:ja_JP", "languageChange"} << "#/article/X1/ja_JP" << "X1" << 2;
    // An empty sysLang leaves its separator in place, hence the trailing slash.
    QTest::newRow("no sysLang") << QStringList {"lang:", "model:X1"} << "#/article/X1/" << "X1" << 1;
    // The reserved characters must arrive as %2F, %23 and %3F to stay within one part of the
    // fragment, while currentModel() returns the plain text.
    QTest::newRow("a model with / # and ?")
        << QStringList {"model:a/b#c?d"} << "#/article/a%2Fb%23c%3Fd/ru_RU" << "a/b#c?d" << 1;
    QTest::newRow("a language with / and #")
        << QStringList {"lang:x/../#y", "ai"} << "#/article/AI/x%2F..%2F%23y" << "QX41" << 1;
}

void TstWebPages::helpAddresses()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, fragment);
    QFETCH(QString, model);
    QFETCH(int, navigations);
    // Installed before WebHelp is constructed, so the rows expecting 0 also prove that the
    // constructor writes no "url: " line.
    LogCapture log;
    WebHelp help;
    QVERIFY(loaded(&help));
    for (const QString& step : steps) {
        // Takes everything after the first colon, so "model:DULM PSN519" gives "DULM PSN519", and
        // a step without a colon gives an empty string.
        const QString value = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("model:"))) {
            help.loadHelpDocument(value);
        } else if (step == QLatin1String("document")) {
            help.loadHelpDocument();
        } else if (step == QLatin1String("ai")) {
            help.loadHelpAi();
        } else if (step.startsWith(QLatin1String("lang:"))) {
            IniFileInf::set_keydefine(QStringLiteral("sysLang"), value);
        } else if (step == QLatin1String("languageChange")) {
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&help, &change);
        }
    }
    // The log and the model are compared without waiting, so both must be settled when the calls
    // return; the hash is polled because the browser changes it in its own time.
    QCOMPARE(LogCapture::count(QStringLiteral("url: ")), navigations);
    QCOMPARE(help.currentModel(), model);
    QCefView* view = viewOf(&help);
    QVERIFY2(WebTestKit::waitFor(view, QStringLiteral("location.hash === '%1'").arg(fragment)),
             qPrintable(WebTestKit::evaluate(view, QStringLiteral("location.hash")).toString()));
    QCOMPARE(WebTestKit::evaluate(view, QStringLiteral("location.pathname")).toString(), QStringLiteral("/helps/"));
    // Only the page itself is fetched: the rest of the address stays in the browser.
    for (const StubRequest& r : m_server.requests())
        QVERIFY2(r.path == "/helps/" || r.path == "/favicon.ico", r.target.constData());
}

void TstWebPages::aiNavigationPage()
{
    WebAiNav page;
    QVERIFY(loaded(&page));
    QCOMPARE(WebTestKit::evaluate(viewOf(&page), QStringLiteral("location.hash")).toString(), QStringLiteral("#/ai"));
}

void TstWebPages::aiNavigationLogsAFailedLoad()
{
    // Unlike the base set in init(), this one has no trailing slash, yet the expected failed
    // address still has exactly one slash before "helps".
    const QString base = QStringLiteral("https://127.0.0.1:%1").arg(StubHttpsServer::closedPort());
    // Must precede the construction of WebAiNav, or the page could take the working address from
    // init().
    DeploySettings::setValue(QStringLiteral("helpSiteBaseUrl"), base);
    LogCapture log;
    WebAiNav page;
    QSignalSpy errors(viewOf(&page), &QCefView::loadError);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(WebTestKit::caught(errors));
    // browserId, frameId, isMainFrame, errorCode, errorMsg, failedUrl; no labels.
    QVERIFY2(LogCapture::contains(QStringLiteral("%1 0 true -2 \"net::ERR_FAILED\" \"%2/helps/#/ai\"")
                                      .arg(viewOf(&page)->browserId())
                                      .arg(base)),
             qPrintable(LogCapture::text()));
}

void TstWebPages::reloads()
{
    WebHelp help;
    WebAiNav nav;
    QVERIFY(loaded(&help));
    QVERIFY(loaded(&nav));
    for (QWidget* page : {static_cast<QWidget*>(&help), static_cast<QWidget*>(&nav)}) {
        // A mark on the window object is lost when a new document replaces the old one, so finding
        // it undefined later proves a real reload.
        WebTestKit::evaluate(viewOf(page), QStringLiteral("window.before = true"));
        // Created anew for each page and after both have loaded, so only lines written from the
        // reload on are counted.
        LogCapture log;
        if (page == &help)
            help.browserReload();
        else
            nav.browserReload();
        // WebHelp writes one empty line, WebAiNav nothing.
        QCOMPARE(LogCapture::count(QString()), page == &help ? 1 : 0);
        // The text is expected to be empty for both pages, so only the count above tells one empty
        // line from none.
        QCOMPARE(LogCapture::text(), QString());
        QVERIFY(WebTestKit::waitFor(viewOf(page), QStringLiteral("window.before === undefined && document.title === 'help'"),
                                    20000));
    }
}

ZYM_WEB_TEST_MAIN(TstWebPages)
#include "tst_webpages.moc"
