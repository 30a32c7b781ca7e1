// Voice input end to end, per engine: the real client against its stand-in
// (zym-standins' sessions among the scripts, corrections of confirmed text
// included) reports what the script makes it report, and the control centre
// leaves exactly the recognised text in the fake platform's focused window,
// typed dynamically with no unchanged text retyped, or pasted as whole
// sentences with the clipboard keeping the last one.
#include "business/typingtaskqueue.h"
#include "core/setting/inifileinf.h"
#include "core/speech/tencentcloudspeech.h"
#include "fakes/fakeplatform.h"
#include "platform/platform.h"
#include "utils/apppaths.h"
#include "resultrecorder.h"
#include "resultscase.h"
#include "speechstandin.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

namespace {
using K = XFYunWebApiDomestic;
using E = ScriptedDictation::Engine;

constexpr int kWaitMs = 20000;

QString described(const QVector<HeardResult>& results)
{
    AsrResults emissions;
    for (const HeardResult& r : results)
        emissions << IFlytek::Emission{r.kind, r.text};
    return describeResults(emissions);
}
}

class TstControlCentreDictation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(ControlCentreRig::setUpProgram());
        QVERIFY(TypingTaskQueue::instance());
    }
    void cleanupTestCase() { ControlCentreRig::tearDownProgram(); }

    void dictationLeavesTheRecognisedText_data();
    void dictationLeavesTheRecognisedText();
    void oldSystemTranscriptionIsTyped();
};

void TstControlCentreDictation::dictationLeavesTheRecognisedText_data()
{
    QTest::addColumn<ScriptedDictation>("dictation");
    QTest::addColumn<bool>("dynamic");
    for (const ScriptedDictation& d : scriptedDictations()) {
        if (!d.scripted)
            continue;
        const QString name = engineName(d.engine) + QStringLiteral(": ") + d.name;
        QTest::newRow(qPrintable(name + QStringLiteral(", typed"))) << d << true;
        QTest::newRow(qPrintable(name + QStringLiteral(", whole sentences"))) << d << false;
    }
}

void TstControlCentreDictation::dictationLeavesTheRecognisedText()
{
    QFETCH(ScriptedDictation, dictation);
    QFETCH(bool, dynamic);
    ResultsCase c(true);
    QVERIFY(c.ok);
    ResultRecorder heard;
    switch (dictation.engine) {
    case E::IFlytek:
        c.rig.dictationCn.setDefaultScript(dictation.script);
        heard.listen(c.centre->dictationClient(), &XFYunWebApiDomestic::mAudioResultBlock);
        break;
    case E::Tencent:
        c.rig.tencent.setDefaultScript(dictation.script);
        heard.listen(c.centre->tencentClient(), &TencentCloudSpeech::asrResult);
        break;
    case E::Microsoft: {
        SpeechScript script;
        script.expectedKey = ControlCentreRig::keySetCredentials().value("microsoft_key").toString().toUtf8();
        script.hypotheses = dictation.hypotheses;
        script.phrases = dictation.phrases;
        c.rig.speech = std::make_unique<SpeechStandIn>(script);
        QVERIFY(c.rig.speech->begin());
        qputenv("SORVANTA_ENDPOINT", c.rig.speech->origin().toUtf8());
        heard.listen(c.centre->microsoftClient(), &MicrosoftSpeech::asrResult);
        break;
    }
    }
    c.centre->setSecDynamicTyping(dynamic);
    QSignalSpy finished(c.centre.get(), &FunControlCenter::finishTask);

    QVERIFY(c.startRecognition(dictation.engine, SENCE_VOICE_INPUT));
    // Audio goes out only while the connection is up.
    if (dictation.engine == E::IFlytek)
        QTRY_VERIFY_WITH_TIMEOUT(c.centre->dictationClient()->isConnected(), kWaitMs);
    if (dictation.engine == E::Tencent) {
        auto* socket = c.centre->findChild<QWebSocket*>();
        QVERIFY(socket);
        QTRY_VERIFY_WITH_TIMEOUT(socket->state() == QAbstractSocket::ConnectedState, kWaitMs);
    }
    c.rig.feedAudio(ControlCentreRig::speechPcm(1500));
    // What the service answers while the user speaks comes before the end.
    QTRY_VERIFY_WITH_TIMEOUT(heard.results().size() >= dictation.heardBeforeEnd, kWaitMs);
    c.centre->stopVoice();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), dictation.finishes(), kWaitMs);

    QCOMPARE(describeResults(heard.results()), described(dictation.results));
    const QStringList finals = dictation.finalTexts();
    if (dynamic) {
        QCOMPARE(c.desk.keys->operations(), dictation.allTyped());
        QCOMPARE(c.desk.editor->text(), dictation.finalWindow());
    } else {
        QStringList pasted;
        for (const QString& f : finals)
            pasted << QStringLiteral("+") + f;
        QCOMPARE(c.desk.keys->operations(), pasted);
        QCOMPARE(c.desk.editor->text(), finals.join(QString()));
        QCOMPARE(c.desk.clipboard->text(), finals.last());
    }
    for (const QList<QVariant>& args : finished)
        QCOMPARE(args.at(0).value<SENCE_TYPE>(), SENCE_VOICE_INPUT);
    QStringList faults = dictation.engine == E::IFlytek ? c.rig.dictationCn.allFaults()
        : dictation.engine == E::Tencent                ? c.rig.tencent.allFaults()
                                                        : c.rig.speech->violations();
    QCOMPARE(faults, QStringList());
}

// On a system before Windows 10 with the mode "Single", the Microsoft engine
// transcribes the whole recording at the stop and reports the text so far
// (kind 6) and then the whole text (kind 3), not phrase by phrase: the text
// is typed like the other engines' whole texts.
void TstControlCentreDictation::oldSystemTranscriptionIsTyped()
{
    ResultsCase c(true);
    QVERIFY(c.ok);
    auto os = std::make_unique<FakeOsInfo>();
    os->windows10OrLater = false;
    Platform::instance().setOsInfo(std::move(os));
    const QByteArray pcm = ControlCentreRig::speechPcm();
    c.rig.fastTranscription->answer(pcm, FastAnswer::text({QStringLiteral("Heard at the end.")}));
    QSignalSpy finished(c.centre.get(), &FunControlCenter::finishTask);

    IniFileInf::set_keydefine(QStringLiteral("listenlangstr"), QStringLiteral("en-US"));
    c.rig.setVoiceSource(QStringLiteral("microsoft"), QStringLiteral("Single"));
    c.centre->startVoice();
    QCOMPARE(int(c.centre->currentEngine().microsoftRun), int(EngineChoice::MicrosoftRun::WholeRecording));
    QVERIFY(TestEnv::writeFile(AppPaths::soundPcm(), pcm));
    c.centre->stopVoice();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, kWaitMs);
    QCOMPARE(c.desk.keys->operations(), QStringList{"+Heard at the end"});
    QCOMPARE(c.desk.editor->text(), QStringLiteral("Heard at the end"));
}

QTEST_MAIN(TstControlCentreDictation)
#include "tst_controlcentre_dictation.moc"
