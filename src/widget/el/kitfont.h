#pragma once
// The kit's text font. Pages and style sheets name "Microsoft YaHei", which a
// Linux desktop does not have; installKitFontSubstitutes() maps that name to
// an installed face that carries Chinese, so the source texts render.
#include <QFont>
#include <QSize>
#include <QString>

namespace el {

QString kitFontFamily();
QFont kitFont(int pixelSize = 14);
// Installs the substitute and returns its family (empty, with a warning,
// when no installed font covers Simplified Chinese).
QString installKitFontSubstitutes();

// The size hint shared by the kit's buttons: 40x40 without text, else the
// text's bounding width in the kit font plus 30, by 40.
QSize kitButtonSizeHint(const QString& text);

}
