#pragma once
#include <QWidget>

// The main window. For now a frameless shell with the object names the style
// sheet styles; its pages, side bar and tray icon arrive with their own work.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
