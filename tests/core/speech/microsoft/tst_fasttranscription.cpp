// The fast-transcription reply and request, and the putting together of a
// recording's segment transcripts.
#include "core/setting/deploysettings.h"
#include "core/speech/fasttranscription.h"
#include "core/speech/transcriptionsegments.h"
#include "testenv.h"

#include <QTest>

namespace {
// Builds a success body by pasting each text straight into JSON, without escaping, so texts
// holding a quote or backslash would make it invalid. Two empty lists give two empty arrays, which
// is how a recording without speech is posed.
QByteArray phrasesReply(const QStringList& combined, const QStringList& phrases)
{
    QByteArray c, p;
    for (const QString& t : combined)
        c += (c.isEmpty() ? "" : ",") + QByteArray(R"({"text":")") + t.toUtf8() + "\"}";
    for (const QString& t : phrases)
        p += (p.isEmpty() ? "" : ",") + QByteArray(R"({"offsetMilliseconds":0,"durationMilliseconds":800,"text":")")
            + t.toUtf8() + R"(","locale":"en-US","confidence":0.9,"words":[{"text":"w","offsetMilliseconds":0,"durationMilliseconds":80}]})";
    return R"({"durationMilliseconds":2400,"combinedPhrases":[)" + c + R"(],"phrases":[)" + p + "]}";
}

// Segment events: "s<num>" a segment sent; "r<num>:<text>" its reply,
// "f<num>" its failure, "n" a new recording. Replies name the sent segment.
QStringList play(const QStringList& events)
{
    TranscriptionSegments segments;
    // Keyed by segment number, so sending -1 again replaces the older ticket and a later "r-1"
    // answers the newer segment. A number not sent since "n" still maps to its ticket from before,
    // which is how a late reply is played.
    QHash<int, TranscriptionSegments::Ticket> tickets;
    QStringList out;
    for (const QString& e : events) {
        if (e == QLatin1String("n")) {
            segments.beginRecording();
        } else if (e.startsWith(QLatin1Char('s'))) {
            const int num = e.mid(1).toInt();
            tickets.insert(num, segments.sent(num));
        } else {
            const bool ok = e.startsWith(QLatin1Char('r'));
            // For "r-1:C" the colon is at 3, so the number is the two characters "-1" and the text
            // is "C". An event without a colon, such as "f1", takes the rest as the number and
            // passes a null text.
            const int colon = e.indexOf(QLatin1Char(':'));
            const int num = (colon < 0 ? e.mid(1) : e.mid(1, colon - 1)).toInt();
            const auto u = segments.received(tickets.value(num), ok, colon < 0 ? QString() : e.mid(colon + 1));
            // One reply can add two lines: the one that completes a recording gives the running
            // text as "6 ..." and then the same text as "3 ...", the shape that ResultLog also
            // writes.
            if (!u.current)
                out << QStringLiteral("ignored");
            if (u.showText)
                out << QStringLiteral("6 ") + u.text;
            if (u.finished)
                out << QStringLiteral("3 ") + u.text;
        }
    }
    return out;
}
}

class TestFastTranscription : public QObject {
    Q_OBJECT
private slots:
    void replyText_data();
    void replyText();
    void request();
    void segments_data();
    void segments();
};

void TestFastTranscription::replyText_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    // The whole recording, not only its last sentence.
    QTest::newRow("every sentence") << phrasesReply({"Hello there. How are you?"}, {"Hello there.", "How are you?"})
                                    << true << "Hello there. How are you";
    // The two channels are joined with nothing between them, and just the mark at the very end
    // goes: the one after the first text stays.
    QTest::newRow("two channels") << phrasesReply({"你好。", "再见！"}, {"你好。", "再见！"}) << true << "你好。再见";
    // A whole run of closing marks is dropped, not a single character.
    QTest::newRow("marks run") << phrasesReply({"Really?!."}, {"Really?!."}) << true << "Really";
    // Stripping may leave nothing, and that still counts as a good reply, unlike the empty body
    // further down.
    QTest::newRow("only marks") << phrasesReply({"。"}, {"。"}) << true << "";
    QTest::newRow("no speech") << phrasesReply({}, {}) << true << "";
    // Errors come in two shapes, nested under "error" here and flat in the next row. Both must be
    // told from a reply with empty text.
    QTest::newRow("key refused") << QByteArray(R"({"error":{"code":"401","message":"Access denied"}})") << false << "";
    QTest::newRow("service error") << QByteArray(R"({"code":"InvalidAudioFormat","message":"bad audio"})") << false << "";
    QTest::newRow("not json") << QByteArray("curl_easy_perform() failed: Timeout was reached") << false << "";
    QTest::newRow("empty") << QByteArray() << false << "";
    // Valid JSON, but not an object, so it must fail as well.
    QTest::newRow("array") << QByteArray("[1,2]") << false << "";
}

void TestFastTranscription::replyText()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const FastTranscription::Reply reply = FastTranscription::parseReply(body);
    QCOMPARE(reply.ok, ok);
    QCOMPARE(reply.text, text);
}

