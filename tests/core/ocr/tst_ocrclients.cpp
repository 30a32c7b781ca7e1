// Both OCR clients against their stand-ins: what they send is checked there
// (signature, key, image), what comes back is a table of signals (a text, or
// a failure for a reply that cannot be read or a service error), and a
// missing credential, path or image sends nothing and reports a failure.
#include "core/ocr/microsoftocr.h"
#include "core/setting/deploysettings.h"
#include "core/ocr/xunfeiocr.h"
#include "translatefixture.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QTest>

#include <functional>

namespace {

const QDateTime kFixedTime(QDate(2026, 12, 17), QTime(1, 28, 18), Qt::UTC);

// Lets one test body drive either service. standIn points into the fixture passed to makeClient(),
// so the fixture has to outlive the Client; the tests declare it first for that reason.
struct Client {
    std::unique_ptr<OcrClient> object;
    // Captures the concrete client as a raw pointer, because performOCR() is called on the
    // concrete type. It may be called only while object still owns that client. Moving the Client
    // keeps the pointer good, as the heap object stays where it is.
    std::function<void()> perform;
    CloudStandIn* standIn = nullptr;
    // Null for azure, so it doubles as the test for whether the signed service is in use.
    XunfeiOCR* xunfei = nullptr;
};

// service: "xfyun" or "azure", with the stand-in's credentials.
Client makeClient(const QString& service, TranslateFixture& f)
{
    Client c;
    // Any name other than "xfyun" gets the Microsoft client, so a misspelt service in a data row
    // would quietly test azure.
    if (service == QLatin1String("xfyun")) {
        auto* ocr = new XunfeiOCR;
        const StandInCredentials& k = f.keys.xfyunOcr;
        ocr->setAppInfo(k.appId, k.apiKey, k.apiSecret);
        c.object.reset(ocr);
        c.perform = [ocr] { ocr->performOCR(); };
        c.standIn = &f.standIns.xfyunOcr;
        c.xunfei = ocr;
    } else {
        auto* ocr = new MicrosoftOCR;
        // This client is set up with a key alone; app id and secret stay empty. The rows of
        // nothingSentWithoutSettingsOrImage_data() leave those two out for azure accordingly.
        ocr->setAppInfo(QString(), f.keys.azureOcr.apiKey, QString());
        c.object.reset(ocr);
        c.perform = [ocr] { ocr->performOCR(); };
        c.standIn = &f.standIns.azureOcr;
    }
    return c;
}

// True when each of the three characters occurs at least once. Empty text gives false, which is
// what lets the search loop in signedUrlKeepsBase64AsIs() start with an empty authorization.
bool holdsPlusSlashEquals(const QByteArray& text)
{
    for (const char c : QByteArray("+/="))
        if (!text.contains(c))
            return false;
    return true;
}

} // namespace

class TstOcrClients : public QObject {
    Q_OBJECT
private slots:
    void signedUrlKeepsBase64AsIs();
    void xunfeiBodyFields();
    void readsTheImageThroughTheStandIn_data();
    void readsTheImageThroughTheStandIn();
    void nothingSentWithoutSettingsOrImage_data();
    void nothingSentWithoutSettingsOrImage();
    void replies_data();
    void replies();
    void xunfeiRefusals_data();
    void xunfeiRefusals();
    void imageAndKeyRefusals_data();
    void imageAndKeyRefusals();
    void tlsKeepsTheTrustedCaAndVerifies_data();
    void tlsKeepsTheTrustedCaAndVerifies();
};

