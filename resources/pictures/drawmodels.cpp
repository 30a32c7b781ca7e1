// zym-drawmodels OUTDIR: draws the device page's model pictures,
// OUTDIR/<model>-1.png, one for every model that ships product data.
#include "modelpicture.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {
// Drops debug, info and warning messages. Qt still aborts after a fatal one once this returns.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zym-drawmodels: %s\n", qPrintable(message));
}
}

int main(int argc, char* argv[])
{
    // Installed before the application object so that messages from its start-up are filtered too.
    qInstallMessageHandler(quietMessages);
    // The constructor removes the options Qt itself understands from argv, so the count below sees
    // only what is left.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: zym-drawmodels OUTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    // The result is not checked here; a folder that cannot be created shows up as failed saves
    // below.
    QDir().mkpath(outDir);
    const struct {
        const char* model;
        pictures::ModelLook look;
    } models[] = {
        {"QX41", {QColor(0x3a, 0x3f, 0x4b), QColor(0x40, 0x9e, 0xff), 0.56, 2, false}},
        {"QX615", {QColor(0xe8, 0xea, 0xee), QColor(0x40, 0x9e, 0xff), 0.60, 2, false}},
        {"H63", {QColor(0x2f, 0x5d, 0x8a), QColor(0x67, 0xc2, 0x3a), 0.52, 1, true}},
        {"DULM PSN519", {QColor(0x55, 0x4a, 0x6e), QColor(0xe6, 0xa2, 0x3c), 0.58, 2, true}},
        {"H582", {QColor(0xf2, 0xf2, 0xf2), QColor(0xf5, 0x6c, 0x6c), 0.54, 0, true}},
        {"H906", {QColor(0x1f, 0x1f, 0x24), QColor(0xf5, 0x6c, 0x6c), 0.62, 2, true}},
    };
    // One failed picture does not stop the others, but any failure makes the exit code 1.
    int failures = 0;
    for (const auto& m : models) {
        const QString path = outDir + QLatin1Char('/') + QLatin1String(m.model) + QStringLiteral("-1.png");
        if (!pictures::modelPicture(m.look, 360, 480).save(path, "PNG")) {
            std::fprintf(stderr, "zym-drawmodels: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
