// The meeting window's own work, on a control centre against the stand-ins:
// the recording length and its wrap, the exports (file names, the exact
// document, failures), copying, the AI summary against the vendor
// stand-in's meeting-summary route (sessions, failures), and its texts
// through a language change.
#include "boxrecorder.h"
#include "meetingcase.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"
#include "widgettestkit.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTextBrowser>
#include <QTranslator>
#include <QtTest>

#include <curl/curl.h>

namespace {
const QDateTime kStart(QDate(2025, 3, 14), QTime(9, 30, 0));

// Reads the whole log afresh on each call, including lines from earlier cases, so callers compare
// counts taken before and after an action.
QString logText() { return QString::fromUtf8(TestEnv::readFile(AppPaths::logFile())); }

QString readText(const QString& path)
{
    // UTF-8 is also the charset the exported documents declare in their head.
    return QString::fromUtf8(TestEnv::readFile(path));
}
}

class TstMeetingWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void lengthOfARecording_data();
    void lengthOfARecording();
    void exportFileNames_data();
    void exportFileNames();
    void transcriptExportIsEscapedText();
    void translationAndSummaryExportsKeepTheirHtml();
    void exportThatCannotBeWrittenWarns();
    void cancelledExportWritesNothing();
    void copyPutsPlainTextOnTheClipboard();
    void summaryOfTheTranscript();
    void failedSummaryLeavesTheView_data();
    void failedSummaryLeavesTheView();
    void lateSummaryOfAnEarlierMeetingIsDropped();
    void summaryViewFollowsNoLink();
    void languageChangeWhileRecording();

private:
    // Reset by hand in cleanupTestCase: the destructor of this object would run after
    // curl_global_cleanup.
    std::unique_ptr<MeetingCase> m_case;
};

void TstMeetingWindow::initTestCase()
{
    // Comes before the case is started, since libcurl wants its global setup done before other
    // threads may use it.
    curl_global_init(CURL_GLOBAL_ALL);
    QVERIFY(WidgetTestKit::setUpApplication(false));
    m_case = std::make_unique<MeetingCase>();
    QVERIFY(m_case->start());
}

void TstMeetingWindow::cleanupTestCase()
{
    // The order matters: first the case with its window and server goes, then tasks left in the
    // thread pool finish, and then libcurl is torn down. A pool task still using libcurl after the
    // global cleanup would be undefined.
    m_case.reset();
    QThreadPool::globalInstance()->waitForDone();
    curl_global_cleanup();
}

void TstMeetingWindow::init()
{
    m_case->build();
    // Cases expect exactly one dialog, so entries from an earlier case or data row must be gone.
    // The empty saveAnswer is also what cancelledExportWritesNothing relies on.
    m_case->dialogs.clear();
    m_case->saveAnswer.clear();
    // A case that fails between turning the hold on and off would otherwise leave later cases
    // waiting for replies.
    m_case->rig.https.setHoldReplies(false);
}

// QTRY_COMPARE keeps the event loop running while it polls, so replies still on their way can be
// handled before the next init.
void TstMeetingWindow::cleanup()
{
    // No summary may reach the next case's window.
    QTRY_COMPARE(m_case->window->pendingSummaries(), 0);
}

void TstMeetingWindow::lengthOfARecording_data()
{
    // The column type must match QFETCH exactly, hence the qint64 casts in the rows: a plain int
    // would be refused at run time.
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("length");
    QTest::newRow("nothing") << qint64(0) << "00:00:00";
    QTest::newRow("a minute and a bit") << qint64(61) << "00:01:01";
    QTest::newRow("just under a day") << qint64(86399) << "23:59:59";
    // The length is shown as a time of day, so whole days drop out: 86400 s gives 00:00:00, and 25
    // hours are 90000 s, less 86400 leaves 3600 s, or 01:00:00.
    QTest::newRow("a day wraps") << qint64(86400) << "00:00:00";
    QTest::newRow("25 hours") << qint64(25 * 3600) << "01:00:00";
}

