// The meeting page over its database: the first start and an unusable
// database file, storing a meeting when the window reports it, the summary
// landing only in the record of the meeting shown, opening, deleting,
// failures that keep what is stored, plain texts kept as they were said,
// and its texts through a language change. Meetings reach the page as the
// control centre reports them to the minutes window.
#include "boxrecorder.h"
#include "meetingdatabase.h"
#include "business/funcontrolcenter.h"
#include "controlcentrerig.h"
#include "core/audio/wavfile.h"
#include "core/setting/inifileinf.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "meetinglist.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// Both ends of a recorded meeting are counted from this fixed moment, so a listed row reads
// "2025/06/03 14:05:09" and its duration comes out exact however slowly the test runs.
const QDateTime kStart(QDate(2025, 6, 3), QTime(14, 5, 9));

// Upper limit for the two waits that depend on the engine's session, its opening and the end of a
// meeting. The other QTRY checks keep Qt Test's default timeout.
constexpr int kWaitMs = 15000;

// What the translation stand-in makes of a text.
QString translated(const QString& text) { return QStringLiteral("[en] ") + text; }

// Reads the whole log, including what earlier cases wrote. A case that looks for a message of its
// own takes the length first and searches only the part after it with mid().
QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

// Two bytes per 16-bit sample, filled with a pattern that depends on the seed: pcmOf(800, 3) gives
// 1600 bytes starting 3, 10, 17. Recordings with different seeds therefore differ from their first
// byte and cannot be mistaken for each other.
QByteArray pcmOf(int samples, char seed)
{
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = char(seed + i * 7);
    return pcm;
}

// The bytes expected both in the meeting_wav column and in the player: a header for mono, 16000
// Hz, 16-bit sound, followed by the unchanged samples.
QByteArray wavOf(const QByteArray& pcm)
{
    return QByteArray::fromStdString(makeWavHeader(pcm.size(), 1, 16000, 16)) + pcm;
}
}

// The rig and the control centre are built once and serve all cases, while the page, its window
// and the database file are made anew. A case calls buildPage() first, because the recording and
// row helpers work on m_page. Checks inside those helpers return from the helper only: the case is
// marked as failed but runs on to its next line.
class TstMeetingList : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void firstStartCreatesTheTable();
    void unusableDatabaseFile();
    void storedMeetingIsAppendedAndCurrent();
    // Qt Test pairs this with the slot of the same name without "_data" and runs that slot once
    // for each row added here, with init() and cleanup() around each run.
    void summaryLandsInNoOtherRecord_data();
    void summaryLandsInNoOtherRecord();
    void summaryWithoutTranscriptWritesNothing();
    void openReplacesTheWindowsMeeting();
    void openOfAMissingRecordDoesNothing();
    void createEmptiesTheWindow();
    void deleteAsksNothing();
    void failedStatementsKeepWhatIsStored_data();
    void failedStatementsKeepWhatIsStored();
    void plainTextsComeBackAsSaid();
    void languageChangeRelabels();

private:
    // A new page over whatever the application folder's database holds (as
    // after a restart); the previous page goes first.
    MeetingList& buildPage();
    // One meeting through the window's record button and the control
    // centre's meeting flow: recorded from kStart for `seconds`, the engine
    // reporting `transcript`, the mouse leaving `pcm` as its recording (no
    // recording file when null); the translation stand-in translates it and
    // the page stores it inside the window's report.
    void recordMeeting(const QString& transcript, int seconds = 75, const QByteArray& pcm = {});
    // Starts a recording and waits until its engine's session is open.
    void startRecording();
    // Stops it and waits until the window has reported (or dropped) it.
    void finishRecording(int seconds = 75);
    // The name is the button's object name, "openMeeting" or "deleteMeeting".
    void clickRowButton(int row, const char* name);
    QStringList rowTexts(int row) const;
    int rowId(int row) const;

    // The order of these members matters: they are destroyed from the last to the first, so the
    // spy goes before the page, the page before the centre it was given, and the centre before the
    // rig that built it.
    std::unique_ptr<ControlCentreRig> m_rig;
    std::unique_ptr<FunControlCenter> m_centre;
    std::unique_ptr<MeetingList> m_page;
    std::unique_ptr<QSignalSpy> m_summaries;
};

