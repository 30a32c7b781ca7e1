/*
 * Supplies the kit's text font by a fixed family name and has Qt replace that name with an
 * installed face that covers Chinese. kitFont() and the size hint go through the same family name,
 * so the substitution reaches both.
 */
#include "widget/el/kitfont.h"

#include <QDebug>
#include <QFontDatabase>
#include <QFontMetrics>

namespace el {

QString kitFontFamily()
{
    return QStringLiteral("Microsoft YaHei");
}

QFont kitFont(int pixelSize)
{
    QFont font(kitFontFamily());
    // Pixels rather than points keep the text in step with layouts that are measured in pixels.
    font.setPixelSize(pixelSize);
    return font;
}

QString installKitFontSubstitutes()
{
    const QFontDatabase database;
    const QStringList families = database.families(QFontDatabase::SimplifiedChinese);
    static const char* const preferred[] = {
        "WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC", "Droid Sans Fallback",
    };
    QString substitute;
    // The list is in order of preference and the first installed face wins.
    for (const char* name : preferred) {
        if (families.contains(QLatin1String(name))) {
            substitute = QLatin1String(name);
            break;
        }
    }
    // With none of the preferred faces present, the first family that covers Simplified Chinese
    // will do.
    if (substitute.isEmpty() && !families.isEmpty())
        substitute = families.first();
    if (substitute.isEmpty()) {
        qWarning() << "no installed font covers Chinese; texts in" << kitFontFamily() << "may not render";
        return {};
    }
    QFont::insertSubstitution(kitFontFamily(), substitute);
    qDebug() << "font substitute" << kitFontFamily() << "->" << substitute;
    return substitute;
}

QSize kitButtonSizeHint(const QString& text)
{
    if (text.isEmpty())
        return QSize(40, 40);
    return QSize(QFontMetrics(kitFont(14)).boundingRect(text).width() + 30, 40);
}

}
