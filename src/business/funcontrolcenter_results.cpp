// Recognition result processing of the control centre: what becomes of every
// interim, confirmed and final text of the three engines — pop-up texts,
// keystrokes in the focused window, or the hand-over of a final text.
#include "business/funcontrolcenter.h"

#include "business/clipboardturns.h"
#include "business/qvtypinghelper.h"
#include "business/typingtaskqueue.h"
#include "core/key/keysimulation.h"
#include "platform/platform.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>

namespace {
using Kind = XFYunWebApiDomestic::TVASRResultType;

QString kindName(Kind kind)
{
    return XFYunWebApiDomestic::resultTypeLogName(int(kind));
}

void queueTask(const Task& task)
{
    if (TypingTaskQueue* queue = TypingTaskQueue::instance())
        queue->addTask(task);
    else
        qWarning() << "no typing queue; typing task" << task.type << "dropped";
}
}

void FunControlCenter::processingRecognitionResults(bool success, QString text, XFYunWebApiDomestic::TVASRResultType kind)
{
    if (mSence == SENCE_MEETING) {
        qInfo() << "FunControlCenter::meetProcessingRecognitionResults" << success << " textResult: " << text
                << kindName(kind);
        emit showMeetingText(success, text, kind);
        return;
    }

    if (kind == Kind::ShowText || kind == Kind::Error) {
        emit speechWindowText(text);
    } else if (kind == Kind::ShowTextEmpty) {
        emit speechWindowText(tr("识别文字为空"));
        finishTaskLater();
    }

    qInfo() << "FunControlCenter mSence: " << success << "; " << int(mSence) << kindName(kind);

    switch (mSence) {
    case SENCE_VOICE_INPUT:
        if (dynamicTyping)
            typingTextResult(text, kind);
        else
            pasteWithText(text, kind);
        break;
    case SENCE_VOICE_TRANSLATE:
        if (kind == Kind::Finish)
            translate(text);
        break;
    case SENCE_VOICE_SEARCH:
        if (kind == Kind::Finish) {
            qInfo() << "ai ass text: " << text;
            emit voiceAssCallback(text.trimmed());
            finishTaskLater();
        }
        break;
    case SENCE_VOICE_AI:
        if (kind == Kind::Finish) {
            emit voiceAICallback(text);
            finishTaskLater();
        }
        break;
    default:
        break;
    }
}

void FunControlCenter::finishTaskLater()
{
    later(kFinishDelayMs, [this] { emit finishTask(mSence); });
}

void FunControlCenter::setDelayedStepRunner(DelayedStepRunner runner)
{
    m_delayedSteps = std::move(runner);
}

void FunControlCenter::later(int ms, std::function<void()> step)
{
    // A step never outlives the centre, whoever runs it.
    auto guarded = [guard = QPointer<FunControlCenter>(this), step = std::move(step)] {
        if (guard)
            step();
    };
    if (m_delayedSteps)
        m_delayedSteps(ms, std::move(guarded));
    else
        QTimer::singleShot(ms, this, std::move(guarded));
}

// --- Dynamic typing ---
//
// iFlytek and Tencent report the whole text recognised so far with every
// kind-6 result and the whole final text with kind 3; their kinds 1 and 2
// are pieces that the companion kind 6 already carries. A service may
// rewrite text it has confirmed before (an iFlytek replacement spanning back
// over earlier pieces, a Tencent sentence heard in part and then closed), so
// the window is brought to that whole text each time, never fed the pieces:
// typing pieces types a sentence twice or leaves a stale piece behind.
//
// The Microsoft engine, streaming, reports phrase by phrase: interim
// hypotheses (kind 6) are only shown, each recognised phrase comes as kind 2
// and then 3, and its whole text is the phrases in order. Its phrases are
// typed as they come; a kind-1 correction replaces the tail of the current
// phrase only. Its file transcriptions (old systems) report the text so far,
// like the other two.
//
// Every edit is the structured one: Backspaces counted in code points over
// the changed tail, then the new tail, so unchanged text is never retyped.

