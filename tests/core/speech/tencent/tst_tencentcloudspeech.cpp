// The real-time recognition client against the recognition stand-in over
// TLS: the signed query the stand-in verified, the audio sent while
// connected, the end message, and the result kinds.
#include "core/setting/deploysettings.h"
#include "core/speech/tencentcloudspeech.h"
#include "resultrecorder.h"
#include "speechfixture.h"
#include "tencentstandin.h"
#include "testenv.h"

#include <QRegularExpression>
#include <QWebSocket>
#include <QtTest>

#include <memory>

namespace {

using K = XFYunWebApiDomestic;
using Results = AsrResults;

const QString kAppId = QStringLiteral("1250777001");
const QString kSecretId = QStringLiteral("SecIdAKIDq4w8");
const QString kSecretKey = QStringLiteral("SecKeyT5n0pz");

// One result of the service, sent before or after the end message.
struct Sentence {
    QString text;
    // The rows below use 0 for the first version of a sentence, 1 for a later one and 2 for the
    // finished one.
    int sliceType = 1;
    // A reply with an index seen before replaces that sentence; a new index adds one.
    int index = 0;
    // Decides the script step and with it the expected kind: Continue before the end message,
    // Confirm after it.
    bool afterEnd = false;
};

} // namespace

// Both types are used as data columns, which QtTest stores as meta-type values.
Q_DECLARE_METATYPE(Results)
Q_DECLARE_METATYPE(QList<Sentence>)

class TestTencentCloudSpeech : public QObject {
    Q_OBJECT
private:
    // The client is declared after the socket and the source it points to, so it is destroyed
    // before them when the members go down in reverse order.
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<TencentStandin> m_standin;
    std::unique_ptr<QWebSocket> m_socket;
    std::unique_ptr<PcmSource> m_source;
    std::unique_ptr<TencentCloudSpeech> m_client;
    ResultRecorder m_recorder;
    // A live view of the recorder's list, not a copy. It is initialised from m_recorder and
    // therefore has to be declared after it.
    const Results& m_results = m_recorder.results();

