#pragma once
// One case of the control centre's translation and OCR flows: the centre
// built against the stand-ins (which accept only the key set's credentials),
// the fake platform's keys and clipboard with a virtual editor as the focused
// window, spies on every answer signal, and the pop-up connected as the
// program connects it. Answers can be held at the stand-in server and let go
// one at a time, so a test decides what the user does while one is on its way.
//
// Functions start through the button actions' starts, on an old system's
// idle Microsoft run, so no engine sends or answers anything and only the
// flow under test talks to the stand-ins.
#include "business/funcontrolcenter.h"
#include "controlcentrerig.h"
#include "fakes/fakeplatform.h"
#include "fakes/virtualeditor.h"

#include <QPointer>
#include <QSignalSpy>

#include <memory>

class TraDialogue;

struct FlowSpies {
    explicit FlowSpies(FunControlCenter* c);

    // "name:text" of every answer signal that fired, in the spies' order
    // (the pop-up's source, its translation, OCR translation, word
    // translation, meeting translation, meeting failure).
    QStringList answers() const;

    QSignalSpy source;
    QSignalSpy target;
    QSignalSpy ocr;
    QSignalSpy ocrTra;
    QSignalSpy word;
    QSignalSpy meeting;
    QSignalSpy meetingFailed;
    QSignalSpy finish;
    QSignalSpy meetingText;
};

class FlowCase {
public:
    // Everything set up; settings: "country" `country`, the three target
    // languages "en" (voice), "ja" (OCR) and "ko" (selected words).
    bool start(const QString& country = QStringLiteral("cn"));

    // A function starts as its button's start does. Scene 7 is a meeting.
    void startFunction(SENCE_TYPE scene);
    // A voice translation asks for `text` as its final result does.
    void voiceTranslation(const QString& text);

    // Held answers of the stand-in server.
    void holdAnswers(bool on);
    // Waits for the server to hold an answer and sends the oldest one.
    bool releaseNext();
    // Waits until the translators have answered `count` requests in all.
    bool waitForTranslations(int count);

    // What the focused window holds once everything queued so far is typed.
    QString typedSoFar();
    // Returns once any finish due from what happened so far has come.
    [[nodiscard]] bool passFinishDelay();

    CloudStandIn& translatorStandIn();
    CloudStandIn& ocrStandIn();

    ControlCentreRig rig;
    std::unique_ptr<FunControlCenter> centre;
    FakeKeySynth* synth = nullptr;
    FakeClipboard* clipboard = nullptr;
    std::unique_ptr<VirtualEditor> editor;
    std::unique_ptr<FlowSpies> spies;
    QPointer<TraDialogue> popup;
    QString country;
    int translationAnswers = 0;
};
