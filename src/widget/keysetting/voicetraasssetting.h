#pragma once
// VoiceTraAssSetting: the dialog of the voice, translation or assistant key.
// It stores the key's single-click function (a list entry or a pressed key
// combination) and long-press function in option.ini under the setting
// names it is built with, and switches the key's short-press flag on the
// mouse, so that a key with a single-click function reports short clicks.
#include "widget/customdialog.h"

#include <QPointer>

class MouseDevice;
class QLabel;
class ShortcutLineEdit;

namespace el {
class Select;
}

class VoiceTraAssSetting : public CustomDialog {
    Q_OBJECT
public:
    // ("vks", "vkl", "vksIndex", "vklIndex") for the voice key, ("tks", ...)
    // for the translation key, ("aas", ...) for the assistant key.
    VoiceTraAssSetting(const QString& shortKey, const QString& longKey, const QString& shortIndexKey,
                       const QString& longIndexKey, QWidget* parent = nullptr);

    // Refreshes the choices from the settings and shows the dialog (non-modal).
    void custShow();
    void retranslateUi();

    el::Select* shortChoices() const { return shortList; }
    el::Select* longChoices() const { return longList; }
    ShortcutLineEdit* shortcutField() const { return shortcutEdit; }

public slots:
    void onClickChanged(int index);
    void onLongClickChanged(int index);

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyShortChoice(int index);
    void onShortcutChanged(const QString& text);
    void fillShortList();
    void fillLongList();
    void setShortFlag(int on);
    void applyKeyLook();

    QString shortKey;
    QString longKey;
    QString shortIndexKey;
    QString longIndexKey;
    QPointer<MouseDevice> mouse; // the shared one; gone once quitting has begun
    el::Select* shortList;
    el::Select* longList;
    QLabel* shortLabel;
    QLabel* longLabel;
    QLabel* shortcutLabel;
    ShortcutLineEdit* shortcutEdit;
    bool showingStored = false; // custShow puts the stored combination in the field
};
