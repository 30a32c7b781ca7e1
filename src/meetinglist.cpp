/*
 * Shows the stored meetings in a table and keeps the rows in step with the database. The
 * constructor builds the table, opens the database and loads the rows. When the minutes window
 * reports a finished translation, a record is inserted and becomes the current one; a finished
 * summary is then written into that record. m_currentId links these two steps and is -1 while no
 * record is open. The row buttons carry their record's id, from which the open and delete handlers
 * find the record.
 */
#include "meetinglist.h"

#include "core/audio/recordingwav.h"
#include "core/db/meetingrecords.h"
#include "utils/apppaths.h"
#include "widget/el/awesome.h"
#include "widget/el/button.h"
#include "widget/messageboxseam.h"

#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {
// The values are the table's column indexes, so the header labels in retranslateUi() must keep
// this order and ColumnCount must stay last.
enum Column { NameColumn = 0, LengthColumn = 1, TranscriptColumn = 2, ActionColumn = 3, ColumnCount = 4 };

// Without an AM/PM marker "hh" counts 24 hours, so five past two in the afternoon reads 14:05:00.
const QString kNameFormat = QStringLiteral("yyyy/MM/dd hh:mm:ss");

// Stores the record's id as a property of the button, where onOpenClicked() and onDeleteClicked()
// read it back through sender().
QPushButton* newActionButton(const QString& icon, const char* name, int id, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("border: none;"));
    button->setIcon(el::Awesome::instance()->icon(icon));
    button->setIconSize(QSize(28, 28));
    button->setProperty("id", id);
    return button;
}
}

MeetingList::MeetingList(QWidget* parent, FunControlCenter* centre)
    : StackedWidgetBase(parent)
    , m_minutes(centre)
{
    auto* content = new QWidget(this);
    m_layout = new QVBoxLayout(content);
    addWidget(content, 20);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_createButton = new el::Button(QString(), el::Button::BT_Default, el::Button::BS_Default, content);
    m_createButton->setObjectName(QStringLiteral("createMeeting"));
    buttonRow->addWidget(m_createButton);
    m_layout->addLayout(buttonRow);
    // A direct connection runs the handler inside click(), so newMeeting() returns only after the
    // minutes window has been dealt with.
    connect(m_createButton, &QPushButton::clicked, this, &MeetingList::onCreateClicked, Qt::DirectConnection);

    m_table = new QTableWidget(content);
    setUpTable();
    m_layout->addWidget(m_table);

    // Comes after setUpTable(), because the rows are filled into columns that must already exist.
    loadMeetingData();

    connect(&m_minutes, &MeetingMinutes::tranlateFinish, this, &MeetingList::updateDatabaseContentTranslate);
    connect(&m_minutes, &MeetingMinutes::aiSummaryFinish, this, &MeetingList::updateDatabaseAiSummary);
    // A new recording is a new meeting: no summary may land in the record
    // that was open before it.
    connect(&m_minutes, &MeetingMinutes::recordingStarted, this, [this] { m_currentId = -1; });
    // Sets the texts that were left empty above, so the button and the table must both exist by
    // now.
    retranslateUi();
}

MeetingList::~MeetingList() = default;

