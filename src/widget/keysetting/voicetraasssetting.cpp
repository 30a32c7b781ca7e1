/*
 * Edits what one key does on a single click and on a long press, and stores each change at once
 * under the four setting keys given to the constructor. The short key holds either a word from the
 * list or a key combination from the field, and the combination wins while the field is not empty;
 * the index key remembers the list entry beneath it. The constructor fills only the short list, so
 * custShow must be used to open the dialog: it fills the long list and restores a stored
 * combination. Code that refills or reselects a list blocks its signals, because the slots would
 * otherwise store the intermediate states.
 */
#include "widget/keysetting/voicetraasssetting.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "widget/el/select.h"
#include "widget/keysetting/shortcutlineedit.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
struct Choice {
    const char* text;
    const char* word;
};

// The position in this table is itself stored, under the short index key, so inserting or
// reordering entries changes what a stored index means. Entry 0 must stay the "noOp" one, since
// applyShortChoice turns the short-press flag off for index 0.
const Choice kShortChoices[] = {
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "请选择"), "noOp"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "回车"), "enter"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "删除"), "delete"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "复制"), "copy"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "粘贴"), "pac"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "上一页"), "pageUp"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "下一页"), "pageDown"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "显示桌面"), "home"},
};

// Entry 0 is also what fillLongList shows when the stored word is not in this table.
const Choice kLongChoices[] = {
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "请选择"), "noOp"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "语音输入"), "voiceInput"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "语音翻译"), "translationKey"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "语音助手"), "aiAssistantKey"},
    {QT_TRANSLATE_NOOP("VoiceTraAssSetting", "AI"), "aiGpt"},
};

QString get(const QString& key) { return IniFileInf::get_keydefine(key); }
void set(const QString& key, const QString& value) { IniFileInf::set_keydefine(key, value); }
}

// `shortKey` does more than name a setting: its value also picks the title, the icon and the mouse
// flag that this dialog controls.
VoiceTraAssSetting::VoiceTraAssSetting(const QString& shortKey, const QString& longKey,
                                       const QString& shortIndexKey, const QString& longIndexKey, QWidget* parent)
    : CustomDialog(tr("按键设置"), QStringLiteral(":/resources/icons/icon_voice.png"), parent)
    , shortKey(shortKey)
    , longKey(longKey)
    , shortIndexKey(shortIndexKey)
    , longIndexKey(longIndexKey)
    , mouse(qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)))
    , shortList(new el::Select(this))
    , longList(new el::Select(this))
    , shortLabel(new QLabel(this))
    , longLabel(new QLabel(this))
    , shortcutLabel(new QLabel(this))
    , shortcutEdit(new ShortcutLineEdit(this))
{
    applyKeyLook();

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 0, 10, 0);

    shortList->setObjectName(QStringLiteral("shortList"));
    fillShortList();
    connect(shortList, qOverload<int>(&QComboBox::currentIndexChanged), this, &VoiceTraAssSetting::onClickChanged);
    layout->addWidget(shortLabel);
    layout->addWidget(shortList);

    longList->setObjectName(QStringLiteral("longList"));
    // Lasts until the constructor returns. The list stays empty until custShow fills it.
    const QSignalBlocker longBlocker(longList);
    connect(longList, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &VoiceTraAssSetting::onLongClickChanged);

    auto* shortcutRow = new QHBoxLayout;
    shortcutEdit->setObjectName(QStringLiteral("shortcutEdit"));
    shortcutEdit->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #dcdfe6; border-radius: 4px; "
                                               "padding-left: 10px; min-height: 30px; color: #606266; }"
                                               "QLineEdit:focus { border: 1px solid #409eff; }"));
    shortcutRow->addWidget(shortcutLabel);
    shortcutRow->addWidget(shortcutEdit, 1);
    layout->addLayout(shortcutRow);
    connect(shortcutEdit, &QLineEdit::textChanged, this, &VoiceTraAssSetting::onShortcutChanged);

    layout->addWidget(longLabel);
    layout->addWidget(longList);
    layout->addStretch();
    // Without the mouse the choices are still stored; only the flags are left out.
    if (!mouse)
        qWarning() << "key dialog without the shared mouse: short-press flags stay as they are";
    addWidget(content);
    setFixedSize(400, 300);
    moveToCenter();
    shortLabel->setText(tr("单击按键功能"));
    longLabel->setText(tr("长按按键功能"));
    shortcutLabel->setText(tr("快捷键"));
}

// Replaces the title and icon passed to the base class. The cases, "aas", "tks" and everything
// else, must match those in setShortFlag, or the dialog would show one key and switch the flag of
// another.
void VoiceTraAssSetting::applyKeyLook()
{
    if (shortKey == QLatin1String("aas")) {
        setTitle(tr("助手键设置"));
        setIcon(QStringLiteral(":/resources/icons/icon_Akey.png"));
    } else if (shortKey == QLatin1String("tks")) {
        setTitle(tr("翻译键设置"));
        setIcon(QStringLiteral(":/resources/icons/icon_trans.png"));
    } else {
        setTitle(tr("语音键设置"));
        setIcon(QStringLiteral(":/resources/icons/icon_voice.png"));
    }
}

void VoiceTraAssSetting::setShortFlag(int on)
{
    if (!mouse)
        return;
    if (shortKey == QLatin1String("aas"))
        mouse->setIsShort131(on);
    else if (shortKey == QLatin1String("tks"))
        mouse->isShort129 = on;
    else
        mouse->isShort130 = on;
}

