/*
 * Runs one meeting at a time through a phase machine: recording, waiting for the end notice,
 * waiting for the translation, storing, and back to idle. Button clicks, control centre signals
 * and one shared timer drive it, and each handler checks the phase first, so a late or stray event
 * changes nothing. The text views are the only store of the transcript and translation: results
 * are merged into them, and the reported meeting is read back from them. Summaries run beside this
 * on the thread pool and are matched to the shown meeting by a session number that goes up
 * whenever the views change hands.
 */
#include "meetingminutes.h"

#include "business/funcontrolcenter.h"
#include "core/audio/recordingwav.h"
#include "core/vendor/vendorserver.h"
#include "meetingdocument.h"
#include "meetingsummary.h"
#include "meetingtranscript.h"
#include "utils/apppaths.h"
#include "widget/el/button.h"
#include "widget/el/icontable.h"
#include "widget/formitem.h"
#include "widget/messageboxseam.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QFutureWatcher>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QThreadPool>
#include <QTime>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {
QString defaultSaveDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter)
{
    // Returns a null string when the user cancels, which exportToWord takes as "do not export".
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

// Replacing the text puts the view back at its top, so the scroll bar is moved to the end
// afterwards and the newest words stay visible.
void showPlainText(QTextBrowser* view, const QString& text)
{
    view->setPlainText(text);
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
}
}

// The order matters: setUpUi reads the style strings, the connects need the buttons it creates,
// and retranslateUi writes into its labels, so it comes last.
MeetingMinutes::MeetingMinutes(FunControlCenter* centre)
    : QWidget(nullptr)
    , m_clock([] { return QDateTime::currentDateTime(); })
    , m_saveDialog(&defaultSaveDialog)
{
    if (centre) {
        m_centre = centre;
    } else {
        m_centre = FunControlCenter::getInstance().data();
    }
    // Done before the control centre is connected: a queued connection can carry a custom argument
    // type only when Qt's meta-type system knows it.
    XFYunWebApiDomestic::registerResultType();

    panelStyle = QStringLiteral("border-radius: 4px;background-color: #fff;padding: 10px;");
    viewStyle = QStringLiteral(
        "QTextBrowser {border-radius: 2px;font-size: 14px;background-color: #f9f9f9;border-radius: 2px;"
        "font-size: 14px;background-color: #f9f9f9;}QScrollBar:vertical {    width: 12px;    background: "
        "#e0e0e0;}QScrollBar::handle:vertical {    background: #3498db;    border-radius: 6px;    max-height: "
        "5px;}QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {    background: none;}");
    labelStyle = QStringLiteral("font-weight: bold;font-size: 14px;padding: 6;");
    setMinimumSize(1280, 720);
    setUpUi();

    // One timer serves both waits of a stopped meeting, as the phase tells onStoreWaitOver which
    // one ran out. Single shot, so a wait ends once; calling start() again begins a full new wait.
    m_storeWait.setSingleShot(true);
    m_storeWait.setInterval(kStoreWaitMs);
    connect(&m_storeWait, &QTimer::timeout, this, &MeetingMinutes::onStoreWaitOver);

    connect(recordBtn, &QPushButton::clicked, this, &MeetingMinutes::toggleRecording);
    connect(aiSummaryBtn, &QPushButton::clicked, this, &MeetingMinutes::generateSummary);
    connect(contentCopyBtn, &QPushButton::clicked, this, &MeetingMinutes::copyMeetingContent);
    connect(translateCopyBtn, &QPushButton::clicked, this, &MeetingMinutes::copyMeetingTranslateContent);
    connect(aiSummaryCopyBtn, &QPushButton::clicked, this, &MeetingMinutes::copyMeetingAiSummaryContent);
    connect(contentExportBtn, &QPushButton::clicked, this, &MeetingMinutes::exportLeftContentToWord);
    connect(translateExportBtn, &QPushButton::clicked, this, &MeetingMinutes::exportRightTopToWord);
    connect(aiSummaryExportBtn, &QPushButton::clicked, this, &MeetingMinutes::exportRightBottomToWord);
    connect(playBtn, &QPushButton::clicked, &m_player, &AudioPlayer::play);
    connect(pauseBtn, &QPushButton::clicked, &m_player, &AudioPlayer::pause);
    connect(stopBtn, &QPushButton::clicked, &m_player, &AudioPlayer::stop);

    if (m_centre) {
        connect(m_centre, &FunControlCenter::showMeetingText, this, &MeetingMinutes::updateMeetingContent);
        connect(m_centre, &FunControlCenter::meetingTraCallbackFor, this, &MeetingMinutes::onTranslationFor);
        connect(m_centre, &FunControlCenter::meetingTraFailedFor, this, &MeetingMinutes::onTranslationFailedFor);
    } else {
        qWarning() << "MeetingMinutes: no control centre; meetings cannot be recorded";
    }
    retranslateUi();
}

