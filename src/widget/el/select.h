#pragma once
// el::Select: the kit's combo box; its list opens 4 px below the box.
#include <QComboBox>

namespace el {

class Select : public QComboBox {
    Q_OBJECT
public:
    explicit Select(QWidget* parent = nullptr);

    void showPopup() override;
    QSize sizeHint() const override;

    static QString styleSheetText();
    // The thin vertical scroll bar of its list, which other kit lists share.
    static QString scrollBarStyleText();
};

}
