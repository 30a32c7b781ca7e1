#pragma once
// IconButton: one key-assignment row of the device page: the key's icon, a
// button naming its function (emitting rightClick) or, for a key whose
// function the device fixes, a blue label in its place.
#include <QWidget>

class QLabel;
namespace el {
class Button;
}

class IconButton : public QWidget {
    Q_OBJECT
public:
    enum IconButtonType { IBT_VOICE = 0, IBT_WHEEL, IBT_TRA, IBT_ASS, IBT_A, IBT_O, IBT_M, IBT_AI };
    Q_ENUM(IconButtonType)

    IconButton(const QString& text, IconButtonType type, QWidget* parent = nullptr);

    void setTexts(const QString& buttonText, const QString& labelText);
    void setButtonText(const QString& text);
    void setIconType(IconButtonType type);
    void showLockedText(const QString& text);
    // The way back: the button again, the fixed text hidden.
    void showButton();

    // The icon resource of a type (the voice icon for unknown values).
    static QString iconPath(int type);

    el::Button* button() const { return actionButton; }
    QLabel* lockedTextLabel() const { return lockedLabel; }
    QLabel* iconPicture() const { return iconLabel; }

signals:
    void rightClick();

private:
    QWidget* rowWidget;
    QLabel* lockedLabel;
    el::Button* actionButton;
    QLabel* iconLabel;
};