void TestFastTranscription::request()
{
    TestEnv env;
    QCOMPARE(FastTranscription::url(QStringLiteral("westus2")),
             QStringLiteral("https://westus2.api.cognitive.microsoft.com/speechtotext/transcriptions:transcribe?api-version=2024-11-15"));
    // With the host setting in place the region no longer appears in the URL, while path and
    // version stay the same. This must come after the first check, which needs the setting unset.
    DeploySettings::setValue(QStringLiteral("microsoftSpeechRestHost"), QStringLiteral("127.0.0.1:4433"));
    QCOMPARE(FastTranscription::url(QStringLiteral("westus2")),
             QStringLiteral("https://127.0.0.1:4433/speechtotext/transcriptions:transcribe?api-version=2024-11-15"));
    QCOMPARE(FastTranscription::definitionJson(QStringLiteral("zh-CN")), QByteArray(R"({"locales":["zh-CN"]})"));
    // A quote inside the locale has to be escaped, or the definition would end early and be broken
    // JSON.
    QCOMPARE(FastTranscription::definitionJson(QStringLiteral("a\"b")), QByteArray("{\"locales\":[\"a\\\"b\"]}"));
    // The audio part carries the path of the file, not its bytes, and comes before the definition.
    const auto parts = FastTranscription::parts(QStringLiteral("/x/a.wav"), QStringLiteral("id-ID"));
    QCOMPARE(parts.size(), size_t(2));
    QCOMPARE(parts[0].first, std::string("audio"));
    QCOMPARE(parts[0].second, std::string("/x/a.wav"));
    QCOMPARE(parts[1].second, std::string(R"({"locales":["id-ID"]})"));
    const auto headers = FastTranscription::headers(QStringLiteral("k1"));
    // Reads the last header, so adding another one after the key would fail here.
    QCOMPARE(headers.back(), std::string("Ocp-Apim-Subscription-Key: k1"));
}

// Each row pairs a script for play() with the exact lines it must give. Segment -1 is the last of
// its recording and its text goes after all the numbered ones.
void TestFastTranscription::segments_data()
{
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("emitted");
    QTest::newRow("in order") << QStringList {"s0", "s1", "s-1", "r0:A", "r1:B", "r-1:C"}
                              << QStringList {"6 A", "6 AB", "6 ABC", "3 ABC"};
    // Texts are placed by segment, not by arrival: C alone, then B before it, then A before both.
    // The final "3" waits for the outstanding replies although the last segment was answered
    // first.
    QTest::newRow("last first") << QStringList {"s0", "s1", "s-1", "r-1:C", "r1:B", "r0:A"}
                                << QStringList {"6 C", "6 BC", "6 ABC", "3 ABC"};
    // After "r0:A" nothing is outstanding, yet no "3" comes, because the last segment has not been
    // sent.
    QTest::newRow("reply before the last is sent") << QStringList {"s0", "r0:A", "s-1", "r-1:B"}
                                                   << QStringList {"6 A", "6 AB", "3 AB"};
    // A failure in the middle adds no line here but settles its segment, so the reply to -1 can
    // finish the recording with "AC".
    QTest::newRow("failed middle") << QStringList {"s0", "s1", "s-1", "r0:A", "f1", "r-1:C"}
                                   << QStringList {"6 A", "6 AC", "3 AC"};
    // A failure that completes the recording repeats the text so far as "6 A" before the final "3
    // A".
    QTest::newRow("failed last completes") << QStringList {"s0", "s-1", "r0:A", "f-1"}
                                           << QStringList {"6 A", "6 A", "3 A"};
    QTest::newRow("all failed") << QStringList {"s-1", "f-1"} << QStringList {"6 ", "3 "};
    QTest::newRow("single file") << QStringList {"s-1", "r-1:X"} << QStringList {"6 X", "3 X"};
    // "r0" answers a ticket handed out before "n", so it is ignored and "old" does not get into
    // the new text.
    QTest::newRow("earlier recording ignored") << QStringList {"s0", "s-1", "n", "s-1", "r0:old", "r-1:new"}
                                               << QStringList {"ignored", "6 new", "3 new"};
    // The first reply finished the recording, so the same ticket no longer counts as current.
    QTest::newRow("a second reply is ignored") << QStringList {"s-1", "r-1:A", "r-1:B"}
                                               << QStringList {"6 A", "3 A", "ignored"};
    // Sending a segment after a finished recording starts a new one even without "n": the text is
    // "B", not "AB".
    QTest::newRow("next recording without reset") << QStringList {"s-1", "r-1:A", "s0", "s-1", "r0:B", "r-1:C"}
                                                  << QStringList {"6 A", "3 A", "6 B", "6 BC", "3 BC"};
}

void TestFastTranscription::segments()
{
    QFETCH(QStringList, events);
    QFETCH(QStringList, emitted);
    QCOMPARE(play(events), emitted);
}

QTEST_GUILESS_MAIN(TestFastTranscription)
#include "tst_fasttranscription.moc"
