#pragma once
// el::Button: the kit's push button in six colour schemes (ButtonType) and
// three shapes (ButtonStyle), with an optional icon-font glyph.
#include <QPushButton>

namespace el {

class Button : public QPushButton {
    Q_OBJECT
public:
    enum ButtonType { BT_Default = 0, BT_Primary = 1, BT_Success = 2, BT_Warning = 3, BT_Danger = 4, BT_Info = 5 };
    Q_ENUM(ButtonType)
    enum ButtonStyle { BS_Default = 0, BS_Round = 1, BS_Circle = 2 };
    Q_ENUM(ButtonStyle)

    explicit Button(const QString& text, ButtonType type = BT_Default, ButtonStyle style = BS_Default,
                    QWidget* parent = nullptr);
    Button(const QString& text, int glyph, ButtonType type = BT_Default, ButtonStyle style = BS_Default,
           QWidget* parent = nullptr);
    explicit Button(int glyph, ButtonType type = BT_Default, ButtonStyle style = BS_Default,
                    QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // The style sheet of a type and shape (rules concatenated in order:
    // font, shape, border, text colour, background).
    static QString styleSheetFor(int type, int style);

private:
    void setUp(int type, int style);
    void setGlyph(int glyph, int type);
};

}
