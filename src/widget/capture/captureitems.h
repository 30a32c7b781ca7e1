#pragma once
// The drawings on a selection. Each keeps the pen (and brush) it was drawn
// with, so a later change of colour, width or fill leaves it as it was.
#include <QBrush>
#include <QLine>
#include <QPen>
#include <QRectF>

struct LineItem {
    QLine line;
    QPen pen;
};

struct ShapeItem {
    QRectF rect;
    QPen pen;
    QBrush brush;
};
