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
const QDateTime kStart(QDate(2025, 6, 3), QTime(14, 5, 9));

QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

QByteArray pcmOf(int samples, char seed)
{
    QByteArray pcm(samples * 2, '\0');
    for (int i = 0; i < pcm.size(); ++i)
        pcm[i] = char(seed + i * 7);
    return pcm;
}

QByteArray wavOf(const QByteArray& pcm)
{
    return QByteArray::fromStdString(makeWavHeader(pcm.size(), 1, 16000, 16)) + pcm;
}
}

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
    // One meeting as the control centre reports it to the window: recorded
    // from kStart for `seconds`, with its transcript and translation; the
    // page stores it inside the window's report.
    void recordMeeting(const QString& transcript, const QString& translation, int seconds = 75);
    void clickRowButton(int row, const char* name);
    QStringList rowTexts(int row) const;
    int rowId(int row) const;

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
    m_centre = m_rig->build();
}

void TstMeetingList::cleanupTestCase()
{
    m_centre.reset();
    m_rig.reset();
    QThreadPool::globalInstance()->waitForDone();
    ControlCentreRig::tearDownProgram();
}

void TstMeetingList::init()
{
    // Every case starts without a database and without a recording.
    QFile::remove(AppPaths::database());
    QDir(AppPaths::database()).removeRecursively();
    QFile::remove(AppPaths::soundPcm());
}

void TstMeetingList::cleanup()
{
    if (m_page)
        QTRY_COMPARE(m_page->minutes().pendingSummaries(), 0);
    m_summaries.reset();
    m_page.reset();
}

MeetingList& TstMeetingList::buildPage()
{
    m_summaries.reset();
    m_page.reset();
    m_page = std::make_unique<MeetingList>(nullptr, m_centre.get());
    m_summaries = std::make_unique<QSignalSpy>(&m_page->minutes(), &MeetingMinutes::aiSummaryFinish);
    return *m_page;
}

void TstMeetingList::recordMeeting(const QString& transcript, const QString& translation, int seconds)
{
    MeetingMinutes& w = m_page->minutes();
    w.setClock([] { return kStart; });
    w.recordButton()->click();
    QVERIFY(w.isRecording());
    w.updateMeetingContent(true, transcript, XFYunWebApiDomestic::Finish);
    w.setClock([seconds] { return kStart.addSecs(seconds); });
    w.recordButton()->click();
    w.updateMeetingContent(true, QString(), XFYunWebApiDomestic::LongAudioEnd);
    w.updateTranslation(translation);
    QVERIFY(!w.isBusy());
}

void TstMeetingList::clickRowButton(int row, const char* name)
{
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
    QVERIFY(!log.contains(QStringLiteral("Number of records:")));

    // A meeting then cannot be stored: logged, nothing listed, and the
    // folder is left as it was.
    recordMeeting(QStringLiteral("said"), QStringLiteral("translated"));
    QVERIFY(logText().mid(logBefore.size()).contains(QStringLiteral("Insert failed:")));
    QCOMPARE(page.table()->rowCount(), 0);
    QCOMPARE(page.currentId(), -1);
    QVERIFY(QFileInfo(AppPaths::database()).isDir());
}

void TstMeetingList::storedMeetingIsAppendedAndCurrent()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("first meeting"), QStringLiteral("erste Sitzung"), 61);
    const QByteArray pcm = pcmOf(800, 3);
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    recordMeeting(QStringLiteral("second meeting"), QStringLiteral("zweite Sitzung"), 3600 + 2);

    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(rowTexts(1), (QStringList{"2025/06/03 14:05:09", "01:00:02", "second meeting"}));
    QCOMPARE(rowTexts(0), (QStringList{"2025/06/03 14:05:09", "00:01:01", "first meeting"}));
    MeetingDatabase db;
    QCOMPARE(db.ids(), (QList<int>{rowId(0), rowId(1)}));
    QCOMPARE(page.currentId(), rowId(1));
    const QVariantList stored = db.rows(QStringLiteral("SELECT meeting_name, meeting_time, meeting_content, "
                                                       "meeting_translate, meeting_AI, meeting_wav FROM users "
                                                       "WHERE id = ?"),
                                        {page.currentId()})
                                    .value(0);
    QCOMPARE(stored.size(), 6);
    QCOMPARE(stored.at(0).toString(), QStringLiteral("2025/06/03 14:05:09"));
    QCOMPARE(stored.at(1).toString(), QStringLiteral("01:00:02"));
    QCOMPARE(stored.at(2).toString(), QStringLiteral("second meeting"));
    QCOMPARE(stored.at(3).toString(), QStringLiteral("zweite Sitzung"));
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
    QCOMPARE(summaries.value(rowId(1)), page.minutes().summaryView()->toHtml());
    QVERIFY(page.minutes().summaryView()->toPlainText().contains(QStringLiteral("second meeting")));
}

