// The iFlytek translator against its stand-in: the stand-in recomputes the
// digest and the signature from what arrived, so a wrong byte in the body,
// a header or the date shows up as a refusal.
#include "core/setting/deploysettings.h"
#include "core/translator/xunfeitranslator.h"
#include "translatefixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

namespace {

// The moment both clocks are set from in refusals(), so that the skew between them is exact and
// does not depend on the day the test runs.
const QDateTime kFixedTime(QDate(2026, 12, 17), QTime(1, 28, 18), Qt::UTC);

using Outcome = TranslationOutcome;

// With a parent the parent deletes the translator; with nullptr the caller owns it and has to hold
// it in a smart pointer.
XunFeiTranslator* makeTranslator(const TranslateFixture& f, QObject* parent)
{
    const StandInCredentials& k = f.keys.xfyunTranslate;
    return new XunFeiTranslator(k.appId, k.apiKey, k.apiSecret, parent);
}

} // namespace

class TstXunFeiTranslator : public QObject {
    Q_OBJECT
private slots:
    void emptyHostIsAnErrorWithoutRequest();
    void requestBodyIsIndentedBase64Utf8();
    void signatureTextHasFourLines();
    void translatesThroughTheStandIn();
    void replies_data();
    void replies();
    void refusals_data();
    void refusals();
    void reserialisedBodyBreaksTheDigest();
    void twoCallsGiveTwoResults();
};

// Checks the body without a network. The text travels as the base64 of its UTF-8 bytes: the two
// characters are E4 BD A0 E5 A5 BD, six bytes, which give the eight characters 5L2g5aW9.
void TstXunFeiTranslator::requestBodyIsIndentedBase64Utf8()
{
    const QByteArray body = XunFeiTranslator::requestBody(QStringLiteral("app1"), QStringLiteral("你好"),
                                                          QStringLiteral("auto"), QStringLiteral("en"));
    QVERIFY(body.contains("\n    "));  // the indented form is what gets digested
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    QCOMPARE(json.value("common").toObject().value("app_id").toString(), QStringLiteral("app1"));
    QCOMPARE(json.value("business").toObject().value("from").toString(), QStringLiteral("auto"));
    QCOMPARE(json.value("business").toObject().value("to").toString(), QStringLiteral("en"));
    QCOMPARE(json.value("data").toObject().value("text").toString(), QStringLiteral("5L2g5aW9"));
}

void TstXunFeiTranslator::signatureTextHasFourLines()
{
    // The order host, date, request line, digest is the one the headers field of the authorization
    // names, and no line break follows the last line. A change in either place has to be made in
    // both, since the signature covers this exact text.
    QCOMPARE(XunFeiTranslator::signatureText(QStringLiteral("ntrans.example"), QStringLiteral("Thu, 17 Dec 2026 01:28:18 GMT"),
                                             "SHA-256=abc="),
             QByteArray("host: ntrans.example\ndate: Thu, 17 Dec 2026 01:28:18 GMT\n"
                        "POST /v2/ots HTTP/1.1\ndigest: SHA-256=abc="));
    QCOMPARE(XunFeiTranslator::authorization(QStringLiteral("k"), "s=="),
             QByteArray(R"(api_key="k", algorithm="hmac-sha256", headers="host date request-line digest", signature="s==")"));
}

void TstXunFeiTranslator::translatesThroughTheStandIn()
{
    TranslateFixture f;
    QVERIFY(f.start());
    // Given this test object as parent, so the translator is still freed if a failing check
    // returns before the delete at the end.
    XunFeiTranslator* translator = makeTranslator(f, this);
    const Outcome outcome = translateOnce(*translator, QStringLiteral("早上好，世界"), QStringLiteral("en"));
    QCOMPARE(outcome.kind, QStringLiteral("finished"));
    QCOMPARE(outcome.text, QStringLiteral("[en] 早上好，世界"));
    // One empty entry says two things: exactly one request was judged, and its key, date, digest
    // and signature were accepted.
    QCOMPARE(f.standIns.xfyunTranslate.verdicts(), QStringList{QString()});
    // The payload is compared as plain UTF-8, that is, after the base64 of the body has been
    // undone.
    QCOMPARE(f.standIns.xfyunTranslate.payloads().first(), QStringLiteral("早上好，世界").toUtf8());
    const StubRequest r = f.server.lastRequest();
    QCOMPARE(r.header("Accept"), QByteArray("application/json,version=1.0"));
    QCOMPARE(r.header("Method"), QByteArray("POST"));
    delete translator;
}

