// The speech stand-in reads what a client sends as the service would, with
// a reader of its own: messages made by hand here, well formed and not, go
// to it over a real websocket, and every fault shows up as a violation.
#include "netkit.h"
#include "speechstandin.h"
#include "speechwire.h"
#include "testenv.h"

#include <QNetworkRequest>
#include <QWebSocket>
#include <QtEndian>
#include <QtTest>

namespace {
const QByteArray kKey = "wire-key-3e9d";
const QByteArray kRequestId = "0123456789abcdef0123456789abcdef";
const QByteArray kTime = "2026-01-02T03:04:05.678Z";

// `headers` has to end with its own CR LF; the one added here then forms the blank line that
// separates headers from body.
QByteArray textMessage(const QByteArray& headers, const QByteArray& body) { return headers + "\r\n" + body; }

// The defaults give a well-formed message. A row that wants a fault replaces one argument and
// leaves the rest valid, so that a complaint can be traced to that one change.
QByteArray configMessage(const QByteArray& timestamp = kTime,
                         const QByteArray& contentType = "application/json; charset=utf-8")
{
    return textMessage("Path: speech.config\r\nX-Timestamp: " + timestamp + "\r\nContent-Type: " + contentType + "\r\n",
                       R"({"context":{"system":{"version":"1"}}})");
}

// Numbers inside a RIFF header are little-endian, unlike the length in front of a binary message's
// headers, which is big-endian.
QByteArray le16(quint16 v) { QByteArray b(2, 0); qToLittleEndian(v, b.data()); return b; }
QByteArray le32(quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; }

// Builds a 44-byte header for PCM. Both size fields are 0, as for a stream whose length is not
// known in advance. The derived fields follow the arguments: the defaults give 16000 * 1 * 16 / 8
// = 32000 bytes a second and 2 bytes a frame.
QByteArray waveHeader(quint32 rate = 16000, quint16 channels = 1, quint16 bits = 16)
{
    return "RIFF" + le32(0) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(channels) + le32(rate)
        + le32(rate * channels * bits / 8) + le16(channels * bits / 8) + le16(bits) + "data" + le32(0);
}

// A binary audio message; `bigEndian` false writes the header length the wrong way round.
QByteArray audioMessage(const QByteArray& body, bool bigEndian = true,
                        const QByteArray& headers = "Path: audio\r\nX-RequestId: " + kRequestId
                            + "\r\nX-Timestamp: " + kTime + "\r\nContent-Type: audio/x-wav\r\n")
{
    // The length counts the header block alone, without these two bytes. The default headers take
    // 126 bytes, so the message opens with 00 7E; written the wrong way round that is 7E 00, which
    // reads as 32256.
    QByteArray length(2, 0);
    if (bigEndian)
        qToBigEndian(quint16(headers.size()), length.data());
    else
        qToLittleEndian(quint16(headers.size()), length.data());
    return length + headers + body;
}

// One websocket message as the client sends it. `binary` picks the frame type and defaults to
// text, so a configuration message needs its bytes alone.
struct Sent {
    QByteArray bytes;
    bool binary = false;
};
} // namespace

// Lets QTest carry the list as a data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(QList<Sent>)