void TstMeetingList::summaryLandsInNoOtherRecord_data()
{
    QTest::addColumn<bool>("deleteTheOpenRecord");
    QTest::newRow("a new recording after an open record") << false;
    QTest::newRow("the open record deleted") << true;
}

void TstMeetingList::summaryLandsInNoOtherRecord()
{
    QFETCH(bool, deleteTheOpenRecord);
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("budget"), QStringLiteral("Budget"));
    recordMeeting(QStringLiteral("roadmap"), QStringLiteral("Fahrplan"));
    MeetingDatabase db;
    QVERIFY(db.exec(QStringLiteral("UPDATE users SET meeting_AI = ?"), {QStringLiteral("<p>kept</p>")}));
    const QMap<int, QString> before = db.summaries();
    const int opened = rowId(0);
    clickRowButton(0, "openMeeting");
    QCOMPARE(page.currentId(), opened);

    if (deleteTheOpenRecord) {
        clickRowButton(0, "deleteMeeting");
        QCOMPARE(page.table()->rowCount(), 1);
        QCOMPARE(page.currentId(), opened);
        // The window still shows the deleted meeting.
        QCOMPARE(page.minutes().transcriptView()->toPlainText(), QStringLiteral("budget"));
    } else {
        page.minutes().setClock([] { return kStart; });
        page.minutes().recordButton()->click();
        QCOMPARE(page.currentId(), -1);
        page.minutes().updateMeetingContent(true, QStringLiteral("a new meeting"), XFYunWebApiDomestic::Finish);
    }
    page.minutes().findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE(m_summaries->count(), 1);
    QVERIFY(page.minutes().summaryView()->toPlainText().contains(QStringLiteral("Summary")));

    QMap<int, QString> expected = before;
    if (deleteTheOpenRecord)
        expected.remove(opened);
    QCOMPARE(db.summaries(), expected);
    if (!deleteTheOpenRecord)
        page.minutes().recordButton()->click();
}

void TstMeetingList::summaryWithoutTranscriptWritesNothing()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("said"), QStringLiteral("gesagt"));
    const int id = page.currentId();
    MeetingDatabase db;
    page.minutes().summaryView()->setHtml(QStringLiteral("<p>a summary of nothing</p>"));

    page.minutes().transcriptView()->clear();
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
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    recordMeeting(QStringLiteral("with audio"), QStringLiteral("mit Ton"));
    QFile::remove(AppPaths::soundPcm());
    recordMeeting(QStringLiteral("without audio"), QStringLiteral("ohne Ton"));
    MeetingDatabase db;
    QVERIFY(db.exec(QStringLiteral("UPDATE users SET meeting_AI = ? WHERE id = ?"),
                    {QStringLiteral("<h3>Points</h3><p>one &amp; two</p>"), rowId(0)}));
    MeetingMinutes& w = page.minutes();
    QVERIFY(!w.isVisible());

    clickRowButton(0, "openMeeting");
    QCOMPARE(page.currentId(), rowId(0));
    QVERIFY(w.isVisible());
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("with audio"));
    QCOMPARE(w.translationView()->toPlainText(), QStringLiteral("mit Ton"));
    QCOMPARE(w.summaryView()->toPlainText(), QStringLiteral("Points\none & two"));
    QCOMPARE(w.player().data(), wavOf(pcm));

    clickRowButton(1, "openMeeting");
    QCOMPARE(page.currentId(), rowId(1));
    QCOMPARE(w.transcriptView()->toPlainText(), QStringLiteral("without audio"));
    QCOMPARE(w.translationView()->toPlainText(), QStringLiteral("ohne Ton"));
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
    recordMeeting(QStringLiteral("kept"), QStringLiteral("behalten"));
    recordMeeting(QStringLiteral("gone elsewhere"), QStringLiteral("woanders"));
    clickRowButton(0, "openMeeting");
    page.minutes().hide();
    const int opened = page.currentId();
    MeetingDatabase db;
    QVERIFY(db.exec(QStringLiteral("DELETE FROM users WHERE id = ?"), {rowId(1)}));

    clickRowButton(1, "openMeeting");
    QCOMPARE(page.currentId(), opened);
    QVERIFY(!page.minutes().isVisible());
    QCOMPARE(page.minutes().transcriptView()->toPlainText(), QStringLiteral("kept"));
}