    // The final reply ends a recognition with kind 3, or kind 8 when nothing was recognised.
    bool finished() const { return m_recorder.count(K::Finish) + m_recorder.count(K::ShowTextEmpty) > 0; }

private slots:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        QVERIFY(m_env->isValid());
        QVERIFY(SpeechFixture::prepareCase(m_env->appDir()));
        m_standin = std::make_unique<TencentStandin>();
        m_standin->setCredentials(kAppId, kSecretId, kSecretKey);
        QVERIFY(m_standin->start());
        DeploySettings::setValue("tencentAsrHost", m_standin->host());
        m_socket = std::make_unique<QWebSocket>();
        m_source = std::make_unique<PcmSource>();
        m_client = std::make_unique<TencentCloudSpeech>();
        // The client gets plain pointers; the unique_ptr members keep the ownership, so both
        // objects must live as long as the client does.
        m_client->setAudioSource(m_source.get());
        m_client->setWebSocket(m_socket.get());
        m_client->setAppId(kAppId);
        m_client->setSecretId(kSecretId);
        m_client->setSecretKey(kSecretKey);
        // The recorder is the one member kept from test to test, so the results of the last one
        // have to be dropped.
        m_recorder.clear();
        m_recorder.listen(m_client.get(), &TencentCloudSpeech::asrResult);
    }

    void cleanup()
    {
        // The client goes first, as it holds the socket's pointer. The log is examined after these
        // three are gone, so lines written during their teardown count too.
        m_client.reset();
        m_socket.reset();
        m_standin.reset();
        QVERIFY(m_recorder.allSucceeded());
        const QStringList problems = SpeechFixture::logProblems({kAppId, kSecretId, kSecretKey, QStringLiteral("signature=")});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
        // The environment goes last, since the log check above still belongs to it.
        m_env.reset();
    }

    void resultsBeforeAndAfterTheEnd()
    {
        const QString wav = m_env->path("speech.wav");
        QVERIFY(SpeechFixture::writeWav(wav, 500));
        const QList<QByteArray> chunks = SpeechFixture::chunks(SpeechFixture::pcmOfWav(wav), 640);
        // 25 x 640 bytes are at most 16000, half a second of 16-bit mono sound at 16 kHz.
        QCOMPARE(chunks.size(), 25);
        // The script of connection 0: the second audio message brings the running result, and the
        // end message brings the finished sentence followed by the final reply.
        m_standin->setScript(0, {
            AsrScriptStep::sendAfter(2, TencentStandin::resultReply("实时")),
            AsrScriptStep::sendOnEnd(TencentStandin::resultReply("实时识别", 2)),
            AsrScriptStep::sendOnEnd(TencentStandin::finalReply()),
        });
        // Audio before the connection is dropped.
        m_source->feed(QByteArray(640, 'x'));
        m_client->recognitionStart("16k_zh_dialect");
        // Feeding has to wait for the connection, or the first chunks would be dropped like the
        // one above.
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
        QByteArray sent;
        for (const QByteArray& c : chunks) {
            m_source->feed(c);
            sent += c;
        }
        // value(0) gives an empty default while there is no connection yet; connections()[0] would
        // assert if polled that early.
        QTRY_COMPARE(m_standin->connections().value(0).audioMessages, chunks.size());
        // The result the audio asked for is in before the end goes.
        QTRY_COMPARE(m_results.size(), 2);
        m_client->recognitionEnd();
        // Ended is set by the call itself, without waiting for the final reply.
        QVERIFY(m_client->isEnded());
        QTRY_VERIFY(finished());
        // The reply that follows the end message is reported as Confirm instead of Continue, and
        // Finish repeats the last whole text.
        const Results expected{{K::Continue, "实时"}, {K::ShowText, "实时"},
                               {K::Confirm, "实时识别"}, {K::ShowText, "实时识别"}, {K::Finish, "实时识别"}};
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
        // The client closes after the final reply.
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::UnconnectedState);
        QTRY_VERIFY(m_standin->connections()[0].closed);
        const AsrConnection& c = m_standin->connections()[0];
        QVERIFY2(m_standin->allFaults().isEmpty(), qPrintable(m_standin->allFaults().join("; ")));
        QCOMPARE(c.audio, sent);
        // Compared as exact text, including the blank after the colon, and as the sole text
        // message of the session.
        QCOMPARE(c.texts, QStringList{"{\"type\": \"end\"}"});
        QCOMPARE(c.value("engine_model_type"), QByteArray("16k_zh_dialect"));
        // Audio after the session is dropped again.
        m_source->feed(QByteArray(640, 'y'));
        // The dropped chunk must not open a second connection either.
        QCOMPARE(m_standin->connections().size(), 1);
    }

    // The mouse's last reports are still on their way when the key is let
    // go: audio that comes after the end message is not sent, since the
    // service takes none after it.
    void audioAfterTheEndIsDropped()
    {
        m_standin->setScript(0, {
            AsrScriptStep::sendOnEnd(TencentStandin::resultReply("实时识别", 2)),
            AsrScriptStep::sendOnEnd(TencentStandin::finalReply()),
        });
        m_client->recognitionStart("16k_zh_dialect");
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
        const QByteArray spoken(640, 's');
        m_source->feed(spoken);
        // The spoken chunk has to arrive before the end is sent, so that the comparison below
        // depends on the late chunk alone.
        QTRY_COMPARE(m_standin->connections().value(0).audioMessages, 1);
        m_client->recognitionEnd();
        // Fed directly after the end, with no event processed in between, so the socket has not
        // yet closed and the client itself has to hold the chunk back.
        m_source->feed(QByteArray(640, 'l'));
        QTRY_VERIFY(finished());
        QTRY_VERIFY(m_standin->connections()[0].closed);
        QVERIFY2(m_standin->allFaults().isEmpty(), qPrintable(m_standin->allFaults().join("; ")));
        QCOMPARE(m_standin->connections()[0].audio, spoken);
        QCOMPARE(m_results.last().text, QStringLiteral("实时识别"));
    }

    // The service numbers its sentences and sends the current one only: the
    // client keeps them all, so every text is the whole text so far.
    void sentencesMakeTheWholeText_data()
    {
        QTest::addColumn<QList<Sentence>>("sentences");
        QTest::addColumn<Results>("expected");
        // Each sentence gives two results with the whole text so far: Continue and ShowText before
        // the end, Confirm and ShowText after it. Finish then closes the list.
        QTest::newRow("one sentence") << QList<Sentence>{{"实时", 0, 0, false}, {"实时识别。", 2, 0, true}}
            << Results{{K::Continue, "实时"}, {K::ShowText, "实时"}, {K::Confirm, "实时识别。"},
                       {K::ShowText, "实时识别。"}, {K::Finish, "实时识别。"}};
        // "今天" and "今天天气很好。" share index 0, so the second replaces the first. "我们" has index 1 and
        // is joined on, which gives "今天天气很好。我们".
        QTest::newRow("two sentences")
            << QList<Sentence>{{"今天", 0, 0, false}, {"今天天气很好。", 2, 0, false}, {"我们", 0, 1, false},
                               {"我们去公园。", 2, 1, true}}
            << Results{{K::Continue, "今天"}, {K::ShowText, "今天"},
                       {K::Continue, "今天天气很好。"}, {K::ShowText, "今天天气很好。"},
                       {K::Continue, "今天天气很好。我们"}, {K::ShowText, "今天天气很好。我们"},
                       {K::Confirm, "今天天气很好。我们去公园。"}, {K::ShowText, "今天天气很好。我们去公园。"},
                       {K::Finish, "今天天气很好。我们去公园。"}};
        QTest::newRow("three sentences")
            << QList<Sentence>{{"一。", 2, 0, false}, {"二。", 2, 1, false}, {"三。", 2, 2, true}}
            << Results{{K::Continue, "一。"}, {K::ShowText, "一。"}, {K::Continue, "一。二。"},
                       {K::ShowText, "一。二。"}, {K::Confirm, "一。二。三。"}, {K::ShowText, "一。二。三。"},
                       {K::Finish, "一。二。三。"}};
        // The correction replaces the text at index 1, while "你好。" at index 0 stays in front
        // unchanged.
        QTest::newRow("a correction inside the second sentence")
            << QList<Sentence>{{"你好。", 2, 0, false}, {"我想", 0, 1, false}, {"我想去公元", 1, 1, false},
                               {"我想去公园。", 2, 1, true}}
            << Results{{K::Continue, "你好。"}, {K::ShowText, "你好。"}, {K::Continue, "你好。我想"},
                       {K::ShowText, "你好。我想"}, {K::Continue, "你好。我想去公元"},
                       {K::ShowText, "你好。我想去公元"}, {K::Confirm, "你好。我想去公园。"},
                       {K::ShowText, "你好。我想去公园。"}, {K::Finish, "你好。我想去公园。"}};
        // Without any sentence the final reply gives ShowTextEmpty in place of Finish.
        QTest::newRow("nothing recognised") << QList<Sentence>{} << Results{{K::ShowTextEmpty, ""}};
        // An empty sentence is still passed on as Confirm and ShowText, but the whole text is
        // empty, so the end is ShowTextEmpty again.
        QTest::newRow("an empty sentence only") << QList<Sentence>{{"", 2, 0, true}}
            << Results{{K::Confirm, ""}, {K::ShowText, ""}, {K::ShowTextEmpty, ""}};
    }
    void sentencesMakeTheWholeText()
    {
        QFETCH(QList<Sentence>, sentences);
        QFETCH(Results, expected);
        AsrScript script;
        int before = 0;
        for (const Sentence& s : sentences) {
            const QByteArray reply = TencentStandin::resultReply(s.text, s.sliceType, s.index);
            // The n-th early sentence is tied to the n-th audio message, which fixes the order of
            // the replies. The others wait for the end message and go out in list order.
            script.append(s.afterEnd ? AsrScriptStep::sendOnEnd(reply) : AsrScriptStep::sendAfter(++before, reply));
        }
        script.append(AsrScriptStep::sendOnEnd(TencentStandin::finalReply()));
        m_standin->setScript(0, script);
        m_client->recognitionStart("16k_zh_dialect");
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
        // At least one chunk is fed, even in the rows where no sentence is due before the end.
        for (int i = 0; i < qMax(before, 1); ++i)
            m_source->feed(QByteArray(640, char('a' + i)));
        // Every result asked for by the audio is in before the end goes.
        QTRY_COMPARE(m_results.size(), 2 * before);
        m_client->recognitionEnd();
        QTRY_VERIFY(finished());
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::UnconnectedState);
        QVERIFY2(m_standin->allFaults().isEmpty(), qPrintable(m_standin->allFaults().join("; ")));
    }

    void signedQueryIsSortedAndFresh()
    {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
        SpeechClock clock = SpeechClock::system();
        // Time and random number are pinned so that the query can be compared literally. The
        // random source returns its upper bound, which makes the nonce the largest one possible.
        clock.utcNow = [now] { return now; };
        clock.randomUpTo = [](quint64 max) { return max; };
        m_client->setClock(clock);
        const QString url = m_client->encodeEncrypt("16k_id");
        const QString prefix = m_standin->host() + "/asr/v2/" + kAppId + "?";
        QVERIFY2(url.startsWith(prefix), qPrintable(url.left(40)));
        const QStringList items = url.mid(prefix.size()).split('&');
        QStringList keys;
        for (const QString& item : items)
            keys << item.section('=', 0, 0);
        // The parameters are in alphabetical order, and the signature follows behind them, outside
        // that order.
        QCOMPARE(keys, (QStringList{"engine_model_type", "expired", "needvad", "nonce", "secretid", "timestamp",
                                    "voice_format", "voice_id", "signature"}));
        QCOMPARE(items[0], QStringLiteral("engine_model_type=16k_id"));
        // 5184000 seconds are 60 days, so the expected value is 1805184000.
        QCOMPARE(items[1], QStringLiteral("expired=%1").arg(1800000000 + 5184000));
        QCOMPARE(items[3], QStringLiteral("nonce=9999999999"));
        QCOMPARE(items[5], QStringLiteral("timestamp=1800000000"));
        // 36 characters of hex digits and dashes: the form of a UUID without braces.
        QVERIFY(QRegularExpression("^voice_id=[0-9a-f-]{36}$").match(items[7]).hasMatch());
        QVERIFY(QRegularExpression("^signature=[A-Za-z0-9%]+$").match(items[8]).hasMatch());
        // Clock and random number are still pinned, so the difference between the two addresses
        // cannot come from them.
        QVERIFY(m_client->encodeEncrypt("16k_id") != url); // a new voice id each time
    }

    // The path ends in one question mark whether or not the app id brought its own, and an empty
    // id leaves the previous one in force.
    void settersKeepTheirRules_data()
    {
        QTest::addColumn<QStringList>("appIds");
        QTest::addColumn<QString>("path");
        QTest::newRow("question mark appended") << QStringList{"123"} << "/asr/v2/123?";
        QTest::newRow("question mark kept") << QStringList{"123?"} << "/asr/v2/123?";
        QTest::newRow("empty text ignored") << QStringList{"123", ""} << "/asr/v2/123?";
    }
    void settersKeepTheirRules()
    {
        QFETCH(QStringList, appIds);
        QFETCH(QString, path);
        for (const QString& id : appIds)
            m_client->setAppId(id);
        // A null text must not wipe the credentials either; the secret id is looked for in the
        // query below.
        m_client->setSecretId(QString());
        m_client->setSecretKey(QString());
        const QString url = m_client->encodeEncrypt("16k_id");
        QVERIFY(url.startsWith(m_standin->host() + path + "engine_model_type="));
        QVERIFY(url.contains("secretid=" + kSecretId + "&"));
    }

    void signatureEncodesPlusAndSlash()
    {
        // Sign until the Base64 held both a "+" and a "/"; each signing is
        // checked by the stand-in from the query exactly as it arrived.
        bool sawPlus = false, sawSlash = false;
        // Each session signs a new voice id and so gets another signature. The loop stops as soon
        // as both characters were seen and gives up after 60 sessions.
        for (int session = 0; session < 60 && !(sawPlus && sawSlash); ++session) {
            m_client->recognitionStart("16k_id");
            QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
            QTRY_COMPARE(m_standin->connections().size(), session + 1);
            const QByteArray raw = m_standin->connections().last().upgrade.rawQuery;
            // 11 is the length of "&signature=". The signature is the last parameter, so the rest
            // of the query is its value.
            const QByteArray signature = raw.mid(raw.indexOf("&signature=") + 11);
            // Raw "+", "/" and the padding "=" must have been percent-encoded; %2B and %2F below
            // are their encoded forms.
            QVERIFY(!signature.contains('+') && !signature.contains('/') && !signature.contains('='));
            sawPlus = sawPlus || signature.contains("%2B");
            sawSlash = sawSlash || signature.contains("%2F");
            // The socket is closed directly, without an end message, as no recognition result is
            // wanted here.
            m_socket->close();
            QTRY_COMPARE(m_socket->state(), QAbstractSocket::UnconnectedState);
        }
        QVERIFY(sawPlus && sawSlash);
        QVERIFY2(m_standin->allFaults().isEmpty(), qPrintable(m_standin->allFaults().join("; ")));
    }

    void failedCheckBecomesAnError_data()
    {
        QTest::addColumn<int>("how"); // 0 wrong key, 1 clock far off, 2 unknown app id
        QTest::addColumn<QString>("fault");
        QTest::newRow("signature from another key") << 0 << "signature does not match";
        QTest::newRow("timestamp outside the window") << 1 << "timestamp outside the clock window";
        QTest::newRow("unknown app id") << 2 << "unknown app id";
    }
    void failedCheckBecomesAnError()
    {
        QFETCH(int, how);
        QFETCH(QString, fault);
        if (how == 0)
            m_client->setSecretKey("SecKeyWrong77");
        if (how == 1) {
            SpeechClock clock = SpeechClock::system();
            // The clock runs exactly one day behind, so the signature itself is right and the
            // timestamp is what fails.
            clock.utcNow = [] { return QDateTime::currentDateTimeUtc().addDays(-1); };
            m_client->setClock(clock);
        }
        if (how == 2)
            m_client->setAppId("999");
        m_client->recognitionStart("16k_id");
        QTRY_VERIFY(!m_results.isEmpty());
        QCOMPARE(m_results, (Results{{K::Error, "error: code=4002"}}));
        QCOMPARE(m_standin->allFaults(), QStringList{"connection 0: " + fault});
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::UnconnectedState);
    }

    // The refusal comes during the HTTP upgrade, before there is a connection that could carry an
    // error reply. The socket reports the error, and the client emits no result for it.
    void refusedUpgradeReportsNoResult()
    {
        m_standin->refuseNextUpgrade(401, "Unauthorized");
        // QWebSocket::error is both a getter and a signal, so the overload has to be named. The
        // spy exists before the start and cannot miss the signal.
        QSignalSpy errors(m_socket.get(), QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error));
        m_client->recognitionStart("16k_id");
        QTRY_VERIFY(errors.count() >= 1);
        QCOMPARE(m_standin->refusedUpgrades(), 1);
        // Audio and end on a socket that never connected must pass without effect.
        m_source->feed(QByteArray(640, 'x'));
        m_client->recognitionEnd();
        // Gives queued results a chance to arrive, so that the empty list below means something.
        QCoreApplication::processEvents();
        QVERIFY(m_results.isEmpty());
    }

    void badReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Results>("fromReply");
        QTest::newRow("not JSON") << QByteArray("<html>oops") << Results{};
        QTest::newRow("JSON array") << QByteArray("[1]") << Results{};
        QTest::newRow("service error") << TencentStandin::errorReply(4008, "timeout") << Results{{K::Error, "error: code=4008"}};
        // The code is printed with 17 significant digits, which is where the trailing 1 comes
        // from.
        QTest::newRow("huge code") << QByteArray(R"({"code":1e300})") << Results{{K::Error, "error: code=1.0000000000000001e+300"}};
        // 1e400 lies beyond the largest double, about 1.8e308, and the whole reply is passed over
        // without a result.
        QTest::newRow("number beyond a double") << QByteArray(R"({"code":1e400})") << Results{};
        // A code given as text is reported like a number.
        QTest::newRow("string code") << QByteArray(R"({"code":"4001"})") << Results{{K::Error, "error: code=4001"}};
        QTest::newRow("result without text") << QByteArray(R"({"code":0,"result":{"voice_text_str":5}})") << Results{};
        QTest::newRow("result not an object") << QByteArray(R"({"code":0,"result":"hi"})") << Results{};
        // Taking the text "1" as final would finish the recognition before the end message, and
        // the list would no longer match.
        QTest::newRow("final as text is not final") << QByteArray(R"({"code":0,"final":"1"})") << Results{};
        // An index too large for an integer does not cost the sentence: its text is still shown.
        QTest::newRow("unusable sentence index") << QByteArray(R"({"code":0,"result":{"voice_text_str":"好","index":1e300}})")
                                                 << Results{{K::Continue, "好"}, {K::ShowText, "好"}};
    }
    void badReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Results, fromReply);
        m_standin->setScript(0, {AsrScriptStep::sendAfter(1, reply)});
        m_client->recognitionStart("16k_id");
        QTRY_COMPARE(m_socket->state(), QAbstractSocket::ConnectedState);
        m_source->feed(QByteArray(640, 'a'));
        QTRY_COMPARE(m_standin->connections().value(0).audioMessages, 1);
        // For the rows without results this holds at once. The audio wait above shows that the
        // chunk which triggers the reply has arrived.
        QTRY_COMPARE(m_results.size(), fromReply.size()); // a result is one from before the end
        // The session goes on after a bad reply or an error, so the end must still bring its
        // closing result.
        m_client->recognitionEnd();
        QTRY_VERIFY(finished());
        QString whole; // the last text shown is the final text
        for (const IFlytek::Emission& r : fromReply)
            if (r.kind == K::ShowText)
                whole = r.text;
        // The row with "好" ends in Finish with "好". The others showed no text, so they end in
        // ShowTextEmpty, also after an error.
        const Results expected = fromReply + Results{whole.isEmpty() ? IFlytek::Emission{K::ShowTextEmpty, ""}
                                                                     : IFlytek::Emission{K::Finish, whole}};
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
    }
};

QTEST_GUILESS_MAIN(TestTencentCloudSpeech)
#include "tst_tencentcloudspeech.moc"
