#pragma once
// AKeySetting: the dialog of the custom key (A key): ten functions, four for
// a long press (stored under `aal`) and six for a short press (under `aas`),
// of which at most one shows as chosen, and the web address that the short
// press "web" opens (`akeyurl`).
#include "widget/customdialog.h"

#include <QList>
#include <QPointer>

class MouseDevice;
class QAbstractButton;
class QButtonGroup;
class QLabel;

namespace el {
class Input;
class Radio;
}

class AKeySetting : public CustomDialog {
    Q_OBJECT
public:
    explicit AKeySetting(QWidget* parent = nullptr);

    void retranslateUi();

    // The radio of an action word in a section (null when there is none).
    el::Radio* choice(bool longPress, const QString& word) const;
    el::Input* addressField() const { return urlInput; }

public slots:
    void onButtonClicked(QAbstractButton* button);
    void onInputChange(const QString& text);

private:
    struct Entry {
        el::Radio* radio;
        bool longPress;
        QString word;
        const char* text;
    };
    const Entry* entryOf(const QAbstractButton* button) const;

    QPointer<MouseDevice> mouse; // the shared one; gone once quitting has begun
    QLabel* longTitle;
    QLabel* shortTitle;
    QList<Entry> entries;
    QButtonGroup* group;
    el::Input* urlInput;
};
