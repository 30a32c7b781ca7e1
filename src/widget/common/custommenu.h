#pragma once
// CustomMenu: the tray menu: a frameless, translucent pop-up whose look
// comes from the application style sheet.
#include <QMenu>

class CustomMenu : public QMenu {
    Q_OBJECT
public:
    explicit CustomMenu(QWidget* parent = nullptr);
};
