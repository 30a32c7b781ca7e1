#pragma once
// MeetingList: the main window's meeting page. Every finished meeting is one
// record in the application folder's database; the page lists them with an
// open and a delete button each, and owns the meeting-minutes window in which
// meetings are recorded. A meeting is stored when its translation arrives;
// its summary is written into the record when it comes, and only into the
// record of the meeting the window shows (the current id).
#include "core/db/sqlitedb.h"
#include "meetingminutes.h"
#include "widget/stackedwidgetbase.h"

class FunControlCenter;
class QTableWidget;
class QVBoxLayout;

namespace el {
class Button;
}

class MeetingList : public StackedWidgetBase {
    Q_OBJECT
public:
    // `centre` null: the program's shared control centre.
    explicit MeetingList(QWidget* parent = nullptr, FunControlCenter* centre = nullptr);
    ~MeetingList() override;

    void retranslateUi();
    // Opens the minutes window on a new, empty meeting.
    void newMeeting();
    // Opens the database, creates the table when missing and lists the records.
    void loadMeetingData();

    // --- What tests read ---
    QTableWidget* table() const { return m_table; }
    el::Button* createButton() const { return m_createButton; }
    MeetingMinutes& minutes() { return m_minutes; }
    // The record the minutes window shows; -1 for none.
    int currentId() const { return m_currentId; }

public slots:
    void updateDatabaseContentTranslate(QString origin, QString translate);
    void updateDatabaseAiSummary();
    void onOpenClicked();
    void onDeleteClicked();

protected:
    bool event(QEvent* event) override;

private:
    void onCreateClicked();
    void setUpTable();
    void showRecordRow(int row, int id, const QString& name, const QString& length, const QString& transcript);
    QWidget* newActionCell(int id);
    int rowOfActionCell(const QWidget* cell) const;

    QTableWidget* m_table = nullptr;
    el::Button* m_createButton = nullptr;
    MeetingMinutes m_minutes;
    SQLiteDB m_database;
    int m_currentId = -1;
    QVBoxLayout* m_layout = nullptr;
};