void MeetingList::setUpTable()
{
    m_table->setObjectName(QStringLiteral("meetingTable"));
    // Must precede the resize modes below, which address header sections by index and need those
    // sections to exist.
    m_table->setColumnCount(ColumnCount);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setFocusPolicy(Qt::NoFocus);
    QFont font = m_table->font();
    font.setPointSize(12);
    m_table->setFont(font);
    m_table->setShowGrid(false);
    m_table->setAlternatingRowColors(true);
    m_table->horizontalHeader()->setSectionResizeMode(TranscriptColumn, QHeaderView::Stretch);
    // The start time and the length are read whole; the transcript takes the rest.
    m_table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(LengthColumn, QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionsClickable(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    // Row numbers would mean nothing to the user, since they are not the record ids.
    m_table->verticalHeader()->setHidden(true);
    m_table->verticalHeader()->setDefaultSectionSize(40);
    m_table->setStyleSheet(QStringLiteral(
        "QHeaderView::section { font-size: 18px; }"
        "QTableWidget { alternate-background-color: rgb(224, 224, 224); }"
        "QTableWidget::item:selected { background: #6DBED2; }"
        "QScrollBar:vertical { width: 12px; background: transparent; margin: 0px; }"
        "QScrollBar::handle:vertical { background: #C0C0C0; min-height: 20px; border-radius: 6px; }"
        "QScrollBar::handle:vertical:hover { background: #A0A0A0; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0px; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    m_table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section:hover { background-color: transparent; border: none; }"));
}

// Holds all translated texts of this page, so that the constructor and a language change share one
// place.
void MeetingList::retranslateUi()
{
    m_createButton->setText(tr("创建会议记录"));
    m_table->setHorizontalHeaderLabels({tr("会议名称"), tr("会议时间"), tr("会议内容"), tr("操作")});
}

// Qt sends LanguageChange when a translator is installed or removed. The event still goes on to
// the base class.
bool MeetingList::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return StackedWidgetBase::event(event);
}

// Goes through the button, so that a call from code and a user's click take the same path; a
// disabled button would ignore both.
void MeetingList::newMeeting()
{
    m_createButton->click();
}

void MeetingList::onCreateClicked()
{
    // While a meeting runs the window keeps its live texts; that meeting has
    // no record yet, so the current id is none either way.
    m_minutes.clearMeeting();
    m_currentId = -1;
    m_minutes.show();
    m_minutes.raise();
}

// --- The database ---

void MeetingList::loadMeetingData()
{
    if (!m_database.open(AppPaths::database())) {
        qWarning() << "Failed to open database";
        MessageBoxSeam::critical(this, tr("数据库错误"), tr("无法打开数据库文件"));
    }
    // Without its table the page cannot work: the database is closed again and the list stays
    // empty.
    if (!MeetingRecords::createTable(m_database)) {
        qCritical() << "Create table error:" << m_database.lastError();
        MessageBoxSeam::critical(this, tr("数据库错误"), tr("初始化数据表失败"));
        m_database.close();
        return;
    }
    const QVector<MeetingRecords::Listed> records = MeetingRecords::list(m_database);
    qInfo() << "Number of records:" << records.size();
    // Clears earlier rows first, so that loading again would not list the records twice.
    m_table->setRowCount(0);
    for (int row = 0; row < records.size(); ++row) {
        const MeetingRecords::Listed& r = records.at(row);
        // The row must be inserted before it is filled, because setItem() has no effect on a row
        // that does not exist.
        m_table->insertRow(row);
        showRecordRow(row, r.id, r.name, r.length, r.transcript);
    }
}

// Stores a finished meeting with its texts and recording, named after its start time, and appends
// its row without reloading the list.
void MeetingList::updateDatabaseContentTranslate(QString origin, QString translate)
{
    const MeetingRecords::NewMeeting meeting{m_minutes.startTime().toString(kNameFormat), m_minutes.lengthText(),
                                             origin, translate, RecordingWav::read()};
    const int id = MeetingRecords::insert(m_database, meeting);
    // A negative id means the insert failed. No row is added and m_currentId keeps its value, so
    // the list shows nothing the database lacks.
    if (id < 0) {
        qCritical() << "Insert failed:" << m_database.lastError();
        return;
    }
    // From here on a finished summary is written into this record.
    m_currentId = id;
    // The old row count is the index of the new last row: with 3 rows the new one gets index 3.
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    showRecordRow(row, id, meeting.name, meeting.length, origin);
    qInfo() << "meeting stored as record" << id;
}

// Saves the summary as HTML to keep its formatting. The text comes from the minutes window's view,
// not from the signal.
void MeetingList::updateDatabaseAiSummary()
{
    // With an empty transcript there is no meeting for the summary to belong to.
    if (m_minutes.transcriptView()->toPlainText().isEmpty())
        return;
    // With no current record (-1) the statement changes no row.
    if (!MeetingRecords::setSummary(m_database, m_currentId, m_minutes.summaryView()->toHtml()))
        qCritical() << "update failed:" << m_database.lastError();
    qDebug() << "summary for record" << m_currentId;
}

// Loads the full record by id, because the row holds only the name, length and transcript, not the
// translation, summary or recording.
void MeetingList::onOpenClicked()
{
    const QObject* button = sender();
    if (!button)
        return;
    const int id = button->property("id").toInt();
    const std::optional<MeetingRecords::Stored> record = MeetingRecords::find(m_database, id);
    // The record may have gone since the row was made; the minutes window is then left as it is.
    if (!record) {
        qInfo() << "no meeting record" << id;
        return;
    }
    // Refused while a meeting runs: the window then shows that meeting, and
    // the current id stays none.
    if (m_minutes.showStoredMeeting(record->transcript, record->translation, record->summaryHtml, record->wav))
        m_currentId = id;
    // Also done after a refusal, so the user sees the running meeting that prevented the opening.
    m_minutes.show();
    m_minutes.raise();
}

// Deletes the record first and the row second, so that after a failed delete the row still stands
// for a record that exists.
void MeetingList::onDeleteClicked()
{
    auto* button = qobject_cast<QWidget*>(sender());
    if (!button)
        return;
    // The button's parent is the action cell, which identifies the row; this relies on
    // newActionCell() making the buttons direct children of the cell.
    const int row = rowOfActionCell(button->parentWidget());
    const int id = button->property("id").toInt();
    if (!MeetingRecords::remove(m_database, id)) {
        qWarning() << "delete error:" << m_database.lastError();
        return;
    }
    if (row >= 0)
        m_table->removeRow(row);
}

// --- Rows ---

void MeetingList::showRecordRow(int row, int id, const QString& name, const QString& length,
                                const QString& transcript)
{
    // The table takes ownership of the items and of the cell widget, so removing the row also
    // disposes of them.
    m_table->setItem(row, NameColumn, new QTableWidgetItem(name));
    m_table->setItem(row, LengthColumn, new QTableWidgetItem(length));
    m_table->setItem(row, TranscriptColumn, new QTableWidgetItem(transcript));
    m_table->setCellWidget(row, ActionColumn, newActionCell(id));
}

// Builds the cell with both buttons for one record. It knows the id but not the row, which changes
// as rows above are deleted.
QWidget* MeetingList::newActionCell(int id)
{
    auto* cell = new QWidget(m_table);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignCenter);
    QPushButton* open = newActionButton(QStringLiteral("fa-regular fa-pen-to-square"), "openMeeting", id, cell);
    QPushButton* remove = newActionButton(QStringLiteral("fa-regular fa-trash-can"), "deleteMeeting", id, cell);
    layout->addWidget(open);
    layout->addWidget(remove);
    connect(open, &QPushButton::clicked, this, &MeetingList::onOpenClicked);
    connect(remove, &QPushButton::clicked, this, &MeetingList::onDeleteClicked);
    return cell;
}

// After row 1 of three is removed, the cell that was in row 2 is found at row 1; an index stored
// in the button would be out of date. Returns -1 if the cell is not in the table.
int MeetingList::rowOfActionCell(const QWidget* cell) const
{
    // Looked up rather than read from the cell's position, which is only
    // right once the table has been laid out on screen.
    for (int row = 0; row < m_table->rowCount(); ++row)
        if (m_table->cellWidget(row, ActionColumn) == cell)
            return row;
    return -1;
}
