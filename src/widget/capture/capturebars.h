#pragma once
// The two bars of a capture view: the action bar below the selection and the
// colour and pen palette below that.
#include <QColor>
#include <QList>

class ColorItem;
class PointSizeWidget;
class QPushButton;
class QWidget;

namespace CaptureBars {

struct ToolBar {
    QWidget* bar = nullptr;
    QPushButton* ocr = nullptr;
    QPushButton* translate = nullptr;
    QPushButton* save = nullptr;
    QPushButton* copy = nullptr;
};

struct Palette {
    QWidget* bar = nullptr;
    PointSizeWidget* pointSize = nullptr;
    QPushButton* fill = nullptr;
    ColorItem* current = nullptr;   // the current colour; a click opens the colour dialog
    QList<ColorItem*> swatches;     // row by row, ten per row
};

// The twenty swatch colours, first row then second.
QList<QColor> swatchColors();

// Both are built as children of `parent`, sized, and left hidden.
ToolBar buildToolBar(QWidget* parent);
Palette buildPalette(QWidget* parent);

// The texts of the buttons, in the language in force.
void retranslate(const ToolBar& toolBar, const Palette& palette);

}
