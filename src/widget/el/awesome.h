#pragma once
// The one icon-font instance: Font Awesome 6 Free (solid, regular) and
// Brands, compiled into the resources, drawn by AwesomeIconEngine.
//
// Options of icon(): "color" (normal mode), "color-active", "color-disabled",
// "color-selected", each a QColor, a colour text ("#409EFF") or an RGB
// integer (0xRRGGBB); "scale-factor", the share of the icon's height the
// glyph takes (0.9). A style the free fonts lack for a glyph (light, or
// regular for glyphs that are only solid) falls back to solid.
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QVariantMap>

namespace el {

class Awesome : public QObject {
    Q_OBJECT
public:
    // Made on the first call; torn down when the application quits.
    static Awesome* instance();

    // Loads the three fonts and the kit's text-font substitute; true when all
    // three fonts loaded. Later calls do nothing and return the first result.
    bool initFontAwesome();

    QIcon icon(int style, int glyph, const QVariantMap& options = {});
    QIcon icon(const QString& name, const QVariantMap& options = {});

    // The style a glyph is drawn in after the fallback; -1 when no loaded
    // font has the glyph.
    int resolvedStyle(int style, int glyph);
    // The font of a style (solid for styles the free fonts lack).
    QFont font(int style, int pixelSize) const;

private:
    Awesome() = default;
    bool fontHasGlyph(int style, int glyph);
    static QColor colourOption(const QVariant& value, const QColor& fallback);

    bool m_initialised = false;
    bool m_loaded = false;
    QString m_freeFamily;
    QString m_brandsFamily;
    QHash<qint64, bool> m_glyphCache;
};

}