void TstMeetingList::initTestCase()
{
    QVERIFY(ControlCentreRig::setUpProgram());
    m_rig = std::make_unique<ControlCentreRig>();
    QVERIFY(m_rig->start(ControlCentreRig::keySetCredentials()));
    // Meetings on iFlytek's long audio, translated into English. Without a
    // script the dictation stand-in hears nothing and answers the end with
    // its empty final reply: only the test's texts count.
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("zh_cn"));
    m_rig->setVoiceSource(QStringLiteral("xunfei"));
    m_rig->dictationCn.setDefaultScript({});
    m_centre = m_rig->build();
}

void TstMeetingList::cleanupTestCase()
{
    // Taken down in reverse order of building. Tasks still in the global thread pool are waited
    // for before the program's environment is removed, so that none of them runs on without it.
    m_centre.reset();
    m_rig.reset();
    QThreadPool::globalInstance()->waitForDone();
    ControlCentreRig::tearDownProgram();
}

void TstMeetingList::init()
{
    // Every case starts without a database and without a recording.
    QFile::remove(AppPaths::database());
    // QFile::remove() does not delete a folder, and unusableDatabaseFile() leaves one under the
    // database's name. When there is no such folder this call does nothing.
    QDir(AppPaths::database()).removeRecursively();
    QFile::remove(AppPaths::soundPcm());
}

void TstMeetingList::cleanup()
{
    // This also runs after a case that failed halfway, so a recording may still be running here
    // and a summary may still be on its way. Both are brought to an end while the page still
    // exists to receive them.
    if (m_page) {
        // No meeting of this case may reach the next one.
        if (m_page->minutes().isRecording())
            finishRecording();
        QTRY_VERIFY(!m_page->minutes().isBusy());
        QTRY_COMPARE(m_page->minutes().pendingSummaries(), 0);
    }
    // The spy listens to the page's window, so it is dropped before the page.
    m_summaries.reset();
    m_page.reset();
}

// The returned reference holds until the next call or cleanup(). Errors met while the page is
// constructed are reported at once, so a case that wants to see their message boxes creates its
// BoxRecorder before calling this.
MeetingList& TstMeetingList::buildPage()
{
    m_summaries.reset();
    // Released explicitly, because assigning the new page directly would construct it while the
    // old one was still alive, leaving two pages on the same centre and database for a moment.
    m_page.reset();
    m_page = std::make_unique<MeetingList>(nullptr, m_centre.get());
    // Counts from the creation of the page, so a count of 1 in a case means exactly one summary
    // since buildPage().
    m_summaries = std::make_unique<QSignalSpy>(&m_page->minutes(), &MeetingMinutes::aiSummaryFinish);
    return *m_page;
}

void TstMeetingList::startRecording()
{
    MeetingMinutes& w = m_page->minutes();
    // The clock is set before the click, so that the start the window takes is kStart and not the
    // real time.
    w.setClock([] { return kStart; });
    w.recordButton()->click();
    QVERIFY(w.isRecording());
    // Guards the setup: the wait below asks the dictation client, which only tells something if
    // the settings really chose that engine.
    QCOMPARE(m_centre->currentEngine().engine, EngineChoice::Engine::Dictation);
    QTRY_VERIFY_WITH_TIMEOUT(m_centre->dictationClient()->isConnected(), kWaitMs);
}

