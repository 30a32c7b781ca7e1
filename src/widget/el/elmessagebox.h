#pragma once
// el::ElMessageBox: the kit's modal message box: a white panel with a drop
// shadow, title, close button, optional icon, message and one blue button
// per requested standard button (left to right Cancel, Close, No, Yes, Ok).
// It returns the value of the button that ended it, 16 (Close) for the title
// bar's cross and 0 for Escape.
#include "widget/framelesswindow.h"

#include <QDialog>
#include <QIcon>
#include <QMap>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace el {

class ElMessageBox : public FramelessWindow<QDialog> {
    Q_OBJECT
public:
    enum StandardButtons {
        NoButton = 1,
        Ok = 2,
        Yes = 4,
        No = 8,
        Close = 16,
        Cancel = 32,
        FirstButton = Ok,
        LastButton = Cancel,
    };
    Q_ENUM(StandardButtons)

    ElMessageBox(const QIcon& icon, const QString& title, const QString& text, QWidget* parent = nullptr,
                 int minWidth = 400, int minHeight = 200);

    static int showMessageBox(QWidget* parent, const QIcon& icon, const QString& title, const QString& text,
                              int buttons, int defaultButton, QMap<int, QString> buttonTexts);
    static int information(QWidget* parent, const QString& title, const QString& text,
                           const QString& buttonText);

    // Appends the requested buttons in the box's order; returns them.
    QList<QPushButton*> addButtons(int buttons, int defaultButton, const QMap<int, QString>& buttonTexts);

    QLabel* titleLabelWidget() const { return titleLabel; }
    QLabel* messageLabelWidget() const { return messageLabel; }
    QLabel* iconLabelWidget() const { return iconLabel; }
    QPushButton* closeButtonWidget() const { return m_closeButton; }

private:
    int minWidth;
    int minHeight;
    QLabel* iconLabel;
    QLabel* messageLabel;
    QLabel* titleLabel;
    QHBoxLayout* buttonLayout;
    QHBoxLayout* bodyLayout;
    QPushButton* m_closeButton;
};

}
