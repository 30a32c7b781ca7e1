// Both translators and both OCR clients give every answer back with the id
// its request was given: two requests answered in the opposite order, one
// with a result and one refused, each answer paired with its own id, and the
// signals without an id unchanged beside them.
#include "core/ocr/microsoftocr.h"
#include "core/ocr/xunfeiocr.h"
#include "core/translator/microsofttranslator.h"
#include "core/translator/xunfeitranslator.h"
#include "translatefixture.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

// One client of four possible kinds, driven through ask. The handlers that makeClient connects
// hold a reference to this object, so it must stay where it is, neither moved nor copied, for as
// long as the client may still answer.
struct Client {
    std::unique_ptr<QObject> object;
    // Holds a bare pointer to the client that object owns, so it may be called only while object
    // is set. The OCR kinds ignore the text, because their input is the image set beforehand.
    std::function<void(const QString& text, quint64 id)> ask;
    CloudStandIn* standIn = nullptr;
    StubReply refusal;
    // The answers as "id:text" (results) and "id!text" (errors and failures).
    QStringList answers;
    // Results and errors share this list, so it also shows in which order the two signals came.
    QStringList plainAnswers; // the signals without an id
};

void makeClient(Client& c, const QString& kind, TranslateFixture& f)
{
    // The text goes in last, so a percent sign in an answer is not taken for a placeholder. Id 9
    // with "[en] second" gives "9:[en] second".
    const auto result = [&c](quint64 id, const QString& text) { c.answers << QStringLiteral("%1:%2").arg(id).arg(text); };
    const auto failure = [&c](quint64 id, const QString& text) { c.answers << QStringLiteral("%1!%2").arg(id).arg(text); };
    const auto plain = [&c](const QString& text) { c.plainAnswers << text; };
    if (kind == QLatin1String("iFlytek translator")) {
        const StandInCredentials& k = f.keys.xfyunTranslate;
        auto* t = new XunFeiTranslator(k.appId, k.apiKey, k.apiSecret);
        c.object.reset(t);
        // The client is also the context object of its connections, so they end when it is
        // destroyed.
        QObject::connect(t, &XunFeiTranslator::translationFinishedFor, t, result);
        QObject::connect(t, &XunFeiTranslator::errorOccurredFor, t, failure);
        QObject::connect(t, &XunFeiTranslator::translationFinished, t, plain);
        QObject::connect(t, &XunFeiTranslator::errorOccurred, t, plain);
        c.ask = [t](const QString& text, quint64 id) { t->translate(text, QStringLiteral("auto"), QStringLiteral("en"), id); };
        c.standIn = &f.standIns.xfyunTranslate;
        // The body has a message and no data, which the table expects back as "Result error: too
        // long".
        c.refusal = StubReply::json(QByteArray(R"({"code":10000,"message":"too long"})"));
    } else if (kind == QLatin1String("Microsoft translator")) {
        auto* t = new MicrosoftTranslator(QString(), f.keys.azureTranslate.apiKey, QString());
        c.object.reset(t);
        QObject::connect(t, &MicrosoftTranslator::translationFinishedFor, t, result);
        QObject::connect(t, &MicrosoftTranslator::errorOccurredFor, t, failure);
        QObject::connect(t, &MicrosoftTranslator::translationFinished, t, plain);
        QObject::connect(t, &MicrosoftTranslator::errorOccurred, t, plain);
        c.ask = [t](const QString& text, quint64 id) { t->translate(text, QStringLiteral("auto"), QStringLiteral("en"), id); };
        c.standIn = &f.standIns.azureTranslate;
        // Here the refusal is an HTTP 400, and the expected error quotes the whole body instead of
        // a message taken from it.
        c.refusal = StubReply::json(QByteArray(R"({"error":{"code":400050}})"), 400);
    } else {
        OcrClient* ocr = nullptr;
        if (kind == QLatin1String("iFlytek OCR")) {
            auto* x = new XunfeiOCR;
            const StandInCredentials& k = f.keys.xfyunOcr;
            x->setAppInfo(k.appId, k.apiKey, k.apiSecret);
            c.ask = [x](const QString&, quint64 id) { x->performOCR(id); };
            c.standIn = &f.standIns.xfyunOcr;
            // The expected error carries the code 10110 but not the words "no license".
            c.refusal = XfyunOcrStandIn::headerReply(10110, QStringLiteral("no license"));
            ocr = x;
        } else {
            auto* m = new MicrosoftOCR;
            m->setAppInfo(QString(), f.keys.azureOcr.apiKey, QString());
            c.ask = [m](const QString&, quint64 id) { m->performOCR(id); };
            c.standIn = &f.standIns.azureOcr;
            c.refusal = StubReply::text("not json");
            ocr = m;
        }
        c.object.reset(ocr);
        // performOCR takes nothing but an id, so the image has to be in place before the first
        // ask.
        ocr->setImageFilePath(f.writePng());
        QObject::connect(ocr, &OcrClient::ocrFinishedFor, ocr, result);
        QObject::connect(ocr, &OcrClient::ocrFailedFor, ocr, failure);
        QObject::connect(ocr, &OcrClient::ocrFinished, ocr, plain);
        QObject::connect(ocr, &OcrClient::ocrFailed, ocr, plain);
    }
}

} // namespace

