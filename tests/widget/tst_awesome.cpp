// The icon-font painter: every icon the program names draws, in its colour,
// with the fallback to solid where the free fonts lack a style; the kit's
// text font resolves to a face with Chinese glyphs.
#include "widget/el/awesome.h"
#include "widget/el/icontable.h"
#include "widget/el/kitfont.h"

#include "imageprobe.h"
#include "widgettestkit.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QtTest>

using el::Awesome;
namespace fa = el::fa;

// Draws icons through the shared Awesome instance, turns each into a small ARGB image, and judges
// it by how many pixels are opaque and what colour the glyph has. Qt Test runs initTestCase first,
// then the other slots; a slot with a partner ending in _data runs once for each row that partner
// adds. Names, numeric glyphs, icon modes and style fallback all pass through render and
// glyphColour, while tableMatchesTheFonts compares the icon table with the loaded fonts directly.
// The last test leaves icons aside and looks at the text font that kitFont resolves to.
class TstAwesome : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fontsAreCompiledIn_data();
    void fontsAreCompiledIn();
    void namedIconsRender_data();
    void namedIconsRender();
    void glyphIconsRender_data();
    void glyphIconsRender();
    void tableMatchesTheFonts();
    void missingStylesFallBackToSolid_data();
    void missingStylesFallBackToSolid();
    void solidAndRegularAreDistinctFaces();
    void coloursFollowTheIconMode();
    void integerColourIsOpaqueRgb();
    void unknownNameGivesNullIcon();
    void kitFontRendersChinese();
};

namespace {
QImage render(const QIcon& icon, QIcon::Mode mode = QIcon::Normal, int side = 32)
{
    // Format_ARGB32 is not premultiplied, so a half-transparent edge pixel still reports the full
    // glyph colour. One common format also lets two renders be compared pixel by pixel.
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The colour of the glyph's most solid pixel, alpha ignored.
QColor glyphColour(const QImage& image)
{
    QColor best;
    // Starting below zero means the first pixel is taken even when the image is fully transparent.
    int bestAlpha = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The strict comparison keeps the first of equally opaque pixels, in row order.
            if (c.alpha() > bestAlpha) {
                bestAlpha = c.alpha();
                best = c;
            }
        }
    }
    best.setAlpha(255);
    return best;
}
}

void TstAwesome::initTestCase()
{
    // A failure here makes Qt Test run none of the test slots.
    QVERIFY(WidgetTestKit::setUpApplication(false));
}

void TstAwesome::fontsAreCompiledIn_data()
{
    QTest::addColumn<QString>("path");
    // The ":/" prefix reads from Qt's resource system, so these rows pass only when the fonts are
    // linked into the binary, whatever fonts the machine has installed.
    QTest::newRow("solid") << ":/fonts/Font Awesome 6 Free-Solid-900.otf";
    QTest::newRow("regular") << ":/fonts/Font Awesome 6 Free-Regular-400.otf";
    QTest::newRow("brands") << ":/fonts/Font Awesome 6 Brands-Regular-400.otf";
}

void TstAwesome::fontsAreCompiledIn()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    // The lower bound catches a font that opens but is empty or a mere placeholder.
    QVERIFY(file.size() > 10000);
}