MeetingMinutes::~MeetingMinutes() = default;

// --- Layout ---

QFrame* MeetingMinutes::newPanel()
{
    // The window is only the first parent; the layout that takes the panel in setUpUi settles its
    // place. All four panels share one object name, which works because each carries its own style
    // sheet.
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("meetingPanel"));
    // Scoped to the panel itself, so its padding and corners do not reach
    // the labels, buttons and views inside it.
    panel->setStyleSheet(QStringLiteral("QFrame#meetingPanel {") + panelStyle + QLatin1Char('}'));
    auto* shadow = new QGraphicsDropShadowEffect(panel);
    shadow->setBlurRadius(8);
    shadow->setColor(QColor(0, 0, 0, 30));
    shadow->setOffset(0, 2);
    panel->setGraphicsEffect(shadow);
    return panel;
}

// Returns a layout without a parent, so the caller must add it to a panel's layout, which then
// owns it and moves the label and buttons into that panel. The stretch keeps the label left and
// pushes the buttons right, in list order.
QHBoxLayout* MeetingMinutes::newPanelHeader(QLabel* label, const QList<el::Button*>& buttons)
{
    auto* header = new QHBoxLayout;
    label->setStyleSheet(labelStyle);
    header->addWidget(label);
    header->addStretch();
    for (el::Button* b : buttons)
        header->addWidget(b);
    return header;
}