void TstMeetingList::finishRecording(int seconds)
{
    MeetingMinutes& w = m_page->minutes();
    // The clock jumps ahead before the stop click, and the difference becomes the duration: 61
    // seconds are listed as 00:01:01, 3602 as 01:00:02 and the default 75 as 00:01:15.
    w.setClock([seconds] { return kStart.addSecs(seconds); });
    w.recordButton()->click();
    // The window stays busy after the click until the translation has come back, so returning
    // earlier would let a case look for a record that is not there yet.
    QTRY_VERIFY_WITH_TIMEOUT(!w.isBusy(), kWaitMs);
}

// The order follows a real meeting: start, recording file, transcript, stop. The file is written
// after the start, since the start empties it, and before the stop, when it is read. The spy
// watches the window's report and not the database, so this helper also passes where storing is
// meant to fail.
void TstMeetingList::recordMeeting(const QString& transcript, int seconds, const QByteArray& pcm)
{
    MeetingMinutes& w = m_page->minutes();
    QSignalSpy stored(&w, &MeetingMinutes::tranlateFinish);
    startRecording();
    // The recording as the mouse leaves it (the start emptied the file).
    if (pcm.isNull())
        QFile::remove(AppPaths::soundPcm());
    else
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    // Emits the centre's own signal in place of recognised speech, so the text takes the normal
    // way into the window. The check after it needs no wait, as the text has arrived when emit
    // returns.
    emit m_centre->showMeetingText(true, transcript, XFYunWebApiDomestic::Finish);
    QCOMPARE(w.transcriptView()->toPlainText(), transcript);
    finishRecording(seconds);
    // Exactly one report per meeting; a second one would store the meeting twice. The report's
    // argument at index 1 is the translation.
    QCOMPARE(stored.count(), 1);
    QCOMPARE(stored.at(0).at(1).toString(), translated(transcript));
}

void TstMeetingList::clickRowButton(int row, const char* name)
{
    // The last column holds a widget with the row's buttons instead of a table item.
    QWidget* cell = m_page->table()->cellWidget(row, 3);
    QVERIFY(cell);
    auto* button = cell->findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    button->click();
}

QStringList TstMeetingList::rowTexts(int row) const
{
    QStringList texts;
    for (int c = 0; c < 3; ++c)
        texts << (m_page->table()->item(row, c) ? m_page->table()->item(row, c)->text() : QStringLiteral("<none>"));
    return texts;
}

// The record id travels as the property "id" on both buttons of the row, and the two must agree.
// The error values -2 (no cell widget) and -3 (not two buttons, or different ids) differ from -1,
// which currentId() gives for no record, so a broken row never matches a page without a current
// meeting.
int TstMeetingList::rowId(int row) const
{
    QWidget* cell = m_page->table()->cellWidget(row, 3);
    if (!cell)
        return -2;
    const auto buttons = cell->findChildren<QPushButton*>();
    if (buttons.size() != 2 || buttons[0]->property("id") != buttons[1]->property("id"))
        return -3;
    return buttons[0]->property("id").toInt();
}

void TstMeetingList::firstStartCreatesTheTable()
{
    QVERIFY(!QFileInfo::exists(AppPaths::database()));
    // Created before the page, because the database is opened during the page's construction and a
    // box shown there would otherwise be missed.
    BoxRecorder boxes;
    MeetingList& page = buildPage();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(page.table()->rowCount(), 0);
    QCOMPARE(page.table()->columnCount(), 4);
    QCOMPARE(page.currentId(), -1);
    QVERIFY(logText().contains(QStringLiteral("Number of records: 0")));
    // In the application folder, whatever the working folder is.
    QVERIFY(QFileInfo(AppPaths::database()).isFile());
    QVERIFY(AppPaths::database().startsWith(m_rig->env.appDir()));

    MeetingDatabase db;
    QVERIFY(db.isOpen());
    QStringList columns;
    for (const QVariantList& row : db.rows(QStringLiteral("PRAGMA table_info(users)")))
        columns << row.at(1).toString() + QLatin1Char(' ') + row.at(2).toString();
    // Names, types and order are all compared, so any change to the table shows up here. Databases
    // that users already have keep the layout they were created with.
    QCOMPARE(columns, (QStringList{"id INTEGER", "meeting_name TEXT", "meeting_time TEXT", "meeting_content TEXT",
                                   "meeting_translate TEXT", "meeting_AI TEXT", "meeting_wav BLOB",
                                   "created_at DATETIME"}));
}