class TstRequestIds : public QObject {
    Q_OBJECT
private slots:
    void answersCarryTheirRequestsId_data();
    void answersCarryTheirRequestsId();
};

// result is what the second request must get and error what the first must get, without the id
// marks that the test puts in front.
void TstRequestIds::answersCarryTheirRequestsId_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("error");
    QTest::newRow("iFlytek translator") << "iFlytek translator" << "[en] second" << "Result error: too long";
    QTest::newRow("Microsoft translator") << "Microsoft translator" << "[en] second"
                                          << R"(Translation failed: {"error":{"code":400050}})";
    QTest::newRow("iFlytek OCR") << "iFlytek OCR" << "Zym stand-in text"
                                 << OcrClient::tr("文字识别失败：识别服务返回错误码 %1").arg(10110);
    QTest::newRow("Microsoft OCR") << "Microsoft OCR" << "Zym stand-in text"
                                   << OcrClient::tr("文字识别失败：无法读取识别服务的回复");
}

void TstRequestIds::answersCarryTheirRequestsId()
{
    QFETCH(QString, kind);
    QFETCH(QString, result);
    QFETCH(QString, error);
    TranslateFixture f;
    QVERIFY(f.start());
    Client c;
    makeClient(c, kind, f);
    c.standIn->queueAnswer(c.refusal);
    // Must be on before the first ask, or a reply could leave before both requests are waiting.
    f.server.setHoldReplies(true);
    c.ask(QStringLiteral("first"), 7);
    // Waiting here fixes the order on the server: id 7 is held at index 0 and id 9 at index 1.
    // Asked back to back, the two could arrive either way round.
    QVERIFY(QTest::qWaitFor([&] { return f.server.heldReplies().size() == 1; }, 10000));
    c.ask(QStringLiteral("second"), 9);
    QVERIFY(QTest::qWaitFor([&] { return f.server.heldReplies().size() == 2; }, 10000));
    // The second request's answer first.
    QVERIFY(f.server.releaseReply(1));
    // The answer to id 9 must have reached the client before the other is let go, or the order of
    // the lists below would be left to chance.
    QTRY_COMPARE_WITH_TIMEOUT(c.answers.size(), 1, 10000);
    QVERIFY(f.server.releaseReply(0));
    QTRY_COMPARE_WITH_TIMEOUT(c.answers.size(), 2, 10000);
    // For the iFlytek translator this is "9:[en] second" and then "7!Result error: too long". A
    // client that kept just the latest id would mark both with 9.
    QCOMPARE(c.answers, (QStringList{QStringLiteral("9:") + result, QStringLiteral("7!") + error}));
    QCOMPARE(c.plainAnswers, (QStringList{result, error}));
}

QTEST_GUILESS_MAIN(TstRequestIds)
#include "tst_requestids.moc"