// Builds the widgets first and arranges them afterwards. No visible text is set here;
// retranslateUi does that, so a language change needs no rebuild.
void MeetingMinutes::setUpUi()
{
    using el::Button;
    const auto circle = [this](int glyph) { return new Button(glyph, Button::BT_Default, Button::BS_Circle, this); };
    const auto newView = [this](const char* name) {
        auto* view = new QTextBrowser(this);
        view->setObjectName(QLatin1String(name));
        view->setStyleSheet(viewStyle);
        return view;
    };

    meetingContentBrowser = newView("transcriptView");
    meetingTranslateBrowser = newView("translationView");
    aiSummaryBrowser = newView("summaryView");
    // The summary is the server's HTML: shown, but its links lead nowhere.
    aiSummaryBrowser->setOpenLinks(false);
    aiSummaryBrowser->setOpenExternalLinks(false);

    titleLabel = new QLabel(this);
    meetingContentLabel = new QLabel(this);
    playbackLabel = new QLabel(this);
    translateLabel = new QLabel(this);
    aiSummaryLabel = new QLabel(this);

    contentCopyBtn = new Button(el::fa::copy, Button::BT_Default, Button::BS_Round, this);
    contentExportBtn = circle(el::fa::fileWord);
    playBtn = circle(el::fa::play);
    pauseBtn = circle(el::fa::pause);
    stopBtn = circle(el::fa::stop);
    translateCopyBtn = circle(el::fa::copy);
    translateExportBtn = circle(el::fa::fileWord);
    aiSummaryCopyBtn = circle(el::fa::copy);
    aiSummaryBtn = circle(el::fa::cloudArrowUp);
    aiSummaryExportBtn = circle(el::fa::fileWord);
    recordBtn = new Button(QString(), el::fa::play, Button::BT_Default, Button::BS_Default, this);

    // Object names let code outside the class find a button with findChild, whatever the interface
    // language is. A button added above needs an entry here to be found the same way.
    const QList<QPair<el::Button*, const char*>> names = {
        {contentCopyBtn, "transcriptCopy"},   {contentExportBtn, "transcriptExport"},
        {playBtn, "play"},                    {pauseBtn, "pause"},
        {stopBtn, "stop"},                    {translateCopyBtn, "translationCopy"},
        {translateExportBtn, "translationExport"}, {aiSummaryCopyBtn, "summaryCopy"},
        {aiSummaryBtn, "summary"},            {aiSummaryExportBtn, "summaryExport"},
        {recordBtn, "record"},
    };
    for (const auto& n : names)
        n.first->setObjectName(QLatin1String(n.second));

    auto* mainLayout = new QVBoxLayout(this);
    mainLayout->setAlignment(Qt::AlignTop);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new FormItem(titleLabel, nullptr, FormItem::FT_P1, 240, 240, this));
    titleRow->addStretch();
    mainLayout->addLayout(titleRow);

    auto* contentRow = new QHBoxLayout;
    contentRow->setSpacing(10);
    QFrame* transcriptPanel = newPanel();
    auto* transcriptLayout = new QVBoxLayout(transcriptPanel);
    transcriptLayout->addLayout(newPanelHeader(meetingContentLabel, {contentCopyBtn, contentExportBtn}));
    transcriptLayout->addWidget(meetingContentBrowser);
    // The same stretch of 1 as the right column below, so the two halves share the width equally.
    contentRow->addWidget(transcriptPanel, 1);

    auto* rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(10);
    QFrame* playbackPanel = newPanel();
    auto* playbackLayout = new QVBoxLayout(playbackPanel);
    playbackLayout->addLayout(newPanelHeader(playbackLabel, {playBtn, pauseBtn, stopBtn}));
    // No stretch, unlike the two panels that follow: playback keeps its natural height, and
    // translation and summary split what is left evenly.
    rightColumn->addWidget(playbackPanel);
    QFrame* translationPanel = newPanel();
    auto* translationLayout = new QVBoxLayout(translationPanel);
    translationLayout->addLayout(newPanelHeader(translateLabel, {translateCopyBtn, translateExportBtn}));
    translationLayout->addWidget(meetingTranslateBrowser);
    rightColumn->addWidget(translationPanel, 1);
    QFrame* summaryPanel = newPanel();
    auto* summaryLayout = new QVBoxLayout(summaryPanel);
    summaryLayout->addLayout(newPanelHeader(aiSummaryLabel, {aiSummaryCopyBtn, aiSummaryBtn, aiSummaryExportBtn}));
    summaryLayout->addWidget(aiSummaryBrowser);
    rightColumn->addWidget(summaryPanel, 1);
    contentRow->addLayout(rightColumn, 1);
    mainLayout->addLayout(contentRow, 1);

    auto* controlRow = new QHBoxLayout;
    controlRow->setContentsMargins(0, 10, 0, 0);
    controlRow->setAlignment(Qt::AlignCenter);
    controlRow->addWidget(recordBtn);
    mainLayout->addLayout(controlRow);
}

// Needs the widgets from setUpUi. Runs at the end of the constructor and again on each language
// change, also during a meeting, so the record button's text is chosen from the current phase.
void MeetingMinutes::retranslateUi()
{
    setWindowTitle(tr("会议实录"));
    titleLabel->setText(tr("会议实录"));
    meetingContentLabel->setText(tr("实时会议内容"));
    playbackLabel->setText(tr("Meeting recording"));
    translateLabel->setText(tr("Conference translation"));
    aiSummaryLabel->setText(tr("AI会议总结"));
    contentCopyBtn->setToolTip(tr("Copy to clipboard"));
    contentExportBtn->setToolTip(tr("Export to Word"));
    aiSummaryCopyBtn->setToolTip(tr("Copy to clipboard"));
    aiSummaryBtn->setToolTip(tr("AI Summary"));
    aiSummaryExportBtn->setToolTip(tr("Export to word"));
    playBtn->setToolTip(tr("Play"));
    pauseBtn->setToolTip(tr("Pause"));
    stopBtn->setToolTip(tr("Stop"));
    recordBtn->setText(isRecording() ? tr("停止记录") : tr("开始记录"));
}

