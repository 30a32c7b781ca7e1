#pragma once
// Dictations as the speech clients report them, with what each result must
// leave in the user's window under dynamic typing. The scripted ones are
// played by the real clients against their stand-ins (what the stand-ins
// answer, and what the client must then report, in order); the others are
// result sequences fed straight to the control centre.
#include "core/speech/xfyunwebapidomestic.h"
#include "scriptedspeechserver.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>

struct HeardResult {
    XFYunWebApiDomestic::TVASRResultType kind;
    QString text;
    QString window;     // the window's text once this result is typed
    QStringList typed;  // what its typing does: "+text" pasted, "-n" n Backspaces
};

struct ScriptedDictation {
    enum class Engine { IFlytek, Tencent, Microsoft };
    QString name;
    Engine engine = Engine::IFlytek;
    bool scripted = false;      // played against a stand-in
    AsrScript script;           // iFlytek, Tencent
    QStringList hypotheses;     // Microsoft: interim texts of the turn
    QStringList phrases;        // Microsoft: the turn's recognised phrases
    int heardBeforeEnd = 0;     // results reported before the audio ends
    QVector<HeardResult> results;

    QString finalWindow() const { return results.isEmpty() ? QString() : results.last().window; }
    QStringList allTyped() const;
    // Final results (kind 3), in order: what whole-sentence input pastes.
    QStringList finalTexts() const;
    int finishes() const { return finalTexts().size(); }
};
Q_DECLARE_METATYPE(ScriptedDictation)

// Every dictation; the scripted ones first.
QVector<ScriptedDictation> scriptedDictations();
QString engineName(ScriptedDictation::Engine engine);
