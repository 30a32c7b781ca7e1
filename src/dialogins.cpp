/*
 * Collects one voice command from the user: a category, a phrase to speak, and the folder,
 * application or web address it opens. Nothing is stored here; the dialog only accepts or rejects,
 * and type(), phrase() and target() give the entries. One dialog serves both adding and editing:
 * reset() prepares it for a new command, while setType() selects a category and locks it. The
 * selected row ties the parts together, as it decides the help line, the browse icon and the
 * category word that is returned.
 */
#include "dialogins.h"

#include "core/command/voicecommandlist.h"
#include "ui_dialogins.h"
#include "widget/el/awesome.h"
#include "widget/el/button.h"
#include "widget/el/icontable.h"
#include "widget/el/input.h"
#include "widget/el/select.h"
#include "widget/filechooserseam.h"

#include <QAction>
#include <QDebug>
#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// These are row positions in typeList and also the category codes passed to VoiceCommandList, so
// reordering the rows would change what setType() and type() mean.
constexpr int kFolder = 0;
constexpr int kFile = 1;
constexpr int kWebsite = 2;
const QString kLabelStyle = QStringLiteral("font-size: 16px");
}

// Widgets are created without wording, which retranslateUi supplies at the end, once all of them
// exist. They are children of ui->widget, so Qt deletes them with the dialog.
DialogIns::DialogIns(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::DialogIns)
    , typeList(nullptr)
    , phraseEdit(nullptr)
    , targetEdit(nullptr)
    , closeButton(nullptr)
    , typeLabel(nullptr)
    , phraseLabel(nullptr)
    , targetLabel(nullptr)
    , cancelButton(nullptr)
    , createButton(nullptr)
    , helpLabel(nullptr)
    , browseAction(nullptr)
{
    ui->setupUi(this);
    // The window has no system frame. Its translucent background lets the shadow around the inner
    // widget show against whatever lies behind the dialog.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("border-radius: 4px;background-color: #fff;"));
    ui->label->setStyleSheet(QStringLiteral("font-family: Microsoft YaHei; font-size: 18px; color: #303133;"));

    const auto label = [this](const char* name, Qt::Alignment alignment, const QString& style) {
        auto* made = new QLabel(ui->widget);
        made->setObjectName(QLatin1String(name));
        made->setAlignment(alignment);
        made->setStyleSheet(style);
        return made;
    };
    typeLabel = label("typeLabel", Qt::AlignRight | Qt::AlignVCenter, kLabelStyle);
    phraseLabel = label("phraseLabel", Qt::AlignRight | Qt::AlignVCenter, kLabelStyle);
    targetLabel = label("targetLabel", Qt::AlignRight | Qt::AlignTop, kLabelStyle);
    helpLabel = label("helpLabel", Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("font-size: 12px;"));

    typeList = new el::Select(ui->widget);
    typeList->setObjectName(QStringLiteral("typeList"));
    // The three rows must exist before setItemText can name them, so they are added empty.
    for (int i = 0; i < 3; ++i)
        typeList->addItem(QString());
    // The starting row is chosen before the signal is connected, because onTypeChanged uses
    // browseAction, which is still null at this point.
    typeList->setCurrentIndex(kFile);
    connect(typeList, qOverload<int>(&QComboBox::currentIndexChanged), this, &DialogIns::onTypeChanged);

    phraseEdit = new el::Input(el::Input::Clearable, ui->widget);
    phraseEdit->setObjectName(QStringLiteral("phraseEdit"));
    targetEdit = new el::Input(el::Input::Default, ui->widget);
    targetEdit->setObjectName(QStringLiteral("targetEdit"));
    const QVariantMap browseColours{{QStringLiteral("color"), QStringLiteral("#C0C4CC")},
                                    {QStringLiteral("color-active"), QStringLiteral("#909399")}};
    // The icon sits inside the field at its right end. It begins visible, which suits the starting
    // category, an application file.
    browseAction = targetEdit->addAction(
        el::Awesome::instance()->icon(QStringLiteral("fa-regular fa-folder-open"), browseColours),
        QLineEdit::TrailingPosition);
    browseAction->setObjectName(QStringLiteral("browseAction"));
    connect(browseAction, &QAction::triggered, this, &DialogIns::browse);

    auto* targetLabelBox = new QVBoxLayout;
    targetLabelBox->setContentsMargins(0, 10, 0, 0);
    targetLabelBox->addWidget(targetLabel, 0, Qt::AlignRight | Qt::AlignTop);
    ui->gridLayout->addWidget(typeLabel, 0, 0, Qt::AlignRight);
    ui->gridLayout->addWidget(typeList, 0, 1);
    ui->gridLayout->addWidget(phraseLabel, 1, 0, Qt::AlignRight);
    ui->gridLayout->addWidget(phraseEdit, 1, 1);
    ui->gridLayout->addLayout(targetLabelBox, 2, 0, Qt::AlignRight | Qt::AlignTop);
    ui->gridLayout->addWidget(targetEdit, 2, 1, Qt::AlignTop);
    // The help line spans both columns, under the labels and the fields.
    ui->gridLayout->addWidget(helpLabel, 3, 0, 1, 2, Qt::AlignHCenter | Qt::AlignTop);

    cancelButton = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, ui->widget);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    createButton = new el::Button(QString(), el::Button::BT_Primary, el::Button::BS_Default, ui->widget);
    createButton->setObjectName(QStringLiteral("createButton"));
    ui->horizontalLayout->addWidget(cancelButton);
    ui->horizontalLayout->addWidget(createButton);
    connect(cancelButton, &QPushButton::clicked, this, &DialogIns::onCancel);
    connect(createButton, &QPushButton::clicked, this, &DialogIns::onCreate);

    closeButton = new QPushButton(ui->widget);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setIcon(el::Awesome::instance()->icon(
        el::fa::Solid, el::fa::xmark,
        {{QStringLiteral("color"), QStringLiteral("#909399")}, {QStringLiteral("color-active"), QStringLiteral("#409EFF")}}));
    closeButton->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: 0px }"));
    ui->horizontalLayout_2->addWidget(closeButton, 0, Qt::AlignRight);
    connect(closeButton, &QPushButton::clicked, this, &DialogIns::onClose);
    closeButton->setFocus();

    auto* shadow = new QGraphicsDropShadowEffect(ui->widget);
    shadow->setColor(QColor(0, 0, 0, 64));
    shadow->setOffset(0, 2);
    shadow->setBlurRadius(14);
    ui->widget->setGraphicsEffect(shadow);
    // Leaves a strip around the inner widget for the shadow to be drawn in; a shadow is cut off at
    // the window's edge.
    setContentsMargins(5, 5, 5, 5);

    retranslateUi();
}

