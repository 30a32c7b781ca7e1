#include "resultscase.h"

#include "core/setting/inifileinf.h"

ResultsCase::ResultsCase(bool answering)
{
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
    centre.reset();
}

bool ResultsCase::startRecognition(ScriptedDictation::Engine engine, SENCE_TYPE scene)
{
    using E = ScriptedDictation::Engine;
    FunControlCenterTestAccess::beginRecognition(*centre, scene);
    switch (engine) {
    case E::IFlytek:
        rig.setVoiceSource(QStringLiteral("xunfei"));
        centre->dictationClient()->setCountry(QStringLiteral("cn"));
        centre->startEngine(QStringLiteral("zh_cn"));
        return centre->currentEngine().engine == EngineChoice::Engine::Dictation;
    case E::Tencent:
        centre->startEngine(QStringLiteral("16k_zh_dialect"));
        return centre->currentEngine().engine == EngineChoice::Engine::Tencent;
    case E::Microsoft:
        rig.setVoiceSource(QStringLiteral("microsoft"));
        centre->startEngine(QStringLiteral("en-US"));
        rig.setVoiceSource(QStringLiteral("default"));
        return centre->currentEngine().engine == EngineChoice::Engine::Microsoft
            && centre->currentEngine().microsoftRun == EngineChoice::MicrosoftRun::Stream;
    }
    return false;
}
