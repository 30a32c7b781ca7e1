/*
 * Supplies the pen and the style sheet texts that give the capture widgets their look, built
 * afresh on each call.
 */
#include "widget/capture/capturestyles.h"

namespace CaptureStyles {

QPen selectionBorderPen()
{
    // The stroke is centred on the rectangle's edge, so 2.5 of its width of 5 lies on either side.
    return QPen(QBrush(Qt::gray), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

QString buttonStyle()
{
    return QStringLiteral(
        "QPushButton { background-color: rgb(255, 255, 255);  margin: 5px;border-radius:10px;}"
        "QPushButton:hover { background-color: #F5F5F5;margin: 5px; color: rgb(0, 0, 0);"
        "border: 1px solid #DCDCDC;border-radius:10px; }"
        "QPushButton:pressed { background-color: #F5F5F5;margin: 5px; color: rgb(255, 255, 255);"
        "border: 1px solid #DCDCDC;border-radius:10px; }");
}

QString activeButtonStyle()
{
    // There is no selector or hover rule here, so a button given this text in place of buttonStyle
    // looks the same under the pointer.
    return QStringLiteral("margin: 5px;border: 1px solid #DCDCDC;background-color:#F5F5F5;border-radius:10px;");
}

QString barStyle()
{
    return QStringLiteral("background-color:rgb(255, 255, 255); border-radius:10px;");
}

QString paletteStyle()
{
    return QStringLiteral("background-color: #F5F5F5;border-radius:10px;");
}

QString sizeLabelStyle()
{
    return QStringLiteral("background-color: rgba(0, 0, 0, 50%);color: white;");
}

QString pointSizeStyle()
{
    return QStringLiteral("background-color:rgb(0, 122, 204);");
}

}