DialogIns::~DialogIns()
{
    // Frees only the generated holder of pointers; the widgets it names belong to their Qt
    // parents.
    delete ui;
}

QString DialogIns::helpLine(int position)
{
    switch (position) {
    case kFolder: return tr("语音指令 + 选择文件夹路径 → 说出指令词直接打开目标文件夹");
    case kFile: return tr("语音指令 + 选择应用文件（如 .exe） → 说出指令词自动启动应用");
    case kWebsite: return tr("语音指令 + 输入完整网址（如 https://...） → 说出指令词即刻跳转至网页");
    // Reached when no row is selected, position -1, and leaves the help line empty.
    default: return QString();
    }
}

// Renaming the rows does not move the selection, so the help line can be taken from the current
// row and a language change keeps the user's choice.
void DialogIns::retranslateUi()
{
    typeLabel->setText(tr("指令类别"));
    phraseLabel->setText(tr("语音指令"));
    targetLabel->setText(tr("执行目标"));
    typeList->setItemText(kFolder, tr("文件夹"));
    typeList->setItemText(kFile, tr("应用"));
    typeList->setItemText(kWebsite, tr("网站"));
    cancelButton->setText(tr("取消"));
    createButton->setText(tr("创建"));
    helpLabel->setText(helpLine(typeList->currentIndex()));
}

