/*
 * Shows the voice commands in a table, lets the user add, edit and delete them, and runs the
 * command that matches recognised speech. One dialog serves both adding and editing: when it is
 * accepted, appendCommandRow puts the result in the table and saveCommands writes the whole table
 * to the settings. Speech takes another path: executeCommand reads the stored list, not the table,
 * so a row counts only once it is saved. Whether the dialog is adding or editing is known from its
 * title alone, so the order in which it is reset, titled and read matters.
 */
#include "inssetting.h"

#include "business/funcontrolcenter.h"
#include "core/command/commandtarget.h"
#include "core/command/shortcutfinder.h"
#include "core/command/voicecommandlist.h"
#include "core/setting/inifileinf.h"
#include "core/setting/searchengines.h"
#include "dialogins.h"
#include "platform/platform.h"
#include "ui_inssetting.h"
#include "widget/el/awesome.h"
#include "widget/el/button.h"
#include "widget/tradialogue/tradialogue.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QUrl>

namespace {
// These are also the indexes under which cell widgets and items are looked up. A new column needs
// the column count in the constructor and the header labels in retranslateUi changed with it.
enum Column { CategoryColumn = 0, PhraseColumn = 1, TargetColumn = 2, EditColumn = 3, DeleteColumn = 4 };

// The category names, translated in this page's context.
const char* const kCategoryNames[] = {
    QT_TRANSLATE_NOOP("InsSetting", "folder"),
    QT_TRANSLATE_NOOP("InsSetting", "file"),
    QT_TRANSLATE_NOOP("InsSetting", "website"),
};

// The word is part of the resource name: "file" gives :/resources/icons/file256.png.
QString iconStyle(const QString& word)
{
    return QStringLiteral("border: none;image: url(:/resources/icons/") + word + QStringLiteral("256.png);");
}

// The item has no owner until the caller hands it to the table with setItem, which takes it over.
QTableWidgetItem* centredItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
}

InsSetting::InsSetting(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::InsSetting)
    , dialog(nullptr)
    , editRow(-1)
    , addButton(nullptr)
{
    ui->setupUi(this);
    QTableWidget* table = ui->tableWidget;
    table->setColumnCount(5);
    // Cells are not edited in place; changes go through the dialog, which is what leads to saving.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setFocusPolicy(Qt::NoFocus);
    QFont font = table->font();
    font.setPointSize(12);
    table->setFont(font);
    table->setShowGrid(false);
    table->setAlternatingRowColors(true);
    table->setColumnWidth(EditColumn, 100);
    table->setColumnWidth(DeleteColumn, 100);
    table->horizontalHeader()->setSectionResizeMode(TargetColumn, QHeaderView::Stretch);
    table->verticalHeader()->setDefaultSectionSize(40);
    table->verticalHeader()->setHidden(true);
    table->horizontalHeader()->setEnabled(false);
    table->horizontalHeader()->setSectionsClickable(false);
    table->horizontalHeader()->setHighlightSections(false);
    table->setStyleSheet(QStringLiteral("QHeaderView::section { font-size: 18px;}"
                                        "QTableWidget {alternate-background-color: rgb(224, 224, 224);}"
                                        "QTableWidget::item:selected{background: #6DBED2;}"));
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section:hover { background-color: transparent; border: none; }"));

    addButton = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, this);
    addButton->setObjectName(QStringLiteral("addButton"));
    ui->horizontalLayout->addStretch();
    ui->horizontalLayout->addWidget(addButton);

    // The dialog must exist before the stored commands are loaded, because appendCommandRow asks
    // it for its title and resets it for every row.
    dialog = new DialogIns(this);
    connect(dialog, &QDialog::accepted, this, &InsSetting::onDialogAccepted);
    // The reset also brings back the add title, so an edit that was cancelled earlier cannot make
    // this new command replace a row.
    connect(addButton, &QPushButton::clicked, this, [this] {
        dialog->reset();
        dialog->open();
    });

    // Loading only fills the table: cmdkey.ini is written at the next change.
    for (const VoiceCommandEntry& entry : VoiceCommandList::parse(IniFileInf::get_cmdkey()))
        appendCommandRow(entry.code, entry.phrase, entry.target);

    // What a voice search recognised runs as a command.
    connect(FunControlCenter::getInstance().data(), &FunControlCenter::voiceAssCallback, this,
            &InsSetting::executeCommand);
    // The button and the header get their texts only here, so this must come after both the button
    // and the columns are set up.
    retranslateUi();
}

InsSetting::~InsSetting()
{
    // The dialog, the button and the table's widgets are children of this page and go with it; the
    // ui object is not a QObject and needs its own delete.
    delete ui;
}

void InsSetting::retranslateUi()
{
    addButton->setText(tr("+添加指令"));
    ui->tableWidget->setHorizontalHeaderLabels({tr("指令类别"), tr("语音指令"), tr("执行目标"), QString(), QString()});
    // The category names are labels inside cell widgets, so each is translated again from the word
    // kept on its cell. Phrases and targets are the user's own text and stay as they are.
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        showCategoryName(ui->tableWidget->cellWidget(row, CategoryColumn));
}