void TstMeetingWindow::lengthOfARecording()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, length);
    MeetingMinutes& w = *m_case->window;
    // The injected clock answers kStart at the first click and kStart plus the row's seconds at
    // the second, so a 25-hour recording takes no real time.
    w.setClock([] { return kStart; });
    w.recordButton()->click();
    QCOMPARE(w.startTime(), kStart);
    // The length stays empty while recording runs and is filled by the stop click, before that
    // click returns: the check below does not wait.
    QCOMPARE(w.lengthText(), QString());
    QCOMPARE(m_case->started->count(), 1);
    w.setClock([seconds] { return kStart.addSecs(seconds); });
    const int logged = logText().count(QStringLiteral("会议时长："));
    w.recordButton()->click();
    QCOMPARE(w.lengthText(), length);
    const QString log = logText();
    QCOMPARE(log.count(QStringLiteral("会议时长：")), logged + 1);
    // QDebug puts quotes around a QString and a space before it, which is why the expected text
    // has both.
    QVERIFY(log.contains(QStringLiteral("会议时长： \"%1\"").arg(length)));
    // Stopping must leave the start time alone, although the clock has moved on by then.
    QCOMPARE(w.startTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss")), QStringLiteral("2025/03/14 09:30:00"));
}

void TstMeetingWindow::exportFileNames_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "minutes" << "minutes.doc";
    QTest::newRow(".doc") << "minutes.doc" << "minutes.doc";
    QTest::newRow(".DOCX kept") << "minutes.DOCX" << "minutes.DOCX";
    QTest::newRow(".Doc kept") << "minutes.Doc" << "minutes.Doc";
    // Only the end of the name counts, without regard to case. Anything not ending in a Word
    // extension gets .doc appended, never swapped in: minutes.txt becomes minutes.txt.doc, and
    // minutes.doc.bak becomes minutes.doc.bak.doc.
    QTest::newRow("another extension") << "minutes.txt" << "minutes.txt.doc";
    QTest::newRow(".doc inside the name") << "minutes.doc.bak" << "minutes.doc.bak.doc";
}

void TstMeetingWindow::exportFileNames()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // A folder for each row, named after its tag, lets the listing below prove that exactly one
    // file was written, with no second one under the name as chosen.
    const QString folder = m_case->rig.env.path(QStringLiteral("exports-") + QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    m_case->saveAnswer = folder + QLatin1Char('/') + chosen;
    m_case->window->transcriptView()->setPlainText(QStringLiteral("said"));
    // Must exist before the click, because the export raises its message box during it.
    BoxRecorder boxes;
    m_case->window->findChild<el::Button*>(QStringLiteral("transcriptExport"))->click();

    QCOMPARE(m_case->dialogs.size(), 1);
    QCOMPARE(m_case->dialogs.at(0),
             (QStringList{QStringLiteral("导出Word文档"), QDir::homePath(), QStringLiteral("Word 文档 (*.doc *.docx)")}));
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).kind, MessageBoxSeam::Box::Information);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("成功"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("文档已成功导出到:\n") + folder + QLatin1Char('/') + written);
}

void TstMeetingWindow::transcriptExportIsEscapedText()
{
    // Given without an extension, so the file to read back is transcript.doc.
    m_case->saveAnswer = m_case->rig.env.path(QStringLiteral("transcript"));
    m_case->window->transcriptView()->setPlainText(QStringLiteral("a<b & c>d\n第二行 \"q\""));
    BoxRecorder boxes;
    m_case->window->findChild<el::Button*>(QStringLiteral("transcriptExport"))->click();
    // Compared as a whole, so a change to the template has to be repeated here. The transcript
    // goes in as escaped plain text: a<b & c>d becomes a&lt;b &amp; c&gt;d, quotes become &quot;,
    // and the line break stays a bare newline.
    const QString expected = QStringLiteral(
        "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
        "<html>\n"
        "<head>\n"
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n"
        "<title>实时会议内容</title>\n"
        "<style>\n"
        "body { font-family: 'Microsoft YaHei', Arial, sans-serif; }\n"
        "h1 { color: #0066cc; }\n"
        "table { border-collapse: collapse; width: 100%; }\n"
        "th, td { border: 1px solid #ddd; padding: 8px; text-align: left; }\n"
        "th { background-color: #f2f2f2; }\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<h1>实时会议内容</h1>\n"
        "<div>a&lt;b &amp; c&gt;d\n第二行 &quot;q&quot;</div>\n"
        "</body>\n"
        "</html>");
    QCOMPARE(readText(m_case->saveAnswer + QStringLiteral(".doc")), expected);
    QCOMPARE(boxes.boxes.size(), 1);
}

