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
    // The drop-in receiver's mouse by its default serial, and the same mouse
    // under another serial set to the Microsoft engine
    // (ZYM_FAKE_RECEIVER_SERIAL=a1b2c3d4e5f7).
    holder->vendor.addDevice(QLatin1String(kSimulatedSerial), {});
    VendorStandIn::Device microsoft;
    microsoft.country = QStringLiteral("en");
    microsoft.voiceSrc = QStringLiteral("microsoft");
    holder->vendor.addDevice(QLatin1String(kSimulatedMicrosoftSerial), microsoft);
    // Releases come signed; deploy.ini gets the key Zym checks them with.
    holder->vendor.useSigningKey();
    holder->vendor.registerOn(context.https);
    context.deployEntries += holder->vendor.deploySettings(context.https);
}