bool InsSetting::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return QWidget::event(event);
}

// The title is compared with the same translated text that editCommand sets. If one of the two
// source strings changes, the other must change with it, or edits would be taken for additions.
bool InsSetting::isEditing() const
{
    return dialog->title() == tr("编辑");
}

// Changes the table only; the stored list follows at the next saveCommands.
void InsSetting::addCommandRow(const QString& word, const QString& phrase, const QString& target)
{
    appendCommandRow(VoiceCommandList::categoryCode(word), phrase, target);
}

void InsSetting::appendCommandRow(const QString& code, const QString& phrase, const QString& target)
{
    QTableWidget* table = ui->tableWidget;
    // Read once, before anything changes: the reset at the end puts the add title back, and with
    // it the answer would be different.
    const bool editing = isEditing();
    if (!editing) {
        // A new command replaces those with the same phrase, so of two stored entries with one
        // phrase the later stays. Going from the bottom up keeps a removal from shifting rows not
        // yet looked at.
        for (int row = table->rowCount() - 1; row >= 0; --row)
            if (table->item(row, PhraseColumn) && table->item(row, PhraseColumn)->text() == phrase)
                table->removeRow(row);
    }

    const int row = table->rowCount();
    table->insertRow(row);
    table->setCellWidget(row, CategoryColumn, categoryCell(code));
    table->setItem(row, PhraseColumn, centredItem(phrase));
    table->setItem(row, TargetColumn, centredItem(target));

    auto* editButton = new QPushButton(table);
    editButton->setIcon(el::Awesome::instance()->icon(QStringLiteral("fa-regular fa-pen-to-square")));
    editButton->setStyleSheet(QStringLiteral("border:none"));
    editButton->setIconSize(QSize(28, 28));
    // The row is looked up at the time of the click, since removals above shift it; a row number
    // captured here would go stale.
    connect(editButton, &QPushButton::clicked, this,
            [this, editButton] { editCommand(rowOfCellWidget(editButton, EditColumn)); });
    table->setCellWidget(row, EditColumn, editButton);

    auto* deleteButton = new QPushButton(table);
    deleteButton->setStyleSheet(QStringLiteral("border: none;image: url(:/resources/icons/close.png);"));
    connect(deleteButton, &QPushButton::clicked, this,
            [this, deleteButton] { deleteCommand(rowOfCellWidget(deleteButton, DeleteColumn)); });
    table->setCellWidget(row, DeleteColumn, deleteButton);

    // The edited command is added at the end first and its old row removed afterwards, so it moves
    // to the bottom. With 3 rows and editRow 1, the new row goes in at 3, row 1 goes, and the
    // command ends up at row 2. editRow keeps its value afterwards and means something only while
    // isEditing is true.
    if (editing && editRow >= 0 && editRow < row)
        table->removeRow(editRow);
    dialog->reset();
}

// The cell carries the row's category in two properties: "type", the word used for icon and name,
// and "code", the stored form. rowCode and showCategoryName read them back, so their names must
// match.
QWidget* InsSetting::categoryCell(const QString& code)
{
    const QString word = VoiceCommandList::categoryWord(code);
    auto* cell = new QWidget(ui->tableWidget);
    cell->setProperty("type", word);
    // A code this program does not know is kept as it came, for saving.
    cell->setProperty("code", code);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* icon = new QLabel(cell);
    icon->setObjectName(QStringLiteral("categoryIcon"));
    icon->setFixedSize(40, 40);
    if (!word.isEmpty())
        icon->setStyleSheet(iconStyle(word));
    auto* name = new QLabel(cell);
    // showCategoryName finds the label by this name.
    name->setObjectName(QStringLiteral("categoryName"));
    name->setTextFormat(Qt::PlainText);
    QFont font = name->font();
    font.setPointSize(12);
    name->setFont(font);
    layout->addWidget(icon, 0, Qt::AlignRight);
    layout->addWidget(name, 0, Qt::AlignLeft);
    showCategoryName(cell);
    return cell;
}

void InsSetting::showCategoryName(QWidget* cell)
{
    if (!cell)
        return;
    const QString word = cell->property("type").toString();
    // The word itself is the source text for tr, which is why kCategoryNames lists the words for
    // translation. A cell without a word shows an empty name.
    if (auto* name = cell->findChild<QLabel*>(QStringLiteral("categoryName")))
        name->setText(word.isEmpty() ? QString() : tr(word.toLatin1().constData()));
}

int InsSetting::rowOfCellWidget(QWidget* widget, int column) const
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row)
        if (ui->tableWidget->cellWidget(row, column) == widget)
            return row;
    // The widget is in no row; editCommand and deleteCommand ignore -1.
    return -1;
}

QString InsSetting::rowCode(int row) const
{
    const QWidget* cell = ui->tableWidget->cellWidget(row, CategoryColumn);
    if (!cell)
        return {};
    // The word decides when it maps to a code. Otherwise the code the row was loaded with is
    // returned, so saving does not lose a category that has no word here.
    const QString code = VoiceCommandList::categoryCode(cell->property("type").toString());
    return code.isEmpty() ? cell->property("code").toString() : code;
}

