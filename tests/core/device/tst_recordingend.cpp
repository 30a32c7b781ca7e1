// The end of a segmented recording is always announced (index -1), whatever
// became of its segment files, so that the multi-file transcription fed by
// the announcements always finishes and the voice request can close. Run
// against the REST stand-in of the transcription service.
#include "core/setting/deploysettings.h"
#include "core/speech/microsoftspeech.h"
#include "fasttranscriptionstandin.h"
#include "mouserig.h"
#include "mousesimulator.h"
#include "netkit.h"

#include <QtTest>

#include <curl/curl.h>

namespace {

const QByteArray kKey = "ms-rest-key-5e91";

QByteArray receiverPacket(int i)
{
    static const QByteArray frames = TestEnv::readFile(MouseSimulator::sampleAudioFile());
    const int count = frames.size() / MouseSimulator::kFrameSize;
    return MouseSimulator::audioReport(frames.mid((i % count) * MouseSimulator::kFrameSize, MouseSimulator::kFrameSize), i);
}

} // namespace

class TstRecordingEnd : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Every packet logs a few debug lines; they would drown the output.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        curl_global_init(CURL_GLOBAL_ALL);
    }
    void cleanupTestCase() { curl_global_cleanup(); }

    void endIsAlwaysAnnounced_data()
    {
        QTest::addColumn<QString>("trouble");
        QTest::addColumn<int>("packets");
        QTest::addColumn<QList<int>>("announced");
        QTest::addColumn<QString>("text");
        // Segment 0 is cut and transcribed; segment 1 lands on a full disk.
        QTest::newRow("last segment cannot be written") << "full disk" << 900 << QList<int>{0, -1} << "第一段";
        // A file where the segment folder should be: no segment at all.
        QTest::newRow("segment folder unusable") << "folder" << 900 << QList<int>{-1} << "";
        QTest::newRow("nothing recorded, folder unusable") << "folder" << 0 << QList<int>{-1} << "";
    }
    void endIsAlwaysAnnounced()
    {
        QFETCH(QString, trouble);
        QFETCH(int, packets);
        QFETCH(QList<int>, announced);
        QFETCH(QString, text);
        MouseRig rig;
        QVERIFY(rig.link(QStringLiteral("hid")));
        rig.mouse->analysisData(MouseSimulator::infoFrame(QByteArray::fromHex("a1b2c3d4e5f6"), 4));
        RecordingLog log(rig.mouse.data());

        NetKit::trustTestCa(rig.env.appDir());
        StubHttpsServer server;
        QVERIFY(server.start());
        FastTranscriptionStandIn rest(kKey);
        rest.registerOn(server);
        DeploySettings::setValue(QStringLiteral("microsoftSpeechRestHost"),
                                 QStringLiteral("127.0.0.1:%1").arg(server.port()));
        MicrosoftSpeech engine;
        engine.setSubscriptionKey(QString::fromLatin1(kKey));
        engine.setLocale(QStringLiteral("zh-CN"));
        QObject::connect(rig.mouse.data(), &MouseDevice::audioWavFile, &engine, &MicrosoftSpeech::multiFileTranscription);
        QStringList finished;
        QObject::connect(&engine, &MicrosoftSpeech::asrResult, &engine,
                         [&](bool, const QString& t, XFYunWebApiDomestic::TVASRResultType kind) {
                             if (kind == XFYunWebApiDomestic::Finish)
                                 finished << t;
                         });

        const QString folder = rig.env.path(QStringLiteral("wavfileTmp"));
        const QString second = folder + QStringLiteral("/soundTmp1.wav");
        if (trouble == QLatin1String("folder"))
            QVERIFY(TestEnv::writeFile(folder, "in the way"));
        if (trouble == QLatin1String("full disk") && !QFile::exists(QStringLiteral("/dev/full")))
            QSKIP("no /dev/full here");

        rig.mouse->setWavSegmentMode(true);
        rig.mouse->startRecord();
        for (int i = 0; i < packets; ++i) {
            // Segment 1 is opened when segment 0 is cut, by the 801st packet.
            if (i == 800 && trouble == QLatin1String("full disk"))
                QVERIFY(QFile::link(QStringLiteral("/dev/full"), second));
            rig.mouse->analysisData(receiverPacket(i));
        }
        // What the service hears in segment 0 (asked for from the event loop).
        rest.answer(log.allPcm().left(192000), FastAnswer::text({QStringLiteral("第一段")}, QString()));
        rig.mouse->stopRecord();

        QList<int> got;
        for (const auto& [name, num] : qAsConst(log.segments))
            got << num;
        QCOMPARE(got, announced);
        QCOMPARE(log.segments.last().first, folder + QStringLiteral("/soundTmp%1.wav").arg(announced.size() - 1));
        QVERIFY(!QFileInfo(second).isSymLink());
        QVERIFY(QFile::exists(QStringLiteral("/dev/full")) || trouble != QLatin1String("full disk"));

        QTRY_COMPARE(finished, QStringList{text});
        QCOMPARE(rest.violations(), QStringList{});
        QCOMPARE(rest.requests().size(), announced.size() - 1);
        QCOMPARE(log.chunks.size(), packets);
    }
};

QTEST_GUILESS_MAIN(TstRecordingEnd)
#include "tst_recordingend.moc"