// Fills the single-click list with the current translation and selects the
// stored word; a stored key combination selects nothing. Signals blocked.
void VoiceTraAssSetting::fillShortList()
{
    // Adding the first item to an empty combo box selects it and emits currentIndexChanged. On a
    // refill that would reach applyShortChoice(0), which stores "noOp" over the word that is read
    // back below.
    const QSignalBlocker blocker(shortList);
    shortList->clear();
    for (const Choice& choice : kShortChoices)
        shortList->addItem(tr(choice.text), QString::fromLatin1(choice.word));
    // "copy" gives index 3; a value that is not in the list gives -1, which leaves the list
    // without a selection.
    shortList->setCurrentIndex(shortList->findData(get(shortKey)));
}

// The caller must block the list's signals, as custShow does: the first addItem would otherwise
// store "noOp" before the stored word is read.
void VoiceTraAssSetting::fillLongList()
{
    longList->clear();
    for (const Choice& choice : kLongChoices)
        longList->addItem(tr(choice.text), QString::fromLatin1(choice.word));
    const QString stored = get(longKey);
    // "translationKey" gives 2. An empty or unknown word gives -1, which qMax raises to 0, so the
    // list shows its "noOp" entry; with signals blocked this fallback is not stored.
    longList->setCurrentIndex(qMax(0, longList->findData(stored)));
    qDebug() << "选中项文本:" << stored;
}

// Opens the dialog. A stored list word needs no step of its own here, because fillShortList has
// already selected it; only a key combination has to be restored before the window is shown.
void VoiceTraAssSetting::custShow()
{
    const QString value = get(shortKey);
    const QString storedIndex = get(shortIndexKey);
    const int found = shortList->findData(value);
    qDebug() << "custShow:" << found << value << shortIndexKey << storedIndex;
    // An empty value is no key combination: nothing was chosen yet.
    if (found < 0 && !value.isEmpty()) {
        // A key combination: the list shows the entry it was chosen over,
        // the field the combination. Applied as a whole, so that no step in
        // between stores a list word over the combination.
        int position = storedIndex.toInt();
        // The index comes from the settings and may not fit the list. With "Ctrl+C" and index "3"
        // the list shows entry 3; an empty index converts to 0, and "12" is outside the eight
        // entries and becomes 0 too.
        if (position < 0 || position >= shortList->count())
            position = 0;
        {
            const QSignalBlocker listBlocker(shortList);
            shortList->setCurrentIndex(position);
        }
        // A flag instead of blocked signals: the field needs its own textChanged to show the clear
        // button, and only onShortcutChanged has to stay quiet.
        showingStored = true;
        shortcutEdit->setText(value);
        showingStored = false;
        set(shortIndexKey, QString::number(position));
        // onShortcutChanged skipped its work while the field was being filled, so the flag for the
        // combination is set here.
        setShortFlag(1);
    }

    // Covers show() as well as the refill, and puts back the earlier state instead of simply
    // unblocking.
    const bool wasBlocked = longList->blockSignals(true);
    fillLongList();
    show();
    longList->blockSignals(wasBlocked);
}

// Acts only on a signal from a combo box. In a direct call from onShortcutChanged the sender would
// be the field and nothing would happen, so that method calls applyShortChoice instead.
void VoiceTraAssSetting::onClickChanged(int index)
{
    if (!qobject_cast<QComboBox*>(sender()))
        return;
    applyShortChoice(index);
}

// Shared by a new selection in the list and by the clearing of a combination. An index of -1,
// meaning no selection, changes neither the settings nor the flag.
void VoiceTraAssSetting::applyShortChoice(int index)
{
    if (index < 0 || index >= shortList->count()) {
        qDebug() << "no single-click entry chosen:" << index;
        return;
    }
    const QString word = shortList->itemData(index).toString();
    qDebug() << "选中项文本:" + shortList->itemText(index) + ", 关联数据:" + word;
    setShortFlag(index != 0 ? 1 : 0);
    set(shortIndexKey, QString::number(index));
    // While the field holds a combination, the short key keeps it and just the index is stored;
    // the word follows once the field is cleared.
    if (shortcutEdit->text().isEmpty())
        set(shortKey, word);
}

// The long press has no key combination to respect and no flag in the mouse, so the word is stored
// unconditionally.
void VoiceTraAssSetting::onLongClickChanged(int index)
{
    if (index < 0 || index >= longList->count())
        return;
    const QString word = longList->itemData(index).toString();
    qDebug() << "选中项文本:" + longList->itemText(index) + ", 关联数据:" + word;
    set(longIndexKey, QString::number(index));
    set(longKey, word);
}

// A new combination replaces the word but leaves the index key alone. With "copy" and index 3
// stored, pressing Ctrl+C changes only the short key; clearing the field then applies entry 3 and
// stores "copy" again.
void VoiceTraAssSetting::onShortcutChanged(const QString& text)
{
    if (showingStored)
        return;
    if (!text.isEmpty()) {
        setShortFlag(1);
        set(shortKey, text);
        return;
    }
    // The combination was cleared: the list's choice holds again.
    applyShortChoice(shortList->currentIndex());
}

void VoiceTraAssSetting::retranslateUi()
{
    // Read before fillShortList, which empties the list and so loses the selection.
    const int shown = shortList->currentIndex();
    fillShortList();
    // A stored key combination selects no entry; the entry custShow showed
    // stays, or clearing the combination afterwards would store no word and
    // leave the cleared combination in force.
    if (shortList->currentIndex() < 0 && !shortcutEdit->text().isEmpty()) {
        // Unblocked, restoring entry 0 would run applyShortChoice and turn the short-press flag
        // off although the combination still holds.
        const QSignalBlocker blocker(shortList);
        shortList->setCurrentIndex(shown);
    }
    applyKeyLook();
    shortLabel->setText(tr("单击按键功能"));
    longLabel->setText(tr("长按按键功能"));
    shortcutLabel->setText(tr("快捷键"));
}

void VoiceTraAssSetting::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    CustomDialog::changeEvent(event);
}
