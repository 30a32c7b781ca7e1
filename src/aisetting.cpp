/*
 * Builds a settings page whose two lists are restored from the ini file on construction and write
 * each later choice back to it. The lists are filled first and connected to their saving handlers
 * afterwards, so restoring a value does not store it again. The stored key is the item's data, not
 * its position or its translated text. The input mode is also handed to the control centre, both
 * when it is restored and when it changes. On a language change the texts are replaced in place,
 * by item index.
 */
#include "aisetting.h"

#include "business/funcontrolcenter.h"
#include "core/setting/inifileinf.h"
#include "core/setting/searchengines.h"
#include "settingrows.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"
#include "widget/language/searchbutton.h"

#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const QString kSearchKey = QStringLiteral("searchnetstr");
const QString kInputModeKey = QStringLiteral("input_model");
const QString kDynamics = QStringLiteral("dynamics");
const QString kWhole = QStringLiteral("whole");

// Typing while speaking is on when the mode contains "dynamics", case and
// all: "Dynamics" does not count, "dynamics " (not a listed mode) does.
bool isDynamic(const QString& mode)
{
    return mode.contains(kDynamics, Qt::CaseSensitive);
}

// The position of `value` among the list's item data (exact match), -1 when none.
int positionOf(const el::Select* list, const QString& value)
{
    // The first match wins. The -1 for no match can go straight to setCurrentIndex, where
    // QComboBox takes it as no selection.
    for (int i = 0; i < list->count(); ++i)
        if (list->itemData(i).toString() == value)
            return i;
    return -1;
}
}

AiSetting::AiSetting(QWidget* parent)
    : StackedWidgetBase(parent)
    , recognitionTitle(new QLabel(this))
    , punctuationLabel(new QLabel(this))
    , languageButton(new SearchButton(tr("设置"), LanguageListWidget::VI))
    , languageLabel(new QLabel(this))
    , searchTitle(new QLabel(this))
    , searchEngineList(new el::Select(this))
    , searchEngineLabel(new QLabel(this))
    , inputTitle(new QLabel(this))
    , inputModeList(new el::Select(this))
    , inputModeLabel(new QLabel(this))
{
    // The first call: the control centre comes into being here; its shared
    // copy keeps it until the application quits.
    funControl = FunControlCenter::getInstance().data();
    using SettingRows::row;
    // Object names let style sheets and findChild address these widgets.
    languageButton->setObjectName(QStringLiteral("languageButton"));
    searchEngineList->setObjectName(QStringLiteral("searchEngineList"));
    inputModeList->setObjectName(QStringLiteral("inputModeList"));

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 30, 0, 0);

    layout->addWidget(row(recognitionTitle, nullptr, FormItem::FT_P1));
    // After the row: the section row's own label size would win otherwise.
    recognitionTitle->setStyleSheet(QStringLiteral("font-size: 18px"));
    el::Switch* punctuationSwitch = SettingRows::storedSwitch(QStringLiteral("ptt"), this);
    punctuationSwitch->setObjectName(QStringLiteral("punctuationSwitch"));
    layout->addWidget(row(punctuationLabel, SettingRows::switchField(punctuationSwitch, content)));
    layout->addWidget(row(languageLabel, languageButton));
    languageButton->setFixedWidth(100);

    layout->addSpacing(55);
    layout->addWidget(row(searchTitle, nullptr, FormItem::FT_P1));
    searchTitle->setStyleSheet(QStringLiteral("font-size: 18px"));
    layout->addWidget(row(searchEngineLabel, searchEngineList));
    addSearchEngines();
    // Saves the engine's prefix rather than its index, so reordering the items would not change
    // the meaning of a stored choice. With `this` as context, the connection ends with the page.
    connect(searchEngineList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        IniFileInf::set_keydefine(kSearchKey, searchEngineList->currentData().toString());
    });

    layout->addSpacing(55);
    layout->addWidget(row(inputTitle, nullptr, FormItem::FT_P1));
    inputTitle->setStyleSheet(QStringLiteral("font-size: 18px"));
    layout->addWidget(row(inputModeLabel, inputModeList));
    // Needs `funControl`, which the constructor has set at its start, because restoring the mode
    // passes it on at once.
    addInputModes();
    // Choosing the first item gives "dynamics" and switches typing while speaking on; the second
    // gives "whole" and switches it off. The control centre is told first, then the choice is
    // stored.
    connect(inputModeList, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        const QString mode = inputModeList->currentData().toString();
        if (funControl)  // gone once the application quits
            funControl->setSecDynamicTyping(isDynamic(mode));
        IniFileInf::set_keydefine(kInputModeKey, mode);
    });

    layout->addStretch();
    addWidget(content, 60);
    // The labels have no text until this call. It comes last because it also renames list items by
    // index, so both lists must be filled by then.
    retranslateUi();
}