void TstMeetingList::unusableDatabaseFile()
{
    // A folder where the file should be: SQLite cannot open it, even as root.
    QVERIFY(QDir().mkpath(AppPaths::database()));
    const QString logBefore = logText();
    BoxRecorder boxes;
    MeetingList& page = buildPage();

    // One box for opening and one for creating the table: the page still tries the second step
    // after the first has failed, and both boxes belong to the page.
    QCOMPARE(boxes.boxes.size(), 2);
    for (const MessageBoxSeam::Box& box : boxes.boxes) {
        QCOMPARE(box.kind, MessageBoxSeam::Box::Critical);
        QCOMPARE(box.title, QStringLiteral("数据库错误"));
        QCOMPARE(box.parent, &page);
    }
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("无法打开数据库文件"));
    QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("初始化数据表失败"));
    QCOMPARE(page.table()->rowCount(), 0);
    const QString log = logText().mid(logBefore.size());
    QVERIFY(log.contains(QStringLiteral("Failed to open database")));
    QVERIFY(log.contains(QStringLiteral("Create table error:")));
    // The count line belongs to a list that was read, so it must not appear after the failed
    // start. Only the log text added since logBefore is searched, as earlier cases wrote that line
    // too.
    QVERIFY(!log.contains(QStringLiteral("Number of records:")));

    // A meeting then cannot be stored: logged, nothing listed, and the
    // folder is left as it was.
    recordMeeting(QStringLiteral("said"));
    QVERIFY(logText().mid(logBefore.size()).contains(QStringLiteral("Insert failed:")));
    QCOMPARE(page.table()->rowCount(), 0);
    QCOMPARE(page.currentId(), -1);
    QVERIFY(QFileInfo(AppPaths::database()).isDir());
}

void TstMeetingList::storedMeetingIsAppendedAndCurrent()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("first meeting"), 61);
    const QByteArray pcm = pcmOf(800, 3);
    // 3602 seconds cross the hour, so the duration needs its hours field: 01:00:02. The first
    // meeting, with 61 seconds, covers the carry into minutes.
    recordMeeting(QStringLiteral("second meeting"), 3600 + 2, pcm);

    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(rowTexts(1), (QStringList{"2025/06/03 14:05:09", "01:00:02", "second meeting"}));
    QCOMPARE(rowTexts(0), (QStringList{"2025/06/03 14:05:09", "00:01:01", "first meeting"}));
    MeetingDatabase db;
    // The ids on the row buttons must be those in the database, in the same order; opening and
    // deleting rely on this link.
    QCOMPARE(db.ids(), (QList<int>{rowId(0), rowId(1)}));
    QCOMPARE(page.currentId(), rowId(1));
    const QVariantList stored = db.rows(QStringLiteral("SELECT meeting_name, meeting_time, meeting_content, "
                                                       "meeting_translate, meeting_AI, meeting_wav FROM users "
                                                       "WHERE id = ?"),
                                        {page.currentId()})
                                    .value(0);
    // value(0) gives an empty list when no record matches, so the size is checked before at() is
    // used with fixed indexes.
    QCOMPARE(stored.size(), 6);
    QCOMPARE(stored.at(0).toString(), QStringLiteral("2025/06/03 14:05:09"));
    QCOMPARE(stored.at(1).toString(), QStringLiteral("01:00:02"));
    QCOMPARE(stored.at(2).toString(), QStringLiteral("second meeting"));
    QCOMPARE(stored.at(3).toString(), translated(QStringLiteral("second meeting")));
    // A new record has NULL here until a summary is reported; summaries() shows it as "<null>".
    QVERIFY(stored.at(4).isNull());
    QCOMPARE(stored.at(5).toByteArray(), wavOf(pcm));
    // The window plays the same recording; the WAV file made on the way is gone.
    QCOMPARE(page.minutes().player().data(), wavOf(pcm));
    QVERIFY(!QFileInfo::exists(AppPaths::filePath(QStringLiteral("pcm2wav.wav"))));
    // The first meeting had no recording file.
    QCOMPARE(db.value(QStringLiteral("SELECT length(meeting_wav) FROM users WHERE id = ?"), {rowId(0)}).toInt(), 0);

    // A summary asked for now lands in the meeting just stored.
    page.minutes().findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE(m_summaries->count(), 1);
    const QMap<int, QString> summaries = db.summaries();
    QCOMPARE(summaries.value(rowId(0)), QStringLiteral("<null>"));
    // The summary is stored as the view's HTML, not as plain text, so formatting survives a later
    // open.
    QCOMPARE(summaries.value(rowId(1)), page.minutes().summaryView()->toHtml());
    QVERIFY(page.minutes().summaryView()->toPlainText().contains(QStringLiteral("second meeting")));
}