void InsSetting::onDialogAccepted()
{
    // While editing, the category is locked: the row keeps its own code,
    // which may be one the dialog does not list.
    const QString code = isEditing() && editRow >= 0 && editRow < ui->tableWidget->rowCount()
        ? rowCode(editRow)
        : VoiceCommandList::categoryCode(dialog->type());
    // The code has to be settled before this call, which removes the edited row and takes the
    // dialog out of edit mode.
    appendCommandRow(code, dialog->phrase(), dialog->target());
    saveCommands();
}

void InsSetting::editCommand(int row)
{
    QTableWidget* table = ui->tableWidget;
    if (row < 0 || row >= table->rowCount())
        return;
    // The reset comes first, as it would wipe the title and fields set below. The title then turns
    // on edit mode, and editRow tells which row the accepted result replaces.
    dialog->reset();
    dialog->setTitle(tr("编辑"));
    editRow = row;
    dialog->setType(table->cellWidget(row, CategoryColumn)->property("type").toString());
    dialog->setPhrase(table->item(row, PhraseColumn)->text());
    dialog->setTarget(table->item(row, TargetColumn)->text());
    // This returns at once; the result arrives later through onDialogAccepted. The dialog is
    // window modal, so the user cannot click other rows and shift editRow meanwhile.
    dialog->open();
}

void InsSetting::deleteCommand(int row)
{
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    ui->tableWidget->removeRow(row);
    saveCommands();
}

void InsSetting::saveCommands()
{
    QVector<VoiceCommandEntry> entries;
    QTableWidget* table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Neither item is checked for null, because appendCommandRow fills both columns of every
        // row it makes.
        const VoiceCommandEntry entry{rowCode(row), table->item(row, PhraseColumn)->text(),
                                      table->item(row, TargetColumn)->text()};
        // An empty phrase or target would run into the entry separator and
        // split this entry or the next one; such a row (only a hand edit
        // makes one) runs nothing, and is not stored again.
        if (entry.phrase.isEmpty() || entry.target.isEmpty()) {
            qWarning() << "a voice command with an empty phrase or target is not stored:" << entry.phrase;
            // The row stays visible in the table but is missing from the stored list.
            continue;
        }
        entries.append(entry);
    }
    IniFileInf::set_cmdkey(VoiceCommandList::serialize(entries));
}

// Tries three things in order and stops at the first that applies: a stored command, a shortcut
// named after the word for "open", and a web search.
void InsSetting::executeCommand(const QString& text)
{
    // The spoken text only selects: it is compared, or searched for, and
    // never becomes a path or a command of its own.
    const QString phrase = VoiceCommandList::cleanSpokenPhrase(text);
    const QVector<VoiceCommandEntry> entries = VoiceCommandList::parse(IniFileInf::get_cmdkey());
    if (const VoiceCommandEntry* entry = VoiceCommandList::findCommand(entries, phrase)) {
        qDebug() << "voice command" << entry->phrase << "target" << entry->target;
        if (!CommandTarget::open(entry->target))
            showResult(tr("%1指令执行失败，请检查执行路径").arg(text));
        // A matched command ends the matter even when its target could not be opened; the user
        // sees the failure and no search follows.
        return;
    }
    const QString open = tr("打开");
    // With "打开" as the word, "打开 abc" loses its first 2 characters and the space, and "abc" is
    // looked for. Without a matching shortcut the whole text, "打开" included, goes to the web
    // search.
    if (phrase.startsWith(open) && !getDesktopAndStartMenuLnk(phrase.mid(open.size()).trimmed()).isEmpty())
        return;
    searchWeb(text);
}

void InsSetting::searchWeb(const QString& text)
{
    QString prefix = IniFileInf::get_keydefine(QStringLiteral("searchnetstr"));
    // With no search engine stored, Bing's prefix is used.
    if (prefix.isEmpty())
        prefix = SearchEngines::prefixes().at(SearchEngines::Bing);
    const QUrl url = SearchEngines::searchUrl(prefix, text);
    if (!url.isValid())
        qWarning() << "the stored search prefix gives no address:" << prefix;
    // Readable: the words as spoken, not their encoding.
    showResult(QUrl::fromPercentEncoding(url.toEncoded()));
    Platform::instance().desktopActions().openUrl(url);
}

void InsSetting::showResult(const QString& text)
{
    // The pop-up shows it as plain text: a spoken "<b>" stays two characters.
    if (const QSharedPointer<TraDialogue> popup = TraDialogue::instance())
        popup->setShowTargetSearchResult(text);
}

QStringList InsSetting::getDesktopAndStartMenuLnk(const QString& name)
{
    const QStringList results = ShortcutFinder::find(name);
    qDebug() << "shortcuts" << results << "for" << name;
    if (results.isEmpty())
        return {};
    // What a found shortcut does is its own; a failure is only logged.
    if (!CommandTarget::open(results.first()))
        qWarning() << "the shortcut found could not be opened:" << results.first();
    // A found shortcut is returned even if opening it failed, so executeCommand takes the request
    // as handled and does not search the web. Only the first match is opened and returned.
    return {results.first()};
}
