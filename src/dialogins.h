#pragma once
// DialogIns: adds or edits one voice command: its category (folder, file or
// website), the phrase to say and the target to open. It is in edit mode
// while its title reads tr("编辑"), and then the category is locked.
#include <QDialog>

class QAction;
class QLabel;
class QPushButton;

namespace Ui {
class DialogIns;
}
namespace el {
class Button;
class Input;
class Select;
}

class DialogIns : public QDialog {
    Q_OBJECT
public:
    explicit DialogIns(QWidget* parent = nullptr);
    ~DialogIns() override;

    // Empty fields, category "file", the add title, the category unlocked.
    void reset();
    void setTitle(const QString& title);
    QString title() const;
    // Selects the category of a word ("folder", "file", "website") and locks it.
    void setType(const QString& word);
    // The word of the selected category; "file" when none is selected.
    QString type() const;
    void setPhrase(const QString& phrase);
    // The phrase without surrounding white space.
    QString phrase() const;
    void setTarget(const QString& target);
    QString target() const;

    void retranslateUi();

    // The help line of a category position (0 folder, 1 file, 2 website).
    static QString helpLine(int position);

protected:
    bool event(QEvent* event) override;

private:
    void onTypeChanged(int position);
    void browse();
    void onCreate();
    void onCancel();
    void onClose();

    Ui::DialogIns* ui;
    el::Select* typeList;
    el::Input* phraseEdit;
    el::Input* targetEdit;
    QPushButton* closeButton;
    QLabel* typeLabel;
    QLabel* phraseLabel;
    QLabel* targetLabel;
    el::Button* cancelButton;
    el::Button* createButton;
    QLabel* helpLabel;
    QAction* browseAction;
};
