/*
 * Builds a searchable pop-up list from one of the language tables. The type picks a row of
 * kFeatures, which together with the country and the voice source settles the file. loadCsvData
 * reads it, and fill turns the code column and the name column of the interface language into list
 * items. Typing hides items without rebuilding the list. A click on an item is passed on as the
 * widget's own signal and does not close the window; that is left to the receiver.
 */
#include "widget/language/languagelistwidget.h"

#include "core/device/mousedevice.h"
#include "core/setting/inifileinf.h"
#include "widget/customdialog.h"
#include "widget/el/awesome.h"
#include "widget/el/input.h"
#include "widget/el/panelframe.h"
#include "widget/el/select.h"
#include "widget/language/languagetable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Indexed directly by the type, so the rows must stay in the order of the enum: OT = 3 gives the
// fourth row, with ocrtargetlangstr. The titles are only marked for translation here, and in two
// contexts: pickerTitle is looked up by this class and buttonTitle by SearchButton, so a text
// marked in the other context would not be found.
const LanguageListWidget::Feature kFeatures[] = {
    {QT_TRANSLATE_NOOP("LanguageListWidget", "语音识别"), QT_TRANSLATE_NOOP("SearchButton", "语音识别语种"),
     "listenlangstr", "voice_identify_cn.csv", "voice_identify.csv"},
    {QT_TRANSLATE_NOOP("LanguageListWidget", "语音翻译"), QT_TRANSLATE_NOOP("SearchButton", "语音翻译语种"),
     "translatelangstr", "voice_translate_cn.csv", "voice_translate.csv"},
    {QT_TRANSLATE_NOOP("LanguageListWidget", "截图识别"), QT_TRANSLATE_NOOP("SearchButton", "截图识别语种"),
     "ocrsourcelangstr", "ocr_identify_cn.csv", "ocr_identify.csv"},
    {QT_TRANSLATE_NOOP("LanguageListWidget", "截图翻译"), QT_TRANSLATE_NOOP("SearchButton", "截图翻译语种"),
     "ocrtargetlangstr", "ocr_translate_cn.csv", "ocr_translate.csv"},
    {QT_TRANSLATE_NOOP("LanguageListWidget", "划词识别"), QT_TRANSLATE_NOOP("SearchButton", "划词识别语种"),
     "screenlangstr", "words_identify_cn.csv", "words_identify.csv"},
    {QT_TRANSLATE_NOOP("LanguageListWidget", "划词翻译"), QT_TRANSLATE_NOOP("SearchButton", "划词翻译语种"),
     "screentranlangstr", "words_translate_cn.csv", "words_translate.csv"},
};

// The string is built at first use, so it is ready however early the first call comes. The
// reference returned lets setTableFolder change it for later reads.
QString& folderSetting()
{
    static QString folder = QStringLiteral(":/data/lang/");
    return folder;
}

const char* const kListStyle =
    "QListWidget { border: 1px solid rgb(230, 230, 230); font-size: 16px; outline: 0px; }"
    "QListWidget::item { padding: 5px; border: none; }"
    "QListWidget::item:hover { background-color: rgb(230, 230, 230); }"
    "QListWidget::item:selected { background-color: rgb(230, 230, 230); color: #101010; border: none; "
    "outline: 0px; }";
}

const LanguageListWidget::Feature* LanguageListWidget::feature(int type)
{
    // This range keeps the index inside kFeatures. A new type after WT needs a row there and a new
    // upper bound here.
    if (type < VI || type > WT)
        return nullptr;
    return &kFeatures[type];
}

QString LanguageListWidget::tableFolder()
{
    return folderSetting();
}

void LanguageListWidget::setTableFolder(const QString& folder)
{
    // The file name is appended as it stands, so the folder must end with a slash. Tables are read
    // anew at each load, so the change counts from the next one.
    folderSetting() = folder;
}

QString LanguageListWidget::voiceSource()
{
    return MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid)->voiceSrc;
}

