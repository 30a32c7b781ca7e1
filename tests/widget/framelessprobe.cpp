// Prints the border width a fresh frameless window takes at the pixel ratio
// of the environment (QT_SCALE_FACTOR), for tst_frameless.
#include "widget/framelesswindow.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

class ProbeWindow : public FramelessWindow<QWidget> {
public:
    int width() const { return borderWidth; }
};

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ProbeWindow window;
    std::printf("%d %.3f\n", window.width(), window.devicePixelRatioF());
    return 0;
}