// Every icon name the windows and pages use.
void TstAwesome::namedIconsRender_data()
{
    QTest::addColumn<QString>("name");
    // Each name is a style and an icon separated by a space. Some rows ask for a style the free
    // fonts lack, such as fa-light, and must still draw. The name doubles as the row's label, so a
    // failure tells which icon is at fault.
    for (const char* name : {"fa-solid fa-language", "fa-solid fa-computer-mouse", "fa-solid fa-robot",
                             "fa-solid fa-paperclip", "fa-regular fa-gear", "fa-solid fa-circle-info",
                             "fa-regular fa-chalkboard-user", "fa-regular fa-pen-to-square",
                             "fa-regular fa-trash-can", "fa-regular fa-folder-open", "fa-light fa-desktop"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstAwesome::namedIconsRender()
{
    QFETCH(QString, name);
    const QColor colour(0x40, 0x9e, 0xff);
    const QIcon icon = Awesome::instance()->icon(name, {{"color", colour}});
    QVERIFY(!icon.isNull());
    const QImage image = render(icon);
    // At 32 by 32 there are 1024 pixels, so more than 40 opaque ones rule out a blank image or a
    // stray dot.
    QVERIFY2(ImageProbe::opaquePixels(image) > 40, qPrintable(name));
    QVERIFY(ImageProbe::near(glyphColour(image), colour, 8));
}

// Every glyph and style the widgets ask for by number.
void TstAwesome::glyphIconsRender_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("glyph");
    // The int members turn the style and glyph constants into plain ints. The columns are declared
    // as int, and a row value of another type would be refused at run time.
    const struct {
        const char* what;
        int style;
        int glyph;
    } uses[] = {
        {"close cross", fa::Solid, fa::xmark},
        {"picker gear", fa::Solid, fa::gear},
        {"clear", fa::Solid, fa::circleXmark},
        {"eye", fa::Solid, fa::eye},
        {"calendar", fa::Solid, fa::calendarDays},
        {"refresh", fa::Solid, fa::rotate},
        {"checkbox on", fa::Solid, fa::squareCheck},
        {"checkbox off", fa::Regular, fa::square},
        {"radio on", fa::Solid, fa::circleDot},
        {"radio off", fa::Regular, fa::letterO},
        {"copy", fa::Solid, fa::copy},
        {"export", fa::Solid, fa::fileWord},
        {"play", fa::Solid, fa::play},
        {"pause", fa::Solid, fa::pause},
        {"stop", fa::Solid, fa::stop},
        {"summary", fa::Solid, fa::cloudArrowUp},
    };
    for (const auto& use : uses)
        QTest::newRow(use.what) << use.style << use.glyph;
}

void TstAwesome::glyphIconsRender()
{
    QFETCH(int, style);
    QFETCH(int, glyph);
    const QIcon icon = Awesome::instance()->icon(style, glyph, {{"color", QColor(0x60, 0x62, 0x66)}});
    QVERIFY(!icon.isNull());
    // Side 16 gives 256 pixels, a quarter of the default render, which is why the threshold drops
    // from 40 to 10.
    const QImage image = render(icon, QIcon::Normal, 16);
    QVERIFY(ImageProbe::opaquePixels(image) > 10);
    QVERIFY(ImageProbe::near(glyphColour(image), QColor(0x60, 0x62, 0x66), 8));
}

// The table's styles are what the fonts really carry, so the fallback is
// taken exactly where it must be.
void TstAwesome::tableMatchesTheFonts()
{
    Awesome* awesome = Awesome::instance();
    for (const fa::IconEntry& entry : fa::iconTable()) {
        // The loop has no data rows and stops at its first failure, so each check carries the
        // entry's name as its message.
        const QByteArray what = entry.name;
        // Solid is where the fallback ends, so an entry without it would have no face left to draw
        // from.
        QVERIFY2(entry.freeStyles & fa::SolidBit, what);
        QVERIFY2(awesome->resolvedStyle(fa::Solid, entry.codePoint) == fa::Solid, what);
        // An entry whose freeStyles holds SolidBit alone expects fa::Solid when Regular is asked
        // for; one that also has RegularBit expects to stay Regular.
        const int expected = (entry.freeStyles & fa::RegularBit) ? fa::Regular : fa::Solid;
        QVERIFY2(awesome->resolvedStyle(fa::Regular, entry.codePoint) == expected, what);
        const QFont regular = awesome->font(fa::Regular, 32);
        // Asks the font itself, independently of resolvedStyle. The Ucs4 variant takes the whole
        // code point, and the cast to bool is needed because the masked bit may be a value other
        // than 1.
        QVERIFY2(QFontMetrics(regular).inFontUcs4(uint(entry.codePoint)) == bool(entry.freeStyles & fa::RegularBit), what);
    }
}

void TstAwesome::missingStylesFallBackToSolid_data()
{
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("drawnAs");
    QTest::newRow("regular gear") << "fa-regular fa-gear" << "fa-solid fa-gear";
    QTest::newRow("regular chalkboard-user") << "fa-regular fa-chalkboard-user" << "fa-solid fa-chalkboard-user";
    QTest::newRow("light desktop") << "fa-light fa-desktop" << "fa-solid fa-desktop";
}

void TstAwesome::missingStylesFallBackToSolid()
{
    QFETCH(QString, asked);
    QFETCH(QString, drawnAs);
    // Both icons share one colour, so a difference between the images can come only from the glyph
    // or the face.
    const QVariantMap options{{"color", QColor(Qt::black)}};
    const QImage a = render(Awesome::instance()->icon(asked, options));
    const QImage b = render(Awesome::instance()->icon(drawnAs, options));
    // Without this check two blank images would compare equal and the test would pass.
    QVERIFY(ImageProbe::opaquePixels(a) > 40);
    QCOMPARE(a, b);
}

void TstAwesome::solidAndRegularAreDistinctFaces()
{
    const QVariantMap options{{"color", QColor(Qt::black)}};
    const QImage solid = render(Awesome::instance()->icon(fa::Solid, fa::squareCheck, options));
    const QImage regular = render(Awesome::instance()->icon(fa::Regular, fa::square, options));
    // The same glyph as the solid icon, so the pixel difference measured below comes from the
    // style and not from another shape.
    const QImage regularCheck = render(Awesome::instance()->icon(fa::Regular, fa::squareCheck, options));
    QVERIFY(ImageProbe::opaquePixels(regular) > 40);
    // The regular square is an outline: far fewer pixels than the solid one.
    QVERIFY(ImageProbe::opaquePixels(solid) > ImageProbe::opaquePixels(regularCheck) + 100);
}

void TstAwesome::coloursFollowTheIconMode()
{
    const QColor normal(0x90, 0x93, 0x99), active(0x40, 0x9e, 0xff), selected(0xff, 0xff, 0xff);
    // Colours may be given as a QColor or as a string: "#409EFF" is the same value as active,
    // (0x40, 0x9e, 0xff).
    const QIcon icon = Awesome::instance()->icon(
        fa::Solid, fa::xmark, {{"color", normal}, {"color-active", "#409EFF"}, {"color-selected", selected}});
    QVERIFY(ImageProbe::near(glyphColour(render(icon, QIcon::Normal)), normal, 8));
    QVERIFY(ImageProbe::near(glyphColour(render(icon, QIcon::Active)), active, 8));
    QVERIFY(ImageProbe::near(glyphColour(render(icon, QIcon::Selected)), selected, 8));
    // Without a disabled colour the normal one is dimmed.
    const QImage disabled = render(icon, QIcon::Disabled);
    // Dimming is judged by the strongest alpha in the whole image, because glyphColour drops
    // alpha. It must lie above 0, so something is drawn, and below 160, well short of the opaque
    // 255.
    int maxAlpha = 0;
    for (int y = 0; y < disabled.height(); ++y)
        for (int x = 0; x < disabled.width(); ++x)
            maxAlpha = qMax(maxAlpha, qAlpha(disabled.pixel(x, y)));
    QVERIFY(maxAlpha > 0 && maxAlpha < 160);
}

// The side bar passes colours as 0xRRGGBB integers, without alpha.
void TstAwesome::integerColourIsOpaqueRgb()
{
    // The top byte of 0xffd43b is zero. Read as ARGB it would be fully transparent, so the opaque
    // pixel count below proves it is taken as RGB: 0xff, 0xd4, 0x3b.
    const QIcon icon = Awesome::instance()->icon(QStringLiteral("fa-solid fa-robot"), {{"color", 0xffd43b}});
    const QImage image = render(icon);
    QVERIFY(ImageProbe::opaquePixels(image) > 40);
    QVERIFY(ImageProbe::near(glyphColour(image), QColor(0xff, 0xd4, 0x3b), 8));
}

void TstAwesome::unknownNameGivesNullIcon()
{
    // Must be set before the call that warns. It also demands the warning: the test fails if no
    // matching message arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown icon name"));
    QVERIFY(Awesome::instance()->icon(QStringLiteral("fa-solid fa-no-such-icon")).isNull());
}

// A failure, not a skip: without the substitute every Chinese text of the
// program would draw as boxes.
void TstAwesome::kitFontRendersChinese()
{
    const QFont font = el::kitFont(14);
    // QFontInfo reports the face that is really used, while QFont only repeats the family asked
    // for.
    const QFontInfo info(font);
    // The kit's own family name must not be what comes out; a substitute has to stand behind it.
    QVERIFY2(info.family() != el::kitFontFamily(), qPrintable(info.family()));
    const QFontDatabase database;
    QVERIFY2(database.writingSystems(info.family()).contains(QFontDatabase::SimplifiedChinese),
             qPrintable(info.family()));
    // Built afresh from the resolved family with merging off. Otherwise Qt could borrow missing
    // glyphs from other fonts, and inFont would hide the gap.
    QFont exact(info.family());
    exact.setPixelSize(14);
    exact.setStyleStrategy(QFont::NoFontMerging);
    const QFontMetrics metrics(exact);
    // These characters all fit in one QChar, so going through the string by QChar tests whole
    // characters.
    for (QChar c : QStringLiteral("确定日志上传中文"))
        QVERIFY2(metrics.inFont(c), qPrintable(QString(c)));
}

// Supplies main with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TstAwesome)
#include "tst_awesome.moc"