void TstMeetingList::summaryLandsInNoOtherRecord_data()
{
    QTest::addColumn<QString>("after");  // what follows the open of a stored record
    // The texts are read by their ends: those starting with "record" start a new recording, and
    // one that also ends with "open" then tries to open a stored record. The remaining one deletes
    // the open record.
    QTest::newRow("a new recording") << "record";
    QTest::newRow("a new recording, then an open") << "record, open";
    QTest::newRow("the open record deleted") << "delete";
}

void TstMeetingList::summaryLandsInNoOtherRecord()
{
    QFETCH(QString, after);
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("budget"));
    recordMeeting(QStringLiteral("roadmap"));
    MeetingDatabase db;
    // Without a WHERE this marks both records, so a summary landing in either of them would
    // replace "<p>kept</p>" and show in the final comparison.
    QVERIFY(db.exec(QStringLiteral("UPDATE users SET meeting_AI = ?"), {QStringLiteral("<p>kept</p>")}));
    const QMap<int, QString> before = db.summaries();
    const int opened = rowId(0);
    clickRowButton(0, "openMeeting");
    QCOMPARE(page.currentId(), opened);

    const bool recording = after.startsWith(QLatin1String("record"));
    if (recording) {
        startRecording();
        // Starting a recording detaches the window from the opened record at once, not only when
        // the new meeting is stored. A summary made in between would otherwise overwrite "budget".
        QCOMPARE(page.currentId(), -1);
        emit m_centre->showMeetingText(true, QStringLiteral("a new meeting"), XFYunWebApiDomestic::Finish);
        if (after.endsWith(QLatin1String("open"))) {
            // The window keeps the running meeting, and it has no record yet.
            clickRowButton(1, "openMeeting");
            QCOMPARE(page.minutes().transcriptView()->toPlainText(), QStringLiteral("a new meeting"));
            QCOMPARE(page.currentId(), -1);
        }
    } else {
        clickRowButton(0, "deleteMeeting");
        QCOMPARE(page.table()->rowCount(), 1);
        // currentId() keeps the id of the deleted record. The summary that follows must neither
        // bring that record back nor go to the one that is left.
        QCOMPARE(page.currentId(), opened);
        // The window still shows the deleted meeting.
        QCOMPARE(page.minutes().transcriptView()->toPlainText(), QStringLiteral("budget"));
    }
    page.minutes().findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE(m_summaries->count(), 1);
    QVERIFY(page.minutes().summaryView()->toPlainText().contains(QStringLiteral("Summary")));

    // Nothing may have changed except that the deleted record is absent. The comparison comes
    // before finishRecording(), because finishing stores the new meeting and adds a record to the
    // map.
    QMap<int, QString> expected = before;
    if (!recording)
        expected.remove(opened);
    QCOMPARE(db.summaries(), expected);
    if (recording)
        finishRecording();
}

