#pragma once
// The pages a real Zym holds once its main window exists, built as it builds
// them: the AI page first (it makes the control centre, whose key set comes
// from the rig's vendor stand-in), then the translation, voice-command and
// debug pages; the debug page wires the shared mouse's buttons to the
// centre, and a finished function lets the pop-up hide. The shared mouse is
// linked through a simulated receiver that streams audio while recording.
// The platform is the real X11 one of the test's private Xvfb (hot keys, key
// synthesis, clipboard, hooks), and the mouse's buttons are keys held with
// XTest, as the receiver delivers them. One per test program.
#include "aisetting.h"
#include "controlcentrerig.h"
#include "debug.h"
#include "inssetting.h"
#include "mousesimulator.h"
#include "trasetting.h"
#include "xtestdriver.h"

#include <functional>
#include <memory>

class FunControlCenter;
class MouseDevice;
class QComboBox;

class ProgramPages {
public:
    ProgramPages() = default;
    ~ProgramPages();
    ProgramPages(const ProgramPages&) = delete;
    ProgramPages& operator=(const ProgramPages&) = delete;

    // Starts the stand-ins, stores a first run's Chinese defaults and the key
    // actions, runs `store` (the case's own settings), then builds the pages
    // and links the mouse. Empty when all went well, else the step that failed.
    QString start(const std::function<void()>& store = {});

    // The keycodes the receiver's keys arrive on (the kernel's F17 to F19),
    // whatever the keymap says.
    static constexpr int kVoiceSearchKey = 195;  // F17
    static constexpr int kTranslationKey = 196;  // F18
    static constexpr int kVoiceKey = 197;        // F19

    // Holds a key as a user holds the mouse's button while speaking: until
    // `heard` holds (at most 30 s), then lets go and waits until the mouse
    // has stopped recording and the debug page has seen the release (the
    // mouse counts a button released once its key has not come for a
    // second). True when `heard` held.
    bool holdKey(int keycode, const std::function<bool()>& heard);

    // True once the mainland dictation stand-in has a session beyond the
    // `before` first ones with at least `messages` audio messages in it.
    bool dictationHeard(int before, int messages = 10) const;

    // Picks the item of `list` showing `text` as a user does: a click on the
    // box, then one on the item in the list that opens.
    bool pickByClick(QComboBox* list, const QString& text);

    // The case's Log.txt beside its screenshots, whatever the outcome.
    void keepLog(const QString& outputDir) const;

    XTestDriver driver;
    ControlCentreRig rig;
    MouseSimulator sim;
    std::unique_ptr<AiSetting> ai;
    std::unique_ptr<TraSetting> tra;
    std::unique_ptr<InsSetting> ins;
    std::unique_ptr<Debug> debug;
    FunControlCenter* centre = nullptr;
    MouseDevice* mouse = nullptr;
};
