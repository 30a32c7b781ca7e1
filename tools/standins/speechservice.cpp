// The speech service: live recognition over the websocket (for libSorvanta)
// and fast transcription of WAV files over HTTPS.
#include "standinservice.h"

#include "fasttranscriptionstandin.h"
#include "speechstandin.h"
#include "stubwebsocketserver.h"
#include "vendorstandin.h"

#include <QObject>

void registerSpeechService(StandInContext& context)
{
    // Zym gets its key from the vendor stand-in's key set.
    const QByteArray key = VendorStandIn::fakeKeySet().value(QStringLiteral("microsoft_key")).toString().toUtf8();

    auto record = std::make_shared<SpeechStandInRecord>();
    record->script.expectedKey = key;
    record->script.hypotheses = QStringList {QStringLiteral("hello"), QStringLiteral("hello from")};
    record->script.phrases = QStringList {QStringLiteral("Hello from the stand-in.")};
    new SpeechService(context.wss, record, &context.owner);

    struct Holder : QObject {
        explicit Holder(const QByteArray& key, QObject* parent)
            : QObject(parent)
            , rest(key)
        {
        }
        FastTranscriptionStandIn rest;
    };
    auto* holder = new Holder(key, &context.owner);
    holder->rest.setDefaultAnswer(FastAnswer::text({QStringLiteral("Hello from the stand-in.")}));
    holder->rest.registerOn(context.https);
    context.deployEntries.append({QStringLiteral("microsoftSpeechRestHost"),
                                  context.https.origin().mid(int(qstrlen("https://")))});
}