bool MeetingMinutes::event(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    return QWidget::event(event);
}

// Hiding or closing the window silences playback. The phase is not touched, so a running meeting
// carries on while the window is hidden.
void MeetingMinutes::hideEvent(QHideEvent* event)
{
    m_player.stop();
    QWidget::hideEvent(event);
}

// --- Seams ---

void MeetingMinutes::setClock(Clock clock)
{
    // An empty std::function throws when called, so passing one restores the system clock instead
    // of being stored.
    m_clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
}

void MeetingMinutes::setSaveDialog(SaveDialog dialog)
{
    // As with the clock, an empty function brings back the default, here the file dialog.
    m_saveDialog = dialog ? std::move(dialog) : SaveDialog(&defaultSaveDialog);
}

void MeetingMinutes::setStoreWaitLimit(int ms)
{
    // If a wait is already running, QTimer starts it over with the new interval.
    m_storeWait.setInterval(ms);
}

// --- Recording ---

void MeetingMinutes::toggleRecording()
{
    switch (m_phase) {
    case Phase::Idle:
        startRecording();
        break;
    case Phase::Recording:
        stopRecording();
        break;
    // In these three phases the views still hold a meeting that has not been fully dealt with, and
    // startRecording would clear them. The button is disabled then, but this public slot can also
    // be called directly.
    case Phase::AwaitingEnd:
    case Phase::AwaitingTranslation:
    case Phase::Storing:
        qInfo() << "MeetingMinutes: the last meeting is not stored yet; no new recording";
        break;
    }
}

void MeetingMinutes::startRecording()
{
    // A summary requested before this point carries the old number, so showSummary drops it and it
    // cannot land in the new meeting's view.
    ++m_session;
    m_phase = Phase::Recording;
    meetingContentBrowser->clear();
    meetingTranslateBrowser->clear();
    aiSummaryBrowser->clear();
    m_lengthText.clear();
    m_startTime = m_clock();
    updateRecordButton();
    if (m_centre)
        m_centre->startMeeting();
    // The engine the control centre picked decides how the transcript grows.
    m_microsoftEngine = m_centre && m_centre->currentEngine().engine == EngineChoice::Engine::Microsoft;
    qInfo() << "meeting started, Microsoft engine:" << m_microsoftEngine;
    emit recordingStarted();
}

void MeetingMinutes::stopRecording()
{
    // A clock set back during the meeting gives a negative difference, which counts as 0. The
    // remainder below keeps the value within one day: 90061 seconds leave 3661, shown as
    // "01:01:01".
    const qint64 seconds = qMax<qint64>(0, m_startTime.secsTo(m_clock()));
    // Whole seconds from midnight, so a meeting of more than a day wraps.
    m_lengthText = QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("hh:mm:ss"));
    qInfo() << "会议时长：" << m_lengthText;
    // All set before the stop: an engine may end at once, inside the call,
    // and the meeting may then be reported before it returns.
    m_phase = Phase::AwaitingEnd;
    updateRecordButton();
    if (m_centre)
        m_centre->stopMeeting();
    // The wait starts once the stop has returned (it may block while the
    // engine ends), unless the end notice came inside it.
    if (m_phase == Phase::AwaitingEnd)
        m_storeWait.start();
}

