/*
 * Builds a dialog of radio buttons from two tables, shows the stored choice and writes each change
 * straight back to the settings, so there is no separate save step. The constructor turns kChoices
 * into radios kept in `entries`, then walks kGroupOrder to find the one to check and joins them
 * all to one exclusive group. From then on a click reaches onButtonClicked, which finds the radio
 * in `entries` and stores its word, and an edit of the address reaches onInputChange. The signals
 * are connected after the stored values are loaded, so that loading writes nothing back.
 */
#include "widget/keysetting/akeysetting.h"

#include "core/device/devicefactory.h"
#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "widget/el/indicatorbutton.h"
#include "widget/el/input.h"

#include <QButtonGroup>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
struct ChoiceCell {
    bool longPress;
    int row;
    int column;
    const char* text;
    const char* word;
};

// The labels are only marked for translation here; tr() looks them up when a radio is built and
// again in retranslateUi. The context must stay the class name, because that is where the class's
// tr() searches. Row and column count within the section's own grid, so both sections start at 0,
// 0.
const ChoiceCell kChoices[] = {
    {true, 0, 0, QT_TRANSLATE_NOOP("AKeySetting", "AI大模型"), "aiGpt"},
    {true, 0, 1, QT_TRANSLATE_NOOP("AKeySetting", "语音输入"), "voiceInput"},
    {true, 0, 2, QT_TRANSLATE_NOOP("AKeySetting", "语音翻译"), "translationKey"},
    {true, 1, 0, QT_TRANSLATE_NOOP("AKeySetting", "语音助手"), "aiAssistantKey"},
    {false, 0, 0, QT_TRANSLATE_NOOP("AKeySetting", "截屏翻译"), "aiocrkey"},
    {false, 0, 1, QT_TRANSLATE_NOOP("AKeySetting", "回车"), "enter"},
    {false, 0, 2, QT_TRANSLATE_NOOP("AKeySetting", "回退"), "backspace"},
    {false, 1, 0, QT_TRANSLATE_NOOP("AKeySetting", "返回桌面"), "home"},
    {false, 1, 1, QT_TRANSLATE_NOOP("AKeySetting", "一键百度"), "baidu"},
    {false, 1, 2, QT_TRANSLATE_NOOP("AKeySetting", "一键打开网页"), "web"},
};

// The order in which the radios join the exclusive group. Among the radios
// the stored words choose, the one that joins last stays chosen: so a long
// press of "voiceInput" wins over any short press, and any short press over
// the other long presses.
struct GroupSlot {
    bool longPress;
    const char* word;
};
// Each pair must also stand in kChoices: the constructor calls setChecked on whatever choice()
// returns, and that is null for an unknown pair.
const GroupSlot kGroupOrder[] = {
    {true, "aiGpt"},     {true, "translationKey"}, {true, "aiAssistantKey"}, {false, "aiocrkey"},
    {false, "enter"},    {false, "baidu"},         {false, "backspace"},     {false, "home"},
    {false, "web"},      {true, "voiceInput"},
};
}

