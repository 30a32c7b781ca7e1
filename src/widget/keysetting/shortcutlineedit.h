#pragma once
// ShortcutLineEdit: the read-only field in which the user presses a key
// combination; it shows the combination as text ("Ctrl+Shift+A") and has a
// clear button at its right end while it holds one.
#include <QLineEdit>

class QPushButton;

class ShortcutLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit ShortcutLineEdit(QWidget* parent = nullptr);

    QPushButton* clearButtonWidget() const { return clearButton; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void clearShortcut();
    void placeClearButton();

    QPushButton* clearButton;
};