// Takes every recognition result. Text is merged into the view while recording and also after the
// stop, since the last words may arrive late. An end notice may carry text too, so its message is
// applied before the notice itself is acted on.
void MeetingMinutes::updateMeetingContent(bool success, QString message, XFYunWebApiDomestic::TVASRResultType type)
{
    Q_UNUSED(success);
    qInfo() << "meeting result kind" << XFYunWebApiDomestic::resultTypeLogName(type) << int(type);
    if (m_phase != Phase::Recording && m_phase != Phase::AwaitingEnd) {
        // Nothing is being transcribed: an opened record must stay as stored.
        if (!message.isEmpty() || type == XFYunWebApiDomestic::LongAudioEnd)
            qInfo() << "MeetingMinutes: a result outside a meeting is ignored";
        return;
    }
    const QString before = meetingContentBrowser->toPlainText();
    const QString after = MeetingTranscript::apply(
        m_microsoftEngine ? MeetingTranscript::Rule::AppendFinals : MeetingTranscript::Rule::ReplaceWithLatest, before,
        message, type);
    // An unchanged text is not set again, so a result that adds nothing does not pull a reader who
    // scrolled up back to the end.
    if (after != before)
        showPlainText(meetingContentBrowser, after);

    if (type != XFYunWebApiDomestic::LongAudioEnd)
        return;
    // Only an end notice after the stop completes the transcript; acting on one earlier would
    // close a meeting that is still being recorded.
    if (m_phase != Phase::AwaitingEnd) {
        qInfo() << "MeetingMinutes: an end notice while still recording is ignored";
        return;
    }
    const QString transcript = meetingContentBrowser->toPlainText();
    if (transcript.isEmpty()) {
        qInfo() << "MeetingMinutes: the meeting has no transcript; nothing to store";
        settleWithoutRecord();
        return;
    }
    m_phase = Phase::AwaitingTranslation;
    // Restarts the timer, so the translation gets a full wait of its own. With the default 30
    // seconds, an end notice 20 seconds after the stop leaves the meeting up to 50 seconds in all.
    // Without a control centre no request is sent, and this timer is what gets the meeting stored.
    m_storeWait.start();
    if (m_centre)
        m_translationRequest = m_centre->meetingTranslate(transcript);
}

// The value 0 means that nothing is awaited, so it never matches, not even a request id of 0.
// Example: request 7 times out and its meeting is stored, which resets the awaited id to 0; if 7
// is answered later, or while a new meeting waits for 8, the answer is ignored.
bool MeetingMinutes::isAwaitedTranslation(quint64 requestId, const char* answer) const
{
    if (m_translationRequest != 0 && requestId == m_translationRequest)
        return true;
    qInfo() << "MeetingMinutes: the" << answer << "of translation request" << requestId
            << "is ignored; awaited:" << m_translationRequest;
    return false;
}

// The request id is checked here and the phase in updateTranslation; an answer must pass both to
// be stored.
void MeetingMinutes::onTranslationFor(quint64 requestId, QString message)
{
    if (isAwaitedTranslation(requestId, "answer"))
        updateTranslation(message);
}

void MeetingMinutes::onTranslationFailedFor(quint64 requestId, QString message)
{
    if (isAwaitedTranslation(requestId, "failure"))
        onTranslationFailed(message);
}

// Callers that use this slot directly give no request id, so the phase is the only check here. The
// first translation accepted moves the phase on, and a second one is ignored.
void MeetingMinutes::updateTranslation(QString message)
{
    if (m_phase != Phase::AwaitingTranslation) {
        qInfo() << "MeetingMinutes: a translation no meeting waits for is ignored";
        return;
    }
    storeMeeting(message);
}

// A failure ends the wait at once instead of letting the timer run out; the message goes to the
// log, not into the record.
void MeetingMinutes::onTranslationFailed(QString message)
{
    if (m_phase != Phase::AwaitingTranslation)
        return;
    qWarning() << "MeetingMinutes: the translation failed:" << message << "- the meeting is stored without it";
    storeMeeting(QString());
}

