// libFuzzer entry over the reply parser (built with -DZYM_FUZZ=ON and clang).
#include "analysisdatafuzz.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Timers need the application's event dispatcher.
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnalysisDataFuzz::run(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
