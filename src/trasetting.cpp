/*
 * Stacks rows of captions, language pickers and two switches into one settings page. The
 * constructor creates and lays out the widgets but leaves the captions to retranslateUi, which
 * runs again on each LanguageChange event and ends by refreshing the pickers. The switches come
 * from SettingRows::storedSwitch under the keys screenword and sysocrkey. The first also drives
 * the global mouse hook through followWordSwitch, once while the page is built and afterwards as
 * the callback given to storedSwitch.
 */
#include "trasetting.h"

#include "global_listen/globalmouse.h"
#include "settingrows.h"
#include "widget/el/switch.h"
#include "widget/language/searchbutton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// The hook that reports the end of a drag, from which the selected text is read.
void followWordSwitch(bool on)
{
    // The returned object is not used; the call stands first so that the instance is asked for
    // before either static hook function runs.
    GlobalMouse::instance();
    if (on)
        GlobalMouse::installMouseEvent();
    else
        GlobalMouse::uninstallMouseEvent();
}
}

TraSetting::TraSetting(QWidget* parent)
    : StackedWidgetBase(parent)
    , voiceTitle(new QLabel(this))
    , voiceSourceLabel(new QLabel(this))
    , voiceTargetLabel(new QLabel(this))
    , voiceSourceButton(new SearchButton(tr("设置"), LanguageListWidget::VI))
    , voiceTargetButton(new SearchButton(tr("设置"), LanguageListWidget::VT))
    , wordTitle(new QLabel(this))
    , wordSourceLabel(new QLabel(this))
    , wordTargetLabel(new QLabel(this))
    , wordSourceButton(new SearchButton(tr("设置"), LanguageListWidget::WI))
    , wordTargetButton(new SearchButton(tr("设置"), LanguageListWidget::WT))
    , shotTitle(new QLabel(this))
    , hotKeyLabel(new QLabel(this))
    , shotSourceLabel(new QLabel(this))
    , shotTargetLabel(new QLabel(this))
    , shotSourceButton(new SearchButton(tr("设置"), LanguageListWidget::OI))
    , shotTargetButton(new SearchButton(tr("设置"), LanguageListWidget::OT))
{
    using SettingRows::row;
    voiceSourceButton->setObjectName(QStringLiteral("voiceSourceButton"));
    voiceTargetButton->setObjectName(QStringLiteral("voiceTargetButton"));
    wordSourceButton->setObjectName(QStringLiteral("wordSourceButton"));
    wordTargetButton->setObjectName(QStringLiteral("wordTargetButton"));
    shotSourceButton->setObjectName(QStringLiteral("shotSourceButton"));
    shotTargetButton->setObjectName(QStringLiteral("shotTargetButton"));

    // Every row goes into this one widget, which is handed to the base page in one piece at the
    // end.
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(row(voiceTitle, nullptr, FormItem::FT_P1));
    layout->addWidget(row(voiceSourceLabel, voiceTargetLabel));
    layout->addWidget(row(voiceSourceButton, voiceTargetButton));
    // After the row, whose minimum width would win otherwise.
    voiceTargetButton->setFixedWidth(100);
    layout->addSpacing(30);

    // The hook follows the stored choice from the start, before the user
    // ever opens this page.
    el::Switch* wordSwitch = SettingRows::storedSwitch(QStringLiteral("screenword"), this, followWordSwitch);
    wordSwitch->setObjectName(QStringLiteral("wordSwitch"));
    // Relies on the switch already holding its stored state when storedSwitch returns. An
    // unchecked switch runs the uninstall here, although this page has installed nothing yet.
    followWordSwitch(wordSwitch->isChecked());
    layout->addWidget(row(wordTitle, SettingRows::switchField(wordSwitch, content), FormItem::FT_P1));
    layout->addWidget(row(wordSourceLabel, wordTargetLabel));
    layout->addWidget(row(wordSourceButton, wordTargetButton));
    layout->addSpacing(30);

    // This heading sits in a field with a fixed height of 40, while the other two headings are
    // passed to row() directly.
    auto* shotTitleField = new QWidget(content);
    shotTitleField->setFixedHeight(40);
    auto* shotTitleLayout = new QHBoxLayout(shotTitleField);
    shotTitleLayout->setContentsMargins(0, 0, 0, 0);
    shotTitleLayout->addWidget(shotTitle);
    shotTitle->setStyleSheet(QStringLiteral("font-size: 16px"));
    // Read by the main window's Alt+X handler at each press.
    el::Switch* shotSwitch = SettingRows::storedSwitch(QStringLiteral("sysocrkey"), this);
    shotSwitch->setObjectName(QStringLiteral("shotSwitch"));
    layout->addWidget(row(shotTitleField, SettingRows::switchField(shotSwitch, content), FormItem::FT_P1));
    // The negative spacing here and after the hint draws the hot key line closer to its
    // neighbours.
    layout->addSpacing(-10);
    hotKeyLabel->setStyleSheet(QStringLiteral(" font-size: 12px"));
    layout->addWidget(row(hotKeyLabel, nullptr, FormItem::FT_P3));
    layout->addSpacing(-10);
    layout->addWidget(row(shotSourceLabel, shotTargetLabel));
    layout->addWidget(row(shotSourceButton, shotTargetButton));

    // Takes up the spare height, so the rows stay together at the top when the page grows.
    layout->addStretch();
    addWidget(content, 60);
    // The labels' texts, and the pickers' keys and stored languages.
    retranslateUi();
}

// The labels get their text nowhere else, so a new label needs a line here or it stays blank.
void TraSetting::retranslateUi()
{
    voiceTitle->setText(tr("语音翻译设置"));
    voiceSourceLabel->setText(tr("识别语种"));
    voiceTargetLabel->setText(tr("翻译语种"));
    wordTitle->setText(tr("划词翻译设置"));
    wordSourceLabel->setText(tr("识别语种"));
    wordTargetLabel->setText(tr("翻译语种"));
    shotTitle->setText(tr("截图翻译设置"));
    hotKeyLabel->setText(tr("快捷键：Alt+x"));
    shotSourceLabel->setText(tr("识别语种"));
    shotTargetLabel->setText(tr("翻译语种"));
    refreshLanguagePickers();
}

// Separate from retranslateUi so that the pickers can be refreshed without setting the captions
// again.
void TraSetting::refreshLanguagePickers()
{
    shotSourceButton->retranslateUi();
    shotTargetButton->retranslateUi();
    wordSourceButton->retranslateUi();
    wordTargetButton->retranslateUi();
    voiceSourceButton->retranslateUi();
    voiceTargetButton->retranslateUi();
}

// Qt sends LanguageChange when a translator is installed or removed. The event still goes on to
// the base class, which may have its own work to do.
bool TraSetting::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return StackedWidgetBase::event(event);
}
