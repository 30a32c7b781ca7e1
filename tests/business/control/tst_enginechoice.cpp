// The engine a recognition runs on and how, for every combination of
// recognition language, voice source, system version class, mode text and
// meeting that the choice distinguishes.
#include "business/enginechoice.h"

#include <QTest>

using Engine = EngineChoice::Engine;
using Run = EngineChoice::MicrosoftRun;
// The enums travel through QVariant in the test table, so both must be declared as metatypes
// before addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Engine)
Q_DECLARE_METATYPE(Run)

class TstEngineChoice : public QObject {
    Q_OBJECT
private slots:
    void pick_data();
    void pick();
};

// Each row streams its values in the order of the addColumn calls: four inputs and the meeting
// flag, then the expected engine and run. The string literals are stored as QString, which is what
// the QString columns expect.
void TstEngineChoice::pick_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("voiceSrc");
    QTest::addColumn<bool>("windows10OrLater");
    QTest::addColumn<QString>("modeText");
    QTest::addColumn<bool>("meeting");
    QTest::addColumn<Engine>("engine");
    QTest::addColumn<Run>("run");
    const QString ms = QStringLiteral("microsoft");
    // Only Tencent serves the dialects and Indonesian, whatever the source.
    QTest::newRow("16k_id with microsoft") << "16k_id" << ms << true << "Multi" << false << Engine::Tencent << Run::Idle;
    QTest::newRow("16k_zh_dialect with microsoft") << "16k_zh_dialect" << ms << true << "" << false << Engine::Tencent << Run::Idle;
    // On the Microsoft engine, an old system with "Single" would give WholeRecording. Tencent with
    // Idle here shows that the language is decided before source, system and mode.
    QTest::newRow("16k_id, old system, meeting") << "16k_id" << ms << false << "Single" << true << Engine::Tencent << Run::Idle;
    QTest::newRow("16k_id with xunfei") << "16k_id" << "xunfei" << true << "" << false << Engine::Tencent << Run::Idle;
    // The Microsoft engine: streaming on a current system, meeting or not.
    QTest::newRow("microsoft streams") << "en-US" << ms << true << "Multi" << false << Engine::Microsoft << Run::Stream;
    QTest::newRow("microsoft meeting streams") << "en-US" << ms << true << "Single" << true << Engine::Microsoft << Run::Stream;
    // An old system follows the mode text, exactly.
    QTest::newRow("old system Multi") << "en-US" << ms << false << "Multi" << false << Engine::Microsoft << Run::Segments;
    QTest::newRow("old system Single") << "en-US" << ms << false << "Single" << false << Engine::Microsoft << Run::WholeRecording;
    // An unknown mode text does not fall back to dictation: the engine stays Microsoft and the run
    // is Idle.
    QTest::newRow("old system other mode") << "en-US" << ms << false << "Batch" << false << Engine::Microsoft << Run::Idle;
    QTest::newRow("old system empty mode") << "en-US" << ms << false << "" << false << Engine::Microsoft << Run::Idle;
    QTest::newRow("old system multi lower case") << "en-US" << ms << false << "multi" << false << Engine::Microsoft << Run::Idle;
    QTest::newRow("old system meeting Single") << "zh-CN" << ms << false << "Single" << true << Engine::Microsoft << Run::WholeRecording;
    // With the two "Multi" rows differing in language and meeting but both giving Segments, the
    // meeting flag is seen not to change the run.
    QTest::newRow("old system meeting Multi") << "zh-CN" << ms << false << "Multi" << true << Engine::Microsoft << Run::Segments;
    // Everything else is dictation.
    QTest::newRow("default source") << "zh_cn" << "default" << true << "Multi" << false << Engine::Dictation << Run::Idle;
    // "Single" on an old system has no effect here, because the mode text counts only once the
    // source is exactly "microsoft".
    QTest::newRow("xunfei source, meeting") << "en_us" << "xunfei" << false << "Single" << true << Engine::Dictation << Run::Idle;
    QTest::newRow("Microsoft capitalised is not microsoft") << "en-US" << "Microsoft" << true << "" << false << Engine::Dictation << Run::Idle;
    QTest::newRow("no language") << "" << "default" << true << "" << false << Engine::Dictation << Run::Idle;
}

void TstEngineChoice::pick()
{
    QFETCH(QString, language);
    QFETCH(QString, voiceSrc);
    QFETCH(bool, windows10OrLater);
    QFETCH(QString, modeText);
    QFETCH(bool, meeting);
    QFETCH(Engine, engine);
    QFETCH(Run, run);
    const EngineChoice choice = EngineChoice::pick(language, voiceSrc, windows10OrLater, modeText, meeting);
    // Comparing names instead of enum values makes a failure print which engine was chosen.
    QCOMPARE(EngineChoice::engineName(choice.engine), EngineChoice::engineName(engine));
    // The run is checked for Microsoft rows alone, so the Idle given in Tencent and dictation rows
    // is a filler that proves nothing about microsoftRun.
    if (engine == Engine::Microsoft)
        QCOMPARE(EngineChoice::runName(choice.microsoftRun), EngineChoice::runName(run));
    // Language and meeting must come back unchanged, whichever engine was picked.
    QCOMPARE(choice.language, language);
    QCOMPARE(choice.meeting, meeting);
}

QTEST_GUILESS_MAIN(TstEngineChoice)
#include "tst_enginechoice.moc"