void TstMeetingWindow::translationAndSummaryExportsKeepTheirHtml()
{
    MeetingMinutes& w = *m_case->window;
    // The view's toHtml() already escapes this < sign, so the export must insert that HTML as it
    // is; escaping it again would show the markup as text.
    w.translationView()->setPlainText(QStringLiteral("x < y"));
    w.summaryView()->setHtml(QStringLiteral("<h3>Summary</h3><p>one &amp; two</p>"));
    BoxRecorder boxes;
    const QList<QPair<const char*, QTextBrowser*>> exports = {{"translationExport", w.translationView()},
                                                             {"summaryExport", w.summaryView()}};
    // Same order as the exports above; the loop pairs them by index.
    const QStringList titles = {QStringLiteral("Conference translation"), QStringLiteral("AI会议总结")};
    for (int i = 0; i < exports.size(); ++i) {
        // The name already ends in .docx, so the file is written under exactly this path.
        m_case->saveAnswer = m_case->rig.env.path(QStringLiteral("html%1.docx").arg(i));
        w.findChild<el::Button*>(QLatin1String(exports[i].first))->click();
        const QString written = readText(m_case->saveAnswer);
        QVERIFY2(written.contains(QStringLiteral("<title>") + titles[i] + QStringLiteral("</title>")), qPrintable(written));
        QVERIFY(written.contains(QStringLiteral("<h1>") + titles[i] + QStringLiteral("</h1>")));
        QVERIFY(written.contains(QStringLiteral("<div>") + exports[i].second->toHtml() + QStringLiteral("</div>\n</body>")));
    }
    QCOMPARE(boxes.boxes.size(), 2);
}

void TstMeetingWindow::exportThatCannotBeWrittenWarns()
{
    // A folder stands where the file should go (file modes do not stop root).
    const QString blocked = m_case->rig.env.path(QStringLiteral("taken.doc"));
    QVERIFY(QDir().mkpath(blocked));
    // The parent folder does not exist and the export does not create it. The name also gets .doc
    // appended, hence the path checked at the end.
    const QString noFolder = m_case->rig.env.path(QStringLiteral("missing/notes"));
    for (const QString& target : {blocked, noFolder}) {
        m_case->saveAnswer = target;
        m_case->window->transcriptView()->setPlainText(QStringLiteral("said"));
        // A new recorder for each target, so the count of one holds for both rounds.
        BoxRecorder boxes;
        m_case->window->findChild<el::Button*>(QStringLiteral("transcriptExport"))->click();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.at(0).kind, MessageBoxSeam::Box::Warning);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("错误"));
        QVERIFY2(boxes.boxes.at(0).text.startsWith(QStringLiteral("无法创建文件: ")), qPrintable(boxes.boxes.at(0).text));
        // Something must follow the prefix; its wording is left open.
        QVERIFY(boxes.boxes.at(0).text.size() > QStringLiteral("无法创建文件: ").size());
    }
    QVERIFY(QFileInfo(blocked).isDir());
    QVERIFY(!QFileInfo::exists(noFolder + QStringLiteral(".doc")));
}

// init left saveAnswer empty, which is what Qt's save dialog returns when cancelled. The one
// recorded dialog shows that the export did get as far as asking.
void TstMeetingWindow::cancelledExportWritesNothing()
{
    m_case->window->transcriptView()->setPlainText(QStringLiteral("said"));
    BoxRecorder boxes;
    // The folder may hold files already, so the listing is compared with itself rather than with
    // an empty one.
    const QStringList before = QDir(m_case->rig.env.appDir()).entryList(QDir::Files);
    m_case->window->findChild<el::Button*>(QStringLiteral("summaryExport"))->click();
    QCOMPARE(m_case->dialogs.size(), 1);
    QCOMPARE(boxes.boxes.size(), 0);
    QCOMPARE(QDir(m_case->rig.env.appDir()).entryList(QDir::Files), before);
}

