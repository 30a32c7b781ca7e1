// The dictation client against the dictation stand-in over TLS: signing the
// stand-in verified, frames and their statuses, the audio that reached it,
// and the result kinds that came back.
#include "core/device/mousedevice.h"
#include "core/setting/deploysettings.h"
#include "core/speech/iflytekresults.h"
#include "core/speech/xfyunwebapidomestic.h"
#include "iflytekstandin.h"
#include "resultrecorder.h"
#include "speechfixture.h"
#include "testenv.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

using K = XFYunWebApiDomestic;
using Emissions = AsrResults;

const QString kAppId = QStringLiteral("AppIdQ7x1cn");
const QString kApiKey = QStringLiteral("ApiKeyM3v9cn");
const QString kSecret = QStringLiteral("SecretZ8k2cn");
const QString kIntAppId = QStringLiteral("AppIdP4intl");
const QString kIntApiKey = QStringLiteral("ApiKeyR6intl");
const QString kIntSecret = QStringLiteral("SecretW2intl");

// Shorthand for one expected emission, so an expected run reads as a list of kind and text pairs
// and can be compared whole with m_results.
IFlytek::Emission e(K::TVASRResultType kind, const QString& text) { return {kind, text}; }

// Builds audio that is an exact number of frames long. Each frame is filled with its own letter,
// so frames(3) is a run of 'a', then 'b', then 'c', and a lost, repeated or swapped frame shows up
// when the bytes are compared. The letters repeat after 20 frames.
QByteArray frames(int count, char fill = 'a')
{
    QByteArray pcm;
    for (int i = 0; i < count; ++i)
        pcm += QByteArray(K::kFrameBytes, char(fill + i % 20));
    return pcm;
}

// One reply of the service; the last of a connection goes out marked last.
struct Piece {
    QString pgs; // "apd", "rpl", or empty: no correction information
    // Number of the piece within its connection; the rg of a later piece refers to these numbers.
    unsigned sn = 0;
    // First and last piece number that a "rpl" piece replaces, both included: {2, 3} discards
    // pieces 2 and 3 and keeps 1. Empty for pieces that replace nothing.
    QList<int> rg;
    QString text;
};
Piece apd(unsigned sn, const QString& text) { return {QStringLiteral("apd"), sn, {}, text}; }
Piece rpl(unsigned sn, int from, int to, const QString& text) { return {QStringLiteral("rpl"), sn, {from, to}, text}; }
// A piece without pgs, as sent when corrections are not in use; the client is expected to treat it
// like an appended one.
Piece plain(unsigned sn, const QString& text) { return {QString(), sn, {}, text}; }
using Connection = QList<Piece>;

// Picks the texts of one kind and keeps their order. The order between different kinds is lost
// here, so a test that cares about it has to check m_results itself.
QStringList textsOf(const Emissions& results, K::TVASRResultType kind)
{
    QStringList texts;
    for (const IFlytek::Emission& r : results)
        if (r.kind == kind)
            texts << r.text;
    return texts;
}

} // namespace

// QtTest stores table columns as QVariant, so the list types used with addColumn and QFETCH must
// be declared as metatypes, and that has to happen at global scope.
Q_DECLARE_METATYPE(Emissions)
Q_DECLARE_METATYPE(QList<Connection>)

class TestXFYunWebApiDomestic : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<IFlytekStandin> m_cn, m_minor, m_intl;
    // Owned here, while the client gets only a raw pointer. It is declared before m_client, so it
    // also outlives the client when the members are destroyed in reverse order.
    std::unique_ptr<PcmSource> m_source;
    std::unique_ptr<XFYunWebApiDomestic> m_client;
    ResultRecorder m_recorder;
    // A live view of the recorder's list, not a snapshot, so the QTRY macros can poll it while
    // emissions arrive. It must stay declared after m_recorder, because members are initialised in
    // declaration order.
    const Emissions& m_results = m_recorder.results();

    int count(K::TVASRResultType kind) const { return m_recorder.count(kind); }
    // Delivers the audio in small chunks. With the default of 320 bytes, three chunks make up one
    // 960-byte frame. The client has taken the audio in by the time this returns, so
    // queuedFrames() can be checked right after it.
    void feed(const QByteArray& pcm, int chunk = 320)
    {
        for (const QByteArray& c : SpeechFixture::chunks(pcm, chunk))
            m_source->feed(c);
    }