void TstMeetingList::summaryWithoutTranscriptWritesNothing()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("said"));
    const int id = page.currentId();
    MeetingDatabase db;
    // The summary view is filled, so the missing transcript is the only thing that can keep the
    // report from being stored.
    page.minutes().summaryView()->setHtml(QStringLiteral("<p>a summary of nothing</p>"));

    page.minutes().transcriptView()->clear();
    // The window's signal is emitted directly, without asking for a summary. The page handles it
    // before emit returns, so the database can be read on the next line.
    emit page.minutes().aiSummaryFinish();
    QCOMPARE(db.summaries().value(id), QStringLiteral("<null>"));

    // With the transcript there, the same report is stored.
    page.minutes().transcriptView()->setPlainText(QStringLiteral("said"));
    emit page.minutes().aiSummaryFinish();
    QCOMPARE(db.summaries().value(id), page.minutes().summaryView()->toHtml());
}

void TstMeetingList::openReplacesTheWindowsMeeting()
{
    MeetingList& page = buildPage();
    const QByteArray pcm = pcmOf(400, 9);
    recordMeeting(QStringLiteral("with audio"), 75, pcm);
    recordMeeting(QStringLiteral("without audio"));
    MeetingDatabase db;
    // Written through the test's own connection after the row was listed, so the open below has to
    // read the record from the database to show it.
    QVERIFY(db.exec(QStringLiteral("UPDATE users SET meeting_AI = ? WHERE id = ?"),
                    {QStringLiteral("<h3>Points</h3><p>one &amp; two</p>"), rowId(0)}));
    MeetingMinutes& w = page.minutes();
    // Recording alone does not show the window, so its visibility after the click comes from the
    // open.
    QVERIFY(!w.isVisible());

    clickRowButton(0, "openMeeting");
    QCOMPARE(page.currentId(), rowId(0));
    QVERIFY(w.isVisible());
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("with audio"));
    QCOMPARE(w.translationView()->toPlainText(), translated(QStringLiteral("with audio")));
    // The view renders the stored HTML: heading and paragraph become two lines, and "&amp;"
    // becomes "&".
    QCOMPARE(w.summaryView()->toPlainText(), QStringLiteral("Points\none & two"));
    QCOMPARE(w.player().data(), wavOf(pcm));

    clickRowButton(1, "openMeeting");
    QCOMPARE(page.currentId(), rowId(1));
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("without audio"));
    QCOMPARE(w.translationView()->toPlainText(), translated(QStringLiteral("without audio")));
    // The second record has neither summary nor sound. Both must be emptied, or the first
    // meeting's summary and recording would stay beside the second one's texts.
    QCOMPARE(w.summaryView()->toPlainText(), QString());
    QCOMPARE(w.player().data(), QByteArray());
    // Nothing to play: the player does not open its empty buffer.
    w.findChild<el::Button*>(QStringLiteral("play"))->click();
    QVERIFY(!w.player().isBufferOpen());
    w.hide();
}

void TstMeetingList::openOfAMissingRecordDoesNothing()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("kept"));
    recordMeeting(QStringLiteral("gone elsewhere"));
    clickRowButton(0, "openMeeting");
    page.minutes().hide();
    const int opened = page.currentId();
    MeetingDatabase db;
    // The record vanishes behind the page's back, so its row and buttons are still there and the
    // click asks for an id that no longer exists.
    QVERIFY(db.exec(QStringLiteral("DELETE FROM users WHERE id = ?"), {rowId(1)}));

    clickRowButton(1, "openMeeting");
    // The failed open must leave the page as it was: the same current record, the window still
    // hidden and the first meeting's texts in it.
    QCOMPARE(page.currentId(), opened);
    QVERIFY(!page.minutes().isVisible());
    QCOMPARE(page.minutes().transcriptView()->toPlainText(), QStringLiteral("kept"));
}

