/*
 * Turns an icon name or a style and glyph number into a QIcon drawn from the bundled fonts. A name
 * is parsed first, then resolvedStyle loads the fonts if needed and picks a style that really has
 * the glyph, and the result is packed with its colours into an AwesomeIconEngine. Font families
 * and glyph lookups are kept in the shared instance, so the fonts load once and each glyph is
 * probed once per style.
 */
#include "widget/el/awesome.h"

#include "widget/el/awesomeiconengine.h"
#include "widget/el/icontable.h"
#include "widget/el/kitfont.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

namespace el {

namespace {
// Null before the first instance() call and again after aboutToQuit.
Awesome* g_instance = nullptr;

const char* const kSolidFont = ":/fonts/Font Awesome 6 Free-Solid-900.otf";
const char* const kRegularFont = ":/fonts/Font Awesome 6 Free-Regular-400.otf";
const char* const kBrandsFont = ":/fonts/Font Awesome 6 Brands-Regular-400.otf";

// Returns the first family name the font file provides, or an empty string after a warning;
// callers test for the empty string.
QString loadFont(const char* path)
{
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
    const QStringList families = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        qWarning() << "icon font not loaded" << path;
        return {};
    }
    return families.first();
}
}

Awesome* Awesome::instance()
{
    if (!g_instance) {
        g_instance = new Awesome;
        if (QCoreApplication* app = QCoreApplication::instance()) {
            // Deletes the instance while the application object still exists, and clears the
            // pointer so that no later call gets a dangling one.
            QObject::connect(app, &QCoreApplication::aboutToQuit, [] {
                delete g_instance;
                g_instance = nullptr;
            });
        }
    }
    return g_instance;
}

// The flag is set before loading, so a failed load is not retried. If only the solid font is
// missing, the regular family stands in and icons can still be drawn, though the result is false.
bool Awesome::initFontAwesome()
{
    if (m_initialised)
        return m_loaded;
    m_initialised = true;
    const QString solid = loadFont(kSolidFont);
    const QString regular = loadFont(kRegularFont);
    m_brandsFamily = loadFont(kBrandsFont);
    m_freeFamily = solid.isEmpty() ? regular : solid;
    m_loaded = !solid.isEmpty() && !regular.isEmpty() && !m_brandsFamily.isEmpty();
    installKitFontSubstitutes();
    return m_loaded;
}

QFont Awesome::font(int style, int pixelSize) const
{
    QFont font(style == fa::Brands ? m_brandsFamily : m_freeFamily);
    // Solid and regular share one family and differ by weight and style name.
    const bool regular = style == fa::Regular || style == fa::Brands;
    font.setWeight(regular ? QFont::Normal : QFont::Black);
    font.setStyleName(regular ? QStringLiteral("Regular") : QStringLiteral("Solid"));
    // Without this, Qt could take a missing glyph from some other installed font.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setPixelSize(qMax(1, pixelSize));
    return font;
}

// The key holds the style in the upper 32 bits and the glyph in the lower ones. Answers are cached
// for good, so the fonts must be loaded before the first call; resolvedStyle sees to that.
bool Awesome::fontHasGlyph(int style, int glyph)
{
    const qint64 key = (qint64(style) << 32) | quint32(glyph);
    auto it = m_glyphCache.constFind(key);
    if (it != m_glyphCache.constEnd())
        return it.value();
    const QFont probe = font(style, 32);
    // Qt silently substitutes another font for an unknown family. Comparing the family names keeps
    // a glyph of such a substitute from counting.
    const bool has = QFontInfo(probe).family() == probe.family()
        && QFontMetrics(probe).inFontUcs4(uint(glyph));
    m_glyphCache.insert(key, has);
    return has;
}

int Awesome::resolvedStyle(int style, int glyph)
{
    initFontAwesome();
    if (style != fa::Solid && style != fa::Regular && style != fa::Brands)
        style = fa::Solid;  // light, thin and the like are not free
    // Solid and regular share a family, so the icon table decides first whether a regular form
    // exists. A glyph absent from the table goes straight to the font probe.
    if (const fa::IconEntry* entry = fa::findGlyph(glyph)) {
        if (style == fa::Regular && !(entry->freeStyles & fa::RegularBit))
            style = fa::Solid;
    }
    if (fontHasGlyph(style, glyph))
        return style;
    if (style != fa::Solid && fontHasGlyph(fa::Solid, glyph))
        return fa::Solid;
    return -1;
}

// Reads one colour option; a missing value, an invalid colour text or a value that is no number
// gives the fallback.
QColor Awesome::colourOption(const QVariant& value, const QColor& fallback)
{
    if (!value.isValid())
        return fallback;
    if (value.canConvert<QColor>() && value.userType() == QMetaType::QColor)
        return value.value<QColor>();
    if (value.userType() == QMetaType::QString) {
        const QColor colour(value.toString());
        return colour.isValid() ? colour : fallback;
    }
    bool ok = false;
    // For example 0x409EFF becomes 0xFF409EFF, fully opaque.
    const uint rgb = value.toUInt(&ok);
    // An integer is 0xRRGGBB: the alpha byte is not part of it.
    return ok ? QColor::fromRgb(QRgb(rgb | 0xff000000u)) : fallback;
}

QIcon Awesome::icon(int style, int glyph, const QVariantMap& options)
{
    const int drawn = resolvedStyle(style, glyph);
    if (drawn < 0) {
        qWarning() << "icon glyph not in the icon fonts:" << Qt::hex << glyph << "style" << style;
        return QIcon();
    }
    // Each colour falls back on an earlier one: active on normal, selected on active, and disabled
    // on normal at 40% opacity. With only "color" set, three modes look alike and the disabled one
    // is paler.
    IconColours colours;
    colours.normal = colourOption(options.value(QStringLiteral("color")), QColor(0x50, 0x50, 0x50));
    colours.active = colourOption(options.value(QStringLiteral("color-active")), colours.normal);
    QColor dimmed = colours.normal;
    dimmed.setAlphaF(0.4);
    colours.disabled = colourOption(options.value(QStringLiteral("color-disabled")), dimmed);
    colours.selected = colourOption(options.value(QStringLiteral("color-selected")), colours.active);
    const qreal scale = options.value(QStringLiteral("scale-factor"), 0.9).toReal();
    const uint codePoint = uint(glyph);
    // Goes through UCS-4 because a code point above 0xFFFF needs two QChars.
    const QString text = QString::fromUcs4(&codePoint, 1);
    // The QIcon owns the engine. The size of 16 is only a start value, as the engine sets its own
    // on painting.
    return QIcon(new AwesomeIconEngine(font(drawn, 16), text, colours, scale));
}

QIcon Awesome::icon(const QString& name, const QVariantMap& options)
{
    const fa::IconRequest request = fa::parseIconName(name);
    if (!request.valid) {
        qWarning() << "unknown icon name" << name;
        return QIcon();
    }
    return icon(request.style, request.codePoint, options);
}

}
