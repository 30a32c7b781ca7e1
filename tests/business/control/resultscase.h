#pragma once
// What the tests of the control centre's result processing share: one case
// with the stand-ins, the fake platform's focused window and the centre, and
// the start of a recognition on a given engine.
#include "controlcentrerig.h"
#include "scripteddictations.h"
#include "typingdesk.h"

#include <memory>

struct ResultsCase {
    // Stand-ins up, the window installed, the centre built. `answering`:
    // the speech stand-ins keep their scripts; otherwise they answer nothing
    // and every result comes from the test.
    explicit ResultsCase(bool answering = false);
    ~ResultsCase();
    ResultsCase(const ResultsCase&) = delete;
    ResultsCase& operator=(const ResultsCase&) = delete;

    // Starts a recognition of `scene` (0 to 3) on `engine` through its start
    // function, the recognition language and voice source set to pick it;
    // `toggle`: voice input through the short-press word "voiceInput".
    // False when another engine was picked.
    bool startRecognition(ScriptedDictation::Engine engine, SENCE_TYPE scene, bool toggle = false);

    bool ok = false;
    ControlCentreRig rig;  // first: its TestEnv outlives the window's fakes
    TypingDesk desk;
    std::unique_ptr<FunControlCenter> centre;
};
