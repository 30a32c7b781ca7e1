// The translation and OCR services, accepting the credentials of the
// vendor stand-in's key set, so Zym's clients get them the usual way.
#include "standinservice.h"

#include "translatestandins.h"
#include "vendorstandin.h"

#include <QObject>

void registerTranslateService(StandInContext& context)
{
    // The stand-ins' state lives as long as the program.
    struct Holder : QObject {
        Holder(QObject* parent, const TranslateStandInKeys& keys) : QObject(parent), standIns(keys) {}
        TranslateStandIns standIns;
    };
    auto* holder = new Holder(&context.owner, TranslateStandInKeys::fromKeySet(VendorStandIn::fakeKeySet()));
    holder->standIns.install(context.https);
    context.deployEntries += TranslateStandIns::deploySettings(context.https);
}