bool FunControlCenter::engineReportsWholeText() const
{
    switch (m_engine.engine) {
    case EngineChoice::Engine::Dictation:
    case EngineChoice::Engine::Tencent:
        return true;
    case EngineChoice::Engine::Microsoft:
        return m_engine.microsoftRun != EngineChoice::MicrosoftRun::Stream;
    case EngineChoice::Engine::None:
        break;
    }
    return false;
}

void FunControlCenter::typingTextResult(QString text, XFYunWebApiDomestic::TVASRResultType kind)
{
    qInfo() << "typingTextResult:" << text << kindName(kind);
    if (engineReportsWholeText()) {
        switch (kind) {
        case Kind::ShowText:
            typeUpTo(text);
            break;
        case Kind::Finish:
            typeUpTo(text);
            queueTypingFinish();
            break;
        default:
            break;
        }
        return;
    }

    // A recognition start empties lastText: the first phrase starts at 0.
    m_phraseStart = qMin(m_phraseStart, int(lastText.size()));
    switch (kind) {
    case Kind::Continue:
        typeUpTo(lastText.left(m_phraseStart) + text);
        break;
    case Kind::Confirm:
        m_phraseStart = lastText.size();
        typeUpTo(lastText + text);
        break;
    case Kind::Finish:
        queueTypingFinish();
        break;
    default:
        break;
    }
}

void FunControlCenter::typeUpTo(const QString& text)
{
    const TypingEdit edit = qvTypingHelper::instance()->typingEdit(lastText, text);
    qInfo() << "typingTextResult: newString: " << "delete" << edit.deleteCount << "add" << edit.insertText;
    if (edit.deleteCount > 0) {
        qInfo() << "type del " << edit.deleteCount << " addString" << edit.insertText;
        queueTask(Task{Task::Backspace, QString(), edit.deleteCount});
    } else if (!edit.insertText.isEmpty()) {
        qInfo() << "type add " << edit.insertText;
    }
    if (!edit.insertText.isEmpty())
        queueTask(Task{Task::Paste, edit.insertText, 0});
    lastText = text;
}

void FunControlCenter::queueTypingFinish()
{
    // The toggle's voice input goes on until its second press.
    if (m_voiceToggle)
        return;
    queueTask(Task{Task::Finish, QString(), 0});
}

// --- Whole-sentence input ---

void FunControlCenter::pasteWithText(QString text, XFYunWebApiDomestic::TVASRResultType kind)
{
    qInfo() << "FunControlCenter::pasteWithText" << text << "; state: " << kindName(kind);
    if (kind != Kind::Finish)
        return;
    m_sentencePastes.append(text);
    // A later sentence waits for the paste before it: put on the clipboard
    // now, it would be what that paste pastes.
    if (m_sentencePastes.size() == 1)
        startSentencePaste();
}

void FunControlCenter::startSentencePaste()
{
    const QString text = m_sentencePastes.first();
    // Never while the selected-text capture has the clipboard: it puts the
    // user's clipboard back when it ends.
    ClipboardTurns::instance().whenNotCapturing([guard = QPointer<FunControlCenter>(this), text] {
        if (guard)
            Platform::instance().clipboard().setText(text);
    });
    later(kWholeSentencePasteMs, [this] {
        ClipboardTurns::instance().whenNotCapturing([guard = QPointer<FunControlCenter>(this)] {
            if (guard)
                guard->pressSentencePaste();
        });
    });
}

void FunControlCenter::pressSentencePaste()
{
    keyDown(VirtualKey::Control);
    keyDown('V');
    later(kWholeSentenceKeyHoldMs, [] {
        keyUp('V');
        keyUp(VirtualKey::Control);
    });
    later(kWholeSentencePasteMs, [this] {
        emit finishTask(mSence);
        if (!m_sentencePastes.isEmpty())
            m_sentencePastes.removeFirst();
        if (!m_sentencePastes.isEmpty())
            startSentencePaste();
    });
}