void TstMeetingList::createEmptiesTheWindow()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("stored"));
    clickRowButton(0, "openMeeting");
    // The stored meeting has no summary, so one is put in by hand; otherwise the check for an
    // empty summary view would prove nothing.
    page.minutes().summaryView()->setHtml(QStringLiteral("<p>sum</p>"));
    page.minutes().hide();
    QVERIFY(page.currentId() >= 0);

    page.newMeeting();
    QCOMPARE(page.currentId(), -1);
    QVERIFY(page.minutes().isVisible());
    QVERIFY(page.minutes().transcriptView()->toPlainText().isEmpty());
    QVERIFY(page.minutes().translationView()->toPlainText().isEmpty());
    QVERIFY(page.minutes().summaryView()->toPlainText().isEmpty());
    page.minutes().hide();
}

void TstMeetingList::deleteAsksNothing()
{
    MeetingList& page = buildPage();
    for (const char* t : {"one", "two", "three"})
        recordMeeting(QLatin1String(t));
    const QList<int> ids = {rowId(0), rowId(1), rowId(2)};
    // The third meeting is made current, so that deleting the second shows that currentId()
    // follows the record and not the row number.
    clickRowButton(2, "openMeeting");
    page.minutes().hide();
    BoxRecorder boxes;

    clickRowButton(1, "deleteMeeting");
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(rowTexts(0).at(2), QStringLiteral("one"));
    QCOMPARE(rowTexts(1).at(2), QStringLiteral("three"));
    // The last row moved up from 2 to 1 but keeps its id, ids[2].
    QCOMPARE((QList<int>{rowId(0), rowId(1)}), (QList<int>{ids[0], ids[2]}));
    MeetingDatabase db;
    QCOMPARE(db.ids(), (QList<int>{ids[0], ids[2]}));
    QCOMPARE(page.currentId(), ids[2]);

    // Rows that remain still delete their own record.
    clickRowButton(1, "deleteMeeting");
    QCOMPARE(db.ids(), QList<int>{ids[0]});
    QCOMPARE(page.table()->rowCount(), 1);
}

void TstMeetingList::failedStatementsKeepWhatIsStored_data()
{
    // The SQL keyword serves twice: it names the operation the trigger refuses and chooses the
    // user action that runs it.
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("logged");
    QTest::newRow("delete") << "DELETE" << "delete error:";
    QTest::newRow("store") << "INSERT" << "Insert failed:";
    QTest::newRow("summary") << "UPDATE" << "update failed:";
}

void TstMeetingList::failedStatementsKeepWhatIsStored()
{
    QFETCH(QString, statement);
    QFETCH(QString, logged);
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("first"));
    recordMeeting(QStringLiteral("second"));
    clickRowButton(0, "openMeeting");
    page.minutes().hide();
    const int opened = page.currentId();
    MeetingDatabase db;
    // Reads whole records, sound included, so a partial write to any column would show when
    // compared with the earlier copy.
    const auto stored = [&db] { return db.rows(QStringLiteral("SELECT * FROM users ORDER BY id")); };
    const QList<QVariantList> before = stored();
    const QStringList rowsBefore = rowTexts(0) + rowTexts(1);
    // The statement is aborted inside SQLite, whoever runs the test.
    QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON users BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(statement)));
    const int logBefore = logText().size();

    if (statement == QLatin1String("DELETE")) {
        clickRowButton(0, "deleteMeeting");
    } else if (statement == QLatin1String("INSERT")) {
        // Given sound on purpose, so that a WAV file is made on the way; it has to be removed even
        // though the store fails.
        recordMeeting(QStringLiteral("third"), 75, pcmOf(100, 1));
        QVERIFY(!QFileInfo::exists(AppPaths::filePath(QStringLiteral("pcm2wav.wav"))));
    } else {
        page.minutes().findChild<el::Button*>(QStringLiteral("summary"))->click();
        QTRY_COMPARE(m_summaries->count(), 1);
    }

    const QString log = logText().mid(logBefore);
    QVERIFY2(log.contains(logged), qPrintable(log));
    // The trigger's own text in the log shows that the statement failed for this reason and that
    // SQLite's message is passed on.
    QVERIFY(log.contains(QStringLiteral("refused")));
    QCOMPARE(stored(), before);
    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(rowTexts(0) + rowTexts(1), rowsBefore);
    // The new recording had made the current record none; a failed store
    // leaves it so (the connection's last insert id is an older record's).
    QCOMPARE(page.currentId(), statement == QLatin1String("INSERT") ? -1 : opened);
}