bool DialogIns::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return QDialog::event(event);
}

// A web address is typed by hand, so the browse icon shows only for the two categories that have a
// path on disk. With no selection it is hidden as well.
void DialogIns::onTypeChanged(int position)
{
    helpLabel->setText(helpLine(position));
    browseAction->setVisible(position == kFolder || position == kFile);
}

// The current row decides between a file chooser and a folder chooser, and the result replaces the
// field's text. For a web address or no selection nothing happens.
void DialogIns::browse()
{
    const int position = typeList->currentIndex();
    if (position == kFile)
        targetEdit->setText(FileChooserSeam::openFileName(this, tr("Open")));
    else if (position == kFolder)
        targetEdit->setText(FileChooserSeam::existingDirectory(this, tr("Select a Directory")));
}

void DialogIns::onCreate()
{
    // The stored format has no escaping: a separator or a line break in a
    // field would split the command.
    const QString spoken = phrase();
    const QString aim = target();
    // With a field empty the dialog simply stays open, so the caller never sees an accepted
    // command without a phrase or a target.
    if (spoken.isEmpty() || aim.isEmpty())
        return;
    if (!VoiceCommandList::isStorable(spoken) || !VoiceCommandList::isStorable(aim)) {
        qWarning() << "a voice command's phrase or target holds \"|\" or a line break; not created";
        return;
    }
    // Unlocks the category that setType() may have locked, so that the next use starts with a free
    // choice. The selected row is untouched, and type() still gives the right word after accept.
    typeList->setEnabled(true);
    accept();
}

// A locked category is the sign of edit mode. Only then are the lock and the edit title undone;
// when adding, there is nothing to restore.
void DialogIns::onCancel()
{
    if (!typeList->isEnabled()) {
        typeList->setEnabled(true);
        setTitle(tr("添加语音指令"));
    }
    reject();
}

// Closing with the cross counts as a rejection, like the cancel button, and also frees the
// category.
void DialogIns::onClose()
{
    typeList->setEnabled(true);
    reject();
}

// Brings a reused dialog back to its state for adding a command. If the category changes here,
// onTypeChanged follows and renews the help line and the browse icon.
void DialogIns::reset()
{
    targetEdit->clear();
    phraseEdit->clear();
    typeList->setCurrentIndex(kFile);
    // A dialog left with Escape in edit mode would keep its category locked.
    typeList->setEnabled(true);
    setTitle(tr("添加语音指令"));
    closeButton->setFocus();
}

void DialogIns::setTitle(const QString& title)
{
    ui->label->setText(title);
}

QString DialogIns::title() const
{
    return ui->label->text();
}

// Meant for editing, as it locks the category after selecting it; the lock lasts until the dialog
// is accepted, cancelled, closed by its cross or reset.
void DialogIns::setType(const QString& word)
{
    // The list's positions are the category codes.
    const QString code = VoiceCommandList::categoryCode(word);
    // A code of "1" selects row 1, the application. A word without a code gives -1, which clears
    // the selection instead of leaving the previous category in place.
    typeList->setCurrentIndex(code.isEmpty() ? -1 : code.toInt());
    typeList->setEnabled(false);
}

// Converts the selected row back to its category word. If there is no word for it, the answer is
// "file", so the caller never gets an empty category.
QString DialogIns::type() const
{
    const QString word = VoiceCommandList::categoryWord(QString::number(typeList->currentIndex()));
    return word.isEmpty() ? QStringLiteral("file") : word;
}

void DialogIns::setPhrase(const QString& phrase)
{
    phraseEdit->setText(phrase);
}

QString DialogIns::phrase() const
{
    // Spaces around the phrase are dropped, so "  open mail " becomes "open mail", and a phrase
    // made of spaces alone counts as empty in onCreate.
    return phraseEdit->text().trimmed();
}

void DialogIns::setTarget(const QString& target)
{
    targetEdit->setText(target);
}

QString DialogIns::target() const
{
    return targetEdit->text();
}