// These three Base64 characters are the ones URL handling tends to percent-encode or reinterpret.
// The test searches for an authorization holding them, then checks that it stands in the encoded
// URL as plain Base64.
void TstOcrClients::signedUrlKeepsBase64AsIs()
{
    // Find credentials whose authorization's Base64 holds "+", "/" and "=".
    const QString date = QStringLiteral("Thu, 17 Dec 2026 01:28:18 GMT");
    QByteArray authorization;
    QUrl url;
    // Base64 of ASCII text has "+" and "/" only where a "?" or ">" ends a
    // group of three; the padding follows the length.
    const QString k = QStringLiteral("k");
    // The index is read as three base-3 digits, giving 27 keys: i % 3 sets the k's before "?", i /
    // 3 % 3 those before ">", and i / 9 those at the end, which shift the padding. For i = 7 the
    // key is "kk?kk>"; the nine bytes of api_key=" before it fill three groups, so both marks end
    // a group. There "?" (0x3F) yields sextet 63, "/", and ">" (0x3E) yields 62, "+".
    for (int i = 0; i < 27 && !holdsPlusSlashEquals(authorization); ++i) {
        const QString key = k.repeated(1 + i % 3) + QLatin1Char('?') + k.repeated(i / 3 % 3) + QLatin1Char('>')
            + k.repeated(i / 9);
        url = XunfeiOCR::signedUrl(QStringLiteral("ocr.example"), date, key, QStringLiteral("secret"));
        const QByteArray encoded = url.toEncoded();
        // 14 is the length of "authorization="; the value then runs up to the next "&". It is cut
        // from the encoded URL rather than read through a query parser, which could hide an
        // escape.
        const int start = encoded.indexOf("authorization=") + 14;
        authorization = encoded.mid(start, encoded.indexOf('&', start) - start);
    }
    // The loop also ends when its 27 keys run out, so this tells a hit from an exhausted search. A
    // percent-encoded "+" would end up here too, since the cut text would then lack that
    // character.
    QVERIFY(holdsPlusSlashEquals(authorization));
    const QByteArray encoded = url.toEncoded();
    QVERIFY(encoded.startsWith("https://ocr.example/v1/private/hh_ocr_recognize_doc?authorization="));
    // Spaces in the date become %20 while the comma and colons stay as they are. Together with the
    // check before it, this fixes the parameter order as authorization, host, date.
    QVERIFY(encoded.endsWith("&host=ocr.example&date=Thu,%2017%20Dec%202026%2001:28:18%20GMT"));
    // Decoding shows that the untouched text is still valid input for the receiver. The headers
    // list names host, date and request-line in the order the signature covers them.
    const QByteArray decoded = QByteArray::fromBase64(authorization);
    const QByteArray signedPart = "\", algorithm=\"hmac-sha256\", headers=\"host date request-line\", signature=\"";
    QVERIFY(decoded.startsWith("api_key=\"k"));
    QVERIFY(decoded.contains(signedPart));
}

void TstOcrClients::xunfeiBodyFields()
{
    // The eight bytes of the PNG signature and four more make 12. 0x89 is not valid UTF-8 at this
    // place, so the image would not survive being put into JSON as text; it has to travel as
    // Base64.
    const QByteArray image("\x89PNG\r\n\x1a\nrest", 12);
    const QByteArray body = XunfeiOCR::requestBody(QStringLiteral("app9"), image);
    // The body is indented JSON, which QJsonDocument writes with four spaces a level; compact
    // output would fail here.
    QVERIFY(body.contains("\n    "));
    // A body that does not parse gives an empty object, and a missing key reads as an empty string
    // or 0. The comparisons below therefore fail on absent fields as well as on wrong ones.
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    QCOMPARE(json["header"].toObject()["app_id"].toString(), QStringLiteral("app9"));
    QCOMPARE(json["header"].toObject()["status"].toInt(), 3);
    const QJsonObject res = json["parameter"].toObject()["hh_ocr_recognize_doc"].toObject()["recognizeDocumentRes"].toObject();
    QCOMPARE(res["encoding"].toString(), QStringLiteral("utf8"));
    QCOMPARE(res["compress"].toString(), QStringLiteral("raw"));
    QCOMPARE(res["format"].toString(), QStringLiteral("json"));
    const QJsonObject img = json["payload"].toObject()["image"].toObject();
    QCOMPARE(img["encoding"].toString(), QStringLiteral("png"));
    QCOMPARE(img["status"].toInt(), 3);
    QCOMPARE(QByteArray::fromBase64(img["image"].toString().toLatin1()), image);
}

// tlsKeepsTheTrustedCaAndVerifies_data() calls this too, so a row added here also runs through the
// TLS test.
void TstOcrClients::readsTheImageThroughTheStandIn_data()
{
    QTest::addColumn<QString>("service");
    QTest::newRow("xfyun") << "xfyun";
    QTest::newRow("azure") << "azure";
}

