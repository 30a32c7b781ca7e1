// A meeting kept by the meeting page, from the mouse to the bin: the
// simulated mouse behind its receiver streams its microphone over the fake
// hidapi, the page's create button opens the minutes window, its record
// button runs the real meeting transcription against the speech stand-in,
// the translation stand-in translates it, and the page stores it with its
// recording and lists it; the vendor stand-in's summary lands in its record.
// A new page over the same database (as after a restart) lists it again and
// reopens it; it is exported and deleted. Pictures of the page and the
// window go to build/test-output/meeting-page-e2e.
#include "boxrecorder.h"
#include "controlcentrerig.h"
#include "core/setting/inifileinf.h"
#include "iflytekstandin.h"
#include "meetingdatabase.h"
#include "meetinglist.h"
#include "meetingprogram.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"
#include "widgettestkit.h"

#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

#include <memory>

namespace {
// What the dictation stand-in hears in the tone the mouse sends.
const QString kLive = QStringLiteral("今天的会议讨论预算");
const QString kWhole = QStringLiteral("今天的会议讨论预算。");
const QString kTranslation = QStringLiteral("[en] ") + kWhole;
const QDateTime kStart(QDate(2025, 9, 1), QTime(10, 0, 0));
constexpr int kWaitMs = 20000;
}

class TstMeetingPageE2E : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void meetingKeptFromMouseToDelete();

private:
    void picture(QWidget& widget, const QString& name);
    QPushButton* rowButton(MeetingList& page, int row, const char* name);

    MeetingProgram m_program;
    QString m_pictures;
};

void TstMeetingPageE2E::initTestCase()
{
    QVERIFY(m_program.setUp());
    m_pictures = WidgetTestKit::outputDir(QStringLiteral("meeting-page-e2e"));
}

void TstMeetingPageE2E::cleanupTestCase()
{
    m_program.tearDown();
}

void TstMeetingPageE2E::picture(QWidget& widget, const QString& name)
{
    const QImage image = widget.grab().toImage();
    QCOMPARE(image.size(), widget.size());
    QVERIFY(image.save(m_pictures + QLatin1Char('/') + name + QStringLiteral(".png")));
}