void TstMeetingWindow::copyPutsPlainTextOnTheClipboard()
{
    MeetingMinutes& w = *m_case->window;
    // Set as plain text, so the tags are ordinary characters and must be copied too. The summary
    // is set as HTML: its tags vanish and the paragraph break becomes a newline, giving "Sum\nup".
    w.transcriptView()->setPlainText(QStringLiteral("<b>said</b>"));
    w.translationView()->setPlainText(QStringLiteral("translated"));
    w.summaryView()->setHtml(QStringLiteral("<h3>Sum</h3><p>up</p>"));
    const QList<QPair<const char*, QString>> copies = {
        {"transcriptCopy", QStringLiteral("<b>said</b>")},
        {"translationCopy", QStringLiteral("translated")},
        {"summaryCopy", QStringLiteral("Sum\nup")},
    };
    for (const auto& c : copies) {
        // Without this, the text of the previous round could stand in for a copy that did nothing.
        QApplication::clipboard()->clear();
        w.findChild<el::Button*>(QLatin1String(c.first))->click();
        QCOMPARE(QApplication::clipboard()->text(), c.second);
    }
}

void TstMeetingWindow::summaryOfTheTranscript()
{
    MeetingMinutes& w = *m_case->window;
    // The count before the click is also the index of the request the click causes.
    const int before = m_case->rig.https.requestCount();
    // The markup characters must survive both the form encoding and the rendered reply. The text
    // is 14 characters long, so the view ends in "14 characters".
    const QString transcript = QStringLiteral("预算会议 <开始> & 结束");
    w.transcriptView()->setPlainText(transcript);
    w.findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE(m_case->summaries->count(), 1);
    // Checked without waiting: the pending count is already down once the finish signal has been
    // seen.
    QCOMPARE(w.pendingSummaries(), 0);
    const StubRequest request = m_case->rig.https.requests().at(before);
    QCOMPARE(request.path, QByteArray("/api/content/v1/meeting_summary"));
    QCOMPARE(request.formField(QStringLiteral("meeting_content")), transcript);
    // The stand-in's reply is HTML: the view renders it.
    QCOMPARE(w.summaryView()->toPlainText(),
             QStringLiteral("Summary\n%1\n%2 characters").arg(transcript).arg(transcript.size()));
}

void TstMeetingWindow::failedSummaryLeavesTheView_data()
{
    QTest::addColumn<QString>("transcript");
    QTest::addColumn<bool>("scripted");
    QTest::addColumn<StubReply>("reply");
    QTest::newRow("empty transcript: the stand-in's 400") << QString() << false << StubReply();
    QTest::newRow("500 page") << "said" << true << StubReply::text("<h1>busy</h1>", 500);
    // A success status is not enough: an empty body counts as a failure too.
    QTest::newRow("empty 200") << "said" << true << StubReply::text("", 200);
    QTest::newRow("closed without a reply") << "said" << true << StubReply::closeWithoutReply();
    QTest::newRow("cut short") << "said" << true << StubReply::closeAfterPartial("<p>half a summary</p>", 8);
}

void TstMeetingWindow::failedSummaryLeavesTheView()
{
    QFETCH(QString, transcript);
    QFETCH(bool, scripted);
    QFETCH(StubReply, reply);
    MeetingMinutes& w = *m_case->window;
    const int before = m_case->rig.https.requestCount();
    w.transcriptView()->setPlainText(transcript);
    w.summaryView()->setHtml(QStringLiteral("<p>stored summary</p>"));
    // Read back from the view, because Qt rewrites the HTML it is given and the string passed in
    // would not compare equal.
    const QString shown = w.summaryView()->toHtml();
    if (scripted)
        m_case->rig.https.queueReply(reply);
    w.findChild<el::Button*>(QStringLiteral("summary"))->click();
    // Waits for the pending count, since a failed summary emits no finish signal to wait for.
    QTRY_COMPARE(w.pendingSummaries(), 0);
    // Exactly one request: a failure is not retried, and even an empty transcript is sent.
    QCOMPARE(m_case->rig.https.requestCount(), before + 1);
    QCOMPARE(m_case->summaries->count(), 0);
    QCOMPARE(w.summaryView()->toHtml(), shown);
}