void TstOcrClients::readsTheImageThroughTheStandIn()
{
    QFETCH(QString, service);
    TranslateFixture f;
    QVERIFY(f.start());
    const QString png = f.writePng();
    QVERIFY(!png.isEmpty());
    Client c = makeClient(service, f);
    c.object->setImageFilePath(png);
    QSignalSpy finished(c.object.get(), &OcrClient::ocrFinished);
    c.perform();
    // Runs the event loop until the signal arrives, for at most ten seconds; the reply cannot be
    // handled while the test just blocks.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("Zym stand-in text"));
    QCOMPARE(c.standIn->verdicts(), QStringList{QString()});
    // The payload must equal the file byte for byte, so the client may not rescale or re-encode
    // the picture.
    QCOMPARE(c.standIn->payloads(), QList<QByteArray>{TestEnv::readFile(png)});
    if (c.xunfei) {
        const QByteArray query = f.server.lastRequest().rawQuery;
        // The query starts with "authorization=", 14 characters, so the first "&" minus 14 is the
        // length of the value. It is taken from the raw query, as it came over the wire.
        const QByteArray authorization = query.mid(14, query.indexOf('&') - 14);
        QVERIFY2(holdsPlusSlashEquals(authorization), authorization.constData());
    }
}

// Builds twelve rows: seven for xfyun and five for azure, where app id and secret do not apply.
void TstOcrClients::nothingSentWithoutSettingsOrImage_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("missing");
    for (const char* service : {"xfyun", "azure"}) {
        for (const char* missing : {"appId", "apiKey", "apiSecret", "path", "file", "folder", "host"}) {
            if (QByteArray(service) == "azure" && (QByteArray(missing) == "appId" || QByteArray(missing) == "apiSecret"))
                continue;
            QTest::addRow("%s without %s", service, missing) << service << missing;
        }
    }
}

// Runs a request with one thing missing and then a complete one on the same server. The complete
// one marks the point up to which a stray first request would have been counted.
void TstOcrClients::nothingSentWithoutSettingsOrImage()
{
    QFETCH(QString, service);
    QFETCH(QString, missing);
    TranslateFixture f;
    QVERIFY(f.start());
    const QString png = f.writePng();
    Client broken = makeClient(service, f);
    const StandInCredentials k = service == QLatin1String("xfyun") ? f.keys.xfyunOcr : f.keys.azureOcr;
    // Replaces the complete set that makeClient() stored, with one field emptied if the row asks
    // for it. For the path, file, folder and host rows the credentials stay complete, so the
    // failure has to come from the missing piece.
    broken.object->setAppInfo(missing == QLatin1String("appId") ? QString() : k.appId,
                              missing == QLatin1String("apiKey") ? QString() : k.apiKey,
                              missing == QLatin1String("apiSecret") ? QString() : k.apiSecret);
    QString path = png;
    // Three ways to have no image: no path, a path to a file that does not exist, and a folder
    // that carries the name of a PNG. The last one exists on disk, so a check for existence alone
    // would let it through.
    if (missing == QLatin1String("path"))
        path.clear();
    else if (missing == QLatin1String("file"))
        path = f.env.path(QStringLiteral("gone.png"));
    else if (missing == QLatin1String("folder"))
        QVERIFY(QDir(f.env.appDir()).mkpath(path = f.env.path(QStringLiteral("folder.png"))));
    broken.object->setImageFilePath(path);
    const QString hostKey = service == QLatin1String("xfyun") ? QStringLiteral("xfyunOcrHost")
                                                               : QStringLiteral("azureVisionEndpoint");
    // Kept so that the setting can be put back; the second request of this test needs the same
    // host.
    const QString host = DeploySettings::value(hostKey);
    if (missing == QLatin1String("host"))
        DeploySettings::setValue(hostKey, QString());
    // Both spies are attached before perform(), so a signal emitted during that call is counted as
    // well.
    QSignalSpy brokenSignals(broken.object.get(), &OcrClient::ocrFinished);
    QSignalSpy brokenFailures(broken.object.get(), &OcrClient::ocrFailed);
    broken.perform();
    // Put back right after perform() returns. In the host row the client must thus notice the
    // empty host during the call itself, not at some later point.
    DeploySettings::setValue(hostKey, host);

    // A sound request after it: when its answer is in, the first one would
    // have arrived too.
    Client sound = makeClient(service, f);
    sound.object->setImageFilePath(png);
    QSignalSpy soundSignals(sound.object.get(), &OcrClient::ocrFinished);
    sound.perform();
    QTRY_COMPARE_WITH_TIMEOUT(soundSignals.count(), 1, 10000);
    // Both clients share this server, so the single request is the sound one.
    QCOMPARE(f.server.requestCount(), 1);
    QCOMPARE(brokenSignals.count(), 0);
    // The rows fall into two groups with different messages: an unreadable picture, or a
    // credential or host that is not set.
    const bool image = missing == QLatin1String("path") || missing == QLatin1String("file")
        || missing == QLatin1String("folder");
    QCOMPARE(brokenFailures.count(), 1);
    QCOMPARE(brokenFailures.first().first().toString(),
             image ? OcrClient::tr("文字识别失败：无法读取截图") : OcrClient::tr("文字识别失败：识别服务未配置"));
}

