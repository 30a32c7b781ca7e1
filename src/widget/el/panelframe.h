#pragma once
// What the kit's floating panels share: the drop shadow under the white
// panel and the grey cross of the close button (blue when active).
#include <QIcon>

class QWidget;

namespace el {

void addPanelShadow(QWidget* panel);
QIcon closeIcon();

}