void TstMeetingWindow::lateSummaryOfAnEarlierMeetingIsDropped()
{
    MeetingMinutes& w = *m_case->window;
    StubHttpsServer& server = m_case->rig.https;
    w.transcriptView()->setPlainText(QStringLiteral("the first meeting"));
    // Held replies let the case choose when each answer arrives, whatever the timing of the
    // threads.
    server.setHoldReplies(true);
    const int first = server.requestCount();
    w.findChild<el::Button*>(QStringLiteral("summary"))->click();
    // The first request must have reached the server before recording starts, or it would not
    // belong to the earlier meeting.
    QVERIFY(server.waitForRequests(first + 1));

    // A new recording begins while the first summary is on its way.
    w.recordButton()->click();
    QVERIFY(w.isRecording());
    w.transcriptView()->setPlainText(QStringLiteral("the second meeting"));
    w.findChild<el::Button*>(QStringLiteral("summary"))->click();
    QVERIFY(server.waitForRequests(first + 2));

    // A request can be counted before its reply is held, so wait for the reply itself before
    // releasing it.
    QTRY_VERIFY(server.heldReplies().contains(first));
    QVERIFY(server.releaseReply(first));
    // Falling from two to one shows that the first reply has been dealt with; only then do the
    // missing signal and the empty view prove it was dropped.
    QTRY_COMPARE(w.pendingSummaries(), 1);
    QCOMPARE(m_case->summaries->count(), 0);
    QCOMPARE(w.summaryView()->toPlainText(), QString());

    // The second request was made after recording began, so its reply is shown.
    QTRY_VERIFY(server.heldReplies().contains(first + 1));
    QVERIFY(server.releaseReply(first + 1));
    QTRY_COMPARE(m_case->summaries->count(), 1);
    QVERIFY(w.summaryView()->toPlainText().contains(QStringLiteral("the second meeting")));
    server.setHoldReplies(false);
    w.recordButton()->click();
}

void TstMeetingWindow::summaryViewFollowsNoLink()
{
    MeetingMinutes& w = *m_case->window;
    const QString target = m_case->rig.env.path(QStringLiteral("elsewhere.html"));
    // The link's target really exists, so following it would replace the text in the view.
    QVERIFY(TestEnv::writeFile(target, "<p>LEAKED</p>"));
    w.summaryView()->setHtml(QStringLiteral("<p style=\"font-size: 40px\"><a href=\"%1\">see the notes</a></p>")
                                 .arg(QUrl::fromLocalFile(target).toString()));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Position 3 lies at the end of "see", inside the link, and the large font gives the click a
    // wide target. The window must be shown first so that the text is laid out.
    QTextCursor onLink(w.summaryView()->document());
    onLink.setPosition(3);
    const QPoint at = w.summaryView()->cursorRect(onLink).center();
    QTest::mouseClick(w.summaryView()->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    QCOMPARE(w.summaryView()->toPlainText(), QStringLiteral("see the notes"));
    // QTextBrowser sets its source when it follows a link, so an empty one shows that it stayed
    // put.
    QCOMPARE(w.summaryView()->source(), QUrl());
    w.hide();
}

void TstMeetingWindow::languageChangeWhileRecording()
{
    MeetingMinutes& w = *m_case->window;
    QCOMPARE(w.recordButton()->text(), QStringLiteral("开始记录"));
    w.recordButton()->click();
    QCOMPARE(w.recordButton()->text(), QStringLiteral("停止记录"));

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/i18n/pexora_en_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&english));  // posts the language change
    const QString stop = QCoreApplication::translate("MeetingMinutes", "停止记录");
    // translate() returns the source text when it finds no translation; without this check the
    // comparisons could pass with nothing translated.
    QVERIFY(stop != QStringLiteral("停止记录"));
    // The language change is a posted event, so the new text appears only once the event loop
    // runs.
    QTRY_COMPARE(w.recordButton()->text(), stop);
    QCOMPARE(w.findChild<el::Button*>(QStringLiteral("summary"))->toolTip(),
             QCoreApplication::translate("MeetingMinutes", "AI Summary"));
    QCOMPARE(w.windowTitle(), QCoreApplication::translate("MeetingMinutes", "会议实录"));
    QVERIFY(w.windowTitle() != QStringLiteral("会议实录"));

    w.recordButton()->click();
    // The label set by a later click must be in the new language as well, not just the texts
    // present at the change.
    QCOMPARE(w.recordButton()->text(), QCoreApplication::translate("MeetingMinutes", "开始记录"));
    QCoreApplication::removeTranslator(&english);
    // Removing the translator posts another language change; waiting for it here keeps it out of
    // later checks.
    QTRY_COMPARE(w.windowTitle(), QStringLiteral("会议实录"));
}

QTEST_MAIN(TstMeetingWindow)
#include "tst_meetingwindow.moc"
