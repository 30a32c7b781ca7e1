/*
 * Checks the two steps that turn iFlytek replies into results: parsing one JSON message, and
 * folding the numbered pieces into a growing text. The folding table describes a session as a list
 * of pieces, and the test replays them on one folder while counting the sequence numbers itself.
 * The complete list of emissions is compared, so order and repetition matter as much as the text.
 * Parsing is tested separately, and folding gets its pieces ready made.
 */
#include "core/speech/iflytekresults.h"
#include "core/speech/replycode.h"
#include "resultrecorder.h"

#include <QJsonArray>
#include <QtTest>

namespace {

using Kind = XFYunWebApiDomestic::TVASRResultType;

// One scripted reply. It has no sequence number, because folding() derives that from the position
// in the list.
struct Piece {
    QString pgs;       // "apd", "rpl", empty for a reply without correction information, "next": a new connection
    // Either empty, for a reply without a range, or exactly two sequence numbers, first and last
    // inclusive. folding() reads both elements of a list that is not empty.
    QList<int> rg;
    QString text;
    bool last = false;
    // Reaches the folder with dynamic correction only; plain accumulation does not take it.
    int status = 1;
};

// A last piece gets status 2 whatever the status argument says.
Piece apd(const QString& text, bool last = false, int status = 1) { return {"apd", {}, text, last, last ? 2 : status}; }
// The status stays 1 even for a last piece, so a recognition that ends here was ended by the flag
// and not by the status.
Piece rpl(int from, int to, const QString& text, bool last = false) { return {"rpl", {from, to}, text, last, 1}; }
Piece plain(const QString& text, bool last = false) { return {{}, {}, text, last, last ? 2 : 1}; }
// A marker for folding(), not a reply: it uses up no sequence number.
Piece nextConnection() { return {"next", {}, {}, false, 0}; }

using Emissions = AsrResults;
IFlytek::Emission e(Kind kind, const QString& text) { return {kind, text}; }

} // namespace

// Lets QtTest keep these types in table columns. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(QList<Piece>)
Q_DECLARE_METATYPE(Emissions)

class TestIFlytekResults : public QObject {
    Q_OBJECT
private slots:
    void folding_data()
    {
        QTest::addColumn<QList<Piece>>("pieces");
        QTest::addColumn<Emissions>("expected");
        // Taken from the code under test, so rewording the message does not break the table.
        const QString none = IFlytek::noSpeechMessage();
        using K = XFYunWebApiDomestic;

        // The whole-text table runs through the client and the stand-in.
        QTest::newRow("a replacement not from the start keeps the pieces before it")
            << QList<Piece>{apd("A"), rpl(2, 2, "B"), apd("", true)}
            << Emissions{e(K::Confirm, "A"), e(K::ShowText, "A"), e(K::Continue, "B"), e(K::ShowText, "AB"),
                         e(K::Confirm, ""), e(K::ShowText, "AB"), e(K::ShowText, "AB"), e(K::Finish, "AB")};
        // Piece 2 replaces piece 1, which leaves "AB", and the two empty pieces after it add
        // nothing. An appended piece gives Confirm with its own text, a replacement gives
        // Continue, and both are followed by ShowText with the whole text. A last piece adds one
        // more ShowText and then Finish.
        QTest::newRow("appended pieces after a replacement keep it once")
            << QList<Piece>{apd("A"), rpl(1, 1, "AB"), apd(""), apd("", true)}
            << Emissions{e(K::Confirm, "A"), e(K::ShowText, "A"), e(K::Continue, "AB"), e(K::ShowText, "AB"),
                         e(K::Confirm, ""), e(K::ShowText, "AB"), e(K::Confirm, ""), e(K::ShowText, "AB"),
                         e(K::ShowText, "AB"), e(K::Finish, "AB")};
        // The closing ShowText and Finish repeat the whole text but must not append the piece
        // again, which would give "你好你好".
        QTest::newRow("a first piece that is also the last is not doubled")
            << QList<Piece>{apd("你好", true)}
            << Emissions{e(K::Confirm, "你好"), e(K::ShowText, "你好"), e(K::ShowText, "你好"), e(K::Finish, "你好")};
        // When the whole text is still empty at the end, a single Error takes the place of the
        // closing ShowText and Finish.
        QTest::newRow("an empty last piece with nothing recognised")
            << QList<Piece>{apd("", true)}
            << Emissions{e(K::Confirm, ""), e(K::ShowText, ""), e(K::Error, none)};
        QTest::newRow("a replacement marked last ends the recognition")
            << QList<Piece>{rpl(1, 1, "X", true)}
            << Emissions{e(K::Continue, "X"), e(K::ShowText, "X"), e(K::ShowText, "X"), e(K::Finish, "X")};
        // Piece 2 has no range and the range of piece 3 runs backwards from 3 to 1. Both are
        // treated as additions, so the text grows from "A" to "AB" to "ABC".
        QTest::newRow("a replacement without a usable range removes nothing")
            << QList<Piece>{apd("A"), Piece{"rpl", {}, "B"}, Piece{"rpl", {3, 1}, "C"}}
            << Emissions{e(K::Confirm, "A"), e(K::ShowText, "A"), e(K::Continue, "B"), e(K::ShowText, "AB"),
                         e(K::Continue, "C"), e(K::ShowText, "ABC")};
        // After the restart, the replacement of piece 1 refers to the new connection. If the old
        // numbers still counted it would remove "A"; instead "AB" is kept and "C" follows it. The
        // finishing text of the second connection again holds everything, "ABCD".
        QTest::newRow("a new connection numbers from 1 behind the earlier text")
            << QList<Piece>{apd("A"), apd("B", true), nextConnection(), rpl(1, 1, "C"), apd("D", true)}
            << Emissions{e(K::Confirm, "A"), e(K::ShowText, "A"), e(K::Confirm, "B"), e(K::ShowText, "AB"),
                         e(K::ShowText, "AB"), e(K::Finish, "AB"),
                         e(K::Continue, "C"), e(K::ShowText, "ABC"), e(K::Confirm, "D"), e(K::ShowText, "ABCD"),
                         e(K::ShowText, "ABCD"), e(K::Finish, "ABCD")};
        // Replies without correction information give the same sequence of emissions as appended
        // pieces.
        QTest::newRow("plain accumulation")
            << QList<Piece>{plain("hello "), plain("world", true)}
            << Emissions{e(K::Confirm, "hello "), e(K::ShowText, "hello "), e(K::Confirm, "world"),
                         e(K::ShowText, "hello world"), e(K::ShowText, "hello world"), e(K::Finish, "hello world")};
        QTest::newRow("plain accumulation with nothing recognised")
            << QList<Piece>{plain("", true)}
            << Emissions{e(K::Confirm, ""), e(K::ShowText, ""), e(K::Error, none)};
    }
    void folding()
    {
        QFETCH(QList<Piece>, pieces);
        QFETCH(Emissions, expected);
        // One folder serves the whole row, because it carries the text from piece to piece and
        // across connections.
        IFlytek::ResultFolder folder;
        Emissions got;
        unsigned sn = 0;
        for (const Piece& p : pieces) {
            if (p.pgs == QLatin1String("next")) {
                // The folder and the local counter have to restart together, or the next range
                // would point at the wrong pieces.
                folder.startNextConnection();
                sn = 0;
                continue;
            }
            // Counted up before use, so the first piece of a connection has number 1, matching the
            // ranges in the table.
            ++sn;
            if (p.pgs.isEmpty()) {
                got += folder.plainAccumulation(p.text, p.last, sn);
                continue;
            }
            // Only the correction fields go into the object; text and last flag are passed as
            // separate arguments.
            QJsonObject result{{"pgs", p.pgs}};
            if (!p.rg.isEmpty())
                result.insert("rg", QJsonArray{p.rg[0], p.rg[1]});
            got += folder.dynamicCorrection(result, p.text, p.last, sn, p.status);
        }
        // On failure both lists are printed in readable form, which a bare comparison of these
        // types would not do.
        QVERIFY2(got == expected, qPrintable(describeResults(got) + "\n  expected " + describeResults(expected)));
    }

