#pragma once
// One screen as the capture sees it: where it lies on the desktop, what it
// showed when the capture opened, and how to read an area of it as it shows
// now. The screens come as a list so a test can lay out several of them side
// by side, which a single virtual X server cannot show.
#include <QList>
#include <QPixmap>
#include <QRect>

#include <functional>

class QScreen;

struct CaptureScreen {
    QScreen* screen = nullptr;  // null for a screen a test lays out
    QRect geometry;             // on the virtual desktop
    QPixmap picture;            // the whole screen, grabbed as the capture opened
    // An area in the screen's own coordinates, as the screen shows it now.
    std::function<QPixmap(const QRect& area)> grabArea;

    // A real screen: its geometry, no picture yet, areas read from it.
    static CaptureScreen of(QScreen* screen);
};

namespace CaptureScreens {

// Every screen of the desktop in QGuiApplication::screens() order, each
// grabbed whole.
QList<CaptureScreen> grabAll();

// `area` (in the screen's own coordinates) as `screen` shows it now; a null
// pixmap for an empty area or a missing screen.
QPixmap grabScreenArea(QScreen* screen, const QRect& area);

}