QString LanguageListWidget::tableFileName(int type, const QString& country, const QString& voiceSource)
{
    const Feature* f = feature(type);
    if (!f)
        return QString::fromLatin1(kFeatures[VI].domesticTable);
    // Tested before the country, so this voice source wins for VI: with "cn" it still gives
    // voice_identify_msWin10.csv, while VT with the same two values gives voice_translate_cn.csv.
    if (type == VI && voiceSource == QLatin1String("microsoft"))
        return QStringLiteral("voice_identify_msWin10.csv");
    // Only the exact value "cn" selects the domestic table; an empty country takes the other one.
    return QString::fromLatin1(country == QLatin1String("cn") ? f->domesticTable : f->otherTable);
}

QVector<QStringList> LanguageListWidget::loadCsvData(LanguageListWidgetType type)
{
    const QString country = IniFileInf::get_keydefine(QStringLiteral("country"));
    const QString path = tableFolder() + tableFileName(type, country, voiceSource());
    qDebug() << "filePath:" << path << "; " << country;
    const QVector<QStringList> rows = readCsvFile(path);
    if (rows.isEmpty())
        qWarning() << "language table cannot be read:" << path;
    return rows;
}

LanguageListWidget::LanguageListWidget(LanguageListWidgetType type, QWidget* parent)
    : FramelessWindow<QWidget>(parent)
    , type(type)
    , iconLabel(new QLabel(this))
    , titleLabel(new QLabel(this))
    , m_panel(new QWidget(this))
    , m_search(new el::Input(el::Input::Clearable, this))
    , m_list(new QListWidget(this))
    , m_closeButton(new QPushButton(this))
{
    setWindowFlags(CustomDialog::dialogFlags());
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));
    setContentsMargins(14, 14, 14, 14);
    setFixedSize(400, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableGeometry().size();
        move((available.width() - 400) / 2, (available.height() - 500) / 2);
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_panel);
    el::addPanelShadow(m_panel);
    setTitleBar({m_panel});
    auto* panelLayout = new QVBoxLayout(m_panel);

    auto* header = new QHBoxLayout;
    iconLabel->setFixedSize(30, 30);
    iconLabel->setPixmap(el::Awesome::instance()->icon(QStringLiteral("fa-solid fa-language")).pixmap(30, 30));
    const Feature* f = feature(type);
    // The source text is translated once, here, so an open picker keeps the title of the language
    // it was built in. A type without a feature gets a general title.
    titleLabel->setText(f ? tr(f->pickerTitle) : tr("按键设置"));
    titleLabel->setStyleSheet(QStringLiteral("font-size: 18px"));
    el::fillTitleRow(header, {iconLabel, titleLabel}, m_closeButton);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    panelLayout->addLayout(header);

    m_list->setFlow(QListView::TopToBottom);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSpacing(1);
    m_list->setStyleSheet(QString::fromLatin1(kListStyle) + el::Select::scrollBarStyleText());
    panelLayout->addWidget(m_search);
    panelLayout->addWidget(m_list);

    // The list is filled just this once; a change of the country, the voice source or the
    // interface language shows only in a picker built later.
    fill();
    qDebug() << "LanguageListWidget ";

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        qDebug() << "t" << text;
        filterLanguages(m_list, text);
    });
    // Signal to signal: the item still belongs to the list, so a receiver must read what it needs
    // before the picker is deleted.
    connect(m_list, &QListWidget::itemClicked, this, &LanguageListWidget::itemClicked);
}

void LanguageListWidget::fill()
{
    const QVector<QStringList> rows = loadCsvData(type);
    // Both lists come from the same rows and leave out the same ones, so index i stands for one
    // language in codes and in names.
    const QStringList codes = columnValues(rows, 1);
    const QStringList names =
        columnValues(rows, languageDisplayColumn(IniFileInf::get_keydefine(QStringLiteral("sysLang"))));
    // Starts at 1 to pass over the header; for an empty table the loop does not run at all.
    for (int i = 1; i < codes.size(); ++i) {
        // A row too short to reach the display column also yields an empty name and is left out.
        if (names.value(i).isEmpty())
            continue;
        // Passing the list as parent appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(names.at(i), m_list);
        // SearchButton::pick reads the code back under this same role, so the two must change
        // together.
        item->setData(Qt::DecorationRole, codes.at(i));
    }
}

void LanguageListWidget::filterLanguages(QListWidget* list, QString text)
{
    if (!list)
        return;
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* item = list->item(i);
        // An empty text is contained in every name, so clearing the search field brings all the
        // items back.
        item->setHidden(!item->text().contains(text, Qt::CaseInsensitive));
    }
}
