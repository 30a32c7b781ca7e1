#pragma once
#include <QString>

#include <functional>

// The one application folder: every file the program keeps lives here.
// It is the program's own folder; ZYM_APPDIR overrides it; when the program's
// folder is not writable (an installed copy) the per-user data folder is used.
// Nothing is resolved against the current working directory.
class AppPaths {
public:
    static QString appDir();
    static QString filePath(const QString& name);

    static QString optionIni();
    static QString cmdkeyIni();
    static QString deployIni();
    static QString logFile();
    static QString dumpDir();
    static QString deviceDir();
    static QString database();
    static QString soundBin();
    static QString soundPcm();
    static QString wavTmpDir();
    static QString ocrPng();
    static QString updateExe();

    // The folder of the running program file (where libSorvanta.so lies too).
    static QString programDir();

    // Tests replace the writability check (CI runs as root, where every folder
    // is writable).
    using WritableCheck = std::function<bool(const QString& folder)>;
    static void setWritableCheck(WritableCheck check);
    static bool isWritableFolder(const QString& folder);
};
