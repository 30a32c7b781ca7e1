/*
 * Builds the general settings page: display language, version and update check, start at log-in,
 * logging, log upload, and the firmware and serial texts. The constructor shows the values read
 * through IniFileInf and connects the handlers afterwards, so building the page stores no setting;
 * later user actions run through the slots. One language table supplies both the choices and their
 * positions, which lets a stored locale name and a selected item be turned into each other. The
 * serial set by showMouseInfo is also what uploadLog passes on and what the context menu copies
 * from.
 */
#include "systemsetting.h"

#include "core/setting/inifileinf.h"
#include "core/setting/interfacetranslator.h"
#include "core/upload/logupload.h"
#include "platform/platform.h"
#include "updatedialogue.h"
#include "widget/el/button.h"
#include "widget/el/select.h"
#include "widget/el/switch.h"
#include "widget/formitem.h"
#include "widget/messageboxseam.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTranslator>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
constexpr int kRowLabelWidth = 240;
constexpr int kRowFieldWidth = 240;

struct LanguageRow {
    const char* text;
    QLocale::Language language;
    QLocale::Country country;
};

// A row's position here is its index in the language list, because displayLanguages and
// localeIndex both walk this table in order. The first row is also the fallback for a locale that
// is not listed, so moving another row to the top changes that fallback.
const LanguageRow kLanguages[] = {
    {"中文", QLocale::Chinese, QLocale::AnyCountry},
    {"English", QLocale::English, QLocale::AnyCountry},
    {"Indonesia", QLocale::Indonesian, QLocale::AnyCountry},
    {"한국어", QLocale::Korean, QLocale::AnyCountry},
    {"中文繁體", QLocale::Chinese, QLocale::HongKong},
    {"日本語", QLocale::Japanese, QLocale::AnyCountry},
    {"Tiếng Việt", QLocale::Vietnamese, QLocale::AnyCountry},
    {"Español", QLocale::Spanish, QLocale::AnyCountry},
    {"Русский", QLocale::Russian, QLocale::AnyCountry},
};

// Built once, on the first call. QLocale fills in a default country for AnyCountry, so the first
// row is keyed as zh_CN and the Hong Kong row, at index 4, stays separate. Two rows that resolve
// to the same locale would share one key, and the later index would win.
const QHash<QLocale, int>& localeIndex()
{
    static const QHash<QLocale, int> index = [] {
        QHash<QLocale, int> h;
        int i = 0;
        for (const LanguageRow& row : kLanguages)
            h.insert(QLocale(row.language, row.country), i++);
        return h;
    }();
    return index;
}

FormItem* row(QWidget* label, QWidget* field, FormItem::FormType type = FormItem::FT_P2)
{
    return new FormItem(label, field, type, kRowLabelWidth, kRowFieldWidth);
}
}

// The locale field holds the resolved name, such as en_US for the English row. changeLanguage
// stores that name, and languageIndex finds the same row from it at the next start.
QList<SystemSetting::DisplayLanguage> SystemSetting::displayLanguages()
{
    QList<DisplayLanguage> list;
    for (const LanguageRow& row : kLanguages)
        list.append({QString::fromUtf8(row.text), QLocale(row.language, row.country).name()});
    return list;
}

// The match is on the whole locale, not just the language: en_US gives 1, while en_GB is not in
// the table and gives 0, the first row.
int SystemSetting::languageIndex(const QString& sysLang)
{
    return localeIndex().value(QLocale(sysLang), 0);
}

