/*
 * Reads the primary screen's pixel ratio afresh on each call and falls back to 1.0 when there is
 * none, so callers can multiply by the result unchecked.
 */
#include "utils/screenutils.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

double ScreenUtils::GetScreenFactor()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        qWarning() << "no primary screen; scale factor 1";
        return 1.0;
    }
    const double ratio = screen->devicePixelRatio();
    qDebug() << "screen logical dpi:" << screen->logicalDotsPerInch() << "ratio:" << ratio;
    return ratio;
}
