#pragma once
// The capture tool's look: the selection border and the bars' style sheets.
#include <QPen>
#include <QString>

namespace CaptureStyles {

QPen selectionBorderPen();
QString buttonStyle();
QString activeButtonStyle();
QString barStyle();
QString paletteStyle();
QString sizeLabelStyle();
QString pointSizeStyle();

}