    void parsesReplies_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("isObject");
        QTest::addColumn<QString>("errorCode");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isLast");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hasResult");
        // Each word contributes its first candidate: "今" is taken and "x" is ignored. The word
        // without candidates is skipped and "天" follows.
        QTest::newRow("words joined, empty cw skipped")
            << R"({"code":0,"data":{"status":1,"result":{"sn":3,"ls":false,"ws":[{"cw":[{"w":"今"},{"w":"x"}]},{"cw":[]},{"cw":[{"w":"天"}]}]}}})"
            << true << "" << "今天" << false << 1 << true;
        QTest::newRow("last piece") << R"({"data":{"status":2,"result":{"ls":true,"ws":[]}}})"
                                    << true << "" << "" << true << 2 << true;
        // An error reply without data leaves text, flag and status at their defaults.
        QTest::newRow("service error") << R"({"code":10165,"message":"invalid handle"})" << true << "10165" << "" << false << 0 << false;
        // The code is kept as text with 17 significant digits. Going through an int could not hold
        // this value.
        QTest::newRow("huge code is an error") << R"({"code":1e300})" << true << "1.0000000000000001e+300" << "" << false << 0 << false;
        // Cut down to an int this would be 0, which means success.
        QTest::newRow("fractional code is an error") << R"({"code":0.5})" << true << "0.5" << "" << false << 0 << false;
        QTest::newRow("string code") << R"({"code":"oops"})" << true << "oops" << "" << false << 0 << false;
        // A code that is neither a number nor a string still has to count as an error, so it is
        // reported under a fixed word.
        QTest::newRow("object code") << R"({"code":{}})" << true << "invalid" << "" << false << 0 << false;
        // Values of the wrong type are not converted: the string "2" gives status 0 and "yes"
        // gives false. The result object itself is present, so hasResult stays true.
        QTest::newRow("wrong types give no text") << R"({"code":0,"data":{"status":"2","result":{"ws":"x","ls":"yes"}}})"
                                                  << true << "" << "" << false << 0 << true;
        QTest::newRow("no result") << R"({"code":0,"data":{"status":1}})" << true << "" << "" << false << 1 << false;
        QTest::newRow("not JSON") << "<html>502</html>" << false << "" << "" << false << 0 << false;
        // Valid JSON, but a reply has to be an object, so it is treated like text that does not
        // parse.
        QTest::newRow("JSON array") << "[1,2]" << false << "" << "" << false << 0 << false;
    }
    void parsesReplies()
    {
        QFETCH(QString, message);
        const IFlytek::Reply reply = IFlytek::parseReply(message);
        QTEST(reply.isObject, "isObject");
        QTEST(reply.errorCode, "errorCode");
        QTEST(reply.text, "text");
        QTEST(reply.isLast, "isLast");
        QTEST(reply.status, "status");
        QTEST(reply.hasResult, "hasResult");
    }
};

QTEST_GUILESS_MAIN(TestIFlytekResults)
#include "tst_iflytekresults.moc"