// The stored controls follow one order: read the setting, show it with signals blocked, then
// connect the slot. A new control should keep to it, or showing its initial state could run its
// handler.
SystemSetting::SystemSetting(QWidget* parent)
    : StackedWidgetBase(parent)
    , titleLabel(new QLabel(this))
    , languageLabel(new QLabel(this))
    , versionLabel(new QLabel(this))
    , startLabel(new QLabel(this))
    , logSwitchLabel(new QLabel(this))
    , uploadButton(new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, this))
    , uploadLabel(new QLabel(this))
    , hardwareLabel(new QLabel(this))
    , firmwareLabel(new QLabel(this))
    , serialLabel(new QLabel(this))
    , firmwareValue(new QLabel(this))
    , serialValue(new QLabel(this))
    , updateDialogue(UpdateDialogue::instance().data())
    , checkUpdateButton(new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, this))
    , languageCombo(new el::Select(this))
    , translator(nullptr)
    , bootUpSwitch(new el::Switch(this))
{
    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);

    layout->addWidget(row(titleLabel, nullptr, FormItem::FT_P1));
    // After the row: the section row's own label size would win otherwise.
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px"));

    languageCombo->setObjectName(QStringLiteral("languageCombo"));
    for (const DisplayLanguage& language : displayLanguages())
        languageCombo->addItem(language.text, language.locale);
    {
        const QSignalBlocker blocker(languageCombo);
        languageCombo->setCurrentIndex(languageIndex(IniFileInf::get_keydefine(QStringLiteral("sysLang"))));
    }
    // Must exist before the connection below, since changeLanguage uses it without a check. It is
    // still empty here: showing the stored language loads no translation.
    translator = new QTranslator(this);
    // Connected only now, so the stored choice shown above changes nothing.
    connect(languageCombo, &QComboBox::currentTextChanged, this, &SystemSetting::changeLanguage);
    layout->addWidget(row(languageLabel, languageCombo));

    const QString version = QCoreApplication::applicationVersion();
    auto* versionField = new QWidget(content);
    auto* versionLayout = new QHBoxLayout(versionField);
    versionLayout->setContentsMargins(0, 0, 0, 0);
    auto* versionValue = new QLabel(version, versionField);
    versionValue->setObjectName(QStringLiteral("versionValue"));
    versionValue->setStyleSheet(QStringLiteral("font-size: 16px"));
    checkUpdateButton->setObjectName(QStringLiteral("checkUpdateButton"));
    checkUpdateButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    versionLayout->addWidget(versionValue);
    versionLayout->addWidget(checkUpdateButton);
    // The lambda copies version because the local variable ends with the constructor.
    connect(checkUpdateButton, &QPushButton::clicked, this, [this, version] {
        if (updateDialogue)
            updateDialogue->startversion(version);
    });
    layout->addWidget(row(versionLabel, versionField));

    bootUpSwitch->setObjectName(QStringLiteral("bootUpSwitch"));
    {
        const QSignalBlocker blocker(bootUpSwitch);
        bootUpSwitch->setChecked(IniFileInf::get_keydefine(QStringLiteral("BootUp")) == QLatin1String("1"));
    }
    // clicked comes from user action and not from setChecked, so setting the switch in code does
    // not call changeBootUp.
    connect(bootUpSwitch, &QAbstractButton::clicked, this, &SystemSetting::changeBootUp);
    layout->addWidget(row(startLabel, bootUpSwitch));

    auto* logFileSwitch = new el::Switch(content);
    logFileSwitch->setObjectName(QStringLiteral("logSwitch"));
    {
        const QSignalBlocker blocker(logFileSwitch);
        // A missing or non-numeric value converts to 0 and shows as off.
        logFileSwitch->setChecked(IniFileInf::get_keydefine(QStringLiteral("isLog")).toInt() == 1);
    }
    connect(logFileSwitch, &QAbstractButton::clicked, this, &SystemSetting::logSwitch);
    layout->addWidget(row(logSwitchLabel, logFileSwitch));

    uploadButton->setObjectName(QStringLiteral("uploadButton"));
    connect(uploadButton, &QPushButton::clicked, this, &SystemSetting::uploadLog);
    layout->addWidget(row(uploadLabel, uploadButton));

    layout->addSpacing(55);
    layout->addWidget(row(hardwareLabel, nullptr, FormItem::FT_P1));
    hardwareLabel->setStyleSheet(QStringLiteral("font-size: 18px"));
    firmwareValue->setObjectName(QStringLiteral("firmwareValue"));
    serialValue->setObjectName(QStringLiteral("serialValue"));
    layout->addWidget(row(firmwareLabel, firmwareValue));
    layout->addWidget(row(serialLabel, serialValue));
    // Selecting with the mouse is what gives showSerialMenu a text to copy; the custom policy
    // below replaces the label's built-in menu with that one.
    serialValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    serialValue->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(serialValue, &QWidget::customContextMenuRequested, this, &SystemSetting::showSerialMenu);

    layout->addSpacing(10);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch();
    addWidget(content, 60);
    // The labels and buttons were made without text and get it here.
    retranslateUi();
}

void SystemSetting::retranslateUi()
{
    titleLabel->setText(tr("通用设置"));
    languageLabel->setText(tr("显示语言"));
    versionLabel->setText(tr("软件版本号"));
    startLabel->setText(tr("开机启动"));
    logSwitchLabel->setText(tr("日志记录"));
    uploadButton->setText(tr("日志上传"));
    uploadLabel->setText(tr("日志"));
    hardwareLabel->setText(tr("硬件信息"));
    firmwareLabel->setText(tr("固件版本号"));
    serialLabel->setText(tr("序列号"));
    checkUpdateButton->setText(tr("检查更新"));
}

// Qt sends LanguageChange when a translator is installed or removed, so a choice made on this page
// comes back here to refresh its own texts. The event still goes on to the base class.
bool SystemSetting::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return StackedWidgetBase::event(event);
}

void SystemSetting::showMouseInfo(const QString& sn, const QString& ver)
{
    serialValue->setText(sn);
    firmwareValue->setText(ver);
}