QPushButton* TstMeetingPageE2E::rowButton(MeetingList& page, int row, const char* name)
{
    QWidget* cell = page.table()->cellWidget(row, 3);
    return cell ? cell->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

void TstMeetingPageE2E::meetingKeptFromMouseToDelete()
{
    ControlCentreRig rig;
    QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("zh_cn"));
    rig.setVoiceSource(QStringLiteral("xunfei"));
    // The long-audio session hears two pieces while the mouse streams and
    // the last one at the end; a later connection hears nothing more.
    rig.dictationCn.setDefaultScript({});
    rig.dictationCn.setScript(0, {
        AsrScriptStep::sendAfter(5, IFlytekStandin::piece(1, QStringLiteral("今天的会议"), false, 1)),
        AsrScriptStep::sendAfter(15, IFlytekStandin::piece(2, QStringLiteral("讨论预算"), false, 1)),
        AsrScriptStep::sendOnEnd(IFlytekStandin::piece(3, QStringLiteral("。"), true, 2)),
    });
    auto centre = rig.build();
    QVERIFY(!QFileInfo::exists(AppPaths::database()));

    auto page = std::make_unique<MeetingList>(nullptr, centre.get());
    page->resize(960, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->table()->rowCount(), 0);
    picture(*page, QStringLiteral("0-no-meetings"));

    // --- Recorded from the mouse and stored ---
    page->newMeeting();
    MeetingMinutes* w = &page->minutes();
    QVERIFY(w->isVisible());
    w->resize(1280, 720);
    w->setClock([] { return kStart; });
    const int reportsBefore = m_program.sim.audioReportsSent();
    w->recordButton()->click();
    QVERIFY(w->isRecording());
    QTRY_VERIFY_WITH_TIMEOUT(m_program.sim.audioReportsSent() > reportsBefore + 200, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(w->transcriptView()->toPlainText(), kLive, kWaitMs);
    w->setClock([] { return kStart.addSecs(83); });
    w->recordButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(page->table()->rowCount(), 1, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(w->recordButton()->isEnabled(), kWaitMs);
    QCOMPARE(w->translationView()->toPlainText(), kTranslation);

    const QStringList listed = {page->table()->item(0, 0)->text(), page->table()->item(0, 1)->text(),
                                page->table()->item(0, 2)->text()};
    QCOMPARE(listed, (QStringList{QStringLiteral("2025/09/01 10:00:00"), QStringLiteral("00:01:23"), kWhole}));
    const int id = rowButton(*page, 0, "openMeeting")->property("id").toInt();
    QCOMPARE(page->currentId(), id);
    const QByteArray pcm = TestEnv::readFile(AppPaths::soundPcm());
    QVERIFY(pcm.size() > 200 * 240);
    MeetingDatabase db;
    const QVariantList stored =
        db.rows(QStringLiteral("SELECT meeting_content, meeting_translate, meeting_wav FROM users WHERE id = ?"), {id})
            .value(0);
    QCOMPARE(stored.value(0).toString(), kWhole);
    QCOMPARE(stored.value(1).toString(), kTranslation);
    const QByteArray wav = stored.value(2).toByteArray();
    QCOMPARE(wav.left(4), QByteArray("RIFF"));
    QCOMPARE(wav.mid(44), pcm);
    QCOMPARE(w->player().data(), wav);

    // The summary lands in the record.
    QSignalSpy summaries(w, &MeetingMinutes::aiSummaryFinish);
    w->findChild<el::Button*>(QStringLiteral("summary"))->click();
    QTRY_COMPARE_WITH_TIMEOUT(summaries.count(), 1, kWaitMs);
    const QString summary = db.summaries().value(id);
    QCOMPARE(summary, w->summaryView()->toHtml());
    picture(*w, QStringLiteral("1-recorded"));
    picture(*page, QStringLiteral("2-listed"));
    w->hide();

    // --- As after a restart: a new page over the same file ---
    page.reset();
    page = std::make_unique<MeetingList>(nullptr, centre.get());
    page->resize(960, 600);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(page->table()->rowCount(), 1);
    QCOMPARE(page->table()->item(0, 2)->text(), kWhole);
    QCOMPARE(page->currentId(), -1);
    w = &page->minutes();
    QVERIFY(!w->isVisible());
    rowButton(*page, 0, "openMeeting")->click();
    QVERIFY(w->isVisible());
    QCOMPARE(page->currentId(), id);
    QCOMPARE(w->transcriptView()->toPlainText(), kWhole);
    QCOMPARE(w->translationView()->toPlainText(), kTranslation);
    QVERIFY2(w->summaryView()->toPlainText().startsWith(QStringLiteral("Summary\n") + kWhole),
             qPrintable(w->summaryView()->toPlainText()));
    QCOMPARE(w->player().data(), wav);
    w->resize(1280, 720);
    picture(*w, QStringLiteral("3-reopened"));

    // --- Exported ---
    const QString exported = rig.env.path(QStringLiteral("meeting.doc"));
    w->setSaveDialog([&exported](QWidget*, const QString&, const QString&, const QString&) { return exported; });
    {
        BoxRecorder boxes;
        w->findChild<el::Button*>(QStringLiteral("transcriptExport"))->click();
        QCOMPARE(boxes.boxes.size(), 1);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("成功"));
    }
    const QString document = QString::fromUtf8(TestEnv::readFile(exported));
    QVERIFY2(document.contains(QStringLiteral("<div>") + kWhole + QStringLiteral("</div>")), qPrintable(document));
    w->hide();

    // --- Deleted, without a question ---
    {
        BoxRecorder boxes;
        rowButton(*page, 0, "deleteMeeting")->click();
        QVERIFY(boxes.boxes.isEmpty());
    }
    QCOMPARE(page->table()->rowCount(), 0);
    QCOMPARE(db.ids(), QList<int>());
    picture(*page, QStringLiteral("4-deleted"));

    page.reset();
    centre.reset();
}

QTEST_MAIN(TstMeetingPageE2E)
#include "tst_meetingpagee2e.moc"