// The last resort for a stopped meeting. While the end notice is awaited the transcript may still
// be empty, and then there is nothing to report. In the translation phase updateMeetingContent has
// already ruled that out, so no second check is needed. In other phases a timeout does nothing.
void MeetingMinutes::onStoreWaitOver()
{
    if (m_phase == Phase::AwaitingEnd) {
        if (meetingContentBrowser->toPlainText().isEmpty()) {
            qWarning() << "MeetingMinutes: no end notice came and there is no transcript; nothing to store";
            settleWithoutRecord();
            return;
        }
        qWarning() << "MeetingMinutes: no end notice came; the meeting is stored without a translation";
        storeMeeting(QString());
    } else if (m_phase == Phase::AwaitingTranslation) {
        qWarning() << "MeetingMinutes: the translation did not come; the meeting is stored without it";
        storeMeeting(QString());
    }
}

// The single way to report a meeting, used for a translation, a failure and a timeout alike; an
// empty translation means there is none. The texts sent are read back from the views, so the
// translation must be shown before the signal is emitted. Idle comes last: until then clearMeeting
// and showStoredMeeting refuse, even when called from a slot connected to the signal.
void MeetingMinutes::storeMeeting(const QString& translation)
{
    m_storeWait.stop();
    // Whatever answers the request later is no longer this meeting's.
    m_translationRequest = 0;
    // Nothing may start or report a meeting while this one is stored (the
    // meeting page stores it inside the signal) and its recording loaded.
    m_phase = Phase::Storing;
    showPlainText(meetingTranslateBrowser, translation);
    emit tranlateFinish(meetingContentBrowser->toPlainText(), meetingTranslateBrowser->toPlainText());
    loadRecordingIntoPlayer();
    m_phase = Phase::Idle;
    updateRecordButton();
}

// The other way out of a stopped meeting: back to idle without a signal, so no record is made. It
// is reached only before a translation has been requested, so there is no awaited id to reset.
void MeetingMinutes::settleWithoutRecord()
{
    m_storeWait.stop();
    m_phase = Phase::Idle;
    updateRecordButton();
}

void MeetingMinutes::loadRecordingIntoPlayer()
{
    m_player.setData(RecordingWav::read());
}

// Call this after a phase change that affects the label or the enabled state. The steps from
// AwaitingEnd through Storing need no call, as the button stays disabled throughout.
void MeetingMinutes::updateRecordButton()
{
    recordBtn->setText(isRecording() ? tr("停止记录") : tr("开始记录"));
    recordBtn->setEnabled(m_phase == Phase::Idle || m_phase == Phase::Recording);
}

// The busy check comes before any change, so a refused call leaves the views and the session as
// they were. The player and the length text are not touched.
bool MeetingMinutes::clearMeeting()
{
    if (isBusy()) {
        qInfo() << "MeetingMinutes: a meeting is running; its views stay";
        return false;
    }
    ++m_session;
    meetingContentBrowser->clear();
    meetingTranslateBrowser->clear();
    aiSummaryBrowser->clear();
    return true;
}

// As in clearMeeting, a refused call changes nothing, so callers must look at the result before
// treating the record as shown. The new session number keeps a summary requested for the previous
// meeting out of this one.
bool MeetingMinutes::showStoredMeeting(const QString& transcript, const QString& translation,
                                       const QString& summaryHtml, const QByteArray& wav)
{
    if (isBusy()) {
        qInfo() << "MeetingMinutes: a meeting is running; the stored one is not shown";
        return false;
    }
    ++m_session;
    meetingContentBrowser->setPlainText(transcript);
    meetingTranslateBrowser->setPlainText(translation);
    aiSummaryBrowser->setHtml(summaryHtml);
    // Playback of the previous recording ends before its data is replaced.
    m_player.stop();
    m_player.setData(wav);
    return true;
}

// --- Summary ---

