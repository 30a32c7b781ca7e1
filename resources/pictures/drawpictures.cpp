// zym-drawpictures OUTDIR FONTDIR: draws every picture the program compiles
// in and writes OUTDIR/pictures.qrc listing them under their resource paths.
#include "pictures.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

namespace {

struct Written {
    QStringList files;
    bool ok = true;
};

void save(Written& written, const QString& outDir, const QString& resourcePath, const QImage& image,
          const char* format = "PNG")
{
    const QString path = outDir + QLatin1Char('/') + resourcePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.isNull() || !image.save(path, format)) {
        std::fprintf(stderr, "zym-drawpictures: cannot write %s\n", qPrintable(path));
        written.ok = false;
        return;
    }
    written.files << resourcePath;
}

bool writeQrc(const QString& outDir, const QStringList& files)
{
    QSaveFile qrc(outDir + QStringLiteral("/pictures.qrc"));
    if (!qrc.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&qrc);
    out << "<RCC>\n  <qresource prefix=\"/\">\n";
    for (const QString& file : files)
        out << "    <file>" << file << "</file>\n";
    out << "  </qresource>\n</RCC>\n";
    out.flush();
    return qrc.commit();
}

// The platform plug-in's start-up notes (no runtime folder in a build
// environment, and the like) are not worth a line in the build output.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "zym-drawpictures: %s\n", qPrintable(message));
}

}

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietMessages);
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: zym-drawpictures OUTDIR FONTDIR\n");
        return 2;
    }
    const QString outDir = QString::fromLocal8Bit(argv[1]);
    const QString fontPath = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/fa-solid-900.ttf");
    const QRawFont solid(fontPath, 64);
    if (!solid.isValid()) {
        std::fprintf(stderr, "zym-drawpictures: cannot load %s\n", qPrintable(fontPath));
        return 1;
    }

    Written written;
    // Key icons of the device page, shown at 30x30 (drawn at twice that).
    const struct {
        const char* name;
        char32_t glyph;
    } keyIcons[] = {
        {"icon_voice", 0xF130},   // microphone
        {"icon_wheel", 0xF8CC},   // computer mouse
        {"icon_trans", 0xF1AB},   // language
        {"icon_Akey", 0x41},      // letter A
        {"icon_search", 0xF002},  // magnifying glass
        {"icon_Mkey", 0x4D},      // letter M
        {"icon_AIkey", 0xF544},   // robot
    };
    for (const auto& icon : keyIcons)
        save(written, outDir, QStringLiteral("resources/icons/%1.png").arg(QLatin1String(icon.name)),
             pictures::keyIcon(solid, icon.glyph, 60));

    constexpr int kMicFrames = 28;
    for (int i = 0; i < kMicFrames; ++i)
        save(written, outDir, QStringLiteral("resources/icons/mic_icon/v_%1.png").arg(i, 2, 10, QLatin1Char('0')),
             pictures::micFrame(solid, i, kMicFrames, 200));

    save(written, outDir, QStringLiteral("resources/icons/arcticons--google-find-device.png"), pictures::findDevice(40));

    // The voice-command page's categories, shown at 40x40, and its delete button.
    const struct {
        const char* name;
        char32_t glyph;
        QColor colour;
    } categoryIcons[] = {
        {"folder256", 0xF07B, QColor(0xe6, 0xa2, 0x3c)},   // folder
        {"file256", 0xF15B, QColor(0x40, 0x9e, 0xff)},     // file
        {"website256", 0xF0AC, QColor(0x67, 0xc2, 0x3a)},  // globe
    };
    for (const auto& icon : categoryIcons)
        save(written, outDir, QStringLiteral("resources/icons/%1.png").arg(QLatin1String(icon.name)),
             pictures::categoryIcon(solid, icon.glyph, icon.colour, 256));
    save(written, outDir, QStringLiteral("resources/icons/close.png"), pictures::closeIcon(24));

    // The style sheet shows the arrows at 14x14; the @2x files serve scaled screens.
    for (bool down : {true, false}) {
        const QString name = down ? QStringLiteral("arrow-down") : QStringLiteral("arrow-up");
        save(written, outDir, QStringLiteral("images/%1.png").arg(name), pictures::arrow(down, 14));
        save(written, outDir, QStringLiteral("images/%1@2x.png").arg(name), pictures::arrow(down, 28));
    }

    // The capture tool's buttons, shown at 32x32 (the fill button's at
    // 25x25); the translation pop-up shows the first two at 30x30.
    const QColor accent(0x40, 0x9e, 0xff);
    const QString captureDir = QStringLiteral("capture_resources/capture/image/");
    save(written, outDir, captureDir + QStringLiteral("title.png"), pictures::textExtractIcon(solid, 64, accent));
    const struct {
        const char* name;
        char32_t glyph;
    } captureIcons[] = {
        {"transfer", 0xF1AB},  // language
        {"save", 0xF0C7},      // floppy disk
        {"copy", 0xF0C5},      // copy
        {"brush", 0xF1FC},     // paintbrush
    };
    for (const auto& icon : captureIcons)
        save(written, outDir, captureDir + QLatin1String(icon.name) + QStringLiteral(".png"),
             pictures::toolIcon(solid, icon.glyph, 64, accent));

    // The main window's: the tray icon, the header's logos (shown at 45x45)
    // and banner (95x45), the footer's link modes (59x36) and batteries
    // (34x21), all drawn at twice their size.
    const QString brandsPath = QString::fromLocal8Bit(argv[2]) + QStringLiteral("/fa-brands-400.ttf");
    const QRawFont brands(brandsPath, 64);
    if (!brands.isValid()) {
        std::fprintf(stderr, "zym-drawpictures: cannot load %s\n", qPrintable(brandsPath));
        return 1;
    }
    save(written, outDir, QStringLiteral("data/logo/Zym.ico"), pictures::trayIcon(solid, 64), "ICO");
    save(written, outDir, QStringLiteral("resources/images/logo/logo_zym_on.png"), pictures::logo(solid, true, 90));
    save(written, outDir, QStringLiteral("resources/images/logo/logo_zym_off.png"), pictures::logo(solid, false, 90));
    save(written, outDir, QStringLiteral("resources/images/logo/dulm_hestlane.png"), pictures::banner(190, 90));
    for (int mode = 0; mode <= 4; ++mode)
        save(written, outDir, QStringLiteral("resources/images/product/connect_mode/connect_mode%1.png").arg(mode),
             pictures::connectMode(solid, brands, mode, 118, 72));
    for (int level = 0; level <= 100; level += 10)
        save(written, outDir, QStringLiteral("resources/icons/battery/battery_%1.png").arg(level),
             pictures::battery(level, 68, 42));

    if (!written.ok || !writeQrc(outDir, written.files)) {
        std::fprintf(stderr, "zym-drawpictures: pictures incomplete\n");
        return 1;
    }
    return 0;
}
