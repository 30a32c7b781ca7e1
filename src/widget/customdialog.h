#pragma once
// CustomDialog: the white rounded dialog with icon, title and close button
// on which the key dialogs are built. Subclasses add their content with
// addWidget and place themselves with moveToCenter.
//
// It keeps the tool-tip look (no frame, no window-manager shadow) but is a
// dialog window: X11 never gives a tool-tip window the keyboard focus, and
// these dialogs hold line edits.
#include "widget/framelesswindow.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QVBoxLayout;

class CustomDialog : public FramelessWindow<QDialog> {
    Q_OBJECT
public:
    CustomDialog(const QString& title, const QString& iconPath, QWidget* parent = nullptr);

    void addWidget(QWidget* widget);
    void setIcon(const QString& path);
    void setTitle(const QString& title);
    void moveToCenter();

    // The window flags the dialog runs with.
    static Qt::WindowFlags dialogFlags();

    QWidget* titleBarWidget() const { return m_titleBar; }
    QPushButton* closeButton() const { return m_closeButton; }
    QLabel* titleLabelWidget() const { return titleLabel; }
    QLabel* iconLabelWidget() const { return iconLabel; }

protected:
    QVBoxLayout* outerLayout;
    QWidget* contentWidget;
    QVBoxLayout* contentLayout;
    QLabel* titleLabel;
    QLabel* iconLabel;

private:
    void showIcon(const QIcon& icon);

    QWidget* m_titleBar;
    QPushButton* m_closeButton;
};
