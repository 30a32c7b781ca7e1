#pragma once
#include <QWidget>

class Debug;
class MouseDevice;

// The main window. For now a frameless shell with the object names the style
// sheet styles, holding the debug page (which wires the mouse's buttons);
// the page stack, side bar and tray icon arrive with their own work.
// It starts the mouse's first connection and hands it the USB notices.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

private:
    // A finished function lets the pop-up hide.
    void connectControlCentre();
    // Obtains the shared mouse and starts its first connection.
    void initializeDevice();
    // USB arrivals and removals of the platform's notifier reach the mouse.
    void registerDevice();

    MouseDevice* m_device = nullptr; // shared, never owned
    Debug* m_debug = nullptr;        // child
};
