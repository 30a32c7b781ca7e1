#pragma once
// What the kit's floating panels share: the drop shadow under the white
// panel and the grey cross of the close button (blue when active).
#include <QIcon>
#include <QList>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace el {

void addPanelShadow(QWidget* panel);
QIcon closeIcon();

// Fills a panel's title row: the `left` widgets aligned left in their order, a
// stretch, and the close cross aligned right. The cross is closeIcon() at
// 30x30 on a transparent button that never takes the focus (made before the
// panel's fields, it would take it when the window opens: typing would go
// nowhere and Space would close the window). Its click is the caller's.
void fillTitleRow(QHBoxLayout* row, const QList<QWidget*>& left, QPushButton* closeButton);

}