AiSetting::~AiSetting() = default;

void AiSetting::addSearchEngines()
{
    // Adding the first item to an empty QComboBox selects it and emits currentIndexChanged. The
    // blocker keeps that signal, and the one from restoring the index, from any listener until the
    // function returns.
    const QSignalBlocker blocker(searchEngineList);
    const QStringList prefixes = SearchEngines::prefixes();
    // The item data is what gets stored and compared. QStringList::value returns an empty string
    // for a position outside the list instead of failing.
    searchEngineList->addItem(tr("百度"), prefixes.value(SearchEngines::Baidu));
    searchEngineList->addItem(tr("谷歌"), prefixes.value(SearchEngines::Google));
    searchEngineList->addItem(tr("必应"), prefixes.value(SearchEngines::Bing));
    searchEngineList->addItem(QStringLiteral("Yahoo"), prefixes.value(SearchEngines::Yahoo));
    const QString stored = IniFileInf::get_keydefine(kSearchKey);
    qDebug() << "searchnetstr：" << stored;
    const int index = positionOf(searchEngineList, stored);
    qDebug() << "searchnetstrindex：" << index;
    // An empty or unknown value shows no engine rather than a guess.
    searchEngineList->setCurrentIndex(index);
}

void AiSetting::addInputModes()
{
    const QSignalBlocker blocker(inputModeList);
    inputModeList->addItem(tr("动态打字模式"), kDynamics);
    inputModeList->addItem(tr("整句输入"), kWhole);
    const QString stored = IniFileInf::get_keydefine(kInputModeKey);
    // Passed on explicitly, because no change signal gets out while the list is being filled. An
    // empty stored value switches dynamic typing off and leaves the list without a selection. The
    // value "dynamics " switches it on, although it matches no item and the index is -1.
    funControl->setSecDynamicTyping(isDynamic(stored));
    qDebug() << "input_model" << stored;
    const int index = positionOf(inputModeList, stored);
    qDebug() << "input_modelstrindex：" << index;
    inputModeList->setCurrentIndex(index);
}

void AiSetting::retranslateUi()
{
    recognitionTitle->setText(tr("语音识别设置"));
    punctuationLabel->setText(tr("识别带标点"));
    languageLabel->setText(tr("识别语种"));
    searchTitle->setText(tr("语音搜索"));
    searchEngineLabel->setText(tr("搜索引擎"));
    inputTitle->setText(tr("输入设置"));
    inputModeLabel->setText(tr("输入模式"));
    // In place: the selections and the stored values stay as they are.
    searchEngineList->setItemText(0, tr("百度"));
    // The indexes follow the order in which addSearchEngines adds the items, so a change there
    // must be repeated here. Index 3, Yahoo, has an untranslated name and needs no update.
    searchEngineList->setItemText(1, tr("谷歌"));
    searchEngineList->setItemText(2, tr("必应"));
    inputModeList->setItemText(0, tr("动态打字模式"));
    inputModeList->setItemText(1, tr("整句输入"));
    languageButton->setText(tr("设置"));
    languageButton->retranslateUi();
}

void AiSetting::refreshLanguagePicker()
{
    languageButton->retranslateUi();
}

bool AiSetting::event(QEvent* event)
{
    // Qt sends this event when a translator is installed or removed. It still goes to the base
    // class afterwards, so the inherited handling is kept.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return StackedWidgetBase::event(event);
}