void MeetingMinutes::generateSummary()
{
    // Transcript and address are taken here, on the window's thread, because widgets must not be
    // read from a pool thread. The worker gets its own copies, so later changes to the view do not
    // affect a request already sent.
    const QString transcript = meetingContentBrowser->toPlainText();
    const QByteArray url = VendorServer::meetingSummaryUrl();
    // Captured by value, so the handler compares the session at the time of the request with the
    // one current when the answer comes.
    const quint64 session = m_session;
    auto* watcher = new QFutureWatcher<MeetingSummary::Result>(this);
    // Connected before setFuture, so even a fetch that ends at once is noticed. The handler runs
    // on the window's thread and may touch the views. deleteLater only takes effect back in the
    // event loop, so reading the result after it is fine.
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, session] {
        watcher->deleteLater();
        --m_pendingSummaries;
        showSummary(session, watcher->result());
    });
    // A counter rather than a flag, because several requests can be under way at once. Within one
    // session, each successful answer replaces the summary shown before it.
    ++m_pendingSummaries;
    watcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(), &MeetingSummary::fetch, url, transcript));
}

void MeetingMinutes::showSummary(quint64 session, const MeetingSummary::Result& result)
{
    // Example: a summary is requested in session 4, then a stored meeting is opened and the
    // session becomes 5; the answer for 4 is dropped, since it would otherwise be shown, and
    // reported, as the opened meeting's.
    if (session != m_session) {
        qInfo() << "MeetingMinutes: a summary of an earlier meeting is dropped";
        return;
    }
    if (!result.ok) {
        // The view, and any summary stored from it, stay as they were.
        qWarning() << "MeetingMinutes: no summary; the summary view is left as it was";
        return;
    }
    // Set before the signal, so that a slot reading the summary view finds the new text.
    aiSummaryBrowser->setHtml(result.html);
    emit aiSummaryFinish();
}

// --- Copy and export ---

void MeetingMinutes::copyMeetingContent()
{
    QApplication::clipboard()->setText(meetingContentBrowser->toPlainText());
}

void MeetingMinutes::copyMeetingTranslateContent()
{
    QApplication::clipboard()->setText(meetingTranslateBrowser->toPlainText());
}

void MeetingMinutes::copyMeetingAiSummaryContent()
{
    // Copies the text without its formatting, although the view shows HTML.
    QApplication::clipboard()->setText(aiSummaryBrowser->toPlainText());
}

void MeetingMinutes::exportLeftContentToWord()
{
    // Plain text: a "<" in what was said must not become markup.
    exportToWord(tr("实时会议内容").toHtmlEscaped(), meetingContentBrowser->toPlainText().toHtmlEscaped());
}

void MeetingMinutes::exportRightTopToWord()
{
    // The view's own HTML is passed as it is, since toHtml already escapes the text. The label is
    // plain text and has to be escaped here.
    exportToWord(translateLabel->text().toHtmlEscaped(), meetingTranslateBrowser->toHtml());
}

void MeetingMinutes::exportRightBottomToWord()
{
    exportToWord(aiSummaryLabel->text().toHtmlEscaped(), aiSummaryBrowser->toHtml());
}

// Expects title and body as HTML, already escaped by the caller where they come from plain text.
// Cancelling the dialog ends the export without a message; a failed write is logged and shown with
// its reason.
void MeetingMinutes::exportToWord(const QString& title, const QString& body)
{
    // Built before the dialog opens: the event loop keeps running behind it and a live transcript
    // may grow, but the file holds the text as it was at the click.
    const QString document = MeetingDocument::text(title, body);
    const QString chosen = m_saveDialog(this, tr("导出Word文档"), QDir::homePath(), tr("Word 文档 (*.doc *.docx)"));
    if (chosen.isEmpty())
        return;
    // The final path may differ from the chosen one, so this is the one written to and the one
    // named in the success message.
    const QString path = MeetingDocument::withDocExtension(chosen);
    QString error;
    if (!MeetingDocument::write(path, document, &error)) {
        qWarning() << "MeetingMinutes: export failed:" << error;
        MessageBoxSeam::warning(this, tr("错误"), tr("无法创建文件: ") + error);
        return;
    }
    MessageBoxSeam::information(this, tr("成功"), tr("文档已成功导出到:\n") + path, QString());
}