private slots:
    // QtTest runs this before each test function and each data row, on one shared test object.
    // Everything that holds state is therefore built anew here or cleared.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        QVERIFY(m_env->isValid());
        QVERIFY(SpeechFixture::prepareCase(m_env->appDir()));
        m_cn = std::make_unique<IFlytekStandin>();
        m_minor = std::make_unique<IFlytekStandin>();
        m_intl = std::make_unique<IFlytekStandin>();
        m_cn->setCredentials(kAppId, kApiKey, kSecret);
        m_minor->setCredentials(kAppId, kApiKey, kSecret);
        m_intl->setCredentials(kIntAppId, kIntApiKey, kIntSecret);
        QVERIFY(m_cn->start() && m_minor->start() && m_intl->start());
        DeploySettings::setValue("xfyunIatHost", m_cn->host());
        DeploySettings::setValue("xfyunIatMinorHost", m_minor->host());
        DeploySettings::setValue("xfyunIntIatHost", m_intl->host());
        m_source = std::make_unique<PcmSource>();
        m_client = std::make_unique<XFYunWebApiDomestic>();
        m_client->setAppId(kAppId);
        m_client->setAppKey(kApiKey);
        m_client->setAppSecret(kSecret);
        m_client->setIntAppId(kIntAppId);
        m_client->setIntAppKey(kIntApiKey);
        m_client->setIntAppSecret(kIntSecret);
        m_client->setAudioSource(m_source.get());
        // A gap of 1 ms between frames lets queued audio drain quickly. Tests about timing set
        // their own interval.
        m_client->setFrameInterval(1);
        // The recorder lives as long as the test object, so results of the previous row would
        // otherwise end up in this one.
        m_recorder.clear();
        m_recorder.listen(m_client.get(), &XFYunWebApiDomestic::mAudioResultBlock);
    }

    // Runs after each row and holds checks common to all tests, so a test can fail here although
    // its own body passed.
    void cleanup()
    {
        m_client.reset();
        m_cn.reset();
        m_minor.reset();
        m_intl.reset();
        QVERIFY(m_recorder.allSucceeded());
        // Looks through the log for the six credentials and for the marker of a signed address. A
        // new log line in the client that prints its request address or keys makes every test that
        // reaches it fail here.
        const QStringList problems = SpeechFixture::logProblems(
            {kAppId, kApiKey, kSecret, kIntAppId, kIntApiKey, kIntSecret, QStringLiteral("authorization=")});
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
        m_env.reset();
    }

    // Each row maps a language and country to the expected server and to the business fields sent
    // there. An empty rlang also matches a missing field, because QJsonValue turns an absent value
    // into an empty string.
    void languageChoosesHostAndBusiness_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("server"); // 0 mainland, 1 minor languages, 2 international
        QTest::addColumn<QString>("sentLanguage");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("rlang");
        QTest::addColumn<bool>("dwa");
        QTest::newRow("english in cn") << "en_us" << "cn" << 0 << "en_us" << "mandarin" << "" << false;
        QTest::newRow("mandarin") << "zh_cn" << "cn" << 0 << "zh_cn" << "mandarin" << "zh-cn" << true;
        // Cantonese is sent as language zh_cn with its own accent. It is the one zh_cn row without
        // dwa, the field that goes with corrections.
        QTest::newRow("cantonese traditional") << "zh_cn_cantonese_traditional" << "cn" << 0 << "zh_cn" << "cantonese" << "zh-hk" << false;
        // Differs from the Cantonese row in two fields: the accent stays mandarin and dwa is
        // present. Only rlang asks for the traditional script.
        QTest::newRow("taiwan traditional") << "zh_cn_taiwan_traditional" << "cn" << 0 << "zh_cn" << "mandarin" << "zh-hk" << true;
        QTest::newRow("minor language in cn") << "ja_jp" << "cn" << 1 << "ja_jp" << "mandarin" << "" << false;
        // Outside "cn" the country decides alone. The same zh_cn request that goes to server 0 at
        // home goes to server 2 here, with unchanged business fields.
        QTest::newRow("any language abroad") << "zh_cn" << "id" << 2 << "zh_cn" << "mandarin" << "zh-cn" << true;
        QTest::newRow("english abroad") << "en_us" << "us" << 2 << "en_us" << "mandarin" << "" << false;
    }
    void languageChoosesHostAndBusiness()
    {
        QFETCH(QString, language);
        QFETCH(QString, country);
        QFETCH(int, server);
        // The order has to match the numbers in the "server" column, which is used as an index
        // into this array.
        IFlytekStandin* servers[] = {m_cn.get(), m_minor.get(), m_intl.get()};
        IFlytekStandin* chosen = servers[server];
        m_client->setCountry(country);
        m_client->beginAsr(language, {}, false);
        QTRY_VERIFY(m_client->isConnected());
        QCOMPARE(chosen->connections().size(), 1);
        const QByteArray pcm = frames(2);
        feed(pcm);
        m_client->endAsr(true);
        QTRY_VERIFY(chosen->connections()[0].closed);
        for (IFlytekStandin* s : servers) {
            QVERIFY2(s->allFaults().isEmpty(), qPrintable(s->allFaults().join("; ")));
            QCOMPARE(s->connections().size(), s == chosen ? 1 : 0);
        }
        QCOMPARE(chosen->appIdSeen(0), server == 2 ? kIntAppId : kAppId);
        const QJsonObject b = chosen->business(0);
        QTEST(b.value("language").toString(), "sentLanguage");
        QTEST(b.value("accent").toString(), "accent");
        QTEST(b.value("rlang").toString(), "rlang");
        // Only the presence of dwa is compared, not its value.
        QTEST(b.contains("dwa"), "dwa");
        // Two frames give three messages: status 0 with the first frame, 1 with the second, and a
        // closing 2 that carries no audio.
        QCOMPARE(chosen->connections()[0].statuses, (QList<int>{0, 1, 2}));
        QCOMPARE(chosen->connections()[0].audio, pcm);
    }

    // PCM from a WAV fixture reaches the stand-in through a verified
    // signature; the corrections come back as the exact sequence of kinds.
    void correctionScriptFromWavFixture()
    {
        const QString wav = m_env->path("speech.wav");
        QVERIFY(SpeechFixture::writeWav(wav, 1000));
        const QByteArray pcm = SpeechFixture::pcmOfWav(wav);
        // The size matters for the counts below: 32000 bytes are 33 frames of 960 bytes (31680)
        // and 320 bytes over.
        QCOMPARE(pcm.size(), 32000);
        // sendAfter(n) replies once the n-th audio message has arrived, and sendOnEnd replies to
        // the closing message. Piece 3 replaces 1 to 2, which covers the first piece and its
        // earlier correction; piece 5 replaces only 4, so the first sentence stays in place.
        m_cn->setScript(0, {
            AsrScriptStep::sendAfter(1, IFlytekStandin::piece(1, "今天", false, 1, "apd")),
            AsrScriptStep::sendAfter(2, IFlytekStandin::piece(2, "今天天气", false, 1, "rpl", {1, 1})),
            AsrScriptStep::sendAfter(3, IFlytekStandin::piece(3, "今天天气很好。", false, 1, "rpl", {1, 2})),
            AsrScriptStep::sendAfter(4, IFlytekStandin::piece(4, "我们", false, 1, "apd")),
            AsrScriptStep::sendAfter(5, IFlytekStandin::piece(5, "我们去公园", false, 1, "rpl", {4, 4})),
            AsrScriptStep::sendOnEnd(IFlytekStandin::piece(6, "", true, 2, "apd")),
        });
        m_client->setCountry("cn");
        m_client->beginAsr("zh_cn", {}, false);
        // Audio arriving before the connection is up waits in the queue.
        feed(pcm);
        // 100 chunks of 320 bytes arrive, each three of them forming a frame, which gives 33 and
        // one chunk left. The check has to come before the next QTRY: no event loop has run yet,
        // so the connection cannot be up and nothing can have been sent.
        QCOMPARE(m_client->queuedFrames(), 33);
        QTRY_VERIFY(m_client->isConnected());
        // Ending with frames still queued must not cut them off. The audio check below expects all
        // 33 before the closing message.
        m_client->endAsr(true);
        QTRY_COMPARE(count(K::Finish), 1);
        QTRY_VERIFY(m_cn->connections()[0].closed);
        // An appended piece gives Confirm and a replacing one Continue, each with the piece's own
        // text, followed by ShowText with the whole text so far. The last piece adds one more
        // ShowText and then Finish, even when its own text is empty.
        const Emissions expected{
            e(K::Confirm, "今天"), e(K::ShowText, "今天"),
            e(K::Continue, "今天天气"), e(K::ShowText, "今天天气"),
            e(K::Continue, "今天天气很好。"), e(K::ShowText, "今天天气很好。"),
            e(K::Confirm, "我们"), e(K::ShowText, "今天天气很好。我们"),
            e(K::Continue, "我们去公园"), e(K::ShowText, "今天天气很好。我们去公园"),
            e(K::Confirm, ""), e(K::ShowText, "今天天气很好。我们去公园"),
            e(K::ShowText, "今天天气很好。我们去公园"), e(K::Finish, "今天天气很好。我们去公园")};
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
        QVERIFY(m_cn->allFaults().isEmpty());
        const AsrConnection& c = m_cn->connections()[0];
        // 33 whole frames; the 320 bytes left over are never sent.
        QCOMPARE(c.audio, pcm.left(33 * K::kFrameBytes));
        // 33 audio messages and the closing one: one 0, thirty-two 1 and one 2.
        QCOMPARE(c.statuses.size(), 34);
        QCOMPARE(c.statuses.first(), 0);
        QCOMPARE(c.statuses.last(), 2);
        QCOMPARE(c.statuses.count(1), 32);
        // The host parameter carries the whole address with scheme and path, not just the host
        // name.
        QCOMPARE(c.value("host"), ("wss://" + m_cn->host() + "/v2/iat").toUtf8());
    }

    void chunksAreGatheredIntoFramesOfAtLeast960Bytes()
    {
        m_client->beginAsr("en_us", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        // Four chunks of 200 are 800 bytes, still under 960. The fifth brings 1000 and completes a
        // frame, which goes out whole instead of being cut to 960. The remaining 900 bytes stay
        // below the limit.
        const QByteArray pcm(1000 + 900, 'p');
        // Five chunks of 200 make one frame of 1000; the last 900 never go.
        feed(pcm, 200);
        m_client->endAsr(true);
        QTRY_VERIFY(m_cn->connections()[0].closed);
        QCOMPARE(m_cn->connections()[0].frameSizes, QList<int>{1000});
        // With a single frame there is no status 1: the first message is 0 and the next is already
        // the closing 2.
        QCOMPARE(m_cn->connections()[0].statuses, (QList<int>{0, 2}));
    }

    // A frame that arrives when a full interval has passed since the last send triggers sending
    // directly, without waiting for the timer. The test moves a false monotonic clock by hand to
    // reach both sides of that limit.
    void overdueTickSendsAtOnce()
    {
        // The timer never fires here: only the catch-up rule sends.
        qint64 monotonic = 1000;
        SpeechClock clock = SpeechClock::system();
        clock.monotonicMs = [&monotonic] { return monotonic; };
        m_client->setClock(clock);
        // Ten minutes in milliseconds, far longer than the test runs.
        m_client->setFrameInterval(600000);
        m_client->beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        feed(frames(1));
        // The first frame goes out even though no timer tick has come. It is sent at clock value
        // 1000, from which the steps below are counted.
        QTRY_COMPARE(m_cn->connections()[0].audioMessages, 1);
        // The clock is now at 600999, so 599999 ms have passed, one short of the interval. The
        // second frame has to wait.
        monotonic += 599999;
        feed(frames(1));
        QCOMPARE(m_client->queuedFrames(), 1);  // not overdue yet
        // At 601000 exactly 600000 ms have passed, so the limit itself already counts as overdue.
        monotonic += 1;
        feed(frames(1));
        QCOMPARE(m_client->queuedFrames(), 1);  // the older frame went at once
        QTRY_COMPARE(m_cn->connections()[0].audioMessages, 2);
        QCOMPARE(m_cn->connections()[0].audio, frames(1) + frames(1));
    }

    void reauthenticatesWhileTheKeyIsHeld_data()
    {
        QTest::addColumn<QString>("pgs");
        QTest::newRow("last piece appends") << "apd";
        QTest::newRow("last piece replaces") << "rpl";
    }
    // The service may close its part before endAsr is called. The client then reports Finish,
    // opens a new connection by itself and goes on with the audio, without losing frames at the
    // seam.
    void reauthenticatesWhileTheKeyIsHeld()
    {
        QFETCH(QString, pgs);
        // The service ends its part after two frames while the user speaks on.
        m_cn->setScript(0, {AsrScriptStep::sendAfter(2, IFlytekStandin::piece(1, "你好", true, 2, pgs, {1, 1}))});
        m_cn->setScript(1, {AsrScriptStep::sendOnEnd(IFlytekStandin::piece(1, "世界", true, 2, "apd"))});
        m_client->beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        // Three frames against a script that answers after two: the third may reach either
        // connection, depending on timing. The checks on the second connection therefore give a
        // lower bound and an ending, not an exact list.
        const QByteArray before = frames(3, 'a');
        feed(before);
        QTRY_COMPARE(count(K::Finish), 1);
        QTRY_COMPARE(m_cn->connections().size(), 2);
        QTRY_VERIFY(m_client->isConnected());
        // Starting at 'k' keeps these frames distinct from the 'a' to 'c' sent before.
        const QByteArray after = frames(4, 'k');
        feed(after);
        m_client->endAsr(true);
        QTRY_COMPARE(count(K::Finish), 2);
        QTRY_VERIFY(m_cn->connections()[1].closed);

        // The second part starts from an empty text: it finishes with "世界", not "你好世界". This
        // differs from long audio, where the text grows across connections.
        const Emissions expected{
            e(pgs == "apd" ? K::Confirm : K::Continue, "你好"), e(K::ShowText, "你好"), e(K::ShowText, "你好"),
            e(K::Finish, "你好"), e(K::Confirm, "世界"), e(K::ShowText, "世界"), e(K::ShowText, "世界"), e(K::Finish, "世界")};
        // No false "no speech" from the superseded connection.
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
        QVERIFY2(m_cn->allFaults().isEmpty(), qPrintable(m_cn->allFaults().join("; ")));
        const AsrConnection& second = m_cn->connections()[1];
        QVERIFY(second.statuses.size() >= 2);
        QCOMPARE(second.statuses.first(), 0);
        QCOMPARE(second.statuses.last(), 2);
        // The new connection must open with its own status 0 and close once, even if it starts
        // with a frame left over from the first.
        QCOMPARE(second.statuses.count(0), 1);
        QCOMPARE(second.statuses.count(2), 1);
        QVERIFY(second.audio.endsWith(after));
        // Every whole frame reached one of the two connections, in order.
        QCOMPARE(m_cn->allAudio(), before + after);
        QVERIFY(m_cn->connections()[0].value("date").size() > 0);
    }

    // In long audio the client changes to a new connection after a set number of frames. Each one
    // must be signed with the current time, and the recognised text is carried on from one to the
    // next.
    void longAudioRollsOverWithFreshSignatures()
    {
        // The stand-in's clock window is 5 minutes and time moves 10 minutes
        // per connection: a reused date would be refused.
        QDateTime now = QDateTime(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
        SpeechClock clock = SpeechClock::system();
        clock.utcNow = [&now] { return now; };
        m_client->setClock(clock);
        m_cn->setClock([&now] { return now; });
        connect(m_cn.get(), &ScriptedSpeechServer::connectionOpened, this, [&now] { now = now.addSecs(600); });
        const QStringList pieces{"段一", "段二", "段三", "段四"};
        for (int i = 0; i < pieces.size(); ++i)
            m_cn->setScript(i, {AsrScriptStep::sendOnEnd(IFlytekStandin::piece(1, pieces[i], true, 2, "apd"))});
        // Ten frames with a limit of 3 are split 3, 3, 3 and 1, which gives the four connections
        // expected below.
        m_client->setLongAudioFrameLimit(3);
        m_client->beginAsr("zh_cn", {}, true);
        QVERIFY(m_client->isLongAudio());
        QTRY_COMPARE(m_cn->connections().size(), 1);
        const QByteArray pcm = frames(10);
        feed(pcm);
        m_client->endAsr(true);
        QTRY_COMPARE(count(K::LongAudioEnd), 1);
        QTRY_VERIFY(m_cn->connections().size() == 4 && m_cn->connections()[3].closed);

        QVERIFY2(m_cn->allFaults().isEmpty(), qPrintable(m_cn->allFaults().join("; ")));
        QCOMPARE(m_cn->refusedUpgrades(), 0);
        QCOMPARE(m_cn->allAudio(), pcm);
        QSet<QByteArray> dates;
        for (int i = 0; i < 4; ++i) {
            const AsrConnection& c = m_cn->connections()[i];
            // A full connection has three audio messages and the closing one. The last has a
            // single frame, so it goes from 0 straight to 2.
            QCOMPARE(c.statuses, i < 3 ? (QList<int>{0, 1, 1, 2}) : (QList<int>{0, 2}));
            dates.insert(c.value("date"));
        }
        // Four different dates show that each connection was signed anew.
        QCOMPARE(dates.size(), 4);
        // Confirm carries only the piece of its own connection, while ShowText and Finish carry
        // everything since the start of the session. LongAudioEnd comes once, after the last
        // Finish, with an empty text.
        const Emissions expected{
            e(K::Confirm, "段一"), e(K::ShowText, "段一"), e(K::ShowText, "段一"), e(K::Finish, "段一"),
            e(K::Confirm, "段二"), e(K::ShowText, "段一段二"), e(K::ShowText, "段一段二"), e(K::Finish, "段一段二"),
            e(K::Confirm, "段三"), e(K::ShowText, "段一段二段三"), e(K::ShowText, "段一段二段三"), e(K::Finish, "段一段二段三"),
            e(K::Confirm, "段四"), e(K::ShowText, "段一段二段三段四"), e(K::ShowText, "段一段二段三段四"),
            e(K::Finish, "段一段二段三段四"), e(K::LongAudioEnd, "")};
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
        QVERIFY(!m_client->isLongAudio());
    }

    void longAudioLinkThatOpensEmptySendsWhenAudioArrives()
    {
        m_client->setLongAudioFrameLimit(2);
        m_client->beginAsr("zh_cn", {}, true);
        QTRY_COMPARE(m_cn->connections().size(), 1);
        feed(frames(2));
        // The roll-over happens with nothing queued; the next link opens empty.
        QTRY_COMPARE(m_cn->connections().size(), 2);
        // Status 0 means that the next frame will go out as the first of the new connection.
        // Waiting for it makes sure the connection is ready before audio is fed.
        QTRY_COMPARE(m_client->frameStatus(), 0);
        feed(frames(1, 'z'));
        // The frame must arrive without endAsr pushing it out, so this is checked before the
        // session is ended.
        QTRY_COMPARE(m_cn->connections()[1].audioMessages, 1);
        m_client->endAsr(true);
        QTRY_COMPARE(count(K::LongAudioEnd), 1);
        QCOMPARE(m_cn->connections()[1].statuses, (QList<int>{0, 2}));
        QCOMPARE(m_cn->allAudio(), frames(2) + frames(1, 'z'));
    }

    void withoutASourceTheSharedMouseIsHeard()
    {
        XFYunWebApiDomestic client;
        client.setAppId(kAppId);
        client.setAppKey(kApiKey);
        client.setAppSecret(kSecret);
        client.setFrameInterval(1);
        client.beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(client.isConnected());
        // The test relies on getInstance handing out the same object the client listens to for
        // these ids, so emitting its signal here acts as the device delivering audio.
        const auto mouse = MouseDevice::getInstance(MouseDevice::kReceiverVid, MouseDevice::kReceiverPid);
        emit mouse->onAudioData(frames(2));
        client.endAsr(true);
        QTRY_VERIFY(m_cn->connections()[0].closed);
        QCOMPARE(m_cn->connections()[0].audio, frames(2));
    }

    // Ending during the handshake does not cancel it: the connection still opens and is closed
    // without a single message. The user gets one "no speech" error.
    void endBeforeTheConnectionIsUp()
    {
        m_client->beginAsr("zh_cn", {}, false);
        m_client->endAsr(true);
        QVERIFY(m_client->isEnded());
        QTRY_COMPARE(m_cn->connections().size(), 1);
        QTRY_VERIFY(m_cn->connections()[0].closed);
        QTRY_COMPARE(m_results.size(), 1);
        QCOMPARE(m_results, (Emissions{e(K::Error, IFlytek::noSpeechMessage())}));
        QVERIFY(m_cn->connections()[0].statuses.isEmpty());
    }

    void endWithTooLittleAudioClosesAtOnce()
    {
        m_client->beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        // 500 bytes are less than one frame, so there is nothing to send and the session ends with
        // one error instead of a result.
        feed(QByteArray(500, 'x'));
        m_client->endAsr(true);
        QTRY_VERIFY(m_cn->connections()[0].closed);
        QTRY_COMPARE(m_results.size(), 1);
        QCOMPARE(m_results.first().kind, K::Error);
    }

    // The texts the service recognised, whatever the order of appended and
    // replacing pieces: every kind 6 is the whole text so far, kind 3 the
    // whole final text; kinds 1 and 2 carry the piece itself.
    void foldingThroughTheService_data()
    {
        QTest::addColumn<QList<Connection>>("connections");
        QTest::addColumn<QStringList>("shown");  // every kind-6 text, in order
        QTest::addColumn<QStringList>("finals"); // every kind-3 text, in order
        QTest::addColumn<QStringList>("errors"); // every kind-10 text
        const QString none = IFlytek::noSpeechMessage();

        QTest::newRow("a replacement of the first piece discards it")
            << QList<Connection>{{apd(1, "你好"), rpl(2, 1, 1, "您好"), apd(3, "。")}}
            << QStringList{"你好", "您好", "您好。", "您好。"} << QStringList{"您好。"} << QStringList{};
        // Piece 2 names only itself as replaced, so piece 1 stays and the text becomes "AB".
        // Replacing does not mean starting over.
        QTest::newRow("a replacement not from the start keeps the pieces before it")
            << QList<Connection>{{apd(1, "A"), rpl(2, 2, 2, "B"), apd(3, "")}}
            << QStringList{"A", "AB", "AB", "AB"} << QStringList{"AB"} << QStringList{};
        QTest::newRow("corrections of corrections")
            << QList<Connection>{{apd(1, "今天"), rpl(2, 1, 1, "今天天气"), rpl(3, 1, 2, "今天天气很好。"),
                                  apd(4, "我们"), rpl(5, 4, 4, "我们去公园"), apd(6, "")}}
            << QStringList{"今天", "今天天气", "今天天气很好。", "今天天气很好。我们", "今天天气很好。我们去公园",
                           "今天天气很好。我们去公园", "今天天气很好。我们去公园"}
            << QStringList{"今天天气很好。我们去公园"} << QStringList{};
        QTest::newRow("three appended pieces")
            << QList<Connection>{{apd(1, "a"), apd(2, "b"), apd(3, "c。")}}
            << QStringList{"a", "ab", "abc。", "abc。"} << QStringList{"abc。"} << QStringList{};
        // Piece 4 replaces 2 and 3, so "我想去" loses its last two characters and becomes "我要走".
        QTest::newRow("a replacement spanning back over appended pieces")
            << QList<Connection>{{apd(1, "我"), apd(2, "想"), apd(3, "去"), rpl(4, 2, 3, "要走"), apd(5, "。")}}
            << QStringList{"我", "我想", "我想去", "我要走", "我要走。", "我要走。"} << QStringList{"我要走。"}
            << QStringList{};
        QTest::newRow("a last piece that replaces")
            << QList<Connection>{{apd(1, "你好"), rpl(2, 1, 1, "你好世界")}}
            << QStringList{"你好", "你好世界", "你好世界"} << QStringList{"你好世界"} << QStringList{};
        QTest::newRow("a first piece that is also the last")
            << QList<Connection>{{apd(1, "你好")}} << QStringList{"你好", "你好"} << QStringList{"你好"}
            << QStringList{};
        // An empty result is still shown once, but then two errors take the place of the final
        // ShowText and Finish.
        QTest::newRow("nothing recognised")
            << QList<Connection>{{apd(1, "")}} << QStringList{""} << QStringList{} << QStringList{none, none};
        QTest::newRow("no correction information")
            << QList<Connection>{{plain(1, "hello "), plain(2, "world")}}
            << QStringList{"hello ", "hello world", "hello world"} << QStringList{"hello world"} << QStringList{};
        QTest::newRow("no correction information, nothing recognised")
            << QList<Connection>{{plain(1, "")}} << QStringList{""} << QStringList{} << QStringList{none, none};
        // Each connection numbers its pieces from 1 again.
        QTest::newRow("long audio: a correction in the second connection")
            << QList<Connection>{{apd(1, "第一段"), apd(2, "。")},
                                 {apd(1, "第二"), rpl(2, 1, 1, "第二段"), apd(3, "。")}}
            << QStringList{"第一段", "第一段。", "第一段。", "第一段。第二", "第一段。第二段", "第一段。第二段。",
                           "第一段。第二段。"}
            << QStringList{"第一段。", "第一段。第二段。"} << QStringList{};
    }
    // Turns the table of pieces into one script per connection, feeds just enough audio to trigger
    // each reply, and compares each kind of emission separately.
    void foldingThroughTheService()
    {
        QFETCH(QList<Connection>, connections);
        const bool longAudio = connections.size() > 1;
        // Each piece but the last answers one audio frame; the last answers
        // the connection's last frame.
        int framesPerConnection = 1;
        // The largest connection sets the frame count for all. In the long audio row, connections
        // of 2 and 3 pieces give a limit of 2, so 4 frames are fed and each connection gets 2.
        for (const Connection& c : connections)
            framesPerConnection = qMax(framesPerConnection, int(c.size()) - 1);
        Emissions pieceTexts; // what kinds 1 and 2 carry
        bool corrected = false;
        for (int i = 0; i < connections.size(); ++i) {
            AsrScript script;
            for (int p = 0; p < connections[i].size(); ++p) {
                const Piece& piece = connections[i][p];
                const bool last = p == connections[i].size() - 1;
                const QByteArray reply =
                    IFlytekStandin::piece(piece.sn, piece.text, last, last ? 2 : 1, piece.pgs, piece.rg);
                // Audio messages are counted from 1, so piece index 0 answers the first one.
                script.append(last ? AsrScriptStep::sendOnEnd(reply) : AsrScriptStep::sendAfter(p + 1, reply));
                pieceTexts.append(e(piece.pgs == QLatin1String("rpl") ? K::Continue : K::Confirm, piece.text));
                corrected = corrected || !piece.pgs.isEmpty();
            }
            m_cn->setScript(i, script);
        }
        m_client->setLongAudioFrameLimit(framesPerConnection);
        // Scripts with correction information run in zh_cn, which requests it through dwa; the
        // others run in en_us, which does not.
        m_client->beginAsr(corrected ? "zh_cn" : "en_us", {}, longAudio);
        QTRY_VERIFY(m_client->isConnected());
        feed(frames(framesPerConnection * int(connections.size())));
        m_client->endAsr(true);
        // The session is over once the client stops listening.
        QTRY_VERIFY(!m_source->isHeard());
        QCOMPARE(m_cn->connections().size(), connections.size());
        QVERIFY2(m_cn->allFaults().isEmpty(), qPrintable(m_cn->allFaults().join("; ")));

        const QString all = describeResults(m_results);
        Emissions pieces;
        for (const IFlytek::Emission& r : m_results)
            if (r.kind == K::Continue || r.kind == K::Confirm)
                pieces << r;
        QVERIFY2(pieces == pieceTexts, qPrintable(all));
        QFETCH(QStringList, shown);
        QFETCH(QStringList, finals);
        QFETCH(QStringList, errors);
        QVERIFY2(textsOf(m_results, K::ShowText) == shown, qPrintable(all));
        QVERIFY2(textsOf(m_results, K::Finish) == finals, qPrintable(all));
        QVERIFY2(textsOf(m_results, K::Error) == errors, qPrintable(all));
        // The final text goes out right after the same text for display.
        for (int i = 1; i < m_results.size(); ++i)
            if (m_results[i].kind == K::Finish)
                QCOMPARE(m_results[i - 1], e(K::ShowText, m_results[i].text));
        QCOMPARE(textsOf(m_results, K::LongAudioEnd).size(), longAudio ? 1 : 0);
    }

    // fromReply lists what the odd reply alone causes. In each row the session has to survive it
    // and still deliver the good piece that follows.
    void badReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<Emissions>("fromReply");
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>") << Emissions{};
        QTest::newRow("JSON array") << QByteArray("[1,2,3]") << Emissions{};
        // Only the numeric code reaches the user; the message text of the service is not part of
        // the emission.
        QTest::newRow("service error") << IFlytekStandin::errorReply(10165, "invalid handle")
                                       << Emissions{e(K::Error, "code 10165")};
        // The code is printed as a floating-point number with 17 significant digits, which is
        // where the trailing 1 comes from. It is not forced into an integer.
        QTest::newRow("huge code") << QByteArray(R"({"code":1e300})")
                                   << Emissions{e(K::Error, "code 1.0000000000000001e+300")};
        QTest::newRow("code of the wrong type") << QByteArray(R"({"code":[0]})") << Emissions{e(K::Error, "code invalid")};
        QTest::newRow("no data") << QByteArray(R"({"code":0})") << Emissions{};
        // A number in place of a word and a string in place of an object both count as empty text.
        // The reply is still a valid piece, so it gives Confirm and ShowText with nothing in them.
        QTest::newRow("words of the wrong type") << QByteArray(R"({"code":0,"data":{"status":1,"result":{"ws":[{"cw":[{"w":7}]},"x"]}}})")
                                                 << Emissions{e(K::Confirm, ""), e(K::ShowText, "")};
    }
    void badReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Emissions, fromReply);
        m_cn->setScript(0, {AsrScriptStep::sendAfter(1, reply),
                            AsrScriptStep::sendOnEnd(IFlytekStandin::piece(2, "好", true, 2))});
        m_client->beginAsr("en_us", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        feed(frames(3));
        m_client->endAsr(true);
        QTRY_COMPARE(count(K::Finish), 1);
        const Emissions expected = fromReply + Emissions{e(K::Confirm, "好"), e(K::ShowText, "好"),
                                                         e(K::ShowText, "好"), e(K::Finish, "好")};
        QVERIFY2(m_results == expected, qPrintable(describeResults(m_results)));
    }

    void refusedConnection_data()
    {
        QTest::addColumn<int>("how"); // 0 scripted 401, 1 wrong secret, 2 clock far off
        QTest::addColumn<QString>("fault");
        QTest::newRow("401 before the upgrade") << 0 << "";
        QTest::newRow("signature from another secret") << 1 << "HMAC signature does not match";
        QTest::newRow("date outside the clock window") << 2 << "date outside the clock window";
    }
    void refusedConnection()
    {
        QFETCH(int, how);
        QFETCH(QString, fault);
        if (how == 0)
            m_cn->refuseNextUpgrade(401, R"({"message":"Unauthorized"})");
        if (how == 1)
            m_client->setAppSecret(QStringLiteral("SecretOther99"));
        if (how == 2) {
            SpeechClock clock = SpeechClock::system();
            clock.utcNow = [] { return QDateTime::currentDateTimeUtc().addSecs(3600); };
            m_client->setClock(clock);
        }
        m_client->beginAsr("zh_cn", {}, false);
        // The socket's error, then the close with nothing recognised.
        QTRY_VERIFY2(count(K::Error) == 2, qPrintable(describeResults(m_results)));
        QCOMPARE(m_results.last(), e(K::Error, IFlytek::noSpeechMessage()));
        QCOMPARE(m_results.first().kind, K::Error);
        QVERIFY(!m_results.first().text.isEmpty());
        // Exactly one refusal also shows that the client does not try again by itself.
        QCOMPARE(m_cn->refusedUpgrades(), 1);
        QCOMPARE(m_cn->upgradeFaults(), fault.isEmpty() ? QStringList() : QStringList{fault});
        QCOMPARE(count(K::Finish), 0);
        // The session is over: later audio opens nothing and sends nothing.
        feed(frames(2));
        QCOMPARE(m_cn->connections().size(), 0);
        // Error texts are shown to the user, so neither the secret nor the key may appear in them.
        for (const auto& r : m_results)
            QVERIFY(!r.text.contains(kSecret) && !r.text.contains(kApiKey));
    }

    void droppedConnection()
    {
        m_cn->setScript(0, {AsrScriptStep::dropAfter(2)});
        m_client->beginAsr("zh_cn", {}, false);
        QTRY_VERIFY(m_client->isConnected());
        feed(frames(4));
        QTRY_VERIFY(m_cn->connections()[0].closed);
        QTRY_COMPARE(count(K::Error), 2);
        QCOMPARE(m_results.last(), e(K::Error, IFlytek::noSpeechMessage()));
        QCOMPARE(count(K::Finish), 0);
        // The session is already over, so releasing the key late must not open a second
        // connection. The events are processed first to give a wrong reconnect the chance to show.
        m_client->endAsr(true);
        QCoreApplication::processEvents();
        QCOMPARE(m_cn->connections().size(), 1);
    }
};

// A QCoreApplication is enough here: it supplies the event loop that the QTRY macros run while
// sockets and timers work, and no display is needed.
QTEST_GUILESS_MAIN(TestXFYunWebApiDomestic)
#include "tst_xfyunwebapidomestic.moc"