AKeySetting::AKeySetting(QWidget* parent)
    : CustomDialog(tr("自定义键设置"), QStringLiteral(":/resources/icons/icon_Akey.png"), parent)
    , mouse(qobject_cast<MouseDevice*>(createHIDDevice(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)))
    , longTitle(new QLabel(this))
    , shortTitle(new QLabel(this))
    , group(new QButtonGroup(this))
    , urlInput(new el::Input(el::Input::Clearable, this))
{
    setFixedSize(600, 400);
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 0, 10, 0);
    auto* longGrid = new QGridLayout;
    auto* shortGrid = new QGridLayout;
    for (const ChoiceCell& cell : kChoices) {
        auto* radio = new el::Radio(tr(cell.text), true, content);
        radio->setObjectName(QString::fromLatin1(cell.word));
        (cell.longPress ? longGrid : shortGrid)->addWidget(radio, cell.row, cell.column);
        // The untranslated label is kept, not the shown one, since retranslateUi needs the source
        // text to look up another language.
        entries.append({radio, cell.longPress, QString::fromLatin1(cell.word), cell.text});
    }
    layout->addWidget(longTitle);
    layout->addLayout(longGrid);
    layout->addWidget(shortTitle);
    layout->addLayout(shortGrid);
    auto* urlRow = new QHBoxLayout;
    urlRow->addWidget(new QLabel(QStringLiteral("http://"), content));
    urlInput->setObjectName(QStringLiteral("akeyurl"));
    urlInput->setText(IniFileInf::get_keydefine(QStringLiteral("akeyurl")));
    urlRow->addWidget(urlInput, 1);
    layout->addLayout(urlRow);
    layout->addStretch();
    addWidget(content);

    const QString storedLong = IniFileInf::get_keydefine(QStringLiteral("aal"));
    const QString storedShort = IniFileInf::get_keydefine(QStringLiteral("aas"));
    el::Radio* chosen = nullptr;
    QList<el::Radio*> ordered;
    // A later match replaces an earlier one. With "aiGpt" stored for the long press and "enter"
    // for the short one, slot 0 picks the first and slot 4 then replaces it, so "enter" is shown.
    for (const GroupSlot& slot : kGroupOrder) {
        const QString word = QString::fromLatin1(slot.word);
        el::Radio* radio = choice(slot.longPress, word);
        ordered.append(radio);
        if (word == (slot.longPress ? storedLong : storedShort))
            chosen = radio;
    }
    // At most one radio is checked before it joins, so the group never has to uncheck another. If
    // neither stored word matches a slot, `chosen` is null and the dialog opens with nothing
    // chosen.
    for (el::Radio* radio : ordered) {
        radio->setChecked(radio == chosen);
        group->addButton(radio);
    }
    group->setExclusive(true);

    connect(group, qOverload<QAbstractButton*>(&QButtonGroup::buttonClicked), this, &AKeySetting::onButtonClicked);
    connect(urlInput, &QLineEdit::textChanged, this, &AKeySetting::onInputChange);
    if (!mouse)
        qWarning() << "custom-key dialog without the shared mouse: the short-press flag stays as it is";
    moveToCenter();
    // The two section labels were created empty and get their first text here.
    retranslateUi();
}

el::Radio* AKeySetting::choice(bool longPress, const QString& word) const
{
    for (const Entry& entry : entries)
        if (entry.longPress == longPress && entry.word == word)
            return entry.radio;
    return nullptr;
}

const AKeySetting::Entry* AKeySetting::entryOf(const QAbstractButton* button) const
{
    for (const Entry& entry : entries)
        if (entry.radio == button)
            return &entry;
    return nullptr;
}

// Only the clicked section's key is written. The other section keeps its stored word although its
// radio is no longer checked, which is why the constructor needs kGroupOrder to decide between two
// stored words.
void AKeySetting::onButtonClicked(QAbstractButton* button)
{
    const Entry* entry = entryOf(button);
    if (!entry)
        return;
    qDebug() << entry->radio->text() << "被选中:" << entry->word;
    if (entry->longPress) {
        IniFileInf::set_keydefine(QStringLiteral("aal"), entry->word);
        return;
    }
    IniFileInf::set_keydefine(QStringLiteral("aas"), entry->word);
    if (mouse)
        mouse->setIsShort131(1);
}

void AKeySetting::onInputChange(const QString& text)
{
    IniFileInf::set_keydefine(QStringLiteral("akeyurl"), text);
}

void AKeySetting::retranslateUi()
{
    setTitle(tr("自定义键设置"));
    longTitle->setText(tr("长按"));
    shortTitle->setText(tr("短按"));
    for (const Entry& entry : entries)
        entry.radio->setText(tr(entry.text));
}