class TestSpeechStandIn : public QObject {
    Q_OBJECT
private slots:
    // The stand-in's own reader, on messages made by hand.
    void readsTheFramingOfTheProtocol_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QString>("problem"); // part of the reader's complaint; empty: well formed
        // Compared for the well-formed rows only; the malformed ones leave it empty.
        QTest::addColumn<QByteArray>("body");
        const QByteArray pcm(600, '\x7f');
        QTest::newRow("text") << configMessage() << false << "" << QByteArray(R"({"context":{"system":{"version":"1"}}})");
        // Only the first line ends in a bare LF and the rest is correct, so the reader has to
        // check every line end and not just the first CR LF it finds.
        QTest::newRow("text with bare LF line ends")
            << QByteArray("Path: speech.config\nX-Timestamp: " + kTime + "\r\n\r\n{}") << false << "bare LF" << QByteArray();
        QTest::newRow("text without the blank line") << QByteArray("Path: turn.end\r\n") << false << "blank line" << QByteArray();
        QTest::newRow("text with a bare CR") << QByteArray("Path: a\rb\r\n\r\n") << false << "bare CR" << QByteArray();
        QTest::newRow("text line without a colon") << QByteArray("Path speech.config\r\n\r\n") << false
                                                   << "Name: value" << QByteArray();
        // The two names differ in case, so the reader has to compare header names without regard
        // to it to see the repetition.
        QTest::newRow("a header twice") << QByteArray("Path: a\r\npath: b\r\n\r\n") << false << "twice" << QByteArray();
        QTest::newRow("binary") << audioMessage(pcm) << true << "" << pcm;
        QTest::newRow("binary, header length little-endian") << audioMessage(pcm, false) << true << "header length"
                                                             << QByteArray();
        // Read the wrong way round the length still fits: the block then
        // runs into the body.
        QTest::newRow("binary, little-endian length within a long body")
            << audioMessage(QByteArray(30000, 'a'), false) << true << "big-endian" << QByteArray();
        QTest::newRow("binary with bare LF line ends")
            << audioMessage(pcm, true, "Path: audio\nX-RequestId: " + kRequestId + "\r\n") << true << "bare LF" << QByteArray();
        // The length is right here: 11 bytes, exactly "Path: audio". What is missing is the line
        // end that has to close the block.
        QTest::newRow("binary block without its last CR LF")
            << audioMessage(pcm, true, "Path: audio") << true << "CR LF" << QByteArray();
        QTest::newRow("binary shorter than its length") << QByteArray("\x00") << true << "shorter" << QByteArray();
    }
    void readsTheFramingOfTheProtocol()
    {
        QFETCH(QByteArray, message);
        QFETCH(bool, binary);
        QFETCH(QString, problem);
        // Text and binary messages have a parser each, because only the binary form starts with a
        // length. Both return the same Message, with any complaint in `problem`.
        const SpeechWire::Message m = binary ? SpeechWire::parseBinary(message) : SpeechWire::parseText(message);
        if (problem.isEmpty()) {
            QVERIFY2(m.ok(), qPrintable(m.problem));
            QCOMPARE(m.path(), binary ? QByteArray("audio") : QByteArray("speech.config"));
            QTEST(m.body, "body");
            // Framing and header contents are checked separately: parsing without a problem does
            // not yet mean that the headers are the ones a client has to send.
            QCOMPARE(SpeechWire::clientHeaderProblem(m), QString());
        } else {
            // A reader that finds no fault fails here too, since an empty complaint cannot contain
            // the expected words.
            QVERIFY2(m.problem.contains(problem), qPrintable(m.problem));
        }
    }

    void refusesWhatTheServiceRefuses_data()
    {
        QTest::addColumn<QList<Sent>>("messages");
        QTest::addColumn<QString>("violation"); // part of the one violation expected; empty: none
        const QByteArray pcm(3200, '\x05');
        const Sent config{configMessage()};
        const Sent end{audioMessage({}), true};
        // The one row that plays a whole turn: configuration, audio with the RIFF header in front,
        // end of audio. The rows below each spoil one thing and leave out the end message, since
        // the violation is expected without it.
        QTest::newRow("well formed") << QList<Sent>{config, {audioMessage(waveHeader() + pcm), true}, end} << "";
        QTest::newRow("header lines ending in a bare LF")
            << QList<Sent>{{"Path: speech.config\nX-Timestamp: " + kTime
                            + "\r\nContent-Type: application/json; charset=utf-8\r\n\r\n{\"context\":{}}"}}
            << "bare";
        // A valid configuration goes first in the audio rows, so that the violation found is about
        // the audio message and not about a missing speech.config.
        QTest::newRow("binary header length little-endian")
            << QList<Sent>{config, {audioMessage(waveHeader() + pcm, false), true}} << "header length";
        QTest::newRow("timestamp without milliseconds") << QList<Sent>{{configMessage("2026-01-02T03:04:05Z")}}
                                                        << "X-Timestamp";
        QTest::newRow("speech.config as plain text") << QList<Sent>{{configMessage(kTime, "text/plain")}}
                                                     << "Content-Type";
        QTest::newRow("audio without its content type")
            << QList<Sent>{config, {audioMessage(waveHeader() + pcm, true,
                                                 "Path: audio\r\nX-RequestId: " + kRequestId + "\r\nX-Timestamp: "
                                                     + kTime + "\r\n"), true}}
            << "Content-Type";
        QTest::newRow("a header name misspelt")
            << QList<Sent>{config, {audioMessage(waveHeader() + pcm, true,
                                                 "Path: audio\r\nX-Request-Id: " + kRequestId + "\r\nX-Timestamp: "
                                                     + kTime + "\r\nContent-Type: audio/x-wav\r\n"), true}}
            << "X-RequestId";
        // The three RIFF rows hold headers that agree with themselves and differ from the expected
        // format in one argument. For 8 kHz the byte rate becomes 16000, for stereo 64000 with 4
        // bytes a frame, for 8 bits 16000 with 1 byte a frame.
        QTest::newRow("RIFF header for 8 kHz") << QList<Sent>{config, {audioMessage(waveHeader(8000) + pcm), true}}
                                               << "RIFF";
        QTest::newRow("RIFF header for stereo") << QList<Sent>{config, {audioMessage(waveHeader(16000, 2) + pcm), true}}
                                                << "RIFF";
        QTest::newRow("RIFF header for 8-bit samples")
            << QList<Sent>{config, {audioMessage(waveHeader(16000, 1, 8) + pcm), true}} << "RIFF";
    }
    void refusesWhatTheServiceRefuses()
    {
        QFETCH(QList<Sent>, messages);
        QFETCH(QString, violation);
        TestEnv env;
        QVERIFY(!NetKit::trustTestCa(env.appDir()).isEmpty());
        SpeechScript script;
        script.expectedKey = kKey;
        script.phrases = QStringList{QStringLiteral("Heard.")};
        SpeechStandIn standIn(script);
        QVERIFY(standIn.begin());
        QWebSocket socket;
        QStringList answers;
        // Connected before the socket opens, so no answer is missed. Only the text up to the first
        // CR is kept, which turns an answer into its first header line, such as "Path: turn.end";
        // the check below relies on Path being that line.
        connect(&socket, &QWebSocket::textMessageReceived, this,
                [&answers](const QString& text) { answers << text.section(QLatin1Char('\r'), 0, 0); });
        QNetworkRequest request(QUrl(standIn.origin() + "/speech/recognition/conversation/cognitiveservices/v1?language=en-US"));
        request.setRawHeader("Ocp-Apim-Subscription-Key", kKey);
        request.setRawHeader("X-ConnectionId", "fedcba9876543210fedcba9876543210");
        socket.open(request);
        // Messages are sent only after the handshake, as a QWebSocket that is not yet connected
        // does not queue them.
        QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
        for (const Sent& m : messages) {
            if (m.binary)
                socket.sendBinaryMessage(m.bytes);
            else
                socket.sendTextMessage(QString::fromUtf8(m.bytes));
        }
        if (violation.isEmpty()) {
            // The service answered the whole turn.
            QTRY_VERIFY(answers.contains(QStringLiteral("Path: turn.end")));
            QCOMPARE(standIn.violations(), QStringList());
            // The recorded audio is the 3200 samples' bytes without the 44 of the RIFF header.
            // value(0) gives a default entry if no connection was recorded, so that case fails the
            // comparison and does not crash.
            QCOMPARE(standIn.connections().value(0).audio, QByteArray(3200, '\x05'));
        } else {
            QTRY_VERIFY(!standIn.violations().isEmpty());
            // Only the first violation is matched, since others may follow from it; the failure
            // message prints them all.
            QVERIFY2(standIn.violations().first().contains(violation), qPrintable(standIn.violations().join("; ")));
        }
        socket.close();
    }
};

QTEST_GUILESS_MAIN(TestSpeechStandIn)
#include "tst_speechstandin.moc"
