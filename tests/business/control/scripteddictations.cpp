#include "scripteddictations.h"

#include "iflytekstandin.h"
#include "standinscripts.h"
#include "tencentstandin.h"

namespace {
using K = XFYunWebApiDomestic;
using E = ScriptedDictation::Engine;

// Leaving out `typed` is itself an expectation: the result must neither paste nor delete anything.
HeardResult heard(K::TVASRResultType kind, const QString& text, const QString& window, const QStringList& typed = {})
{
    return HeardResult{kind, text, window, typed};
}

// A piece that adds to the text heard so far. The last one carries status 2 and the others status
// 1, so a script should set `last` on its closing piece only.
QByteArray apd(unsigned sn, const QString& text, bool last = false)
{
    return IFlytekStandin::piece(sn, text, last, last ? 2 : 1, QStringLiteral("apd"));
}

// A piece that takes the place of earlier pieces `from` to `to`, both included and counted by
// their `sn`. With 1 and 2, piece 3 "今天的天气" replaces "今天" and "天气" together. It is never marked as
// last, so a script using it still needs a closing apd piece.
QByteArray rpl(unsigned sn, const QString& text, int from, int to)
{
    return IFlytekStandin::piece(sn, text, false, 1, QStringLiteral("rpl"), {from, to});
}

// Base of the other two builders. On its own it leaves `scripted` false, the script empty and
// heardBeforeEnd 0, which marks a sequence to be fed straight to the control centre.
ScriptedDictation dictation(const QString& name, E engine, const QVector<HeardResult>& results)
{
    ScriptedDictation d;
    d.name = name;
    d.engine = engine;
    d.results = results;
    return d;
}

// heardBeforeEnd counts results, not messages. In "three appended pieces" two pieces go out before
// the end and each gives a Confirm and a ShowText, hence 4; the remaining four results belong to
// the piece sent on end. Adding a sendAfter step therefore means raising the count as well as
// adding the results.
ScriptedDictation scripted(const QString& name, E engine, const AsrScript& script, int heardBeforeEnd,
                           const QVector<HeardResult>& results)
{
    ScriptedDictation d = dictation(name, engine, results);
    d.scripted = true;
    d.script = script;
    d.heardBeforeEnd = heardBeforeEnd;
    return d;
}

// The Microsoft entry has no AsrScript: its turn is given as interim texts and recognised phrases.
ScriptedDictation microsoftTurn(const QString& name, const QStringList& hypotheses, const QStringList& phrases,
                                const QVector<HeardResult>& results)
{
    ScriptedDictation d = dictation(name, E::Microsoft, results);
    d.scripted = true;
    d.hypotheses = hypotheses;
    d.phrases = phrases;
    // Each hypothesis gives exactly one ShowText at the head of `results`, so their number is the
    // count due before the end. What the phrases cause comes after it.
    d.heardBeforeEnd = hypotheses.size();
    return d;
}
}

// Joins the typing of all results in order. Results that type nothing leave no trace, so
// "microsoft, two phrases" with its eight results gives just "+Hello there." and "+How are you?".
QStringList ScriptedDictation::allTyped() const
{
    QStringList all;
    for (const HeardResult& r : results)
        all += r.typed;
    return all;
}

// An entry can have several final texts or none: "microsoft, two phrases" gives two, one per
// phrase, while the 'hello wor' entries hold no Finish and give an empty list. finishes() in the
// header counts this list.
QStringList ScriptedDictation::finalTexts() const
{
    QStringList texts;
    for (const HeardResult& r : results)
        if (r.kind == K::Finish)
            texts << r.text;
    return texts;
}