// Shows where the translator draws the line: a JSON object with data counts as finished, even if
// no translation can be read from it, while a reply without data is an error.
void TstXunFeiTranslator::replies_data()
{
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("translation") << XfyunTranslateStandIn::successReply(QStringLiteral("Good morning"))
                                 << "finished" << "Good morning";
    // The path down to dst breaks off here, and the outcome is an empty translation, not an error.
    QTest::newRow("data without trans_result")
        << StubReply::json(QByteArray(R"({"code":0,"data":{"result":{}}})")) << "finished" << "";
    // There is no code at all here and dst is a number. Data alone decides that it is finished,
    // and a JSON number read as a string gives empty text.
    QTest::newRow("dst not a string")
        << StubReply::json(QByteArray(R"({"data":{"result":{"trans_result":{"dst":7}}}})")) << "finished" << "";
    QTest::newRow("service error without data")
        << StubReply::json(QByteArray(R"({"code":10163,"message":"invalid to"})")) << "error"
        << "Result error: invalid to";
    // Nothing can be read as a message, so the error ends after its prefix. The JSON array below
    // goes the same way, being valid JSON but not an object.
    QTest::newRow("not json") << StubReply::text("<html>busy</html>") << "error" << "Result error: ";
    QTest::newRow("json array") << StubReply::json(QByteArray("[1,2]")) << "error" << "Result error: ";
    // A failed HTTP status is reported with the body as it came, under another prefix, although
    // the body has a message that could have been picked out.
    QTest::newRow("http 500") << StubReply::json(QByteArray(R"({"message":"down"})"), 500) << "error"
                              << R"(Server error: {"message":"down"})";
}

void TstXunFeiTranslator::replies()
{
    QFETCH(StubReply, reply);
    QFETCH(QString, kind);
    QFETCH(QString, text);
    TranslateFixture f;
    QVERIFY(f.start());
    // The queued reply replaces what is sent back, not the judging: the request is still checked,
    // which is why the verdict at the end is empty in every row, the error rows included.
    f.standIns.xfyunTranslate.queueAnswer(reply);
    std::unique_ptr<XunFeiTranslator> translator(makeTranslator(f, nullptr));
    const Outcome outcome = translateOnce(*translator, QStringLiteral("早上好"));
    QCOMPARE(outcome.kind, kind);
    QCOMPARE(outcome.text, text);
    QCOMPARE(f.standIns.xfyunTranslate.verdicts(), QStringList{QString()});
}

void TstXunFeiTranslator::refusals_data()
{
    QTest::addColumn<QString>("appId");
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("apiSecret");
    QTest::addColumn<int>("clockSkewSeconds");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<QString>("errorStart");
    QTest::newRow("wrong secret") << "" << "" << "not-the-secret" << 0 << "signature does not match"
                                  << R"(Server error: {"message":"HMAC signature does not match"})";
    QTest::newRow("wrong key") << "" << "other-key" << "" << 0 << "unknown api_key" << "Server error: ";
    // The app id travels in the body and not in the signed headers, so the signature still holds.
    // The refusal comes back as a result with a message, hence the other prefix.
    QTest::newRow("wrong app id") << "other-app" << "" << "" << 0 << "app_id does not match"
                                  << "Result error: invalid appid";
    // The two clock rows lie on either side of the limit: 600 seconds behind is refused, 240
    // seconds ahead passes. The last row has an empty verdict and is the one that must translate.
    QTest::newRow("clock ten minutes slow") << "" << "" << "" << -600 << "date outside the allowed window"
                                            << "Server error: ";
    QTest::newRow("clock four minutes fast") << "" << "" << "" << 240 << "" << "";
}

void TstXunFeiTranslator::refusals()
{
    QFETCH(QString, appId);
    QFETCH(QString, apiKey);
    QFETCH(QString, apiSecret);
    QFETCH(int, clockSkewSeconds);
    QFETCH(QString, verdict);
    QFETCH(QString, errorStart);
    TranslateFixture f;
    QVERIFY(f.start());
    const StandInCredentials& k = f.keys.xfyunTranslate;
    XunFeiTranslator translator(appId.isEmpty() ? k.appId : appId, apiKey.isEmpty() ? k.apiKey : apiKey,
                                apiSecret.isEmpty() ? k.apiSecret : apiSecret);
    translator.setClock([clockSkewSeconds] { return kFixedTime.addSecs(clockSkewSeconds); });
    f.standIns.xfyunTranslate.setClock([] { return kFixedTime; });
    const Outcome outcome = translateOnce(translator, QStringLiteral("hello"), QStringLiteral("de"));
    QCOMPARE(f.standIns.xfyunTranslate.verdicts(), QStringList{verdict});
    if (verdict.isEmpty()) {
        QCOMPARE(outcome.kind, QStringLiteral("finished"));
        QCOMPARE(outcome.text, QStringLiteral("[de] hello"));
    } else {
        QCOMPARE(outcome.kind, QStringLiteral("error"));
        // Compared by its start, because some rows give no more than the prefix of the error.
        QVERIFY2(outcome.text.startsWith(errorStart), qPrintable(outcome.text));
    }
}

