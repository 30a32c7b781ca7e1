#pragma once
// el::Input: the kit's line edit, optionally with a trailing action: clear,
// show-password (an eye that unmasks the text while checked) or calendar.
#include <QLineEdit>

class QAction;

namespace el {

class Input : public QLineEdit {
    Q_OBJECT
public:
    enum Type { Default = 0, Clearable = 1, ShowPassword = 2, Calendar = 3 };
    Q_ENUM(Type)

    explicit Input(Type type = Default, QWidget* parent = nullptr);

    // The trailing action of the type (null for Default).
    QAction* typeAction() const { return m_action; }

private:
    QAction* m_action = nullptr;
};

}