// The setting is written before the signal goes out, so a receiver that reads isLog does not run
// ahead of the write.
void SystemSetting::logSwitch(bool on)
{
    IniFileInf::set_keydefine(QStringLiteral("isLog"), on ? QStringLiteral("1") : QStringLiteral("0"));
    emit logSwitchSign(on);
}

// Works from the item's locale name, not from the displayed text the signal carries. The name is
// stored before loading, so the choice is kept even if no translation file is found.
void SystemSetting::changeLanguage()
{
    const QString name = languageCombo->currentData().toString();
    IniFileInf::set_keydefine(QStringLiteral("sysLang"), name);
    const QLocale locale(name);
    // Qt tries the locale's UI languages, each also cut at its last "_":
    // zh_HK finds pexora_zh_Hant.qm, es_ES pexora_es.qm.
    if (translator->load(locale, QStringLiteral("pexora"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        qDebug() << "Successfully loaded translation file:"
                 << QStringLiteral(":/i18n/pexora_%1.qm").arg(locale.name());
    // Runs whether or not the load succeeded. QTranslator drops its old contents before loading,
    // so a failed load leaves it empty instead of still holding the previous language.
    InterfaceTranslator::install(translator);
}

void SystemSetting::changeBootUp(bool on)
{
    Autostart& autostart = Platform::instance().autostart();
    // The command is compared as the full native path. If the program has been moved, the stored
    // command no longer matches and switching on registers the new path.
    const QString program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    if (on && autostart.storedCommand() == program)
        return;  // already starts at log-in: nothing to write
    if (!autostart.setEnabled(on, program)) {
        // The switch must not show a start that will not happen.
        qWarning() << "boot up failed";
        const QSignalBlocker blocker(bootUpSwitch);
        // Puts the switch back to its state before the click: a failed switch-on returns it to
        // off. BootUp keeps its old value, as it is written only after setEnabled succeeds.
        bootUpSwitch->setChecked(!on);
        return;
    }
    IniFileInf::set_keydefine(QStringLiteral("BootUp"), on ? QStringLiteral("1") : QStringLiteral("0"));
}

// The first line is the outcome, and every code except Uploaded adds a second line with the
// reason. NoLogFile, for example, gives the failure text, a line break and the missing-log
// message. The default branch covers codes outside the named ones.
QString SystemSetting::uploadResultText(int code)
{
    QString text = tr("上传") + (code == LogUpload::Uploaded ? tr("成功") : tr("失败"));
    switch (code) {
    case LogUpload::Uploaded:
        return text;
    case LogUpload::Failed:
        return text + QLatin1Char('\n') + tr("The server is busy. Please try again later.");
    case LogUpload::NoLogFile:
        return text + QLatin1Char('\n') + tr("No log file was detected.");
    default:
        return text + QLatin1Char('\n') + tr("Unknow Error");
    }
}

void SystemSetting::uploadLog()
{
    // One upload at a time: the button stays off until the result box.
    uploadButton->setEnabled(false);
    // Read here because widgets may be used only on the GUI thread; the worker gets its own copy
    // of the string.
    const QString serial = serialValue->text();
    // Owned by the page: if the page is destroyed first, the watcher goes with it and no result is
    // shown, though the running upload is not stopped.
    auto* watcher = new QFutureWatcher<int>(this);
    // The watcher hands the result to this thread through its event queue.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        const int code = watcher->result();
        // Deleted later because this code runs inside the watcher's own signal.
        watcher->deleteLater();
        showUploadResult(code);
    });
    // Set only after finished is connected, so that even a very quick upload is reported.
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), [serial] { return logUpload(serial); }));
}

void SystemSetting::showUploadResult(int code)
{
    const QPointer<SystemSetting> self(this);
    MessageBoxSeam::information(nullptr, tr("日志上传"), uploadResultText(code), tr("确定"));
    if (self)  // the box runs its own event loop: the page may be gone by now
        uploadButton->setEnabled(true);
}

// The selection is read before the menu opens, and the copy action uses that snapshot. With
// nothing selected the action is shown disabled. pos is relative to the label, hence the mapping
// to screen coordinates.
void SystemSetting::showSerialMenu(const QPoint& pos)
{
    const QString selected = serialValue->selectedText();
    // The menu is a child of the label and exec runs a nested event loop, so the label may take
    // the menu down with it. The QPointer is then null and the final delete does nothing.
    QPointer<QMenu> menu = new QMenu(serialValue);
    menu->setMinimumWidth(200);
    QAction* copy = menu->addAction(tr("复制"));
    copy->setEnabled(!selected.isEmpty());
    connect(copy, &QAction::triggered, this, [selected] { Platform::instance().clipboard().setText(selected); });
    menu->exec(serialValue->mapToGlobal(pos));
    delete menu.data();
}
