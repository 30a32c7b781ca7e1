#include "resultscase.h"

#include "core/setting/inifileinf.h"

ResultsCase::ResultsCase(bool answering)
{
    // When the rig fails to start, centre stays null, so a test has to check ok before it touches
    // the centre.
    ok = rig.start(ControlCentreRig::keySetCredentials());
    if (!ok)
        return;
    if (!answering) {
        for (IFlytekStandin* d : {&rig.dictationCn, &rig.dictationMinor, &rig.dictationIntl})
            d->setDefaultScript({});
        rig.tencent.setDefaultScript({});
    }
    IniFileInf::set_keydefine(QStringLiteral("country"), QStringLiteral("cn"));
    IniFileInf::set_keydefine(QStringLiteral("translatelangstr"), QStringLiteral("en"));
    centre = rig.build();
}

ResultsCase::~ResultsCase()
{
    // The last member is destroyed first anyway; the explicit reset keeps the centre going before
    // rig and desk should the members be reordered.
    centre.reset();
}

bool ResultsCase::startRecognition(ScriptedDictation::Engine engine, SENCE_TYPE scene, bool toggle)
{
    using E = ScriptedDictation::Engine;
    // iFlytek and Tencent share the "xunfei" source below, so the language alone tells them apart.
    const QString language = engine == E::IFlytek ? QStringLiteral("zh_cn")
        : engine == E::Tencent                     ? QStringLiteral("16k_zh_dialect")
                                                   : QStringLiteral("en-US");
    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), language);
    rig.setVoiceSource(engine == E::Microsoft ? QStringLiteral("microsoft") : QStringLiteral("xunfei"));
    // Voice translation keeps the dictation client's country.
    centre->dictationClient()->setCountry(QStringLiteral("cn"));
    switch (scene) {
    case SENCE_VOICE_INPUT:
        if (toggle)
            centre->commonShortClick(QStringLiteral("voiceInput"));
        else
            centre->startVoice();
        break;
    case SENCE_VOICE_TRANSLATE:
        centre->startVoiceTra();
        break;
    case SENCE_VOICE_SEARCH:
        centre->startVoiceAss();
        break;
    case SENCE_VOICE_AI:
        centre->startVoiceAi();
        break;
    default:
        return false;
    }
    rig.setVoiceSource(QStringLiteral("default"));
    // Text left from an earlier run would shift the edits expected for the first result.
    if (centre->currentScene() != scene || !centre->typedText().isEmpty())
        return false;
    switch (engine) {
    case E::IFlytek:
        return centre->currentEngine().engine == EngineChoice::Engine::Dictation;
    case E::Tencent:
        return centre->currentEngine().engine == EngineChoice::Engine::Tencent;
    case E::Microsoft:
        return centre->currentEngine().engine == EngineChoice::Engine::Microsoft
            && centre->currentEngine().microsoftRun == EngineChoice::MicrosoftRun::Stream;
    }
    return false;
}
