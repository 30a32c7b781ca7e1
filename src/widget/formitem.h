#pragma once
// FormItem: one 680 px row of a settings page: a section title (FT_P1), an
// ordinary setting (FT_P2) or an empty gap (FT_P3), with an optional label
// on the left and an optional field on the right.
#include <QWidget>

class FormItem : public QWidget {
    Q_OBJECT
public:
    enum FormType { FT_P1 = 0, FT_P2 = 1, FT_P3 = 2 };
    Q_ENUM(FormType)

    FormItem(QWidget* label, QWidget* field, FormType type = FT_P2, int labelMinWidth = 0, int fieldMinWidth = 0,
             QWidget* parent = nullptr);
};