void TstMeetingList::createEmptiesTheWindow()
{
    MeetingList& page = buildPage();
    recordMeeting(QStringLiteral("stored"), QStringLiteral("gespeichert"));
    clickRowButton(0, "openMeeting");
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
        recordMeeting(QLatin1String(t), QStringLiteral("x"));
    const QList<int> ids = {rowId(0), rowId(1), rowId(2)};
    clickRowButton(2, "openMeeting");
    page.minutes().hide();
    BoxRecorder boxes;

    clickRowButton(1, "deleteMeeting");
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(page.table()->rowCount(), 2);
    QCOMPARE(rowTexts(0).at(2), QStringLiteral("one"));
    QCOMPARE(rowTexts(1).at(2), QStringLiteral("three"));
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
    recordMeeting(QStringLiteral("first"), QStringLiteral("erste"));
    recordMeeting(QStringLiteral("second"), QStringLiteral("zweite"));
    clickRowButton(0, "openMeeting");
    page.minutes().hide();
    const int opened = page.currentId();
    MeetingDatabase db;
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
        QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcmOf(100, 1)));
        recordMeeting(QStringLiteral("third"), QStringLiteral("dritte"));
        QVERIFY(!QFileInfo::exists(AppPaths::filePath(QStringLiteral("pcm2wav.wav"))));
    } else {
        page.minutes().findChild<el::Button*>(QStringLiteral("summary"))->click();
        QTRY_COMPARE(m_summaries->count(), 1);
    }

    const QString log = logText().mid(logBefore);
    QVERIFY2(log.contains(logged), qPrintable(log));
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
    const QString transcript = QStringLiteral("<b>&amp; budget</b>\nline two &lt;\n\nline four <a href=\"x\">x</a>");
    const QString translation = QStringLiteral("<i>Budget</i> &amp;\nZeile zwei");
    buildPage();
    recordMeeting(transcript, translation);
    MeetingDatabase db;
    QCOMPARE(db.value(QStringLiteral("SELECT meeting_content FROM users")).toString(), transcript);
    QCOMPARE(db.value(QStringLiteral("SELECT meeting_translate FROM users")).toString(), translation);

    // As after a restart: a new page over the same file lists and opens it.
    MeetingList& page = buildPage();
    QCOMPARE(page.table()->rowCount(), 1);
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
    QStringList translated;
    for (const QString& h : chinese)
        translated << QCoreApplication::translate("MeetingList", h.toUtf8().constData());
    QVERIFY(translated != chinese);
    const QString create = QCoreApplication::translate("MeetingList", "创建会议记录");
    QVERIFY(create != QStringLiteral("创建会议记录"));
    QTRY_COMPARE(page.createButton()->text(), create);
    QCOMPARE(headers(), translated);

    QCoreApplication::removeTranslator(&english);
    QTRY_COMPARE(page.createButton()->text(), QStringLiteral("创建会议记录"));
    QCOMPARE(headers(), chinese);
}

QTEST_MAIN(TstMeetingList)
#include "tst_meetinglist.moc"
