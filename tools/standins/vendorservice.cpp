// The vendor's administration, content and storage servers.
#include "standinservice.h"

#include "vendorstandin.h"

#include <QDebug>
#include <QObject>

void registerVendorService(StandInContext& context)
{
    // The stand-in's state lives as long as the program.
    struct Holder : QObject {
        using QObject::QObject;
        VendorStandIn vendor;
    };
    auto* holder = new Holder(&context.owner);
    holder->vendor.addDevice(QStringLiteral("ZYM0000001"), {});
    // Releases come signed; deploy.ini gets the key Zym checks them with.
    holder->vendor.useSigningKey();
    holder->vendor.registerOn(context.https);
    context.deployEntries += holder->vendor.deploySettings(context.https);
}
