// The Azure translator: what it sends (key, region, one encoded target
// language, the [{"Text":...}] body) is checked by the stand-in; what a
// reply turns into is a table.
#include "core/setting/deploysettings.h"
#include "core/translator/microsofttranslator.h"
#include "translatefixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace {

using Outcome = TranslationOutcome;

} // namespace

class TstMicrosoftTranslator : public QObject {
    Q_OBJECT
private slots:
    void emptyHostIsAnErrorWithoutRequest();
    void analysis_data();
    void analysis();
    void targetIsOneQueryValue_data();
    void targetIsOneQueryValue();
    void translatesThroughTheStandIn();
    void regionComesFromTheDeployment();
    void replies_data();
    void replies();
    void wrongKeyIsAnError();
};

// The parser has no error result: a body it cannot use gives an empty string.
void TstMicrosoftTranslator::analysis_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one translation") << QByteArray(R"([{"translations":[{"text":"Hello","to":"en"}]}])") << "Hello";
    QTest::newRow("two joined without separator")
        << QByteArray(R"([{"translations":[{"text":"Hello","to":"en"},{"text":"World","to":"en"}]}])") << "HelloWorld";
    // The request holds one text, so one element is expected in return, and "B" from a second one
    // is ignored.
    QTest::newRow("only the first element counts")
        << QByteArray(R"([{"translations":[{"text":"A"}]},{"translations":[{"text":"B"}]}])") << "A";
    // Entries that are not objects are passed over one by one without giving up on the list, so
    // "ok" after them is still found.
    QTest::newRow("nested array and plain value add nothing")
        << QByteArray(R"([{"translations":[[{"text":"x"}],7,"s",{"text":"ok"}]}])") << "ok";
    QTest::newRow("object without text") << QByteArray(R"([{"translations":[{"to":"en"}]}])") << "";
    // A body that is an object and not an array is read along the path data, result, trans_result,
    // dst. A missing level on the way gives an empty string.
    QTest::newRow("iFlytek shape") << QByteArray(R"({"data":{"result":{"trans_result":{"dst":"Hi"}}}})") << "Hi";
    QTest::newRow("iFlytek shape missing a level") << QByteArray(R"({"data":{"result":{}}})") << "";
    // Also an object, but without the data level, so the error details do not end up as a
    // translation.
    QTest::newRow("service error object") << QByteArray(R"({"error":{"code":401000}})") << "";
    QTest::newRow("empty array") << QByteArray("[]") << "";
    QTest::newRow("translations not an array") << QByteArray(R"([{"translations":"Hello"}])") << "";
    QTest::newRow("not json") << QByteArray("<html>oops</html>") << "";
    QTest::newRow("empty body") << QByteArray() << "";
}

void TstMicrosoftTranslator::analysis()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // Works on the raw bytes of the body, before any decision about the HTTP status.
    QCOMPARE(MicrosoftTranslator::analysisMTFromNet(body), expected);
}

void TstMicrosoftTranslator::targetIsOneQueryValue_data()
{
    QTest::addColumn<QString>("to");
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("plain") << "en" << QByteArray("api-version=3.0&to=en");
    QTest::newRow("script subtag") << "zh-Hans" << QByteArray("api-version=3.0&to=zh-Hans");
    // The ampersand turns into %26 and the equals sign into %3D, so the text stays inside the one
    // value of "to". Left as they are, they would ask for German as a second target.
    QTest::newRow("ampersand cannot add a parameter") << "en&to=de" << QByteArray("api-version=3.0&to=en%26to%3Dde");
    // An unencoded hash would start the fragment, and what follows it would not be sent.
    QTest::newRow("hash and space cannot cut the address") << "e n#x" << QByteArray("api-version=3.0&to=e%20n%23x");
}

void TstMicrosoftTranslator::targetIsOneQueryValue()
{
    QFETCH(QString, to);
    QFETCH(QByteArray, query);
    const QUrl url = MicrosoftTranslator::requestUrl(QStringLiteral("translator.example"), to);
    QCOMPARE(url.path(), QStringLiteral("/translate"));
    // The fully encoded form is needed here, because the default form shows %20 as a space again
    // and would hide a difference.
    QCOMPARE(url.query(QUrl::FullyEncoded).toLatin1(), query);
}

void TstMicrosoftTranslator::translatesThroughTheStandIn()
{
    TranslateFixture f;
    QVERIFY(f.start());
    MicrosoftTranslator translator(QString(), f.keys.azureTranslate.apiKey, QString());
    // The quotation marks have to be escaped in the JSON body and come back unchanged in the
    // answer.
    const Outcome outcome = translateOnce(translator, QStringLiteral("Selamat pagi \"dunia\""), QStringLiteral("zh-Hans"));
    QCOMPARE(outcome.kind, QStringLiteral("finished"));
    QCOMPARE(outcome.text, QStringLiteral("[zh-Hans] Selamat pagi \"dunia\""));
    QCOMPARE(f.standIns.azureTranslate.verdicts(), QStringList{QString()});
    QCOMPARE(f.standIns.azureTranslate.targets(), QStringList{QStringLiteral("zh-Hans")});
    const StubRequest r = f.server.lastRequest();
    QCOMPARE(r.header("Content-Type"), QByteArray("application/json; charset=UTF-8"));
    const QJsonArray body = r.json().array();
    // One text makes an array of one object, and that object has no key besides "Text".
    QCOMPARE(body.size(), 1);
    QCOMPARE(body.first().toObject().keys(), QStringList{QStringLiteral("Text")});
}

