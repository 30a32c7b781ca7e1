#pragma once
// The device page's model pictures: a mouse seen from above, in the colours
// and with the keys of its model.
#include <QColor>
#include <QImage>

namespace pictures {

struct ModelLook {
    QColor body;       // the shell
    QColor accent;     // wheel and voice key
    qreal bodyWidth;   // share of the picture's width the shell takes
    int sideKeys;      // keys on the left flank
    bool topKey;       // a key below the wheel (the custom or AI key)
};

QImage modelPicture(const ModelLook& look, int width, int height);

}
