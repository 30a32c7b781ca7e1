#pragma once
// Everything a test of the control centre needs to build it against the
// stand-ins: the case's own application folder with the file log on, the
// test CA trusted, one HTTPS stand-in serving the vendor's key set, both
// translators, both OCR services and fast transcription, the three dictation
// stand-ins (mainland, minor languages, international), the Tencent stand-in
// and the speech-service stand-in (through SORVANTA_ENDPOINT), with deploy.ini
// pointing every client at them.
//
// The stand-ins accept one set of credentials, given as key-set JSON (the
// "iat_appid" ... "microsoft_key" keys). A test decides what the vendor
// serves and what deploy.ini holds before the centre is built:
//
//   ControlCentreRig rig;
//   QVERIFY(rig.start(ControlCentreRig::keySetCredentials()));   // accepted
//   rig.vendor.setKeySet(ControlCentreRig::keySetCredentials()); // served
//   auto centre = rig.build();
//   QCOMPARE(rig.runDictation(*centre, "cn"), QString());         // accepted
//
// Every run helper drives one client of the centre through one request and
// returns what went wrong ("" when the stand-in accepted it and answered).
#include "business/funcontrolcenter.h"
#include "fasttranscriptionstandin.h"
#include "iflytekstandin.h"
#include "netkit.h"
#include "speechstandin.h"
#include "tencentstandin.h"
#include "testenv.h"
#include "translatestandins.h"
#include "vendorstandin.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>

class ControlCentreRig {
public:
    // Key-set credentials unlike anything deploy.ini holds, and the other
    // way round: the defaults deploy.ini gives the clients before any key set.
    static QJsonObject keySetCredentials();
    static QJsonObject deployedCredentials();
    // Writes `credentials` (key-set JSON) as the deploy.ini defaults of every
    // client (xfyunIatAppId ... azureVisionKey, microsoftSpeechKey/Region).
    static void writeDeployedCredentials(const QJsonObject& credentials);
    // Every value of a credential set, for log checks.
    static QStringList secretsOf(const QJsonObject& credentials);

    // Once per test program (initTestCase / cleanupTestCase): libcurl, and
    // what start-up gives every window; the tear-down quits as the program
    // does (aboutToQuit), so no shared window outlives the application.
    static bool setUpProgram();
    static void tearDownProgram();

    ControlCentreRig();
    ~ControlCentreRig();
    ControlCentreRig(const ControlCentreRig&) = delete;
    ControlCentreRig& operator=(const ControlCentreRig&) = delete;

    // Starts every stand-in accepting `accepted`, points deploy.ini at them,
    // writes deployedCredentials() as the defaults and serves `accepted` as
    // the key set. False when anything could not be set up.
    bool start(const QJsonObject& accepted);
    // The control centre as the program builds it; the key set is fetched.
    std::unique_ptr<FunControlCenter> build();

    // One request of each client of `centre`; "" when accepted.
    QString runDictation(FunControlCenter& centre, const QString& country);
    QString runTencent(FunControlCenter& centre);
    QString runMicrosoftStream(FunControlCenter& centre);
    QString runXunfeiTranslator(FunControlCenter& centre);
    QString runMicrosoftTranslator(FunControlCenter& centre);
    QString runXunfeiOcr(FunControlCenter& centre);
    QString runMicrosoftOcr(FunControlCenter& centre);
    // All of the above, dictation in both regions; "" when every one passed.
    QString runEveryClient(FunControlCenter& centre);

    // The mouse's voice-source fields, as the device profile sets them.
    void setVoiceSource(const QString& voiceSrc, const QString& mShort = QStringLiteral("Multi"),
                        const QString& mLong = QStringLiteral("Single"));
    // A small real PNG at AppPaths::ocrPng(), as a capture leaves it; its
    // path, or empty when it could not be written.
    QString writePng() const;
    // Version rules then take the below-10 branch (FakeOsInfo). Only once the
    // centre is built: the shared mouse's Bluetooth link would switch off.
    static void useOldSystem(const QString& name = QStringLiteral("Windows 7"));
    // The engine then does nothing at all (an old system, the Microsoft
    // source in a mode it does not know): what a handler chose shows without
    // any network. Only once the centre is built, as useOldSystem.
    void useSilentEngine();
    // The mouse's model text, as its model reply sets it.
    void setModelText(const QByteArray& modelText);
    // PCM as the mouse delivers it, to the shared mouse's audio signal.
    void feedAudio(const QByteArray& pcm, int chunk = 640);
    static QByteArray speechPcm(int ms = 300);

    TestEnv env;
    StubHttpsServer https;
    VendorStandIn vendor;
    std::unique_ptr<TranslateStandIns> translate;
    std::unique_ptr<FastTranscriptionStandIn> fastTranscription;
    IFlytekStandin dictationCn;
    IFlytekStandin dictationMinor;
    IFlytekStandin dictationIntl;
    TencentStandin tencent;
    std::unique_ptr<SpeechStandIn> speech;

private:
    QByteArray m_oldEndpoint;
};
