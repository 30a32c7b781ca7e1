// Zym: the desktop companion of the voice mouse.
#include "browserstartup.h"
#include "business/typingtaskqueue.h"
#include "core/decoder/sbchelper.h"
#include "core/setting/inifileinf.h"
#include "core/setting/interfacetranslator.h"
#include "core/setting/langconfig.h"
#include "curl/curlwrapper.h"
#include "curl/tlstrust.h"
#include "mainwindow.h"
#include "platform/platform.h"
#include "singleapplication.h"
#include "utils/apppaths.h"
#include "utils/devicefileutils.h"
#include "utils/loghandler.h"
#include "utils/quitsignals.h"
#include "utils/testhooks.h"
#include "widget/el/awesome.h"
#include "zymresources.h"

#include <QDebug>
#include <QFile>
#include <QFontDatabase>
#include <QSysInfo>
#include <QThreadPool>
#include <QTranslator>

#include <curl/curl.h>

#include <memory>

#include <unistd.h>

namespace {
const char* const kVersion = "5.0.53";
// Pool tasks (uploads, transcriptions, summaries) may still run when the event
// loop ends. Their transfers are told to stop; the process waits this long for
// the pool and then ends whatever it still holds.
constexpr int kPoolDrainMs = 5000;

void useApplicationFont()
{
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral(":/resources/fonts/AlibabaPuHuiTi-3-55-Regular.ttf"));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (!families.isEmpty()) {
        QFont font = QApplication::font();
        font.setFamily(families.first());
        QApplication::setFont(font);
    }
}

void applyStyleSheet(QApplication& app)
{
    QFile file(QStringLiteral(":/resources/style/appstyles.qss"));
    if (file.open(QIODevice::ReadOnly))
        app.setStyleSheet(QString::fromUtf8(file.readAll()));
}
}

int main(int argc, char* argv[])
{
    // The Windows media back-end choice has no Linux counterpart: Qt
    // Multimedia picks its GStreamer back-end itself.
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The embedded browser draws with OpenGL contexts shared from the start.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    SingleApplication app(argc, argv);
    initZymResources();
    useApplicationFont();

    const QString isLog = IniFileInf::get_keydefine(QStringLiteral("isLog"));
    qDebug() << "program init 1:" << isLog;
    if (isLog == QLatin1String("1")) {
        qDebug() << "program init 1";
        ZymLog::installFileHandler();
    } else {
        qDebug() << "program init 2";
        ZymLog::installDebugOutputHandler();
    }
    qDebug() << "\n\n\n\n\n\n\nprogram init" << app.applicationVersion() << QSysInfo::prettyProductName();
    // Before any socket exists, so every TLS client trusts the deployment's CA.
    TlsTrust::installDeployCa();

    if (app.isRunning())
        return 1;

    // From here a log-out or Ctrl+C ends the program cleanly; one that comes
    // during start-up is acted on once the event loop runs, by the window.
    auto quitSignals = std::make_unique<QuitSignals>();

    Platform& platform = Platform::instance();
    platform.crashHandler().setDumpPath(AppPaths::dumpDir());
    applyStyleSheet(app);

    auto translator = std::make_unique<QTranslator>();
    LangConfig::loadInterfaceTranslation(*translator, QLocale::system());
    InterfaceTranslator::install(translator.get());

    if (DeviceFileUtils::checkFirstRunByFile(QStringLiteral("main")))
        setLangConfig(LangConfig::fileLanguage(*translator));

    el::Awesome::instance()->initFontAwesome();
    QApplication::setQuitOnLastWindowClosed(false);
    // The one decoder state of the mouse's audio stream, made before any
    // packet can arrive.
    SbcHelper::getInstance();
    auto browserContext = BrowserStartup::createContext(app, argc, argv, translator->language());
    platform.installDefaults();
    // The typing worker starts before any window; it stops in aboutToQuit,
    // ahead of the platform layer whose keys and clipboard it uses.
    TypingTaskQueue::instance();

    curl_global_init(CURL_GLOBAL_ALL);
    qDebug() << "curl global init";

    // The single-instance guard lets go first (its own connection, made in
    // its constructor), then running transfers are told to end.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { CurlWrapper::stopTransfers(); });

    auto window = std::make_unique<MainWindow>();
    app.mainWindow = window.get();
    // As a confirmed quit from the tray: the mouse's link is shut down first.
    QObject::connect(quitSignals.get(), &QuitSignals::quitRequested, window.get(), &MainWindow::shutdownAndQuit);
    // The platform layer goes last: the window and the shared objects it made
    // (mouse, control centre, hooks) let go of their keys and hooks before it.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { Platform::instance().shutdown(); });
    window->show();
    TestHooks::startPoolWork();
    app.exec();

    // Nothing is left to save: a quit signal from here on (a log-out that
    // finds the program still there) ends the process at once.
    quitSignals.reset();
    app.mainWindow = nullptr;
    window.reset();
    browserContext.reset();
    qDebug() << "waiting for background work, at most" << kPoolDrainMs << "ms";
    if (!QThreadPool::globalInstance()->waitForDone(kPoolDrainMs)) {
        // Destroying the application object would wait for the pool without
        // limit, and libcurl must not be cleaned up under a running transfer.
        qWarning() << "background work still running; the program ends without clean-up";
        ::_exit(0);
    }
    curl_global_cleanup();
    TestHooks::crashAtShutdownIfAsked();
    ZymLog::restoreDefaultHandler();
    app.removeTranslator(translator.get());
    return 0;
}
