#pragma once
// MeetingMinutes: the window in which a meeting is recorded and worked on.
// The record button starts and stops a meeting transcription through the
// control centre; the live transcript grows in its view; once the engine's
// end notice says the transcript is complete, the control centre translates
// it and the window reports the meeting (tranlateFinish), which the meeting
// page stores. An AI summary comes from the vendor's content server on
// request; each text can be copied or exported as a Word document, and the
// recording played back.
//
// A stopped meeting is never lost: when the translation fails, or the end
// notice or the translation does not come in time, the meeting is reported
// with an empty translation. Until it is reported the record button stays
// disabled, so a new recording cannot overwrite its texts and audio.
#include "core/audio/audioplayer.h"
#include "core/speech/xfyunwebapidomestic.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class FunControlCenter;
class QFrame;
class QHBoxLayout;
class QLabel;
class QTextBrowser;

namespace el {
class Button;
}

namespace MeetingSummary {
struct Result;
}

class MeetingMinutes : public QWidget {
    Q_OBJECT
public:
    // How long a stopped meeting waits for the engine's end notice, and then
    // for its translation, before it is reported without one.
    static constexpr int kStoreWaitMs = 30000;

    using Clock = std::function<QDateTime()>;
    // Asks for the file to export to: the dialog's parent, title, starting
    // folder and filter; an empty answer cancels.
    using SaveDialog =
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>;

    // A top-level window. `centre` null: the program's shared control centre.
    explicit MeetingMinutes(FunControlCenter* centre = nullptr);
    ~MeetingMinutes() override;

    void retranslateUi();

    // --- What the meeting page reads ---
    // When the current recording started; "yyyy/MM/dd hh:mm:ss" in a record.
    QDateTime startTime() const { return m_startTime; }
    // The last recording's length "hh:mm:ss"; empty while recording.
    QString lengthText() const { return m_lengthText; }
    QTextBrowser* transcriptView() const { return meetingContentBrowser; }
    QTextBrowser* translationView() const { return meetingTranslateBrowser; }
    QTextBrowser* summaryView() const { return aiSummaryBrowser; }
    AudioPlayer& player() { return m_player; }
    el::Button* recordButton() const { return recordBtn; }
    bool isRecording() const { return m_phase == Phase::Recording; }
    // Recording, or stopped and not reported yet.
    bool isBusy() const { return m_phase != Phase::Idle; }

    // --- For the meeting page ---
    // Empties the three views for a new meeting; a summary still on its way
    // will not land in them. Refused (false) while a meeting is busy: its
    // live texts would be lost.
    bool clearMeeting();
    // Shows a stored meeting: transcript and translation as plain text, the
    // summary as rich text, the recording in the player. Refused (false)
    // while a meeting is busy.
    bool showStoredMeeting(const QString& transcript, const QString& translation, const QString& summaryHtml,
                           const QByteArray& wav);

    // --- Seams ---
    void setClock(Clock clock);
    void setSaveDialog(SaveDialog dialog);
    // Both waits of a stopped meeting (kStoreWaitMs by default).
    void setStoreWaitLimit(int ms);
    // Summary requests sent and not answered yet.
    int pendingSummaries() const { return m_pendingSummaries; }

signals:
    // A meeting is complete: its transcript and its translation (empty when
    // the translation failed or did not come in time). Once per stopped
    // meeting with a transcript; never for an empty one.
    void tranlateFinish(QString origin, QString translate);
    // A summary of the current meeting is in the summary view.
    void aiSummaryFinish();
    // A new recording has started; its views are already empty.
    void recordingStarted();

public slots:
    void toggleRecording();
    void updateMeetingContent(bool success, QString message, XFYunWebApiDomestic::TVASRResultType type);
    void updateTranslation(QString message);
    void generateSummary();
    void copyMeetingContent();
    void copyMeetingTranslateContent();
    void copyMeetingAiSummaryContent();
    void exportLeftContentToWord();
    void exportRightTopToWord();
    void exportRightBottomToWord();

protected:
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    // The control centre's answers to translation requests: only the one
    // this window asked for last counts (an earlier meeting's answer may
    // come after that meeting was stored without it).
    void onTranslationFor(quint64 requestId, QString message);
    void onTranslationFailedFor(quint64 requestId, QString message);
    void onTranslationFailed(QString message);
    void onStoreWaitOver();

private:
    // Idle -> Recording -> AwaitingEnd -> AwaitingTranslation -> Storing -> Idle.
    enum class Phase { Idle, Recording, AwaitingEnd, AwaitingTranslation, Storing };

    void setUpUi();
    QFrame* newPanel();
    QHBoxLayout* newPanelHeader(QLabel* label, const QList<el::Button*>& buttons);
    void startRecording();
    void stopRecording();
    // `requestId` is the translation this window waits for; logs why not.
    bool isAwaitedTranslation(quint64 requestId, const char* answer) const;
    void storeMeeting(const QString& translation);
    void settleWithoutRecord();
    void loadRecordingIntoPlayer();
    void updateRecordButton();
    void showSummary(quint64 session, const MeetingSummary::Result& result);
    void exportToWord(const QString& title, const QString& body);

    QTextBrowser* aiSummaryBrowser = nullptr;
    QTextBrowser* meetingContentBrowser = nullptr;
    QTextBrowser* meetingTranslateBrowser = nullptr;
    QLabel* titleLabel = nullptr;
    QLabel* meetingContentLabel = nullptr;
    QLabel* playbackLabel = nullptr;
    QLabel* translateLabel = nullptr;
    QLabel* aiSummaryLabel = nullptr;
    el::Button* translateCopyBtn = nullptr;
    el::Button* translateExportBtn = nullptr;
    el::Button* aiSummaryCopyBtn = nullptr;
    el::Button* aiSummaryExportBtn = nullptr;
    el::Button* playBtn = nullptr;
    el::Button* pauseBtn = nullptr;
    el::Button* stopBtn = nullptr;
    QPointer<FunControlCenter> m_centre;  // the shared one unless given; gone after quit begins
    el::Button* recordBtn = nullptr;
    el::Button* aiSummaryBtn = nullptr;
    el::Button* contentExportBtn = nullptr;
    el::Button* contentCopyBtn = nullptr;
    QString panelStyle;
    QString viewStyle;
    QString labelStyle;
    QDateTime m_startTime;
    QString m_lengthText;
    AudioPlayer m_player;
    bool m_microsoftEngine = false;  // the meeting runs on the Microsoft engine: its finals are appended

    Phase m_phase = Phase::Idle;
    quint64 m_session = 0;  // a new one at each recording and each shown meeting
    quint64 m_translationRequest = 0;  // the translation awaited; 0: none
    QTimer m_storeWait;
    int m_pendingSummaries = 0;
    Clock m_clock;
    SaveDialog m_saveDialog;
};