void TstMeetingList::plainTextsComeBackAsSaid()
{
    // Tags, entities, an empty line and a link: a text view that took this for HTML would drop or
    // change parts of it, so an exact match shows it was treated as plain text.
    const QString transcript = QStringLiteral("<b>&amp; budget</b>\nline two &lt;\n\nline four <a href=\"x\">x</a>");
    const QString translation = translated(transcript);
    buildPage();
    recordMeeting(transcript);
    MeetingDatabase db;
    QCOMPARE(db.value(QStringLiteral("SELECT meeting_content FROM users")).toString(), transcript);
    QCOMPARE(db.value(QStringLiteral("SELECT meeting_translate FROM users")).toString(), translation);

    // As after a restart: a new page over the same file lists and opens it.
    MeetingList& page = buildPage();
    QCOMPARE(page.table()->rowCount(), 1);
    // A new page lists the stored meetings but makes none of them current; that takes an open or a
    // new recording.
    QCOMPARE(page.currentId(), -1);
    QCOMPARE(rowTexts(0), (QStringList{"2025/06/03 14:05:09", "00:01:15", transcript}));
    clickRowButton(0, "openMeeting");
    QCOMPARE(page.minutes().transcriptView()->toPlainText(), transcript);
    QCOMPARE(page.minutes().translationView()->toPlainText(), translation);
    page.minutes().hide();
}

void TstMeetingList::languageChangeRelabels()
{
    MeetingList& page = buildPage();
    // Reads the header items anew on each call, so the same check works before, during and after
    // the translation.
    const auto headers = [&page] {
        QStringList h;
        for (int c = 0; c < page.table()->columnCount(); ++c)
            h << page.table()->horizontalHeaderItem(c)->text();
        return h;
    };
    const QStringList chinese = {"会议名称", "会议时间", "会议内容", "操作"};
    QCOMPARE(page.createButton()->text(), QStringLiteral("创建会议记录"));
    QCOMPARE(headers(), chinese);

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&english));
    QStringList relabelled;
    for (const QString& h : chinese)
        relabelled << QCoreApplication::translate("MeetingList", h.toUtf8().constData());
    // translate() returns the source text when it finds no translation. Without this check a
    // missing entry would make the comparisons below pass with nothing relabelled.
    QVERIFY(relabelled != chinese);
    const QString create = QCoreApplication::translate("MeetingList", "创建会议记录");
    QVERIFY(create != QStringLiteral("创建会议记录"));
    // Waits with the event loop running, since the page relabels itself in answer to a language
    // change event. The headers are compared directly afterwards, as they change together with the
    // button.
    QTRY_COMPARE(page.createButton()->text(), create);
    QCOMPARE(headers(), relabelled);

    // Removing the translator sends another language change, which must bring the Chinese texts
    // back. It also leaves the application untranslated for whatever runs next.
    QCoreApplication::removeTranslator(&english);
    QTRY_COMPARE(page.createButton()->text(), QStringLiteral("创建会议记录"));
    QCOMPARE(headers(), chinese);
}

// Supplies main() with the application object and runs the private slots. The moc include after it
// is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(TstMeetingList)
#include "tst_meetinglist.moc"
