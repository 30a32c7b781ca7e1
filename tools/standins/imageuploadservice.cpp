// The local image-upload tool that the capture's upload action talks to:
// plain HTTP on the loopback host, on a port of its own, answering every
// upload with a stand-in link.
#include "standinservice.h"

#include "stubhttpsserver.h"

#include <QDebug>

void registerImageUploadService(StandInContext& context)
{
    auto* tool = new StubHttpsServer(TestCa::shared(), &context.owner);
    tool->setPlainHttp(true);
    if (!tool->start()) {
        qWarning() << "the image-upload stand-in could not listen";
        return;
    }
    tool->route("POST", "/upload",
                StubReply::json(QByteArray(R"({"success":true,"result":["https://example.invalid/zym-standin.png"]})")));
    context.deployEntries += qMakePair(QStringLiteral("imageUploadPort"), QString::number(tool->port()));
}