// Builds a request by hand from the translator's own static parts to show why the bytes that were
// digested must be the bytes that are sent: writing the same JSON out again changes its whitespace
// and so its digest.
void TstXunFeiTranslator::reserialisedBodyBreaksTheDigest()
{
    TranslateFixture f;
    QVERIFY(f.start());
    const StandInCredentials& k = f.keys.xfyunTranslate;
    const QString host = XunFeiTranslator::host();
    const QString date = RequestSigning::httpDate(QDateTime::currentDateTimeUtc());
    const QByteArray indented = XunFeiTranslator::requestBody(k.appId, QStringLiteral("hi"), QStringLiteral("auto"),
                                                              QStringLiteral("en"));
    const QByteArray compact = QJsonDocument::fromJson(indented).toJson(QJsonDocument::Compact);
    QVERIFY(compact != indented);
    // Signed over the indented text, sent compact.
    const QByteArray digest = RequestSigning::sha256Digest(indented);
    // The signature is right for the digest it covers, so the body is the one thing that does not
    // fit. That is what makes the verdict below name the digest and not the signature.
    const QByteArray signature = RequestSigning::hmacSha256Base64(
        k.apiSecret.toLatin1(), XunFeiTranslator::signatureText(host, date, digest));
    QNetworkRequest request(QUrl(QStringLiteral("https://%1/v2/ots").arg(host)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Date", date.toLatin1());
    // Set by hand so that the header sent is the same text as the host in the signature.
    request.setRawHeader("Host", host.toUtf8());
    request.setRawHeader("Digest", digest);
    request.setRawHeader("Authorization", XunFeiTranslator::authorization(k.apiKey, signature));
    QNetworkAccessManager manager;
    // The reply is declared after the manager and so destroyed before it. The manager is its
    // parent and would otherwise delete it first, leaving the smart pointer to delete it again.
    std::unique_ptr<QNetworkReply> reply(manager.post(request, compact));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    QCOMPARE(f.standIns.xfyunTranslate.verdicts(), QStringList{QStringLiteral("digest does not match the body")});
}

// A second call made while the first is still open must not cancel or replace it. The different
// target languages show that each text kept its own.
void TstXunFeiTranslator::twoCallsGiveTwoResults()
{
    TranslateFixture f;
    QVERIFY(f.start());
    std::unique_ptr<XunFeiTranslator> translator(makeTranslator(f, nullptr));
    QSignalSpy finished(translator.get(), &XunFeiTranslator::translationFinished);
    translator->translate(QStringLiteral("one"), QStringLiteral("auto"), QStringLiteral("en"));
    translator->translate(QStringLiteral("two"), QStringLiteral("auto"), QStringLiteral("fr"));
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QStringList results{finished.at(0).first().toString(), finished.at(1).first().toString()};
    // The replies may come in either order, so the results are sorted before they are compared.
    results.sort();
    QCOMPARE(results, (QStringList{QStringLiteral("[en] one"), QStringLiteral("[fr] two")}));
    QCOMPARE(f.standIns.xfyunTranslate.acceptedCount(), 2);
}

void TstXunFeiTranslator::emptyHostIsAnErrorWithoutRequest()
{
    TranslateFixture f;
    QVERIFY(f.start());
    // Set after the fixture has started, so that the empty host is the last value written before
    // the translator is used.
    DeploySettings::setValue(QStringLiteral("xfyunTranslateHost"), QString());
    std::unique_ptr<XunFeiTranslator> translator(makeTranslator(f, nullptr));
    const Outcome outcome = translateOnce(*translator, QStringLiteral("hi"));
    QCOMPARE(outcome.kind, QStringLiteral("error"));
    QVERIFY2(outcome.text.startsWith(QStringLiteral("Server error: ")), qPrintable(outcome.text));
    QCOMPARE(f.server.requestCount(), 0);
}

QTEST_GUILESS_MAIN(TstXunFeiTranslator)
#include "tst_xunfeitranslator.moc"
