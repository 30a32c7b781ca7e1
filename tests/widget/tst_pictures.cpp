// The pictures the build draws: every name the widgets use is compiled in,
// drawn (not blank), of a sensible size, and the animation really moves.
#include "imageprobe.h"
#include "widgettestkit.h"

#include <QDir>
#include <QImage>
#include <QtTest>

// Loads the compiled-in pictures as QImage straight from their ":/" resource paths and measures
// their pixels. initTestCase() prepares the application first, and if it fails Qt Test runs none
// of the other tests. A function ending in _data fills a table, and the test of the same name then
// runs once for each row. The table tests judge one picture at a time, while the two tests without
// a table compare pictures with each other, to prove that frames, icons and states really differ.
class TstPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void picturesAreDrawn_data();
    void picturesAreDrawn();
    void microphoneAnimationMovesAndLoops();
    void mainWindowPicturesTellTheirStates();
    void arrowsPointTheirWay_data();
    void arrowsPointTheirWay();
};

void TstPictures::initTestCase()
{
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstPictures::picturesAreDrawn_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    // The bare name serves both as the row's tag in the test log and as the file name, so the two
    // cannot drift apart.
    for (const char* name : {"icon_voice", "icon_wheel", "icon_trans", "icon_Akey", "icon_search", "icon_Mkey",
                             "icon_AIkey"})
        QTest::newRow(name) << QStringLiteral(":/resources/icons/%1.png").arg(QLatin1String(name)) << QSize(60, 60);
    QTest::newRow("find device") << ":/resources/icons/arcticons--google-find-device.png" << QSize(40, 40);
    QTest::newRow("arrow down") << ":/images/arrow-down.png" << QSize(14, 14);
    QTest::newRow("arrow up") << ":/images/arrow-up.png" << QSize(14, 14);
    QTest::newRow("mic first") << ":/resources/icons/mic_icon/v_00.png" << QSize(200, 200);
    QTest::newRow("mic last") << ":/resources/icons/mic_icon/v_27.png" << QSize(200, 200);
    for (const char* name : {"title", "transfer", "save", "copy", "brush"})
        QTest::newRow(name) << QStringLiteral(":/capture_resources/capture/image/%1.png").arg(QLatin1String(name))
                            << QSize(64, 64);
    // The main window's: tray icon, header logos and banner, footer read-outs.
    QTest::newRow("tray icon") << ":/data/logo/Zym.ico" << QSize(64, 64);
    QTest::newRow("logo on") << ":/resources/images/logo/logo_zym_on.png" << QSize(90, 90);
    QTest::newRow("logo off") << ":/resources/images/logo/logo_zym_off.png" << QSize(90, 90);
    QTest::newRow("banner") << ":/resources/images/logo/dulm_hestlane.png" << QSize(190, 90);
    for (int mode = 0; mode <= 4; ++mode)
        QTest::addRow("connect_mode%d", mode)
            << QStringLiteral(":/resources/images/product/connect_mode/connect_mode%1.png").arg(mode) << QSize(118, 72);
    for (int level = 0; level <= 100; level += 10)
        QTest::addRow("battery_%d", level) << QStringLiteral(":/resources/icons/battery/battery_%1.png").arg(level)
                                           << QSize(68, 42);
}

void TstPictures::picturesAreDrawn()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);
    const QImage image(path);
    QVERIFY2(!image.isNull(), qPrintable(path));
    QCOMPARE(image.size(), size);
    QVERIFY(image.hasAlphaChannel());
    const int opaque = ImageProbe::opaquePixels(image);
    // The floor is one fortieth of the area in integer division: a 14x14 arrow needs more than 196
    // / 40 = 4 opaque pixels, a 200x200 frame more than 1000.
    QVERIFY2(opaque > size.width() * size.height() / 40, qPrintable(QString::number(opaque)));
    QVERIFY(opaque < size.width() * size.height());  // a picture, not a filled square
}