// The signalled column stands for ocrFinished, not for success: several rows finish with an empty
// text. failure is compared only where signalled is false.
void TstOcrClients::replies_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<StubReply>("reply");
    QTest::addColumn<bool>("signalled");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("failure"); // the ocrFailed text when not signalled
    const QString unreadable = OcrClient::tr("文字识别失败：无法读取识别服务的回复");
    // Goes through OcrClient::tr() as the expected text, so it is looked up in the same
    // translation context as the client's messages.
    const auto serviceError = [](int code) { return OcrClient::tr("文字识别失败：识别服务返回错误码 %1").arg(code); };
    QTest::newRow("xfyun whole_text") << "xfyun" << XfyunOcrStandIn::wholeTextReply(QStringLiteral("两行\n文字")) << true
                                      << "两行\n文字" << QString();
    QTest::newRow("xfyun whole_text missing")
        << "xfyun" << XfyunOcrStandIn::successReply(R"({"pages":[]})") << true << "" << QString();
    // Code 0 alone is no success; the message has to be "success" too. The failure then shows 0 as
    // its error code.
    QTest::newRow("xfyun message not success") << "xfyun" << XfyunOcrStandIn::headerReply(0, QStringLiteral("busy"))
                                               << false << "" << serviceError(0);
    QTest::newRow("xfyun service error") << "xfyun" << XfyunOcrStandIn::headerReply(10110, QStringLiteral("no license"))
                                         << false << "" << serviceError(10110);
    // The reply carries both formats. The payload's text comes first and the region words are
    // appended with no separator: "top" and "a b" give "topa b".
    QTest::newRow("xfyun region text after payload text")
        << "xfyun"
        << StubReply::json(QByteArray(R"({"header":{"code":0,"message":"success"},"payload":{"recognizeDocumentRes":{"text":")")
                           + QByteArray(R"({"whole_text":"top"})").toBase64()
                           + R"("}},"regions":[{"lines":[{"words":[{"text":"a"},{"text":"b"}]}]}]})")
        << true << "topa b" << QString();
    QTest::newRow("xfyun not json") << "xfyun" << StubReply::text("<html>gateway</html>") << false << "" << unreadable;
    // The HTTP status makes no failure by itself. The body is valid JSON without any text, so the
    // client finishes with an empty result; the azure 400 row behaves the same way.
    QTest::newRow("xfyun http 500") << "xfyun" << StubReply::json(QByteArray(R"({"message":"x"})"), 500) << true << ""
                                    << QString();
    // The nesting is regions, then lines, then words: two regions of one line with two words each.
    // The four words come back joined by single spaces.
    QTest::newRow("azure two regions") << "azure"
                                       << AzureOcrStandIn::regionsReply({{{QStringLiteral("Hello"), QStringLiteral("there")}},
                                                                         {{QStringLiteral("General"), QStringLiteral("Kenobi")}}})
                                       << true << "Hello there General Kenobi" << QString();
    QTest::newRow("azure not json") << "azure" << StubReply::text("not json") << false << "" << unreadable;
    QTest::newRow("azure http 400") << "azure"
                                    << StubReply::json(QByteArray(R"({"error":{"code":"InvalidImageSize"}})"), 400)
                                    << true << "" << QString();
}

