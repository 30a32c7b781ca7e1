#pragma once
// SENCE_TYPE: the function that is running, the scene by which the control
// centre routes every result that arrives. Stored as an int; the values are
// fixed.
#include <QMetaType>

enum SENCE_TYPE {
    SENCE_VOICE_INPUT = 0,     // voice typing
    SENCE_VOICE_TRANSLATE = 1, // voice translation
    SENCE_VOICE_SEARCH = 2,    // voice search
    SENCE_VOICE_AI = 3,        // a voice question to the AI assistant
    SENCE_OCR = 4,             // OCR of a captured region
    SENCE_OCR_TRANSLATE = 5,   // OCR of a captured region, then translation
    SENCE_WORD_TRANSLATE = 6,  // translation of the text selected with the mouse
    SENCE_MEETING = 7,         // meeting transcription and translation
};

Q_DECLARE_METATYPE(SENCE_TYPE)
