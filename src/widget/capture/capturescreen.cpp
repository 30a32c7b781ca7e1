/*
 * Describes the screens of the desktop and grabs their pictures through QScreen. grabAll builds
 * each entry with CaptureScreen::of and then adds the picture, while later reads of an area go
 * through the entry's grabArea function.
 */
#include "widget/capture/capturescreen.h"

#include <QDebug>
#include <QGuiApplication>
#include <QScreen>

CaptureScreen CaptureScreen::of(QScreen* screen)
{
    CaptureScreen result;
    result.screen = screen;
    if (screen)
        result.geometry = screen->geometry();
    // The function holds the bare pointer, so it must not be called once the screen is gone.
    result.grabArea = [screen](const QRect& area) { return CaptureScreens::grabScreenArea(screen, area); };
    return result;
}

namespace CaptureScreens {

QList<CaptureScreen> grabAll()
{
    QList<CaptureScreen> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        CaptureScreen captured = CaptureScreen::of(screen);
        // Window 0 is the whole screen; x and y count from its own top-left.
        captured.picture = screen->grabWindow(0);
        // A failed grab is still appended, so the list keeps one entry per screen.
        if (captured.picture.isNull())
            qWarning() << "screen grab failed" << screen->name();
        screens.append(captured);
    }
    return screens;
}

QPixmap grabScreenArea(QScreen* screen, const QRect& area)
{
    if (!screen || area.isEmpty())
        return QPixmap();
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

}
