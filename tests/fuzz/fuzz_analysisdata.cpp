// libFuzzer entry over the reply parser (built with -DZYM_FUZZ=ON and clang).
#include "analysisdatafuzz.h"

#include "utils/apppaths.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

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
    // Audio packets are recorded: into a folder of the run's own.
    static QTemporaryDir folder;
    qputenv("ZYM_APPDIR", QFile::encodeName(folder.path()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnalysisDataFuzz::run(QByteArray(reinterpret_cast<const char*>(data), int(size)));
    // Nothing empties the recording files between inputs but this.
    QFile::remove(AppPaths::soundBin());
    QFile::remove(AppPaths::soundPcm());
    return 0;
}
