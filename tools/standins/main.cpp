// zym-standins: runs the stand-in servers on 127.0.0.1 so Zym can be tried
// without the cloud. It writes the test CA and a deploy.ini that points Zym
// at the stand-ins; copy (or merge) that file into Zym's application folder.
#include "standinservice.h"
#include "stubhttpsserver.h"
#include "stubwebsocketserver.h"
#include "testca.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QSocketNotifier>
#include <QTextStream>

#include <csignal>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

// A signal handler may call only async-signal-safe functions. write() is one and
// QCoreApplication::quit() is not, so the handler just sends a byte that wakes the event loop.
void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_signalPipe[1], &c, 1);
}
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zym-standins"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stand-in servers for trying Zym on 127.0.0.1."));
    parser.addHelpOption();
    QCommandLineOption outOption({QStringLiteral("o"), QStringLiteral("out")},
                                 QStringLiteral("Folder for ca.pem and deploy.ini (default: current folder)."),
                                 QStringLiteral("folder"), QDir::currentPath());
    QCommandLineOption httpsPort(QStringLiteral("https-port"), QStringLiteral("HTTPS port (default: any free)."),
                                 QStringLiteral("port"), QStringLiteral("0"));
    QCommandLineOption wssPort(QStringLiteral("wss-port"), QStringLiteral("Websocket port (default: any free)."),
                               QStringLiteral("port"), QStringLiteral("0"));
    parser.addOptions({outOption, httpsPort, wssPort});
    // Exits here on --help or an unknown option, before any file is written or port opened.
    parser.process(app);
    QTextStream out(stdout);

    const TestCa& ca = TestCa::shared();
    QDir outDir(parser.value(outOption));
    if (!ca.isValid() || !outDir.mkpath(QStringLiteral("."))) {
        out << "zym-standins: could not make the CA or the output folder\n";
        return 1;
    }
    // Absolute, because the path goes into deploy.ini and Zym may run from another folder.
    const QString caPath = outDir.absoluteFilePath(QStringLiteral("ca.pem"));
    if (!ca.writeCaFile(caPath)) {
        out << "zym-standins: could not write " << caPath << "\n";
        return 1;
    }

    StubHttpsServer https(ca);
    StubWebSocketServer wss(ca);
    // Both servers must be listening before services register, since the deploy entries contain
    // origins with the real port. Port 0 lets the system choose, and text that is not a number
    // also converts to 0.
    if (!https.start(quint16(parser.value(httpsPort).toUInt())) || !wss.start(quint16(parser.value(wssPort).toUInt()))) {
        out << "zym-standins: could not listen on 127.0.0.1\n";
        return 1;
    }
    // Declared after the servers, so it is destroyed before them, and the service objects it owns
    // go while the servers still exist.
    QObject owner;
    StandInContext context{https, wss, owner, {}};
    for (const StandInService& service : standinServices()) {
        service.registerOn(context);
        out << "service " << service.name << ": " << service.description << "\n";
    }

    const QString iniPath = outDir.absoluteFilePath(QStringLiteral("deploy.ini"));
    {
        // The block ends the QSettings object, which writes the file before its path is announced.
        // Keys already in an existing deploy.ini that are not set here stay, and if two services
        // give the same key, the later one wins.
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.setValue(QStringLiteral("tlsCaFile"), caPath);
        for (const auto& entry : std::as_const(context.deployEntries))
            ini.setValue(entry.first, entry.second);
    }
    out << "HTTPS on " << https.origin() << ", websockets on " << wss.url(QString()).toString() << "\n"
        << "deploy.ini for Zym: " << iniPath << "\n";
    // Without this the ports could sit in the stream's buffer while the event loop runs.
    out.flush();

    // Queued, so printing happens from the event loop and not inside the server's emit. The
    // request is copied for that, so StubRequest must be a type Qt can queue.
    QObject::connect(&https, &StubHttpsServer::requestReceived, &app, [&out](const StubRequest& r) {
        // Path only: queries and bodies may carry the fake credentials.
        out << r.method << ' ' << r.path << "\n";
        out.flush();
    }, Qt::QueuedConnection);

    // The pipe must exist before the handlers that write to it. A byte sent before exec() waits
    // there and still ends the program. If pipe() fails, the signals keep their default action.
    if (::pipe(g_signalPipe) == 0) {
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
        QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    return app.exec();
}