void TstOcrClients::replies()
{
    QFETCH(QString, service);
    QFETCH(StubReply, reply);
    QFETCH(bool, signalled);
    QFETCH(QString, text);
    QFETCH(QString, failure);
    TranslateFixture f;
    QVERIFY(f.start());
    Client c = makeClient(service, f);
    c.standIn->queueAnswer(reply);
    c.object->setImageFilePath(f.writePng());
    QSignalSpy finished(c.object.get(), &OcrClient::ocrFinished);
    QSignalSpy failed(c.object.get(), &OcrClient::ocrFailed);
    // Set up before perform() so that an early signal is not missed. It waits for one signal, and
    // the counts below then tell which of the two it was.
    ReplyWaiter waiter(c.object.get());
    c.perform();
    QVERIFY(waiter.waitFor(1));
    QCOMPARE(c.standIn->verdicts(), QStringList{QString()});
    QCOMPARE(finished.count(), signalled ? 1 : 0);
    // The guard matters: first() on a spy that recorded nothing is invalid.
    if (signalled)
        QCOMPARE(finished.first().first().toString(), text);
    QCOMPARE(failed.count(), signalled ? 0 : 1);
    if (!signalled)
        QCOMPARE(failed.first().first().toString(), failure);
}

// An empty credential means the right one from the fixture, so each refused row differs from a
// valid request in one respect. An empty verdict means the request is accepted.
void TstOcrClients::xunfeiRefusals_data()
{
    QTest::addColumn<QString>("apiKey");
    QTest::addColumn<QString>("apiSecret");
    QTest::addColumn<QString>("appId");
    QTest::addColumn<int>("clockSkewSeconds");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("signalled");
    QTest::newRow("wrong secret") << "" << "other" << "" << 0 << "signature does not match" << true;
    QTest::newRow("wrong key") << "other" << "" << "" << 0 << "unknown api_key" << true;
    // This refusal arrives as a service error and so becomes ocrFailed, whereas a wrong key or
    // secret ends in ocrFinished with an empty text.
    QTest::newRow("wrong app id: service error, a failure") << "" << "" << "other" << 0 << "app_id does not match" << false;
    QTest::newRow("clock six minutes fast") << "" << "" << "" << 360 << "date outside the allowed window" << true;
    QTest::newRow("clock two minutes slow") << "" << "" << "" << -120 << "" << true;
}

void TstOcrClients::xunfeiRefusals()
{
    QFETCH(QString, apiKey);
    QFETCH(QString, apiSecret);
    QFETCH(QString, appId);
    QFETCH(int, clockSkewSeconds);
    QFETCH(QString, verdict);
    QFETCH(bool, signalled);
    TranslateFixture f;
    QVERIFY(f.start());
    const StandInCredentials& k = f.keys.xfyunOcr;
    XunfeiOCR ocr;
    ocr.setAppInfo(appId.isEmpty() ? k.appId : appId, apiKey.isEmpty() ? k.apiKey : apiKey,
                   apiSecret.isEmpty() ? k.apiSecret : apiSecret);
    ocr.setImageFilePath(f.writePng());
    ocr.setClock([clockSkewSeconds] { return kFixedTime.addSecs(clockSkewSeconds); });
    f.standIns.xfyunOcr.setClock([] { return kFixedTime; });
    QSignalSpy finished(&ocr, &OcrClient::ocrFinished);
    QSignalSpy failed(&ocr, &OcrClient::ocrFailed);
    ReplyWaiter waiter(&ocr);
    ocr.performOCR();
    QVERIFY(waiter.waitFor(1));
    QCOMPARE(f.standIns.xfyunOcr.verdicts(), QStringList{verdict});
    QCOMPARE(finished.count(), signalled ? 1 : 0);
    QCOMPARE(failed.count(), signalled ? 0 : 1);
    // Three outcomes in all: the text for an accepted request, an empty text for a refusal that
    // still finishes, and no ocrFinished for a service error.
    if (signalled)
        QCOMPARE(finished.first().first().toString(),
                 verdict.isEmpty() ? QStringLiteral("Zym stand-in text") : QString());
}

// An empty image means the fixture's valid PNG is used, so each row changes either the key or the
// picture.
void TstOcrClients::imageAndKeyRefusals_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<bool>("wrongKey");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<bool>("signalled");
    const QByteArray text("just some words, no picture");
    QTest::newRow("azure wrong key") << "azure" << true << QByteArray() << "wrong subscription key" << true;
    QTest::newRow("azure not an image: 400") << "azure" << false << text << "body is no image" << true;
    QTest::newRow("xfyun not a png: service error, a failure") << "xfyun" << false << text
                                                    << "payload.image.image is no Base64 PNG" << false;
}