// Uses the same translator for both requests, so the second one shows that the region is read from
// the settings at the time of the request and not kept from construction.
void TstMicrosoftTranslator::regionComesFromTheDeployment()
{
    TranslateFixture f;
    QVERIFY(f.start());
    MicrosoftTranslator translator(QString(), f.keys.azureTranslate.apiKey, QString());
    QCOMPARE(translateOnce(translator, QStringLiteral("a")).kind, QStringLiteral("finished"));
    // The region in force before the test changes the setting.
    QCOMPARE(f.server.lastRequest().header("Ocp-Apim-Subscription-Region"), QByteArray("southeastasia"));

    DeploySettings::setValue(QStringLiteral("azureTranslatorRegion"), QStringLiteral("westeurope"));
    const Outcome refused = translateOnce(translator, QStringLiteral("b"));
    QCOMPARE(f.server.lastRequest().header("Ocp-Apim-Subscription-Region"), QByteArray("westeurope"));
    QCOMPARE(refused.kind, QStringLiteral("error"));
    QCOMPARE(f.standIns.azureTranslate.verdicts().last(), QStringLiteral("wrong subscription region"));
}

void TstMicrosoftTranslator::replies_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("two translations joined")
        << StubReply::json(QByteArray(R"([{"translations":[{"text":"Good "},{"text":"morning"}]}])")) << "finished"
        << "Good morning";
    // A successful HTTP status counts as finished even if the body is unusable. The caller gets an
    // empty translation and no error.
    QTest::newRow("not json gives an empty translation") << StubReply::text("<html>maintenance</html>") << "finished"
                                                         << "";
    // Here "translations" is an object where an array is expected, so its text is not picked up.
    QTest::newRow("mistyped translations") << StubReply::json(QByteArray(R"([{"translations":{"text":"x"}}])"))
                                           << "finished" << "";
    // With an HTTP error the body is not parsed for a message: it follows the prefix unchanged,
    // whether it is JSON or, as in the next row, a page.
    QTest::newRow("http 429") << StubReply::json(QByteArray(R"({"error":{"code":429000}})"), 429) << "error"
                              << R"(Translation failed: {"error":{"code":429000}})";
    QTest::newRow("http 503 page") << StubReply::text("<html>busy</html>", 503) << "error"
                                   << "Translation failed: <html>busy</html>";
}

void TstMicrosoftTranslator::replies()
{
    QFETCH(StubReply, reply);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    TranslateFixture f;
    QVERIFY(f.start());
    f.standIns.azureTranslate.queueAnswer(reply);
    MicrosoftTranslator translator(QString(), f.keys.azureTranslate.apiKey, QString());
    const Outcome outcome = translateOnce(translator, QStringLiteral("pagi"));
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.text, text);
}

void TstMicrosoftTranslator::wrongKeyIsAnError()
{
    TranslateFixture f;
    QVERIFY(f.start());
    // Starts without a key and sets it afterwards, the other way to supply credentials besides the
    // constructor used above.
    MicrosoftTranslator translator;
    translator.setAppInfo(QString(), QStringLiteral("stale-key"), QString());
    const Outcome outcome = translateOnce(translator, QStringLiteral("pagi"));
    QCOMPARE(outcome.kind, QStringLiteral("error"));
    QVERIFY(outcome.text.startsWith(QStringLiteral("Translation failed: {\"error\":{\"code\":401000")));
    QCOMPARE(f.standIns.azureTranslate.verdicts(), QStringList{QStringLiteral("wrong subscription key")});
}

// An empty host has to end in the normal error signal, so a caller waiting for an outcome is not
// left without one.
void TstMicrosoftTranslator::emptyHostIsAnErrorWithoutRequest()
{
    TranslateFixture f;
    QVERIFY(f.start());
    // Changed after the fixture has started and before the request is made.
    DeploySettings::setValue(QStringLiteral("azureTranslatorHost"), QString());
    MicrosoftTranslator translator(QString(), f.keys.azureTranslate.apiKey, QString());
    const Outcome outcome = translateOnce(translator, QStringLiteral("hi"));
    QCOMPARE(outcome.kind, QStringLiteral("error"));
    QVERIFY2(outcome.text.startsWith(QStringLiteral("Translation failed: ")), qPrintable(outcome.text));
    QCOMPARE(f.server.requestCount(), 0);
}

QTEST_GUILESS_MAIN(TstMicrosoftTranslator)
#include "tst_microsofttranslator.moc"