// The key icons differ from each other, and so do neighbouring frames.
void TstPictures::microphoneAnimationMovesAndLoops()
{
    const QStringList frames = QDir(QStringLiteral(":/resources/icons/mic_icon")).entryList(QDir::Files, QDir::Name);
    QCOMPARE(frames.size(), 28);
    // Starting from the last frame makes the first comparison v_27 against v_00, so the seam of
    // the loop is checked too. The count above has already ended the test if the folder is empty,
    // which last() relies on.
    QImage previous(QStringLiteral(":/resources/icons/mic_icon/") + frames.last());
    for (const QString& name : frames) {
        const QImage frame(QStringLiteral(":/resources/icons/mic_icon/") + name);
        QVERIFY2(frame != previous, qPrintable(name));
        previous = frame;
    }
    QSet<QByteArray> icons;
    for (const char* name : {"icon_voice", "icon_wheel", "icon_trans", "icon_Akey", "icon_search", "icon_Mkey",
                             "icon_AIkey"}) {
        const QImage icon(QStringLiteral(":/resources/icons/%1.png").arg(QLatin1String(name)));
        // QByteArray copies the pixels here, so the entry stays valid after the icon goes out of
        // scope.
        icons.insert(QByteArray(reinterpret_cast<const char*>(icon.constBits()), int(icon.sizeInBytes())));
    }
    // Icons with identical bytes share one entry in the set, so seven entries mean seven different
    // pictures.
    QCOMPARE(icons.size(), 7);
}

// Each link mode, each battery level and the two logos look different.
void TstPictures::mainWindowPicturesTellTheirStates()
{
    QStringList paths{QStringLiteral(":/resources/images/logo/logo_zym_on.png"),
                      QStringLiteral(":/resources/images/logo/logo_zym_off.png")};
    for (int mode = 0; mode <= 4; ++mode)
        paths << QStringLiteral(":/resources/images/product/connect_mode/connect_mode%1.png").arg(mode);
    for (int level = 0; level <= 100; level += 10)
        paths << QStringLiteral(":/resources/icons/battery/battery_%1.png").arg(level);
    QSet<QByteArray> pictures;
    for (const QString& path : paths) {
        // One common pixel format makes the bytes comparable; without it, two equal pictures
        // stored in different formats would count as different.
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        pictures.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), int(image.sizeInBytes())));
    }
    // Two logos, five link modes and eleven battery levels make 18 paths, and a single repeated
    // picture would leave 17 entries.
    QCOMPARE(pictures.size(), paths.size());
    // A fuller battery has more of its fill.
    const auto filled = [](int level) {
        return ImageProbe::opaquePixels(QImage(QStringLiteral(":/resources/icons/battery/battery_%1.png").arg(level)));
    };
    // Starts at 10 because each level is compared with the one ten below it. The comparison is
    // strict, so two levels with the same fill fail.
    for (int level = 10; level <= 100; level += 10)
        QVERIFY2(filled(level) > filled(level - 10), qPrintable(QString::number(level)));
}

void TstPictures::arrowsPointTheirWay_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("down");
    QTest::newRow("down") << ":/images/arrow-down@2x.png" << true;
    QTest::newRow("up") << ":/images/arrow-up@2x.png" << false;
}

// The middle column's ink lies below the edge columns' for a down arrow.
void TstPictures::arrowsPointTheirWay()
{
    QFETCH(QString, path);
    QFETCH(bool, down);
    const QImage image(path);
    QCOMPARE(image.size(), QSize(28, 28));
    // Gives the average row of the clearly visible pixels in one column. Ink on rows 18 and 19
    // gives 37 / 2 = 18, since the division drops the fraction.
    auto inkRow = [&image](int x) {
        int sum = 0, count = 0;
        for (int y = 0; y < image.height(); ++y) {
            if (qAlpha(image.pixel(x, y)) > 128) {
                sum += y;
                ++count;
            }
        }
        // The -1 marks a column without ink, which no real row can equal, and avoids a division by
        // zero.
        return count ? sum / count : -1;
    };
    const int middle = inkRow(14), edge = inkRow(7);
    QVERIFY(middle >= 0 && edge >= 0);
    // Rows count downwards, so the tip of a down arrow has the larger number: a middle of 18
    // against an edge of 11 gives true, and an up arrow gives the reverse.
    QCOMPARE(middle > edge, down);
}

QTEST_MAIN(TstPictures)
#include "tst_pictures.moc"