void TstOcrClients::imageAndKeyRefusals()
{
    QFETCH(QString, service);
    QFETCH(bool, wrongKey);
    QFETCH(QByteArray, image);
    QFETCH(QString, verdict);
    QFETCH(bool, signalled);
    TranslateFixture f;
    QVERIFY(f.start());
    Client c = makeClient(service, f);
    if (wrongKey)
        c.object->setAppInfo(QString(), QStringLiteral("stale"), QString());
    QString path = f.writePng();
    // Plain words under a .png name: the client sends them without looking at the content, and the
    // refusal comes from the service side.
    if (!image.isEmpty())
        QVERIFY(TestEnv::writeFile(path = f.env.path(QStringLiteral("words.png")), image));
    c.object->setImageFilePath(path);
    QSignalSpy finished(c.object.get(), &OcrClient::ocrFinished);
    QSignalSpy failed(c.object.get(), &OcrClient::ocrFailed);
    ReplyWaiter waiter(c.object.get());
    c.perform();
    QVERIFY(waiter.waitFor(1));
    QCOMPARE(c.standIn->verdicts(), QStringList{verdict});
    QCOMPARE(finished.count(), signalled ? 1 : 0);
    QCOMPARE(failed.count(), signalled ? 0 : 1);
    if (signalled)
        QCOMPARE(finished.first().first().toString(), QString());
}

void TstOcrClients::tlsKeepsTheTrustedCaAndVerifies_data()
{
    readsTheImageThroughTheStandIn_data();
}

void TstOcrClients::tlsKeepsTheTrustedCaAndVerifies()
{
    QFETCH(QString, service);
    TranslateFixture f;
    QVERIFY(f.start());
    Client c = makeClient(service, f);
    c.object->setImageFilePath(f.writePng());

    // Trusted CA: the session is TLS 1.2 and the peer was verified.
    QSsl::SslProtocol protocol = QSsl::UnknownProtocol;
    QSslSocket::PeerVerifyMode verify = QSslSocket::VerifyNone;
    // The client's network manager is found as its child object, which gives access to the TLS
    // session without an extra accessor.
    auto* manager = c.object->findChild<QNetworkAccessManager*>();
    QVERIFY(manager);
    // Session data is read while the reply is at hand. The handler also runs for the later
    // requests and overwrites both variables, so they are compared before the loop.
    connect(manager, &QNetworkAccessManager::finished, this, [&](QNetworkReply* reply) {
        protocol = reply->sslConfiguration().sessionProtocol();
        verify = reply->sslConfiguration().peerVerifyMode();
    });
    QSignalSpy finished(c.object.get(), &OcrClient::ocrFinished);
    c.perform();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(finished.first().first().toString(), QStringLiteral("Zym stand-in text"));
    QCOMPARE(protocol, QSsl::TlsV1_2);
    QCOMPARE(verify, QSslSocket::VerifyPeer);

    // No request reaches a server whose certificate comes from an unknown CA,
    // nor one whose certificate from a trusted CA names another host.
    const TestCa unknown(QStringLiteral("Unknown CA"));
    const TestCa elsewhere(QStringLiteral("Elsewhere CA"), QByteArrayLiteral("DNS:elsewhere.example"));
    // This CA is added to the trusted ones, which leaves the host name as the sole reason to
    // refuse its server. The other CA is never added.
    QVERIFY(!NetKit::trustTestCa(f.env.appDir(), elsewhere).isEmpty());
    for (const TestCa* ca : {&unknown, &elsewhere}) {
        StubHttpsServer refused(*ca);
        QVERIFY(refused.start());
        // Repoints the service hosts at the refused server. The same client is used again, so it
        // has to read its host anew for each perform().
        TranslateStandIns::pointDeploySettingsAt(refused);
        // Without clearing, the signal from the first request would satisfy the wait at once.
        finished.clear();
        c.perform();
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
        QCOMPARE(finished.first().first().toString(), QString());
        // The connection is dropped in the handshake, before any HTTP request is written, so
        // neither image nor key has left the client. The caller sees ocrFinished with an empty
        // text.
        QCOMPARE(refused.requestCount(), 0);
    }
}

// A QCoreApplication is enough: it supplies the event loop that network replies and timed waits
// need, without a display.
QTEST_GUILESS_MAIN(TstOcrClients)
#include "tst_ocrclients.moc"