QString engineName(ScriptedDictation::Engine engine)
{
    switch (engine) {
    case E::IFlytek: return QStringLiteral("iflytek");
    case E::Tencent: return QStringLiteral("tencent");
    case E::Microsoft: return QStringLiteral("microsoft");
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when an engine is added without a name.
    return {};
}

// The expected typing keeps the common start of old and new text, deletes the rest with one
// Backspace per character and pastes the new tail. "今天天气" to "今天的天气" shares "今天", so it is "-2"
// and "+的天气". The two emoji share their first UTF-16 half, yet the row expects one Backspace and
// the whole new emoji, so the cut must not fall inside a surrogate pair.
QVector<ScriptedDictation> scriptedDictations()
{
    const QString zhe = QStringLiteral("这是"), whole = QStringLiteral("这是替身服务"),
                  sentence = QStringLiteral("这是替身服务。");
    // Scripted rows must stay ahead of the fed ones. In the iFlytek and Tencent scripts, news
    // comes as a pair: a Confirm or Continue that leaves the window as it was, then a ShowText
    // with the whole text that does the typing. An iFlytek Confirm holds the new piece alone, a
    // Tencent one the whole text. Microsoft rows turn this round: ShowText types nothing, and
    // Confirm pastes its phrase at the end, so "ab" then a confirmed "abc" leaves "ababc".
    // Continue there edits the current phrase only: "Tow" to "Two." after "One." is "-2", "+wo.".
    return {
        // zym-standins' session: the replacement rewrites the confirmed "这是".
        scripted(QStringLiteral("iflytek, stand-in session"), E::IFlytek, StandInScripts::iflytekSession(), 4,
                 {heard(K::Confirm, zhe, QString()),
                  heard(K::ShowText, zhe, zhe, {"+这是"}),
                  heard(K::Continue, whole, zhe),
                  heard(K::ShowText, whole, whole, {"+替身服务"}),
                  heard(K::Confirm, QStringLiteral("。"), whole),
                  heard(K::ShowText, sentence, sentence, {"+。"}),
                  heard(K::ShowText, sentence, sentence),
                  heard(K::Finish, sentence, sentence)}),
        scripted(QStringLiteral("iflytek, three appended pieces"), E::IFlytek,
                 {AsrScriptStep::sendAfter(5, apd(1, QStringLiteral("今天"))),
                  AsrScriptStep::sendAfter(10, apd(2, QStringLiteral("天气"))),
                  AsrScriptStep::sendOnEnd(apd(3, QStringLiteral("很好。"), true))},
                 4,
                 {heard(K::Confirm, "今天", ""),
                  heard(K::ShowText, "今天", "今天", {"+今天"}),
                  heard(K::Confirm, "天气", "今天"),
                  heard(K::ShowText, "今天天气", "今天天气", {"+天气"}),
                  heard(K::Confirm, "很好。", "今天天气"),
                  heard(K::ShowText, "今天天气很好。", "今天天气很好。", {"+很好。"}),
                  heard(K::ShowText, "今天天气很好。", "今天天气很好。"),
                  heard(K::Finish, "今天天气很好。", "今天天气很好。")}),
        // The replacement spans back over both confirmed pieces.
        scripted(QStringLiteral("iflytek, replacement spanning back"), E::IFlytek,
                 {AsrScriptStep::sendAfter(5, apd(1, QStringLiteral("今天"))),
                  AsrScriptStep::sendAfter(10, apd(2, QStringLiteral("天气"))),
                  AsrScriptStep::sendAfter(15, rpl(3, QStringLiteral("今天的天气"), 1, 2)),
                  AsrScriptStep::sendOnEnd(apd(4, QStringLiteral("不错。"), true))},
                 6,
                 {heard(K::Confirm, "今天", ""),
                  heard(K::ShowText, "今天", "今天", {"+今天"}),
                  heard(K::Confirm, "天气", "今天"),
                  heard(K::ShowText, "今天天气", "今天天气", {"+天气"}),
                  heard(K::Continue, "今天的天气", "今天天气"),
                  heard(K::ShowText, "今天的天气", "今天的天气", {"-2", "+的天气"}),
                  heard(K::Confirm, "不错。", "今天的天气"),
                  heard(K::ShowText, "今天的天气不错。", "今天的天气不错。", {"+不错。"}),
                  heard(K::ShowText, "今天的天气不错。", "今天的天气不错。"),
                  heard(K::Finish, "今天的天气不错。", "今天的天气不错。")}),
        // zym-standins' session: the sentence heard in part, then closed whole.
        scripted(QStringLiteral("tencent, stand-in session"), E::Tencent, StandInScripts::tencentSession(), 2,
                 {heard(K::Continue, zhe, QString()),
                  heard(K::ShowText, zhe, zhe, {"+这是"}),
                  heard(K::Confirm, sentence, zhe),
                  heard(K::ShowText, sentence, sentence, {"+替身服务。"}),
                  heard(K::Finish, sentence, sentence)}),
        scripted(QStringLiteral("tencent, two sentences, the second corrected"), E::Tencent,
                 {AsrScriptStep::sendAfter(5, TencentStandin::resultReply(QStringLiteral("今天天"), 0, 0)),
                  AsrScriptStep::sendAfter(10, TencentStandin::resultReply(QStringLiteral("今天天气很好。"), 2, 0)),
                  AsrScriptStep::sendAfter(15, TencentStandin::resultReply(QStringLiteral("我门"), 0, 1)),
                  AsrScriptStep::sendAfter(20, TencentStandin::resultReply(QStringLiteral("我们出去玩"), 1, 1)),
                  AsrScriptStep::sendOnEnd(TencentStandin::resultReply(QStringLiteral("我们出去玩吧。"), 2, 1)),
                  AsrScriptStep::sendOnEnd(TencentStandin::finalReply())},
                 8,
                 {heard(K::Continue, "今天天", ""),
                  heard(K::ShowText, "今天天", "今天天", {"+今天天"}),
                  heard(K::Continue, "今天天气很好。", "今天天"),
                  heard(K::ShowText, "今天天气很好。", "今天天气很好。", {"+气很好。"}),
                  heard(K::Continue, "今天天气很好。我门", "今天天气很好。"),
                  heard(K::ShowText, "今天天气很好。我门", "今天天气很好。我门", {"+我门"}),
                  heard(K::Continue, "今天天气很好。我们出去玩", "今天天气很好。我门"),
                  heard(K::ShowText, "今天天气很好。我们出去玩", "今天天气很好。我们出去玩", {"-1", "+们出去玩"}),
                  heard(K::Confirm, "今天天气很好。我们出去玩吧。", "今天天气很好。我们出去玩"),
                  heard(K::ShowText, "今天天气很好。我们出去玩吧。", "今天天气很好。我们出去玩吧。", {"+吧。"}),
                  heard(K::Finish, "今天天气很好。我们出去玩吧。", "今天天气很好。我们出去玩吧。")}),
        // zym-standins' session: interim hypotheses, and each phrase as it
        // is recognised, are shown, not typed.
        microsoftTurn(QStringLiteral("microsoft, stand-in session"), {"hello", "hello from"},
                      {"Hello from the stand-in."},
                      {heard(K::ShowText, "hello", ""),
                       heard(K::ShowText, "hello from", ""),
                       heard(K::ShowText, "Hello from the stand-in.", ""),
                       heard(K::Confirm, "Hello from the stand-in.", "Hello from the stand-in.",
                             {"+Hello from the stand-in."}),
                       heard(K::Finish, "Hello from the stand-in.", "Hello from the stand-in.")}),
        microsoftTurn(QStringLiteral("microsoft, two phrases"), {"Hello", "Hello there"},
                      {"Hello there.", "How are you?"},
                      {heard(K::ShowText, "Hello", ""),
                       heard(K::ShowText, "Hello there", ""),
                       heard(K::ShowText, "Hello there.", ""),
                       heard(K::Confirm, "Hello there.", "Hello there.", {"+Hello there."}),
                       heard(K::Finish, "Hello there.", "Hello there."),
                       heard(K::ShowText, "How are you?", "Hello there."),
                       heard(K::Confirm, "How are you?", "Hello there.How are you?", {"+How are you?"}),
                       heard(K::Finish, "How are you?", "Hello there.How are you?")}),

        // The edits of the whole text, on the whole-text engines.
        dictation(QStringLiteral("'hello wor' to 'hello world' pastes 'ld' only"), E::IFlytek,
                  {heard(K::ShowText, "hello wor", "hello wor", {"+hello wor"}),
                   heard(K::ShowText, "hello world", "hello world", {"+ld"})}),
        dictation(QStringLiteral("'abc' to 'abd': one Backspace, then 'd'"), E::Tencent,
                  {heard(K::ShowText, "abc", "abc", {"+abc"}),
                   heard(K::ShowText, "abd", "abd", {"-1", "+d"})}),
        dictation(QStringLiteral("'abc' to 'ab': one Backspace, no paste"), E::IFlytek,
                  {heard(K::ShowText, "abc", "abc", {"+abc"}),
                   heard(K::ShowText, "ab", "ab", {"-1"})}),
        dictation(QStringLiteral("the same text again types nothing"), E::IFlytek,
                  {heard(K::ShowText, "abc", "abc", {"+abc"}),
                   heard(K::ShowText, "abc", "abc")}),
        dictation(QStringLiteral("a difference at the start replaces everything"), E::IFlytek,
                  {heard(K::ShowText, "abc", "abc", {"+abc"}),
                   heard(K::ShowText, "xbc", "xbc", {"-3", "+xbc"})}),
        dictation(QStringLiteral("a tail holding '&&' is appended"), E::Tencent,
                  {heard(K::ShowText, "ab", "ab", {"+ab"}),
                   heard(K::ShowText, "ab&&c", "ab&&c", {"+&&c"})}),
        dictation(QStringLiteral("an emoji changed is one Backspace"), E::IFlytek,
                  {heard(K::ShowText, "a\U0001F600", "a\U0001F600", {"+a\U0001F600"}),
                   heard(K::ShowText, "a\U0001F603", "a\U0001F603", {"-1", "+\U0001F603"})}),
        dictation(QStringLiteral("an emptied text is deleted"), E::Tencent,
                  {heard(K::ShowText, "嗯", "嗯", {"+嗯"}),
                   heard(K::ShowText, "", "", {"-1"})}),
        // A final text that differs from the last shown one is caught up.
        dictation(QStringLiteral("the final text is typed up to"), E::IFlytek,
                  {heard(K::ShowText, "你好", "你好", {"+你好"}),
                   heard(K::Finish, "你好。", "你好。", {"+。"})}),

        // The Microsoft engine's phrase rules; a correction replaces the tail
        // of the current phrase only.
        dictation(QStringLiteral("phrases: 'hello wor' to 'hello world' pastes 'ld' only"), E::Microsoft,
                  {heard(K::Continue, "hello wor", "hello wor", {"+hello wor"}),
                   heard(K::Continue, "hello world", "hello world", {"+ld"})}),
        dictation(QStringLiteral("phrases: 'abc' to 'abd', then 'ab'"), E::Microsoft,
                  {heard(K::Continue, "abc", "abc", {"+abc"}),
                   heard(K::Continue, "abd", "abd", {"-1", "+d"}),
                   heard(K::Continue, "ab", "ab", {"-1"})}),
        dictation(QStringLiteral("phrases: a confirmed phrase is pasted whole"), E::Microsoft,
                  {heard(K::Continue, "ab", "ab", {"+ab"}),
                   heard(K::Confirm, "abc", "ababc", {"+abc"})}),
        dictation(QStringLiteral("phrases: a correction after a phrase stays in the phrase"), E::Microsoft,
                  {heard(K::Confirm, "One.", "One.", {"+One."}),
                   heard(K::Confirm, "Tow", "One.Tow", {"+Tow"}),
                   heard(K::Continue, "Two.", "One.Two.", {"-2", "+wo."})}),
    };
}
