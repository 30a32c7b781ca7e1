#pragma once
// For the translate tests (header only; needs the test support library):
// a case's own application folder, the test CA trusted, one HTTPS stand-in
// with the four translation and OCR stand-ins, deploy.ini pointed at it, and
// distinctive credentials that a log check can look for.
#include "netkit.h"
#include "testenv.h"
#include "translatestandins.h"

#include <QColor>
#include <QImage>
#include <QNetworkAccessManager>
#include <QObject>
#include <QSignalSpy>
#include <QTest>


// The iFlytek OCR key puts "+" and "/" into its Base64 authorization, so a
// client or stand-in that reads "+" in the query as a space fails.
inline TranslateStandInKeys distinctiveTranslateKeys()
{
    return {
        {QStringLiteral("xfots-app-7Q3ZK"), QStringLiteral("xfots-key-M9VJ2P"), QStringLiteral("xfots-secret-R4T8WX")},
        {QString(), QStringLiteral("aztr-key-H6L1QD"), QString()},
        {QStringLiteral("xfocr-app-Z2N5BE"), QStringLiteral("xf?oc>r-key-K8C3UY"), QStringLiteral("xfocr-secret-F7P0GS")},
        {QString(), QStringLiteral("azocr-key-W5J9TA"), QString()},
    };
}

struct TranslateFixture {
    TestEnv env;
    TranslateStandInKeys keys = distinctiveTranslateKeys();
    TranslateStandIns standIns{keys};
    StubHttpsServer server;

    // False when the CA, the server or the settings could not be set up.
    bool start()
    {
        if (!env.isValid() || NetKit::trustTestCa(env.appDir()).isEmpty() || !server.start())
            return false;
        standIns.install(server);
        TranslateStandIns::pointDeploySettingsAt(server);
        return true;
    }

    // A small real PNG in the application folder.
    QString writePng(const QString& name = QStringLiteral("ocr.png")) const
    {
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(QColor(20, 120, 220));
        const QString path = env.path(name);
        return image.save(path, "PNG") ? path : QString();
    }
};

// The one signal a translator gave for one call.
struct TranslationOutcome {
    QString kind;  // "finished", "error", "none" or "several"
    QString text;
};

template <typename Translator>
TranslationOutcome translateOnce(Translator& translator, const QString& text, const QString& to = QStringLiteral("en"))
{
    QSignalSpy finished(&translator, &Translator::translationFinished);
    QSignalSpy errors(&translator, &Translator::errorOccurred);
    translator.translate(text, QStringLiteral("auto"), to);
    if (!QTest::qWaitFor([&] { return finished.count() + errors.count() > 0; }, 10000))
        return {QStringLiteral("none"), {}};
    if (finished.count() + errors.count() != 1)
        return {QStringLiteral("several"), {}};
    if (!finished.isEmpty())
        return {QStringLiteral("finished"), finished.first().first().toString()};
    return {QStringLiteral("error"), errors.first().first().toString()};
}

// Counts the replies the network manager inside a client has finished, so a
// test can tell "the reply came and gave no signal" from "not yet". Make it
// before the call: the reply cannot finish before the event loop runs.
class ReplyWaiter {
public:
    explicit ReplyWaiter(QObject* client)
        : m_spy(client->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished) {}
    bool waitFor(int count, int timeoutMs = 10000)
    {
        while (m_spy.count() < count)
            if (!m_spy.wait(timeoutMs))
                return false;
        return true;
    }

private:
    QSignalSpy m_spy;
};
