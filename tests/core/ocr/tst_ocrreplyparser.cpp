// One parser reads both services' replies. Which replies give a result, an
// empty result or no result at all is what the callers' flow depends on.
#include "core/ocr/ocrreplyparser.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

// Wraps decodedText the way the service does: JSON inside Base64 inside JSON. The default header
// reports success; rows replace it to test errors while the payload stays readable, so a refusal
// can only come from the header.
QByteArray iflytek(const QByteArray& decodedText, const QByteArray& header = R"({"code":0,"message":"success"})")
{
    return R"({"header":)" + header + R"(,"payload":{"recognizeDocumentRes":{"text":")" + decodedText.toBase64()
        + R"("}}})";
}

// regions is spliced in as raw JSON and not checked, which lets a row pass the wrong type on
// purpose.
QByteArray azureRegions(const QByteArray& regions)
{
    return R"({"language":"en","regions":)" + regions + "}";
}

} // namespace

// Pure parsing with no network or fixture, so a failing row points at the parser and not at a
// client.
class TstOcrReplyParser : public QObject {
    Q_OBJECT
private slots:
    void replies_data();
    void replies();
};

void TstOcrReplyParser::replies_data()
{
    QTest::addColumn<QByteArray>("body");
    // Whether the parser returns a value at all. An empty text with delivered true is a result;
    // with delivered false the text column is not looked at.
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<QString>("text");

    // Inside the raw string \n is a JSON escape, so the expected text holds a real line break.
    QTest::newRow("iflytek whole_text") << iflytek(R"({"whole_text":"第一行\n第二行"})") << true << "第一行\n第二行";
    QTest::newRow("iflytek decoded text lacks whole_text") << iflytek(R"({"lines":[]})") << true << "";
    // A number is not converted to "12"; a mistyped value counts as no text.
    QTest::newRow("iflytek whole_text mistyped") << iflytek(R"({"whole_text":12})") << true << "";
    // Only the outer reply must be JSON. Unreadable content inside the payload gives an empty
    // result, not a missing one.
    QTest::newRow("iflytek decoded text not json") << iflytek("plain words") << true << "";
    QTest::newRow("iflytek payload without text")
        << QByteArray(R"({"header":{"code":0,"message":"success"},"payload":{"recognizeDocumentRes":{}}})") << true << "";
    QTest::newRow("iflytek header only") << QByteArray(R"({"header":{"code":0,"message":"success"}})") << true << "";
    // A header must hold both code 0 and "success". The payload has text here, and it is still
    // withheld.
    QTest::newRow("iflytek code 0 but message not success")
        << iflytek(R"({"whole_text":"x"})", R"({"code":0,"message":"partial"})") << false << "";
    QTest::newRow("iflytek service error") << iflytek(R"({"whole_text":"x"})", R"({"code":10003,"message":"bad image"})")
                                           << false << "";
    // A missing code is not taken for 0, and neither is "0" as a string in the row after next.
    QTest::newRow("iflytek header without code")
        << iflytek(R"({"whole_text":"x"})", R"({"message":"success"})") << false << "";
    QTest::newRow("iflytek code as text") << iflytek(R"({"whole_text":"x"})", R"({"code":"0","message":"success"})")
                                          << false << "";

    QTest::newRow("azure two regions, two words each")
        << azureRegions(R"([{"lines":[{"words":[{"text":"Hello"},{"text":"there"}]}]},)"
                        R"({"lines":[{"words":[{"text":"General"},{"text":"Kenobi"}]}]}])")
        << true << "Hello there General Kenobi";
    QTest::newRow("azure lines joined by one space")
        << azureRegions(R"([{"lines":[{"words":[{"text":"a"}]},{"words":[{"text":"b"}]}]}])") << true << "a b";
    QTest::newRow("azure no regions found") << azureRegions("[]") << true << "";
    // The word without text adds no space either: the result is "x", not " x".
    QTest::newRow("azure word without text")
        << azureRegions(R"([{"lines":[{"words":[{"boundingBox":"1"},{"text":"x"}]}]}])") << true << "x";
    QTest::newRow("azure regions mistyped") << azureRegions(R"({"lines":[]})") << true << "";
    // Payload text and region words are appended in that order with nothing between them: "top",
    // then "a b".
    QTest::newRow("region text after payload text")
        << QByteArray(R"({"header":{"code":0,"message":"success"},"payload":{"recognizeDocumentRes":{"text":")"
                      + QByteArray(R"({"whole_text":"top"})").toBase64()
                      + R"("}},"regions":[{"lines":[{"words":[{"text":"a"},{"text":"b"}]}]}]})")
        << true << "topa b";

    // With no header there is nothing to refuse, so valid JSON without known fields gives an empty
    // result. That covers azure's error object as well.
    QTest::newRow("empty object") << QByteArray("{}") << true << "";
    QTest::newRow("azure error object") << QByteArray(R"({"error":{"code":"InvalidImage"}})") << true << "";
    // What does not parse gives no result; the empty and the truncated body end the same way.
    QTest::newRow("not json") << QByteArray("<html>502</html>") << false << "";
    QTest::newRow("empty body") << QByteArray() << false << "";
    QTest::newRow("truncated json") << QByteArray(R"({"regions":[{"lines")") << false << "";
}

void TstOcrReplyParser::replies()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, delivered);
    QFETCH(QString, text);
    const std::optional<QString> result = OcrReplyParser::processOCRResponse(body);
    QCOMPARE(result.has_value(), delivered);
    // Dereferencing an empty optional is undefined, so the text is compared only for delivered
    // rows.
    if (delivered)
        QCOMPARE(*result, text);
}

QTEST_GUILESS_MAIN(TstOcrReplyParser)
#include "tst_ocrreplyparser.moc"
