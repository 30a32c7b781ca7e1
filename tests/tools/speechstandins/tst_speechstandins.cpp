// zym-standins serves both streaming speech services: with the deploy.ini it
// writes, the two clients stream PCM and get the scripted sentence back.
#include "core/setting/deploysettings.h"
#include "core/speech/tencentcloudspeech.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "curl/tlstrust.h"
#include "resultrecorder.h"
#include "speechfixture.h"
#include "testenv.h"

#include <QProcess>
#include <QWebSocket>
#include <QtTest>

// Runs each speech client against a fresh zym-standins process. init() starts the tool on a new
// TestEnv and waits until its deploy.ini is announced, since the clients take their hosts and
// credentials from there; cleanup() ends both. Each test feeds PCM through m_source and reads the
// client's emissions from a ResultRecorder.
class TestSpeechStandins : public QObject {
    Q_OBJECT
private:
    TestEnv* m_env = nullptr;
    QProcess* m_tool = nullptr;
    PcmSource m_source;

private slots:
    void init()
    {
        m_env = new TestEnv;
        m_tool = new QProcess(this);
        // Both output channels are read as one, so the announcement is found on either.
        m_tool->setProcessChannelMode(QProcess::MergedChannels);
        m_tool->start(TestEnv::binDir() + QStringLiteral("/zym-standins"), {QStringLiteral("-o"), m_env->appDir()});
        QVERIFY2(m_tool->waitForStarted(), qPrintable(m_tool->errorString()));
        QByteArray output;
        // Output may come in pieces, so it is gathered until the announcement is complete. The
        // state check ends the loop if the tool quits early, and the next check then shows what it
        // printed.
        while (!output.contains("deploy.ini for Zym:") && m_tool->state() == QProcess::Running) {
            m_tool->waitForReadyRead(1000);
            output += m_tool->readAll();
        }
        QVERIFY2(output.contains("service iflytek") && output.contains("service tencent"), output.constData());
        // The CA path comes from the deploy.ini just written, and Qt must trust it before a client
        // opens its TLS connection.
        QVERIFY(TlsTrust::addCaFileToQtDefaults(DeploySettings::tlsCaFile()));
    }
    void cleanup()
    {
        // The tool has to be gone before the TestEnv whose folder it was given.
        m_tool->terminate();
        QVERIFY(m_tool->waitForFinished(5000));
        delete m_tool;
        delete m_env;
    }

    void dictation()
    {
        XFYunWebApiDomestic client;  // credentials and hosts from deploy.ini
        client.setAudioSource(&m_source);
        client.setFrameInterval(1);
        ResultRecorder recorder;
        // Listening starts before the session does, so that no early emission is missed.
        recorder.listen(&client, &XFYunWebApiDomestic::mAudioResultBlock);
        const AsrResults& results = recorder.results();
        client.beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(client.isConnected());
        const QString wav = m_env->path("speech.wav");
        QVERIFY(SpeechFixture::writeWav(wav, 1000));
        // The sound goes in as pieces of 320, one straight after another, once the connection is
        // up.
        for (const QByteArray& chunk : SpeechFixture::chunks(SpeechFixture::pcmOfWav(wav), 320))
            m_source.feed(chunk);
        client.endAsr(true);
        QTRY_COMPARE(recorder.count(XFYunWebApiDomestic::Finish), 1);
        // The closing emission repeats the full sentence that the last ShowText, just before it,
        // has already given.
        QCOMPARE(results.last(), (IFlytek::Emission{XFYunWebApiDomestic::Finish, QStringLiteral("这是替身服务。")}));
        QCOMPARE(results.at(results.size() - 2),
                 (IFlytek::Emission{XFYunWebApiDomestic::ShowText, QStringLiteral("这是替身服务。")}));
    }

    void realTimeRecognition()
    {
        // This client is handed its socket. Being declared first, the socket is destroyed after
        // the client that uses it.
        QWebSocket socket;
        TencentCloudSpeech client;
        client.setAudioSource(&m_source);
        client.setWebSocket(&socket);
        ResultRecorder recorder;
        recorder.listen(&client, &TencentCloudSpeech::asrResult);
        // A reference to the recorder's own list, so the waits below see it grow.
        const AsrResults& results = recorder.results();
        client.recognitionStart("16k_zh_dialect");
        QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
        // Twelve blocks of 640 bytes, 7680 in all, each filled with its own value from 0 to 11.
        for (int i = 0; i < 12; ++i)
            m_source.feed(QByteArray(640, char(i)));
        // At least two results must arrive while the stream is still open, before the client is
        // told to end.
        QTRY_VERIFY(results.size() >= 2);
        client.recognitionEnd();
        // The results of this client are checked against the same ShowText and Finish codes as
        // those of the dictation client.
        QTRY_COMPARE(recorder.count(XFYunWebApiDomestic::Finish), 1);
        QCOMPARE(results.at(results.size() - 2),
                 (IFlytek::Emission{XFYunWebApiDomestic::ShowText, QStringLiteral("这是替身服务。")}));
        QCOMPARE(results.last(), (IFlytek::Emission{XFYunWebApiDomestic::Finish, QStringLiteral("这是替身服务。")}));
    }
};

QTEST_GUILESS_MAIN(TestSpeechStandins)
#include "tst_speechstandins.moc"
